// Requests on virtual time: the frame clock does not pass a request's own time-out while its transfer
// goes on, so an answer from a fast server is never late however quickly frames run; a server that
// does not answer holds the clock only until the transfer's real time-out. With awaitAnswers (the
// headless program) every answer lands on the frame after its request.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Runtime.hpp"
#include "platform/http/Http.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"

using platform::http::Failure;
using platform::http::Request;
using platform::http::Response;

namespace {

class HttpVirtualTime : public test::RuntimeFixture {
  protected:
    test::LocalServer server;
};

TEST_F(HttpVirtualTime, TheClockWaitsAtARequestsTimeOutUntilItsTransferHasEnded) {
    server.answer("/doc", {.body = "on time"});
    server.answer("/held", {.body = "late", .hold = true});
    struct Case {
        const char* path;
        bool answered;
    } cases[] = {{"/doc", true}, {"/held", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<Response> got;
        double deliveredAfter = -1;
        Request r;
        r.url = server.url(c.path);
        r.timeoutSeconds = 0.25;
        const double sent = rt().clock().nowMs();
        rt().http().request(r, [&](const Response& answer) {
            got = answer;
            deliveredAfter = rt().clock().nowMs() - sent;
        });
        // Frames only: nothing here waits for the network.
        rt().advance(250);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->isError, !c.answered);
        EXPECT_EQ(got->failure, c.answered ? Failure::None : Failure::Timeout);
        EXPECT_EQ(got->body, c.answered ? "on time" : "");
        // Before a caller's own timer of the same length would fire.
        EXPECT_LT(deliveredAfter, 250);
    }
    server.release();
}

class HttpAwaitingAnswers : public HttpVirtualTime {
  protected:
    void customise(platform::RuntimeOptions& o) override { o.awaitAnswers = true; }
};

TEST_F(HttpAwaitingAnswers, EveryAnswerLandsOnTheFrameAfterItsRequest) {
    server.answer("/doc", {.body = "x"});
    for (int i = 0; i < 3; ++i) {
        std::optional<Response> got;
        Request r;
        r.url = server.url("/doc");
        rt().http().request(r, [&](const Response& answer) { got = answer; });
        rt().stepFrame();
        ASSERT_TRUE(got) << i;
        EXPECT_EQ(got->status, 200);
    }
}

}  // namespace
