// The social-network client over a scripted social network: the serial queue and its login on
// demand, one callback per request, the error and login events that end what waits, list pages and
// their filter, and the score and achievement posts over HTTP.

#include "vxlibrary/VXFB.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXFB;

namespace {

class VXFBTest : public test::RuntimeFixture {
  protected:
    // The runtime takes ownership of the fake network, so sn is a plain pointer taken before the
    // move and valid only while the runtime keeps the service.
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto social = std::make_unique<test::FakeSocialNetwork>();
        sn = social.get();
        rt().services().setSocialNetwork(std::move(social));
        (void)vxlibrary::VXSettingsFile::load();
    }
    // The client over a configuration of the test's own.
    std::shared_ptr<VXFB> client(TableRef config = nullptr) {
        // The configuration is published before the client loads, so that it is there to be read.
        // Without one the global is left alone.
        if (config) vxlibrary::publish("configVXFB", Value(config));
        return VXFB::load();
    }
    // Delivers one network event and then moves the clock on, so that what the client does in
    // response, such as sending the next request, has happened when the test looks.
    void answer(TableRef event) {
        sn->answer(std::move(event));
        rt().advance(20);
    }
    void session(const char* phase) { answer(Table::record({{"type", "session"}, {"phase", phase}})); }
    // The answer travels as JSON text inside the event; decoding it is the client's work.
    void graph(const std::string& json) { answer(Table::record({{"type", "request"}, {"response", json}})); }
    // A callback that records every result it is given.
    VXFB::Callback recorder(std::vector<Value>& into) {
        // The vector is captured by reference and must outlive the request. Its size tells how
        // often the callback ran, which is how the tests check for exactly one call.
        return [&into](const Value& v) { into.push_back(v); };
    }
    static bool isError(const Value& v) { return v.isTable() && (*v.asTable())["isError"].truthy(); }
    // Reads the saved document from disk and not the client's memory, so it proves the flag was
    // written. A document that cannot be decoded to a table counts as false.
    bool storedDidLogin() {
        auto text = platform::Files::read(dataDir() / "VXSettingsFile.json");
        auto decoded = platform::json::decode(text.value_or(""));
        TableRef doc = decoded.ok() ? decoded.value.tableOr() : nullptr;
        return doc && (*doc)[VXFB::kDidLoginKey].truthy();
    }
    // Anything but a table gives no names, and an item without a name shows as "?", so a wrong
    // list fails the comparison and does not crash.
    static std::vector<std::string> names(const Value& list) {
        std::vector<std::string> out;
        if (TableRef t = list.tableOr())
            for (const Value& item : t->listPart()) out.push_back((*item.asTable())["name"].stringOr("?"));
        return out;
    }

    test::FakeSocialNetwork* sn = nullptr;
};

TEST_F(VXFBTest, PostsWaitBehindALoginAndGoOutOneAtATimeEachCalledBackOnce) {
    auto fb = client();
    EXPECT_FALSE(fb->didLogin()) << "before any login ever";
    std::vector<Value> first, second;
    fb->postToWall(Table::record({{"name", "one"}}), recorder(first));
    fb->postToWall(Table::record({{"name", "two"}}), recorder(second), "friend 1");
    // Two posts cause a single login: the second sees that one is under way and only joins the
    // queue.
    ASSERT_EQ(sn->calls.size(), 1u);
    EXPECT_EQ(sn->calls[0], "login  5") << "the login goes out first, with the default permissions";
    EXPECT_EQ(fb->queued(), 2u);

    session("login");
    EXPECT_TRUE(fb->loggedIn());
    EXPECT_TRUE(fb->didLogin());
    EXPECT_TRUE(storedDidLogin()) << "each write saves the settings document";
    ASSERT_EQ(sn->calls.size(), 2u);
    EXPECT_EQ(sn->calls[1], "request POST me/feed");
    // params holds the request parameters in sending order, so the first entry belongs to the
    // first post.
    EXPECT_EQ((*sn->params[0])["name"], Value("one"));
    // Sent is not finished: the callback waits for the network's answer.
    EXPECT_TRUE(first.empty());

    graph(R"({"id":"post-1"})");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ((*first[0].asTable())["id"], Value("post-1"));
    ASSERT_EQ(sn->calls.size(), 3u) << "the second goes out after the first has finished";
    EXPECT_EQ(sn->calls[2], "request POST friend%201/feed") << "ids in a path are percent-encoded";
    EXPECT_TRUE(second.empty());

    graph(R"({"id":"post-2"})");
    EXPECT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ((*second[0].asTable())["id"], Value("post-2"));
    EXPECT_FALSE(fb->busy());

    // Logged in now: the next post goes out at once; a like hands on an empty list.
    std::vector<Value> liked;
    // The slash in the id becomes %2F, so the id stays a single step of the path.
    fb->likeObject("obj/1", recorder(liked));
    EXPECT_EQ(sn->calls.back(), "request POST obj%2F1/likes");
    // A bare true decodes to no table, yet the callback still gets a table, so callers can index
    // the result without checking its type.
    graph("true");
    ASSERT_EQ(liked.size(), 1u);
    ASSERT_TRUE(liked[0].isTable());
    EXPECT_TRUE(liked[0].asTable()->empty());
}

TEST_F(VXFBTest, ACancelledOrFailedLoginEndsEveryWaitingRequestWithAnErrorOnceAndSendsNothing) {
    for (const char* phase : {"loginCancelled", "loginFailed"}) {
        SCOPED_TRACE(phase);
        auto fb = client();
        // Each round goes through a whole login and logout first, so the client is logged out
        // again and the posts below must ask for a new login.
        fb->login();
        session("login");
        fb->logout();
        session("logout");
        EXPECT_FALSE(fb->loggedIn());
        // Forgets the calls of the preparation, so the comparison below sees only what the two
        // posts cause.
        sn->calls.clear();

        std::vector<Value> a, b;
        fb->postPhotoToUserAlbum("hi", platform::Folder::Temporary, "PIC_MYZUU.jpg", recorder(a));
        fb->postToWall(Table::make(), recorder(b));
        session(phase);
        // One login served both posts, and its failure was not followed by another attempt.
        EXPECT_EQ(sn->calls, std::vector<std::string>{"login  5"}) << "neither post went out";
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_TRUE(isError(a[0]));
        EXPECT_TRUE(isError(b[0]));
        EXPECT_FALSE(fb->didLogin());
        EXPECT_FALSE(storedDidLogin());
        EXPECT_FALSE(fb->busy());
        EXPECT_EQ(fb->queued(), 0u);
        // A failed login is told once, in the game's words; a cancel was the player's choice.
        if (std::string(phase) == "loginFailed") {
            ASSERT_EQ(rt().popups().alertsShowing(), 1u);
            auto alert = rt().popups().topAlert();
            EXPECT_EQ(alert->title(), vxlibrary::VXFB::kSharingUnavailableTitle);
            EXPECT_EQ(alert->message(), "Sharing is not available now. Please try again later.");
            // Answering closes the alert, so the count of 0 below holds after either phase.
            ASSERT_TRUE(alert->answer("OK"));
        }
        EXPECT_EQ(rt().popups().alertsShowing(), 0u)
            << "the default post callback shows nothing for an error";
        sn->calls.clear();
    }
}

TEST_F(VXFBTest, AnErrorEventEndsEveryPendingRequestThenANewPostGoesOut) {
    auto fb = client();
    fb->login();
    session("login");
    std::vector<Value> photo, wall, third;
    // The photo goes out at once and the wall post waits behind it, so the error below meets one
    // request in flight and one not yet sent.
    fb->postPhotoToUserAlbum("", platform::Folder::Temporary, "PIC_MYZUU_ID.jpg", recorder(photo));
    fb->postToWall(Table::make(), recorder(wall));
    // The last parameters are the photo's, since the wall post is still in the queue.
    TableRef sent = sn->params.back();
    TableRef source = (*sent)["source"].tableOr();
    ASSERT_TRUE(source);
    EXPECT_EQ((*source)["filename"], Value("PIC_MYZUU_ID.jpg"));
    EXPECT_TRUE((*sent)["message"].isNil()) << "an empty message sends the picture alone";

    // The event has no type: isError alone marks it as a failure, and its response becomes the
    // alert's message.
    answer(Table::record({{"isError", true}, {"response", "the network is down"}}));
    EXPECT_EQ(rt().popups().alertsShowing(), 1u);
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "FB-Error");
    EXPECT_EQ(alert->message(), "the network is down");
    ASSERT_EQ(photo.size(), 1u);
    ASSERT_EQ(wall.size(), 1u);
    EXPECT_TRUE(isError(photo[0]));
    // The waiting post receives the same error text although it was never sent.
    EXPECT_EQ((*wall[0].asTable())["response"], Value("the network is down"));
    EXPECT_FALSE(fb->busy());
    EXPECT_TRUE(fb->loggedIn()) << "the login state stays";

    const auto sentBefore = sn->calls.size();
    fb->postToWall(Table::make(), recorder(third));
    // Exactly one more call: the new post goes out without a login, and the ended wall post is not
    // sent after all.
    ASSERT_EQ(sn->calls.size(), sentBefore + 1);
    EXPECT_EQ(sn->calls.back(), "request POST me/feed");
    graph("{}");
    EXPECT_EQ(third.size(), 1u);
    // The later answer belongs to the third post alone; the two ended requests are not called back
    // again.
    EXPECT_EQ(photo.size(), 1u);
    EXPECT_EQ(wall.size(), 1u);
}

TEST_F(VXFBTest, ANonJsonAnswerEndsItsRequestWithAnErrorAndTheQueueGoesOn) {
    auto fb = client();
    fb->login();
    session("login");
    std::vector<Value> a, b;
    fb->getUserInfo(recorder(a));
    fb->getUserInfo(recorder(b), "42");
    // Text that is not JSON fails only its own request, unlike an error event, which ends the
    // whole queue.
    graph("<html>busy</html>");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(isError(a[0]));
    EXPECT_EQ(sn->calls.back(), "request GET 42");
    graph(R"({"id": 42, "name": "Zed"})");
    ASSERT_EQ(b.size(), 1u);
    // The id arrives as a JSON number and is kept as text.
    EXPECT_EQ(fb->userId(), "42");
}

TEST_F(VXFBTest, ListPagesAddUpInOrderAndTheInstalledFilterKeepsOnlyTrue) {
    auto fb = client(Table::record({{"appId", "app"}, {"graphUrl", "https://graph.test/"}}));
    fb->login();
    session("login");
    std::vector<Value> got;
    fb->getUserFriendsWithApp(recorder(got));
    EXPECT_EQ(sn->calls.back(), "request GET me/friends?fields=name,installed");
    graph(R"({"data":[{"name":"a","installed":true},{"name":"b"}],
              "paging":{"next":"https://graph.test/me/friends?after=2"}})");
    EXPECT_EQ(sn->calls.back(), "request GET me/friends?after=2");
    graph(R"({"data":[{"name":"c","installed":true},{"name":"d","installed":false}],
              "paging":{"next":"https://graph.test/me/friends?after=3"}})");
    // Two pages are in, but the callback waits for the page without a next link.
    EXPECT_TRUE(got.empty());
    graph(R"({"data":[{"name":"e","installed":true}],"paging":{}})");
    ASSERT_EQ(got.size(), 1u);
    // From the first page b falls out for want of the field, from the second d because it is
    // false; a, c and e remain in page order.
    EXPECT_EQ(names(got[0]), (std::vector<std::string>{"a", "c", "e"}));

    // Without a filter every friend is kept, and a new list starts from nothing.
    got.clear();
    fb->getUserFriends(recorder(got));
    // An answer without any paging part ends the list just as an empty one does.
    graph(R"({"data":[{"name":"x"},{"name":"y","installed":false}]})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(names(got[0]), (std::vector<std::string>{"x", "y"}));
}

TEST_F(VXFBTest, ANextPageAwayFromTheGraphAddressOrSeenBeforeEndsTheListWithWhatItHas) {
    auto fb = client(Table::record({{"graphUrl", "https://graph.test"}}));
    fb->login();
    session("login");
    // In turn: another host, another scheme, a host that merely begins with the graph address, the
    // address with no path, and a relative path. The third shows that comparing the beginning is
    // not enough unless a slash follows the address.
    const std::vector<std::string> foreign = {
        "https://elsewhere.test/me/friends?after=2", "http://graph.test/me/friends?after=2",
        "https://graph.test.elsewhere.test/me/friends", "https://graph.test", "me/friends?after=2"};
    for (const auto& next : foreign) {
        SCOPED_TRACE(next);
        // A fresh capture for each address, so a warning from an earlier round cannot satisfy the
        // check.
        platform::log::Capture log;
        std::vector<Value> got;
        fb->getUserFriends(recorder(got));
        // Counted after the list's own first request, so any rise would be the next page going
        // out.
        const auto sent = sn->calls.size();
        graph(R"({"data":[{"name":"a"}],"paging":{"next":")" + next + R"("}})");
        EXPECT_EQ(sn->calls.size(), sent) << "nothing more went out";
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(names(got[0]), std::vector<std::string>{"a"});
        EXPECT_TRUE(log.contains("WARNING : VXFB : listHandler"));
        EXPECT_FALSE(log.contains(next)) << "the address is not printed";
    }

    // A page that points back to one already read ends the list too.
    std::vector<Value> got;
    fb->getUserFriends(recorder(got));
    graph(R"({"data":[{"name":"a"}],"paging":{"next":"https://graph.test/me/friends?p=2"}})");
    // The second page names p=2 again, which is the page just read. Following it would fetch the
    // same page for as long as the network gave that answer.
    graph(R"({"data":[{"name":"b"}],"paging":{"next":"https://graph.test/me/friends?p=2"}})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(names(got[0]), (std::vector<std::string>{"a", "b"}));
}

TEST_F(VXFBTest, WithoutATokenScoreAndAchievementPostsSendNothingWarnAndCallBack) {
    platform::log::Capture log;
    auto fb = client(Table::record({{"graphUrl", "https://graph.test"}}));
    int scored = 0;
    // Starts as nil, so that false below proves the callback ran.
    Value completed;
    fb->setScore(120, [&] { ++scored; });
    fb->completeAchievement("https://game.test/ach/1",
                            [&](const TableRef& r) { completed = (*r)["didComplete"]; });
    // No time has passed since the calls, so without a token the callback runs before setScore
    // returns. A caller must be ready for that.
    EXPECT_EQ(scored, 1);
    EXPECT_EQ(completed, Value(false));
    EXPECT_TRUE(sn->calls.empty()) << "not even a login or a user lookup";
    EXPECT_EQ(rt().http().pending(), 0u);
    EXPECT_TRUE(log.contains("WARNING : VXFB : setScore - no application token"));
    EXPECT_TRUE(log.contains("WARNING : VXFB : completeAchievement - no application token"));
}

// The server outlives the runtime, whose HTTP client may keep its connection open.
class VXFBPostTest : public VXFBTest {
  protected:
    test::LocalServer server;
};

TEST_F(VXFBPostTest, ScoreAndAchievementPostsLookUpTheUserAndCarryTheTokenInTheBody) {
    const std::string graphUrl = server.url("");
    // The server matches decoded paths, so the user id "u 1" is written here with its space.
    server.answer("/u 1/scores", {.body = "true"});
    // The body reports an error, yet code 3501 has to count as completed.
    server.answer("/u 1/achievements", {.body = R"({"error":{"code":3501,"message":"done before"}})"});
    auto fb = client(Table::record({{"graphUrl", graphUrl}, {"appToken", "app|secret"}}));
    fb->login();
    session("login");
    int scored = 0;
    // The post takes two steps: the user id is asked for through the social network, then the
    // score goes to the graph address over HTTP.
    fb->setScore(250, [&] { ++scored; });
    EXPECT_EQ(sn->calls.back(), "request GET me") << "the user id comes first";
    graph(R"({"id":"u 1"})");
    // The server answers in real time, so each round waits up to 20 ms for a completion and then
    // steps a frame to let the callback run. The limit of 300 rounds, about 6 seconds of waiting,
    // lets a missing answer fail the checks and not hang the test.
    const auto waitFor = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
    };
    waitFor([&] { return scored > 0; });
    EXPECT_EQ(scored, 1);

    Value completed;
    // No answer to a user lookup is given this time, so the post can only finish with the id
    // learned for the score.
    fb->completeAchievement("https://game.test/ach 1",
                            [&](const TableRef& r) { completed = (*r)["didComplete"]; });
    waitFor([&] { return !completed.isNil(); });
    EXPECT_EQ(completed, Value(true)) << "3501: completed before";

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    // Values in the body are percent-encoded, the bar in the token becoming %7C; left raw, an & or
    // = in a value would break the form apart.
    EXPECT_EQ(requests[0].body, "score=250&access_token=app%7Csecret");
    EXPECT_EQ(requests[1].path, "/u 1/achievements") << "the server reads the encoded id back";
    EXPECT_EQ(requests[1].body, "achievement=https%3A%2F%2Fgame.test%2Fach%201&access_token=app%7Csecret");
    // The token belongs in the body alone, since paths are more likely to end up in logs.
    for (const auto& r : requests) EXPECT_EQ(r.path.find("secret"), std::string::npos) << r.path;

    server.answer("/u 1/achievements", {.body = R"({"error":{"code":100}})"});
    // Back to nil, or waitFor would return at once on the true left from the call before.
    completed = Value();
    fb->completeAchievement("https://game.test/ach/2",
                            [&](const TableRef& r) { completed = (*r)["didComplete"]; });
    waitFor([&] { return !completed.isNil(); });
    // An error code other than 3501 leaves the achievement not completed, but the callback still
    // runs.
    EXPECT_EQ(completed, Value(false));
}

}  // namespace
