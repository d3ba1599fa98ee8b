// The gift overlay: what each kind of gift shows, USE IT putting the item on the pet (saved) or on
// the room's background, LATER and OK with their analytics, and the share card made on creation.

#include <gtest/gtest.h>

#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenGift/GiftShare.hpp"
#include "Screens/ScreenGift/ScreenGift.hpp"
#include "Screens/support/OverlayFixture.hpp"
#include "Sprites/Gift.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXNotification.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreenGift::ScreenGift;

namespace {

class ScreenGiftTest : public test::OverlayFixture {
  protected:
    // The gift is on the stage and placed before the overlay opens, since the overlay receives it
    // as a parameter. The second of running time lets the entrance finish before a test taps
    // anything. The result is null when the overlay shown is not a gift screen, hence the
    // assertions after the calls.
    std::shared_ptr<ScreenGift> open(const TableRef& prize) {
        gift = Sprites::Gift::create(prize);
        rt().stage().root()->insert(gift);
        gift->setPosition(200, 300);
        show("giftScreen", Table::record({{"character", Value(pet())}, {"gift", Value(gift)}}));
        rt().advance(1000);
        return overlay<ScreenGift>();
    }
    // Reads the direct children of the box and no deeper. A text broken over several lines gives
    // one entry per line, so a search for a phrase finds it only when it stands on a line of its
    // own.
    std::vector<std::string> texts(const std::shared_ptr<ScreenGift>& s) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < s->box()->numChildren(); ++i)
            if (auto t = std::dynamic_pointer_cast<Utils::UtilsText::LineSpacedText>(s->box()->child(i)))
                for (const auto& line : t->lines()) out.push_back(line->text());
        return out;
    }
    std::shared_ptr<Sprites::Gift> gift;
};

TEST_F(ScreenGiftTest, UseItPutsTheGiftedItemOnThePetAndSavesIt) {
    // Both kinds of gift must act alike when they name a product, so one body checks the two.
    for (const char* type : {"equipItem", "equipCategory"}) {
        SCOPED_TRACE(type);
        auto shown = open(Table::record({{"type", type}, {"productId", "kHat1Color01"}}));
        ASSERT_TRUE(shown);
        ASSERT_TRUE(shown->useItButton());
        EXPECT_TRUE(shown->pulsingPart()) << "the item's icon";
        tap(*shown->useItButton());
        EXPECT_TRUE((*pet()->equipedItems())["kHat1Color01"].truthy());
        // The document is read before the closing time has run, so the save has to come with the
        // tap and not with the end of the overlay.
        auto doc = petDocument();
        ASSERT_TRUE(doc);
        EXPECT_TRUE((*(*doc)["items"].asTable())["kHat1Color01"].truthy()) << "saved";
        rt().advance(1100);
        EXPECT_FALSE(rt().scenes().overlay()) << "the box drops and the overlay fades";
        // Takes the hat off again, otherwise the second pass would find it worn from the first and
        // prove nothing.
        pet()->unequipItem(Table::record({{"id", "kHat1Color01"}}), true);
    }
    const auto logged = events("OpenGift");
    // One event for each pass. The flag is logged as the text "true", not as a boolean.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ((*logged[0])["equiped"], Value("true"));
}

TEST_F(ScreenGiftTest, UseItOnADecorationGoesToTheBackgroundThatAnswersThePing) {
    auto background = std::make_shared<test::RecordingBackground>();
    // Answers every ping with the recording background. It is made here but registered only
    // halfway through, so that the first tap finds no room.
    auto answer = platform::makeFunction([background](const platform::Values&) { return Value(background); });
    auto centre = vxlibrary::VXNotification::shared();
    auto shown = open(Table::record({{"type", "equipBackgroundItem"}, {"productId", "kRug1Color01"}}));
    ASSERT_TRUE(shown);
    // No room answers: nothing is put on, and the overlay still closes.
    tap(*shown->useItButton());
    EXPECT_TRUE(background->equipped.empty());
    rt().advance(1100);
    EXPECT_FALSE(rt().scenes().overlay());

    // From here the ping has an answer. The second gift is of the category kind, so the two halves
    // cover both kinds of decoration.
    centre->registerHandler(Screens::ScreenGift::kPingBackgroundNotification, Value(background), answer);
    shown = open(Table::record({{"type", "equipBackgroundCategory"}, {"productId", "kRug1Color01"}}));
    tap(*shown->useItButton());
    // Exactly one item: the tap made while no room answered was dropped, not kept for later.
    ASSERT_EQ(background->equipped.size(), 1u);
    EXPECT_EQ(background->equipped[0], "kRug1Color01");
    EXPECT_TRUE(background->saved);
    EXPECT_TRUE((*pet()->equipedItems())["kRug1Color01"].isNil());
    // The event is logged for both taps, even the one that put nothing on.
    EXPECT_EQ(events("OpenGift").size(), 2u);
}

TEST_F(ScreenGiftTest, CoinsAndFoodShowOnlyOkWithTheDefaultTexts) {
    auto coins = open(Table::record({{"type", "coins"}, {"value", 50}}));
    ASSERT_TRUE(coins);
    EXPECT_FALSE(coins->hasUseIt());
    EXPECT_TRUE(coins->pulsingPart()) << "the coin pack";
    // The gift record has no title or text of its own, so the defaults are shown.
    auto shownTexts = texts(coins);
    EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(), "CONGRATULATIONS!"), shownTexts.end());
    EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(), "YOU GOT A NEW GIFT!"), shownTexts.end());
    tap(*coins->cancelButton());
    rt().advance(1100);
    EXPECT_FALSE(rt().scenes().overlay());
    auto logged = events("OpenGift");
    ASSERT_EQ(logged.size(), 1u);
    // The event still carries a table, but an empty one: the equiped flag belongs to gifts that
    // offer USE IT.
    EXPECT_EQ(logged[0]->keys().size(), 0u) << "no parameters without USE IT";

    // A title in the record replaces the default one, and the picture comes from the sheet named
    // in foodInfo.
    auto food = open(Table::record(
        {{"type", "food"},
         {"title", "Happy New Year!"},
         {"foodInfo",
          Table::record({{"image", Table::record({{"name", "coin1"},
                                                  {"imageSheet", "assets/General/General-sheet.png"},
                                                  {"sheetInfo", "assets.General.General-sheet"}})}})}}));
    ASSERT_TRUE(food);
    EXPECT_FALSE(food->hasUseIt());
    EXPECT_TRUE(food->pulsingPart());
    shownTexts = texts(food);
    EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(), "Happy New Year!"), shownTexts.end());

    // For an item the cancel button is LATER. The food overlay before it was replaced without a
    // tap and logged nothing, so this is the second event after the coins' OK, at index 1.
    auto item = open(Table::record({{"type", "equipItem"}, {"productId", "kHat1Color01"}}));
    tap(*item->cancelButton());
    logged = events("OpenGift");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ((*logged[1])["equiped"], Value("false")) << "LATER";
    EXPECT_TRUE((*pet()->equipedItems())["kHat1Color01"].isNil());
}

TEST_F(ScreenGiftTest, TheShareCardIsMadeOnCreationWithTheContentUnscaled) {
    auto shown = open(Table::record({{"type", "equipItem"}, {"productId", "kGlasses1Color01"}}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->shareFileName(), "PIC_MYZUU_GIFT.jpg");
    // The card is read back from the temporary folder with no tap on the share button before it,
    // so opening the overlay is enough to write it.
    auto card = platform::display::Bitmap::readFile(rt().files().folder(platform::Folder::Temporary) /
                                                    "PIC_MYZUU_GIFT.jpg");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->width(), 240);
    EXPECT_EQ(card->height(), 240);
    // Making the card must leave the overlay as it was: the content group has its parent and its
    // height in the box again, or the visible gift would be missing or out of place.
    EXPECT_EQ(shown->contentGroup()->parent(), shown->box()) << "the content is back in the box";
    EXPECT_EQ(shown->contentGroup()->y(), -80);

    // A failed share keeps the button and the tag.
    tap(*shown->shareButton());
    rt().advance(100);
    EXPECT_TRUE(shown->shareButton() && shown->shareButton()->parent());
    EXPECT_TRUE(shown->shareTag() && shown->shareTag()->parent());
    // The analytics event belongs to a share that went through, so a failed one logs nothing.
    EXPECT_TRUE(events("GiftScreen-Facebook").empty());
}

TEST_F(ScreenGiftTest, ItemIconsFitEightyUnitsAndAreNeverEnlarged) {
    for (const char* id : {"kHat1Color01", "kGlasses1Color01", "kWall1Color01", "kRug1Color01"}) {
        SCOPED_TRACE(id);
        auto icon = Screens::ScreenGift::newItemIcon(*::Game::Context::of(rt()), id);
        ASSERT_TRUE(icon);
        // The size on screen is the picture's own size times its scale: a picture 160 units wide
        // needs a scale of 0.5 to fit in 80. The extra 0.01 in the limits is room for rounding.
        const double w = icon->width() * icon->xScale(), h = icon->height() * icon->yScale();
        EXPECT_LE(w, 80.01);
        EXPECT_LE(h, 80.01);
        EXPECT_LE(icon->xScale(), 1);
    }
    // An id that names no item gives an empty result instead of an icon, so callers have to check
    // it.
    EXPECT_FALSE(Screens::ScreenGift::newItemIcon(*::Game::Context::of(rt()), "kNoSuchItem"));
}

}  // namespace
