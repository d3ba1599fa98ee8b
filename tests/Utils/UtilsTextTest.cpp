// Line-spaced texts: one styled text per non-empty line, lines kept when the text shrinks.

#include <gtest/gtest.h>

#include "Utils/UtilsText.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::Table;

using UtilsTextTest = test::StyleFixture;

TEST_F(UtilsTextTest, EmptyLinesAreDroppedAndSurplusLinesEmptiedAndHidden) {
    auto text = Utils::UtilsText::newLineSpacedText(Table::record({{"label", "Zuu\n\nzuu"}}));
    ASSERT_EQ(text->lines().size(), 2u);
    EXPECT_EQ(text->lines()[0]->text(), "Zuu");
    EXPECT_EQ(text->lines()[0]->y(), 0);
    EXPECT_EQ(text->lines()[1]->text(), "zuu");
    // The blank line in the label takes up no room: the second text stands one step of 20 below
    // the first, not two.
    EXPECT_EQ(text->lines()[1]->y(), 20);
    text->setText("solo");
    // The surplus line object is kept and emptied, so the count stays at 2 although the text has
    // one line.
    ASSERT_EQ(text->lines().size(), 2u);
    EXPECT_EQ(text->lines()[0]->text(), "solo");
    EXPECT_EQ(text->lines()[1]->text(), "");
    EXPECT_FALSE(text->lines()[1]->isVisible());
    text->setLineText(9, "far");
    EXPECT_EQ(text->lines().size(), 3u) << "appended after the last, not at 9";
    // The new line is the third, so it stands at 2 * 20 = 40.
    EXPECT_EQ(text->lines()[2]->y(), 40);
}

}  // namespace
