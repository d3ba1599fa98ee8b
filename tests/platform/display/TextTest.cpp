#include "platform/display/Text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display/Font.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;

namespace {

class TextTest : public test::RuntimeFixture {};

std::vector<std::uint8_t> pixelsOf(const Bitmap& b) {
    const auto* p = b.pixels();
    return {p, p + static_cast<std::size_t>(b.width()) * b.height() * 4};
}

}  // namespace

// A text made with its width and alignment is the one made plain and then given them.
TEST_F(TextTest, LaidOutOnceItIsTheTextGivenItsWidthAndAlignmentLater) {
    struct Case {
        const char* text;
        double wrap;
        TextAlign align;
    };
    for (const Case& c : {Case{"one two three four five", 60, TextAlign::Left},
                          Case{"one two three four five", 0, TextAlign::Right},
                          Case{"a\nlonger line", 0, TextAlign::Center}, Case{"", 40, TextAlign::Left}}) {
        auto once = Text::create(c.text, "systemBold", 15, c.wrap, c.align);
        auto later = Text::create(c.text, "systemBold", 15);
        later->setWrapWidth(c.wrap);
        later->setAlign(c.align);
        EXPECT_EQ(once->width(), later->width()) << c.text;
        EXPECT_EQ(once->height(), later->height()) << c.text;
        EXPECT_EQ(once->wrapWidth(), c.wrap);
        EXPECT_EQ(once->align(), c.align);
    }
}

// A text and its shadow (the same words, face, size and layout) share one raster while either holds
// it; anything that decides the raster gives another.
TEST_F(TextTest, TheSameTextRenderedTwiceIsOneRasterWhileHeld) {
    const auto face = fonts::resolve("");
    auto first = fonts::render(face, "Zuu zuu", 14, 0, TextAlign::Left);
    ASSERT_TRUE(first);
    EXPECT_EQ(fonts::render(face, "Zuu zuu", 14, 0, TextAlign::Left), first);
    for (const auto& other :
         {fonts::render(face, "Zuu zuu!", 14, 0, TextAlign::Left),
          fonts::render(face, "Zuu zuu", 15, 0, TextAlign::Left),
          fonts::render(face, "Zuu zuu", 14, 30, TextAlign::Left),
          fonts::render(face, "Zuu zuu", 14, 30, TextAlign::Right),
          fonts::render(fonts::resolve("systemBold"), "Zuu zuu", 14, 0, TextAlign::Left)}) {
        ASSERT_TRUE(other);
        EXPECT_NE(other, first);
    }
    // Let go, it is rendered again, to the same pixels.
    const auto kept = pixelsOf(*first);
    const int width = first->width();
    first.reset();
    auto again = fonts::render(face, "Zuu zuu", 14, 0, TextAlign::Left);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), width);
    EXPECT_EQ(pixelsOf(*again), kept);
}
