// The shipped food and potion documents agree with the rest of the game: every id is a product sold
// for coins and a credit of the wallet, every picture's sheet holds its frame, and every shape named
// is a shape of the house's physics data; every unlock product is a product bought once.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Startup.hpp"
#include "assets/ApplicationShapes.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

using platform::TableRef;
using platform::Value;

class ShippedFoodsTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "VXConfig");
    }
    TableRef resource(const std::string& name) {
        auto path = rt().files().pathFor(name, platform::Folder::Resource);
        auto text = path ? platform::Files::read(*path) : std::nullopt;
        if (!text) return nullptr;
        auto decoded = platform::json::decode(*text);
        return decoded.ok() ? decoded.value.tableOr() : nullptr;
    }
    // Checks every record of a document {order, info}; the number of records checked.
    std::size_t check(const TableRef& doc, const char* what) {
        TableRef products = resource("assets/Data/Products.json");
        TableRef credits = vxlibrary::global("configVXCredits").asTable();
        TableRef order = (*doc)["order"].asTable();
        TableRef info = (*doc)["info"].asTable();
        EXPECT_EQ(order->length(), info->keys().size()) << what << ": every record is in the order once";
        std::set<std::string> seen;
        for (const Value& idValue : order->listPart()) {
            const std::string id = idValue.asString();
            EXPECT_TRUE(seen.insert(id).second) << id;
            TableRef record = info->get(id).tableOr();
            if (!record) {
                ADD_FAILURE() << what << " " << id << " has no record";
                continue;
            }
            EXPECT_EQ((*record)["id"], idValue);
            TableRef product = products->get(id).tableOr();
            if (!product) {
                ADD_FAILURE() << id << " is no product";
                continue;
            }
            EXPECT_EQ((*product)["consumable"], Value(true)) << id;
            EXPECT_EQ(platform::json::encode((*product)["purchaseCredits"]),
                      "[{\"name\":\"" + id + "\",\"quantity\":1}]")
                << id;
            EXPECT_TRUE(credits->get(id).isNumber()) << id << " is no credit of the wallet";
            TableRef image = (*record)["image"].asTable();
            auto sheet = platform::loadSheetDescriptor((*image)["sheetInfo"].asString());
            EXPECT_TRUE(sheet && sheet->getFrameIndex((*image)["name"].asString())) << id;
            auto picture =
                rt().files().pathFor((*image)["imageSheet"].asString(), platform::Folder::Resource);
            EXPECT_TRUE(picture && platform::Files::exists(*picture)) << id;
            EXPECT_FALSE(assets::ApplicationShapes::fixtures((*record)["shapeName"].stringOr("")).empty())
                << id << " names no shape";
            // An early unlock is a product bought once, so the shop's rows can show its price.
            if (const Value unlock = (*record)["unlockProduct"]; !unlock.isNil()) {
                TableRef unlockProduct = products->get(unlock).tableOr();
                EXPECT_TRUE(unlockProduct) << id << " names the missing unlock product " << unlock.toString();
                if (unlockProduct) {
                    EXPECT_NE((*unlockProduct)["consumable"], Value(true)) << unlock.toString();
                }
            }
        }
        return seen.size();
    }
};

TEST_F(ShippedFoodsTest, EveryFoodIsAProductACreditAPictureAndAShape) {
    TableRef foods = resource("assets/Data/Food.json");
    ASSERT_TRUE(foods);
    EXPECT_EQ(check(foods, "food"), 46u);
    const std::set<std::string> categories = {"kFoodCategoryVegetable", "kFoodCategorySweet",
                                              "kFoodCategorySushi",     "kFoodCategoryFruit",
                                              "kFoodCategoryMeal",      "kFoodCategoryDrink"};
    std::set<std::string> used;
    for (const auto& id : (*foods)["info"].asTable()->keys()) {
        TableRef record = (*foods)["info"].asTable()->get(id).asTable();
        EXPECT_TRUE(categories.count((*record)["category"].stringOr(""))) << id.toString();
        EXPECT_GT((*record)["food"].numberOr(0), 0) << id.toString();
        used.insert((*record)["category"].stringOr(""));
    }
    // The shop's six categories each open a list with something in it.
    for (const auto& category : categories) EXPECT_TRUE(used.count(category)) << category << " has no food";
}

TEST_F(ShippedFoodsTest, EveryPotionIsAProductACreditAPictureAndAShape) {
    TableRef potions = resource("assets/Data/Potion.json");
    ASSERT_TRUE(potions) << "assets/Data/Potion.json is not shipped";
    EXPECT_GT(check(potions, "potion"), 0u);
}

}  // namespace
