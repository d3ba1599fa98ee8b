// The identity card: the date of birth in its format, names cut to ten characters on character
// boundaries and written at once, the place of birth waiting for the pet's save, and closing by
// button or back key through the opener's callback.

#include <gtest/gtest.h>

#include "Screens/ScreenIdentification/ScreenIdentification.hpp"
#include "Screens/support/OverlayFixture.hpp"
#include "platform/Utf8.hpp"
#include "platform/popups/Popups.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreenIdentification::ScreenIdentification;

namespace {

TEST(DateOfBirth, IsTheLocalDateInEnglishCapitalsAndNormalised) {
    using Screens::ScreenIdentification::formatDateOfBirth;
    // The parts are Values and not numbers, so that a nil, a text or a NaN can take the place of
    // any of them.
    auto date = [](Value y, Value m, Value d) {
        return Value(
            Table::record({{"year", y}, {"month", m}, {"day", d}, {"hour", 12}, {"min", 0}, {"sec", 0}}));
    };
    // A day beyond the month's end rolls over: January has 31 days, so the 32nd is February 1, and
    // February 2012 has 29, so the 30th is March 1. A part that is missing, is text (even "2013"),
    // is not a number or is far out of range gives an empty string, as does a value that is no
    // table.
    struct Case {
        Value record;
        const char* shown;
    } cases[] = {
        {date(2013, 1, 5), "JAN 05 2013"},
        {date(2013, 12, 31), "DEC 31 2013"},
        {date(2013, 1, 32), "FEB 01 2013"},  // normalised as a time would be
        {date(2012, 2, 30), "MAR 01 2012"},
        {date(2013, 1, Value()), ""},
        {date("2013", 1, 5), ""},
        {date(1e300, 1, 5), ""},
        {date(2013, std::numeric_limits<double>::quiet_NaN(), 5), ""},
        {Value("JAN 05 2013"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDateOfBirth(c.record), c.shown) << c.record.toString();
}

class ScreenIdentificationTest : public test::OverlayFixture {
  protected:
    std::shared_ptr<ScreenIdentification> open(TableRef params = Table::make()) {
        show("identificationScreen", params);
        return overlay<ScreenIdentification>();
    }
    // Replaces the whole text of a field as a player would: tap, erase, type. An assertion that
    // fails in here leaves only this helper, so the calling test goes on to its own checks.
    void type(const std::shared_ptr<Screens::ScreenIdentification::InfoField>& field,
              const std::string& text) {
        tap(*field->textField()->touchArea());
        ASSERT_TRUE(rt().popups().keyboardFocus()) << "the touch opens the text box";
        // One backspace for each character, stopping once the field is empty. The limit of 20 is
        // above the ten characters a name can hold and keeps the loop from running for ever if the
        // key has no effect.
        for (int i = 0; i < 20 && !field->textField()->text().empty(); ++i)
            rt().input().pressKey("backspace");
        ASSERT_TRUE(rt().input().text(text));
        rt().stepFrame();
    }
};

TEST_F(ScreenIdentificationTest, NamesKeepTheirFirstTenCharactersAndAreWrittenAtOnce) {
    // The limit counts characters, not bytes: "ab🐱cdefghi" is ten characters in thirteen bytes,
    // and the nine Japanese characters take 27 bytes and are still kept whole.
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Bartholomew!", "Bartholome"},
        {"ÄÖÜäöüßéèêàç", "ÄÖÜäöüßéèê"},                // two bytes each
        {"ab🐱cdefghijkl", "ab🐱cdefghi"},               // four bytes
        {"名前はズーですよね", "名前はズーですよね"},  // nine characters of three bytes stay whole
        {"", ""},                                      // the name can be empty
    };
    // One card serves all the cases, so each name is typed over the one before it.
    auto card = open();
    ASSERT_TRUE(card);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(card->idCard()->nameInfoField(), c.typed);
        // The cut name must agree in three places: the field on the card, the pet's info and the
        // saved document.
        EXPECT_EQ(card->idCard()->nameInfoField()->textField()->text(), c.kept);
        EXPECT_EQ(pet()->getInfo("name"), Value(c.kept));
        EXPECT_EQ(documentInfo("name"), Value(c.kept)) << "written before the card closes";
        // The expected text is itself valid UTF-8, so a field equal to it cannot end in half a
        // character.
        EXPECT_EQ(platform::utf8::valid(c.kept), c.kept);
        // Enter comes after the checks, so they hold while the name is still being edited.
        rt().input().pressKey("enter");
        rt().stepFrame();
    }
}

TEST_F(ScreenIdentificationTest, ThePlaceOfBirthReachesTheDocumentWithThePetsNextSave) {
    auto card = open();
    ASSERT_TRUE(card);
    type(card->idCard()->placeOfBirthInfoField(), "Atlantis");
    EXPECT_EQ(pet()->getInfo("placeOfBirth"), Value("Atlantis"));
    // The pet has the new place already but its document does not, unlike the name, which is
    // written while typing.
    EXPECT_NE(documentInfo("placeOfBirth"), Value("Atlantis"));
    // The back key closes the card with its text box still open: the teardown closes the box.
    rt().input().pressKey("back");
    rt().advance(600);
    EXPECT_FALSE(rt().scenes().overlay());
    EXPECT_FALSE(rt().popups().keyboardFocus());
    // Closing the card does not save the pet either.
    EXPECT_NE(documentInfo("placeOfBirth"), Value("Atlantis"));
    // Suspending the application makes the pet save, and that brings the waiting place of birth
    // into the document.
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_EQ(documentInfo("placeOfBirth"), Value("Atlantis"));
}

TEST_F(ScreenIdentificationTest, TheCardShowsThePetsIdentityAndAStillCopy) {
    // Set before the card opens, since the fields are checked as they stand on opening. The record
    // has no minutes or seconds and must still give a date.
    pet()->setInfo("dateOfBirth",
                   Value(Table::record({{"year", 2013}, {"month", 1}, {"day", 5}, {"hour", 9}})));
    auto card = open();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->idCard()->dateOfBirthField()->valueText(), "JAN 05 2013");
    EXPECT_EQ(card->idCard()->nameInfoField()->textField()->text(), "ZUU");
    EXPECT_EQ(card->idCard()->placeOfBirthInfoField()->textField()->text(), "ZUULAND");
    ASSERT_TRUE(card->idCard()->petCopy());
    // The card shows a separate object, so scaling it to 0.42 leaves the real pet alone.
    EXPECT_NE(card->idCard()->petCopy(), pet());
    EXPECT_DOUBLE_EQ(card->idCard()->petCopy()->xScale(), 0.42);
    EXPECT_EQ(card->view()->name(), "Your Zuu");
    // The back button needs a handler in the parameters, and none was given.
    EXPECT_FALSE(card->backButton());
    // The card's image, without its pencils.
    EXPECT_EQ(card->idCard()->save(), "PIC_MYZUU_ID.jpg");
    EXPECT_TRUE(
        platform::Files::exists(rt().files().folder(platform::Folder::Temporary) / "PIC_MYZUU_ID.jpg"));
    // The edit image is visible after the picture has been taken, so the player can still see that
    // the name can be changed.
    EXPECT_TRUE(card->idCard()->nameInfoField()->editImage()->isVisible());
}

TEST_F(ScreenIdentificationTest, CloseAndTheBackKeyRunTheCallbackAndHideUnlessItAnswersTrue) {
    // Only an answer of true keeps the card. No callback, no answer and false all close it, and
    // the button and the back key follow the same rule.
    struct Case {
        const char* name;
        Value answer;
        bool withCallback;
        bool backKey;
        bool staysShown;
    } cases[] = {
        {"no callback", Value(), false, false, false},
        {"answers nothing", Value(), true, false, false},
        {"answers false", Value(false), true, true, false},
        {"answers true", Value(true), true, false, true},
        {"answers true, back key", Value(true), true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        TableRef params = Table::make();
        // Without a callback the key is left out, not set to nil. The answer is copied into the
        // function, while the count is shared with the test.
        if (c.withCallback)
            params->set("callback",
                        Value(platform::makeFunction([&calls, answer = c.answer](const platform::Values&) {
                            ++calls;
                            return answer;
                        })));
        auto card = open(params);
        ASSERT_TRUE(card);
        if (c.backKey) {
            rt().input().pressKey("back");
            rt().stepFrame();
        } else {
            tap(*card->closeButton());
        }
        // Time enough for the closing effect, so a card that is going to hide is gone by the
        // checks.
        rt().advance(600);
        EXPECT_EQ(calls, c.withCallback ? 1 : 0);
        // Compares with this very card, so another overlay in its place would not count as staying
        // shown.
        EXPECT_EQ(rt().scenes().overlay() == card, c.staysShown);
        // Clears a card that stayed, so the next case opens on an empty stage.
        rt().scenes().hideOverlay();
        rt().advance(50);
    }
}

TEST_F(ScreenIdentificationTest, TheBackButtonAppearsWithItsHandlerAndRunsOnlyIt) {
    int backs = 0;
    auto card = open(
        Table::record({{"backButtonOnRelease", Value(platform::makeFunction([&](const platform::Values&) {
                            ++backs;
                            return Value();
                        }))}}));
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->backButton());
    tap(*card->backButton());
    rt().advance(600);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(rt().scenes().overlay(), card) << "the handler decides what comes next";
}

}  // namespace
