// The banner rotator: weighted picks, backfill by priority, the request timer, hides that cancel,
// cycling, late and stray reports, and what it draws for a client library's answer (document,
// style, viewport, page address and the filter of the pop-up's loads).

#include "vxlibrary/VXAds/VXBanner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/HouseAdverts.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds/VXDummyBanner.hpp"
#include "vxlibrary/support/FakeAdNetwork.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXBanner;

namespace {

// A banner network module that logs each show and answers as told.
class FakeBannerNetwork : public vxlibrary::VXAdNetworkModule {
  public:
    // Never keeps the callback in result, so a test can report later by calling it by hand.
    // Succeed and Fail call it inside showBanner, before that call returns to the rotator.
    enum class Answer { Never, Succeed, Fail };
    FakeBannerNetwork(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}
    std::string networkName() const override { return name_; }
    void init(const TableRef& params, Callback, Callback) override { this->params = params; }
    // The name is logged and the callback stored before any answer is given, so the log holds the
    // requests in the order they were made, whatever an answer sets off.
    void showBanner(double x, double y, std::optional<vxlibrary::AnchorPoint> a, BannerResult r) override {
        log_->push_back(name_);
        shownAt = {x, y};
        anchor = a;
        result = std::move(r);
        if (answer != Answer::Never) result(answer == Answer::Succeed, name_);
    }
    // Counts the hides that reach the module, not the calls of the rotator's own hideBanner: a
    // hide that finds no banner up leaves this number alone.
    void hideBanner() override { ++hides; }

    Answer answer = Answer::Succeed;
    TableRef params;
    std::pair<double, double> shownAt;
    std::optional<vxlibrary::AnchorPoint> anchor;
    BannerResult result;
    int hides = 0;

  private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// One page the rotator asked to open. The filter is kept with it, so a test can question it about
// addresses after the page was drawn.
struct Shown {
    double x, y, width, height;
    std::string address;
    VXBanner::AddressFilter filter;
};

// Gives the rotator two page operations in place of a real pop-up: opening a page adds a record to
// pages, closing one raises closes. Time moves when a test advances the runtime, which is how the
// delayed steps and timers are checked.
class VXBannerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The address given here is the one a tap on the debug placeholder opens.
        test::publishAdvertGlobals("", false, "https://maker.example/");
        banner = VXBanner::create();
        banner->setPageOperations({[this](double x, double y, double w, double h, const std::string& address,
                                          VXBanner::AddressFilter filter) {
                                       pages.push_back({x, y, w, h, address, std::move(filter)});
                                   },
                                   [this] { ++closes; }});
    }
    // The fakes keep result callbacks of the rotator, so both are dropped before the base fixture
    // takes down what it set up.
    void TearDown() override {
        banner.reset();
        fakes.clear();
        RuntimeFixture::TearDown();
    }
    // The module must be set under its name before addNetwork, which looks it up by that name and
    // only warns when there is none. Calls to this helper also fix the order of registration,
    // which matters where backfill priorities are equal.
    std::shared_ptr<FakeBannerNetwork> fake(
        const std::string& name, double weight, double priority,
        FakeBannerNetwork::Answer answer = FakeBannerNetwork::Answer::Succeed) {
        auto f = std::make_shared<FakeBannerNetwork>(name, log);
        f->answer = answer;
        vxlibrary::setNetworkModule(name, f);
        fakes[name] = f;
        banner->addNetwork(entry(name, weight, priority));
        return f;
    }
    // Without params the entry has no networkParams key at all, which is how the tests describe a
    // client library that was left unconfigured.
    static TableRef entry(const std::string& name, double weight, double priority,
                          TableRef params = nullptr) {
        auto e = Table::record({{"name", name},
                                {"type", Value(Table::list({"banner"}))},
                                {"enabled", true},
                                {"bannerWeight", weight},
                                {"bannerBackfillPriority", priority}});
        if (params) e->set("networkParams", params);
        return e;
    }
    // Each pair becomes one advert with its image and link, in the order given. The rotator goes
    // through them in that order as it cycles.
    static TableRef houseParams(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        auto list = Table::make();
        for (const auto& [image, link] : pairs)
            list->append(Table::record({{"image", image}, {"link", link}}));
        return Table::record({{"ads", Value(list)}});
    }
    // Reads back the document last written for the pop-up. A missing path or an unreadable file
    // gives an empty string, so a search in it fails as an ordinary expectation instead of
    // stopping the test.
    std::string page() const {
        auto file = rt().files().pathFor(VXBanner::kPageFile, platform::Folder::Temporary);
        return file ? platform::Files::read(*file).value_or("") : "";
    }
    platform::Runtime& rt() const { return *runtime_; }

    // One list shared by all fakes, so requests to different networks stand in a single order.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::map<std::string, std::shared_ptr<FakeBannerNetwork>> fakes;
    std::shared_ptr<VXBanner> banner;
    std::vector<Shown> pages;
    int closes = 0;
};

using Answer = FakeBannerNetwork::Answer;
using Strings = std::vector<std::string>;

TEST_F(VXBannerTest, PicksByWeightAndNeverAWeightOfZero) {
    fake("mopub", 3, 1);
    fake("mmedia", 1, 1);
    fake("smaato", 0, 1);
    std::map<std::string, int> picks;
    // The hide in each round takes the banner down, so that the next show makes a fresh pick.
    for (int i = 0; i < 4000; ++i) {
        banner->showBanner();
        ++picks[banner->currentNetwork()];
        banner->hideBanner();
    }
    // Uses count because picks["smaato"] would insert the key it is meant to find missing.
    EXPECT_EQ(picks.count("smaato"), 0u);
    // Weights 3 and 1 add up to 4, so mopub's share is 3/4. Over 4000 rounds the standard
    // deviation of a share is about 0.007, so a margin of 0.03 is more than four of them and a
    // chance failure is very rare.
    EXPECT_NEAR(picks["mopub"] / 4000.0, 0.75, 0.03);
    EXPECT_NEAR(picks["mmedia"] / 4000.0, 0.25, 0.03);
}

TEST_F(VXBannerTest, NoNetworkWithAWeightWarnsAndStartsNothing) {
    fake("mopub", 0, 1);
    platform::log::Capture capture;
    // The first show has only a weight of 0 to pick from, the second names a network that was not
    // added. Both end in the same warning, hence the count of two.
    banner->showBanner();
    banner->showBanner("jumptap");  // not registered
    EXPECT_EQ(capture.count("VXAds :: Warning : Trying to display banner from unavailable network or no "
                            "network enabled"),
              2u);
    EXPECT_FALSE(banner->requestOutstanding());
    EXPECT_TRUE(log->empty());
}

TEST_F(VXBannerTest, FailuresBackfillByPriorityUntilNoCandidateIsLeft) {
    fake("mopub", 0, 1, Answer::Fail);   // A: weight 0 still backfills
    fake("mmedia", 1, 2, Answer::Fail);  // B
    fake("smaato", 0, 3, Answer::Fail);  // C
    fake("amazon", 0, 0, Answer::Fail);  // priority 0: never by backfill
    // The backfill goes from the lowest priority number upwards and does not leave out the network
    // that failed first: mmedia is asked by name, then mopub (1), mmedia again (2) and smaato (3).
    // That makes four requests, with amazon at priority 0 never among them.
    banner->showBanner("mmedia");
    EXPECT_EQ(*log, Strings{"mmedia"});  // the failure waits a millisecond
    // Each failure is handled in a delayed step of its own, so the clock moves on in many small
    // frames to let the whole chain run out.
    for (int i = 0; i < 20; ++i) rt().advance(16);
    EXPECT_EQ(*log, (Strings{"mmedia", "mopub", "mmedia", "smaato"}));
    EXPECT_TRUE(banner->backfillList().empty());
    EXPECT_FALSE(banner->requestOutstanding());
    rt().advance(20000);  // no timer is left to ask again
    EXPECT_EQ(log->size(), 4u);
}

TEST_F(VXBannerTest, EqualPrioritiesBackfillTheNetworkRegisteredLast) {
    fake("mopub", 1, 5, Answer::Fail);
    fake("mmedia", 0, 2);
    fake("smaato", 0, 2);
    banner->showBanner("mopub");
    rt().advance(16);
    // mmedia and smaato share priority 2 and the later registration wins. The success ends the
    // chain, so neither mmedia nor mopub with its priority of 5 is asked afterwards.
    EXPECT_EQ(*log, (Strings{"mopub", "smaato"}));
    EXPECT_TRUE(banner->backfillList().empty());  // cleared by the success
}

TEST_F(VXBannerTest, ARequestWithoutAnswerFailsAfterItsTimeOut) {
    auto silent = fake("mopub", 1, 2, Answer::Never);
    fake("mmedia", 0, 1);
    banner->showBanner();
    ASSERT_EQ(banner->requestState("mopub"), VXBanner::RequestState::Waiting);
    // The two advances stand on either side of the deadline: 20 ms before it nothing has changed,
    // and 20 ms after it the failure and its backfill have both happened.
    rt().advance(VXBanner::kRequestTimeoutMs - 20);
    EXPECT_EQ(*log, Strings{"mopub"});
    rt().advance(40);
    EXPECT_EQ(*log, (Strings{"mopub", "mmedia"}));
    EXPECT_EQ(silent->hides, 1);  // the failure hid its banner first
    EXPECT_FALSE(banner->requestOutstanding());
    // Its answer, when it comes at last, is late.
    platform::log::Capture capture;
    // Calls the callback kept from the first request. That request has already failed, so the
    // report finds nothing waiting and ends in a warning.
    silent->result(true, "mopub");
    EXPECT_TRUE(
        capture.contains("VXBanner :: Warning :: Somehow reached an unreachable state (late response)"));
}

TEST_F(VXBannerTest, OnlyARequestsOwnReportStopsItsTimer) {
    auto silent = fake("mopub", 1, 2, Answer::Never);
    fake("mmedia", 0, 1);
    banner->showBanner("mopub");
    // A stray success from a network that was not asked: late, and the waiting request keeps its
    // timer, so it still fails in time and the rotator is not blocked.
    platform::log::Capture capture;
    banner->report(true, "smaato");
    EXPECT_TRUE(capture.contains("(late response)"));
    rt().advance(VXBanner::kRequestTimeoutMs + 50);
    EXPECT_EQ(*log, (Strings{"mopub", "mmedia"}));
    // A hide and a new show prove that the rotator takes requests again: after mopub and mmedia,
    // the third entry in the log is this show.
    banner->hideBanner();
    banner->showBanner("mopub");
    EXPECT_EQ(log->size(), 3u);
}

TEST_F(VXBannerTest, AStrayFailureHidesWhatShowsAndAsksNothing) {
    auto shown = fake("mopub", 1, 1);
    fake("mmedia", 0, 1);
    banner->setConfiguration(Table::record({{"cyclingPeriod", 5}}));
    banner->showBanner();
    ASSERT_TRUE(banner->cycling());
    // mmedia was not asked for anything, yet its failure takes down the mopub banner and ends the
    // cycling. Because no request of its own had failed, no backfill follows.
    banner->report(false, "mmedia");
    // Long enough for a delayed failure step to run, so a log of one entry means that no backfill
    // was asked, not that it was still to come.
    rt().advance(16);
    EXPECT_EQ(shown->hides, 1);
    EXPECT_FALSE(banner->cycling());
    EXPECT_EQ(log->size(), 1u);
}

TEST_F(VXBannerTest, AHideCancelsTheWaitingRequestAndItsAnswerHidesAgain) {
    auto slow = fake("mopub", 1, 1, Answer::Never);
    // With a backfill priority of 2 this network would turn up in the log if the cancelled request
    // were treated as an ordinary failure.
    fake("mmedia", 0, 2);
    banner->showBanner();
    banner->hideBanner();
    EXPECT_EQ(banner->requestState("mopub"), VXBanner::RequestState::Canceled);
    EXPECT_EQ(slow->hides, 1);
    // A show now waits for the cancelled request; its success then hides once more.
    banner->showBanner();
    // The rotator holds one request at a time, and a cancelled one still counts until it is
    // answered or times out. The second show is therefore remembered and not sent yet.
    EXPECT_EQ(log->size(), 1u);
    // Changes only what the next showBanner of the fake does. The request already waiting is
    // answered by the direct call that follows.
    slow->answer = Answer::Succeed;
    slow->result(true, "mopub");
    EXPECT_EQ(slow->hides, 1);  // nothing was up: the hide found no banner
    EXPECT_FALSE(banner->requestOutstanding());
    // The remembered show goes out in a later step, not inside the report, so the clock has to
    // move before the second request appears.
    rt().advance(16);
    EXPECT_EQ(*log, (Strings{"mopub", "mopub"}));  // the show that waited
    EXPECT_TRUE(banner->bannerUp());
}

TEST_F(VXBannerTest, ACancelledRequestThatTimesOutAsksNoBackfill) {
    fake("mopub", 1, 1, Answer::Never);
    fake("mmedia", 0, 2);
    banner->showBanner();
    banner->hideBanner();
    // The timer keeps running after a hide. It is what frees the rotator from a cancelled request
    // that nobody answers, and mmedia, though it could be backfilled, stays out of the log.
    rt().advance(VXBanner::kRequestTimeoutMs + 50);
    EXPECT_EQ(*log, Strings{"mopub"});
    EXPECT_FALSE(banner->requestOutstanding());
}

TEST_F(VXBannerTest, AHideBetweenAFailureAndItsBackfillKeepsTheBannersHidden) {
    fake("mopub", 1, 1, Answer::Fail);
    fake("mmedia", 0, 2);
    banner->showBanner();
    banner->hideBanner();  // within the millisecond before the failure is handled
    rt().advance(16);
    // mmedia stands ready at priority 2, so a log with mopub alone shows that the hide also called
    // off the backfill that was about to start.
    EXPECT_EQ(*log, Strings{"mopub"});
    EXPECT_FALSE(banner->requestOutstanding());
}

TEST_F(VXBannerTest, CyclingReplacesTheBannerAfterItsPeriod) {
    struct Case {
        TableRef configuration;
        double periodMs;  // 0: never cycles
    };
    // The period is configured in seconds: 5 gives 5000 ms. Without the key the rotator cycles
    // every 30 seconds, while zero and negative values turn cycling off.
    const Case cases[] = {{Table::record({{"cyclingPeriod", 5}}), 5000},
                          {Table::make(), 30000},
                          {Table::record({{"cyclingPeriod", 0}}), 0},
                          {Table::record({{"cyclingPeriod", -2}}), 0}};
    for (const auto& c : cases) {
        log->clear();
        // Each case starts with a new rotator, because networks and configuration stay with the
        // object. It gets no page operations, which a fake module does not need.
        banner = VXBanner::create();
        fakes.clear();
        auto shown = fake("mopub", 1, 1);
        banner->setConfiguration(c.configuration);
        banner->showBanner();
        if (c.periodMs == 0) {
            rt().advance(60000);
            EXPECT_EQ(log->size(), 1u);
            EXPECT_EQ(shown->hides, 0);
            continue;
        }
        // Checks 50 ms before the period and 50 ms after it: for 5 seconds, one request by 4950 ms
        // and two by 5050 ms.
        rt().advance(c.periodMs - 50);
        EXPECT_EQ(log->size(), 1u);
        rt().advance(100);
        EXPECT_EQ(log->size(), 2u) << c.periodMs;
        EXPECT_EQ(shown->hides, 1);
        banner->hideBanner();
    }
}

// A module receives the position and anchor as they were set and places its banner itself. The
// rotator opens no page for it, so bannerUp is true while popupUp stays false.
TEST_F(VXBannerTest, NetworkModulesGetThePositionAndAnchorOfTheirRequest) {
    auto shown = fake("mopub", 1, 1);
    banner->setBannerPosition(160, 480);
    banner->setAnchorPoint({0.5, 1});
    banner->showBanner();
    EXPECT_EQ(shown->shownAt, std::make_pair(160.0, 480.0));
    ASSERT_TRUE(shown->anchor);
    EXPECT_EQ(shown->anchor->dy, 1);
    EXPECT_TRUE(banner->bannerUp());
    EXPECT_FALSE(banner->popupUp());
}

TEST_F(VXBannerTest, RegistersKnownEnabledEntriesAndReplacesByName) {
    platform::log::Capture capture;
    fake("mopub", 1, 1);
    auto disabled = entry("mmedia", 1, 1);
    disabled->set("enabled", false);
    banner->addNetwork(disabled);
    banner->addNetwork(entry("nowhere", 1, 1));
    auto again = entry("mopub", 0, 4);
    // The entry now carries both weights, and the banner's own value of 0 is used instead of 9: a
    // zero counts as given, not as missing.
    again->set("weight", 9);  // bannerWeight comes first
    banner->addNetwork(again);
    // This entry has neither bannerWeight nor bannerBackfillPriority, so the common weight of 2 is
    // taken and the priority falls back to 1.
    auto common = Table::record({{"name", "smaato"}, {"enabled", true}, {"weight", 2}});
    vxlibrary::setNetworkModule("smaato", std::make_shared<FakeBannerNetwork>("smaato", log));
    banner->addNetwork(common);
    EXPECT_TRUE(capture.contains("Warning :: VXAds :: Couldnt find module for network \tnowhere"));
    // Of five entries two remain. The disabled and the unknown one were not added, and the second
    // mopub took over the first one's place in the list, which is why it is still at index 0.
    ASSERT_EQ(banner->networks().size(), 2u);
    EXPECT_EQ(banner->networks()[0].key, "mopub");
    EXPECT_EQ(banner->networks()[0].bannerWeight, 0);
    EXPECT_EQ(banner->networks()[0].bannerBackfillPriority, 4);
    EXPECT_EQ(banner->networks()[1].bannerWeight, 2);
    EXPECT_EQ(banner->networks()[1].bannerBackfillPriority, 1);
}

TEST_F(VXBannerTest, DebugModeRegistersOnlyThePlaceholderWhichShowsAndTakesTaps) {
    banner->setDebugMode(true);
    platform::log::Capture capture;
    fake("mopub", 1, 1);
    auto disabled = entry("mmedia", 1, 1);
    disabled->set("enabled", false);
    banner->addNetwork(disabled);
    // Both entries are turned away with the warning, whether enabled or not, and the placeholder
    // is registered once even so.
    EXPECT_EQ(capture.count("VXBanner :: Warning :: Banner in Debug Mode, will load only Dummy Module"), 2u);
    ASSERT_EQ(banner->networks().size(), 1u);
    EXPECT_EQ(banner->networks()[0].bannerWeight, 100);

    banner->setBannerPosition(160, 480);
    banner->setAnchorPoint({0.5, 1});
    // Asking for mopub by name still brings the placeholder, since it is the only network in the
    // list.
    banner->showBanner("mopub");
    EXPECT_EQ(banner->currentNetwork(), "dummyBanner");
    EXPECT_FALSE(banner->requestOutstanding());  // it reported during its show
    auto dummy = std::dynamic_pointer_cast<vxlibrary::VXDummyBanner>(vxlibrary::networkModule("dummyBanner"));
    ASSERT_TRUE(dummy && dummy->view());
    ASSERT_EQ(dummy->view()->numChildren(), 2u);
    // The 320 by 50 box hangs from its anchor: with (0.5, 1) at (160, 480) the left edge is 160 -
    // 0.5 * 320 = 0 and the top edge 480 - 1 * 50 = 430.
    const auto box = dummy->view()->children()[0]->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, 0);
    EXPECT_DOUBLE_EQ(box.yMin, 430);
    EXPECT_DOUBLE_EQ(box.xMax, 320);
    EXPECT_DOUBLE_EQ(box.yMax, 480);
    auto words = std::dynamic_pointer_cast<platform::display::Text>(dummy->view()->children()[1]);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->text(), "Dummy Banner Ad");

    std::vector<std::string> system;
    auto listening = rt().events().addEventListener("system", [&](const TableRef& e) {
        system.push_back((*e)["type"].stringOr(""));
        return false;
    });
    // The touch begins and ends at (100, 450), inside the box from (0, 430) to (320, 480), and so
    // counts as a tap. It opens the link and tells the application it is suspended, as if it had
    // left for a browser.
    rt().input().touch(1, platform::input::Phase::Began, 100, 450);
    rt().input().touch(1, platform::input::Phase::Ended, 100, 450);
    EXPECT_EQ(system, Strings{platform::kApplicationSuspend});
    EXPECT_EQ(rt().services().links().opened(), Strings{"https://maker.example/"});
    rt().input().touch(1, platform::input::Phase::Began, 10, 10);  // any input ends the fake suspend
    EXPECT_EQ(system, (Strings{platform::kApplicationSuspend, platform::kApplicationResume}));

    banner->hideBanner();
    EXPECT_FALSE(dummy->view());
}

TEST_F(VXBannerTest, AHouseAnswerIsDrawnAtTheAnchoredCornerFromThePageOfTheSecond) {
    banner->addNetwork(entry("client_houseads", 1, 1,
                             houseParams({{"https://ads.example/one.png", "https://ads.example/go?id=1"},
                                          {"https://ads.example/two.png", "https://ads.example/go?id=2"}})));
    banner->setConfiguration(Table::record({{"cyclingPeriod", 5}}));
    banner->setBannerPosition(160, 480);
    banner->setAnchorPoint({0.5, 1});
    banner->showBanner();
    // Answered during the request: success at once, drawn.
    EXPECT_FALSE(banner->requestOutstanding());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].x, 0);
    EXPECT_EQ(pages[0].y, 430);
    EXPECT_EQ(pages[0].width, 320);
    EXPECT_EQ(pages[0].height, 50);
    // The address carries the wall clock's second, so a page written under the same file name at a
    // later second has a different address.
    const auto seconds = static_cast<long long>(rt().clock().wallSeconds());
    EXPECT_EQ(pages[0].address, "webview.html?" + std::to_string(seconds));
    EXPECT_TRUE(banner->popupUp());
    EXPECT_EQ(page(),
              "<html><head><meta name=\"viewport\" content=\"width=320; user-scalable=0;\"/>"
              "<style type=\"text/css\">#adContainer { width: 320; height: 50; display: table-cell; "
              "vertical-align: middle; } #adContainer img { max-width: 100%; max-height: 100%; "
              "display: block; margin: 0px auto; }</style></head>"
              "<body style=\"margin:0; padding:0;\"><div id=\"adContainer\">"
              "<a href='https://ads.example/go?id=1'><img src='https://ads.example/one.png'/></a>"
              "</div></body></html>");

    // The page loads only itself; the advert's link opens outside 10 ms later.
    const auto temporary = rt().files().folder(platform::Folder::Temporary);
    // This reference points into pages and may not be used once another page has been added,
    // because the vector can then move its elements.
    const auto& filter = pages[0].filter;
    // A query after the file name does not matter, which the filter needs, since the rotator opens
    // its own page with one.
    EXPECT_TRUE(filter("file://" + (temporary / "webview.html").string() + "?1", false));
    EXPECT_FALSE(filter("file:///etc/passwd", false));
    // The text of this path begins with the temporary folder but leads out of it, so comparing the
    // beginning alone would not be enough.
    EXPECT_FALSE(filter("file://" + (temporary / ".." / "secret.html").string(), false));
    // Refusing the link inside the pop-up is also what sends it to the outside. The list of opened
    // links is still empty right afterwards and has this one entry after 20 ms; the script address
    // is refused too and opens nothing.
    EXPECT_FALSE(filter("https://ads.example/go?id=1", false));
    EXPECT_FALSE(filter("javascript:alert(1)", false));
    EXPECT_TRUE(rt().services().links().opened().empty());
    rt().advance(20);
    EXPECT_EQ(rt().services().links().opened(), Strings{"https://ads.example/go?id=1"});

    // Cycling rotates to the next pair, drawn in a fresh second.
    rt().advance(5000);
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].address, pages[0].address);
    EXPECT_NE(page().find("two.png"), std::string::npos);
    banner->hideBanner();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(banner->popupUp());
}

TEST_F(VXBannerTest, AHouseBannerPictureIsCopiedBesideThePageAndLinksToTheHouseSite) {
    // The second plugin setting matters here: an advert with an empty link goes to the house
    // adverts' own link.
    auto plugins = std::make_unique<platform::services::HouseAdvertPlugins>();
    plugins->adverts()->setLink("https://maker.example/games");
    rt().services().setPlugins(std::move(plugins));
    rt().contentArea().pixelWidth = 640;  // scale 2: the "-ipad" picture
    rt().contentArea().pixelHeight = 960;
    // An image given as a bare name stands for a picture in the HouseAdverts resource folder. It
    // is copied into the temporary folder under a houseads_ name without the "-ipad" ending, and
    // the page's filter lets that copy through.
    banner->addNetwork(
        entry("client_houseads", 1, 1, houseParams({{"houseBanner_2", ""}, {"../secret", ""}})));
    banner->showBanner();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(page().find("<a href='https://maker.example/games'><img src='houseads_houseBanner_2.png'/>"),
              std::string::npos)
        << page();
    const auto temporary = rt().files().folder(platform::Folder::Temporary);
    auto copied = platform::Files::read(temporary / "houseads_houseBanner_2.png");
    auto original = platform::Files::read(rt().files().folder(platform::Folder::Resource) / "HouseAdverts" /
                                          "houseBanner_2-ipad.png");
    ASSERT_TRUE(copied && original);
    EXPECT_EQ(*copied, *original);
    EXPECT_TRUE(pages[0].filter("file://" + (temporary / "houseads_houseBanner_2.png").string(), false));
    EXPECT_EQ(banner->networks().size(), 1u);  // the unsafe name was skipped, the network stands
}

TEST_F(VXBannerTest, AnAnswerToACancelledRequestIsNeverDrawn) {
    banner->addNetwork(
        entry("client_customHtml", 1, 1, Table::record({{"url", "http://127.0.0.1:9/never"}})));
    banner->showBanner();
    // The drawing stays open while the library's request is waiting. The hide closes it, and this
    // is what keeps a later answer off the screen.
    ASSERT_TRUE(banner->drawingOpen());
    banner->hideBanner();
    EXPECT_FALSE(banner->drawingOpen());
    banner->showBanner();  // waits for the cancelled request
    // The answer is dispatched by hand, so the test does not depend on the address. The clock is
    // not advanced afterwards: the show that waited has not gone out yet, and requestOutstanding
    // tells only about the cancelled request.
    rt().events().dispatchEvent(platform::adclients::answerEvent(
        "client_customHtml", {true, std::string("<html><head></head><body>late</body></html>"), "", ""}));
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(banner->requestOutstanding());
}

TEST_F(VXBannerTest, CustomHtmlDrawsTheFetchedDocumentAndFailsOnAnErrorStatus) {
    test::LocalServer server;
    server.answer("/banner",
                  {200, "<html><head><title>x</title></head><body>Hello</body></html>", "text/html"});
    server.answer("/gone", {404, "<html><body>Not found</body></html>", "text/html"});
    banner->addNetwork(entry("client_customHtml", 1, 1, Table::record({{"url", server.url("/banner")}})));
    banner->showBanner();
    // The fetch takes real time while the rotator runs on the runtime's clock, so each turn waits
    // up to 20 ms for the network and then advances one frame. The loop ends with the first page,
    // or after 200 turns so that a failure cannot hang the test.
    for (int i = 0; i < 200 && pages.empty(); ++i) {
        rt().http().waitForCompletion(std::chrono::milliseconds(20));
        rt().advance(16);
    }
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(page().find("<body>Hello</body>"), std::string::npos);
    EXPECT_NE(page().find("<style type=\"text/css\">#adContainer"), std::string::npos);
    ASSERT_EQ(server.requests().size(), 1u);
    // The device browser's user agent, read once when the rotator was made.
    ASSERT_FALSE(banner->userAgent().empty());
    const auto asked = server.requests();
    auto agent = asked[0].headers.find("User-Agent");
    ASSERT_NE(agent, asked[0].headers.end());
    EXPECT_EQ(agent->second, banner->userAgent());

    banner->hideBanner();
    // A weight of 0 keeps mopub out of the weighted pick, so its name in the log can come only
    // from backfill.
    auto fallback = fake("mopub", 0, 2);
    // The same name replaces the earlier entry, and with it the address to fetch.
    banner->addNetwork(entry("client_customHtml", 1, 1, Table::record({{"url", server.url("/gone")}})));
    banner->showBanner();
    for (int i = 0; i < 200 && log->empty(); ++i) {
        rt().http().waitForCompletion(std::chrono::milliseconds(20));
        rt().advance(16);
    }
    EXPECT_EQ(*log, Strings{"mopub"});  // the error page was a failure, and backfill went on
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(VXBannerTest, LibrariesWithoutAServerAnswerNotAvailableAtOnce) {
    // The fakes alone write to the log, so the client library's own request is not seen there. One
    // frame is enough to reach mopub, because the failure needs neither the network nor the
    // request timer.
    for (const char* name : {"client_inneractive", "client_tapit", "client_inmobi"}) {
        banner = VXBanner::create();
        fakes.clear();
        log->clear();
        banner->addNetwork(entry(name, 1, 1));
        fake("mopub", 0, 2);
        banner->showBanner();
        rt().advance(16);
        EXPECT_EQ(*log, Strings{"mopub"}) << name;
        banner->hideBanner();
    }
    // And customHtml without an address, and houseads without pairs.
    for (const char* name : {"client_customHtml", "client_houseads"}) {
        banner = VXBanner::create();
        fakes.clear();
        log->clear();
        banner->addNetwork(entry(name, 1, 1));
        fake("mopub", 0, 2);
        banner->showBanner();
        rt().advance(16);
        EXPECT_EQ(*log, Strings{"mopub"}) << name;
    }
}

TEST_F(VXBannerTest, TheBannerStyleGoesIntoTheDocumentsStyleOrHead) {
    const std::string style = "#adContainer { width: 320;";
    struct Case {
        const char* document;
        const char* before;  // the style stands right before this text; null: unchanged
    };
    // With two style elements the banner style follows the last rule, and with two heads it goes
    // before the last closing tag. An unclosed style element falls back to the head. Without a
    // closing head tag the document comes back as it was.
    const Case cases[] = {
        {"<html><head><style type=\"text/css\">p{}</style><style>b{}</style></head></html>",
         "</style></head>"},
        {"<html><head><style type='text/css'>p{}</style></head><body></body></html>", "</style></head>"},
        {"<html><head><title>t</title></head><body></body></html>", "</style></head>"},
        {"<html><head><title>t</title></head><body><head></head></body></html>", "</style></head></body>"},
        {"<html><head><style type=\"text/css\">p{}</head></html>", "</style></head>"},  // no </style>
        {"<html><head><title>t</title><body></body></html>", nullptr},                  // no </head>
        {"<div>plain</div>", nullptr},
    };
    for (const auto& c : cases) {
        const std::string out = VXBanner::addBannerStyle(c.document);
        if (!c.before) {
            EXPECT_EQ(out, c.document);
            continue;
        }
        const auto at = out.find(style);
        ASSERT_NE(at, std::string::npos) << c.document;
        // Finds the end of the inserted style: the first brace after its last declaration, plus
        // one to step over it. The text that follows is then compared over the length of the
        // expected piece.
        const auto end = out.find("}", out.find("margin: 0px auto;", at)) + 1;
        EXPECT_EQ(out.substr(end, std::string(c.before).size()), c.before) << c.document;
    }
}

TEST_F(VXBannerTest, TheViewportTextFollowsThePlatformAndTheScale) {
    struct Case {
        bool android, iPad;
        double pixelWidth;  // of a 320-unit-wide window: the scale
        const char* content;
    };
    // The scale is the pixel width divided by 320. On an iPad 640 gives 2 and 1000 gives 3.125,
    // both used as they are, while 1536 gives 4.8 and 2000 gives 6.25, which are halved to 2.4 and
    // 3.125. Android puts the scale in the maximum only, and other devices get no scale at all.
    const Case cases[] = {
        {true, false, 640, "width=320; initial-scale=1; minimum-scale=1; maximum-scale=2; user-scalable=0;"},
        {false, true, 640, "width=320; initial-scale=2; minimum-scale=2; maximum-scale=2; user-scalable=0;"},
        {false, true, 1536,
         "width=320; initial-scale=2.4; minimum-scale=2.4; maximum-scale=2.4; user-scalable=0;"},
        {false, true, 1000,
         "width=320; initial-scale=3.125; minimum-scale=3.125; maximum-scale=3.125; user-scalable=0;"},
        {false, true, 2000,
         "width=320; initial-scale=3.125; minimum-scale=3.125; maximum-scale=3.125; user-scalable=0;"},
        {false, false, 640, "width=320; user-scalable=0;"},
    };
    for (const auto& c : cases) {
        vxlibrary::publish("platform", Table::record({{"android", c.android}, {"iPad", c.iPad}}));
        rt().contentArea().pixelWidth = c.pixelWidth;
        // Keeps the 2 to 3 shape of a 320 by 480 window, so that width and height give the same
        // scale.
        rt().contentArea().pixelHeight = c.pixelWidth * 1.5;
        EXPECT_EQ(VXBanner::viewportMetaTagForPlatform(),
                  std::string("<meta name=\"viewport\" content=\"") + c.content + "\"/>");
    }
    // The host table answers the same, and the platform code fixed with the first library.
    vxlibrary::publish("platform", Table::record({{"android", true}}));
    // Adding a client library is what makes the host table available, so the platform has to be
    // published before this line.
    banner->addNetwork(entry("client_houseads", 1, 1));
    TableRef host = vxlibrary::global(platform::adclients::kHostGlobal).asTable();
    EXPECT_EQ((*(*host)["getPlatform"].asFunction())({})[0].asNumber(), VXBanner::PLATFORM_ANDROID);
    EXPECT_EQ((*host)["clientIPAddress"].asString(), "");
    // The pixel width is still 640 from the last case, hence a maximum scale of 2.
    EXPECT_NE((*(*host)["viewportMetaTagForPlatform"].asFunction())({})[0].asString().find("maximum-scale=2"),
              std::string::npos);
}

TEST_F(VXBannerTest, OutsideTextIsEscapedInTheImageDocument) {
    const std::string doc = VXBanner::imageDocument("x.png' onerror='y", "https://a/?q=<b>&c");
    // The attributes stand in single quotes, so an unescaped quote would end src early and turn
    // the rest into an attribute of its own.
    EXPECT_NE(doc.find("src='x.png&#39; onerror=&#39;y'"), std::string::npos);
    // The ampersands that belong to &lt; and &gt; are not escaped a second time, while the one in
    // the address becomes &amp;.
    EXPECT_NE(doc.find("href='https://a/?q=&lt;b&gt;&amp;c'"), std::string::npos);
}

}  // namespace
