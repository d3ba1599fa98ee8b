#include "vxlibrary/VXProducts.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUpgradableItems.hpp"
#include "vxlibrary/support/ShopFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXProducts;
using vxlibrary::VXUpgradableItems;

namespace {

TableRef amounts(std::initializer_list<std::pair<const char*, double>> list) {
    auto t = Table::make();
    for (auto [name, quantity] : list) t->append(Table::record({{"name", name}, {"quantity", quantity}}));
    return t;
}

// Each record is fresh: the catalogues keep what they are given.
TableRef catalogueRecords() {
    return Table::record({
        {"kPotion", Table::record({{"chargeCredits", amounts({{"kCreditCoins", 10}})},
                                   {"purchaseCredits", amounts({{"kPotion", 1}})},
                                   {"consumable", true}})},
        {"kHat", Table::record({{"chargeCredits", amounts({{"kCreditCoins", 300}, {"kCreditGems", 2}})},
                                {"purchaseCredits", amounts({{"kHat", 1}})}})},
        {"kGift", Table::record({{"purchaseCredits", amounts({{"kCreditGems", 5}})}})},
        {"kStarter", Table::record({{"chargeCredits", Table::make()}, {"purchaseCredits", Table::make()}})},
    });
}

struct Answers {
    bool bought, enough, canBuy, purchaseable;
    std::optional<double> coinsInPrice;
    double gemsGiven, gemsCharged;
    bool operator==(const Answers&) const = default;
};

}  // namespace

class VXProductsTest : public test::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        vxlibrary::publish("configVXProducts", Table::make());
        catalogueRecords()->forEach([&](const Value& name, const Value& record) {
            record.asTable()->set("name", name);
            VXProducts::addNewProduct(record.asTable());
            auto copy = catalogueRecords()->get(name).asTable();
            copy->set("name", name);
            products_->addNewProduct(copy);
        });
    }
    static Answers memory(const std::string& name) {
        TableRef p = VXProducts::getProduct(name);
        // The attached operations, called as functions of the record, answer as the module does.
        auto call = [&](const char* op, std::string credit = "") {
            auto result = (*(*p)[op].asFunction())({Value(p), Value(credit)});
            return result.empty() ? Value() : result[0];
        };
        Value q = call("quantityChargeCredit", "kCreditCoins");
        Answers viaRecord{call("alreadyBoughtProduct").asBool(),
                          call("hasEnoughChargedCredits").asBool(),
                          call("canBuyProductWithCredits").asBool(),
                          call("productIsCreditPurchaseable").asBool(),
                          q.isNumber() ? std::optional<double>(q.asNumber()) : std::nullopt,
                          call("purchasedCreditsOfType", "kCreditGems").asNumber(),
                          call("chargedCreditsOfType", "kCreditGems").asNumber()};
        Answers viaModule{VXProducts::alreadyBoughtProduct(p),
                          VXProducts::hasEnoughChargedCredits(p),
                          VXProducts::canBuyProductWithCredits(p),
                          VXProducts::productIsCreditPurchaseable(p),
                          VXProducts::quantityChargeCredit(p, "kCreditCoins"),
                          VXProducts::purchasedCreditsOfType(p, "kCreditGems"),
                          VXProducts::chargedCreditsOfType(p, "kCreditGems")};
        EXPECT_EQ(viaRecord, viaModule) << name;
        return viaModule;
    }
    Answers database(const std::string& name) {
        auto p = products_->getProduct(name);
        return {p->alreadyBoughtProduct(),
                p->hasEnoughChargedCredits(),
                p->canBuyProductWithCredits(),
                p->productIsCreditPurchaseable(),
                p->quantityChargeCredit("kCreditCoins"),
                p->purchasedCreditsOfType("kCreditGems"),
                p->chargedCreditsOfType("kCreditGems")};
    }
};

TEST_F(VXProductsTest, BothCataloguesGiveTheSameAnswersOverTheSameProducts) {
    struct Case {
        const char* product;
        std::vector<std::pair<const char*, double>> wallet;
        Answers want;
    };
    const std::vector<Case> cases = {
        // Consumable: never bought, buyable on the coin balance alone.
        {"kPotion", {{"kCreditCoins", 9}, {"kPotion", 4}}, {false, false, false, true, 10, 0, 0}},
        {"kPotion", {{"kCreditCoins", 10}}, {false, true, true, true, 10, 0, 0}},
        // Not consumable: bought as soon as its credit is held, then no longer buyable.
        {"kHat",
         {{"kCreditCoins", 300}, {"kCreditGems", 2}, {"kHat", 0}},
         {false, true, true, true, 300, 0, 2}},
        {"kHat",
         {{"kCreditCoins", 300}, {"kCreditGems", 1}, {"kHat", 0}},
         {false, false, false, true, 300, 0, 2}},
        {"kHat",
         {{"kCreditCoins", 300}, {"kCreditGems", 2}, {"kHat", 1}},
         {true, true, false, true, 300, 0, 2}},
        // No price: not for credits at all.
        {"kGift",
         {{"kCreditCoins", 1000}, {"kCreditGems", 0}},
         {false, false, false, false, std::nullopt, 5, 0}},
        // Empty lists: owned, free.
        {"kStarter", {{"kCreditCoins", 0}}, {true, true, false, true, std::nullopt, 0, 0}},
    };
    for (const auto& c : cases) {
        for (auto [credit, balance] : c.wallet) credits_->setCredits(credit, balance);
        EXPECT_EQ(memory(c.product), c.want) << c.product;
        EXPECT_EQ(database(c.product), c.want) << c.product;
    }
}

TEST_F(VXProductsTest, RecordsLookupsAndErrors) {
    TableRef hat = VXProducts::getProduct("kHat");
    ASSERT_TRUE(hat);
    EXPECT_EQ((*hat)["name"], Value("kHat"));
    EXPECT_EQ(VXProducts::getProduct("kHat"), hat);
    EXPECT_FALSE(VXProducts::getProduct("kNothing"));

    auto broken = Table::record(
        {{"name", "kBroken"}, {"chargeCredits", Table::list({Table::record({{"name", "kCreditGems"}})})}});
    VXProducts::addNewProduct(broken);
    EXPECT_THROW(VXProducts::quantityChargeCredit(VXProducts::getProduct("kBroken"), "kCreditCoins"),
                 platform::LibraryError);
    EXPECT_THROW(VXProducts::addNewProduct(Table::record({{"chargeCredits", Table::make()}})),
                 platform::LibraryError);

    vxlibrary::publish("configVXProducts", Value());
    try {
        VXProducts::getProduct("kHat");
        FAIL() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXProduct : getProduct - configVXProducts not found!");
    }
    EXPECT_THROW(VXProducts::addNewProduct(broken), platform::LibraryError);
}

TEST_F(VXProductsTest, LoadingPublishesTheInMemoryCatalogue) {
    auto module = VXProducts::load();
    EXPECT_EQ(vxlibrary::global("VXProducts").asObjectOf<VXProducts>(), module);
}

// Upgrades, asked of either catalogue published as VXProducts.
class VXUpgradableItemsTest : public VXProductsTest {
  protected:
    void SetUp() override {
        VXProductsTest::SetUp();
        for (const char* level : {"kBowl1", "kBowl2", "kBowl3"}) {
            auto record = Table::record({{"name", level},
                                         {"chargeCredits", amounts({{"kCreditCoins", 1}})},
                                         {"purchaseCredits", amounts({{level, 1}})}});
            VXProducts::addNewProduct(record);
            products_->addNewProduct(vxlibrary::VXTable::copy(record));
        }
        auto levels = Table::list(
            {Table::record({{"product", "kBowl1"}, {"size", 1}}),
             Table::record({{"product", "kBowl2"}, {"size", 2}, {"colours", Table::list({"red"})}}),
             Table::record({{"product", "kBowl3"}, {"size", 3}})});
        vxlibrary::publish(
            "configVXUpgradableItems",
            Table::record({{"items", Table::record({{"bowl", Table::record({{"levels", levels}})}})}}));
    }
    void own(double b1, double b2, double b3) {
        credits_->setCredits("kBowl1", b1);
        credits_->setCredits("kBowl2", b2);
        credits_->setCredits("kBowl3", b3);
    }
};

TEST_F(VXUpgradableItemsTest, CurrentLevelIsTheHighestOwnedInBothCatalogues) {
    const std::vector<std::tuple<double, double, double, double>> cases = {
        {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 3}, {1, 1, 0, 2}, {1, 1, 1, 3}};
    for (bool inMemory : {true, false}) {
        if (inMemory)
            VXProducts::load();
        else
            vxlibrary::publish("VXProducts", Value(products_));
        for (auto [b1, b2, b3, want] : cases) {
            own(b1, b2, b3);
            EXPECT_EQ(VXUpgradableItems::getCurrentLevelForItem("bowl"), std::make_pair(want, 3.0))
                << inMemory << " " << b1 << b2 << b3;
        }
    }
}

TEST_F(VXUpgradableItemsTest, DescriptionsAreDeepCopies) {
    VXProducts::load();
    own(1, 1, 0);
    TableRef item = VXUpgradableItems::getItem("bowl");
    ASSERT_TRUE(item);
    EXPECT_EQ((*item)["name"], Value("bowl"));
    EXPECT_EQ((*item)["currentLevel"], Value(2));
    EXPECT_EQ((*item)["maxLevel"], Value(3));
    EXPECT_EQ((*item)["size"], Value(2));
    (*item)["colours"].asTable()->append("blue");
    item->set("size", 99);
    TableRef again = VXUpgradableItems::getItemLevel("bowl", 2);
    EXPECT_EQ((*again)["size"], Value(2));
    EXPECT_EQ((*again)["colours"].asTable()->length(), 1u);
    EXPECT_EQ((*VXUpgradableItems::getItemLevel("bowl", 3))["currentLevel"], Value(3));

    EXPECT_FALSE(VXUpgradableItems::getItemLevel("bowl", 0));
    EXPECT_FALSE(VXUpgradableItems::getItemLevel("bowl", 4));
    EXPECT_FALSE(VXUpgradableItems::getItemLevel("lamp", 1));
    EXPECT_FALSE(VXUpgradableItems::getItem("lamp"));
    EXPECT_EQ(VXUpgradableItems::getCurrentLevelForItem("lamp"), std::make_pair(0.0, 0.0));

    vxlibrary::publish("configVXUpgradableItems", Value());
    EXPECT_FALSE(VXUpgradableItems::getItemLevel("bowl", 1));
    try {
        VXUpgradableItems::getItem("bowl");
        FAIL() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXUpgradableItems : getItem - configVXUpgradableItems not found!");
    }
    try {
        VXUpgradableItems::getCurrentLevelForItem("bowl");
        FAIL() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : VXUpgradableItems : getLevelForItem - configVXUpgradableItems not found!");
    }
}
