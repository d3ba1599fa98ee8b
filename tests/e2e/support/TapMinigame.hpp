/*
 * Plays a round in two halves that never call each other: the game owns the score and the clock,
 * the display owns the labels and the pause button. A tap posts the new total, which the display
 * writes out; chronometer events move the clock label and, at time up, lead through finish to
 * endRound. The pause button only posts a notification, which the game hears like resume and
 * restart. Registration stores a factory for the scene, whose buildGame makes both halves. Each
 * needs a shared owner before its build runs, and removeEventListeners to undo its registrations.
 */
#pragma once

// A minigame that exists only for the tests: every tap on the play field scores 10, and the round
// ends when its 10-second clock runs out. It follows the minigame frame as a real one does: its game
// pauses, resumes and restarts on the frame's notifications (restarting in place or through the
// pre-game screen, as registered), ends its round through endRound, and its HUD shows the score, the
// clock (MinigameClockLabel) and the pause button.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Format.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace test::tap {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

inline constexpr double kRoundSeconds = 10;
inline constexpr double kPointsPerTap = 10;

// Only restart varies, so scenes registered with different modes still share one high score
// category and the same rewards.
inline Screens::MinigameVariant variant(Screens::Restart restart) {
    Screens::MinigameVariant v;
    v.title = "Tap";
    v.folder = "ScreenMinigameTap";
    v.soundGroup = "kMinigamesSoundGroup";
    v.backdrop = Screens::Backdrop::WithFloor;
    v.restart = restart;
    v.highScoreCategory = "kHighScoreCategoryMinigameTap";
    v.coins = {10, Screens::Rounding::HalfUp};
    v.experience = {Screens::ExperienceRule::Kind::Fixed, 40};
    v.gameOverDelay = 500;
    v.ending = Screens::Ending::Finish;
    v.postsMinigameFinished = true;
    return v;
}

class Game : public Screens::MinigameGame, public vxlibrary::TimerControls {
  public:
    // The leading :: is needed because this class hides the namespace of the same name. Make a
    // Game through create: without build it has no clock, and finish would call through a null
    // pointer.
    explicit Game(::Game::ContextRef context) : MinigameGame(std::move(context)) {}
    // Sets the variant and the scene file before build, which cannot run in the constructor
    // because shared_from_this has no owner there yet. The clock is already running when this
    // returns.
    static std::shared_ptr<Game> create(::Game::ContextRef context, Screens::MinigameVariant v,
                                        std::string sceneFile) {
        auto g = std::make_shared<Game>(std::move(context));
        g->variant_ = std::move(v);
        g->sceneFile_ = std::move(sceneFile);
        g->build();
        return g;
    }

    bool finished() const override { return finished_; }
    double score() const { return score_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return clock_; }

    void finish() override {
        // Ends the round once: the flag goes up before the clock stops and endRound runs, so a
        // call that comes back in from either returns at once. A restart in place lowers it again.
        if (finished_) return;
        finished_ = true;
        clock_->stop();
        (void)Screens::endRound(context(), variant_, score_, *this);
    }
    // Uses the same owner value that build registered with. It takes shared_from_this, so it has
    // to run while a shared pointer still holds the game, not from a destructor.
    void removeEventListeners() override {
        auto centre = vxlibrary::VXNotification::shared();
        for (const char* n :
             {Screens::kPauseNotification, Screens::kResumeNotification, Screens::kRestartNotification})
            centre->deregister(n, Value(shared_from_this()));
        clockEvents_.reset();
        taps_.reset();
    }

  private:
    void build() {
        const double sw = vxlibrary::global("screenWidth").numberOr(320);
        const double top = vxlibrary::global("screenTop").numberOr(0);
        auto field =
            platform::display::Rect::create(vxlibrary::global("screenLeft").numberOr(0), top + 80, sw, 260);
        field->setFillColor(255, 255, 255, 60);
        field->setName("tapField");
        insert(field);
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
        taps_ = field->addEventListener("tap", [weak](const TableRef&) {
            auto g = weak.lock();
            if (!g || g->finished_ || g->paused_) return true;
            // Taps after the end or during a pause have been turned away above. The message
            // carries the new total, not the step: the third tap of a round sends 30.
            g->score_ += kPointsPerTap;
            Screens::post(Screens::kScoreChangedNotification, {Screens::scoreChangedMessage(g->score_)});
            return true;
        });
        auto centre = vxlibrary::VXNotification::shared();
        const Value owner(shared_from_this());
        centre->registerHandler(Screens::kPauseNotification, owner, method(&Game::pause));
        centre->registerHandler(Screens::kResumeNotification, owner, method(&Game::resume));
        centre->registerHandler(Screens::kRestartNotification, owner, method(&Game::restart));
        clock_ = vxlibrary::VXChronometer::newChronometer(Table::record(
            {{"tick", 100}, {"countdown", true}, {"initialTime", kRoundSeconds}, {"minTime", 0}}));
        std::weak_ptr<vxlibrary::Chronometer> weakClock = clock_;
        clockEvents_ = platform::Runtime::current().events().addEventListener(
            vxlibrary::kChronometerEvent, [weak, weakClock](const TableRef& e) {
                auto g = weak.lock();
                // The listener is on the runtime's events, where other chronometers may report
                // too; comparing the target keeps another one's time up from ending this round.
                if (g && (*e)["phase"] == Value("timeUp") && (*e)["target"].asObject() == weakClock.lock())
                    g->finish();
                return false;
            });
        // Started last, with the handlers and the listener in place, so that no event of the
        // running clock is missed.
        clock_->reset();
        clock_->start();
    }
    // Wraps a member function as a handler that holds no Game itself: it acts on the one in the
    // first argument, and does nothing when there is none or it is another kind of object.
    static platform::FunctionRef method(void (Game::*m)()) {
        return platform::makeFunction([m](const Values& args) {
            if (auto g = args.empty() ? nullptr : args[0].asObjectOf<Game>()) ((*g).*m)();
        });
    }
    // Three things are halted separately: taps through the flag, the round's clock, and the timers
    // of TimerControls. resume has to release the same three.
    void pause() {
        paused_ = true;
        clock_->pause();
        pauseAllTimers();
    }
    void resume() {
        paused_ = false;
        clock_->resume();
        resumeAllTimers();
    }
    void restart() {
        paused_ = false;
        // This way leaves the score, the clock and finished_ as they are, and hands the pre-game
        // screen this scene's own file as the next one.
        if (variant_.restart == Screens::Restart::PreGame) {
            platform::Runtime::current().scenes().gotoScene(
                Navigation::sceneFile("preGameScreen"),
                Table::record({{"effect", "crossFade"},
                               {"time", 400},
                               {"params", Table::record({{"nextScreenFile", sceneFile_}})}}));
            return;
        }
        stopAllTimers();
        // Left true, it would keep taps from scoring and make finish return early at the next time
        // up.
        finished_ = false;
        score_ = 0;
        // The display changes its number only on this notification, so zeroing the field alone
        // would leave the old score on screen.
        Screens::post(Screens::kScoreChangedNotification, {Screens::scoreChangedMessage(score_)});
        // The clock may be running, paused or already stopped by finish; stop and reset bring each
        // case back to the initial time before the start.
        clock_->stop();
        clock_->reset();
        clock_->start();
    }

    Screens::MinigameVariant variant_;
    std::string sceneFile_;
    std::shared_ptr<vxlibrary::Chronometer> clock_;
    platform::Subscription clockEvents_, taps_;
    double score_ = 0;
    bool finished_ = false, paused_ = false;
};

class Hud : public Screens::MinigameHud, public vxlibrary::ImprovedTransitionControls {
  public:
    static std::shared_ptr<Hud> create() {
        auto h = std::make_shared<Hud>();
        h->build();
        return h;
    }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return score_; }
    Screens::MinigameClockLabel& clock() { return *clock_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pause_; }

    void removeEventListeners() override {
        vxlibrary::VXNotification::shared()->deregister(Screens::kScoreChangedNotification,
                                                        Value(shared_from_this()));
        clockEvents_.reset();
    }

  private:
    void build() {
        auto style = vxlibrary::VXStyle::current();
        const double top = vxlibrary::global("screenTop").numberOr(0);
        const double cx = vxlibrary::global("centerX").numberOr(160);
        auto time =
            style->newText(Table::record({{"style", 20}, {"label", "0:10"}, {"x", 50}, {"y", top + 24}}));
        insert(time);
        clock_ = std::make_unique<Screens::MinigameClockLabel>(time, "kSFXButton2", "kSFXButton3");
        score_ = style->newText(Table::record({{"style", 20}, {"label", "0"}, {"x", 270}, {"y", top + 24}}));
        insert(score_);
        pause_ = style->newButton(Table::record({{"id", "pauseButton"},
                                                 {"style", 16},
                                                 {"x", cx},
                                                 {"y", top + 30},
                                                 {"onRelease", platform::makeFunction([](const Values&) {
                                                      Screens::playSoundNamed("kSFXButton1");
                                                      Screens::post(Screens::kPauseNotification);
                                                      return Value(true);
                                                  })}}));
        insert(pause_);
        std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
        vxlibrary::VXNotification::shared()->registerHandler(
            Screens::kScoreChangedNotification, Value(shared_from_this()),
            platform::makeFunction([](const Values& a) {
                // The display comes in as the first argument. When changedScore yields nothing the
                // old text stays; a score of 30 is written as 30, without decimals.
                auto h = a.empty() ? nullptr : a[0].asObjectOf<Hud>();
                if (auto score = Screens::changedScore(a); h && score)
                    h->score_->setText(platform::format("%d", {Value(*score)}));
            }));
        clockEvents_ = platform::Runtime::current().events().addEventListener(
            vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
                if (auto h = weak.lock(); h && (*e)["time"].isNumber())
                    h->clock_->onChronometer((*e)["time"].asNumber());
                return false;
            });
    }
    std::shared_ptr<vxlibrary::VXText::StyledText> score_;
    std::unique_ptr<Screens::MinigameClockLabel> clock_;
    std::shared_ptr<platform::widget::Button> pause_;
    platform::Subscription clockEvents_;
};

class Scene : public Screens::MinigameScene {
  public:
    Scene(::Game::ContextRef context, Screens::MinigameVariant v)
        : MinigameScene(std::move(context), std::move(v)) {}
    // The cast is unchecked and relies on buildGame below supplying exactly this Game and Hud; a
    // null pointer stays null.
    std::shared_ptr<Game> tapGame() const { return std::static_pointer_cast<Game>(game()); }
    std::shared_ptr<Hud> tapHud() const { return std::static_pointer_cast<Hud>(hud()); }

  protected:
    // Braces evaluate left to right, so the game's clock starts before the display listens. The
    // display's first texts, 0:10 and 0, therefore have to match kRoundSeconds and the starting
    // score by hand. variant() is the scene's inherited member here, not the free function above.
    Built buildGame() override { return {Game::create(contextRef(), variant(), sceneName()), Hud::create()}; }
};

// Registers the minigame under a scene file (one of the catalogue's, so the list and the pre-game
// screen describe it).
inline void registerTapMinigame(platform::ModuleRegistry& registry, const ::Game::ContextRef& context,
                                const std::string& sceneFile, Screens::Restart restart) {
    // Captures by value because the factory can run after this call has returned; each run builds
    // its own scene with a new variant.
    platform::scenes::registerScene(registry, sceneFile, [restart, context] {
        return std::make_shared<Scene>(context, variant(restart));
    });
}

}  // namespace test::tap
