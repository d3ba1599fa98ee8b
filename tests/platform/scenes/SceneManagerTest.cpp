/*
 * Checks the order in which SceneManager sends scene events, how its effects move the views and
 * when its requests are carried out. Five test scenes are registered as modules, and each Recorder
 * writes its events to one shared log, so a single comparison covers the order across scenes. A
 * request is just queued when made; runDeferred() carries it out, and stepping frames moves a
 * timed transition to its end. The tests therefore ask, run the deferred work, step the clock with
 * until() and read the log with taken(), which also empties it.
 */
#include "platform/scenes/SceneManager.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform;
using namespace platform::scenes;
using display::Rect;
using input::Phase;

namespace {

using Lines = std::vector<std::string>;

// A scene that writes "TAG event" for every scene event it gets (with the sceneName of an
// overlay's report), fills its view with a rectangle and runs the test's hook.
class Recorder : public Scene {
  public:
    // Recorders are handed the same log, which is what makes the order between two scenes visible.
    Recorder(std::string tag, std::shared_ptr<Lines> log) : tag_(std::move(tag)), log_(std::move(log)) {}

    // Runs at the end of each event, after the event has been logged and stored.
    std::function<void(Recorder&, const TableRef&)> hook;
    // Keeps the event tables themselves, so tests can look at params and parent afterwards.
    std::vector<TableRef> events;
    std::shared_ptr<Rect> pad;
    std::vector<Subscription> listeners;

    // The rectangle covers the whole 320 by 480 screen, so it receives taps anywhere, and it
    // carries the tag as its name so a test can look the scene up on the stage. It is in place
    // before note() runs, so a hook on createScene can already use it.
    void createScene(const TableRef& e) override {
        pad = Rect::create(0, 0, 320, 480);
        pad->setName(tag_);
        view()->insert(pad);
        note(e);
    }
    void willEnterScene(const TableRef& e) override { note(e); }
    void enterScene(const TableRef& e) override { note(e); }
    void exitScene(const TableRef& e) override { note(e); }
    void didExitScene(const TableRef& e) override { note(e); }
    void destroyScene(const TableRef& e) override { note(e); }
    void overlayBegan(const TableRef& e) override { note(e); }
    void overlayEnded(const TableRef& e) override { note(e); }

  private:
    // Builds lines such as "A enterScene", or "A overlayBegan Test.O" when the event names an
    // overlay.
    void note(const TableRef& e) {
        std::string line = tag_ + " " + e->get("name").asString();
        if (e->has("sceneName")) line += " " + e->get("sceneName").asString();
        log_->push_back(line);
        events.push_back(e);
        // Comes last, so whatever the hook logs follows the line of the event that set it off.
        if (hook) hook(*this, e);
    }
    std::string tag_;
    std::shared_ptr<Lines> log_;
};

class SceneManagerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        for (const char* tag : {"A", "B", "C", "O", "P"}) {
            // The factory runs each time the module is loaded, so a scene that was purged comes
            // back as a new Recorder.
            registerScene(rt().modules(), std::string("Test.") + tag, [this, tag] {
                auto scene = std::make_shared<Recorder>(tag, log_);
                // Replaces the entry of an earlier scene with the same tag, so made() gives the
                // newest one.
                made_[tag] = scene;
                // The hook is looked up when the scene is built; a test must fill hooks_ before it
                // asks for the scene.
                if (auto h = hooks_.find(tag); h != hooks_.end()) scene->hook = h->second;
                return scene;
            });
        }
    }

    SceneManager& scenes() { return rt().scenes(); }
    // Gives the newest scene made under the tag, or null when there has been none or it is already
    // destroyed.
    std::shared_ptr<Recorder> made(const std::string& tag) { return made_[tag].lock(); }
    // Carries out what was asked and clears the log.
    void settle() {
        rt().runDeferred();
        log_->clear();
    }
    // Empties the log as it reads it, so each check sees just the lines since the one before.
    Lines taken() {
        Lines out = *log_;
        log_->clear();
        return out;
    }
    // Takes a clock time, not a duration. The small tolerance keeps a rounding error in the clock
    // from costing one more frame, which would carry the test past the moment it wants to see.
    void until(double ms) {
        while (rt().clock().nowMs() < ms - 1e-9) rt().stepFrame();
    }
    // The 400 ms default belongs to this helper; the platform's own default is 500.
    static SceneOptions with(const std::string& effect, double time = 400, TableRef params = nullptr,
                             bool modal = false) {
        SceneOptions o;
        o.effect = effect;
        o.time = time;
        o.params = std::move(params);
        o.isModal = modal;
        return o;
    }
    // Tells whether the start of the touch was handled. It does not run deferred work, so a test
    // can look at the state between the touch and the change it asked for.
    bool tap(double x, double y) {
        bool began = rt().input().touch(1, Phase::Began, x, y);
        rt().input().touch(1, Phase::Ended, x, y);
        return began;
    }

    std::shared_ptr<Lines> log_ = std::make_shared<Lines>();
    // Weak, so that the test itself does not keep a scene alive and can check that purging really
    // frees it.
    std::map<std::string, std::weak_ptr<Recorder>> made_;
    std::map<std::string, std::function<void(Recorder&, const TableRef&)>> hooks_;
};

}  // namespace

TEST_F(SceneManagerTest, ASceneChangeSendsTheEventsInOrderAndPurgesTheOldScene) {
    scenes().gotoScene("Test.A");
    EXPECT_TRUE(log_->empty());  // carried out after the caller returns
    rt().runDeferred();
    EXPECT_EQ(taken(), (Lines{"A createScene", "A willEnterScene", "A enterScene"}));
    EXPECT_EQ(scenes().currentSceneName(), "Test.A");
    std::weak_ptr<Recorder> a = made("A");

    auto params = Table::record({{"level", 3}});
    scenes().gotoScene("Test.B", with("", 0, params));
    rt().runDeferred();
    // The old scene leaves before the new one is built, but it is destroyed only after the new one
    // is about to enter, and the new one's enterScene closes the sequence.
    EXPECT_EQ(taken(), (Lines{"A exitScene", "B createScene", "B willEnterScene", "A didExitScene",
                              "A destroyScene", "B enterScene"}));
    // Keeps the first B alive on purpose: while it exists, the second B cannot be given the same
    // address, so comparing the pointers below is meaningful.
    auto b = made("B");
    for (const auto& e : b->events) EXPECT_EQ(e->get("params"), Value(params)) << e->get("name").asString();
    EXPECT_FALSE(made("A") && made("A")->view());
    EXPECT_TRUE(a.expired());  // purged: nothing keeps the old scene
    // The module is unloaded along with its scene, so a later visit runs the factory again.
    EXPECT_FALSE(rt().modules().isLoaded("Test.A"));
    EXPECT_EQ(rt().stage().root()->findByName("A"), nullptr);
    EXPECT_NE(rt().stage().root()->findByName("B"), nullptr);

    // Going to the scene shown builds it anew.
    scenes().gotoScene("Test.B");
    rt().runDeferred();
    // Both scenes write the same tag: exitScene, didExitScene and destroyScene come from the old
    // B, the other three lines from the new one.
    EXPECT_EQ(taken(), (Lines{"B exitScene", "B createScene", "B willEnterScene", "B didExitScene",
                              "B destroyScene", "B enterScene"}));
    EXPECT_NE(made("B"), b);
    EXPECT_EQ(scenes().currentScene(), made("B"));
}

TEST_F(SceneManagerTest, EachEffectMovesTheScenesAndEndsWithTheNewOneInPlace) {
    // A check is given the old and the new view. threeQuarters may be null when a second look
    // would add nothing.
    struct Case {
        const char* effect;
        // Checked a quarter and three quarters through 400 ms; old is null once purged.
        std::function<void(const display::Group&old, const display::Group&next)> quarter, threeQuarters;
    };
    // Both ends are excluded, so a view still at its start or already at its goal fails. The exact
    // position is left open, as it depends on the easing.
    auto between = [](double v, double lo, double hi) { return v > lo && v < hi; };
    const double W = 320, H = 480;
    const Case cases[] = {
        {"fade",
         [&](auto& o, auto& n) {
             // A fade has two halves: first the old scene goes out while the new one is invisible,
             // then the new one comes in.
             EXPECT_TRUE(between(o.alpha(), 0, 1));
             EXPECT_EQ(n.alpha(), 0);
         },
         [&](auto& o, auto& n) {
             EXPECT_EQ(o.alpha(), 0);
             EXPECT_TRUE(between(n.alpha(), 0, 1));
         }},
        {"crossFade",
         [&](auto& o, auto& n) {
             // Here both run at once, and the two alphas add up to 1 the whole way.
             EXPECT_NEAR(o.alpha() + n.alpha(), 1, 1e-9);
             EXPECT_TRUE(between(n.alpha(), 0, 0.5));
         },
         [&](auto& o, auto& n) {
             EXPECT_NEAR(o.alpha() + n.alpha(), 1, 1e-9);
             EXPECT_TRUE(between(n.alpha(), 0.5, 1));
         }},
        {"slideLeft",
         [&](auto& o, auto& n) {
             // The new scene enters from the right and the old one stays exactly one screen width
             // to its left: with the new one at 240, the old one is at -80.
             EXPECT_TRUE(between(n.x(), 0, W));
             EXPECT_NEAR(o.x(), n.x() - W, 1e-9);
         },
         [&](auto& o, auto& n) {
             // Late in the move the new view must have covered more than half of its way.
             EXPECT_TRUE(between(n.x(), 0, W / 2));
             EXPECT_NEAR(o.x(), n.x() - W, 1e-9);
         }},
        {"slideRight",
         [&](auto& o, auto& n) {
             EXPECT_TRUE(between(n.x(), -W, 0));
             EXPECT_NEAR(o.x(), n.x() + W, 1e-9);
         },
         [&](auto&, auto& n) { EXPECT_TRUE(between(n.x(), -W / 2, 0)); }},
        {"slideUp",
         [&](auto& o, auto& n) {
             EXPECT_TRUE(between(n.y(), 0, H));
             EXPECT_NEAR(o.y(), n.y() - H, 1e-9);
         },
         [&](auto&, auto& n) { EXPECT_TRUE(between(n.y(), 0, H / 2)); }},
        {"slideDown",
         [&](auto& o, auto& n) {
             EXPECT_TRUE(between(n.y(), -H, 0));
             EXPECT_NEAR(o.y(), n.y() + H, 1e-9);
         },
         [&](auto&, auto& n) { EXPECT_TRUE(between(n.y(), -H / 2, 0)); }},
        {"fromBottom",
         [&](auto& o, auto& n) {
             // With the "from" effects the new scene slides in over the old one, which stays where
             // it is.
             EXPECT_TRUE(between(n.y(), 0, H));
             EXPECT_EQ(o.y(), 0);
         },
         [&](auto& o, auto&) { EXPECT_EQ(o.y(), 0); }},
        {"fromTop",
         [&](auto& o, auto& n) {
             EXPECT_TRUE(between(n.y(), -H, 0));
             EXPECT_EQ(o.y(), 0);
         },
         nullptr},
        {"fromLeft",
         [&](auto& o, auto& n) {
             EXPECT_TRUE(between(n.x(), -W, 0));
             EXPECT_EQ(o.x(), 0);
         },
         nullptr},
        {"fromRight",
         [&](auto& o, auto& n) {
             EXPECT_TRUE(between(n.x(), 0, W));
             EXPECT_EQ(o.x(), 0);
         },
         nullptr},
        {"zoomOutIn",
         [&](auto& o, auto& n) {
             // The old scene shrinks away in the first half and the new one grows in the second.
             EXPECT_TRUE(between(o.xScale(), 0, 1));
             EXPECT_EQ(n.xScale(), 0);
             // About the screen's centre: the centre stays where it is.
             auto c = o.localToContent({160, 240});
             // Scaling about the corner would shift this point; scaling about the centre maps
             // (160, 240) to itself.
             EXPECT_NEAR(c.x, 160, 1e-9);
             EXPECT_NEAR(c.y, 240, 1e-9);
         },
         [&](auto& o, auto& n) {
             EXPECT_EQ(o.xScale(), 0);
             EXPECT_TRUE(between(n.yScale(), 0, 1));
         }},
    };
    scenes().gotoScene("Test.A");
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        // Each case goes to whichever of A and B is not showing, so every effect starts from where
        // the one before ended.
        const std::string from = scenes().currentSceneName();
        const std::string to = from == "Test.A" ? "Test.B" : "Test.A";
        // Holding the old scene lets its view be checked after the purge, when the manager has let
        // go of it.
        auto old = scenes().currentScene();
        // The clock runs on from case to case, so the times below count from here.
        const double start = rt().clock().nowMs();
        scenes().gotoScene(to, with(c.effect, 400));
        rt().runDeferred();
        EXPECT_TRUE(scenes().isTransitioning());
        // substr(5) cuts off "Test.", turning "Test.A" into the tag "A".
        EXPECT_EQ(taken(), (Lines{from.substr(5) + " exitScene", to.substr(5) + " createScene",
                                  to.substr(5) + " willEnterScene"}));
        // The new scene already counts as the current one while the old one is still on its way
        // out.
        auto next = scenes().currentScene();
        until(start + 100);
        c.quarter(*old->view(), *next->view());
        until(start + 300);
        if (c.threeQuarters) c.threeQuarters(*old->view(), *next->view());
        // No event may be sent in the middle of the transition.
        EXPECT_TRUE(log_->empty());
        until(start + 400);
        EXPECT_FALSE(scenes().isTransitioning());
        EXPECT_EQ(taken(), (Lines{from.substr(5) + " didExitScene", from.substr(5) + " destroyScene",
                                  to.substr(5) + " enterScene"}));
        // An effect may have shifted, scaled or faded the view. At the end it must be back at
        // rest, its reference point included, or the scene would stay displaced after the change.
        const auto& v = *next->view();
        EXPECT_EQ(v.x(), 0);
        EXPECT_EQ(v.y(), 0);
        EXPECT_EQ(v.xScale(), 1);
        EXPECT_EQ(v.yScale(), 1);
        EXPECT_EQ(v.alpha(), 1);
        EXPECT_EQ(v.xReference(), 0);
        EXPECT_EQ(old->view(), nullptr);
        // Touches are held back during a transition, so the block must be lifted with it.
        EXPECT_EQ(rt().input().touchesBlocked(), false);
    }
}

TEST_F(SceneManagerTest, AnOverlayComesAndGoesOverItsScene) {
    scenes().gotoScene("Test.A");
    settle();
    auto params = Table::record({{"callback", "x"}});
    scenes().showOverlay("Test.O", with("fromBottom", 400, params));
    rt().runDeferred();
    EXPECT_EQ(taken(), (Lines{"O createScene", "O willEnterScene"}));
    auto o = made("O");
    auto a = made("A");
    EXPECT_TRUE(o->isOverlay());
    // An overlay learns from `parent` which scene it lies over.
    EXPECT_EQ(o->events[0]->get("parent"), Value(a));
    EXPECT_EQ(o->events[0]->get("params"), Value(params));
    EXPECT_GT(o->view()->y(), 0);  // below the screen, coming up
    until(400);
    // The scene below hears of the overlay once it has fully arrived, not when it starts to move.
    EXPECT_EQ(taken(), (Lines{"O enterScene", "A overlayBegan Test.O"}));
    EXPECT_EQ(a->events.back()->get("params"), Value(params));
    EXPECT_EQ(o->view()->y(), 0);
    EXPECT_EQ(scenes().overlayName(), "Test.O");
    // An overlay does not take the place of the current scene.
    EXPECT_EQ(scenes().currentSceneName(), "Test.A");

    scenes().hideOverlay("slideDown", 400);
    rt().runDeferred();
    EXPECT_EQ(taken(), Lines{"O exitScene"});
    // The hiding runs from 400 to 800 ms, so this looks at it halfway.
    until(600);
    EXPECT_GT(o->view()->y(), 0);  // on its way down
    // The overlay still counts as showing until its effect has ended.
    EXPECT_EQ(scenes().overlay(), o);
    until(800);
    EXPECT_EQ(taken(), (Lines{"O didExitScene", "O destroyScene", "A overlayEnded Test.O"}));
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_FALSE(rt().modules().isLoaded("Test.O"));
    // `o` still holds the scene, so this shows that the view was taken from it, not just that the
    // scene was freed.
    EXPECT_EQ(o->view(), nullptr);
    EXPECT_EQ(a->view()->y(), 0);  // the scene under it never moved

    scenes().hideOverlay("slideDown", 400);  // none showing: nothing
    rt().runDeferred();
    EXPECT_TRUE(log_->empty());
}

TEST_F(SceneManagerTest, OneOverlayAtATimeAndASceneChangeTakesItAway) {
    scenes().gotoScene("Test.A");
    // Both requests are queued before settle() runs them in order, so the overlay finds A already
    // in place.
    scenes().showOverlay("Test.O");
    settle();
    scenes().showOverlay("Test.P", with("fade", 200));
    rt().runDeferred();
    // O has to be gone completely before P is built. The fade applies to P's arrival, so O leaves
    // at once, without an effect.
    EXPECT_EQ(taken(), (Lines{"O exitScene", "O didExitScene", "O destroyScene", "A overlayEnded Test.O",
                              "P createScene", "P willEnterScene"}));
    until(200);
    EXPECT_EQ(taken(), (Lines{"P enterScene", "A overlayBegan Test.P"}));
    scenes().gotoScene("Test.B", with("crossFade", 200));
    rt().runDeferred();
    // The overlay is taken down before its scene hears exitScene, so A still gets its
    // overlayEnded. The cross-fade then runs between the two scenes alone.
    EXPECT_EQ(taken(), (Lines{"P exitScene", "P didExitScene", "P destroyScene", "A overlayEnded Test.P",
                              "A exitScene", "B createScene", "B willEnterScene"}));
    EXPECT_EQ(scenes().overlay(), nullptr);
}

TEST_F(SceneManagerTest, AModalOverlayKeepsTouchesFromTheSceneUnderIt) {
    scenes().gotoScene("Test.A");
    settle();
    int touched = 0;
    auto a = made("A");
    auto sub = a->pad->addEventListener("touch", [&](const TableRef& e) {
        // Counts starts of touches, so one tap adds one.
        touched += e->get("phase") == Value("began");
        return true;
    });
    // The overlays' views are empty: a tap goes through a plain one and stops at a modal one.
    scenes().showOverlay("Test.O");
    rt().runDeferred();
    // The overlay's own rectangle fills the screen and would take the tap, so it has to go for the
    // tap to test the overlay itself.
    made("O")->view()->removeAll();
    tap(100, 100);
    EXPECT_EQ(touched, 1);
    // P replaces O and differs in being modal, so the unchanged count below is due to that.
    scenes().showOverlay("Test.P", with("", 0, nullptr, true));
    rt().runDeferred();
    made("P")->view()->removeAll();
    tap(100, 100);
    EXPECT_EQ(touched, 1);
    scenes().hideOverlay();
    rt().runDeferred();
    tap(100, 100);
    // Once the modal overlay is hidden, taps reach the scene again.
    EXPECT_EQ(touched, 2);
}

TEST_F(SceneManagerTest, TouchesThatBeginDuringATransitionAreIgnored) {
    scenes().gotoScene("Test.A");
    settle();
    std::vector<std::string> touches;
    // Returns the listener's subscription, which the caller holds for the rest of the test.
    auto watch = [&](const char* tag) {
        return made(tag)->pad->addEventListener("touch", [&touches, tag](const TableRef& e) {
            touches.push_back(std::string(tag) + " " + e->get("phase").asString());
            return true;
        });
    };
    auto onA = watch("A");
    rt().input().touch(1, Phase::Began, 50, 50);  // before the change: it may finish
    scenes().gotoScene("Test.B", with("slideLeft", 400));
    rt().runDeferred();
    // B's rectangle exists as soon as the transition starts, so the test can listen to it before
    // touches are let through again.
    auto onB = watch("B");
    until(200);
    // The touch belongs to A from its start and so ends there, although B is coming in.
    rt().input().touch(1, Phase::Ended, 50, 50);
    // A second finger that lands midway is refused, and so is the whole tap after it.
    EXPECT_FALSE(rt().input().touch(2, Phase::Began, 200, 200));
    EXPECT_FALSE(tap(200, 200));
    until(400);
    EXPECT_TRUE(tap(100, 100));
    // B's pair comes from the tap after the transition; the two tries during it left no trace.
    EXPECT_EQ(touches, (std::vector<std::string>{"A began", "A ended", "B began", "B ended"}));
}

TEST_F(SceneManagerTest, AChangeAskedForInsideACallbackHappensAfterItReturns) {
    // A asks for B in its own enterScene; the overlay O asks to go in its createScene.
    bool asked = false;
    // The hook runs for every event, so it has to pick out enterScene. `asked` limits it to one
    // request: the test returns to A at the end, and without the flag that new A would send the
    // manager to B again.
    hooks_["A"] = [this, &asked](Recorder& a, const TableRef& e) {
        if (asked || e->get("name").asString() != "enterScene") return;
        asked = true;
        scenes().gotoScene("Test.B", with("crossFade", 200));
        EXPECT_EQ(scenes().currentScene().get(), &a);  // nothing has happened yet
        log_->push_back("A asked");
    };
    scenes().gotoScene("Test.A");
    rt().runDeferred();
    // One runDeferred() covers both changes: "A asked" comes before "A exitScene", which shows
    // that the request waited for the callback to return.
    EXPECT_EQ(taken(), (Lines{"A createScene", "A willEnterScene", "A enterScene", "A asked", "A exitScene",
                              "B createScene", "B willEnterScene"}));

    // Requests made while a transition runs wait for its end, in the order asked.
    scenes().gotoScene("Test.C");
    scenes().showOverlay("Test.O");
    // The cross-fade to B is still running, so both requests stay in the queue, and runDeferred()
    // does not carry them out either.
    EXPECT_EQ(scenes().pendingRequests(), 2u);
    rt().runDeferred();
    EXPECT_TRUE(log_->empty());
    until(200);
    // The end of the fade sets off the whole queue within the same step: first the rest of the
    // change to B, then the change to C without an effect, then the overlay over C.
    EXPECT_EQ(taken(),
              (Lines{"A didExitScene", "A destroyScene", "B enterScene", "B exitScene", "C createScene",
                     "C willEnterScene", "B didExitScene", "B destroyScene", "C enterScene", "O createScene",
                     "O willEnterScene", "O enterScene", "C overlayBegan Test.O"}));

    // From a touch listener of the scene: the change waits until the touch has been handled.
    auto c = made("C");
    // Clears the overlay's rectangle so that the tap gets through to C.
    made("O")->view()->removeAll();
    bool inside = false;
    auto sub = c->pad->addEventListener("tap", [&](const TableRef&) {
        scenes().gotoScene("Test.A");
        // Shows below that the listener really ran; without it, the checks inside could be skipped
        // unnoticed.
        inside = true;
        EXPECT_EQ(scenes().currentSceneName(), "Test.C");
        EXPECT_TRUE(log_->empty());
        return true;
    });
    tap(10, 10);
    EXPECT_TRUE(inside);
    // The tap is over, but deferred work has not run yet, so C is still current.
    EXPECT_EQ(scenes().currentSceneName(), "Test.C");
    rt().runDeferred();
    EXPECT_EQ(scenes().currentSceneName(), "Test.A");
    // The overlay is again the first to leave.
    EXPECT_EQ(taken().front(), "O exitScene");
}

TEST_F(SceneManagerTest, UnknownScenesAndEffectsAreReported) {
    log::Capture capture;
    scenes().gotoScene("Test.A");
    settle();
    scenes().gotoScene("Test.Missing");
    scenes().showOverlay("Bad..Path");
    rt().runDeferred();
    EXPECT_TRUE(capture.contains("WARNING : SceneManager : gotoScene - no scene module 'Test.Missing'"));
    EXPECT_TRUE(capture.contains("WARNING : SceneManager : showOverlay - no scene module 'Bad..Path'"));
    EXPECT_EQ(scenes().currentSceneName(), "Test.A");
    // Neither failed request sent an event: the module is looked up before the scene showing is
    // told to exit.
    EXPECT_TRUE(log_->empty());

    // A module that is not a scene, and a scene factory that fails, leave the scene shown.
    rt().modules().registerFactory("Test.Plain", [] { return Value(3); });
    rt().modules().registerFactory("Test.Broken", []() -> Value { throw std::runtime_error("no art"); });
    scenes().gotoScene("Test.Plain");
    scenes().gotoScene("Test.Broken");
    rt().runDeferred();
    EXPECT_TRUE(capture.contains("WARNING : SceneManager : gotoScene - module 'Test.Plain' is not a scene"));
    EXPECT_TRUE(
        capture.contains("WARNING : SceneManager : gotoScene - error loading module 'Test.Broken': no art"));
    EXPECT_EQ(scenes().currentSceneName(), "Test.A");

    scenes().gotoScene("Test.B", with("spin", 400));
    rt().runDeferred();
    // An unknown effect does not stop the change. It falls back to none, and the 400 ms are
    // ignored as well: enterScene is already logged though no frame has been stepped.
    EXPECT_TRUE(
        capture.contains("WARNING : SceneManager : gotoScene - no effect \"spin\", changing without one"));
    EXPECT_EQ(taken().back(), "B enterScene");  // at once
}

TEST_F(SceneManagerTest, OptionsComeFromATable) {
    auto params = Table::make();
    auto o = SceneOptions::fromTable(
        Table::record({{"effect", "crossFade"}, {"time", 250}, {"params", params}, {"isModal", true}}));
    EXPECT_EQ(o.effect, "crossFade");
    EXPECT_EQ(o.time, 250);
    EXPECT_EQ(o.params, params);
    EXPECT_TRUE(o.isModal);
    // Without a table the defaults hold: no effect, 500 ms, not modal.
    auto d = SceneOptions::fromTable(nullptr);
    EXPECT_EQ(d.effect, "");
    EXPECT_EQ(d.time, 500);
    EXPECT_FALSE(d.isModal);
}
