/*
 * Checks the free functions of Utils one by one: case dispatch, notifications, blocking touches,
 * saving on system events, colours, durations, list buttons and text. The fixture loads the
 * notification module, publishes a 320 by 480 screen as globals and offers two helpers, one that
 * records posted notifications and one that turns a raised LibraryError into its text. Most tests
 * call the C++ functions directly; the last one goes through the module record and a published
 * global to show that both reach the same operations.
 */
#include "Utils/Utils.hpp"

#include <gtest/gtest.h>

#include "config/Constants.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

using platform::FunctionRef;
using platform::makeFunction;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::input::Phase;
namespace display = platform::display;

namespace {

class UtilsTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        (void)config::Constants::load();
        (void)vxlibrary::VXNotification::load();
        // The list button test depends on the height of 480 published here.
        for (auto [name, value] :
             {std::pair{"screenLeft", 0}, {"screenTop", 0}, {"screenWidth", 320}, {"screenHeight", 480}})
            vxlibrary::publish(name, value);
    }
    // Records every post of the notification: its payload without the centre.
    void record(const std::string& name) {
        auto handler = makeFunction([this, name](const Values& args) {
            // Skips argument 0, the centre, so a post without a payload is stored as an empty
            // list.
            posted.push_back({name, Values(args.begin() + 1, args.end())});
        });
        handlers.push_back(handler);
        vxlibrary::VXNotification::shared()->registerHandler(name, {}, handler);
    }
    std::string raised(const std::function<void()>& call) {
        try {
            call();
        } catch (const platform::LibraryError& e) {
            return e.what();
        }
        // A call that raises nothing gives this text, which matches no expected message, so the
        // comparison fails visibly.
        return "<nothing raised>";
    }

    std::vector<std::pair<std::string, Values>> posted;
    std::vector<FunctionRef> handlers;
};

TEST_F(UtilsTest, CaseOfCallsTheCaseOrTheDefaultWithTheArgumentsOnly) {
    std::vector<Values> calls;
    auto recorder = [&](const char* label) {
        return makeFunction([&calls, label](const Values& args) {
            // Puts the label before the received arguments, so one comparison shows both which
            // body ran and what it was given.
            Values call{label};
            call.insert(call.end(), args.begin(), args.end());
            calls.push_back(call);
            return Value(label);
        });
    };
    // Keys may be strings or numbers, and the case is looked up as the value it is.
    auto cases = Table::record({{"walk", recorder("walk")}, {2, recorder("two")}});
    EXPECT_EQ(Utils::caseOf("walk", cases, {10, 20}), Values{"walk"});
    EXPECT_EQ(Utils::caseOf(2, cases), Values{"two"});
    EXPECT_TRUE(Utils::caseOf("run", cases, {1}).empty());  // no entry, no default: nothing called
    // The second call holds nothing but its label, which shows that the case value 2 is not handed
    // to the body.
    EXPECT_EQ(calls, (std::vector<Values>{{"walk", 10, 20}, {"two"}}));

    cases->set("default", recorder("default"));
    // The default body receives the same arguments as a matching one would, and its result is
    // returned.
    EXPECT_EQ(Utils::caseOf("run", cases, {1}), Values{"default"});
    EXPECT_EQ(calls.back(), (Values{"default", 1}));
}

TEST_F(UtilsTest, CaseOfRejectsANilCaseAndBodiesThatAreNoOperations) {
    auto cases = Table::record({{"bad", 5}, {"fine", makeFunction([](const Values&) {})}});
    platform::log::Capture log;
    EXPECT_EQ(raised([&] { Utils::caseOf(Value(), cases); }),
              "ERROR : Util : caseOf - nil case is not allowed. caseOf body printed above in the console.");
    EXPECT_TRUE(log.contains("fine")) << log.text();  // the table was printed first
    // A body of the wrong type raises an error instead of counting as a missing entry, which would
    // return an empty list.
    EXPECT_EQ(raised([&] { Utils::caseOf("bad", cases); }),
              "ERROR : Util : caseOf - body of case 'bad' is neither a function nor nil.");
    cases->set("default", "oops");
    // No entry exists for 7, so the default is chosen, and the message names the case that led
    // there.
    EXPECT_EQ(raised([&] { Utils::caseOf(7, cases); }),
              "ERROR : Util : caseOf - body of default case, arising from case '7', is neither a function "
              "nor nil.");
}

TEST_F(UtilsTest, ScreenAndEyeFocusNotifications) {
    for (const char* n : {"kScreenNotification", "kSetEyeFocusNotification", "kResetEyeFocusNotification"})
        record(n);
    auto view = display::Group::create();
    auto sceneEvent = Table::record({{"name", "enterScene"}});
    Utils::dispatchScreenNotification(Value(view), "enterScene", "Screens.ScreenRoom1.ScreenRoom1",
                                      sceneEvent);
    ASSERT_EQ(posted.size(), 1u);
    // The payload is at index 0 here because record() has already dropped the centre.
    auto payload = posted[0].second.at(0).asTable();
    EXPECT_EQ((*payload)["target"], Value(view));
    EXPECT_EQ((*payload)["phase"], Value("enterScene"));
    EXPECT_EQ((*payload)["sceneName"], Value("Screens.ScreenRoom1.ScreenRoom1"));
    EXPECT_EQ((*payload)["event"], Value(sceneEvent));

    // One row: which of the two dispatchers is called, the phase in the event, and whether the
    // focus is set or reset.
    struct Case {
        bool button;
        const char* phase;
        bool sets;
    };
    // The two dispatchers know different starting phases, press for buttons and began for touches.
    // The last row sends began to the button dispatcher, which treats it like any phase it does
    // not set on, and resets.
    const Case cases[] = {{true, "press", true},       {true, "moved", true},  {true, "release", false},
                          {false, "began", true},      {false, "moved", true}, {false, "ended", false},
                          {false, "cancelled", false}, {true, "began", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        posted.clear();
        auto event = Table::record({{"phase", c.phase}, {"x", 12}, {"y", 34}});
        // Both dispatchers return true for setting and resetting alike.
        EXPECT_TRUE(c.button ? Utils::dispatchEyeFocusOnButtonEvent(event)
                             : Utils::dispatchEyeFocusOnTouchEvent(event));
        ASSERT_EQ(posted.size(), 1u);
        if (c.sets) {
            EXPECT_EQ(posted[0].first, "kSetEyeFocusNotification");
            auto point = posted[0].second.at(0).asTable();
            EXPECT_EQ((*point)["x"], Value(12));
            EXPECT_EQ((*point)["y"], Value(34));
        } else {
            EXPECT_EQ(posted[0].first, "kResetEyeFocusNotification");
            // A reset carries no point, only the name of the notification.
            EXPECT_TRUE(posted[0].second.empty());
        }
    }
}

TEST_F(UtilsTest, DisabledUISwallowsTouchesAndTapsUntilEnabledAgain) {
    auto group = display::Group::create();
    rt().stage().root()->insert(group);
    auto button = display::Rect::create(100, 100, 50, 50);
    group->insert(button);
    int touches = 0, taps = 0;
    auto t = button->addEventListener("touch", [&](const TableRef&) { return ++touches, true; });
    auto p = button->addEventListener("tap", [&](const TableRef&) { return ++taps, true; });
    auto tap = [&] {
        rt().input().touch(1, Phase::Began, 120, 120);
        rt().input().touch(1, Phase::Ended, 120, 120);
    };

    Utils::disableUI(group);
    // The second call must find the swallower of the first. With two stacked, a single enableUI
    // could leave one behind and the group would stay blocked.
    Utils::disableUI(group);
    EXPECT_EQ(group->numChildren(), 2u);  // one swallower, on top
    // Children are counted from 0, so child 1 lies above the button and gets the touch first.
    EXPECT_EQ(group->child(1), Utils::touchSwallowerOf(*group));
    tap();
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(taps, 0);

    Utils::enableUI(group);
    EXPECT_EQ(Utils::touchSwallowerOf(*group), nullptr);
    tap();
    // One tap gives the touch listener two events, began and ended, but the tap listener one.
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(taps, 1);
    Utils::enableUI(group);  // none to remove
    EXPECT_EQ(group->numChildren(), 1u);
}

// Counts the calls of save(), the one operation the exit handler needs from its object.
struct Saver : Utils::SavesOnSystemExit {
    int saves = 0;
    void save() override { ++saves; }
};

TEST_F(UtilsTest, SaveOnSystemExitRunsOnSuspendAndExitUntilRemoved) {
    // Other system listeners may exist already, so the end of the test compares with this number
    // and not with zero.
    const auto listenersBefore = rt().events().listenerCount("system");
    auto saver = std::make_shared<Saver>();
    Utils::addSaveOnSystemExit(saver);
    Utils::addSaveOnSystemExit(saver);  // reuses the handler
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    rt().dispatchSystemEvent(platform::kApplicationExit);
    // Three events but two saves: suspend and exit count, resume does not. A second handler from
    // the repeated add would have made it four.
    EXPECT_EQ(saver->saves, 2);
    Utils::removeSaveOnSystemExit(*saver);
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_EQ(saver->saves, 2);

    Utils::addSaveOnSystemExit(saver);
    std::weak_ptr<Saver> weak = saver;
    // The saver is destroyed without being removed first. The handler therefore must not own it,
    // or the weak pointer would not expire.
    saver.reset();  // the handler goes with its object
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(rt().events().listenerCount("system"), listenersBefore);
}

TEST_F(UtilsTest, GroupFillColourReachesEveryChildWithAFill) {
    auto outer = display::Group::create();
    auto inner = display::Group::create();
    auto rect = display::Rect::create(0, 0, 10, 10);
    auto circle = display::Circle::create(0, 0, 5);
    auto line = display::Line::create(0, 0, 10, 10);
    outer->insert(rect);
    outer->insert(inner);
    inner->insert(circle);
    inner->insert(line);
    Utils::setGroupFillColor(outer, 10, 20, 30, 40);
    // The line is left out because it has no fill. It sits beside the circle in the inner group to
    // show that the walk passes over it without failing.
    for (const auto& o : std::vector<display::DisplayObjectRef>{rect, circle})
        EXPECT_EQ(o->fillColor(), display::Color::rgba(10, 20, 30, 40)) << o->typeName();
    // A single object works like a group of one, and the alpha left out becomes 255.
    Utils::setGroupFillColor(rect, 1, 2, 3);
    EXPECT_EQ(rect->fillColor(), display::Color::rgba(1, 2, 3, 255));
    // The earlier call on the outer group named no blend mode, so the circle's mode is untouched.
    EXPECT_EQ(circle->blendMode(), display::BlendMode::Normal);
    Utils::setGroupFillColor(outer, 1, 2, 3, 255, display::BlendMode::Add);
    EXPECT_EQ(circle->blendMode(), display::BlendMode::Add);
}

TEST_F(UtilsTest, DurationsFromSpeeds) {
    // The two components 30 and 40 make a distance of 50, and 50 / 0.5 = 100.
    EXPECT_DOUBLE_EQ(Utils::timeForSpeed(0.5, 30, 40), 100);
    // A speed of zero gives a duration of 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(Utils::timeForSpeed(0, 30, 40), 0);
    // The sign of the change does not matter: 0.5 / 0.002 = 250.
    EXPECT_DOUBLE_EQ(Utils::timeForSpeedAlpha(0.002, -0.5), 250);
    EXPECT_DOUBLE_EQ(Utils::timeForSpeedAlpha(0, 1), 0);
}

// A list cell's button: pressed on began, fires its release action on an end inside it while pressed.
TEST_F(UtilsTest, ACellButtonIsReleasedWithoutFiringOnceTheFingerMovesTwentyUnits) {
    // The two distances lie on either side of the limit, and 20 itself already counts as moved too
    // far.
    for (double distance : {19.0, 20.0}) {
        SCOPED_TRACE(distance);
        auto button = display::Rect::create(60, 60, 100, 100);  // 60..160
        rt().stage().root()->insert(button);
        // Carries the starting position from one event to the next, so it must outlive the
        // listener's calls and belong to one button.
        Utils::ScrollReleasePoint point;
        bool pressed = false;
        int fired = 0;
        std::vector<double> endsAt;
        auto listener = button->addEventListener("touch", [&](const TableRef& e) {
            const auto phase = (*e)["phase"].asString();
            if (phase == "began") {
                pressed = true;
                rt().input().setFocus(button, 1);
            }
            // Called after the began branch has set pressed and focus. On a move of 20 units or
            // more it sends the button an ended event of its own, so this listener sees an end
            // while the finger is still down.
            Utils::depressButtonEventListener(e, point);
            if (phase == "ended") {
                endsAt.push_back((*e)["y"].asNumber());
                // An end fires only if it lies inside the button. The one sent by the helper lies
                // far outside, so it clears pressed without firing.
                if (pressed && button->contentBounds().contains({(*e)["x"].asNumber(), (*e)["y"].asNumber()}))
                    ++fired;
                pressed = false;
            }
            return true;
        });
        rt().input().touch(1, Phase::Began, 100, 100);
        rt().input().touch(1, Phase::Moved, 100, 100 + distance);
        const bool released = distance >= 20;
        EXPECT_EQ(pressed, !released);
        EXPECT_EQ(rt().input().focus(1) == button, !released);
        if (released) {
            // The end sent by the helper is at y = 640: the button's lower edge at 160 plus the
            // published screen height of 480.
            EXPECT_EQ(endsAt, std::vector<double>{160 + 480});  // one screen below the button
        }
        // At distance 20 the real end is at (100, 120), still inside the button, where one that
        // was still pressed would fire.
        rt().input().touch(1, Phase::Ended, 100, 100 + distance);
        EXPECT_EQ(fired, released ? 0 : 1);
        // The starting position must be empty again after the touch, or the next one would be
        // measured from an old point.
        EXPECT_FALSE(point.touchInitialX);
        // Takes the button off the stage so that the next pass does not find two at the same
        // place.
        button->removeSelf();
    }
}

TEST_F(UtilsTest, TextOperations) {
    // The word arrives in two pieces, its first letter and the rest. The letter is raised and the
    // whole rest lowered, so the part after the hyphen gets no capital.
    EXPECT_EQ(Utils::capitalizeWords("z", "UU-ZUU"), "Zuu-zuu");
    // Both line feed and carriage return end a line, and the empty pieces between them are
    // dropped, so \r\n gives no extra line.
    EXPECT_EQ(Utils::splitStringInLines("one\n\ntwo\r\nthree\r"),
              (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(Utils::splitStringInLines("\n\r\n").empty());
    // Only the whole number at the start is grouped. A sign and the digits after the point stay as
    // they are, and a text that starts with a letter comes back unchanged.
    const std::pair<const char*, const char*> numbers[] = {
        {"1234567", "1,234,567"},   {"-1234.5678", "-1,234.5678"},   {"123", "123"},     {"1000", "1,000"},
        {"100 coins", "100 coins"}, {"12345 coins", "12,345 coins"}, {"x1234", "x1234"}, {"", ""}};
    for (const auto& [in, out] : numbers) EXPECT_EQ(Utils::separateDecimalsWithComma(in), out) << in;
}

TEST_F(UtilsTest, TheModuleRecordAndTheGlobalCallTheSameOperations) {
    auto module = Utils::load().asTable();
    // Looks the operation up by name in the record and calls it with a list of values, so
    // arguments and results pass through the conversion that the direct calls above do not use.
    auto call = [&](const char* name, Values args) { return (*(*module)[name].asFunction())(args); };
    EXPECT_EQ(call("timeForSpeed", {0.5, 30, 40}), Values{100});
    EXPECT_EQ(call("separateDecimalsWithComma", {"9999"}), Values{"9,999"});
    // Passes a number where the calls above pass text; both are accepted.
    EXPECT_EQ((*vxlibrary::global("separateDecimalsWithComma").asFunction())({1234567}), Values{"1,234,567"});
    // The list of lines comes back as a single table value, not as one result per line.
    auto lines = call("splitStringInLines", {"a\nb"}).at(0).asTable();
    EXPECT_EQ(lines->listPart(), (Values{"a", "b"}));
}

}  // namespace
