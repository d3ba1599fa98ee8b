// The rating prompt in the started game: the level trigger as the level-up overlay logs it, the
// answers and what they store, the uses and day triggers on the virtual wall clock, the rate action's
// store pages and the Amazon fallback.

#include "vxlibrary/VXRating.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "Startup.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "support/FirstRun.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXRating;

namespace {

// Every test here starts from a game that has already run through startup on the virtual clock.
// The helpers look at it from outside: the alert on screen, the settings document on disk and the
// analytics events.
class VXRatingTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The seed goes into the data directory before start(), because startup reads the stored
        // settings and later changes to the file would come too late.
        test::seedFirstRunSeen(dataDir());
        start();
    }
    // The fake analytics goes in before startup so that events logged during startup reach it too.
    // SetUp and restart() share this path.
    void start() {
        auto analytics = std::make_unique<test::FakeAnalytics>();
        analytics_ = analytics.get();
        rt().services().setAnalytics(std::move(analytics));
        zuu::startup(rt());
        rt().advance(100);
    }
    // Copies the options first, since they belong to the runtime about to be destroyed. The old
    // runtime gets its exit event and is gone before the new one is built on the same options; a
    // plain assignment would have both alive at once. Events recorded before the restart are lost
    // with the old fake.
    void restart() {
        auto options = rt().options();
        rt().dispatchSystemEvent(platform::kApplicationExit);
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options);
        start();
    }
    // Looked up on each call, since restart() replaces the runtime and a kept pointer would still
    // refer to the rating of the old run.
    std::shared_ptr<VXRating> rating() { return VXRating::current(); }
    // Tests change this table in place, and the rating code sees the new trigger settings without
    // another startup.
    TableRef config() { return vxlibrary::global("configVXRating").tableOr(); }
    std::size_t alerts() { return rt().popups().alertsShowing(); }
    // Gives false when no alert is showing, so a missing prompt fails the caller's assertion
    // instead of dereferencing null.
    bool answer(const char* button) {
        auto alert = rt().popups().topAlert();
        return alert && alert->answer(button);
    }
    // Reads the file rather than the record in memory, so it shows what a later start would find.
    // Text that does not decode gives null, as does a document without the record.
    TableRef storedRecord() {
        auto text = platform::Files::read(dataDir() / "VXSettingsFile.json");
        auto decoded = platform::json::decode(text.value_or(""));
        TableRef doc = decoded.ok() ? decoded.value.tableOr() : nullptr;
        return doc ? (*doc)[VXRating::kStatusKey].tableOr() : nullptr;
    }
    // Compares names only and ignores the parameters. It covers the events since the last start().
    bool logged(const char* name) const {
        for (const auto& [n, params] : analytics_->events)
            if (n == name) return true;
        return false;
    }
    // Not owned: the runtime's services hold the fake, and start() sets the pointer anew for each
    // runtime.
    test::FakeAnalytics* analytics_ = nullptr;
};

TEST_F(VXRatingTest, EveryFourthLevelUpTo48PromptsAndNotNowWaitsForTheNextOne) {
    for (int level : {1, 2, 3}) EXPECT_TRUE(rating()->logEvent("levelUp", Value(level)).isNil()) << level;
    EXPECT_EQ(alerts(), 0u);
    // logEvent returns the name of the trigger that fired, or nil when none did; 4 is the first
    // level that prompts.
    EXPECT_EQ(rating()->logEvent("levelUp", Value(4)), Value("levelUp"));
    ASSERT_EQ(alerts(), 1u);
    auto alert = rt().popups().topAlert();
    EXPECT_EQ(alert->title(), "My Zuu - Rating");
    EXPECT_EQ(alert->message(), "Zu zuu! Do you like playing with me? Rate me!");
    EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"Lets do it!", "Not now.", "No, thanks."}));
    // One alert at a time: a trigger while it shows adds none.
    (void)rating()->logEvent("levelUp", Value(4));
    EXPECT_EQ(alerts(), 1u);

    // This answer clears the remembered level, unlike cancel() further down, which keeps it for
    // the next resume. The suspend and resume that follow would bring the prompt back if the level
    // were still there.
    ASSERT_TRUE(answer("Not now."));
    EXPECT_TRUE(logged("Rate-Later"));
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    EXPECT_EQ(alerts(), 0u) << "the level was cleared";
    EXPECT_FALSE(storedRecord()) << "nothing is stored before rate or never";

    (void)rating()->logEvent("levelUp", Value(8));
    EXPECT_EQ(alerts(), 1u);
    ASSERT_TRUE(rt().popups().topAlert()->cancel());
    // Closed without an answer: the same trigger fires at the next start or resume.
    rt().dispatchSystemEvent(platform::kApplicationResume);
    EXPECT_EQ(alerts(), 1u);
    ASSERT_TRUE(answer("Not now."));
    // 49 is not a multiple of four. 52 is (13 times 4), but it lies past the limit of 48.
    for (int level : {49, 52}) EXPECT_TRUE(rating()->logEvent("levelUp", Value(level)).isNil()) << level;
}

TEST_F(VXRatingTest, NoThanksEndsThePromptingAlsoAfterARestart) {
    (void)rating()->logEvent("levelUp", Value(12));
    ASSERT_TRUE(answer("No, thanks."));
    EXPECT_TRUE(logged("Rate-Never"));
    TableRef stored = storedRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[VXRating::kRatingCanceled], Value(true));

    restart();
    // 16 is a multiple of four and would prompt, so the nil comes from the cancelled flag read
    // back from the file.
    EXPECT_TRUE(rating()->logEvent("levelUp", Value(16)).isNil());
    EXPECT_EQ(alerts(), 0u);
    // Reset starts it again; the record is the settings document's own table now, so the next save
    // stores what changed.
    rating()->reset();
    EXPECT_EQ(rating()->logEvent("levelUp", Value(16)), Value("levelUp"));
}

TEST_F(VXRatingTest, RatingOpensTheStorePageOrTheAmazonFallbackAndEndsThePrompting) {
    auto links = std::make_unique<test::FakeLinkOpener>();
    auto* opened = links.get();
    // Ownership moves to the services, while the raw pointer stays usable for reading the opened
    // addresses during this test.
    rt().services().setLinks(std::move(links));
    TableRef vx = vxlibrary::global("configVX").tableOr();
    TableRef stores = vxlibrary::global("VXStore").tableOr();
    vx->set("androidBundle", "com.example.zuu");

    // The Amazon page is empty in all the cases, so the Amazon rows exercise only the fallback.
    // Its address is amazonStoreUrl, then the fixed path, then the androidBundle value set above.
    struct Case {
        const char* name;
        bool amazon;
        const char* googlePage;
        const char* amazonStoreUrl;
        const char* expected;  // "" when nothing opens
    };
    const Case cases[] = {
        {"google, no page: not available", false, "", "https://store.example", ""},
        {"google, its page", false, "https://play.example/zuu", "", "https://play.example/zuu"},
        {"amazon, no page: the store's web fallback", true, "https://play.example/zuu",
         "https://store.example", "https://store.example/gp/mas/dl/android?p=com.example.zuu"},
        {"amazon, no page, no store address", true, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with the rated flag set, which would keep logEvent from prompting
        // here.
        rating()->reset();
        stores->set("amazon", c.amazon);
        stores->set("google", !c.amazon);
        vx->set("storePages", Table::record({{"google", c.googlePage}, {"amazon", ""}}));
        vx->set("amazonStoreUrl", c.amazonStoreUrl);
        opened->urls.clear();
        // A fresh capture for each case, so that a warning from an earlier one cannot satisfy the
        // check below.
        platform::log::Capture log;
        (void)rating()->logEvent("levelUp", Value(20));
        ASSERT_TRUE(answer("Lets do it!"));
        if (*c.expected) {
            ASSERT_EQ(opened->urls.size(), 1u);
            EXPECT_EQ(opened->urls[0], c.expected);
        } else {
            EXPECT_TRUE(opened->urls.empty());
            EXPECT_NE(log.text().find("WARNING : VXRating : rate - the store's rating is not available"),
                      std::string::npos);
        }
        // The rated flag is stored in every case, also when no page could be opened.
        TableRef stored = storedRecord();
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored)[VXRating::kApplicationRated], Value(true));
        EXPECT_TRUE(rating()->logEvent("levelUp", Value(24)).isNil()) << "rated: no prompt again";
    }
}

TEST_F(VXRatingTest, TheUsesTriggerFiresAtItsCountAndTheDayTriggerWhenDue) {
    config()->set("usesToPrompt", 5);
    // Sets the counter to a known value; each resume then adds one use, so the loop reaches 4 and
    // the next resume 5.
    rating()->record()->set(VXRating::kEventUses, 0);
    for (int use = 1; use <= 4; ++use) rt().dispatchSystemEvent(platform::kApplicationResume);
    EXPECT_EQ(alerts(), 0u);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    ASSERT_EQ(alerts(), 1u) << "the fifth use";
    ASSERT_TRUE(rt().popups().topAlert()->cancel());
    rt().dispatchSystemEvent(platform::kApplicationResume);
    // The trigger fires when the count equals the setting, not from there on: 6 is past 5, and the
    // cancelled alert does not return.
    EXPECT_EQ(alerts(), 0u) << "the sixth does not";

    // Nil switches the uses trigger off, so that only the day trigger can answer the calls below.
    config()->set("usesToPrompt", Value());
    config()->set("daysToPrompt", 3);
    // Counts the days from now with the new setting; it has to follow the change to daysToPrompt.
    rating()->resetDaysEvent();
    // In seconds: 172800 + 82800 = 255600, one hour short of three days (259200). The next jump of
    // 3600 lands on the due time, which already counts as due.
    rt().clock().jumpWall(2 * 86400 + 23 * 3600);
    EXPECT_TRUE(rating()->logEvent(VXRating::kEventUses).isNil());
    rt().clock().jumpWall(3600);
    // A uses event also checks the day trigger, and the result names the trigger that fired, not
    // the event passed in.
    EXPECT_EQ(rating()->logEvent(VXRating::kEventUses), Value(VXRating::kEventDays));
    ASSERT_TRUE(answer("Not now."));
    // Due again three days past the answer.
    EXPECT_TRUE(rating()->logEvent(VXRating::kEventUses).isNil());
    rt().clock().jumpWall(3 * 86400);
    EXPECT_EQ(rating()->logEvent(VXRating::kEventUses), Value(VXRating::kEventDays));
    ASSERT_TRUE(answer("Not now."));

    config()->set("daysToPrompt", "three");
    // Caught by hand instead of with EXPECT_THROW, so that the full message can be compared.
    try {
        rating()->resetDaysEvent();
        FAIL() << "a day count that is not a number";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(
            e.what(),
            "ERROR : VXRating : resetDaysEvent - number expected on configVXRating.daysToPrompt ( got "
            "string)!");
    }
}

// Has no startup in SetUp, unlike the fixture above, so the test can write the settings file
// before the game first reads it.
class VXRatingStoredTest : public test::RuntimeFixture {};

TEST_F(VXRatingStoredTest, ARecordThatIsNotATableIsReplaced) {
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "VXSettingsFile.json",
                                             R"({"firstPlay": false, "didShowIdentification": true, )"
                                             R"("didShowUnlockCharacter": true, "kVXRatingStatus": 7})"));
    platform::log::Capture log;
    zuu::startup(rt());
    EXPECT_NE(log.text().find("WARNING : VXRating : load - the stored rating record is a number"),
              std::string::npos)
        << log.text();
    // The number 7 gave way to a usable record with no earlier answer in it, so level 4 prompts as
    // in a new game.
    EXPECT_TRUE(VXRating::current()->record());
    EXPECT_EQ(VXRating::current()->logEvent("levelUp", Value(4)), Value("levelUp"));
}

}  // namespace
