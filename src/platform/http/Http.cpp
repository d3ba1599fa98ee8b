/*
 * Sends HTTP requests on one worker thread through libcurl and hands the answers back on the
 * thread that calls poll. Http::request registers a completion and queues a Transfer; Shared::run
 * prepares it, drives it, follows permitted redirects and puts the Response in done. poll then
 * matches the response to its completion by id and calls it. The mutex in Shared guards the
 * queues, the in-flight count and the stop flag, while completions_ and due_ are touched without
 * it and belong to the calling side. Requests that are refused take the same way back through
 * done.
 */
#include "platform/http/Http.hpp"
#include "platform/LibraryError.hpp"
#include "platform/RuntimeLibrary.hpp"

// The calls go through a table filled when the first request is made (see curlApi below); the
// header's type-checking macros would stand in for the names the table uses.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform::http {

namespace {

// libcurl is opened by the first request, not linked: most starts send nothing (no remote address
// is set), and loading it with the TLS, Kerberos, LDAP and SSH libraries it needs was a large part
// of a start. Missing, every request ends with an error that names it.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    std::string missing;  // why it cannot be used; empty when it can

    // Fills the table by symbol name and records in missing why it cannot be used. Callers must
    // look at missing before they call through a pointer, as request does.
    static CurlApi load() {
        CurlApi api;
        RuntimeLibrary lib({"libcurl.so.4", "libcurl.so"}, "the HTTP library");
        lib.bind(api.global_init, "curl_global_init");
        lib.bind(api.easy_init, "curl_easy_init");
        lib.bind(api.easy_setopt, "curl_easy_setopt");
        lib.bind(api.easy_getinfo, "curl_easy_getinfo");
        lib.bind(api.easy_strerror, "curl_easy_strerror");
        lib.bind(api.easy_cleanup, "curl_easy_cleanup");
        lib.bind(api.multi_init, "curl_multi_init");
        lib.bind(api.multi_add_handle, "curl_multi_add_handle");
        lib.bind(api.multi_remove_handle, "curl_multi_remove_handle");
        lib.bind(api.multi_perform, "curl_multi_perform");
        lib.bind(api.multi_info_read, "curl_multi_info_read");
        lib.bind(api.multi_poll, "curl_multi_poll");
        lib.bind(api.multi_wakeup, "curl_multi_wakeup");
        lib.bind(api.multi_cleanup, "curl_multi_cleanup");
        lib.bind(api.slist_append, "curl_slist_append");
        lib.bind(api.slist_free_all, "curl_slist_free_all");
        api.missing = lib.missing();
        // global_init may be called only when nothing is missing, since its pointer could
        // otherwise still be null. It runs here so that it comes before any handle is made.
        if (api.missing.empty() && api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            api.missing = "the HTTP library cannot be initialised";
        return api;
    }
};

// Loaded once, by the first caller; thread-safe.
const CurlApi& curlApi() {
    static const CurlApi api = CurlApi::load();
    return api;
}

// Five redirects are followed; a sixth ends the request with a Redirect failure.
constexpr int kMaxRedirects = 5;

// One transfer as the worker sees it. Owned by the worker from the moment it is queued.
struct Transfer {
    // The worker finds its running transfers by this id, and the caller's completion is matched by
    // the same one.
    RequestId id = 0;
    Request request;
    // Null until prepare runs, so a transfer dropped while still queued has nothing to free. Once
    // set, libcurl holds pointers to this object and to errorText, which is why a Transfer is kept
    // behind a unique_ptr and must not move.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Response response;
    bool tooLarge = false;
    int redirects = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() { release(); }
    // Back to a transfer not yet prepared, the request and the redirect count kept.
    void release() {
        // The handle must have left the multi handle before this point. Exchanging each pointer
        // for null makes a second release harmless, which matters because the destructor calls it
        // again after a redirect has done so.
        if (headerList) curlApi().slist_free_all(std::exchange(headerList, nullptr));
        if (easy) curlApi().easy_cleanup(std::exchange(easy, nullptr));
        response = Response{};
        tooLarge = false;
        errorText[0] = 0;
    }
};

// Accepts the characters HTTP allows in a method or header name. An empty string, a space or a
// colon fails, so a name cannot run into the value or start another line.
bool isToken(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool hasLineBreak(const std::string& s) {
    // NUL counts too, because the strings go to libcurl through c_str() and would be cut short
    // there.
    return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

std::string toLower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed: tolower is undefined for negative values, which bytes
    // above 127 have where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The prefix must already be in lower case, since only s is folded.
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// What cannot go out safely goes nowhere: the reason, or empty when the request may be sent.
std::string invalidReason(const Request& r) {
    if (!startsWithNoCase(r.url, "http://") && !startsWithNoCase(r.url, "https://"))
        return "only http and https addresses are sent";
    if (hasLineBreak(r.url) || r.url.find(' ') != std::string::npos)
        return "the address holds spaces or line breaks";
    if (!isToken(r.method)) return "the method is not a plain word";
    for (const auto& [name, value] : r.headers) {
        if (!isToken(name)) return "a header name is not a plain word";
        if (hasLineBreak(value)) return "a header value holds a line break";
    }
    // Written as a negated comparison so that NaN is caught as well as zero and negative values.
    if (!(r.timeoutSeconds > 0) || !std::isfinite(r.timeoutSeconds)) return "the time-out must be positive";
    return {};
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
    // bytes held, 10 more are taken and 11 end the transfer. libcurl reports this as a general
    // write error; tooLarge tells finish the real cause.
    if (t->response.body.size() + n > t->request.maxResponseBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->response.body.append(data, n);
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // libcurl passes one header line per call, with its line end still on. A return value other
    // than n would abort the transfer, so lines that are skipped count as handled too.
    readHeaderLine(std::string_view(data, n), t->response.headers);
    return n;
}

// Sets up a fresh handle from the request alone, so it serves both a first send and a redirect.
// The transfer must hold no handle or header list yet; the caller adds the handle to the multi
// handle afterwards.
void prepare(Transfer& t) {
    t.easy = curlApi().easy_init();
    CURL* e = t.easy;
    const Request& r = t.request;
    curlApi().easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curlApi().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are checked and followed by redirectAgain, never by the library.
    curlApi().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Without this libcurl may use signals for time-outs, which does not go with running on a
    // worker thread.
    curlApi().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Loopback never goes through a proxy of the environment.
    curlApi().easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Rounded up because libcurl reads 0 as no time-out: 0.0004 seconds becomes 1 millisecond.
    curlApi().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(r.timeoutSeconds * 1000)));
    // This lets libcurl refuse early when the server announces a length that is too large. Answers
    // without a known length are stopped by onBody.
    curlApi().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    curlApi().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curlApi().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curlApi().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curlApi().easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curlApi().easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curlApi().easy_setopt(e, CURLOPT_HEADERDATA, &t);
    if (r.method == "HEAD") {
        curlApi().easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (r.method != "GET" || !r.body.empty()) {
        // Setting a body further down makes libcurl send a POST, so other methods need their name
        // given here. A plain GET is libcurl's default and needs nothing.
        curlApi().easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (!r.body.empty() || r.method == "POST" || r.method == "PUT" || r.method == "PATCH") {
        // The size must be set before the body is copied; otherwise libcurl measures it up to the
        // first NUL. POST, PUT and PATCH come here even with an empty body, so that they go out
        // with a length of 0.
        curlApi().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curlApi().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    }
    bool hasExpect = false;
    for (const auto& [name, value] : r.headers) {
        std::string line = name + ": " + value;
        if (value.empty()) line = name + ";";  // curl's form for a header that is sent empty
        if (startsWithNoCase(name, "expect")) hasExpect = true;
        t.headerList = curlApi().slist_append(t.headerList, line.c_str());
    }
    // A name with a colon and no value tells libcurl to leave out a header it would add itself.
    if (!hasExpect) t.headerList = curlApi().slist_append(t.headerList, "Expect:");  // no 100-continue wait
    curlApi().easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    // Lets run get from a finished handle back to its Transfer.
    curlApi().easy_setopt(e, CURLOPT_PRIVATE, &t);
}

// Turns libcurl's result into the Response. Any HTTP status counts as an answer, so a 404 leaves
// isError unset; failures are for transfers that broke off, grew too large or brought the wrong
// type.
void finish(Transfer& t, CURLcode code) {
    Response& out = t.response;
    if (code == CURLE_OK) {
        long status = 0;
        curlApi().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        out.status = status;
        const std::string& type = t.request.acceptOnly;
        // The type is checked for 2xx answers alone, so an error page or a redirect keeps its
        // status, whatever it contains. A wrong type replaces the whole response, headers and body
        // included.
        if (!type.empty() && status >= 200 && status <= 299 && !hasContentType(out.headers, type)) {
            out = Response{};
            out.isError = true;
            out.failure = Failure::WrongType;
            out.error = "the answer is not of the type " + type;
        }
        return;
    }
    out.isError = true;
    // A transfer can break after the status and part of the body have arrived; the caller must not
    // take that part for an answer.
    out.status = 0;
    out.body.clear();
    // This comes before the switch because a stop by onBody carries a code that would end up as
    // Other there.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.failure = Failure::TooLarge;
        out.error = "the answer is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
        return;
    }
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            out.failure = Failure::Timeout;
            break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            out.failure = Failure::Connection;
            break;
        default:
            out.failure = Failure::Other;
            break;
    }
    // The buffer holds the more detailed message when libcurl wrote one; otherwise the general
    // text for the code is used.
    out.error = t.errorText[0] ? t.errorText : curlApi().easy_strerror(code);
}

// A finished 3xx answer that names where to go: true when the transfer has been prepared again for
// that address (same origin, no body, not too often); otherwise the answer stays as it is, or
// becomes a Redirect failure when the redirect is one that is not followed.
bool redirectAgain(Transfer& t) {
    // Needs the status set by finish, so it must run after it. Failures, including a wrong type,
    // are left as they stand.
    const Response& got = t.response;
    if (got.isError || got.status < 300 || got.status > 399) return false;
    char* where = nullptr;
    curlApi().easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &where);
    if (!where || !*where) return false;  // nowhere to go: the 3xx answer is the answer
    // Copied because libcurl owns the string and frees it with the handle, which release does
    // below.
    const std::string target = where;
    const char* why = nullptr;
    if (!t.request.body.empty() || (t.request.method != "GET" && t.request.method != "HEAD"))
        why = "a redirected request with a body is not sent again";  // never re-sent without it
    else if (!sameOrigin(t.request.url, target) || hasLineBreak(target))
        why = "the answer redirects to another address";
    else if (t.redirects >= kMaxRedirects)
        why = "the answer redirects too often";
    // The 3xx answer is replaced whole, so its headers and body do not reach the caller.
    if (why) {
        t.response = Response{};
        t.response.isError = true;
        t.response.failure = Failure::Redirect;
        t.response.error = why;
        return false;
    }
    ++t.redirects;
    // The order matters: release clears the old handle and response, then prepare builds a new
    // handle from the changed address. The request's time-out starts afresh for this hop, while
    // the redirect count is kept.
    t.release();
    t.request.url = target;
    prepare(t);
    return true;
}

}  // namespace

// State shared by the calling thread and the worker. The mutex covers incoming, cancelled, done,
// inFlight and stopping; multi and worker are set by the caller's side, multi before the thread
// starts. changed is signalled when a response enters done.
struct Http::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<RequestId> cancelled;
    std::deque<std::pair<RequestId, Response>> done;
    std::size_t inFlight = 0;  // queued or running on the worker
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;

    void run();
};

// The worker's loop: take in new and cancelled requests under the lock, let libcurl work without
// it, hand over what finished, then sleep until there is something to do. The running map is
// local, so no other thread touches a transfer once it is in there.
void Http::Shared::run() {
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> running;
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            while (!incoming.empty()) {
                auto t = std::move(incoming.front());
                incoming.pop_front();
                prepare(*t);
                // The handle goes to libcurl before the map takes over the Transfer; moving the
                // unique_ptr leaves the object where it is, so the pointers libcurl holds stay
                // good.
                curlApi().multi_add_handle(multi, t->easy);
                running[t->id] = std::move(t);
            }
            for (RequestId id : cancelled) {
                auto it = running.find(id);
                // The transfer may have finished before the cancellation was seen. It has then
                // been counted down already, so the id is simply dropped.
                if (it == running.end()) continue;
                curlApi().multi_remove_handle(multi, it->second->easy);
                running.erase(it);
                --inFlight;
            }
            cancelled.clear();
        }
        int active = 0;
        curlApi().multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curlApi().multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curlApi().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Read before the handle is removed, because libcurl's message does not outlive that
            // call.
            const CURLcode code = msg->data.result;
            curlApi().multi_remove_handle(multi, msg->easy_handle);
            finish(*t, code);
            if (redirectAgain(*t)) {
                // A followed redirect stays in running under the same id and still counts as in
                // flight; the caller notices nothing.
                curlApi().multi_add_handle(multi, t->easy);
                continue;
            }
            std::lock_guard lock(mutex);
            // The response is moved out first, since erasing the map entry destroys the Transfer.
            // Adding to done and lowering inFlight under one lock keeps waitForCompletion from
            // seeing zero in flight with no response ready.
            done.emplace_back(t->id, std::move(t->response));
            --inFlight;
            running.erase(t->id);
            changed.notify_all();
        }
        // Returns early on network activity or multi_wakeup, so the second is just an upper limit.
        // A wakeup sent before the call still counts, so work queued in between is not left
        // waiting.
        curlApi().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before the map's end cleans them up. The multi handle
    // itself is freed by ~Http, after the join.
    for (auto& [id, t] : running) curlApi().multi_remove_handle(multi, t->easy);
}

Http::Http() : shared_(std::make_shared<Shared>()) {}

Http::~Http() {
    // No worker means no request got as far as the library, so it is not loaded just to shut down.
    // Otherwise the flag is set, the worker woken and joined, and only then may multi go.
    // Completions still waiting are not called.
    if (shared_->worker.joinable()) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->stopping = true;
        }
        curlApi().multi_wakeup(shared_->multi);
        shared_->worker.join();
    }
    if (shared_->multi) curlApi().multi_cleanup(shared_->multi);
}

// Returns an id in every case, even for a request that is refused. Such a refusal arrives through
// poll like any answer, so the completion is not called from inside this function.
RequestId Http::request(Request request, Completion onComplete) {
    const RequestId id = nextId_++;
    completions_.emplace_back(id, std::move(onComplete));
    // Notes when the time-out falls on the followed clock, for holdClockUntil. Without a clock, or
    // with an unusable time-out, nothing is noted.
    if (nowMs_ && request.timeoutSeconds > 0 && std::isfinite(request.timeoutSeconds))
        due_.emplace_back(id, Due{nowMs_() + request.timeoutSeconds * 1000, request.timeoutSeconds * 1000});
    auto refuse = [&](Failure failure, std::string why) {
        Response r;
        r.isError = true;
        r.failure = failure;
        r.error = std::move(why);
        std::lock_guard lock(shared_->mutex);
        shared_->done.emplace_back(id, std::move(r));
        shared_->changed.notify_all();
    };
    if (request.url.empty()) {
        refuse(Failure::NoAddress, "no address is set");
        return id;
    }
    if (auto why = invalidReason(request); !why.empty()) {
        refuse(Failure::InvalidRequest, why);
        return id;
    }
    // Comes after the other checks because curlApi() loads the library: an empty or invalid
    // request does not cause that.
    if (const std::string& missing = curlApi().missing; !missing.empty()) {
        refuse(Failure::Other, missing);
        return id;
    }
    // The first request that passes the checks starts the worker, and later ones reuse it. multi
    // must exist before the thread does, as run uses it without a lock.
    if (!shared_->worker.joinable()) {
        shared_->multi = curlApi().multi_init();
        shared_->worker = std::thread([s = shared_.get()] { s->run(); });
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->request = std::move(request);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->incoming.push_back(std::move(t));
        ++shared_->inFlight;
    }
    // Without this the worker could sleep out its poll, up to a second, before it sees the
    // request.
    curlApi().multi_wakeup(shared_->multi);
    return id;
}

// False means that the id is unknown or its completion has been taken for delivery. Otherwise the
// completion is dropped uncalled, and the transfer is removed from wherever it is: queued, running
// or done.
bool Http::cancel(RequestId id) {
    auto it =
        std::find_if(completions_.begin(), completions_.end(), [id](const auto& c) { return c.first == id; });
    if (it == completions_.end()) return false;
    completions_.erase(it);
    std::erase_if(due_, [id](const auto& d) { return d.first == id; });
    {
        std::lock_guard lock(shared_->mutex);
        auto queued = std::find_if(shared_->incoming.begin(), shared_->incoming.end(),
                                   [id](const auto& t) { return t->id == id; });
        if (queued != shared_->incoming.end()) {
            shared_->incoming.erase(queued);
            // Counted down here because the worker will not see this transfer; for a running one
            // the worker does the counting.
            --shared_->inFlight;
        } else {
            shared_->cancelled.push_back(id);
        }
        // The answer may be waiting already. One that arrives after this is dropped by poll, which
        // finds no completion for it.
        std::erase_if(shared_->done, [id](const auto& d) { return d.first == id; });
    }
    if (shared_->multi) curlApi().multi_wakeup(shared_->multi);
    return true;
}

std::size_t Http::pending() const {
    // Counts requests whose completion has not yet been taken up, including refused ones and those
    // with an answer waiting for poll.
    return completions_.size();
}

std::size_t Http::poll() {
    std::deque<std::pair<RequestId, Response>> ready;
    {
        std::lock_guard lock(shared_->mutex);
        // Swapping empties the queue in one short step, so completions run without the lock and
        // may themselves call request or cancel. A refusal made in a completion lands in the new
        // queue, for the next poll.
        ready.swap(shared_->done);
    }
    std::size_t delivered = 0;
    for (auto& [doneId, response] : ready) {
        // A structured binding is captured by copy only from C++20 compilers of the latest years.
        const RequestId id = doneId;
        auto it = std::find_if(completions_.begin(), completions_.end(),
                               [id](const auto& c) { return c.first == id; });
        if (it == completions_.end()) continue;  // cancelled meanwhile
        auto completion = std::move(it->second);
        // Removed before the call, since the completion may change completions_ and make the
        // iterator invalid.
        completions_.erase(it);
        std::erase_if(due_, [id](const auto& d) { return d.first == id; });
        ++delivered;
        // The caller sees a failed request; why is said once here, without the address.
        if (response.failure == Failure::Redirect || response.failure == Failure::WrongType)
            warn("HTTP", "request", response.error);
        if (completion) completion(response);
    }
    return delivered;
}

// Waits without delivering anything; poll still has to be called. It returns true at once when a
// response is ready or nothing is in flight, and false when the time runs out first.
bool Http::waitForCompletion(std::chrono::milliseconds timeout) {
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, timeout,
                                     [&] { return !shared_->done.empty() || shared_->inFlight == 0; });
}

void Http::followClock(std::function<double()> nowMs) {
    // Affects requests made from now on; earlier ones have no due time. An empty function switches
    // the holding off.
    nowMs_ = std::move(nowMs);
}

void Http::holdClockUntil(double untilMs) {
    if (!nowMs_) return;
    // A little over the time-out, for curl to notice it and report.
    constexpr double kGraceMs = 1000;
    for (auto& [id, due] : due_) {
        // A request made at 2000 with a 5 second time-out is due at 7000: a hold until 6900 passes
        // it by, one until 7000 waits in real time, up to 6 seconds.
        if (due.atMs > untilMs) continue;
        // Waited for once: a transfer that overstays its own time-out holds the clock no more.
        due.atMs = std::numeric_limits<double>::infinity();
        const RequestId wanted = id;
        std::unique_lock lock(shared_->mutex);
        shared_->changed.wait_for(
            lock, std::chrono::duration<double, std::milli>(due.realTimeoutMs + kGraceMs), [&] {
                // The response is left in done, where the next poll finds it. One that is already
                // there ends the wait at once.
                return std::any_of(shared_->done.begin(), shared_->done.end(),
                                   [wanted](const auto& d) { return d.first == wanted; });
            });
    }
}

void readHeaderLine(std::string_view line, Headers& headers) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();  // a new answer (after a redirect or a 100 Continue)
        return;
    }
    // A line break or NUL inside a line is no header a server meant: it could pass a second line
    // on to whoever reads the value.
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return;
    // Lines without a colon are ignored. "Name:  x" gives the value "x", and "Name:" an empty one;
    // a repeated name is added again rather than replaced.
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view value = line.substr(colon + 1);
    const auto start = value.find_first_not_of(" \t");
    value.remove_prefix(start == std::string_view::npos ? value.size() : start);
    headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
}

std::string headerValue(const Headers& headers, std::string_view name) {
    // The first match wins. Equal lengths turn the prefix test into a comparison of whole names,
    // and name is lowered because startsWithNoCase expects it so.
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && startsWithNoCase(key, toLower(name))) return value;
    return {};
}

bool hasContentType(const Headers& headers, std::string_view mediaType) {
    std::string type = headerValue(headers, "content-type");
    // Parameters do not count: "text/html; charset=utf-8" matches "text/html". With no semicolon,
    // find gives npos and the whole value is kept.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    return toLower(type) == toLower(mediaType);
}

bool sameOrigin(std::string_view from, std::string_view to) {
    // "scheme://host:port" in lower case, or "" for what is not an http(s) address with a host.
    const auto origin = [](std::string_view url) -> std::string {
        const std::string lower = toLower(url);
        std::string_view rest = lower;
        std::string_view scheme, port;
        if (rest.rfind("https://", 0) == 0) {
            scheme = "https";
            port = "443";
        } else if (rest.rfind("http://", 0) == 0) {
            scheme = "http";
            port = "80";
        } else {
            return {};
        }
        rest.remove_prefix(scheme.size() + 3);
        std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        // An address with user details before the host is refused outright, so it matches nothing,
        // not even itself.
        if (authority.empty() || authority.find('@') != std::string_view::npos) return {};
        std::string_view host = authority;
        // A bracketed IPv6 host holds colons of its own.
        const auto colon = authority.rfind(':');
        const auto bracket = authority.rfind(']');
        // The last colon starts a port only when it stands after any closing bracket.
        if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
            host = authority.substr(0, colon);
            // A colon with nothing after it keeps the scheme's default port. Filling in that
            // default makes an address with an explicit 443 equal to the same https address
            // without it.
            if (colon + 1 < authority.size()) port = authority.substr(colon + 1);
        }
        if (host.empty()) return {};
        return std::string(scheme) + "://" + std::string(host) + ":" + std::string(port);
    };
    const std::string a = origin(from);
    // The check for empty is needed: two addresses that cannot be read would otherwise compare
    // equal.
    return !a.empty() && a == origin(to);
}

}  // namespace platform::http
