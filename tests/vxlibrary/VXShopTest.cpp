/*
 * Checks buying, refusing, offering and unlocking products against a wallet of credits. A purchase
 * passes from the shop to the credit balances and the wallet document, then shows up as a posted
 * notification and an analytics event, while refusals go to an alert. The fixture records alerts,
 * notifications and events, and answer() plays the part of the player closing an alert. Most
 * checks therefore compare several of these records after one call, including the ones that must
 * stay unchanged. The last test runs the real start-up and uses the published objects instead of
 * the fixture's.
 */
#include "vxlibrary/VXShop.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "Startup.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/popups/Alert.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/support/ShopFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::kNotificationDidBuy;
using vxlibrary::kNotificationDidNotBuy;
using vxlibrary::kNotificationProductNotAvailable;
using vxlibrary::Product;

namespace {

// Builds one entry of a purchaseCredits or chargeCredits list: which credit, and how much of it.
TableRef amount(const char* name, double quantity) {
    return Table::record({{"name", name}, {"quantity", quantity}});
}

// Returns null when the text does not parse or its top level is not a table, so callers assert on
// the result before reading from it.
TableRef walletDocument(const std::string& text) {
    auto decoded = platform::json::decode(text);
    return decoded.ok() ? decoded.value.tableOr() : nullptr;
}

}  // namespace

class VXShopTest : public test::ShopFixture {};

TEST_F(VXShopTest, FoodBoughtTwiceGivesTwoUnitsChargesTwiceAndLogsEachPurchase) {
    auto bread = product("kFoodBread");
    shop_->buy(bread);
    shop_->buy(bread);

    // The wallet starts with 1000 coins and 3 breads. Two purchases at 10 coins each leave 1000 -
    // 20 = 980 coins and 3 + 2 = 5 breads.
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 980);
    EXPECT_EQ(credits_->getCredits("kFoodBread"), 5);
    auto onDisk = walletDocument(walletOnDisk());
    ASSERT_NE(onDisk, nullptr);
    EXPECT_EQ(onDisk->get("kCreditCoins"), Value(980));
    EXPECT_EQ(onDisk->get("kFoodBread"), Value(5));

    ASSERT_EQ(posted_.size(), 2u);
    for (const auto& p : posted_) {
        EXPECT_EQ(p.name, kNotificationDidBuy);
        // The payload is the very product passed to buy(), so a listener can tell what was bought.
        EXPECT_EQ(p.payload, Value(bread));
    }
    ASSERT_EQ(eventNames(), (std::vector<std::string>{"shopFakeMoneyPurchased", "shopFakeMoneyPurchased"}));
    EXPECT_EQ(analytics_->events[0].second->get("name"), Value("kFoodBread"));
    EXPECT_TRUE(alerts_.empty());
}

TEST_F(VXShopTest, NonConsumableBoughtTwiceIsRefusedTheSecondTime) {
    auto hat = product("kHat1Color01");
    shop_->buy(hat);
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 900);
    EXPECT_EQ(credits_->getCredits("kHat1Color01"), 1);
    const std::string afterFirst = walletOnDisk();

    // The product is fetched again here, so the refusal has to come from the balance of 1 in the
    // wallet and not from a mark left on the first product object.
    shop_->buy(product("kHat1Color01"));
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 900);
    EXPECT_EQ(credits_->getCredits("kHat1Color01"), 1);
    // Comparing the whole text catches a change to any credit in the document, beyond the two
    // balances checked above.
    EXPECT_EQ(walletOnDisk(), afterFirst);
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].title, "Attention");
    EXPECT_EQ(alerts_[0].message, "You already bought this item.");
    EXPECT_EQ(alerts_[0].buttons, std::vector<std::string>{"OK"});
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_[0].name, kNotificationDidBuy);
    EXPECT_EQ(posted_[1].name, kNotificationDidNotBuy);  // posted at once, without waiting for the alert
    EXPECT_EQ(eventNames(), std::vector<std::string>{"shopFakeMoneyPurchased"});
}

// Runs the refusals through one set of checks: one alert, one "did not buy" notification carrying
// the product, and no change to the wallet or the analytics.
TEST_F(VXShopTest, RefusedPurchasesAlertPostAndChangeNoCredit) {
    struct Case {
        const char* what;
        // The steps are stored as functions so that they run inside the loop, just before their
        // own case, and not while the table is being built.
        std::function<void()> arrange;
        std::function<std::shared_ptr<Product>()> product;
        const char* title;
        const char* message;
    };
    // Makes a product step for a record that is not in the catalogue: it adds the record, then
    // fetches the product by its name. The record is captured by value because the returned
    // function runs after this call has ended.
    auto runTime = [this](TableRef record) {
        return [this, record] {
            products_->addNewProduct(record);
            return product(record->get("name").asString());
        };
    };
    // All cases share one wallet, so what one arranges is still there for the next. In the last
    // case the 99 coins set earlier cover the price of 10, but 4 gems do not cover 5, and a single
    // price that is not covered refuses the whole purchase.
    const Case cases[] = {
        {"already held", [this] { credits_->setCredits("kRug1Color01", 1); },
         [this] { return product("kRug1Color01"); }, "Attention", "You already bought this item."},
        {"a held balance below zero still counts as held",
         [this] { credits_->setCredits("kRug1Color01", -3); }, [this] { return product("kRug1Color01"); },
         "Attention", "You already bought this item."},
        {"one coin short", [this] { credits_->setCredits("kCreditCoins", 99); },
         [this] { return product("kHat1Color01"); }, "Oops!", "Not enough credits to make purchase."},
        {"no price list: not sold for credits", [] {},
         runTime(Table::record({{"name", "kOfferNoPrice"},
                                {"purchaseCredits", Table::list({amount("kFoodBread", 1)})},
                                {"consumable", true}})),
         "Oops!", "Not enough credits to make purchase."},
        {"two prices, one not covered", [this] { credits_->setCredits("kCreditGems", 4); },
         runTime(Table::record(
             {{"name", "kOfferTwoPrices"},
              {"purchaseCredits", Table::list({amount("kFoodBread", 2)})},
              {"chargeCredits", Table::list({amount("kCreditCoins", 10), amount("kCreditGems", 5)})},
              {"consumable", true}})),
         "Oops!", "Not enough credits to make purchase."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alerts_.clear();
        posted_.clear();
        c.arrange();
        auto p = c.product();
        // The snapshot is taken after arrange() and product(), since arranging changes credits
        // itself. Only what buy() does can then make a difference.
        const std::string before = walletOnDisk();
        const double coins = credits_->getCredits("kCreditCoins");
        const double bread = credits_->getCredits("kFoodBread");

        shop_->buy(p);

        ASSERT_EQ(alerts_.size(), 1u);
        EXPECT_EQ(alerts_[0].title, c.title);
        EXPECT_EQ(alerts_[0].message, c.message);
        EXPECT_EQ(alerts_[0].buttons, std::vector<std::string>{"OK"});
        ASSERT_EQ(posted_.size(), 1u);
        EXPECT_EQ(posted_[0].name, kNotificationDidNotBuy);
        EXPECT_EQ(posted_[0].payload, Value(p));
        EXPECT_EQ(walletOnDisk(), before);
        EXPECT_EQ(credits_->getCredits("kCreditCoins"), coins);
        EXPECT_EQ(credits_->getCredits("kFoodBread"), bread);
        EXPECT_TRUE(analytics_->events.empty());
    }
}

TEST_F(VXShopTest, ExactPriceIsBoughtAndLeavesNothing) {
    // The price is 50, so the balance equals it exactly. A check that asked for more than the
    // price would refuse here.
    credits_->setCredits("kCreditCoins", 50);
    shop_->buy(product("kHat1Color02Unlock"));
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 0);
    EXPECT_EQ(credits_->getCredits("kHat1Color02Unlock"), 1);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, kNotificationDidBuy);
}

TEST_F(VXShopTest, NoProductAlertsAndPostsNotAvailableOnlyWhenTheAlertCloses) {
    const std::string before = walletOnDisk();
    // A null product is a handled input: it raises an alert and does not throw.
    shop_->buy(nullptr);
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].title, "Error");
    EXPECT_EQ(alerts_[0].message, "Product not available");
    EXPECT_EQ(alerts_[0].buttons, std::vector<std::string>{"OK"});
    // Unlike a refusal, which is posted at once, this notification waits until the alert is
    // closed.
    EXPECT_TRUE(posted_.empty());

    answer(1);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, kNotificationProductNotAvailable);
    EXPECT_TRUE(posted_[0].payload.isNil());
    EXPECT_EQ(walletOnDisk(), before);
    EXPECT_TRUE(analytics_->events.empty());
}

TEST_F(VXShopTest, EveryOutcomeIsPostedWithTheActivityIndicatorHidden) {
    auto& popups = rt().popups();
    std::vector<bool> shownWhenPosted;
    // The handler reads the indicator at the moment of the call. Looking after buy() returns could
    // not tell whether it was hidden before or after the notification went out.
    auto handler = platform::makeFunction(
        [&](const platform::Values&) { shownWhenPosted.push_back(popups.activityIndicatorShown()); });
    for (const char* name : {kNotificationDidBuy, kNotificationDidNotBuy})
        centre_->registerHandler(name, {}, handler);
    // With 50 coins the three purchases take three paths: the hat costs all 50, the second hat is
    // refused as already held, and the bread at 10 coins meets a balance of 0.
    credits_->setCredits("kCreditCoins", 50);
    auto hat = product("kHat1Color02Unlock");
    for (const auto& bought : {hat, hat, product("kFoodBread")}) {  // bought, owned, too dear
        // Shown again before each purchase, because the previous one has hidden it.
        popups.setActivityIndicator(true);
        shop_->buy(bought);
    }
    EXPECT_EQ(shownWhenPosted, (std::vector<bool>{false, false, false}));
    ASSERT_EQ(posted_.size(), 3u);
    EXPECT_EQ(posted_[0].name, kNotificationDidBuy);
    EXPECT_EQ(posted_[2].name, kNotificationDidNotBuy);

    popups.setActivityIndicator(true);
    shop_->buy(nullptr);
    // No product notification is posted until the alert closes, so here the indicator is checked
    // right after the call.
    EXPECT_FALSE(popups.activityIndicatorShown());
}

TEST_F(VXShopTest, GiftClearsThePriceOfItsOwnCopyOnly) {
    auto gift = product("kHat1Color02");
    // An empty price list makes the product free, whereas a product with no price list at all is
    // refused as not sold for credits.
    gift->setChargeCredits(Table::make());
    shop_->buy(gift);
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 1000);
    EXPECT_EQ(credits_->getCredits("kHat1Color02"), 1);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, kNotificationDidBuy);

    // Fetching the same name again gives the full price of 120, so getting a product hands out a
    // separate copy of the catalogue's record.
    EXPECT_EQ(product("kHat1Color02")->chargedCreditsOfType("kCreditCoins"), 120);

    // The same holds for a product added at run time: the catalogue keeps its own record.
    products_->addNewProduct(Table::record({{"name", "kOfferCookies"},
                                            {"purchaseCredits", Table::list({amount("kFoodCookie", 3)})},
                                            {"chargeCredits", Table::list({amount("kCreditCoins", 40)})},
                                            {"consumable", true}}));
    auto offer = product("kOfferCookies");
    // These edits reach into the nested lists and do not replace them. They would show up in the
    // catalogue if only the outer table had been copied.
    offer->chargeCredits()->clear();
    // Table positions count from 1, so at(1) is the first and only entry.
    offer->purchaseCredits()->at(1).asTable()->set("quantity", 300);
    shop_->buy(offer);
    EXPECT_EQ(credits_->getCredits("kFoodCookie"), 300);

    shop_->buy(product("kOfferCookies"));
    // The first offer was free and gave 300 cookies. The second comes with the original terms:
    // 1000 - 40 = 960 coins and 300 + 3 = 303 cookies.
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 960);
    EXPECT_EQ(credits_->getCredits("kFoodCookie"), 303);
}

TEST_F(VXShopTest, MalformedCreditAmountStopsThePurchaseBeforeAnyChange) {
    // The first credit entry is well formed and only the second lacks a quantity. A shop that
    // added credits while still reading the list would already have given one bread by the time it
    // failed.
    products_->addNewProduct(
        Table::record({{"name", "kOfferBroken"},
                       {"purchaseCredits",
                        Table::list({amount("kFoodBread", 1), Table::record({{"name", "kFoodCookie"}})})},
                       {"chargeCredits", Table::list({amount("kCreditCoins", 10)})},
                       {"consumable", true}}));
    const std::string before = walletOnDisk();
    try {
        shop_->buy(product("kOfferBroken"));
        // Without this line the test would pass silently if buy() returned normally.
        ADD_FAILURE() << "a credit amount without quantity was bought";
    } catch (const platform::LibraryError& e) {
        // The entry number in the message counts from 1.
        EXPECT_STREQ(e.what(), "ERROR : VXProduct : buy - purchaseCredits entry 2 has no quantity");
    }
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 1000);
    EXPECT_EQ(credits_->getCredits("kFoodBread"), 3);
    EXPECT_EQ(walletOnDisk(), before);
    EXPECT_TRUE(posted_.empty());
}

// Follows one offer through its answers: 0 for an alert closed without a button, 1 for the first
// button, which declines, and 2 for the second, which buys.
TEST_F(VXShopTest, CreditsOfferAnswers) {
    credits_->setCredits("kHat1Color01", 1);  // held already: the offer does not ask

    shop_->displayCreditsOffer(product("kHat1Color01"));
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].title, "Oops! None left.");
    EXPECT_EQ(alerts_[0].message, "Would you like to buy one?");
    EXPECT_EQ(alerts_[0].buttons, (std::vector<std::string>{"Maybe later...", "Yes, please!"}));
    EXPECT_TRUE(posted_.empty());  // nothing until the player answers

    answer(0);  // closed some other way
    EXPECT_TRUE(posted_.empty());
    EXPECT_TRUE(analytics_->events.empty());

    answer(1);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, kNotificationDidNotBuy);
    ASSERT_EQ(eventNames(), std::vector<std::string>{"shopCreditsOfferRefuse"});
    // The refusal event carries no parameters, while the accept event below names the product.
    EXPECT_EQ(analytics_->events[0].second, nullptr);
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 1000);

    posted_.clear();
    analytics_->events.clear();
    // The optional arguments are the message and then the title, the reverse of how an alert shows
    // them.
    shop_->displayCreditsOffer(product("kHat1Color01"), "More hats?", "Hats");
    EXPECT_EQ(alerts_.back().title, "Hats");
    EXPECT_EQ(alerts_.back().message, "More hats?");
    answer(2);
    // The acceptance is logged before the purchase, so the order of the two events is part of the
    // check.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"shopCreditsOfferAccept", "shopFakeMoneyPurchased"}));
    EXPECT_EQ(analytics_->events[0].second->get("name"), Value("kHat1Color01"));
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 900);
    // buy() refuses this hat once it is held, but an accepted offer goes through: 1 + 1 = 2 held,
    // and 100 coins are charged.
    EXPECT_EQ(credits_->getCredits("kHat1Color01"), 2);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, kNotificationDidBuy);
}

// Accepting an offer skips the question of whether the product is held, but not the price. The
// acceptance is still logged, a second alert follows, and no purchase event is written.
TEST_F(VXShopTest, AcceptedOfferWithoutEnoughCreditsIsRefused) {
    credits_->setCredits("kCreditCoins", 10);
    shop_->displayCreditsOffer(product("kPotionRemedy"));
    answer(2);
    ASSERT_EQ(alerts_.size(), 2u);
    EXPECT_EQ(alerts_[1].title, "Oops!");
    EXPECT_EQ(alerts_[1].message, "Not enough credits to make purchase.");
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, kNotificationDidNotBuy);
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 10);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"shopCreditsOfferAccept"});
}

TEST_F(VXShopTest, AnswerArrivingAfterTheShopHasGoneDoesNothing) {
    shop_->displayCreditsOffer(product("kFoodWater"));
    // The published global and the fixture's member both refer to the shop, so both are let go
    // before the answer arrives. The alert's callback outlives the shop and has to cope with its
    // absence.
    vxlibrary::publish("VXShop", Value());
    shop_.reset();
    answer(2);
    EXPECT_TRUE(posted_.empty());
    EXPECT_TRUE(analytics_->events.empty());
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 1000);
}

// Unlocking adds the product's credits and saves the wallet, as a purchase does, but leaves out
// the charge and everything that would report it.
TEST_F(VXShopTest, UnlockGivesTheCreditsWithoutChargeNotificationOrEvent) {
    shop_->unlockProduct(product("kGlasses1Color01"));
    EXPECT_EQ(credits_->getCredits("kGlasses1Color01"), 1);
    EXPECT_EQ(credits_->getCredits("kCreditCoins"), 1000);
    auto onDisk = walletDocument(walletOnDisk());
    ASSERT_NE(onDisk, nullptr);
    EXPECT_EQ(onDisk->get("kGlasses1Color01"), Value(1));
    EXPECT_TRUE(posted_.empty());
    EXPECT_TRUE(analytics_->events.empty());
    EXPECT_TRUE(alerts_.empty());
}

TEST_F(VXShopTest, DefaultPresenterPrintsTheAlert) {
    // Replaces the fixture's recording presenter, so the alert goes to the log as text and can be
    // compared there.
    shop_->setAlertPresenter(vxlibrary::VXShop::printingAlertPresenter());
    platform::log::Capture log;
    shop_->displayCreditsOffer(product("kFoodWater"));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "alert: Oops! None left. - Would you like to buy one? [Maybe later...] [Yes, please!]"});
    // The notification names are also published as globals, whose values are the strings checked
    // here.
    EXPECT_EQ(vxlibrary::global("kNotificationDidBuy"), Value("ShopNotificationDidBuy"));
    EXPECT_EQ(vxlibrary::global("kNotificationDidNotBuy"), Value("ShopNotificationDidNotBuy"));
    EXPECT_EQ(vxlibrary::global("kNotificationProductNotAvailable"),
              Value("ShopNotificationProductNotAvailable"));
}

// The whole start-up on fresh documents, then a purchase through the published globals.
class VXShopStartTest : public test::RuntimeFixture {};

TEST_F(VXShopStartTest, FreshStartCopiesTheCatalogueAndAPurchaseIsWrittenToAnalytics) {
    {
        // The inner block ends this capture once start-up is over, so the capture opened below
        // begins on its own.
        platform::log::Capture quiet;  // the first start's notes on the documents it creates
        zuu::startup(rt());
    }
    EXPECT_TRUE(platform::Files::exists(dataDir() / "data.db"));
    auto products = vxlibrary::global("VXProductManager");
    EXPECT_TRUE(products.asObjectOf<vxlibrary::VXProductsDB>());
    // Both names lead to the same object, so callers may use either.
    EXPECT_EQ(vxlibrary::global("VXProducts"), products);
    EXPECT_TRUE(rt().modules().isLoaded("vxlibrary.VXProductsDB"));  // reached through the redirect
    EXPECT_FALSE(rt().modules().isLoaded("vxlibrary.VXProducts"));
    for (const char* name : {"VXShop", "analytics", "VXLogger", "kNotificationDidBuy", "kLoggerInfo"})
        EXPECT_TRUE(vxlibrary::hasGlobal(name)) << name;

    auto shop = vxlibrary::VXShop::current();
    platform::log::Capture log;
    shop->buy(vxlibrary::VXProductsDB::current()->getProduct("kPotionRemedy"));
    shop->buy(nullptr);
    // Potion costs 80: 1000 - 80 = 920 coins. The null product bought after it changes nothing.
    EXPECT_EQ(vxlibrary::VXCredits::current()->getCredits("kCreditCoins"), 920);
    EXPECT_EQ(vxlibrary::VXCredits::current()->getCredits("kPotionRemedy"), 2);
    // The shop's alert is the in-game pop-up; closing it tells the catalogue the product is missing.
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Product not available");
    int missing = 0;
    auto handler = platform::makeFunction([&](const platform::Values&) { ++missing; });
    // Registering after buy(nullptr) is early enough, because the notification is not posted until
    // the alert has been answered.
    vxlibrary::VXNotification::shared()->registerHandler(vxlibrary::kNotificationProductNotAvailable, Value(),
                                                         handler);
    EXPECT_TRUE(alert->answer("OK"));
    // A frame is run after the answer and before the count is checked, so that work left for the
    // next frame is done.
    rt().stepFrame();
    EXPECT_EQ(missing, 1);

    auto text = platform::Files::read(dataDir() / platform::services::kAnalyticsFile);
    ASSERT_TRUE(text);
    // The analytics file holds one JSON object per line, so the text up to the first line break is
    // decoded on its own.
    auto line = platform::json::decode(text->substr(0, text->find('\n')));
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.value.asTable()->get("event"), Value("shopFakeMoneyPurchased"));
    EXPECT_EQ(line.value.asTable()->get("params").asTable()->get("name"), Value("kPotionRemedy"));
    // One purchase event; the game room entered at start logs its own "Navigation" after it.
    EXPECT_EQ(text->find("shopFakeMoneyPurchased", text->find('\n')), std::string::npos);
}
