// The level-up overlay over the controller's care state: the message chain by case, the coin
// reward, the item grid, the items put on at a new level, share and OK.

#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Application/support/CareFixture.hpp"
#include "Hud/Hud.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "Screens/ItemIcon.hpp"
#include "platform/Json.hpp"
#include "platform/display/Group.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "support/FakeServices.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXFB.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreenLevelUp::Body;
using Screens::ScreenLevelUp::ScreenLevelUp;

// A pet double that answers the level-up overlay's questions.
class LevelPet : public test::FakePet {
  public:
    // Set by the tests, and returned for whatever level is asked about.
    bool growUp = false;
    // Keyed by item id with a true value for each item worn, the form in which the overlay looks
    // up what the pet has on.
    TableRef worn = Table::make();
    std::vector<std::string> equipped;
    bool isGrowUpLevel(double) override { return growUp; }
    TableRef equipedItems() override { return worn; }
    // Notes the id and reports success, but leaves the worn table as it was, so putting on one
    // item cannot change how a later entry is decided.
    bool equipItem(const TableRef& item) override {
        equipped.push_back((*item)["id"].stringOr(""));
        return true;
    }
};

// Text that does not decode fails the test but still gives an empty table, so the caller never has
// to handle null.
TableRef json(const std::string& text) {
    auto decoded = platform::json::decode(text);
    EXPECT_TRUE(decoded.ok()) << text;
    return decoded.value.tableOr(Table::make());
}

class ScreenLevelUpTest : public test::CareFixture {
  protected:
    // Order matters: the product database is copied and the pet double is put in place before
    // boot(), so that the application starts with both. The application is published and the
    // reward handler registered afterwards.
    void SetUp() override {
        CareFixture::SetUp();
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        levelPet = std::make_shared<LevelPet>();
        pet = levelPet;
        boot();
        vxlibrary::publish("Application", Value(app));
        // Counts the reward notifications. The function is held in a member, so it lives as long
        // as the fixture.
        rewards = platform::makeFunction([this](const platform::Values&) { ++rewardPosts; });
        vxlibrary::VXNotification::shared()->registerHandler(Hud::kLevelUpRewardNotification, {}, rewards);
    }
    // Makes the current pet's level new, or one another pet has reached before.
    void setNew(bool isNew, double level) {
        // A level is new when no other pet has reached it, so both sides have to be set. For level
        // 12 the current slot gets 12, and the others get 1 when it should be new or 12 when it
        // should not.
        auto manager = app->characterManager();
        // With a single slot there would be no other pet to have reached the level, so a second
        // one is made first.
        if (manager->getSlotCount() < 2) (void)manager->createNewSlot();
        auto slots = (*manager->data())["slots"].asTable();
        slots->at(manager->getCurrentSlot()).asTable()->set("currentLevel", level);
        // Slots are numbered from 1 to the slot count, inclusive.
        for (int n = 1; n <= manager->getSlotCount(); ++n)
            if (n != manager->getCurrentSlot())
                slots->at(n).asTable()->set("currentLevel", isNew ? 1 : level);
    }
    // Opens the overlay without an effect and runs 50 ms. The caller's table is nested under
    // "params", beside the effect, and is not the top table itself.
    std::shared_ptr<ScreenLevelUp> open(const TableRef& params) {
        rt().scenes().showOverlay(Screens::ScreenLevelUp::kSceneFile,
                                  Table::record({{"effect", ""}, {"params", params}}));
        rt().advance(50);
        return std::dynamic_pointer_cast<ScreenLevelUp>(rt().scenes().overlay());
    }
    std::shared_ptr<LevelPet> levelPet;
    platform::FunctionRef rewards;
    int rewardPosts = 0;
};

// The order is grow, new pet, message, items, coins, and each body has its own condition. Messages
// and items need a new level unless the message is always displayed. Coins are for a level reached
// before, and an empty body is what remains.
TEST_F(ScreenLevelUpTest, TheMessageChainShowsTheFirstBodyThatApplies) {
    struct Case {
        const char* name;
        const char* data;  // nullptr: opened without a record
        bool isNew, growUp;
        Body body;
        const char* sound;  // nullptr: none
        bool coins;
    };
    // This record satisfies several bodies at once, so the first two cases can show which one
    // wins.
    const char* everything =
        R"({"growMessage": "Big!", "unlockCharacterMessage": "New pet!", "didUnlockCharacter": true,
            "message": "Hello", "unlockedItems": [{"name": "kHat1Color01"}]})";
    // Coins need a record as well as a level reached before: "no record at all" is also a level
    // reached before, yet it pays nothing and plays no sound. A new level with an empty record
    // shows no body either, but does play its sound.
    const Case cases[] = {
        {"a grow-up level wins, even reached before", everything, false, true, Body::Grow, "kSFXGrow", false},
        {"a new pet beats message and items", everything, true, false, Body::NewPet, "kSFXLevelUp", false},
        {"a new pet only when a slot was made",
         R"({"unlockCharacterMessage": "New pet!", "didUnlockCharacter": false, "message": "Hello"})", true,
         false, Body::Message, "kSFXLevelUp", false},
        {"a message on a new level", R"({"message": "Hello", "unlockedItems": [{"name": "kHat1Color01"}]})",
         true, false, Body::Message, "kSFXLevelUp", false},
        {"a message reached before gives coins", R"({"message": "Hello"})", false, false, Body::Coins,
         "kSFXLevelUp", true},
        {"a message always displayed", R"({"message": "Hello", "alwaysDisplayMessage": true})", false, false,
         Body::Message, "kSFXLevelUp", false},
        {"items on a new level", R"({"unlockedItems": [{"name": "kHat1Color01"}]})", true, false,
         Body::UnlockedItems, "kSFXLevelUp", false},
        {"items are never listed twice", R"({"unlockedItems": [{"name": "kHat1Color01"}]})", false, false,
         Body::Coins, "kSFXLevelUp", true},
        {"a new level with an empty record", "{}", true, false, Body::Empty, "kSFXLevelUp", false},
        {"a grow message needs a grow-up level", R"({"growMessage": "Big!"})", true, false, Body::Empty,
         "kSFXLevelUp", false},
        {"no record at all", nullptr, false, false, Body::Empty, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNew(c.isNew, 12);
        levelPet->growUp = c.growUp;
        // Credit carries over from case to case, so each case compares with its own starting
        // amount, and the count of notifications is reset.
        const double before = credit("kCreditCoins");
        rewardPosts = 0;
        // Level 61 has no record in the shipped document.
        auto params = Table::record({{"level", c.data ? 12 : 61}});
        // Without the data key the overlay looks the level up in the shipped document, which is
        // how the last case gets no record.
        if (c.data) params->set("data", json(c.data));
        auto screen = open(params);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->body(), c.body);
        // An absent sound and a null expectation both become "none", so one comparison covers
        // silence too.
        EXPECT_EQ(screen->entrySound().value_or("none"), c.sound ? c.sound : "none");
        // A payment must show in three places together: the overlay's own amount, the pet's credit
        // and one notification. A body that is not coins must show none of them.
        EXPECT_EQ(screen->coinsPaid().has_value(), c.coins);
        EXPECT_EQ(credit("kCreditCoins") > before, c.coins);
        EXPECT_EQ(rewardPosts, c.coins ? 1 : 0);
        // Each case needs a newly opened overlay, because the body is chosen on opening.
        rt().scenes().hideOverlay();
        rt().advance(50);
    }
}

TEST_F(ScreenLevelUpTest, TheCoinRewardIsTheFirstEntryAtOrAboveTheLevelElseTheLast) {
    // With entries for levels 10 and 20, level 3 takes the entry of 10 and gets 20 coins, and so
    // does level 10 itself. Level 11 moves on to the entry of 20 and gets 40. Level 55 is past the
    // last entry and still gets 40.
    auto coins = json(R"([{"level": 10, "amount": 20}, {"level": 20, "amount": 40}])");
    EXPECT_EQ(Screens::ScreenLevelUp::coinReward(coins, 3), 20);
    EXPECT_EQ(Screens::ScreenLevelUp::coinReward(coins, 10), 20);
    EXPECT_EQ(Screens::ScreenLevelUp::coinReward(coins, 11), 40);
    EXPECT_EQ(Screens::ScreenLevelUp::coinReward(coins, 55), 40);
    // An empty list and a null one both pay 0, so there need not be any reward data.
    EXPECT_EQ(Screens::ScreenLevelUp::coinReward(Table::make(), 5), 0);
    EXPECT_EQ(Screens::ScreenLevelUp::coinReward(nullptr, 5), 0);

    // The shipped document pays level 25 from its entry of level 30, once per opening.
    setNew(false, 25);
    const double before = credit("kCreditCoins");
    // Only the level is passed, so both the record and the reward table come from the shipped
    // data.
    auto screen = open(Table::record({{"level", 25}}));
    ASSERT_TRUE(screen);
    // Must stop the test when it fails, because the amount read next exists only with the coins
    // body.
    ASSERT_EQ(screen->body(), Body::Coins);
    EXPECT_EQ(*screen->coinsPaid(), 60);
    EXPECT_EQ(credit("kCreditCoins"), before + 60);
    rt().scenes().hideOverlay();
    rt().advance(50);
    (void)open(Table::record({{"level", 25}}));
    // Two openings at 60 coins each make 120, with one notification for each.
    EXPECT_EQ(credit("kCreditCoins"), before + 120) << "every opening pays again";
    EXPECT_EQ(rewardPosts, 2);
}

TEST_F(ScreenLevelUpTest, UnlockedItemsFillRowsOfThreeAndALongListShrinksAboveTheButtons) {
    setNew(true, 12);
    auto list = Table::make();
    for (const char* id : {"kHat1Color01", "kHat1Color02", "kGlasses1Color01", "kBody1Color02",
                           "kWall1Color02", "kRug1Color01"})
        list->append(Table::record({{"name", id}}));
    auto screen = open(Table::record({{"level", 12}, {"data", Table::record({{"unlockedItems", list}})}}));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->cells().size(), 6u);
    // Columns are 80 units apart and rows 70, filled from left to right. The item at index 4 is in
    // column 1 of row 1, which gives (5, 110).
    const double expected[6][2] = {{-75, 40}, {5, 40}, {85, 40}, {-75, 110}, {5, 110}, {85, 110}};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& cell = screen->cells()[i];
        EXPECT_EQ(cell->x(), expected[i][0]) << i;
        EXPECT_EQ(cell->y(), expected[i][1]) << i;
        // Each item stands on a tile of 74 x 64, its icon filling 64 x 52 of it whatever the item's
        // own size (a rug is a thin bar, an eyelash a small twig).
        ASSERT_EQ(cell->numChildren(), 2u) << i;
        // The limits of 76 and 66 leave two units over the tile's size.
        const auto b = cell->contentBounds();
        EXPECT_FALSE(b.empty) << i;
        EXPECT_LE(b.width(), 76) << i;
        EXPECT_LE(b.height(), 66) << i;
        // Child 0 is the tile and child 1 the icon, so the icon is drawn on top and measured here
        // without its tile.
        const auto icon = cell->children()[1]->contentBounds();
        // The icon keeps its proportions, so it is enough for one side to reach its limit. A
        // picture of 128 x 20 would be scaled by 0.5 to 64 x 10: the width is full, the height is
        // not, and both stay inside.
        EXPECT_TRUE(std::abs(icon.width() - 64) < 0.5 || std::abs(icon.height() - 52) < 0.5)
            << i << ": " << icon.width() << " x " << icon.height();
        EXPECT_LE(icon.width(), 64.5) << i;
        EXPECT_LE(icon.height(), 52.5) << i;
    }

    // The longest list the game ships (level 5) stays inside the box's frame (22 units on each
    // side), above the OK button, one cell apart from the next.
    rt().scenes().hideOverlay("", 0);
    rt().advance(100);
    // The list is taken from the game's own data, so the layout is checked again whenever that
    // list changes.
    const TableRef shipped = json(platform::Files::read(*rt().files().pathFor("assets/Data/LevelUpData.json",
                                                                              platform::Folder::Resource))
                                      .value_or(""));
    // The document's levels are text keys, hence "5" and not 5.
    const TableRef longest = (*(*shipped)["5"].asTable())["unlockedItems"].asTable();
    // Makes sure the list really is long. At full size 21 items need seven rows, the last one at
    // 40 + 6 x 70 = 460, and only a shrunken grid can keep such a list above the button.
    ASSERT_GT(longest->length(), 20u);
    screen = open(Table::record({{"level", 5}, {"data", Table::record({{"unlockedItems", longest}})}}));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->cells().size(), longest->length());
    const auto box = screen->box()->contentBounds();
    const auto ok = screen->okButton()->contentBounds();
    for (std::size_t i = 0; i < screen->cells().size(); ++i) {
        const auto b = screen->cells()[i]->contentBounds();
        // A cell that draws nothing has no extent to compare with the frame.
        if (b.empty) continue;
        EXPECT_GE(b.xMin, box.xMin + 22) << i;
        EXPECT_LE(b.xMax, box.xMax - 22) << i;
        // y grows downwards, so the lower edge of each cell must not pass the upper edge of OK.
        EXPECT_LE(b.yMax, ok.yMin) << i;
        if (i > 0) {
            const auto& a = screen->cells()[i - 1];
            // Neighbours may share a column or a row but not both, otherwise one would cover the
            // other.
            EXPECT_TRUE(a->x() != screen->cells()[i]->x() || a->y() != screen->cells()[i]->y()) << i;
        }
    }
}

// The pictures an icon draws (what is not a group), each once.
std::size_t drawnPieces(const platform::display::DisplayObjectRef& o) {
    // Walks the tree and counts its leaves. A group adds nothing for itself, so a group holding
    // two visible pictures and a hidden one gives 2.
    auto g = std::dynamic_pointer_cast<platform::display::Group>(o);
    if (!g) return o->isVisible() ? 1 : 0;
    std::size_t n = 0;
    for (const auto& c : g->children()) n += drawnPieces(c);
    return n;
}

// A piece with no catalogue icon is not drawn alone at the tile's size (lashes read as a twig, a
// rug as a bar): lashes and gloves are worn by a small pet in its body and eyes, a rug and a picture
// lie in a patch of wall and floor; a hat keeps its icon avatar. Each fills the tile's picture room.
TEST_F(ScreenLevelUpTest, PiecesWithoutACatalogueIconAreShownWornOrInTheRoom) {
    auto db = ItemsManager::ItemDBManager::load();
    ASSERT_TRUE(db);
    // The number is the least count of pictures that shows the piece in its setting. A rug drawn
    // alone would fall short of its 3, and lashes without the pet around them would fall short of
    // their 6.
    const std::pair<const char*, std::size_t> cases[] = {{"kEyelash2Color01", 6},  {"kHands1Color01", 6},
                                                         {"kNose2Color01", 6},     {"kRug1Color01", 3},
                                                         {"kWallDeco2Color01", 3}, {"kHat1Color01", 3}};
    for (const auto& [id, pieces] : cases) {
        SCOPED_TRACE(id);
        auto item = db->getItemForID(id);
        ASSERT_TRUE(item);
        // 64 x 52 is the picture room of a tile, the same limits that the grid's icons are held
        // to.
        auto icon = Screens::newItemTileIcon(item->toPlainTable(), 64, 52);
        ASSERT_TRUE(icon);
        // At least, not exactly, so a setting may be drawn with more pictures.
        EXPECT_GE(drawnPieces(icon), pieces);
        const auto b = icon->contentBounds();
        EXPECT_TRUE(std::abs(b.width() - 64) < 0.5 || std::abs(b.height() - 52) < 0.5)
            << b.width() << " x " << b.height();
        EXPECT_LE(b.width(), 64.5);
        EXPECT_LE(b.height(), 52.5);
        // The icon is centred on its own origin, whatever the shape of the piece, so a cell can
        // place it without knowing its size.
        EXPECT_NEAR((b.xMin + b.xMax) / 2, 0, 0.5);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, 0, 0.5);
    }
    EXPECT_FALSE(Screens::newItemTileIcon(Table::record({{"id", "bare"}}), 64, 52)) << "no element, no icon";
}

TEST_F(ScreenLevelUpTest, ANewLevelPutsOnItsItemsAndAMapNamingNoWornItemPutsOnNothing) {
    // The hat is the only item worn, and that decides which of the maps below apply.
    levelPet->worn->set("kHat1Color01", true);
    // A name is either an item id or a map from a worn item to the one that replaces it. The
    // glasses are not worn, so the first entry gives nothing. The hat is, so the second gives
    // kHat1Color02. The third is a plain id and is put on whatever the pet wears.
    const char* data = R"({"equipItems": [{"name": {"kGlasses1Color01": "kBody1Color02"}},
                                          {"name": {"kHat1Color01": "kHat1Color02"}},
                                          {"name": "kRug1Color01"}]})";
    setNew(false, 12);
    (void)open(Table::record({{"level", 12}, {"data", json(data)}}));
    // The same data is opened first at a level reached before, so the items seen later can only
    // come from the level being new.
    EXPECT_TRUE(levelPet->equipped.empty()) << "only on a new level";
    rt().scenes().hideOverlay();
    rt().advance(50);

    setNew(true, 12);
    (void)open(Table::record({{"level", 12}, {"data", json(data)}}));
    // The items are put on in the order of their entries.
    EXPECT_EQ(levelPet->equipped, (std::vector<std::string>{"kHat1Color02", "kRug1Color01"}));
}

TEST_F(ScreenLevelUpTest, OkRunsTheCallbackAndClosesUnlessItAnsweredTrueAndShareFillsInTheLevel) {
    int calls = 0;
    // The callback reads this by reference, so changing it below changes what the same function
    // answers.
    Value answer = true;
    auto callback = platform::makeFunction([&](const platform::Values&) -> Value {
        ++calls;
        return answer;
    });
    auto screen = open(Table::record({{"level", 7}, {"callback", Value(callback)}}));
    ASSERT_TRUE(screen);
    // With an answer of true the overlay must still be there after 600 ms, which is longer than
    // its closing fade.
    screen->pressOK();
    rt().advance(600);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rt().scenes().overlay(), screen) << "the callback opened another overlay in its place";
    rt().scenes().hideOverlay();
    rt().advance(50);

    // An empty answer counts as not true, so this time OK closes the overlay.
    answer = Value();
    screen = open(Table::record({{"level", 7}, {"callback", Value(callback)}}));
    // The two presses come with no time between them, so the second meets a closing overlay. The
    // count goes from 1 to 2 and not to 3.
    screen->pressOK();
    screen->pressOK();
    rt().advance(600);
    EXPECT_EQ(calls, 2) << "a second press during the fade does nothing";
    EXPECT_FALSE(rt().scenes().overlay());

    // Share posts the level-up share record, with the level in it, to the feed (after a login).
    auto social = std::make_unique<test::FakeSocialNetwork>();
    // Ownership moves to the services in the next line, so a plain pointer is kept to drive the
    // double and read its calls.
    auto* network = social.get();
    rt().services().setSocialNetwork(std::move(social));
    (void)vxlibrary::VXFB::load();
    screen = open(Table::record({{"level", 7}}));
    screen->pressShare();
    // Plays the network's reply to the login. The share waits for it, so without this answer no
    // post would be made.
    network->answer(Table::record({{"type", "session"}, {"phase", "login"}}));
    rt().advance(20);
    // The post is the second and last call, so the login does not cause it to be sent twice.
    ASSERT_EQ(network->calls.size(), 2u);
    EXPECT_EQ(network->calls[1], "request POST me/feed");
    // The parameters of the latest request, which is the post to the feed.
    TableRef posted = network->params.back();
    ASSERT_TRUE(posted);
    // The level passed to the overlay has to appear in the posted text, so a record sent with its
    // placeholder unfilled would fail here.
    EXPECT_NE((*posted)["description"].stringOr("").find("level 7!"), std::string::npos)
        << (*posted)["description"].toString();
    EXPECT_EQ(rt().scenes().overlay(), screen) << "the overlay stays open";
}

}  // namespace
