// Special offers: the promotions document served by a local server at start and at resumes, the
// "Special Offer" alert and its show counts across runs, buying on accept, and the offers that are
// checked and dropped or never shown.

#include "vxlibrary/VXPromo.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "Startup.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/http/Http.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXProductsDB.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXPromo;

namespace {

const char* kPizzaOffer = R"({"InitPromotion": {
    "product": {"name": "kPromoPizza", "consumable": true,
                "purchaseCredits": [{"name": "kFoodPizza", "quantity": 2}],
                "chargeCredits": [{"name": "kCreditCoins", "quantity": 100}]},
    "alertText": "Two pizzas for 100 coins!", "id": "pizza-1"%s}})";

std::string offer(const std::string& extra = "") {
    std::string text = kPizzaOffer;
    text.replace(text.find("%s"), 2, extra);
    return text;
}

class VXPromoTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        test::seedFirstRunSeen(dataDir());
        ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "zuu.conf",
                                                 "{\"promoUrl\": \"" + server.url("/promo") + "\"}"));
    }
    void start() {
        zuu::startup(rt());
        settle();
    }
    // Until every fetch has been answered and handled.
    void settle() {
        for (int i = 0; i < 500 && VXPromo::current()->fetchesInFlight() > 0; ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().advance(16);
        }
        ASSERT_EQ(VXPromo::current()->fetchesInFlight(), 0u);
    }
    void resume() {
        rt().dispatchSystemEvent(platform::kApplicationSuspend);
        rt().dispatchSystemEvent(platform::kApplicationResume);
        settle();
    }
    void restart() {
        auto options = rt().options();
        rt().dispatchSystemEvent(platform::kApplicationExit);
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options);
        start();
    }
    void serve(const std::string& body, int status = 200) {
        server.answer("/promo", {status, body, "application/json"});
    }
    platform::popups::AlertRef alert() { return rt().popups().topAlert(); }
    double coins() { return vxlibrary::VXCredits::current()->getCredits("kCreditCoins"); }
    double showCount(const char* id) {
        auto decoded = platform::json::decode(platform::Files::read(dataDir() / "VXPromo.json").value_or(""));
        TableRef counts = decoded.ok() ? decoded.value.tableOr() : nullptr;
        TableRef entry = counts ? (*counts)[id].tableOr() : nullptr;
        return entry ? (*entry)["showCount"].numberOr(0) : 0;
    }

    test::LocalServer server;
};

TEST_F(VXPromoTest, AnOfferShowsOnceAcrossRunsAndAcceptingBuysItWithCoins) {
    serve(offer());
    start();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Special Offer");
    EXPECT_EQ(shown->message(), "Two pizzas for 100 coins!");
    EXPECT_EQ(shown->buttons(), (std::vector<std::string>{"No, thanks.", "Yes!"}));
    EXPECT_EQ(showCount("pizza-1"), 1);
    const double pizzas = vxlibrary::VXCredits::current()->getCredits("kFoodPizza");
    ASSERT_TRUE(shown->answer("Yes!"));
    EXPECT_EQ(coins(), 900);
    EXPECT_EQ(vxlibrary::VXCredits::current()->getCredits("kFoodPizza"), pizzas + 2);

    resume();
    EXPECT_FALSE(alert()) << "the default limit is one show";
    restart();
    EXPECT_FALSE(alert()) << "also in a later run";
    EXPECT_EQ(server.requests().size(), 3u) << "a fetch at each start and resume";
}

TEST_F(VXPromoTest, LimitsAndIdsDecideHowOftenAnOfferShows) {
    struct Case {
        const char* name;
        std::string document;
        int shows;  // over a start and two resumes
    };
    const Case cases[] = {
        {"no limit", offer(), 1},
        {"limit 3", offer(R"(, "limit": 3)"), 3},
        {"without limit", offer(R"(, "limit": -1)"), 3},
        {"limit 0", offer(R"(, "limit": 0)"), 0},
        {"limit not whole counts as 1", offer(R"(, "limit": 2.5)"), 1},
        {"without id", R"({"InitPromotion": {"product": "kFoodPizza", "alertText": "Pizza!"}})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        serve(c.document);
        start();
        int shows = 0;
        for (int round = 0; round < 3; ++round) {
            if (auto a = alert()) {
                ++shows;
                ASSERT_TRUE(a->answer("No, thanks."));
            }
            if (round < 2) resume();
        }
        EXPECT_EQ(shows, c.shows);
    }
    // The same key with a new id counts afresh.
    serve(R"({"InitPromotion": {"product": "kFoodPizza", "alertText": "Again!", "id": "pizza-2"}})");
    resume();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "Again!");
}

TEST_F(VXPromoTest, UnsafeProductsAreDroppedAndFailedFetchesShowNothing) {
    const char* bad[] = {
        R"("purchaseCredits": [{"name": "kCreditCoins", "quantity": 1000}], "chargeCredits": [])",
        R"("purchaseCredits": [{"name": "kCreditCoins", "quantity": 1000}])",
        R"("chargeCredits": [{"name": "kCreditCoins", "quantity": -100}])",
        R"("chargeCredits": [{"name": "kCreditCoins", "quantity": 0.5}])",
        R"("chargeCredits": [{"name": "kMadeUpCredit", "quantity": 1}])",
        R"("chargeCredits": [{"name": "kCreditCoins", "quantity": 1}], "purchaseCredits": [{"name": "kFoodPizza", "quantity": 1.5}])",
    };
    zuu::startup(rt());
    for (const char* fields : bad) {
        SCOPED_TRACE(fields);
        platform::log::Capture log;
        auto decoded = platform::json::decode(
            std::string(R"({"Bad": {"id": "bad", "product": {"name": "kBad", )") + fields + "}}}");
        ASSERT_TRUE(decoded.ok());
        VXPromo::current()->readOffers(decoded.value);
        EXPECT_EQ(VXPromo::current()->offers().count("Bad"), 0u);
        EXPECT_NE(log.text().find("WARNING : VXPromo : readOffers - offer 'Bad' dropped"), std::string::npos);
    }
    EXPECT_EQ(coins(), 1000);

    struct Fetch {
        int status;
        std::string body;
    };
    const Fetch fetches[] = {{404, "{}"}, {500, offer()}, {200, ""}, {200, "not json"}};
    for (const Fetch& f : fetches) {
        serve(f.body, f.status);
        resume();
        EXPECT_FALSE(alert()) << f.status << " " << f.body;
    }
}

TEST_F(VXPromoTest, TooFewCoinsShowTheShopsAlertAndTheShowIsCounted) {
    serve(offer());
    zuu::startup(rt());
    vxlibrary::VXCredits::current()->setCredits("kCreditCoins", 40);
    settle();
    ASSERT_TRUE(alert());
    ASSERT_TRUE(alert()->answer("Yes!"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Oops!");
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(showCount("pizza-1"), 1);
}

TEST_F(VXPromoTest, AnOfferNeverRedefinesAShippedProductNorComesOverPlainHttp) {
    // A shipped name in an offer's product record: refused, and the shop's price stays.
    serve(R"({"InitPromotion": {"id": "cheap", "alertText": "Pizza for 1 coin!",
        "product": {"name": "kFoodPizza", "consumable": true,
                    "purchaseCredits": [{"name": "kFoodPizza", "quantity": 50}],
                    "chargeCredits": [{"name": "kCreditCoins", "quantity": 1}]}}})");
    platform::log::Capture log;
    start();
    EXPECT_TRUE(
        log.contains("WARNING : VXPromo : readOffers - offer 'InitPromotion' dropped: the product "
                     "'kFoodPizza' is one the game sells"));
    EXPECT_FALSE(alert());
    auto pizza = vxlibrary::VXProductsDB::current()->getProduct("kFoodPizza");
    ASSERT_TRUE(pizza);
    const auto price = pizza->chargeCreditAmounts();
    ASSERT_EQ(price.size(), 1u);
    EXPECT_NE(price[0].quantity, 1) << "the shipped price is kept";
    EXPECT_FALSE(platform::Files::exists(dataDir() / "VXPromo.json"));

    // Offers that moved to another host are not followed there.
    server.answer("/elsewhere", {200, offer(), "application/json"});
    server.answer(
        "/promo",
        {.status = 302,
         .body = "",
         .contentType = "text/plain",
         .headers = {{"Location", "http://localhost:" + std::to_string(server.port()) + "/elsewhere"}}});
    log.clear();
    resume();
    EXPECT_TRUE(log.contains("WARNING : HTTP : request - the answer redirects to another address"));
    EXPECT_FALSE(alert());
    EXPECT_EQ(server.requests().back().path, "/promo");
    EXPECT_FALSE(platform::Files::exists(dataDir() / "VXPromo.json"));

    // An offers address over plain http to another host is never asked, and said once a run.
    TearDown();
    SetUp();
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "zuu.conf",
                                             R"({"promoUrl": "http://offers.example/promo"})"));
    platform::log::Capture plain;
    start();
    resume();
    EXPECT_EQ(plain.count("WARNING : VXPromo : fetch - the offers address is not an https address"), 1u);
    EXPECT_FALSE(alert());
    EXPECT_EQ(VXPromo::current()->offers().size(), 0u);
}

}  // namespace
