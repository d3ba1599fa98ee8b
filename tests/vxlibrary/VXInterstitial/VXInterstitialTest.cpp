// The interstitial scheduler: the chance of an occasion, the cut-off time, one request at a time
// for at most 30 s, backfill by priority with its tie rule and tried list, the two events, and
// the debug placeholder.

#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXInterstitial/VXDummyInterstitial.hpp"
#include "vxlibrary/support/FakeAdNetwork.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using test::FakeAdNetwork;
using vxlibrary::VXInterstitial;

namespace {

// Holds a fresh scheduler and its own set of fake networks for each test. The usual order is add()
// to make a network known to both the fakes and the scheduler, occasion() to name the networks
// that may be asked, then showInterstitial() directly or through goOn(), with shows() to read back
// who was asked.
class VXInterstitialTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        test::publishAdvertGlobals("", false, "https://maker.example/site");
        scheduler = VXInterstitial::create();
    }
    void TearDown() override {
        scheduler.reset();  // its timers go with the runtime's
        RuntimeFixture::TearDown();
    }
    // A weight of 0 keeps a network from being the first pick, and a priority of 0 keeps it out of
    // backfill; the two are independent. The fake is returned so that a test can change how it
    // answers.
    std::shared_ptr<FakeAdNetwork> add(const std::string& name, double weight, double priority = 1) {
        auto fake = fakes.add(name);
        scheduler->addNetwork(Table::record({{"name", name},
                                             {"enabled", true},
                                             {"interstitialWeight", weight},
                                             {"interstitialBackfillPriority", priority}}));
        return fake;
    }
    // Calling this again with the same name puts the new chance in force, which lets a test loop
    // over several chances with one occasion.
    void occasion(const std::string& name, double prob, std::initializer_list<Value> networks,
                  bool ignoreCutOff = false) {
        scheduler->addScreensInfo(Table::record({{name, Table::record({{"prob", prob},
                                                                       {"networks", Table::list(networks)},
                                                                       {"ignoreCutOff", ignoreCutOff}})}}));
    }
    // The shows the networks were asked for, since the last call.
    std::vector<std::string> shows() {
        std::vector<std::string> out;
        // The fakes write lines such as "chartboost:cache GameOverScreen" as well. Only show lines
        // count here, and the part before the first colon is the network's name.
        for (const auto& line : *fakes.log)
            if (line.find(":show ") != std::string::npos) out.push_back(line.substr(0, line.find(':')));
        // Clearing drops the cache lines too, so a test that looks at those has to read the log
        // before it calls shows().
        fakes.log->clear();
        return out;
    }
    // Requests at the occasion, each answered at once; how many asked a network.
    int goOn(const std::string& name, int requests) {
        // Backfill requests would be counted as well, so the result equals the number of requests
        // that went on only while the first network asked succeeds.
        int asked = 0;
        for (int i = 0; i < requests; ++i) {
            scheduler->showInterstitial(name);
            // The network is asked on the next frame, not inside showInterstitial(). Without this
            // step shows() would find nothing, and the next request would be refused because this
            // one is still waiting.
            rt().advance(20);
            asked += static_cast<int>(shows().size());
        }
        return asked;
    }

    test::FakeNetworks fakes;
    std::shared_ptr<VXInterstitial> scheduler;
};

// A request draws a whole number from 1 to 100 and goes on when it is below the chance times 100.
// Chance 1 therefore still stops at a draw of 100, about 396 of 400 going on; chance 0.3 passes
// draws 1 to 29, about 116 of 400; chance 0.01 would need a draw below 1 and never passes.
TEST_F(VXInterstitialTest, AChanceGoesOnForItsShareOfDrawsAndOneAlways) {
    add("chartboost", 1);
    struct Case {
        double prob;
        int low, high;  // of 400 requests
    } cases[] = {{1, 385, 399}, {0, 0, 0}, {0.3, 90, 150}, {0.01, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prob);
        occasion("GameScreen", c.prob, {"chartboost"});
        const int asked = goOn("GameScreen", 400);
        EXPECT_GE(asked, c.low);
        EXPECT_LE(asked, c.high);
    }
}

TEST_F(VXInterstitialTest, OnlyADrawBelowTheChanceGoesOn) {
    add("chartboost", 1);
    for (double prob : {0.3, 1.0}) {
        SCOPED_TRACE(prob);
        occasion("GameScreen", prob, {"chartboost"});
        bool sawEdge = false;
        for (int i = 0; i < 800; ++i) {
            // The request's draw is the next number of the runtime's generator.
            platform::Random next = rt().random();
            // Drawn from a copy of the generator, so looking ahead does not use the number up and
            // the request below gets the same one.
            const auto draw = next.range(1, 100);
            sawEdge = sawEdge || draw == static_cast<std::int64_t>(prob * 100);
            // With chance 0.3 a draw of 29 asks the network and a draw of 30 does not.
            EXPECT_EQ(goOn("GameScreen", 1), draw < prob * 100 ? 1 : 0) << "draw " << draw;
        }
        // Without a draw on the edge, the loop could not tell "below the chance" from "at or below
        // it".
        EXPECT_TRUE(sawEdge) << "the draw equal to the chance came up";
    }
}

TEST_F(VXInterstitialTest, TheCutOffTimeStopsRequestsTooSoonAfterTheLastThatWentOn) {
    // Applies to occasions that set nothing of their own; ignoreCutOff turns the value into -1 for
    // its occasion, as the two checks below show.
    scheduler->setConfiguration(Table::record({{"cutOffTimer", 60}}));
    add("chartboost", 1);
    occasion("GameOverScreen", 1, {"chartboost"});
    occasion("GameScreen", 1, {"chartboost"}, true);
    EXPECT_EQ(scheduler->occasion("GameOverScreen").cutOffTimer, 60);
    EXPECT_EQ(scheduler->occasion("GameScreen").cutOffTimer, -1);
    // Moves the clock to exactly 10 s, so the requests below fall at about 10, 50 and 71 s.
    rt().advance(10000 - rt().clock().nowMs());
    EXPECT_EQ(goOn("GameOverScreen", 1), 1);  // the first always passes
    rt().advance(40000);
    // Only 40 s after the last request that went on, so it is refused. The refusal does not
    // restart the count: the next request comes 21 s after this one but 61 s after the first, and
    // passes.
    EXPECT_EQ(goOn("GameOverScreen", 1), 0);
    rt().advance(21000);
    EXPECT_EQ(goOn("GameOverScreen", 1), 1);  // 71 s
    // Exempt at any time, and it still counts as the last request.
    EXPECT_EQ(goOn("GameScreen", 1), 1);
    rt().advance(20000);
    EXPECT_EQ(goOn("GameOverScreen", 1), 0);
}

TEST_F(VXInterstitialTest, OneRequestAtATimeForThirtySecondsAtMost) {
    auto silent = add("chartboost", 1);
    silent->answer = FakeAdNetwork::Answer::Never;
    occasion("GameScreen", 1, {"chartboost"});
    platform::log::Capture log;
    scheduler->showInterstitial("GameScreen");
    EXPECT_TRUE(shows().empty());  // asked on the next frame
    rt().advance(20);
    EXPECT_EQ(shows().size(), 1u);
    EXPECT_EQ(scheduler->pending().count("chartboost"), 1u);
    scheduler->showInterstitial("GameScreen");
    EXPECT_EQ(log.count("VXAds : WARNING : Already waiting for an interstitial, ignoring call"), 1u);
    // Together with the 20 ms above this goes past the 30 s wait, after which the scheduler gives
    // the request up without an answer.
    rt().advance(30000);
    EXPECT_TRUE(scheduler->pending().empty());
    // A late failure starts no backfill.
    silent->pendingResult(false);
    // Gives a backfill request the frame it would need to show up in the log.
    rt().advance(20);
    EXPECT_TRUE(shows().empty());
    // The network still never answers; being asked again is enough to show that the scheduler
    // accepts requests once more.
    EXPECT_EQ(goOn("GameScreen", 1), 1);
}

TEST_F(VXInterstitialTest, BackfillTakesTheLowestPriorityTheLaterOnTiesAndEndsWhenAllHaveFailed) {
    auto a = add("chartboost", 1, 2);
    auto b = add("playhaven", 0, 1);  // never the first pick, but serves as backfill
    auto c = add("revmob", 0, 1);
    auto d = add("mopub", 5, 0);  // never backfill
    for (auto& n : {a, b, c, d}) n->answer = FakeAdNetwork::Answer::Fail;
    occasion("GameScreen", 1, {"chartboost", "playhaven", "revmob"});
    scheduler->showInterstitial("GameScreen");
    // Each failure leads to another request on a later frame, so the whole chain needs several
    // frames.
    rt().advance(200);
    // Only chartboost has a weight, so it is asked first. Of the two networks with priority 1 the
    // later one, revmob, goes before playhaven. Then chartboost comes up again with priority 2:
    // having failed as the first pick does not keep it from serving as backfill once.
    EXPECT_EQ(shows(), (std::vector<std::string>{"chartboost", "revmob", "playhaven", "chartboost"}));
    EXPECT_TRUE(scheduler->tried().empty());
    EXPECT_TRUE(scheduler->pending().empty());

    // A success ends the chain and empties the tried list.
    occasion("ExitScreen", 1, {"chartboost", "playhaven", "revmob", "mopub"});
    c->answer = FakeAdNetwork::Answer::Succeed;
    // Fixes the draw and the weighted first pick, so that the run is the same each time.
    rt().random().seed(3);
    scheduler->showInterstitial("ExitScreen");
    rt().advance(200);
    const auto asked = shows();
    // Must stop the test here, since back() and front() on an empty vector are undefined.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "revmob");
    // The first pick is chartboost or mopub, the only ones with a weight. Either fails and revmob
    // follows, so mopub can appear only at the front.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "mopub"), asked.front() == "mopub" ? 1 : 0);
    EXPECT_TRUE(scheduler->tried().empty());
}

TEST_F(VXInterstitialTest, AnOccasionWithoutRecordOrNetworksUsesTheDefaults) {
    platform::log::Capture log;
    // Before any network: the built-in occasion, chance 0.3, ends in the warning.
    EXPECT_EQ(goOn("", 40), 0);
    // About 29 of 100 requests get past the chance, so among 40 some reach the search for a
    // network and log this.
    EXPECT_GT(log.count("VXAds :: Warning :: Trying to display interstitial with no network enabled"), 0u);
    add("html_interstitial", 1);
    add("vungle", 1);
    scheduler->addScreensInfo(Table::record({{"GameScreen", Table::make()}}));
    EXPECT_EQ(scheduler->occasion("GameScreen").networks, VXInterstitial::defaultNetworks());
    const int asked = goOn("GameScreen", 20);
    // An empty record is not the same as no record: all 20 requests go on here, while an unknown
    // name gets the built-in chance of 0.3, as checked next.
    EXPECT_EQ(asked, 20);  // the default list lacks html_interstitial: only vungle
    EXPECT_EQ(scheduler->occasion("NoSuchScreen").probability, 0.3);
}

TEST_F(VXInterstitialTest, ModulesGetTheEventFunctionsAndPreloadForTheirOccasions) {
    fakes.add("chartboost");
    // Written out instead of using add(), which does not set the cache flag. The network has to be
    // there before the occasion is added, because adding the occasion is what triggers the
    // preload.
    scheduler->addNetwork(
        Table::record({{"name", "chartboost"}, {"enabled", true}, {"weight", 1}, {"cache", true}}));
    occasion("GameOverScreen", 1, {"chartboost"});
    EXPECT_EQ(fakes.log->back(), "chartboost:cache GameOverScreen");
    auto fake = std::static_pointer_cast<FakeAdNetwork>(vxlibrary::networkModule("chartboost"));
    std::vector<std::string> events;
    // Both subscriptions are declared after the vector their listeners hold by reference, so they
    // are destroyed before it.
    auto s1 = rt().events().addEventListener("clickedInterstitial", [&](const TableRef& e) {
        events.push_back((*e)["name"].stringOr(""));
        return false;
    });
    auto s2 = rt().events().addEventListener("closedInterstitial", [&](const TableRef& e) {
        events.push_back((*e)["name"].stringOr(""));
        return false;
    });
    fake->clicked();
    fake->closed();
    EXPECT_EQ(events, (std::vector<std::string>{"clickedInterstitial", "closedInterstitial"}));
    scheduler->interstitialEnabled(false);
    EXPECT_FALSE(fake->enabled);
}

// Debug mode sends requests to the placeholder, so chartboost can be listed for the occasion
// without ever being added as a network.
class DummyInterstitialTest : public VXInterstitialTest {
  protected:
    void SetUp() override {
        VXInterstitialTest::SetUp();
        scheduler->setDebugMode(true);
        occasion("GameScreen", 1, {"chartboost"});
        dummy = std::static_pointer_cast<vxlibrary::VXDummyInterstitial>(
            vxlibrary::networkModule(vxlibrary::VXDummyInterstitial::kName));
        for (const char* name : {"clickedInterstitial", "closedInterstitial", "system"})
            subs.push_back(rt().events().addEventListener(name, [this](const TableRef& e) {
                // System events are told apart by their type, such as applicationSuspend; the two
                // interstitial events carry no type and are recorded by name.
                events.push_back((*e)["type"].stringOr((*e)["name"].stringOr("")));
                return false;
            }));
    }
    void TearDown() override {
        // The listeners hold this fixture, so they go before the base class takes the scheduler
        // and runtime down.
        subs.clear();
        dummy.reset();
        VXInterstitialTest::TearDown();
    }
    void show() {
        // Must come before the request: while disabled, the placeholder neither shows nor answers.
        scheduler->interstitialEnabled(true);
        scheduler->showInterstitial("GameScreen");
        rt().advance(20);
    }
    std::shared_ptr<vxlibrary::VXDummyInterstitial> dummy;
    std::vector<std::string> events;
    std::vector<platform::Subscription> subs;
};

TEST_F(DummyInterstitialTest, ATapSuspendsOpensTheMakersSiteReportsAClickAndResumes) {
    show();
    ASSERT_TRUE(dummy->view());
    EXPECT_TRUE(scheduler->pending().empty());  // it answered at once
    rt().input().touch(1, platform::input::Phase::Began, 100, 300);
    rt().input().touch(1, platform::input::Phase::Ended, 100, 300);
    EXPECT_FALSE(dummy->view());
    // The click is reported between suspend and resume, so the game is already suspended when it
    // hears of it.
    EXPECT_EQ(events,
              (std::vector<std::string>{"applicationSuspend", "clickedInterstitial", "applicationResume"}));
    EXPECT_EQ(rt().services().links().opened(), std::vector<std::string>{"https://maker.example/site"});
}

TEST_F(DummyInterstitialTest, TheCloseButtonAndTheBackKeyReportAClose) {
    for (int way = 0; way < 2; ++way) {
        // Keeps the events of the first round out of the second comparison.
        events.clear();
        show();
        ASSERT_TRUE(dummy->view());
        const auto& area = rt().contentArea();
        if (way == 0) {
            // A point 22 units in from the right and top edges of the visible area, where the
            // close button is. A tap at the place used in the test above would count as a click.
            const double x = area.screenOriginX() + area.visibleWidth() - 22, y = area.screenOriginY() + 22;
            rt().input().touch(1, platform::input::Phase::Began, x, y);
            rt().input().touch(1, platform::input::Phase::Ended, x, y);
        } else {
            EXPECT_TRUE(rt().input().pressKey(platform::input::kBackKey));
        }
        EXPECT_FALSE(dummy->view());
        // Closing sends a resume with no suspend before it; the suspend belongs to the tap that
        // opens the site.
        EXPECT_EQ(events, (std::vector<std::string>{"closedInterstitial", "applicationResume"}));
    }
    EXPECT_TRUE(rt().services().links().opened().empty());
    // Keys go to the game again.
    EXPECT_FALSE(rt().input().pressKey(platform::input::kBackKey));
}

TEST_F(DummyInterstitialTest, DisabledItShowsNothingAndAnEmptySiteOpensNothing) {
    scheduler->interstitialEnabled(false);
    scheduler->showInterstitial("GameScreen");
    rt().advance(20);
    EXPECT_FALSE(dummy->view());
    EXPECT_EQ(scheduler->pending().count("dummyInterstitial"), 1u);  // never answered
    // Lets the scheduler's wait run out. Otherwise the unanswered request would make it ignore the
    // one in show().
    rt().advance(30000);
    // Changed after the placeholder was made, so this also shows that the address is not fixed at
    // creation.
    vxlibrary::global("configVX").asTable()->set("makerSite", "");
    platform::log::Capture log;
    show();
    ASSERT_TRUE(dummy->view());
    rt().input().touch(1, platform::input::Phase::Began, 100, 300);
    rt().input().touch(1, platform::input::Phase::Ended, 100, 300);
    EXPECT_TRUE(rt().services().links().opened().empty());
    EXPECT_TRUE(log.contains("WARNING : VXDummyInterstitial"));
}

}  // namespace
