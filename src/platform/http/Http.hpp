#pragma once

// Asynchronous HTTP. Requests run on a worker thread of their own (started by the first request);
// completions wait until poll(), which the runtime calls on the main loop every frame, so a completion
// never runs inside request() or on another thread. Every request has a time-out and a cap on the size
// of its answer. On a virtual clock (followClock) the frame loop holds that clock back while a request
// is in flight and due by it (holdClockUntil), so that a fast answer is never late by virtual time. Addresses
// come from the callers' settings: an empty one sends nothing. Nothing here is logged, since addresses and
// headers may carry keys.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string url;  // http:// or https:// only
    std::string method = "GET";
    Headers headers;
    std::string body;
    double timeoutSeconds = 30;                      // the whole exchange, real time
    std::size_t maxResponseBytes = 4 * 1024 * 1024;  // a larger answer fails as TooLarge
};

enum class Failure {
    None,
    NoAddress,       // nothing was sent
    InvalidRequest,  // a method, header or address that cannot be sent safely; nothing was sent
    Timeout,
    Connection,  // refused, unreachable, or the name was not found
    TooLarge,
    Other,
};

struct Response {
    bool isError = false;  // no answer came; an answer with status 404 is not an error
    Failure failure = Failure::None;
    std::string error;  // what went wrong, for the player or a log that the caller controls
    long status = 0;    // 0 when no answer came
    std::string body;
    Headers headers;  // of the answer, names as the server sent them
};

using RequestId = std::uint64_t;

// One line of an answer's header block, as the server sent it: a status line starts a new answer
// (after a redirect) and clears what came before; a line without a colon, or holding a line break
// or NUL before its end, is skipped.
void readHeaderLine(std::string_view line, Headers& headers);

class Http {
  public:
    using Completion = std::function<void(const Response&)>;

    Http();
    ~Http();  // requests in flight are abandoned; their completions are never called
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    RequestId request(Request request, Completion onComplete);
    // The completion of a cancelled request is never called. False when it has already been delivered.
    bool cancel(RequestId id);
    // Requests whose completions have not been delivered yet.
    std::size_t pending() const;
    // Calls the completions of finished requests, in the order they finished; returns how many.
    std::size_t poll();
    // Blocks until a completion is ready for poll() or nothing is pending, at most timeout (real time).
    // For tests and tools that have no frame loop; the game never waits.
    bool waitForCompletion(std::chrono::milliseconds timeout);

    // Requests made from now on are due at the time they were sent by this clock (milliseconds) plus
    // their own time-out.
    void followClock(std::function<double()> nowMs);
    // Blocks, in real time, until no request is in flight that is due at or before untilMs on the
    // followed clock (a transfer always ends by its own time-out, so each waits at most that long).
    // Then their completions are ready for poll(). Without a followed clock it does nothing.
    void holdClockUntil(double untilMs);

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    std::vector<std::pair<RequestId, Completion>> completions_;
    RequestId nextId_ = 1;
    std::function<double()> nowMs_;
    struct Due {
        double atMs;           // on the followed clock
        double realTimeoutMs;  // its own time-out, in real time
    };
    std::vector<std::pair<RequestId, Due>> due_;
};

}  // namespace platform::http
