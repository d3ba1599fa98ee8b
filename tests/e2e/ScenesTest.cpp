// Runs tests/e2e/scenes.txt on a small tour of scenes: every "next" goes on to a new stop with the
// next effect, "menu" opens a modal overlay with buttons for the activity indicator and an alert,
// a text box and a close button.
// The test looks at the screenshots, the tree and what the pop-ups reported.

#include <gtest/gtest.h>

#include "e2e/support/InProcessScript.hpp"

#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/popups/TextInput.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform;
using namespace platform::display;
using platform::scenes::Scene;

namespace {

// The position of a name matters: stop n uses entry n mod 12, and the test takes its screenshot
// names from the same entries. The empty name at 0 stands for a change without effect, reached
// again at stop 12.
const char* const kEffects[] = {"",           "fade",     "crossFade", "slideLeft",
                                "slideRight", "slideUp",  "slideDown", "fromBottom",
                                "fromTop",    "fromLeft", "fromRight", "zoomOutIn"};
// Must match the length of kEffects, since it is both the modulus for the lookups and the number
// of changes the test checks.
constexpr int kEffectCount = 12;

// Stop n is painted with entry n mod 5, so neighbouring stops always differ in colour, which lets
// a single corner pixel tell which of the two is showing.
const Color kPalette[] = {Color::rgba(240, 120, 90), Color::rgba(90, 170, 230), Color::rgba(120, 200, 110),
                          Color::rgba(240, 200, 80), Color::rgba(170, 120, 220)};

// A labelled button: a rounded rectangle whose taps run action.
std::shared_ptr<Group> button(const std::string& label, double x, double y, const Color& colour,
                              std::function<void()> action, std::vector<Subscription>& listeners) {
    auto g = Group::create();
    g->setName("button " + label);
    g->setPosition(x, y);
    // The face reaches from -90 to 90 across and from -22 to 22 down, so the x and y given to the
    // button are its centre.
    auto face = RoundedRect::create(-90, -22, 180, 44, 12);
    face->setFillColor(colour);
    face->setStrokeColor(255, 255, 255);
    face->setStrokeWidth(2);
    g->insert(face);
    auto text = Text::create(label, "systemBold", 16);
    g->insert(text);
    // The subscription goes into the caller's list, so its lifetime follows the scene that owns
    // the button.
    listeners.push_back(face->addEventListener("tap", [action = std::move(action)](const TableRef&) {
        action();
        return true;
    }));
    return g;
}

// One stop of the tour: stop n came in with effect n (mod 12) and goes on to stop n + 1.
class Stop : public Scene {
  public:
    // The first stop is opened without parameters, so both fallbacks apply and it becomes stop 0.
    // Later stops get their index from the "next" button of the stop before.
    void createScene(const TableRef& e) override {
        const TableRef params = e->get("params").tableOr(Table::make());
        index_ = static_cast<int>(params->get("index").numberOr(0));
        const Color colour = kPalette[index_ % 5];
        auto background = Rect::create(0, 0, 320, 480);
        background->setFillColor(colour);
        view()->insert(background);
        // The heights shift with the index: stop 0 has dots at 120, 150 and 180, stop 1 at 150,
        // 180 and 120. Stops five apart share a colour but not this pattern.
        for (int i = 0; i < 3; ++i) {
            auto dot = Circle::create(60 + 100 * i, 120 + 30 * ((index_ + i) % 3), 26);
            dot->setFillColor(255, 255, 255, 90);
            view()->insert(dot);
        }
        auto title = Text::create("Scene " + std::to_string(index_), "systemBold", 32);
        title->setName("title");
        title->setPosition(160, 230);
        view()->insert(title);
        const std::string came = kEffects[index_ % kEffectCount];
        auto subtitle =
            Text::create("came in with " + (came.empty() ? std::string("no effect") : came), "", 16);
        subtitle->setPosition(160, 270);
        view()->insert(subtitle);

        std::weak_ptr<Stop> weak = std::static_pointer_cast<Stop>(selfScene());
        const int next = index_ + 1;
        // The effect belongs to the stop being opened, not to this one. Stop 2 passes on entry 3,
        // slideLeft, and stop 3 finds the same name from its own index for its subtitle.
        const std::string effect = kEffects[next % kEffectCount];
        view()->insert(button(
            "menu", 160, 340, Color::rgba(60, 60, 90),
            [] {
                auto params = Table::record({{"effect", "fromBottom"}, {"time", 400}, {"isModal", true}});
                Runtime::current().scenes().showOverlay("Tour.Menu", params);
            },
            listeners_));
        view()->insert(button(
            "next: " + (effect.empty() ? std::string("none") : effect), 160, 420, Color::rgba(40, 40, 60),
            [next, effect] {
                // Index and effect are captured by value, so the handler needs nothing from the
                // stop that is being left.
                scenes::SceneOptions o;
                o.effect = effect;
                o.time = 400;
                o.params = Table::record({{"index", next}});
                Runtime::current().scenes().gotoScene("Tour.Stop", o);
            },
            listeners_));
    }

  private:
    int index_ = 0;
    std::vector<Subscription> listeners_;
};

// The overlay: a panel with an alert button, a text box for a name and a close button.
class Menu : public Scene {
  public:
    void createScene(const TableRef&) override {
        // The panel covers 30 to 290 across and 90 to 410 down. The corners of the stop stay
        // visible around it, and the test reads one of them.
        auto panel = RoundedRect::create(30, 90, 260, 320, 18);
        panel->setFillColor(250, 250, 252);
        panel->setStrokeColor(40, 40, 60);
        panel->setStrokeWidth(3);
        view()->insert(panel);
        auto title = Text::create("Menu", "systemBold", 24);
        title->setPosition(160, 112);
        view()->insert(title);
        title->setFillColor(40, 40, 60);
        name_ = Text::create("name: -", "", 16);
        name_->setName("name");
        name_->setFillColor(40, 40, 60);
        name_->setPosition(160, 245);
        view()->insert(name_);
        // The handlers hold the menu weakly so that a pending alert or a listener does not keep it
        // alive after it has closed.
        std::weak_ptr<Menu> weak = std::static_pointer_cast<Menu>(selfScene());
        view()->insert(button(
            "busy", 160, 203, Color::rgba(90, 150, 90),
            [] {
                auto& rt = Runtime::current();
                rt.popups().setActivityIndicator(true);
                // The timer callback captures nothing from the menu, so the indicator is switched
                // off after a second even if the overlay has closed by then.
                rt.timers().schedule(
                    1000, [](const TimerEvent&) { Runtime::current().popups().setActivityIndicator(false); });
            },
            listeners_));
        view()->insert(button(
            "alert", 160, 155, Color::rgba(230, 110, 60),
            [weak] {
                Runtime::current().popups().showAlert(
                    "Hello", "Which one?", {"OK", "Cancel"}, [weak](const TableRef& e) {
                        // The index is added only when the event has one. Choosing Cancel, the
                        // second label, gives "alert: clicked 2", the line the test looks for.
                        std::string line = "alert: " + e->get("action").asString();
                        if (e->has("index")) line += " " + e->get("index").toString();
                        log::print(line);
                        // The line is printed before this check, so an answer is logged even when
                        // there is no menu left to show it.
                        if (auto self = weak.lock()) self->name_->setText(line);
                    });
            },
            listeners_));
        view()->insert(button(
            "close", 160, 375, Color::rgba(60, 60, 90),
            [] { Runtime::current().scenes().hideOverlay("slideDown", 400); }, listeners_));
    }
    // The text box floats above the scenes, so it comes once the overlay is in place and goes
    // as soon as the overlay starts to leave.
    void enterScene(const TableRef&) override {
        box_ = popups::TextInput::create(Runtime::current().popups(), 60, 262, 200, 36);
        box_->setFont("", 18);
        std::weak_ptr<Menu> weak = std::static_pointer_cast<Menu>(selfScene());
        // The menu owns the box and the box holds this listener, so a strong pointer here would
        // form a cycle. Typing is copied to the label as it happens; submitting logs the text and
        // gives up the keyboard focus.
        box_->setListener([weak](const TableRef& e) {
            auto self = weak.lock();
            if (!self) return;
            const std::string phase = e->get("phase").asString();
            if (phase == "editing") self->name_->setText("name: " + self->box_->text());
            if (phase == "submitted") {
                log::print("name submitted: " + self->box_->text());
                Runtime::current().popups().setKeyboardFocus(nullptr);
            }
        });
    }
    void exitScene(const TableRef&) override {
        // The box is missing if the overlay was never entered, hence the check.
        if (box_) box_->removeSelf();
        box_.reset();
    }

  private:
    std::shared_ptr<Text> name_;
    std::shared_ptr<popups::TextInput> box_;
    std::vector<Subscription> listeners_;
};

class ScenesTour : public test::RuntimeFixture {
  protected:
    // A picture that cannot be read is recorded as a failure and returned as null.
    std::shared_ptr<Bitmap> shot(const std::string& name) {
        auto b = Bitmap::readFile(dataDir() / "shots" / (name + ".png"));
        EXPECT_TRUE(b) << name;
        return b;
    }
    static bool same(const Bitmap& a, const Bitmap& b) {
        // The sizes are compared first because std::equal reads as many bytes from b as a has,
        // four for each pixel.
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.pixels(), a.pixels() + a.width() * a.height() * 4, b.pixels());
    }
    static bool near(const Bitmap::Rgba& p, const Color& c) {
        // Each channel may be off by two, so 240 accepts 238 to 242. Alpha is not compared.
        return std::abs(p.r - c.r) <= 2 && std::abs(p.g - c.g) <= 2 && std::abs(p.b - c.b) <= 2;
    }
};

}  // namespace

TEST_F(ScenesTour, EveryEffectAndAnOverlayWithItsPopUps) {
    test::attachHeadlessSurface(rt(), 1);
    scenes::registerScene(rt().modules(), "Tour.Stop", [] { return std::make_shared<Stop>(); });
    scenes::registerScene(rt().modules(), "Tour.Menu", [] { return std::make_shared<Menu>(); });
    rt().scenes().gotoScene("Tour.Stop");
    rt().runDeferred();

    // The capture has to be in place before the script runs, because the pop-up lines and the
    // dumped tree are read back from it.
    log::Capture capture;
    ASSERT_EQ(test::runE2eScript(rt(), "scenes.txt", dataDir() / "shots"), "");

    // Each change: half-way differs from both ends; afterwards the new stop fills the screen.
    auto before = shot("start");
    for (int i = 1; i <= kEffectCount; ++i) {
        // The last round, 12, wraps to the empty name: its picture is "none-after", and there is
        // no half-way picture to compare.
        const std::string effect = kEffects[i % kEffectCount];
        SCOPED_TRACE(effect);
        const std::string tag = effect.empty() ? "none" : effect;
        auto after = shot(tag + "-after");
        ASSERT_TRUE(before && after);
        EXPECT_FALSE(same(*before, *after));
        // The point 5, 5 is clear of the dots, texts and buttons, so it shows the plain background
        // colour.
        EXPECT_TRUE(near(after->pixel(5, 5), kPalette[i % 5]));
        if (!effect.empty()) {
            auto mid = shot(tag + "-mid");
            ASSERT_TRUE(mid);
            EXPECT_FALSE(same(*mid, *before));
            EXPECT_FALSE(same(*mid, *after));
        }
        // Each new picture is the starting point of the next change. After the loop this holds
        // stop 12, which the overlay checks rely on.
        before = after;
    }
    // Half-way through a slide both stops show, the old one on the left.
    auto slide = shot("slideLeft-mid");
    // slideLeft is entry 3, the change from stop 2 to stop 3, so the left edge still has colour 2
    // while the right edge already has colour 3.
    EXPECT_TRUE(near(slide->pixel(2, 5), kPalette[2]));
    EXPECT_TRUE(near(slide->pixel(317, 5), kPalette[3]));

    // The overlay: coming up, in place over the stop, and the stop stays put under it.
    auto overlayMid = shot("overlay-mid");
    auto overlayIn = shot("overlay-in");
    EXPECT_FALSE(same(*overlayMid, *overlayIn));
    EXPECT_TRUE(near(overlayIn->pixel(5, 5), kPalette[12 % 5]));
    // The busy button's face covers this point, and its green is well away from the colour of stop
    // 12.
    EXPECT_FALSE(near(overlayIn->pixel(160, 200), kPalette[12 % 5]));  // the panel
    EXPECT_FALSE(same(*shot("busy"), *overlayIn));
    EXPECT_FALSE(same(*shot("alert"), *overlayIn));
    // An exact match with the picture taken before the menu opened shows that the panel, text box,
    // alert and indicator left nothing behind.
    EXPECT_TRUE(same(*shot("overlay-gone"), *before));

    const std::string out = capture.text();
    EXPECT_NE(out.find("alert: clicked 2"), std::string::npos) << out;
    EXPECT_NE(out.find("name submitted: Zuu!"), std::string::npos) << out;
    // The tap on "next" under the modal overlay did nothing: the tour is still at stop 12.
    EXPECT_NE(out.find("text name=\"title\""), std::string::npos);
    EXPECT_NE(out.find("text=\"Scene 12\""), std::string::npos) << out;
    EXPECT_EQ(out.find("text=\"Scene 13\""), std::string::npos);
    EXPECT_EQ(rt().scenes().overlay(), nullptr);
    EXPECT_EQ(rt().scenes().currentSceneName(), "Tour.Stop");
}
