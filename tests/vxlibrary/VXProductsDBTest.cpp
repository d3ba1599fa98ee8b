#include "vxlibrary/VXProductsDB.hpp"

#include <gtest/gtest.h>

#include "platform/Database.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/support/ShopFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::Product;

namespace {

TableRef amount(const char* name, double quantity) {
    return Table::record({{"name", name}, {"quantity", quantity}});
}

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

class VXProductsDBTest : public test::ShopFixture {};

TEST_F(VXProductsDBTest, RowsOfTheShippedTable) {
    auto bread = product("kFoodBread");
    EXPECT_EQ(bread->name(), "kFoodBread");
    EXPECT_TRUE(bread->consumable());
    EXPECT_TRUE(bread->isStored());
    EXPECT_TRUE(bread->productIsCreditPurchaseable());
    EXPECT_EQ(bread->chargedCreditsOfType("kCreditCoins"), 10);
    EXPECT_EQ(bread->chargedCreditsOfType("kFoodBread"), 0);
    EXPECT_EQ(bread->purchasedCreditsOfType("kFoodBread"), 1);
    EXPECT_EQ(bread->quantityChargeCredit("kCreditCoins"), 10);
    EXPECT_EQ(bread->quantityChargeCredit("kCreditGems"), std::nullopt);
    EXPECT_FALSE(product("kHat1Color01")->consumable());

    EXPECT_EQ(products_->getProduct("kNoSuchProduct"), nullptr);
    EXPECT_EQ(products_->getProduct(""), nullptr);
}

TEST_F(VXProductsDBTest, WhatCountsAsBought) {
    auto bread = product("kFoodBread");
    auto hat = product("kHat1Color01");
    struct Case {
        double balance;
        bool breadBought;
        bool hatBought;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{1, false, true}, Case{7, false, true}, Case{-2, false, true}}) {
        SCOPED_TRACE(c.balance);
        credits_->setCredits("kFoodBread", c.balance);
        credits_->setCredits("kHat1Color01", c.balance);
        EXPECT_EQ(bread->alreadyBoughtProduct(), c.breadBought);
        EXPECT_EQ(hat->alreadyBoughtProduct(), c.hatBought);
        EXPECT_EQ(hat->canBuyProductWithCredits(), !c.hatBought);
    }
    // A product that gives nothing has nothing left to buy.
    auto empty = products_->addProductFunctions(
        Table::record({{"name", "kNothing"}, {"purchaseCredits", Table::make()}}));
    EXPECT_TRUE(empty->alreadyBoughtProduct());
}

TEST_F(VXProductsDBTest, ChargeListDecidesWhetherItIsSoldForCredits) {
    auto noList = products_->addProductFunctions(
        Table::record({{"name", "kNoList"}, {"purchaseCredits", Table::list({amount("kFoodBread", 1)})}}));
    EXPECT_FALSE(noList->productIsCreditPurchaseable());
    EXPECT_FALSE(noList->hasEnoughChargedCredits());
    EXPECT_EQ(noList->quantityChargeCredit("kCreditCoins"), std::nullopt);
    EXPECT_EQ(noList->chargedCreditsOfType("kCreditCoins"), 0);

    auto free = products_->addProductFunctions(
        Table::record({{"name", "kFree"},
                       {"purchaseCredits", Table::list({amount("kFoodBread", 1)})},
                       {"chargeCredits", Table::make()}}));
    EXPECT_TRUE(free->productIsCreditPurchaseable());
    EXPECT_TRUE(free->hasEnoughChargedCredits());
}

TEST_F(VXProductsDBTest, QuantityChargeCreditMeetsAnEntryWithoutQuantity) {
    auto p = products_->addProductFunctions(Table::record(
        {{"name", "kOdd"},
         {"purchaseCredits", Table::make()},
         {"chargeCredits", Table::list({amount("kCreditCoins", 5), Table::record({{"name", "kCreditGems"}}),
                                        amount("kCreditStars", 2)})}}));
    EXPECT_EQ(p->quantityChargeCredit("kCreditCoins"), 5);
    EXPECT_EQ(
        errorOf([&] { (void)p->quantityChargeCredit("kCreditStars"); }),
        "ERROR : VXProduct : quantityChargeCredits - no quantity found for a chargeCredit already defined");
    EXPECT_EQ(errorOf([&] { (void)p->hasEnoughChargedCredits(); }),
              "ERROR : VXProduct : hasEnoughChargedCredits - chargeCredits entry 2 has no quantity");
}

TEST_F(VXProductsDBTest, RunTimeProductTakesPrecedenceAndIsTheCataloguesOwn) {
    auto record = Table::record({{"name", "kFoodBread"},
                                 {"purchaseCredits", Table::list({amount("kFoodBread", 1)})},
                                 {"chargeCredits", Table::list({amount("kCreditCoins", 10)})},
                                 {"consumable", true}});
    products_->addNewProduct(record);
    // The caller's record changes nothing once added.
    record->get("chargeCredits").asTable()->at(1).asTable()->set("quantity", 1);

    auto offer = product("kFoodBread");
    EXPECT_FALSE(offer->isStored());
    EXPECT_EQ(offer->chargedCreditsOfType("kCreditCoins"), 10);
    EXPECT_NE(product("kFoodBread"), offer);  // every lookup gives a fresh copy

    auto row = Product::productClass()->find_by("name", Value("kFoodBread"))();
    auto stored = std::static_pointer_cast<Product>(row);
    for (double coins : {0.0, 9.0, 10.0, 11.0}) {
        SCOPED_TRACE(coins);
        credits_->setCredits("kCreditCoins", coins);
        EXPECT_EQ(offer->canBuyProductWithCredits(), stored->canBuyProductWithCredits());
    }
}

TEST_F(VXProductsDBTest, RunTimeProductNeedsANameAndTheProductsTypes) {
    EXPECT_EQ(errorOf([&] {
                  products_->addNewProduct(Table::record({{"purchaseCredits", Table::make()}}));
              }),
              "ERROR : VXProductsDB : addNewProduct - the product needs a text name");
    EXPECT_EQ(errorOf([&] {
                  products_->addNewProduct(Table::record({{"name", "kBad"}, {"purchaseCredits", 5}}));
              }),
              "Attribute 'purchaseCredits' of class Product must be serializable (got number)");
    EXPECT_EQ(products_->getProduct("kBad"), nullptr);
}

class VXProductsDBEmptyTest : public test::RuntimeFixture {};

TEST_F(VXProductsDBEmptyTest, LoadCreatesTheTableCreateDBFillsItAndExitCloses) {
    auto products = vxlibrary::VXProductsDB::load();
    EXPECT_TRUE(platform::Files::exists(vxlibrary::VXDB::path()));
    EXPECT_EQ(vxlibrary::VXProductsDB::load(), products);
    EXPECT_EQ(products->getProduct("kFoodBread"), nullptr);

    products->createDB(Table::record(
        {{"kFoodBread", Table::record({{"purchaseCredits", Table::list({amount("kFoodBread", 1)})},
                                       {"chargeCredits", Table::list({amount("kCreditCoins", 10)})},
                                       {"consumable", true}})},
         {"kHat", Table::record({{"purchaseCredits", Table::list({amount("kHat", 1)})}})}}));
    auto bread = products->getProduct("kFoodBread");
    ASSERT_NE(bread, nullptr);
    EXPECT_TRUE(bread->consumable());
    EXPECT_EQ(bread->chargedCreditsOfType("kCreditCoins"), 10);
    ASSERT_NE(products->getProduct("kHat"), nullptr);
    EXPECT_FALSE(products->getProduct("kHat")->productIsCreditPurchaseable());

    auto db = Product::productClass()->connection();
    ASSERT_NE(db, nullptr);
    auto st = db->prepare("SELECT \"chargeCredits\", \"consumable\" FROM \"product\" WHERE \"name\" = ?",
                          {"kFoodBread"});
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.row()->get("chargeCredits"), Value(R"([{"name":"kCreditCoins","quantity":10}])"));
    EXPECT_EQ(st.row()->get("consumable"), Value("true"));

    rt().dispatchSystemEvent(platform::kApplicationExit);
    EXPECT_EQ(Product::productClass()->connection(), nullptr);
}
