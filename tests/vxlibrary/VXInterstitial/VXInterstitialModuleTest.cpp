// The interstitial network-module template under the real scheduler: it never answers, so the
// scheduler refuses further requests until its own 30 s wait clears the first, and being enabled
// or cached has no effect.

#include "vxlibrary/VXInterstitial/VXInterstitialModule.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXInterstitial;

class VXInterstitialModuleTest : public test::RuntimeFixture {};

TEST_F(VXInterstitialModuleTest, SchedulerStaysBusyUntilItsOwnWaitClearsTheUnansweredRequest) {
    auto module = std::make_shared<vxlibrary::VXInterstitialModule>();
    EXPECT_FALSE(vxlibrary::hasNetworkModule(vxlibrary::VXInterstitialModule::kName))
        << "the scheduler's table does not list the template";
    // Under a name the scheduler serves, as a module made from the template would be.
    vxlibrary::setNetworkModule("chartboost", module);
    auto scheduler = VXInterstitial::create();
    scheduler->addNetwork(Table::record(
        {{"name", "chartboost"}, {"enabled", true}, {"interstitialWeight", 1}, {"cache", true}}));
    scheduler->addScreensInfo(Table::record(
        {{"GameScreen", Table::record({{"prob", 1}, {"networks", Table::list({Value("chartboost")})}})}}));
    const auto drawn = rt().stage().root()->numChildren();

    platform::log::Capture log;
    scheduler->interstitialEnabled(true);
    scheduler->showInterstitial("GameScreen");
    rt().advance(100);
    EXPECT_EQ(scheduler->pending().count("chartboost"), 1u) << "asked, and never answered";
    EXPECT_EQ(rt().stage().root()->numChildren(), drawn) << "nothing shows";

    scheduler->showInterstitial("GameScreen");
    EXPECT_TRUE(log.contains("VXAds : WARNING : Already waiting for an interstitial, ignoring call"));

    rt().advance(VXInterstitial::kPendingMs);
    EXPECT_TRUE(scheduler->pending().empty()) << "the scheduler's wait cleared it";
    log.clear();
    scheduler->showInterstitial("GameScreen");
    rt().advance(20);
    EXPECT_FALSE(log.contains("Already waiting"));
    EXPECT_EQ(scheduler->pending().count("chartboost"), 1u);
    vxlibrary::setNetworkModule("chartboost", nullptr);
}
