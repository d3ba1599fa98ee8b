// The social network over HTTP against a server of the test's own: the consent pop-up and the
// session exchange, the session in a header and never in an address, posts as forms, the picture
// as a multipart upload, refused sessions, and the install publication holding the game's id alone.

#include "platform/services/GraphSocialNetwork.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::services::GraphSocialNetwork;

namespace {

// Each test drives the network against the local server and collects what its listener receives in
// events. The login listener also receives the outcome of later requests and of logout, so one
// list serves a whole test.
class GraphSocialNetworkTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Answers are keyed by path, and a test may replace one later by calling answer again for
        // the same path.
        server.answer("/session",
                      {.body = R"({"session":"s3cr3t-session"})", .contentType = "application/json"});
        server.answer("/me/feed", {.body = R"({"id":"post-1"})", .contentType = "application/json"});
        server.answer("/me/photos", {.body = R"({"id":"photo-1"})", .contentType = "application/json"});
        server.answer("/installs", {.body = "{}"});
        // Request paths are relative to this address: "me/feed" arrives at the server as
        // "/me/feed".
        network = std::make_unique<GraphSocialNetwork>(rt(), server.url("/"));
    }
    // Takes a login through the consent pop-up with the given button and waits for its outcome. It
    // waits for one event in total, so a test that logs in again must clear events first, or the
    // wait ends at once on an old one.
    void login(const char* button) {
        network->login("app-7", {"publish_stream", "user_likes"},
                       [this](const TableRef& e) { events.push_back(e); });
        // The pop-up is looked up only after the runtime has moved on by 20 ms.
        rt().advance(20);
        auto alert = rt().popups().topAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), GraphSocialNetwork::kConsentTitle);
        // The player must be shown each permission being asked for.
        EXPECT_NE(alert->message().find("publish_stream"), std::string::npos) << alert->message();
        EXPECT_NE(alert->message().find("user_likes"), std::string::npos);
        ASSERT_TRUE(alert->answer(button));
        waitForEvents(1);
    }
    // Waits until events holds count entries in all, not count new ones. Each of the 300 turns
    // waits up to 20 ms for a transfer and then steps a frame, so a missing event fails after
    // about six seconds instead of hanging.
    void waitForEvents(std::size_t count) {
        for (int i = 0; i < 300 && events.size() < count; ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_GE(events.size(), count);
    }
    // Gives "" before the first event, so a comparison fails plainly instead of reading the back
    // of an empty vector.
    std::string last(const char* key) { return events.empty() ? "" : (*events.back())[key].toString(); }

    // Declared before network, so it is destroyed after it.
    test::LocalServer server;
    std::unique_ptr<GraphSocialNetwork> network;
    std::vector<TableRef> events;
};

TEST_F(GraphSocialNetworkTest, CancelIsACancelledLoginAndSendsNothing) {
    login(GraphSocialNetwork::kCancel);
    EXPECT_EQ(last("type"), "session");
    EXPECT_EQ(last("phase"), "loginCancelled");
    // The cancel is settled on the device: even the session exchange is not tried.
    EXPECT_TRUE(server.requests().empty());
    // Without a session a request is an error event, and nothing goes out.
    network->request("me/feed", "POST", Table::make());
    // Two counts the loginCancelled event as well as the error.
    waitForEvents(2);
    EXPECT_TRUE((*events.back())["isError"].truthy());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(GraphSocialNetworkTest, AllowExchangesForASessionThatLaterRequestsCarryInAHeader) {
    login(GraphSocialNetwork::kAllow);
    EXPECT_EQ(last("phase"), "login");
    // This is a copy of the list, which is why it is fetched again after the next request.
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/session");
    auto body = platform::json::decode(requests[0].body);
    ASSERT_TRUE(body.ok());
    EXPECT_EQ((*body.value.asTable())["appId"], Value("app-7"));
    EXPECT_EQ((*body.value.asTable())["permissions"].asTable()->length(), 2u);
    // The session must not leak to the game's listener either, so each event is encoded whole and
    // searched.
    for (const auto& e : events)
        EXPECT_EQ(platform::json::encode(Value(e)).find("s3cr3t"), std::string::npos);

    network->request("me/feed", "POST",
                     Table::record({{"name", "My Zuu"}, {"description", "I am level 3!!! And you?"}}));
    waitForEvents(2);
    EXPECT_EQ(last("type"), "request");
    EXPECT_EQ(last("response"), R"({"id":"post-1"})");
    requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/me/feed");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer s3cr3t-session");
    // Form values are percent-encoded with a space as %20, not +, and the fields keep the order of
    // the table: name, then description.
    EXPECT_EQ(requests[1].body, "name=My%20Zuu&description=I%20am%20level%203%21%21%21%20And%20you%3F");

    // An answer with an error status still reaches the listener as an answer.
    server.answer("/me/friends", {.status = 400, .body = R"({"error":{"code":1}})"});
    network->request("me/friends", "GET", Table::record({{"limit", 2}}));
    waitForEvents(3);
    // The status arrives as a field beside the response; toString makes 400 comparable as text.
    EXPECT_EQ(last("status"), "400");
    EXPECT_EQ(server.requests().back().path, "/me/friends");
    for (const auto& r : server.requests()) EXPECT_EQ(r.path.find("s3cr3t"), std::string::npos);

    // A path that would leave the graph address is refused before anything is sent.
    const auto sent = server.requests().size();
    // In turn: a leading slash, a climb at the start, a full address, a climb further in, a raw
    // space and an empty path.
    for (const char* path : {"/etc", "../x", "https://elsewhere.test/me", "me/../../x", "me feed", ""}) {
        network->request(path, "GET", nullptr);
        // The count is taken after request has returned, so this passes only if the refusal is
        // delivered later, from the frame loop, and not inside the call itself.
        waitForEvents(events.size() + 1);
        EXPECT_TRUE((*events.back())["isError"].truthy()) << path;
    }
    EXPECT_EQ(server.requests().size(), sent);

    network->logout();
    waitForEvents(events.size() + 1);
    EXPECT_EQ(last("phase"), "logout");
}

TEST_F(GraphSocialNetworkTest, APictureIsUploadedAsMultipartWithItsMessage) {
    // The content is 4 + 300 + 2 = 306 bytes, some above 0x7F, so any treatment of the picture as
    // text on the way would show in the comparison below.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, '\x42') + "\xFF\xD9";
    ASSERT_TRUE(platform::Files::writeAtomic(
        rt().files().folder(platform::Folder::Temporary) / "PIC_MYZUU.jpg", jpeg));
    login(GraphSocialNetwork::kAllow);
    // A table as a parameter value stands for a file: baseDir names the folder, here the temporary
    // one written to above, and filename the file in it. Its presence turns the form post into a
    // multipart upload.
    auto source =
        Table::record({{"baseDir", "TemporaryDirectory"}, {"filename", "PIC_MYZUU.jpg"}, {"type", "image"}});
    network->request("me/photos", "POST",
                     Table::record({{"source", source}, {"message", "Look at my Zuu!"}}));
    waitForEvents(2);
    EXPECT_EQ(last("response"), R"({"id":"photo-1"})");
    const auto upload = server.requests().back();
    EXPECT_EQ(upload.path, "/me/photos");
    // rfind with position 0 tests for a prefix; the boundary after it is not fixed by the test.
    EXPECT_EQ(upload.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(upload.parts.size(), 2u);
    // Parts are told apart by name, so their order in the upload is free.
    for (const auto& part : upload.parts) {
        if (part.name == "message") {
            EXPECT_EQ(part.content, "Look at my Zuu!");
        } else {
            EXPECT_EQ(part.name, "source");
            EXPECT_EQ(part.filename, "PIC_MYZUU.jpg");
            EXPECT_EQ(part.contentType, "image/jpeg");
            EXPECT_EQ(part.content, jpeg) << "the picture's bytes, whole";
        }
    }

    // A file name that is not a base name, or a missing file, is an error and sends nothing.
    const auto sent = server.requests().size();
    for (const char* name : {"../VXSettingsFile.json", "missing.jpg"}) {
        // The same table is changed in place and wrapped in fresh parameters for each name.
        source->set("filename", name);
        network->request("me/photos", "POST", Table::record({{"source", source}}));
        waitForEvents(events.size() + 1);
        EXPECT_TRUE((*events.back())["isError"].truthy()) << name;
    }
    EXPECT_EQ(server.requests().size(), sent);
}

TEST_F(GraphSocialNetworkTest, ARefusedOrUnreadableSessionIsAFailedLogin) {
    // Three ways to get no session: an error status, a body that is not JSON, and an empty session
    // string under a good status.
    for (const test::LocalServer::Answer& refusal :
         {test::LocalServer::Answer{.status = 403, .body = "{}"},
          test::LocalServer::Answer{.body = "not json"},
          test::LocalServer::Answer{.body = R"({"session":""})"}}) {
        server.answer("/session", refusal);
        // Empties the list so that login waits for this round's event and not the one before.
        events.clear();
        login(GraphSocialNetwork::kAllow);
        EXPECT_EQ(last("phase"), "loginFailed") << refusal.body;
    }
    network->request("me/feed", "POST", nullptr);
    // Events holds the last round's loginFailed, so the refused request is the second.
    waitForEvents(2);
    EXPECT_TRUE((*events.back())["isError"].truthy()) << "still no session";
}

TEST_F(GraphSocialNetworkTest, TheInstallPublicationHoldsOnlyTheGameId) {
    network->publishInstall("app-7");
    // No listener is passed to publishInstall, so the wait watches the server's list instead of
    // events.
    for (int i = 0; i < 300 && server.requests().empty(); ++i) {
        rt().http().waitForCompletion(std::chrono::milliseconds(20));
        rt().stepFrame();
    }
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].path, "/installs");
    EXPECT_EQ(server.requests()[0].body, "app=app-7");
    // No login came before, and the publication goes out without a session header.
    EXPECT_TRUE(server.requests()[0].header("Authorization").empty());
}

// Plain functions with no runtime or server, hence TEST without the fixture.
TEST(GraphAddresses, OnlyHttpsOrTheLoopbackHostMayCarryASession) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // The host must match as a whole: 127.0.0.1.example.test begins like the loopback address but
    // is another host, so plain http is refused for it. Under https, an address with no host, with
    // a user name before the host or with a space is refused too.
    for (const auto& c : std::vector<Case>{{"https://graph.example.test", true},
                                           {"https://graph.example.test:8443/v2", true},
                                           {"http://127.0.0.1:8080", true},
                                           {"http://localhost", true},
                                           {"http://graph.example.test", false},
                                           {"http://127.0.0.1.example.test", false},
                                           {"http://localhost.example.test:80", false},
                                           {"https://", false},
                                           {"https://user@graph.example.test", false},
                                           {"ftp://graph.example.test", false},
                                           {"https://graph.example.test/a b", false},
                                           {"", false}})
        EXPECT_EQ(platform::http::isSecureOrLoopback(c.address), c.accepted) << c.address;
    // Encoding works on UTF-8 bytes, so é becomes the two escapes %C3%A9; ~ needs none.
    EXPECT_EQ(platform::http::percentEncode("a b/c?d=é~"), "a%20b%2Fc%3Fd%3D%C3%A9~");
    // A query is allowed after the path, and an escaped space passes where the raw one was refused
    // above.
    EXPECT_TRUE(platform::services::isGraphPath("me/friends?fields=name,installed"));
    EXPECT_TRUE(platform::services::isGraphPath("u%201/scores"));
}

}  // namespace
