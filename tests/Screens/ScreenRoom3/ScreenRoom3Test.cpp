// The kitchen: the owned foods in the selector with their labels, a food dragged onto the pet and
// let go there fed (one unit spent, the feed action's grants), a food let go elsewhere or whose
// drag is cancelled flying back, a food no longer owned never eaten, and purchases.

#include <gtest/gtest.h>

#include "Screens/ScreenRoom3/ScreenRoom3.hpp"
#include "Screens/support/RoomFixture.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXShop.hpp"

namespace {

using platform::Table;
using platform::Value;
using platform::input::Phase;
using Screens::ScreenRoom3::ScreenRoom3;

class ScreenRoom3Test : public test::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        enter(3);
        kitchen = room<ScreenRoom3>();
        ASSERT_TRUE(kitchen);
    }
    std::string label() { return kitchen->selectorLabel()->text(); }
    // Drags the shown food to (x, y) in small steps and, unless cancel, lets it go there.
    void drag(double x, double y, Phase end = Phase::Ended) {
        auto food = kitchen->currentFood();
        ASSERT_TRUE(food);
        double fx = food->x(), fy = food->y();
        rt().input().touch(1, Phase::Began, fx, fy);
        rt().advance(20);
        for (int i = 1; i <= 10; ++i) {
            rt().input().touch(1, Phase::Moved, fx + (x - fx) * i / 10, fy + (y - fy) * i / 10);
            rt().advance(20);
        }
        rt().advance(200);
        rt().input().touch(1, end, x, y);
        rt().advance(20);
    }
    std::shared_ptr<ScreenRoom3> kitchen;
};

TEST_F(ScreenRoom3Test, TheSelectorShowsTheOwnedFoodsInTheDocumentsOrder) {
    const std::vector<std::string> owned = {"kFoodBread", "kFoodWater", "kFoodAppleGreen", "kFoodRollAvocado",
                                            "kFoodCookie"};
    EXPECT_EQ(kitchen->foodList(), owned);
    EXPECT_EQ(label(), "bread (3)");
    kitchen->selector()->setIndex(3);
    EXPECT_EQ(label(), "green apple (1)");
    EXPECT_DOUBLE_EQ(kitchen->currentFood()->x(), kitchen->itemPositionX());
    for (const auto& id : owned) setCredit(id.c_str(), 0);
    enter(3);
    kitchen = room<ScreenRoom3>();
    EXPECT_TRUE(kitchen->foodList().empty());
    EXPECT_EQ(label(), "empty");
    EXPECT_FALSE(kitchen->currentFood());
    EXPECT_FALSE(kitchen->selector()->leftButton->isVisible());
}

TEST_F(ScreenRoom3Test, AFoodLetGoOnThePetIsEatenAndOneUnitSpent) {
    setCredit("kCreditFood", 40);
    const auto pet = kitchen->character();
    // The food spent and the food need it fills go to disk in one write of the wallet, so no crash
    // can keep the one without the other.
    int walletWrites = 0;
    platform::Files::setWriteFault([&](const std::filesystem::path& p) {
        if (p.filename() == "VXCreditsFile.json") ++walletWrites;
        return 0;
    });
    drag(pet->x(), pet->y() - 40);
    platform::Files::setWriteFault({});
    EXPECT_EQ(walletWrites, 1);
    EXPECT_EQ(credit("kFoodBread"), 2);
    EXPECT_EQ(credit("kCreditFood"), 70) << "bread gives 30 food";
    EXPECT_EQ(label(), "bread (2)");
    ASSERT_EQ(analytics("kActionFeed").size(), 1u);
    EXPECT_EQ((*(*analytics("kActionFeed")[0])["params"].asTable())["itemName"], Value("kFoodBread"));
    // The wallet was written at once, with both.
    auto stored = platform::Files::read(dataDir() / "VXCreditsFile.json");
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("\"kFoodBread\":2"), std::string::npos) << *stored;
    EXPECT_NE(stored->find("\"kCreditFood\":70"), std::string::npos) << *stored;
}

TEST_F(ScreenRoom3Test, AFoodLetGoElsewhereOrCancelledFliesBackAndCostsNothing) {
    const auto pet = kitchen->character();
    for (Phase end : {Phase::Ended, Phase::Cancelled}) {
        if (end == Phase::Ended)
            drag(40, 150);
        else
            drag(pet->x(), pet->y() - 40, Phase::Cancelled);
        EXPECT_FALSE(kitchen->currentFood() == nullptr) << "the returning food is the selector's again";
        rt().advance(1000);
        auto food = kitchen->currentFood();
        ASSERT_TRUE(food);
        EXPECT_NEAR(food->x(), kitchen->itemPositionX(), 0.5);
        EXPECT_NEAR(food->y(), kitchen->itemPositionY(), 0.5);
        EXPECT_EQ(credit("kFoodBread"), 3);
        EXPECT_TRUE(analytics("kActionFeed").empty());
    }
    // Back at rest it can be dragged again.
    drag(pet->x(), pet->y() - 40);
    EXPECT_EQ(credit("kFoodBread"), 2);
}

TEST_F(ScreenRoom3Test, AFoodNoLongerOwnedIsNeverEaten) {
    setCredit("kCreditFood", 40);
    const auto pet = kitchen->character();
    auto food = kitchen->currentFood();
    rt().input().touch(1, Phase::Began, food->x(), food->y());
    rt().advance(20);
    rt().input().touch(1, Phase::Moved, pet->x(), pet->y() - 40);
    rt().advance(300);
    setCredit("kFoodBread", 0);  // spent elsewhere while it was held
    rt().input().touch(1, Phase::Ended, pet->x(), pet->y() - 40);
    rt().advance(20);
    EXPECT_EQ(credit("kFoodBread"), 0);
    EXPECT_EQ(credit("kCreditFood"), 40);
    EXPECT_TRUE(analytics("kActionFeed").empty());
}

TEST_F(ScreenRoom3Test, EatingTheLastUnitShowsTheNextFoodAndAPurchaseSelectsTheFoodBought) {
    kitchen->selector()->setIndex(5);
    ASSERT_EQ(kitchen->currentFood()->id, "kFoodCookie");
    const auto pet = kitchen->character();
    drag(pet->x(), pet->y() - 40);
    EXPECT_EQ(credit("kFoodCookie"), 0);
    ASSERT_EQ(kitchen->foodList().size(), 4u);
    EXPECT_EQ(kitchen->currentFood()->id, "kFoodRollAvocado") << "the last index shows the new last food";
    setCredit("kFoodPizza", 1);
    post("ShopNotificationDidBuy",
         {vxlibrary::shopMessage(vxlibrary::Product::fromRecord(Table::record({{"name", "kFoodPizza"}})))});
    EXPECT_EQ(kitchen->currentFood()->id, "kFoodPizza");
    EXPECT_EQ(label(), "pizza (1)");
}

}  // namespace
