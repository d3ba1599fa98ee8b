// State buttons, the control library's push buttons under touches, and the older image buttons.

#include <gtest/gtest.h>

#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXStateButton.hpp"
#include "vxlibrary/VXUI.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;

// Adds a call log and touch helpers to the style fixture, so that a test can send touches to a
// button and then compare which handlers ran and in what order.
struct ButtonsTest : test::StyleFixture {
    std::vector<std::string> calls;
    // A handler noting its name and the event's phase.
    platform::FunctionRef note(const std::string& name) {
        // Accepts a call without arguments or with something other than a table, and logs an empty
        // phase then. It captures the fixture, so a handler must not be called after the test
        // object is gone.
        return platform::makeFunction([this, name](const platform::Values& args) {
            auto e = args.empty() ? nullptr : args[0].tableOr();
            calls.push_back(name + ":" + (e ? e->get("phase").stringOr("") : ""));
            return Value(true);
        });
    }
    // The same touch id is used throughout, so a Began and the Moved and Ended that follow it
    // count as one finger's gesture.
    void touch(Phase phase, double x, double y) { rt().input().touch(1, phase, x, y); }
    template <typename T>
    std::shared_ptr<T> shown(std::shared_ptr<T> o) {
        // Touches are sent through the runtime's input, so a button has to be on the stage to
        // receive them. The template hands back the concrete type, which keeps the caller's button
        // methods available.
        rt().stage().root()->insert(o);
        return o;
    }
};

TEST_F(ButtonsTest, ASwitchGoesRoundItsStatesAndIgnoresUnknownOnes) {
    auto states = Table::list(
        {Table::record({{"style", 3}, {"state", true}}), Table::record({{"style", 4}, {"state", false}})});
    auto sw = style_->newStateButton(Table::record({{"states", states}, {"initialState", false}}));
    // An assertion that stops the test, because the lines below index both buttons.
    ASSERT_EQ(sw->buttons().size(), 2u);
    EXPECT_FALSE(sw->buttons()[0]->isVisible());
    EXPECT_TRUE(sw->buttons()[1]->isVisible());
    EXPECT_EQ(sw->currentState(), Value(false));
    // The switch starts on its second and last state, so this step wraps round to the first.
    sw->goToNextState();
    EXPECT_EQ(sw->currentState(), Value(true));
    EXPECT_TRUE(sw->buttons()[0]->isVisible());
    sw->goToNextState();
    EXPECT_EQ(sw->currentState(), Value(false));
    // Neither call matches: there are only two states, and no state has the value "nothing". The
    // switch stays on its second state, whose index is 2 because states count from one.
    sw->setState(Value(3));
    sw->setState(Value("nothing"));
    EXPECT_EQ(sw->currentStateIndex(), 2);
    // A number can select a state by position: 1 picks the first entry, whose value is true.
    sw->setState(Value(1));
    EXPECT_EQ(sw->currentState(), Value(true));
    EXPECT_EQ(sw->getButtonForState(Value(false)), sw->buttons()[1]);
}

TEST_F(ButtonsTest, APushButtonPressesDragsAndReleasesInsideOrOutside) {
    auto b = shown(style_->newButton(Table::record({{"style", 6},
                                                    {"x", 100},
                                                    {"y", 100},
                                                    {"onPress", note("press")},
                                                    {"onDrag", note("drag")},
                                                    {"onRelease", note("release")},
                                                    {"onReleaseOutside", note("outside")}})));
    touch(Phase::Began, 100, 100);
    EXPECT_TRUE(b->isPressed());
    // The drag handler still runs although the finger has left the button, so the button keeps
    // following a touch that began on it. Only its pressed look ends.
    touch(Phase::Moved, 200, 200);
    EXPECT_FALSE(b->isPressed()) << "the rest look outside";
    // Where the finger lifts decides the handler: here outside, and at (101, 101) in the second
    // gesture inside, giving a normal release. The second gesture has no Moved, so it logs no
    // drag.
    touch(Phase::Ended, 200, 200);
    touch(Phase::Began, 100, 100);
    touch(Phase::Ended, 101, 101);
    EXPECT_EQ(calls, (std::vector<std::string>{"press:press", "drag:moved", "outside:releaseOutside",
                                               "press:press", "release:release"}));

    calls.clear();
    touch(Phase::Began, 100, 100);
    // Cancels the press while the finger is still down. The Ended that follows lies inside the
    // button and would otherwise log a release.
    vxlibrary::VXUtil::depressButton(Value(b));
    touch(Phase::Ended, 100, 100);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "release:release"), 0)
        << "a depressed button does not fire";
}

TEST_F(ButtonsTest, ImageButtonsReportRelativeTouchesAndInactiveOnesLetThemPass) {
    // A function rather than one shared rectangle, since the default and over images are shown and
    // hidden independently and need an object each.
    auto image = [] { return Value(platform::display::Rect::create(-20, -10, 40, 20)); };
    // Copies of the events' fields: the events themselves hold the button, which holds the handler.
    auto events = std::make_shared<std::vector<TableRef>>();
    auto b = shown(vxlibrary::VXUI::newButton(
        Table::record({{"defaultSrc", image()},
                       {"overSrc", image()},
                       {"id", "close"},
                       {"x", 100},
                       {"y", 50},
                       {"onPress", note("press")},
                       {"onEvent", platform::makeFunction([events](const platform::Values& a) {
                            auto e = a[0].asTable();
                            events->push_back(Table::record({{"phase", e->get("phase")},
                                                             {"x", e->get("x")},
                                                             {"y", e->get("y")},
                                                             {"id", e->get("id")}}));
                            return Value(true);
                        })}})));
    // The images are centred on the button's position, so it covers 80 to 120 across and 40 to 60
    // down. Event coordinates count from the top left corner: 85 - 80 = 5 and 45 - 40 = 5.
    touch(Phase::Began, 85, 45);
    EXPECT_TRUE(b->overImage()->isVisible());
    touch(Phase::Ended, 90, 50);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0]->get("phase"), Value("press"));
    EXPECT_EQ((*events)[0]->get("x"), Value(5));
    EXPECT_EQ((*events)[0]->get("y"), Value(5));
    EXPECT_EQ((*events)[1]->get("phase"), Value("release"));
    EXPECT_EQ((*events)[1]->get("id"), Value("close"));
    EXPECT_TRUE(calls.empty()) << "onEvent replaces onPress";

    // Leaving and lifting outside: pressed look inside only, no release.
    events->clear();
    touch(Phase::Began, 100, 50);
    touch(Phase::Moved, 300, 300);
    EXPECT_TRUE(b->defaultImage()->isVisible());
    touch(Phase::Ended, 300, 300);
    // Just the press is reported; neither the move outside nor the lift there produces an event.
    EXPECT_EQ(events->size(), 1u);

    b->isActive = false;
    auto below = platform::display::Rect::create(0, 0, 320, 480);
    // Inserted at index 0 with the size of the whole screen, so it lies under the button and
    // receives the touch only if the button lets it through.
    rt().stage().root()->insert(0, below);
    bool passed = false;
    // The assignment is also the return value, so the listener notes the touch and returns true in
    // one expression. The subscription is kept in a local so that the listener lasts through both
    // touches.
    auto sub = below->addEventListener("touch", [&](const TableRef&) { return passed = true; });
    touch(Phase::Began, 100, 50);
    touch(Phase::Ended, 100, 50);
    EXPECT_TRUE(passed);
}

TEST_F(ButtonsTest, EmbossWeightsFollowTheTextsBrightnessAndLabelsTakeTheirColour) {
    auto image = [] { return Value(platform::display::Rect::create(-20, -10, 40, 20)); };
    auto yellow = vxlibrary::VXUI::newButton(Table::record({{"defaultSrc", image()},
                                                            {"text", "Go"},
                                                            {"emboss", true},
                                                            {"textColor", Table::list({255, 227, 13})}}));
    // Bright text gets a faint highlight and a strong shadow, 20 against 128. The dark text below
    // gets the reverse, 140 against 20, so the stronger edge is the one that contrasts with the
    // text.
    EXPECT_EQ(yellow->highlight()->fillColor().a, 20);
    EXPECT_EQ(yellow->shadow()->fillColor().a, 128);
    auto dark = vxlibrary::VXUI::newButton(Table::record({{"defaultSrc", image()},
                                                          {"text", "Go"},
                                                          {"emboss", true},
                                                          {"textColor", Table::list({20, 20, 20})}}));
    EXPECT_EQ(dark->highlight()->fillColor().a, 140);
    EXPECT_EQ(dark->shadow()->fillColor().a, 20);

    auto label =
        vxlibrary::VXUI::newLabel(Table::record({{"bounds", Table::list({0, 0, 0, 0})}, {"text", "More"}}));
    label->setTextColor(Value(255), Value(0), Value(0));
    // Only three components were passed, so the alpha is filled in as fully opaque.
    EXPECT_EQ(label->text()->fillColor(), platform::display::Color::rgba(255, 0, 0, 255));

    // Each word keeps a trailing space, the last one included. "aaaa bbbb " is exactly 10
    // characters, the width given, so the third word starts a second line.
    auto paragraph = vxlibrary::VXUI::newParagraph("aaaa bbbb cccc", 10, Value(12));
    // Stops the test unless there are two lines, since both children are read next. The casts
    // there are unchecked and rely on each child being a Text object.
    ASSERT_EQ(paragraph->numChildren(), 2u);
    EXPECT_EQ(std::static_pointer_cast<platform::display::Text>(paragraph->child(0))->text(), "aaaa bbbb ");
    EXPECT_EQ(std::static_pointer_cast<platform::display::Text>(paragraph->child(1))->text(), "cccc ");
}

}  // namespace
