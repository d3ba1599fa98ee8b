// The advert manager: one fetch of the store's document from a local server, the failures that
// register nothing while frames go on, registering each network with the managers of its kinds in
// their order, the document's fields of the wrong type, debug mode, banners and rewarded offers.

#include "vxlibrary/VXAds.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "support/RecordingAds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"
#include "vxlibrary/support/FakeAdNetwork.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXAds;

namespace {

// Chartboost carries a weight for interstitials only, vungle only the common one, and mopub is
// complete but disabled, so one document covers a kind's own weight, the fallback and the skipped
// entry.
const char* kDocument = R"({
  "configs": {"interstitial": {"cutOffTimer": 60}},
  "networks": [
    {"name": "chartboost", "type": ["interstitial", "moreGames"], "enabled": true,
     "networkParams": {"appId": "a", "appSignature": "s"}, "interstitialWeight": 3},
    {"name": "vungle", "type": ["banner", "interstitial", "incentivizedInterstitial"], "enabled": true,
     "networkParams": {"appId": "v"}, "weight": 5},
    {"name": "mopub", "type": ["interstitial"], "enabled": false, "weight": 5}
  ],
  "types": {"interstitials": {"GameOverScreen": {"prob": 0.5, "networks": ["vungle"]}}}
})";

class VXAdsTest : public test::RuntimeFixture {
  protected:
    // Also called by hand from tests that need a fresh runtime within one test. The fakes belong
    // to the fixture object, so their log goes on across such restarts.
    void SetUp() override {
        RuntimeFixture::SetUp();
        chartboost = fakes.add("chartboost");
        vungle = fakes.add("vungle");
    }
    void TearDown() override {
        chartboost.reset();
        vungle.reset();
        RuntimeFixture::TearDown();
    }
    std::shared_ptr<VXAds> loadWith(const std::string& url, double timeoutSeconds = 0) {
        test::publishAdvertGlobals(url);
        // The time-out has to be set between publishing the globals and load(), since load() may
        // start the fetch at once. Zero leaves the published configuration as it is.
        if (timeoutSeconds > 0)
            vxlibrary::global("configVXAds").asTable()->set("timeoutSeconds", timeoutSeconds);
        return VXAds::load();
    }
    // Frames run while the answer is on its way; returns when it has been handled.
    void settle(const std::shared_ptr<VXAds>& ads) {
        // Each round waits up to 20 ms for the network and then advances the runtime by 16, which
        // lets the answer be handled. With 500 rounds the waiting ends after about 10 seconds, so
        // a stuck fetch fails the assertion below and does not hang the test.
        for (int i = 0; i < 500 && ads->fetchInFlight(); ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().advance(16);
        }
        ASSERT_FALSE(ads->fetchInFlight());
    }
    // Counts registrations, not networks: with kDocument chartboost and vungle would each count
    // twice, giving 4. Banners are left out.
    std::size_t registered(VXAds& ads) {
        return ads.interstitial().networks().size() + ads.moreGames().networks().size() +
               ads.incentivized().networks().size();
    }

    test::LocalServer server;
    test::FakeNetworks fakes;
    std::shared_ptr<test::FakeAdNetwork> chartboost, vungle;
};

TEST_F(VXAdsTest, FetchesTheStoresDocumentOnceAndRegistersEachNetworkForItsKinds) {
    // The answer is in place before loadWith(), because the fetch is already in flight when that
    // returns.
    server.answer("/ads/myzuu-ads-and.json", {200, kDocument, "application/json"});
    platform::log::Capture log;
    auto ads = loadWith(server.url("/ads/myzuu-ads-and.json"));
    EXPECT_TRUE(ads->fetchInFlight());
    settle(ads);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");

    // Per kind, in the order banner, interstitial, more games, rewarded video; only the scheduler
    // gives the click and close functions. The banner rotator of this build registers nothing.
    EXPECT_EQ(*fakes.log, (std::vector<std::string>{"chartboost:init+callbacks", "chartboost:init",
                                                    "vungle:init+callbacks", "vungle:init"}));
    const auto& scheduled = ads->interstitial().networks();
    ASSERT_EQ(scheduled.size(), 2u);  // mopub is not enabled
    // Chartboost's own interstitialWeight of 3 is used; the entry has no common weight.
    EXPECT_EQ(scheduled.at("chartboost").interstitialWeight, 3);
    EXPECT_EQ(scheduled.at("vungle").interstitialWeight, 5);                     // the common weight
    EXPECT_EQ(ads->moreGames().networks().at("chartboost").moreGamesWeight, 1);  // not the common one
    // Vungle gives no weight for rewarded videos, so its common weight of 5 serves here as it does
    // for interstitials.
    EXPECT_EQ(ads->incentivized().networks().at("vungle").incentivizedInterWeight, 5);
    EXPECT_TRUE(ads->hasMoreGamesNetwork());
    EXPECT_EQ(ads->interstitial().cutOffTime(), 60);
    EXPECT_EQ(ads->interstitial().occasion("GameOverScreen").probability, 0.5);
    // The occasion names no cutOffTimer, so it takes the 60 from configs.interstitial.
    EXPECT_EQ(ads->interstitial().occasion("GameOverScreen").cutOffTimer, 60);
    EXPECT_TRUE(log.contains("Nothing for now") == false);  // no incentivizedInterstitial configuration

    // Never fetched again: not on resume, not on a second load.
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    // A second load hands back the manager that already exists, which is why no second request
    // follows.
    EXPECT_EQ(VXAds::load(), ads);
    rt().advance(1000);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(VXAdsTest, AFailedFetchRegistersNothingAndFramesRunMeanwhile) {
    test::RefusingPort refusing;
    server.answer("/missing", {404, kDocument});
    server.answer("/bad", {200, "{not json", "application/json"});
    server.answer("/empty", {200, ""});
    server.answer("/list", {200, "[1, 2]", "application/json"});
    // The last field keeps the answer back until server.release(), so this request can only end by
    // its time-out.
    server.answer("/held", {200, kDocument, "application/json", {}, true});
    const std::string failed = "VXAds :: Error ::  Download of ads information failed";
    const std::string invalid = "VXAds :: Error :: Ad info response contained invalid json";
    // Two cases sit close to the line between the messages. An empty body with status 200 counts
    // as a failed download, while "[1, 2]" is valid JSON but reports invalid json because the
    // document must be an object.
    struct Case {
        std::string url;
        std::string line;
    } cases[] = {
        {server.url("/missing"), failed},
        {server.url("/bad"), invalid},
        {server.url("/empty"), failed},
        {server.url("/list"), invalid},
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/ads", failed},
        {server.url("/held"), failed},  // held past the time-out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case gets a new runtime and a new manager. The calls stay paired: this TearDown()
        // closes the SetUp() before it, and the framework's final one closes the last SetUp()
        // here.
        TearDown();
        SetUp();
        // Made anew in each round, so the count of one further down belongs to this case alone.
        platform::log::Capture log;
        // One second is well inside the limit of settle(), so the held answer times out before the
        // helper gives up.
        auto ads = loadWith(c.url, 1);
        const auto frames = rt().frameCount();
        settle(ads);
        EXPECT_GT(rt().frameCount(), frames);
        EXPECT_EQ(log.count(c.line), 1u);
        EXPECT_EQ(registered(*ads), 0u);
        // The log is shared by all rounds, so an initialisation in an earlier case would show here
        // as well.
        EXPECT_TRUE(fakes.log->empty());
        // Adverts stay off: a request whose chance comes up finds no network.
        for (int i = 0; i < 40; ++i) ads->showInterstitial("GameOverScreen");
        // Whether a single request goes ahead is down to chance, so the test asks for at least one
        // warning from 40 requests and not for an exact number. At a chance of 0.5, for example,
        // 40 misses in a row would come up about once in 10^12 runs.
        EXPECT_GT(log.count("VXAds :: Warning :: Trying to display interstitial with no network enabled"),
                  0u);
    }
    // Comes after the loop because an earlier release would let the held case succeed instead of
    // timing out.
    server.release();
}

TEST_F(VXAdsTest, AnAnswerWhoseManagerHasGoneIsDropped) {
    server.answer("/held", {200, kDocument, "application/json", {}, true});
    auto ads = loadWith(server.url("/held"));
    std::weak_ptr<VXAds> weak = ads;
    // The manager has two owners here, the published global and the local pointer, and both must
    // let go. That the weak pointer then expires proves that the request in flight does not keep
    // the manager alive.
    vxlibrary::publish(VXAds::kGlobal, Value());
    ads.reset();
    EXPECT_TRUE(weak.expired());
    // Released only now, so that the answer arrives when its manager no longer exists.
    server.release();
    // Runs until the request has left the queue, for at most 50 rounds of 20 ms, or about a
    // second. Without this the empty log below could merely mean that the answer had not come yet.
    for (int i = 0; i < 50 && rt().http().pending() > 0; ++i) {
        rt().http().waitForCompletion(std::chrono::milliseconds(20));
        rt().advance(16);
    }
    EXPECT_TRUE(fakes.log->empty());
}

TEST_F(VXAdsTest, NoAddressForTheStoreSendsNothing) {
    auto ads = loadWith("");
    // An empty address is settled inside load(): nothing is in flight even before the first frame.
    EXPECT_FALSE(ads->fetchInFlight());
    rt().advance(100);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(registered(*ads), 0u);  // no house adverts on this platform either
}

TEST_F(VXAdsTest, ADocumentAddressOverPlainHttpToAnotherHostIsNotFetched) {
    platform::log::Capture log;
    // The other tests do fetch over plain http, but from the local machine; here the host is a
    // different one. The refusal comes before any request is queued, so pending() is 0 at once.
    auto ads = loadWith("http://ads.example/myzuu-ads-and.json");
    EXPECT_FALSE(ads->fetchInFlight());
    EXPECT_EQ(rt().http().pending(), 0u);
    EXPECT_EQ(log.count("WARNING : VXAds : init - the advert document's address is not an https address"),
              1u);
    EXPECT_EQ(registered(*ads), 0u);
}

TEST_F(VXAdsTest, FieldsOfTheWrongTypeAreSkippedWithAWarning) {
    platform::log::Capture log;
    auto ads = loadWith("");
    // Handing the text straight to applyDocument() leaves out the network, so the warnings counted
    // below come from reading the document and not from a download.
    ads->applyDocument(R"({
      "configs": {"interstitial": {"cutOffTimer": "soon"}, "banner": 3},
      "networks": [
        {"name": "chartboost", "type": ["interstitial"], "enabled": "yes", "weight": 5},
        {"name": "vungle", "type": ["interstitial", 7], "enabled": true, "networkParams": {"appId": "v"},
         "weight": "5", "interstitialBackfillPriority": "high"},
        "not an entry"
      ],
      "types": {"interstitials": {"ExitScreen": {"prob": "often", "networks": "vungle"}, "GameScreen": 4}}
    })");
    // "soon" is not a number, so the cut-off stays at -1, its value when none is set.
    EXPECT_EQ(ads->interstitial().cutOffTime(), -1);
    const auto& scheduled = ads->interstitial().networks();
    ASSERT_EQ(scheduled.size(), 1u);  // chartboost's "yes" is not true
    // The string "5" is not converted to a number. The entry is still registered, with weight 0
    // and its default backfill priority of 1.
    EXPECT_EQ(scheduled.at("vungle").interstitialWeight, 0);
    EXPECT_EQ(scheduled.at("vungle").interstitialBackfillPriority, 1);
    const auto& exit = ads->interstitial().occasion("ExitScreen");
    EXPECT_EQ(exit.probability, 1);
    // A bare string is not taken as a list of one, so the occasion falls back to the default
    // networks, just as its unusable "prob" falls back to 1.
    EXPECT_EQ(exit.networks, vxlibrary::VXInterstitial::defaultNetworks());
    // The document holds ten values of an unexpected type. The bound is a minimum, so the exact
    // number and wording of the warnings may vary.
    EXPECT_GE(log.count("WARNING : VXAds : init - "), 7u);
}

TEST_F(VXAdsTest, AlertAndSoundKindsOnlyPrintAndADisabledEntryGoesNowhere) {
    platform::log::Capture log;
    auto ads = loadWith("");
    ads->applyDocument(R"({"networks": [
        {"name": "x", "type": ["alert", "sound"], "enabled": true},
        {"name": "vungle", "type": ["interstitial", "incentivizedInterstitial"], "enabled": false,
         "networkParams": {"appId": "v"}, "weight": 1}]})");
    // One entry may name several kinds. Each of these two prints its line once and adds nothing to
    // the managers that registered() counts.
    EXPECT_EQ(log.count("alert network"), 1u);
    EXPECT_EQ(log.count("sound network"), 1u);
    EXPECT_EQ(registered(*ads), 0u);
}

TEST_F(VXAdsTest, DebugModeNeedsBothSwitches) {
    const char* debugDocument = R"({"configs": {"debug": true},
        "networks": [{"name": "vungle", "type": ["interstitial", "incentivizedInterstitial"],
                      "enabled": true, "networkParams": {"appId": "v"}, "weight": 1}]})";
    {
        platform::log::Capture log;
        auto ads = loadWith("");
        ads->applyDocument(debugDocument);
        // Only the document asks for debug mode in this half; the published globals do not, so the
        // real network is registered.
        EXPECT_FALSE(ads->interstitial().debugMode());
        EXPECT_EQ(ads->interstitial().networks().count("vungle"), 1u);
    }
    // The braces above have already ended the first manager and its log capture, so neither
    // reaches into the new runtime.
    TearDown();
    SetUp();
    platform::log::Capture log;
    // Called directly because loadWith() passes only the address, while the second argument turns
    // on the application's own switch.
    test::publishAdvertGlobals("", true);
    auto ads = VXAds::load();
    ads->applyDocument(debugDocument);
    EXPECT_TRUE(ads->interstitial().debugMode());
    EXPECT_EQ(log.count("VXAds :: Warning ::  Using Dummy Ads !!!"), 1u);
    EXPECT_EQ(
        log.count("VXInterstitial :: Warning :: Interstitial in Debug Mode, will load only Dummy Module"),
        1u);
    // The placeholder alone for interstitials; rewarded videos register as usual.
    ASSERT_EQ(ads->interstitial().networks().size(), 1u);
    EXPECT_EQ(ads->interstitial().networks().count("dummyInterstitial"), 1u);
    // Debug mode replaces networks for interstitials only, so the same vungle entry that is
    // missing there is present here.
    EXPECT_EQ(ads->incentivized().networks().count("vungle"), 1u);
}

TEST_F(VXAdsTest, BannersHideForInterstitialsAndSuspendsAndMovesRecordOnlyWhileHidden) {
    auto ads = loadWith("");
    auto rotator = std::make_shared<test::RecordingAdsBackend>();
    ads->setBannerRotator(rotator);
    // While no banner is up the new position is only kept, so the rotator is not called.
    ads->setBannerPosition(10, 20);
    EXPECT_FALSE(ads->showingBanner());
    EXPECT_EQ(rotator->shows, 0);
    ads->showBanner();
    ads->showBanner();
    // The second showBanner() finds the banner already up and does not reach the rotator, so two
    // calls make one show.
    EXPECT_EQ(rotator->shows, 1);
    // Moving a visible banner costs one hide and one show, which takes the counts from 0 and 1 to
    // 1 and 2.
    ads->setBannerPosition(0, 0);  // hidden and shown again
    EXPECT_EQ(rotator->hides, 1);
    EXPECT_EQ(rotator->shows, 2);
    // This document registers no interstitial network, yet the request takes the banner down and
    // brings hides to 2.
    ads->showInterstitial("GameScreen");
    EXPECT_FALSE(ads->showingBanner());
    EXPECT_EQ(rotator->hides, 2);
    ads->setBannerRotator(nullptr);  // the recorder would show it again
    ads->showBanner();
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_FALSE(ads->showingBanner());
    rt().dispatchSystemEvent(platform::kApplicationResume);
    EXPECT_FALSE(ads->showingBanner());
}

TEST_F(VXAdsTest, ARewardedOfferCallsBackExactlyOnce) {
    auto ads = loadWith("");
    ads->applyDocument(R"({"networks": [{"name": "vungle", "type": ["incentivizedInterstitial"],
        "enabled": true, "networkParams": {"appId": "v"}, "incentivizedInterstitialWeight": 2}]})");
    std::vector<std::string> outcomes;
    // A call without arguments is recorded as "" and a value that is not a string as "?", so a
    // wrong call shows up in the list and is not lost.
    auto result = Value(platform::makeFunction(
        [&](const platform::Values& a) { outcomes.push_back(a.empty() ? "" : a[0].stringOr("?")); }));
    const Value type(vxlibrary::kVXAdsIncentivizedInterstitialType);

    // Nothing ready: "not available" on the next frame, once.
    EXPECT_TRUE(ads->getIncentivizedOfferTypesAvaible()->length() == 0);
    ads->showIncentivizedOffer(result, type);
    // The callback must not run inside showIncentivizedOffer() itself, so a caller can finish its
    // own work before the outcome arrives.
    EXPECT_TRUE(outcomes.empty());
    rt().advance(50);
    EXPECT_EQ(outcomes, std::vector<std::string>{VXAds::kOfferNotAvailable});

    // Ready: the network's outcome, once, however often the network reports.
    outcomes.clear();
    vungle->offer = true;
    EXPECT_TRUE(ads->hasIncentivizedOfferAvailable());
    ads->showIncentivizedOffer(result, type);
    // The fake keeps the function it was given when the video was shown. Calling an empty one
    // would throw, so the test stops here if there is none.
    ASSERT_TRUE(vungle->video);
    vungle->video(Value("completed"));
    // The network reports a second time, and the list below must still hold a single "completed".
    vungle->video(Value("completed"));
    rt().advance(50);
    EXPECT_EQ(outcomes, std::vector<std::string>{"completed"});
    // Options: none asks for a close button, options without one for none.
    ads->showIncentivizedOffer(result, type, Value(Table::make()));
    ads->showIncentivizedOffer(result, type, Value(Table::record({{"showCloseButton", true}})));
    // The three entries belong to three calls. The third from the end is the earlier offer without
    // options, then comes the empty table, then the table with showCloseButton set to true.
    EXPECT_EQ(fakes.log->at(fakes.log->size() - 3), "vungle:video closable");
    EXPECT_EQ(fakes.log->at(fakes.log->size() - 2), "vungle:video unclosable");
    EXPECT_EQ(fakes.log->back(), "vungle:video closable");
    // Another type does nothing; a missing function or type is an argument error.
    const auto before = fakes.log->size();
    ads->showIncentivizedOffer(result, Value("kOtherType"));
    // An unknown type is ignored without a log entry, whereas the null arguments below throw.
    EXPECT_EQ(fakes.log->size(), before);
    EXPECT_THROW(ads->showIncentivizedOffer(Value(), type), platform::LibraryError);
    EXPECT_THROW(ads->showIncentivizedOffer(result, Value()), platform::LibraryError);
}

TEST_F(VXAdsTest, MoreGamesNeedAWeightAboveZeroAndTheirCloseIsPosted) {
    auto ads = loadWith("");
    ads->applyDocument(R"({"networks": [{"name": "chartboost", "type": ["moreGames"], "enabled": true,
        "networkParams": {"appId": "a", "appSignature": "s"}, "moreGamesWeight": 0}]})");
    // A weight of 0 still initialises the network, as the "chartboost:init" entry shows, but it
    // does not count as one that can be offered.
    EXPECT_FALSE(ads->hasMoreGamesNetwork());
    ads->showMoreGames();
    // The last entry is still the initialisation, so showMoreGames() asked nothing of the network.
    EXPECT_EQ(fakes.log->back(), "chartboost:init");
    int posted = 0;
    auto centre = vxlibrary::VXNotification::shared();
    auto handler = platform::makeFunction([&](const platform::Values&) { ++posted; });
    centre->registerHandler(vxlibrary::kMoreGamesClosedNotification, Value(), handler);
    // The close function is handed over at registration, so it exists although no more games page
    // was ever shown.
    ASSERT_TRUE(chartboost->moreGamesClosed);
    chartboost->moreGamesClosed();
    EXPECT_EQ(posted, 1);
}

}  // namespace

TEST_F(VXAdsTest, ANativeWrapperThatRefusesItsParametersIsSkippedAndTheRestOfTheDocumentApplies) {
    auto ads = loadWith("");
    platform::log::Capture log;
    // The entry that fails comes first, so finding the other two registered proves that reading
    // went on after it. The fixture adds no fake for jumptap or smaato, unlike chartboost.
    ads->applyDocument(R"({"networks": [
        {"name": "jumptap", "type": ["interstitial"], "enabled": true, "networkParams": {"appId": "j"},
         "weight": 1},
        {"name": "smaato", "type": ["interstitial"], "enabled": true,
         "networkParams": {"phoneInterstitialId": "s"}, "weight": 1},
        {"name": "chartboost", "type": ["interstitial"], "enabled": true, "weight": 1}]})");
    // The line carries both the name of the skipped network and the wrapper's own message, so the
    // error is caught per entry and its reason is kept.
    EXPECT_TRUE(
        log.contains("WARNING : VXInterstitial : addNetwork - network 'jumptap' skipped: VXAds :: Error "
                     ":: VXJumpTap requires at least one bannerId or one interstitialId"))
        << log.text();
    const auto& scheduled = ads->interstitial().networks();
    EXPECT_EQ(scheduled.count("jumptap"), 0u);
    EXPECT_EQ(scheduled.count("smaato"), 1u);
    EXPECT_EQ(scheduled.count("chartboost"), 1u);
}
