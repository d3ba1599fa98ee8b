#pragma once

// Asynchronous HTTP. Requests run on a worker thread of their own (started by the first request);
// completions wait until poll(), which the runtime calls on the main loop every frame, so a completion
// never runs inside request() or on another thread. Every request has a time-out and a cap on the size
// of its answer. On a virtual clock (followClock) the frame loop holds that clock back while a request
// is in flight and due by it (holdClockUntil), so that a fast answer is never late by virtual time.
// Addresses come from the callers' settings: an empty one sends nothing. A redirect is followed only
// to the scheme, host and port that were asked, and only for a request without a body; anything else
// fails. The one warning logged here (a refused redirect or a wrong kind of answer) names no address
// and no header, since those may carry keys.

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
    // A media type such as "text/html": a 2xx answer of another Content-Type fails as WrongType.
    // Empty takes any answer.
    std::string acceptOnly;
};

enum class Failure {
    None,
    NoAddress,       // nothing was sent
    InvalidRequest,  // a method, header or address that cannot be sent safely; nothing was sent
    Timeout,
    Connection,  // refused, unreachable, or the name was not found
    TooLarge,
    Redirect,   // to another scheme, host or port, a redirect of a request with a body, or too many
    WrongType,  // a 2xx answer that is not of the Request's acceptOnly type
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

// The value of the first header of that name (any case), or "" when there is none.
std::string headerValue(const Headers& headers, std::string_view name);
// True when the Content-Type header names that media type (any case, parameters aside).
bool hasContentType(const Headers& headers, std::string_view mediaType);
// True when both addresses have the same scheme, host and port (the scheme's port when none is
// written); an address with a user part is nobody's same origin.
bool sameOrigin(std::string_view from, std::string_view to);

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
