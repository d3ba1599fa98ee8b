// The analytics session over the controller's document: opened, carried on within the gap, closed
// and reported after it, summarised at every suspend.

#include "Care/AnalyticsSession.hpp"

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Care/CareDocument.hpp"
#include "Care/CharacterManager.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace {

using namespace Care;
using platform::Table;
using platform::TableRef;
using platform::Value;

// The session is given the same document object the fixture holds, so the tests can look inside
// document->data() to see what it recorded. The slot manager is passed in too, because the closing
// report carries the number of used slots.
class AnalyticsSessionTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        document = std::make_shared<CareDocument>();
        // The session record lives in the document's data, which is null until read has run.
        document->read();
        slots = CharacterManager::create(ApplicationConfiguration::build());
        session = std::make_unique<AnalyticsSession>(Game::Context::of(rt()), document, slots);
    }
    std::string param(const TableRef& event, const char* key) {
        return (*(*event)["params"].asTable())[key].toString();
    }
    std::shared_ptr<CareDocument> document;
    std::shared_ptr<CharacterManager> slots;
    std::unique_ptr<AnalyticsSession> session;
};

TEST_F(AnalyticsSessionTest, ASessionGoesOnWithinTheGapAndIsReportedWithItsCountsWhenItCloses) {
    setCredit(kCreditCoins, 1000);
    session->start();
    // This holds the table itself, not a copy, so the later comparisons with first tell whether
    // the session still uses this very record or has made another.
    TableRef first = (*document->data())["session"].asTable();
    EXPECT_EQ((*first)["initialCoins"], Value(1000));
    session->countAction(kActionFeed, Table::record({{"food", "apple"}}));
    // An action without parameters counts like one with them: the two feeds come out as 2 in the
    // report.
    session->countAction(kActionFeed, nullptr);
    session->countAction(kActionTrick, nullptr);
    session->addCoins(120);
    session->countBannerCall();
    setCredit(kCreditCoins, 1050);
    EXPECT_EQ(analytics(kActionFeed).size(), 2u) << "each action is logged as it is counted";

    jump(12 * 60);
    session->suspend();
    // A pause of exactly the gap still carries the session on; the pause below, one second longer,
    // closes it.
    jump(AnalyticsSession::kSessionGap);
    session->start();
    EXPECT_EQ((*document->data())["session"].asTable(), first) << "back within the gap";
    EXPECT_TRUE(analytics("ApplicationClosed").empty());

    session->suspend();
    jump(AnalyticsSession::kSessionGap + 1);
    session->start();
    auto closed = analytics("ApplicationClosed");
    ASSERT_EQ(closed.size(), 1u);
    // Twelve minutes, the half minute before the resume and the gap after the last suspend.
    EXPECT_EQ(param(closed[0], "timeInSession"), "13");
    EXPECT_EQ(param(closed[0], "sessionBannerCalled"), "1");
    EXPECT_EQ(param(closed[0], "slotsUsed"), Value(slots->countUsedSlot()).toString());
    auto actions = analytics("ActionsStats-20min");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(param(actions[0], "actionFeed"), "2");
    EXPECT_EQ(param(actions[0], "actionTrick"), "1");
    auto economy = analytics("EconomyStats-20min");
    ASSERT_EQ(economy.size(), 1u);
    // The coin figures are reported in coarse steps: the 120 coins added read as 101, and the rise
    // of the balance from 1000 to 1050 reads as 51. Earning 120 while the balance grows by only 50
    // leaves 70 spent, which falls under 51 as well.
    EXPECT_EQ(param(economy[0], "coinsEarned"), "101");
    EXPECT_EQ(param(economy[0], "coinsDelta"), "51");
    EXPECT_EQ(param(economy[0], "coinsSpent"), "51");
    EXPECT_NE((*document->data())["session"].asTable(), first) << "a new session";
    // Even this short pause is reported as 30, not as 0.
    EXPECT_EQ((*session->applicationStartedEventParams())["timeBetweenSessions30Min"], Value("30"));

    session->logApplicationStarted(std::string("FoodLocalNotification"));
    auto started = analytics("ApplicationStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(param(started[0], "notification"), "FoodLocalNotification");
}

TEST_F(AnalyticsSessionTest, TheSummaryOfTheLastSuspendClosesThatSessionAtTheNextStartOfAFreshDocument) {
    session->start();
    jump(3 * 60);
    // The suspend itself writes the summary file; nothing here saves the document.
    session->suspend();
    auto summary = platform::Files::read(dataDir() / kSummaryFile);
    ASSERT_TRUE(summary);
    auto decoded = platform::json::decode(*summary);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ((*decoded.value.asTable())["sessionSuspendTime"], Value(now()));

    // The document was never written (no save): the next start reads the summary instead.
    auto fresh = std::make_shared<CareDocument>();
    fresh->read();
    AnalyticsSession next(Game::Context::of(rt()), fresh, slots);
    jump(3600);
    next.start();
    auto closed = analytics("ApplicationClosed");
    ASSERT_EQ(closed.size(), 1u);
    // Only the 180 seconds before the suspend count. With the hour that followed, the figure would
    // be 63; that hour is reported separately, as the 60 minutes between sessions.
    EXPECT_EQ(param(closed[0], "timeInSession"), "3");
    EXPECT_EQ((*next.applicationStartedEventParams())["timeBetweenSessions30Min"], Value("60"));
}

}  // namespace
