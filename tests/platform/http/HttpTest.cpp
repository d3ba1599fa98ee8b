/*
 * Runs the HTTP client against a server inside the test process and checks what comes back, what
 * the server saw and what was never sent. Most tests set up answers by path, build a Request and
 * pass it to exchange(), which steps frames until the completion arrives. Failures arrive the same
 * way as answers, as a Response with isError set and a Failure that names the kind. The server's
 * list of requests grows through a test, so counts are taken from it before and after where
 * several exchanges share it. Header line parsing and origin comparison are tested directly,
 * without a server.
 */
#include "platform/http/Http.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"

using platform::http::Failure;
using platform::http::Request;
using platform::http::Response;

namespace {

// The other fields keep their defaults; the first test shows that the method is then GET.
Request get(std::string url) {
    Request r;
    r.url = std::move(url);
    return r;
}

}  // namespace

// GoogleTest builds a new fixture for each test, so answers and recorded requests do not carry
// over from one to the next.
class HttpTest : public test::RuntimeFixture {
  protected:
    // Sends through the runtime's client and runs frames until the completion has been delivered.
    Response exchange(Request request) {
        std::optional<Response> got;
        const auto sentAt = rt().frameCount();
        rt().http().request(std::move(request), [&](const Response& r) {
            EXPECT_GT(rt().frameCount(), sentAt);  // delivered by a frame, never inside request()
            got = r;
        });
        // A completion called from inside request() would already have filled this in.
        EXPECT_FALSE(got);
        // Waiting gives the transfer real time, and the frame after it delivers the completion.
        // 500 rounds of at most 20 ms bound the waiting to about ten seconds, so a lost completion
        // fails the test instead of hanging it.
        for (int i = 0; i < 500 && !got; ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        // ASSERT_TRUE needs a function that returns void, so a missing completion is recorded here
        // and an empty Response returned.
        EXPECT_TRUE(got) << "no completion";
        return got.value_or(Response{});
    }
    test::LocalServer server;
};

TEST_F(HttpTest, GetReportsStatusBodyAndHeadersOnTheMainLoop) {
    server.answer("/doc",
                  {.body = "{\"a\":1}", .contentType = "application/json", .headers = {{"X-Answer", "yes"}}});
    auto r = exchange(get(server.url("/doc")));
    EXPECT_FALSE(r.isError);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"a\":1}");
    bool found = false;
    // The server may add headers of its own, so the expected one is searched for rather than the
    // whole list compared.
    for (const auto& [k, v] : r.headers) found = found || (k == "X-Answer" && v == "yes");
    EXPECT_TRUE(found);
    // Stops the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/doc");
}

TEST_F(HttpTest, MethodHeadersAndBodyGoOutAsGiven) {
    server.answer("/register", {.status = 201, .body = "made"});
    Request req = get(server.url("/register"));
    req.method = "POST";
    req.headers = {{"Content-Type", "application/json"}, {"User-Agent", "zuu-test"}};
    req.body = "{\"device\":\"d1\"}";
    auto r = exchange(req);
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, "made");
    ASSERT_EQ(server.requests().size(), 1u);
    const auto seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "{\"device\":\"d1\"}");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("User-Agent"), "zuu-test");

    // exchange() takes its request by value, so req still has its headers and body and only the
    // method changes.
    req.method = "PUT";
    EXPECT_EQ(exchange(req).status, 201);
    EXPECT_EQ(server.requests().back().method, "PUT");
}

// isError tells whether an answer arrived at all, not whether it was a good one: a path without a
// set answer gives 404 with its body intact.
TEST_F(HttpTest, AnErrorStatusIsAnAnswerNotANetworkError) {
    auto r = exchange(get(server.url("/missing")));
    EXPECT_FALSE(r.isError);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "no such path");
}

TEST_F(HttpTest, FailuresComeBackAsResults) {
    test::RefusingPort refusing;
    auto refused = exchange(get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x"));
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.failure, Failure::Connection);
    // No answer came, so there is no status to report, only the kind of failure and a message.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    server.answer("/big", {.body = std::string(10000, 'b')});
    Request capped = get(server.url("/big"));
    // The cap is a tenth of the body. What had arrived by then is dropped, not handed over cut
    // short.
    capped.maxResponseBytes = 1000;
    auto big = exchange(capped);
    EXPECT_TRUE(big.isError);
    EXPECT_EQ(big.failure, Failure::TooLarge);
    EXPECT_TRUE(big.body.empty());
    capped.maxResponseBytes = 10000;  // exactly the cap is fine
    EXPECT_EQ(exchange(capped).body.size(), 10000u);
}

TEST_F(HttpTest, ASlowAnswerTimesOut) {
    // A held answer is not sent until release(), so the 0.2 seconds are sure to run out first.
    server.answer("/slow", {.body = "late", .hold = true});
    Request slow = get(server.url("/slow"));
    slow.timeoutSeconds = 0.2;
    auto r = exchange(slow);
    EXPECT_TRUE(r.isError);
    EXPECT_EQ(r.failure, Failure::Timeout);
    EXPECT_TRUE(r.body.empty());
}

// Requests refused before sending still complete through the callback on a later frame, because
// exchange() checks that for each case.
TEST_F(HttpTest, NothingIsSentForAnEmptyOrUnsafeRequest) {
    struct Case {
        const char* name;
        Request request;
        Failure failure;
    };
    // A line break in the value would end this header and start another one.
    Request badHeader = get(server.url("/x"));
    badHeader.headers = {{"X-Key", "a\r\nInjected: 1"}};
    Request badName = get(server.url("/x"));
    badName.headers = {{"Bad Name", "v"}};
    // The space would end the method early on the request line and make the rest read as the
    // target.
    Request badMethod = get(server.url("/x"));
    badMethod.method = "GET /other";
    const Case cases[] = {
        {"empty address", get(""), Failure::NoAddress},
        {"file address", get("file:///etc/passwd"), Failure::InvalidRequest},
        {"line break in a header", badHeader, Failure::InvalidRequest},
        {"space in a header name", badName, Failure::InvalidRequest},
        {"method with a space", badMethod, Failure::InvalidRequest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = exchange(c.request);
        EXPECT_TRUE(r.isError);
        EXPECT_EQ(r.failure, c.failure);
    }
    // The last three cases carry this server's address, so for them an empty list proves that
    // nothing went out.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTest, ACancelledRequestNeverCompletes) {
    server.answer("/held", {.body = "x", .hold = true});
    bool called = false;
    auto id = rt().http().request(get(server.url("/held")), [&](const Response&) { called = true; });
    EXPECT_EQ(rt().http().pending(), 1u);
    EXPECT_TRUE(rt().http().cancel(id));
    // The first cancel has used up the id, so a second one finds nothing to cancel.
    EXPECT_FALSE(rt().http().cancel(id));
    // The answer is let go before the frames run, so a completion that had survived the cancel
    // would have its chance to arrive.
    server.release();
    for (int i = 0; i < 10; ++i) rt().stepFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(rt().http().pending(), 0u);
}

// called is declared outside the block, so it outlives the client and a callback made while the
// client is destroyed would show.
TEST_F(HttpTest, AClientGoneWithRequestsInFlightCallsNothing) {
    server.answer("/held", {.body = "x", .hold = true});
    bool called = false;
    {
        platform::http::Http client;
        client.request(get(server.url("/held")), [&](const Response&) { called = true; });
        client.request(get(server.url("/held")), [&](const Response&) { called = true; });
    }
    server.release();
    EXPECT_FALSE(called);
}

// Each status line clears the headers read so far, so Location from the redirect is gone once the
// 200 line is read. Blanks before a value are trimmed and an empty value is kept. A line without a
// colon, or with a carriage return or NUL inside its value, adds nothing.
TEST(HttpHeaderLines, StatusLinesStartAnswersAndLinesWithBreaksInsideAreSkipped) {
    platform::http::Headers h;
    const std::string_view lines[] = {"HTTP/1.1 301 Moved\r\n",
                                      "Location: http://127.0.0.1/\r\n",
                                      "HTTP/1.1 200 OK\r\n",
                                      "A:  b c\r\n",
                                      "Empty:\r\n",
                                      "no colon\r\n",
                                      "Split: one\rTwo: x\r\n",
                                      std::string_view("Nul: a\0b\r\n", 11)};
    for (auto line : lines) platform::http::readHeaderLine(line, h);
    EXPECT_EQ(h, (platform::http::Headers{{"A", "b c"}, {"Empty", ""}}));
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToTheAskedOriginAndNeverForABody) {
    server.answer("/doc", {.body = "here", .contentType = "text/plain"});
    server.answer(
        "/moved",
        {.status = 302, .body = "", .contentType = "text/plain", .headers = {{"Location", "/doc"}}});
    // The relative Location is resolved against the address asked, so the server sees two requests
    // and the caller only the last answer.
    EXPECT_EQ(exchange(get(server.url("/moved"))).body, "here");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].path, "/doc");

    const std::string port = std::to_string(server.port());
    // The same machine and port under another host name still counts as another origin, as names
    // are compared and not what they resolve to.
    server.answer("/cross", {.status = 301,
                             .body = "",
                             .contentType = "text/plain",
                             .headers = {{"Location", "http://localhost:" + port + "/doc"}}});
    server.answer(
        "/loop",
        {.status = 307, .body = "", .contentType = "text/plain", .headers = {{"Location", "/loop"}}});
    Request post = get(server.url("/moved"));
    post.method = "POST";
    post.body = "coins=5";
    struct Case {
        const char* name;
        Request request;
        // For the endless loop this is 6: the first request and five redirects followed.
        std::size_t sent;  // requests the server saw
        const char* warning;
    };
    const Case cases[] = {
        {"to another host", get(server.url("/cross")), 1, "the answer redirects to another address"},
        {"a request with a body", post, 1, "a redirected request with a body is not sent again"},
        {"without end", get(server.url("/loop")), 6, "the answer redirects too often"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list already holds the requests of the exchanges before, so only the difference
        // belongs to this case.
        const auto before = server.requests().size();
        // Made anew for each case, so the comparison below also proves that exactly one line was
        // logged.
        platform::log::Capture log;
        auto r = exchange(c.request);
        EXPECT_TRUE(r.isError);
        EXPECT_EQ(r.failure, Failure::Redirect);
        EXPECT_TRUE(r.body.empty());
        EXPECT_EQ(server.requests().size() - before, c.sent);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{std::string("WARNING : HTTP : request - ") + c.warning});
    }
}

TEST_F(HttpTest, AnAnswerOfAnotherTypeThanAskedIsAFailure) {
    server.answer("/json", {.body = "{\"not\": \"a page\"}", .contentType = "application/json"});
    // Matches text/html although the case differs and a charset follows: only the type itself is
    // compared, without regard to case.
    server.answer("/page", {.body = "<p>hi</p>", .contentType = "Text/HTML; charset=utf-8"});
    server.answer("/gone", {.status = 404, .body = "no", .contentType = "text/plain"});
    Request json = get(server.url("/json"));
    json.acceptOnly = "text/html";
    auto r = exchange(json);
    EXPECT_TRUE(r.isError);
    EXPECT_EQ(r.failure, Failure::WrongType);
    EXPECT_TRUE(r.body.empty());

    // The copy keeps acceptOnly, so both exchanges below are still limited to text/html.
    Request page = json;
    page.url = server.url("/page");
    EXPECT_EQ(exchange(page).body, "<p>hi</p>");
    page.url = server.url("/gone");
    EXPECT_EQ(exchange(page).status, 404) << "an error status stays an answer";
}

// A port left out equals the scheme's default, 443 for https and 80 for http. Host names compare
// without regard to case, and path and query do not count. The whole host must match, not just its
// beginning, and text before an @ is user information, so the host is what follows it.
TEST(HttpOrigins, SameSchemeHostAndPortOnly) {
    struct Case {
        const char* from;
        const char* to;
        bool same;
    };
    const Case cases[] = {
        {"https://ads.example/a", "https://ADS.example:443/b?x", true},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/", true},
        {"https://ads.example/a", "http://ads.example/a", false},
        {"https://ads.example/a", "https://ads.example.evil/a", false},
        {"https://ads.example/a", "https://ads.example:8443/a", false},
        {"https://ads.example/a", "https://ads.example@evil.example/a", false},
        {"http://[::1]:80/a", "http://[::1]/b", true},
        {"https://ads.example/a", "ftp://ads.example/a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::http::sameOrigin(c.from, c.to), c.same) << c.from << " " << c.to;
}
