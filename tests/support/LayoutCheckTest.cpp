/*
 * Builds small scenes on a test stage, runs the layout checker over each and compares the problems
 * it reports with what the scene should give. Every scene is a row of kCases whose build function
 * fills the stage's root group, and one parameterised test takes the rows in turn. A row expects
 * either silence or a single problem, so a scene must break one rule and no other.
 */
#include "support/LayoutCheck.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Text.hpp"
#include "platform/support/TestRuntime.hpp"
#include "platform/widget/Button.hpp"

namespace {

namespace display = platform::display;
using platform::Table;

// The cases place their buttons with the default size of 80 x 30 in mind, so a change of it shifts
// which of them overlap or leave the screen.
std::shared_ptr<platform::widget::Button> button(const std::string& label, double x, double y, double w = 80,
                                                 double h = 30) {
    auto b = platform::widget::Button::create(Table::record({{"label", label}, {"width", w}, {"height", h}}));
    b->setName(label);
    b->setPosition(x, y);
    return b;
}

struct Case {
    // Also becomes the test's name, so it must stay distinct when everything but letters and
    // digits is dropped.
    const char* what;
    // Listeners it adds are kept in `keep` until the case ends.
    std::function<void(display::Group& root, std::vector<platform::Subscription>& keep)> build;
    // A piece of the one problem expected; empty for none.
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class LayoutCheckTest : public test::RuntimeFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LayoutCheckTest, ReportsWhatAPlayerSeesBroken) {
    const Case& c = GetParam();
    // Declared before the build so that the listeners are still attached while the checker runs.
    std::vector<platform::Subscription> keep;
    c.build(*rt().stage().root(), keep);
    const auto problems = test::layout::check(rt().stage());
    if (*c.expected == 0) {
        EXPECT_TRUE(problems.empty()) << test::layout::describe(problems);
        return;
    }
    // ASSERT leaves the test on a wrong count, which keeps problems[0] below from being read out
    // of an empty list.
    ASSERT_EQ(problems.size(), 1u) << test::layout::describe(problems);
    EXPECT_NE(problems[0].message.find(c.expected), std::string::npos) << test::layout::describe(problems);
}

const Case kCases[] = {
    {"a label that fits its button",
     [](display::Group& r, std::vector<platform::Subscription>&) { r.insert(button("OK", 160, 240)); }, ""},
    {"a label wider than its button",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         r.insert(button("UNLOCK EARLY NOW", 160, 240, 60));
     },
     "text \"UNLOCK EARLY NOW\""},
    {"a title wider than the ribbon under it",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         // The ribbon spans x 110 to 210 and y 25 to 55, and the title is placed at its middle,
         // 160, 40, so it is the title's width that breaks the rule.
         auto ribbon = display::RoundedRect::create(110, 25, 100, 30, 6);
         r.insert(ribbon);
         r.insert(display::Text::create("LABORATORY", "", 26));
         r.children().back()->setPosition(160, 40);
     },
     "runs past its frame roundedRect"},
    {"a text past the screen's left edge",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         auto t = display::Text::create("coins: 120", "", 16);
         t->setPosition(10, 200);
         r.insert(t);
     },
     "runs past the screen"},
    {"a button cut by the right edge",
     [](display::Group& r, std::vector<platform::Subscription>&) { r.insert(button("90", 300, 240)); },
     "is cut by the screen"},
    {"a button slid wholly out of sight",
     [](display::Group& r, std::vector<platform::Subscription>&) { r.insert(button("GO", 420, 240)); }, ""},
    {"a hidden button off the screen",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         auto b = button("GO", 420, 240);
         b->setVisible(false);
         r.insert(b);
     },
     ""},
    {"two buttons overlapping",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         // 80 wide and 40 apart, 30 high and 10 apart: the two share an area of 40 x 20.
         r.insert(button("BUY", 150, 240));
         r.insert(button("SELL", 190, 250));
     },
     "overlaps"},
    {"two buttons side by side",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         // 90 apart with a width of 80 leaves a gap of 10.
         r.insert(button("BUY", 110, 240));
         r.insert(button("SELL", 200, 240));
     },
     ""},
    {"buttons of a screen under a modal shade",
     [](display::Group& r, std::vector<platform::Subscription>& keep) {
         r.insert(button("BUY", 150, 240));
         auto shade = display::Rect::create(0, 0, 320, 480);
         shade->setFillColor(0, 0, 0, 120);
         // The shade takes the touches. CLOSE lies across BUY just as SELL does in the overlapping
         // case, yet nothing is to be reported, since BUY is behind the shade.
         keep.push_back(shade->addEventListener("touch", [](const platform::TableRef&) { return true; }));
         r.insert(shade);
         r.insert(button("CLOSE", 190, 250));
     },
     ""},
    {"a list row scrolled out of its clip",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         auto list = display::Group::create();
         list->setClip(display::Bounds::of(0, 100, 320, 300));
         auto row = display::Text::create("far below", "", 16);
         // 700 and the button's 650 lie below the clip and below the 480 high screen too, and
         // neither may be reported.
         row->setPosition(160, 700);
         list->insert(row);
         list->insert(button("ROW", 160, 650));
         r.insert(list);
     },
     ""},
    {"a shadow copy of another size under its text",
     [](display::Group& r, std::vector<platform::Subscription>&) {
         // The same words one pixel away, but at size 30 against 24, so the letters of the two
         // cannot line up.
         auto shadow = display::Text::create("LEVEL UP!", "", 30);
         shadow->setPosition(161, 101);
         r.insert(shadow);
         auto title = display::Text::create("LEVEL UP!", "", 24);
         title->setPosition(160, 100);
         r.insert(title);
     },
     "a copy of another size"},
};

// GoogleTest does not accept spaces in a test name, so "a button cut by the right edge" becomes
// abuttoncutbytherightedge.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheckTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

}  // namespace
