/*
 * Tests how a text field breaks, draws and edits its text, on a headless runtime. Line breaking is
 * checked as a plain function with a made-up measure, and the field itself through simulated
 * touches and keys. A tap on the field's invisible touch area hides the drawn text and opens a
 * native box with the keyboard focus. What is typed passes from the box through the length limit
 * to the field, its drawn lines and the callback. While the box is open the edit holds the
 * screen's touches, so several tests end by checking that a button elsewhere gets them again.
 */
#include "vxlibrary/VXTextField.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/Utf8.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/popups/TextInput.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXRequire.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Color;
using platform::display::Group;
using platform::display::GroupRef;
using platform::display::Rect;
using platform::display::Text;
using platform::display::TextAlign;
using platform::input::Phase;
using vxlibrary::VXTextField;

namespace {

// The field is put into a group on the stage, since touches only reach what is shown there. told
// records each text the callback receives, in order, so a test sees missing calls as well as extra
// ones.
class VXTextFieldTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        group = Group::create();
        rt().stage().root()->insert(group);
    }
    // The field goes before the group and the runtime. Dropping it in the middle of an edit gives
    // back the touches and the keyboard, for which the runtime must still be there.
    void TearDown() override {
        field.reset();
        group.reset();
        RuntimeFixture::TearDown();
    }

    // The identity card's field, at (160, 200).
    VXTextField::Params cardField() {
        VXTextField::Params p;
        p.x = 160;
        p.y = 200;
        p.group = group;
        p.size = 16;
        p.width = 90;
        p.align = TextAlign::Left;
        p.color = Color::rgba(35, 190, 255);
        // With an alpha of 0 the background is there but can't be seen.
        p.backgroundColor = Color::rgba(255, 255, 255, 0);
        // Counted in characters, not bytes.
        p.maxLength = 10;
        p.callback = [this](const std::string& text) { told.push_back(text); };
        return p;
    }
    // Press and release at the same point, followed by a frame so that anything left for the next
    // frame is done before the test looks.
    void tap(double x, double y) {
        rt().input().touch(1, Phase::Began, x, y);
        rt().input().touch(1, Phase::Ended, x, y);
        rt().stepFrame();
    }
    platform::popups::Popups& popups() { return rt().popups(); }
    // Takes the Text children in order and leaves out the background, which is a Rect, so the
    // result holds just the lines from first to last.
    static std::vector<std::string> lineTexts(const GroupRef& area) {
        std::vector<std::string> out;
        for (const auto& child : area->children())
            if (auto text = std::dynamic_pointer_cast<Text>(child)) out.push_back(text->text());
        return out;
    }

    GroupRef group;
    std::shared_ptr<VXTextField> field;
    std::vector<std::string> told;
};

// A button that counts what reaches it.
struct Button {
    std::shared_ptr<Rect> rect;
    // "touch" arrives once for the press and once for the release, so one plain tap adds 2 to
    // touches and 1 to taps.
    int touches = 0, taps = 0;
    // The listeners capture this, so they are kept together with the counters they write to, and a
    // Button must stay where it was made.
    std::vector<platform::Subscription> listeners;
    Button(const GroupRef& parent, double x, double y) : rect(Rect::create(x - 20, y - 20, 40, 40)) {
        parent->insert(rect);
        listeners.push_back(
            rect->addEventListener("touch", [this](const TableRef&) { return ++touches, true; }));
        listeners.push_back(rect->addEventListener("tap", [this](const TableRef&) { return ++taps, true; }));
    }
};

}  // namespace

// The measure counts characters, so the accented word with its space is 40 wide although it takes
// 6 bytes. A width that is just reached still fits: "ab cd" is 50 and stays whole at 50 but breaks
// at 40.
TEST(VXTextFieldWrapTest, LinesBreakBetweenWordsThatKeepTheirSeparators) {
    // Ten units a character.
    auto measure = [](const std::string& s) { return 10.0 * static_cast<double>(platform::utf8::length(s)); };
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // Separators count toward the width and stay at the end of their line, so "ab cd " fills 60
    // exactly. An empty text has no paragraph and gives no line, but three blanks are a paragraph
    // that loses its leading blanks and still emits one empty line. A word that stands alone drops
    // the blank after it, as "abcdefgh" does before "x".
    const std::vector<Case> cases = {
        {"", 40, {}},
        {"ab cd", 40, {"ab ", "cd"}},
        {"ab cd", 50, {"ab cd"}},
        {" \t--ab cd", 40, {"ab ", "cd"}},  // leading blanks and hyphens go
        {"ab\n\n\ncd", 40, {"ab", "cd"}},   // empty paragraphs go
        {"ab-cd", 30, {"ab-", "cd"}},
        {"ab cd ef", 60, {"ab cd ", "ef"}},
        {"\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC",
         40,
         {"\xC3\xA9t\xC3\xA9 ", "\xE6\x97\xA5\xE6\x9C\xAC"}},
        // A word wider than the width stands alone; the line before it is emitted even when empty,
        // and so is the last line of the paragraph.
        {"abcdefgh x", 40, {"", "abcdefgh", "x"}},
        {"ab abcdefgh", 40, {"ab ", "abcdefgh", ""}},
        {"   ", 40, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vxlibrary::wrappedLines(c.text, c.width, measure), c.lines) << "\"" << c.text << "\"";
}

TEST_F(VXTextFieldTest, AutoWrappedTextStacksItsLinesOverTheBackground) {
    // An empty text: the background alone, width x (2 x size), centred on the origin.
    auto empty = vxlibrary::autoWrappedText("", "", 16, Color::rgba(1, 2, 3), 90, TextAlign::Left,
                                            Color::rgba(10, 20, 30, 40));
    // The background is child 0 even when there is no text. The lines follow from child 1, which
    // the lookups below rely on.
    ASSERT_EQ(empty->numChildren(), 1u);
    auto background = std::dynamic_pointer_cast<Rect>(empty->child(0));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->width(), 90);
    EXPECT_EQ(background->height(), 32);
    EXPECT_EQ(background->x(), 0);
    EXPECT_EQ(background->y(), 0);
    EXPECT_EQ(background->fillColor(), Color::rgba(10, 20, 30, 40));

    // Two words too wide together: two lines, the first 1.3 x size above the second on the origin.
    const double wide = Text::create("Zuu ", "", 16)->width();
    const double whole = Text::create("Zuu Park", "", 16)->width();
    // The width must hold the first word with its blank but not both words. If the font made these
    // equal there would be no break to test.
    ASSERT_LT(wide + 1, whole);
    auto two = vxlibrary::autoWrappedText("Zuu Park", "", 16, Color::rgba(35, 190, 255, 7), wide + 1,
                                          TextAlign::Right, Color::rgba(0, 0, 0, 0));
    EXPECT_EQ(lineTexts(two), (std::vector<std::string>{"Zuu ", "Park"}));
    auto first = std::dynamic_pointer_cast<Text>(two->child(1));
    auto second = std::dynamic_pointer_cast<Text>(two->child(2));
    // The last line lies on the origin and earlier ones are stacked upward, here by 1.3 x 16 =
    // 20.8.
    EXPECT_DOUBLE_EQ(first->y(), -1.3 * 16);
    EXPECT_EQ(second->y(), 0);
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(first->wrapWidth(), wide + 1);
    EXPECT_EQ(first->align(), TextAlign::Right);
    EXPECT_EQ(first->fillColor(), Color::rgba(35, 190, 255, 255));  // the colour's alpha is not used

    // The global form: a size given as text, a background without alpha (255), the defaults.
    auto fn = vxlibrary::global("autoWrappedText");
    EXPECT_TRUE(fn.isNil());
    // Loading the module is what defines the global function; before that the name is nil.
    VXTextField::load();
    fn = vxlibrary::global("autoWrappedText");
    ASSERT_TRUE(fn.isFunction());
    // The arguments go by position: text, font, size, colour, width, alignment and background. The
    // two nils leave out width and alignment, which then become the full content width and
    // centred.
    Values out = (*fn.asFunction())({Value("Zuu"), Value(""), Value("20"), Table::list({1, 2, 3}), Value(),
                                     Value(), Table::list({9, 8, 7})});
    auto one = out.at(0).asObjectOf<Group>();
    ASSERT_TRUE(one);
    EXPECT_EQ(lineTexts(one), std::vector<std::string>{"Zuu"});
    EXPECT_EQ(one->child(1)->y(), 0);  // a single line lies on the origin
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(one->child(1))->size(), 20);
    EXPECT_EQ(one->child(0)->width(), rt().contentArea().contentWidth);
    // Twice the size, with the text "20" read as a number.
    EXPECT_EQ(one->child(0)->height(), 40);
    EXPECT_EQ(one->child(0)->fillColor(), Color::rgba(9, 8, 7, 255));
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(one->child(1))->align(), TextAlign::Center);
}

TEST_F(VXTextFieldTest, ANewFieldShowsItsTextAndATouchAreaInItsGroup) {
    platform::log::Capture log;  // the game's font name falls back to the default font
    vxlibrary::registerLibraryModules(rt().modules());
    Value module = vxlibrary::require("vxlibrary.VXTextField");
    ASSERT_TRUE(module.isTable());
    EXPECT_TRUE(vxlibrary::global("autoWrappedText").isFunction());
    auto params = Table::record({{"x", 160},
                                 {"y", 200},
                                 {"group", Value(group)},
                                 {"font", "kronika"},
                                 {"size", 16},
                                 {"width", 90},
                                 {"align", "left"},
                                 {"color", Table::list({35, 190, 255})},
                                 {"backgroundColor", Table::list({255, 255, 255, 0})},
                                 {"maxLength", 10},
                                 {"text", "Pip"}});
    // "new" is called as a script would call it, with a single table, and the field is the first
    // of the values it returns.
    field = (*module.asTable()->get("new").asFunction())({Value(params)}).at(0).asObjectOf<VXTextField>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->maxLength(), 10u);
    EXPECT_EQ(field->align(), TextAlign::Left);
    EXPECT_EQ(field->backgroundColor(), Color::rgba(255, 255, 255, 0));
    EXPECT_FALSE(field->isEditing());

    // The touch area is added after the text and so lies above it.
    ASSERT_EQ(group->numChildren(), 2u);
    EXPECT_EQ(group->child(0), field->textArea());
    EXPECT_EQ(lineTexts(field->textArea()), std::vector<std::string>{"Pip"});
    const auto shown = field->textArea()->contentBounds();
    // x and y give the middle of the drawn area, not a corner, so the test compares the centre of
    // its bounds.
    EXPECT_DOUBLE_EQ((shown.xMin + shown.xMax) / 2, 160);
    EXPECT_DOUBLE_EQ((shown.yMin + shown.yMax) / 2, 200);

    auto touchArea = field->touchArea();
    EXPECT_EQ(group->child(1), touchArea);
    EXPECT_EQ(touchArea->width(), 90);
    // Only one size high, half of the 32 that the background takes.
    EXPECT_EQ(touchArea->height(), 16);
    EXPECT_EQ(touchArea->x(), 160);
    EXPECT_EQ(touchArea->y(), 200);
    // Never drawn, yet it takes touches. Without the hit-testable flag, being invisible would let
    // the taps pass by.
    EXPECT_FALSE(touchArea->isVisible());
    EXPECT_TRUE(touchArea->isHitTestable());

    // Defaults.
    auto plain = VXTextField::create(Table::make());
    // Created from an empty table, so each value below is a default, and with no group given the
    // field must still be created.
    EXPECT_EQ(plain->size(), 12);
    EXPECT_EQ(plain->width(), 100);
    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(plain->align(), TextAlign::Center);
    EXPECT_EQ(plain->color(), Color::rgba(255, 255, 255));
    EXPECT_EQ(plain->backgroundColor(), Color::rgba(0, 0, 0, 0));
    // Without a maxLength there is no limit.
    EXPECT_FALSE(plain->maxLength());
}

TEST_F(VXTextFieldTest, MultiByteTypingStopsAtTenCharacters) {
    field = VXTextField::create(cardField());
    // Typed through the headless script: a tap opens the box, text goes to it.
    const std::string script =
        "tap 160 200\n"
        "text Zo\xC3\xAB\n"                                                        // Zoë: 3
        "text \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\n"                  // 日本語の: 7
        "text \xF0\x9F\x90\xBE\xF0\x9F\x90\xBE\xF0\x9F\x90\xBE\xF0\x9F\x90\xBE\n"  // 4 paws: 11
        "text \xC3\xA9\n";                                                         // é: an eleventh again
    platform::HeadlessDriver driver(rt(), dataDir() / "shots");
    // Running the script must finish before anything is checked; on failure the driver's own
    // message is printed.
    ASSERT_EQ(driver.run(platform::parseScript(script)), platform::HeadlessDriver::Outcome::Finished)
        << driver.error();

    // 3 + 4 + 3 characters. Only three of the four paws fit, and the input that goes over the
    // limit is cut rather than refused as a whole.
    const std::string ten =
        "Zo\xC3\xAB\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE"
        "\xF0\x9F\x90\xBE\xF0\x9F\x90\xBE\xF0\x9F\x90\xBE";
    ASSERT_TRUE(field->isEditing());
    auto box = field->nativeTextField();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), ten);
    EXPECT_EQ(field->text(), ten);
    EXPECT_EQ(platform::utf8::length(ten), 10u);
    // One call for each of the four texts typed. The last adds nothing because the field is full,
    // but the callback still hears the unchanged text.
    EXPECT_EQ(told,
              (std::vector<std::string>{
                  "Zo\xC3\xAB", "Zo\xC3\xAB\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE", ten, ten}));
    // A cut in the middle of a multi-byte character would leave invalid UTF-8, and valid would
    // then return something different.
    for (const auto& t : told) EXPECT_EQ(platform::utf8::valid(t), t);
    // The text area follows, hidden under the box.
    std::string shown;
    // The text may be broken over several lines at a width of 90, so the lines are joined before
    // comparing.
    for (const auto& line : lineTexts(field->textArea())) shown += line;
    EXPECT_EQ(shown, ten);
    EXPECT_FALSE(field->textArea()->isVisible());

    // Deleting makes room again.
    rt().input().pressKey("backspace");
    // Backspace took away a whole paw, all four of its bytes, which left nine characters and room
    // for one.
    box->type("\xE2\x9C\x93\xE2\x9C\x93");  // two ticks: one fits
    EXPECT_EQ(platform::utf8::length(field->text()), 10u);
    // A tick is three bytes in UTF-8, so the last three bytes are the character that fitted.
    EXPECT_EQ(field->text().substr(field->text().size() - 3), "\xE2\x9C\x93");
}

TEST_F(VXTextFieldTest, TheBoxOpensOverTheTextWithTheKeyboard) {
    auto p = cardField();
    p.text = "Pip";
    field = VXTextField::create(std::move(p));
    tap(160, 200);
    ASSERT_TRUE(field->isEditing());
    auto box = field->nativeTextField();
    ASSERT_TRUE(box);
    EXPECT_EQ(popups().keyboardFocus(), box);
    EXPECT_EQ(box->text(), "Pip");
    const auto origin = field->textArea()->localToContent({0, 0});
    // The box stands at the point where the text area has its own origin, so the typed text
    // appears in place of the hidden one.
    EXPECT_DOUBLE_EQ(box->x(), origin.x);
    EXPECT_DOUBLE_EQ(box->y(), origin.y);
    EXPECT_EQ(box->width(), 90);
    // 2 x 16, the same height as the background.
    EXPECT_EQ(box->height(), 32);
    EXPECT_FALSE(field->textArea()->isVisible());
    // Neither the text given at creation nor opening the box counts as a change, so the callback
    // stays quiet.
    EXPECT_TRUE(told.empty());
}

TEST_F(VXTextFieldTest, ALineBreakEndsTheEditKeepingTheTextBeforeIt) {
    field = VXTextField::create(cardField());
    Button button(rt().stage().root(), 50, 400);
    tap(160, 200);
    rt().input().text("Pip");
    // Kept here because the field lets go of its box when the edit ends, and the test still wants
    // to see that it was removed.
    auto box = field->nativeTextField();
    box->type("a\n");
    EXPECT_FALSE(field->isEditing());
    // The "a" arrived together with the line break and is dropped with it, so the text stays as it
    // was before that input and the callback gets no second call.
    EXPECT_EQ(field->text(), "Pip");
    EXPECT_EQ(told, std::vector<std::string>{"Pip"});
    EXPECT_FALSE(field->nativeTextField());
    EXPECT_TRUE(box->isRemoved());
    EXPECT_EQ(popups().keyboardFocus(), nullptr);
    EXPECT_TRUE(field->textArea()->isVisible());
    EXPECT_EQ(lineTexts(field->textArea()), std::vector<std::string>{"Pip"});
    // The touch focus went with the edit.
    tap(50, 400);
    // Press and release both reached the button, so nothing holds the touches any longer.
    EXPECT_EQ(button.touches, 2);
}

TEST_F(VXTextFieldTest, SubmittingEndsTheEditAndTheNextTapOpensItAgain) {
    field = VXTextField::create(cardField());
    tap(160, 200);
    rt().input().text("Bo");
    // Enter submits the box, which ends the edit just as a typed line break does.
    rt().input().pressKey("enter");
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(field->nativeTextField());
    EXPECT_EQ(popups().keyboardFocus(), nullptr);

    tap(160, 200);
    ASSERT_TRUE(field->isEditing());
    // A new box starts with the field's current text, not an empty one.
    EXPECT_EQ(field->nativeTextField()->text(), "Bo");
    EXPECT_EQ(popups().keyboardFocus(), field->nativeTextField());
    // A tap on the field itself closes it again.
    tap(160, 200);
    EXPECT_FALSE(field->isEditing());
    // Closing and opening again report nothing; the only call came from typing.
    EXPECT_EQ(told, std::vector<std::string>{"Bo"});
}

TEST_F(VXTextFieldTest, ATapElsewhereWhileEditingOnlyEndsTheEdit) {
    field = VXTextField::create(cardField());
    Button button(rt().stage().root(), 50, 400);
    tap(160, 200);
    ASSERT_TRUE(field->isEditing());
    // The touch is used up by ending the edit. Both counters are checked because a press or
    // release that slipped through would show in touches even if no tap came of it.
    tap(50, 400);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(button.touches, 0);
    EXPECT_EQ(button.taps, 0);
    // A drag that starts elsewhere is taken whole as well.
    tap(160, 200);
    // The move and the release must be held back along with the press, or the button would get the
    // rest of a touch it never saw begin.
    rt().input().touch(1, Phase::Began, 50, 400);
    rt().input().touch(1, Phase::Moved, 55, 405);
    rt().input().touch(1, Phase::Ended, 50, 400);
    rt().stepFrame();
    EXPECT_EQ(button.touches, 0);
    EXPECT_EQ(button.taps, 0);

    // The next tap reaches the button.
    tap(50, 400);
    EXPECT_EQ(button.touches, 2);
    EXPECT_EQ(button.taps, 1);
}

TEST_F(VXTextFieldTest, RemoveTakesEverythingAway) {
    field = VXTextField::create(cardField());
    Button button(rt().stage().root(), 50, 400);
    tap(160, 200);
    // Held here so that the box can be examined after the field has let go of it.
    auto box = field->nativeTextField();
    field->remove();
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_FALSE(field->textArea());
    EXPECT_FALSE(field->nativeTextField());
    EXPECT_TRUE(box->isRemoved());
    EXPECT_EQ(popups().keyboardFocus(), nullptr);
    // The keyboard focus and the taking of text are separate states, and both must end with the
    // field.
    EXPECT_FALSE(rt().input().takingText());
    tap(50, 400);
    EXPECT_EQ(button.touches, 2);
    // The touch area was removed from the group as well, so there is nothing left at this place to
    // open an edit.
    tap(160, 200);  // nothing there any more
    EXPECT_FALSE(field->isEditing());

    // A field dropped while editing frees the screen's touches and the keyboard as well.
    field = VXTextField::create(cardField());
    tap(160, 200);
    // Without an edit under way the check after the reset would hold for no reason.
    ASSERT_TRUE(rt().input().takingText());
    // Here remove is not called, so dropping the last reference must clean up by itself.
    field.reset();
    EXPECT_FALSE(rt().input().takingText());
    tap(50, 400);
    // Two from the tap after remove and two from this one.
    EXPECT_EQ(button.touches, 4);
}
