// VXUI as published: its factories in the platform's display factory, and bitmap-font texts and
// buttons over the fonts the build makes.

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/display/BitmapText.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUI.hpp"

namespace {

using platform::Table;
using platform::Value;
using platform::display::BitmapText;
namespace VXUI = vxlibrary::VXUI;

// Each test has a fresh runtime, with nothing of VXUI loaded or configured. A text takes its font
// size and spacing from the screen and the configuration at the moment it is made, so a test calls
// pixels() and publishes any configuration before candy().
struct VXUITest : test::RuntimeFixture {
    // 1 pixel a content unit, or 2 (a high-resolution screen).
    void pixels(double perUnit) {
        // The content area is 320 by 480 units; only its size in pixels changes here, and the
        // ratio of the two decides which glyph image is used.
        rt().contentArea().pixelWidth = 320 * perUnit;
        rt().contentArea().pixelHeight = 480 * perUnit;
    }
    std::shared_ptr<BitmapText> candy(const std::string& text, const std::string& font = "kronika") {
        return VXUI::createTextCandy(
            Table::record({{"fontName", font}, {"x", 40}, {"y", 50}, {"text", text}}));
    }
};

TEST_F(VXUITest, LoadingPublishesTheModuleAndAddsItsFactoriesToTheDisplayFactory) {
    auto& factory = rt().stage().factory();
    // Asked before load, so that the later checks show the factories come from VXUI and not from
    // the platform.
    EXPECT_FALSE(factory.has("newButton"));
    VXUI::load();
    auto module = vxlibrary::requireGlobalObject<VXUI::Module>("VXUI");
    EXPECT_EQ(VXUI::load().asObject(), module) << "a second load gives the module published";
    for (const char* name :
         {"newButton", "newLabel", "newParagraph", "newImageAllRect", "newGroup", "newText"})
        EXPECT_TRUE(factory.has(name)) << name;

    auto label = factory.call(
        "newLabel", {Value(Table::record({{"bounds", Table::list({0, 0, 0, 0})}, {"text", "More"}}))});
    ASSERT_EQ(label.size(), 1u);
    auto l = label[0].asObjectOf<VXUI::Label>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->text()->text(), "More");
    auto paragraph = factory.call("newParagraph", {Value("aaaa bbbb cccc"), Value(10), Value(12)});
    EXPECT_EQ(paragraph.at(0).asObjectOf<VXUI::Paragraph>()->numChildren(), 2u);
    auto button = factory.call("newButton",
                               {Value(Table::record({{"defaultSrc", factory.call("newGroup", {}).at(0)}}))});
    EXPECT_TRUE(button.at(0).asObjectOf<VXUI::ImageButton>());
    // The module offers the same operations.
    EXPECT_EQ(module->createTextCandy(Table::record({{"fontName", "kronika"}, {"text", "A"}}))->text(), "A");
    // Stores the font's name as a global under the second argument, where other code can look it
    // up.
    module->registerGlobalFont(Value("kronika"), "titleFont");
    EXPECT_EQ(vxlibrary::global("titleFont"), Value("kronika"));
    try {
        // An unknown name is an error that names the factory asked for, not an empty result.
        factory.call("newNothing", {});
        ADD_FAILURE();
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : display : newNothing - no such factory");
    }
}

TEST_F(VXUITest, TextCandyLaysItsGlyphsOutCentredWithTheConfiguredSpacing) {
    pixels(1);
    auto t = candy("Hi there");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->x(), 40);
    EXPECT_EQ(t->y(), 50);
    EXPECT_EQ(t->xScale(), 1);
    // Eight characters, of which the blank takes up width but is not placed.
    EXPECT_EQ(t->placed().size(), 7u) << "the blank is no glyph";
    const auto b = t->localBounds();
    EXPECT_DOUBLE_EQ(b.xMin, -b.xMax) << "centred on its origin";
    EXPECT_DOUBLE_EQ(b.height(), t->font()->lineHeight());
    // The width without any configuration, the base for the spaced text below.
    const double plain = b.width();

    // configTextCandy: 2 more after every character, a blank of 20.
    vxlibrary::publish(
        "configTextCandy",
        Value(Table::record(
            {{"kronika",
              Table::record(
                  {{"charSpacing", 2}, {"spaceWidth", 20}, {"charSpacing2x", 9}, {"spaceWidth2x", 9}})}})));
    // The gaps add 7 * 2 = 14 for eight characters, and the blank's own width gives way to 20. The
    // 2x entries hold 9 so that using them on this 1-pixel screen would change the sum and fail.
    auto spaced = candy("Hi there");
    EXPECT_NEAR(spaced->localBounds().width(), plain + 7 * 2 + (20 - t->font()->spaceWidth()), 1e-9);

    // Lines are centred within the widest.
    auto two = candy("WWWW\nH");
    ASSERT_EQ(two->lineCount(), 2u);
    // The last glyph placed is the H alone on the second line. Its middle must lie within one
    // glyph width of 0, which a line set flush with the left edge of WWWW would miss, and it must
    // sit lower, as y grows downwards.
    const auto& h = two->placed().back();
    EXPECT_NEAR((h.dest.xMin + h.dest.xMax) / 2, 0, h.dest.width());
    EXPECT_GT(h.dest.yMin, two->placed().front().dest.yMin);
    // A character the font lacks shows as "?".
    auto odd = candy("\xe2\x98\x83");
    // The three bytes are one UTF-8 character, so a single "?" is expected and not three.
    ASSERT_EQ(odd->placed().size(), 1u);
    EXPECT_EQ(odd->placed()[0].glyph, odd->font()->glyph("?"));
}

TEST_F(VXUITest, OnAHighResolutionScreenTheFontIsTwiceAsLargeAndShownAtHalfScale) {
    pixels(1);
    const double low = candy("Zuu")->localBounds().width();
    // Affects only texts made from here on; the width measured above belongs to the 1-pixel
    // screen.
    pixels(2);
    auto t = candy("Zuu");
    EXPECT_EQ(t->xScale(), 0.5);
    EXPECT_EQ(t->font()->factor(), 2) << "the -ipad glyph image";
    // localBounds leaves out the object's own scale, so the width is multiplied by 0.5 before the
    // two are compared. The text thus takes up nearly the same room on both screens, and the
    // tolerance leaves space for small differences between the two sets of glyphs.
    EXPECT_NEAR(t->localBounds().width() * t->xScale(), low, 1.5);
}

TEST_F(VXUITest, AnUnknownBitmapFontIsAClearError) {
    // A name with no font, a name shaped like a path and a value that isn't a string all end in
    // the same error.
    for (const Value& name : {Value("nope"), Value("../x"), Value(3)}) {
        try {
            VXUI::createTextCandy(Table::record({{"fontName", name}, {"text", "A"}}));
            ADD_FAILURE() << name.toString();
        } catch (const platform::LibraryError& e) {
            // rfind from position 0 finds the text only at the very start, so this compares the
            // beginning and leaves the rest of the message open.
            EXPECT_EQ(std::string(e.what()).rfind("ERROR : VXUI : createTextCandy - no bitmap font ", 0), 0u)
                << e.what();
        }
    }
}

TEST_F(VXUITest, ABitmapFontButtonKeepsOneBitmapTextAndChangesItsText) {
    // At 1 pixel a unit a bitmap text has a scale of 1, so the 0.5 expected below comes from
    // fontScale alone.
    pixels(1);
    auto image = rt().stage().factory().call("newRect", {Value(0), Value(0), Value(80), Value(30)}).at(0);
    auto b = VXUI::newButton(Table::record({{"defaultSrc", image},
                                            {"text", "Play"},
                                            {"isBitmapFont", true},
                                            {"font", "kronika"},
                                            {"fontScale", 0.5},
                                            {"offsetX", 3},
                                            {"offsetY", -2}}));
    auto t = b->getBitmapText();
    ASSERT_TRUE(t);
    // A button has one kind of text or the other: with isBitmapFont set, text() is empty and
    // getBitmapText() holds the object.
    EXPECT_FALSE(b->text());
    EXPECT_EQ(t->text(), "Play");
    EXPECT_EQ(t->xScale(), 0.5);
    EXPECT_EQ(t->x(), 3);
    EXPECT_EQ(t->y(), -2);
    // The image and the text.
    EXPECT_EQ(b->numChildren(), 2u);
    b->setText("Stop");
    // setText changes the existing object and doesn't build another, so a pointer taken earlier
    // stays valid and the number of children stays at two.
    EXPECT_EQ(b->getBitmapText(), t);
    EXPECT_EQ(t->text(), "Stop");
    EXPECT_EQ(b->numChildren(), 2u);
    // Without a font name the system's bold font.
    auto other = rt().stage().factory().call("newRect", {Value(0), Value(0), Value(80), Value(30)}).at(0);
    auto plain =
        VXUI::newButton(Table::record({{"defaultSrc", other}, {"text", "Go"}, {"isBitmapFont", true}}));
    EXPECT_EQ(plain->getBitmapText()->font()->name(), "systemBold");
}

}  // namespace
