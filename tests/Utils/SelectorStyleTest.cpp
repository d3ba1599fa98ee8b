// The selector's arrows come from the style sheet when the caller names only the entries.

#include <gtest/gtest.h>

#include "Utils/Selector.hpp"
#include "platform/display/Rect.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

class SelectorStyleTest : public test::StyleFixture {};

TEST_F(SelectorStyleTest, ArrowsAreTheStyleSheetsButtonsByDefault) {
    auto entry = platform::display::Rect::create(0, 0, 20, 20);
    // newButton is left alone here. Since a null factory raises an error in create, the default
    // one has to come from Params itself.
    Utils::Selector::Params p;
    p.width = 90;
    p.leftButtonStyle = 1;
    p.rightButtonStyle = 1;
    p.rangeOfItems = [] { return 1; };
    p.getItemOfIndex = [entry](int) { return platform::Value(entry); };
    auto selector = Utils::Selector::create(std::move(p));
    // The shown entry is a child of the selector as well, but a Rect, so the cast keeps it out of
    // the count.
    int buttons = 0;
    for (const auto& child : selector->children())
        if (std::dynamic_pointer_cast<platform::widget::Button>(child)) ++buttons;
    EXPECT_EQ(buttons, 2);
}

}  // namespace
