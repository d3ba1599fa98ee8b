/*
 * Runs the game's social-network calls as a chain driven by events. A public operation fills a
 * VXFBRequest and hands it to submit, which sends it, queues it, or queues it and starts a login.
 * The network's listener later brings the outcome to handleEvent, which picks the response
 * handler, and finish calls the callback and submits the next request waiting. The steps share
 * inFlight_, queue_, loggedIn_ and buffer_, and a callback may submit again in the middle of them,
 * so their order matters. Score and achievement posts take only the user id from this chain.
 */
#include "vxlibrary/VXFB.hpp"

#include <utility>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/http/Http.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXFB";

platform::services::SocialNetwork& social() {
    return platform::Runtime::current().services().socialNetwork();
}

TableRef errorResult(const std::string& text) {
    return Table::record({{"name", "fbconnect"}, {"isError", true}, {"response", text}});
}

const char* folderName(platform::Folder folder) {
    switch (folder) {
        case platform::Folder::Documents:
            return "DocumentsDirectory";
        case platform::Folder::Resource:
            return "ResourceDirectory";
        case platform::Folder::Temporary:
            break;
    }
    return "TemporaryDirectory";
}

// A user id, from a number or a text.
std::string idText(const Value& id) {
    if (id.isString()) return id.asString();
    if (id.isNumber()) return id.toString();
    return {};
}

}  // namespace

std::shared_ptr<VXFB> VXFB::load() {
    if (auto existing = global(kGlobal).asObjectOf<VXFB>()) return existing;
    TableRef config = global("configVXFB").tableOr();
    if (!config) {
        config = Table::make();
        publish("configVXFB", Value(config));
    }
    // The private constructor is out of make_shared's reach, but a shared_ptr must own the client
    // because login and others call shared_from_this.
    std::shared_ptr<VXFB> fb(new VXFB());
    fb->appId_ = (*config)["appId"].stringOr("");
    fb->appToken_ = (*config)["appToken"].stringOr("");
    // Slashes at the end are cut because the code adds its own: "host//" becomes "host", and one
    // slash then joins the path.
    fb->graphUrl_ = (*config)["graphUrl"].stringOr("");
    while (!fb->graphUrl_.empty() && fb->graphUrl_.back() == '/') fb->graphUrl_.pop_back();
    // The application token travels in posts to this address, so one that fails the check is
    // emptied. Empty is what other methods test: setScore and completeAchievement then post
    // nothing, and listHandler follows no further page.
    if (!fb->graphUrl_.empty() && !platform::http::isSecureOrLoopback(fb->graphUrl_)) {
        platform::warn(kModule, "load", "the graph address is not an https address; it is not used");
        fb->graphUrl_.clear();
    }
    publish(kGlobal, Value(fb));
    return fb;
}

std::shared_ptr<VXFB> VXFB::current() {
    return requireGlobalObject<VXFB>(kGlobal);
}

const std::vector<std::string>& VXFB::defaultPermissions() {
    static const std::vector<std::string> list = {"basic_info", "publish_stream", "user_likes",
                                                  "friends_likes", "publish_actions"};
    return list;
}

void VXFB::defaultPostCallback(const Value& result) {
    if (TableRef r = result.tableOr(); r && (*r)["isError"].truthy()) return;
    (void)platform::Runtime::current().popups().showAlert("Share on Facebook", "Message posted!", {"Ok"},
                                                          nullptr);
}

bool VXFB::didLogin() const {
    // This is the stored flag of the last session event, false without a settings document;
    // loggedIn_ is the state of this run, so the two can differ.
    auto settings = global("VXSettings").asObjectOf<VXSettingsFile>();
    return settings && settings->read(kDidLoginKey).truthy();
}

void VXFB::writeDidLogin(bool value) {
    if (auto settings = global("VXSettings").asObjectOf<VXSettingsFile>())
        settings->write(kDidLoginKey, value);
}

// ---- the queue

void VXFB::submit(std::shared_ptr<VXFBRequest> request) {
    if (!request) return;
    if (inFlight_) {
        queue_.push_back(std::move(request));
    } else if (loggedIn_ || request->type == VXFBRequest::Login) {
        // A login has to pass while logged out; queued here it would call login again, and that
        // one again, without end.
        send(request);
    } else {
        // Queued before login is called: that call re-enters submit, finds nothing in flight and
        // sends the login at once. When it succeeds, finish takes this request from the queue.
        queue_.push_back(std::move(request));
        login();
    }
}

void VXFB::send(const std::shared_ptr<VXFBRequest>& request) {
    // Set before the network is called, so an event arriving during the call finds its request.
    inFlight_ = request;
    // A new table is made, not the old one cleared, so a list handed to an earlier callback keeps
    // its entries.
    if (request->cleanbuffer) buffer_ = Value(Table::make());
    auto& network = social();
    switch (request->type) {
        case VXFBRequest::Login:
            // Only the login passes a listener; the answers to later requests come back through
            // that same one.
            network.login(request->appId, request->permission, request->listener);
            break;
        case VXFBRequest::Logout:
            network.logout();
            break;
        case VXFBRequest::Dialog:
            network.showDialog(request->action, request->params);
            break;
        default:
            network.request(request->path, request->httpMethod.empty() ? "GET" : request->httpMethod,
                            request->params);
            break;
    }
}

void VXFB::finish(const Value* result) {
    if (!inFlight_) return;
    auto request = inFlight_;
    // The request still holds the slot during its callback, so whatever the callback submits joins
    // the end of the queue and cannot overtake those waiting. With no explicit result, buffer_ is
    // the result.
    if (request->callback) request->callback(result ? *result : buffer_);
    // An error event handled during the callback may have emptied the slot and let a newer request
    // in; that one must not be wiped.
    if (inFlight_ == request) inFlight_.reset();
    if (!inFlight_ && !queue_.empty()) {
        auto next = queue_.front();
        queue_.pop_front();
        submit(next);
    }
}

void VXFB::resubmitAhead(const std::shared_ptr<VXFBRequest>& request) {
    // The slot is freed first, or the login below would find it taken and only be queued.
    inFlight_.reset();
    if (loggedIn_) {
        send(request);
    } else {
        // At the front, the next page runs before the other waiting requests, which could replace
        // buffer_ between two pages.
        queue_.push_front(request);
        login();
    }
}

void VXFB::handleEvent(const TableRef& event) {
    if (!event) return;
    // An error event ends the waiting requests too, not just the one in flight; each gets this
    // same event as its result.
    if ((*event)["isError"].truthy()) {
        const std::string text = (*event)["response"].stringOr("");
        (void)platform::Runtime::current().popups().showAlert("FB-Error", text, {"OK"}, nullptr);
        // Slot and queue are emptied before the callbacks run, so a request made by a callback
        // starts afresh and is not ended by this old error.
        std::vector<std::shared_ptr<VXFBRequest>> pending;
        if (inFlight_) pending.push_back(std::move(inFlight_));
        inFlight_.reset();
        for (auto& r : queue_) pending.push_back(std::move(r));
        queue_.clear();
        const Value result(event);
        for (const auto& r : pending)
            if (r->callback) r->callback(result);
        return;
    }
    const std::string type = (*event)["type"].stringOr("");
    if (type == "session") {
        const std::string phase = (*event)["phase"].stringOr("");
        if (phase != "login" && phase != "logout" && phase != "loginFailed" && phase != "loginCancelled")
            return;
        // Set before finish runs, because finish submits the next request and submit reads this
        // flag to choose between sending and logging in.
        loggedIn_ = phase == "login";
        writeDidLogin(loggedIn_);
        // The player said "Allow" and the network said no: told once, in the game's words (the
        // network's own reason is no text for a player). A cancel was the player's own choice.
        if (phase == "loginFailed")
            (void)platform::Runtime::current().popups().showAlert(kSharingUnavailableTitle,
                                                                  kSharingUnavailable, {"OK"}, nullptr);
        // The waiting requests cannot go out now; each still hears once that it ended, so a screen
        // that waits for its callback stops waiting.
        std::deque<std::shared_ptr<VXFBRequest>> dropped;
        // Swapped out before finish, which would otherwise submit the first waiting request and so
        // start a new login right after a logout or a failed one. Requests made by the callbacks
        // go into the emptied queue_ and are not dropped.
        if (!loggedIn_) std::swap(dropped, queue_);
        if (inFlight_) finish();
        if (!dropped.empty()) {
            const Value result(errorResult(phase == "loginCancelled" ? "login cancelled"
                                           : phase == "loginFailed"  ? "login failed"
                                                                     : "logged out"));
            for (const auto& r : dropped)
                if (r->callback) r->callback(result);
        }
        return;
    }
    // An answer can come after an error or session event has already ended its request; it is then
    // ignored.
    if (!inFlight_) return;
    if (type == "request") {
        auto decoded = platform::json::decode((*event)["response"].stringOr(""));
        // An unreadable answer ends only this request, and finish goes on with the queue, unlike
        // the error event above.
        if (!decoded.ok()) {
            const Value result(errorResult("the answer is not JSON"));
            return finish(&result);
        }
        if (inFlight_->processResponse)
            return (this->*(inFlight_->processResponse))(decoded.value, inFlight_->processResponseParams);
        return finish();
    }
    if (type == "dialog") finish();
}

void VXFB::singleHandler(const Value& answer, const TableRef&) {
    buffer_ = answer;
    finish();
}

// Adds one page to the list in buffer_, then sends the same request for the next page or ends it,
// so the callback runs once, after the last page.
void VXFB::listHandler(const Value& answer, const TableRef& filter) {
    TableRef body = answer.tableOr();
    if (!buffer_.isTable()) buffer_ = Value(Table::make());
    TableRef list = buffer_.asTable();
    if (TableRef data = body ? (*body)["data"].tableOr() : nullptr) {
        for (const Value& item : data->listPart()) {
            TableRef entry = item.tableOr();
            bool passes = static_cast<bool>(entry);
            if (entry && filter)
                filter->forEach([&](const Value& key, const Value& value) {
                    // Each pair of the filter must match: with {installed = true}, an entry
                    // holding true is added and one holding false is not. An empty filter lets
                    // each table entry through.
                    if (!(entry->get(key) == value)) passes = false;
                });
            if (passes) list->append(item);
        }
    }
    TableRef paging = body ? (*body)["paging"].tableOr() : nullptr;
    const std::string next = paging ? (*paging)["next"].stringOr("") : "";
    if (!next.empty() && inFlight_) {
        // The slash is part of the compared prefix; without it, a longer host name that merely
        // begins with the graph address would match too.
        const std::string base = graphUrl_.empty() ? std::string() : graphUrl_ + "/";
        auto request = inFlight_;
        // The session goes to no other host, and a list that loops or never ends stops.
        if (base.empty() || next.compare(0, base.size(), base) != 0 || next.size() == base.size()) {
            platform::warn(kModule, "listHandler",
                           "the next page is not at the graph address; the list ends");
        } else if (request->pagesSeen.count(next) || request->pagesSeen.size() + 1 >= kMaxPages) {
            // The first page is not in pagesSeen, hence the + 1 above: after page 100 the set
            // holds 99 addresses, 99 + 1 reaches the bound, and the list ends with what it has.
            platform::warn(kModule, "listHandler", "the pages repeat or run past their bound; the list ends");
        } else {
            request->pagesSeen.insert(next);
            // Only the part behind the base stays, such as me/friends?offset=50, the same form of
            // path the operations build.
            request->path = next.substr(base.size());
            // With true, send would replace buffer_ and lose the pages collected so far.
            request->cleanbuffer = false;
            return resubmitAhead(request);
        }
    }
    finish();
}

// ---- operations

std::shared_ptr<VXFBRequest> VXFB::graph(std::string path, std::string method, TableRef params,
                                         Callback callback, VXFBRequest::Handler handler, bool cleanbuffer) {
    auto r = std::make_shared<VXFBRequest>();
    r->type = VXFBRequest::Graph;
    r->path = std::move(path);
    r->httpMethod = std::move(method);
    r->params = std::move(params);
    r->callback = std::move(callback);
    r->processResponse = handler;
    r->cleanbuffer = cleanbuffer;
    return r;
}

void VXFB::login(Callback callback, std::vector<std::string> permissions) {
    auto r = std::make_shared<VXFBRequest>();
    r->type = VXFBRequest::Login;
    r->appId = appId_;
    // The listener holds the client weakly, so a network that keeps the listener does not keep the
    // client alive with it.
    std::weak_ptr<VXFB> weak = std::static_pointer_cast<VXFB>(shared_from_this());
    r->listener = [weak](const TableRef& event) {
        if (auto self = weak.lock()) self->handleEvent(event);
    };
    r->permission = permissions.empty() ? defaultPermissions() : std::move(permissions);
    r->callback = std::move(callback);
    submit(r);
}

void VXFB::logout(Callback callback) {
    auto r = std::make_shared<VXFBRequest>();
    r->type = VXFBRequest::Logout;
    r->callback = std::move(callback);
    submit(r);
}

void VXFB::postToWall(const TableRef& params, Callback callback, const std::string& target) {
    // The target "me" gives the path me/feed. An empty callback brings up the default message, so
    // a silent post needs a callback that does nothing.
    submit(graph(platform::http::percentEncode(target) + "/feed", "POST", params,
                 callback ? std::move(callback) : Callback(&VXFB::defaultPostCallback), &VXFB::singleHandler,
                 false));
}

void VXFB::postPhotoToWall(const TableRef& params, Callback callback, const std::string& target) {
    postToWall(params, std::move(callback), target);
}

void VXFB::postPhotoToUserAlbum(const std::string& message, platform::Folder folder,
                                const std::string& fileName, Callback callback) {
    auto params = Table::record(
        {{"source",
          Table::record({{"baseDir", folderName(folder)}, {"filename", fileName}, {"type", "image"}})}});
    if (!message.empty()) params->set("message", message);
    submit(graph("me/photos", "POST", params, std::move(callback), &VXFB::singleHandler, false));
}

void VXFB::showDialog() {
    auto r = std::make_shared<VXFBRequest>();
    r->type = VXFBRequest::Dialog;
    r->action = "stream.publish";
    r->params = Table::make();
    submit(r);
}

void VXFB::getPlatformInfo() {
    submit(graph("platform", "", nullptr, {}, nullptr, true));
}

void VXFB::getUserInfo(Callback callback, const std::string& userId) {
    std::weak_ptr<VXFB> weak = std::static_pointer_cast<VXFB>(shared_from_this());
    submit(graph(
        platform::http::percentEncode(userId), "", nullptr,
        [weak, callback = std::move(callback)](const Value& result) {
            // Stored before the caller's callback runs, which withUserId relies on. An error or a
            // missing id leaves the former value.
            if (auto self = weak.lock())
                if (TableRef r = result.tableOr(); r && !(*r)["isError"].truthy())
                    if (std::string id = idText((*r)["id"]); !id.empty()) self->userId_ = id;
            if (callback) callback(result);
        },
        &VXFB::singleHandler, true));
}

void VXFB::getUserFriends(Callback callback, const std::string& userId) {
    auto r = graph(platform::http::percentEncode(userId) + "/friends", "", nullptr, std::move(callback),
                   &VXFB::listHandler, true);
    r->processResponseParams = Table::make();
    submit(r);
}

void VXFB::getUserFriendsWithApp(Callback callback, const std::string& userId) {
    auto r = graph(platform::http::percentEncode(userId) + "/friends?fields=name,installed", "", nullptr,
                   std::move(callback), &VXFB::listHandler, true);
    r->processResponseParams = Table::record({{"installed", true}});
    submit(r);
}

void VXFB::likeObject(const std::string& objectId, Callback callback) {
    submit(graph(platform::http::percentEncode(objectId) + "/likes", "POST", nullptr, std::move(callback),
                 nullptr, true));
}

// ---- score and achievement posts

void VXFB::withUserId(std::function<void(const std::string&)> post) {
    // With a known id, post runs inside this call; otherwise later, through the queue, behind a
    // login if there is no session.
    if (!userId_.empty()) return post(userId_);
    std::weak_ptr<VXFB> weak = std::static_pointer_cast<VXFB>(shared_from_this());
    getUserInfo([weak, post = std::move(post)](const Value&) {
        auto self = weak.lock();
        if (self && !self->userId_.empty()) post(self->userId_);
    });
}

void VXFB::postToGraph(const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                       std::function<void(bool, long, const std::string&)> done) {
    platform::http::Request request;
    // Callers check graphUrl_ first; an empty one would leave no host in the address.
    request.url = graphUrl_ + "/" + path;
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = platform::http::formEncode(fields);
    request.timeoutSeconds = 30;
    request.maxResponseBytes = 256 * 1024;
    (void)platform::Runtime::current().http().request(
        std::move(request), [done = std::move(done)](const platform::http::Response& r) {
            if (done) done(r.isError, r.status, r.body);
        });
}

void VXFB::setScore(double score, std::function<void()> callback) {
    if (appToken_.empty() || graphUrl_.empty()) {
        platform::warn(kModule, "setScore",
                       appToken_.empty() ? "no application token; the score is not posted"
                                         : "no graph address; the score is not posted");
        if (callback) callback();
        return;
    }
    std::weak_ptr<VXFB> weak = std::static_pointer_cast<VXFB>(shared_from_this());
    // Text and callback are captured by value, because the post may wait for a login long after
    // setScore has returned.
    const std::string text = Value(score).toString();
    withUserId([weak, text, callback](const std::string& userId) {
        auto self = weak.lock();
        if (!self) return;
        self->postToGraph(platform::http::percentEncode(userId) + "/scores",
                          {{"score", text}, {"access_token", self->appToken_}},
                          [callback](bool, long, const std::string&) {
                              if (callback) callback();
                          });
    });
}

void VXFB::completeAchievement(const std::string& achievementUrl,
                               std::function<void(const TableRef&)> callback) {
    auto answer = [callback](bool completed) {
        if (callback) callback(Table::record({{"didComplete", completed}}));
    };
    if (appToken_.empty() || graphUrl_.empty()) {
        platform::warn(kModule, "completeAchievement",
                       appToken_.empty() ? "no application token; the achievement is not posted"
                                         : "no graph address; the achievement is not posted");
        return answer(false);
    }
    std::weak_ptr<VXFB> weak = std::static_pointer_cast<VXFB>(shared_from_this());
    withUserId([weak, achievementUrl, answer](const std::string& userId) {
        auto self = weak.lock();
        if (!self) return;
        self->postToGraph(platform::http::percentEncode(userId) + "/achievements",
                          {{"achievement", achievementUrl}, {"access_token", self->appToken_}},
                          [answer](bool networkError, long status, const std::string& body) {
                              if (networkError) return answer(false);
                              auto decoded = platform::json::decode(body);
                              TableRef reply = decoded.ok() ? decoded.value.tableOr() : nullptr;
                              const Value error = reply ? (*reply)["error"] : Value();
                              if (!error.isNil()) {
                                  // An error in the reply outweighs the status: 400 with code 3501
                                  // answers true, 200 with another code answers false, and so does
                                  // an error that is no table.
                                  TableRef e = error.tableOr();
                                  // 3501: the achievement was completed before.
                                  return answer(e && (*e)["code"] == Value(3501));
                              }
                              // Reached without an error field, also when the body is not JSON;
                              // then the status alone decides, so 204 with no body is a success.
                              answer(status >= 200 && status < 300);
                          });
    });
}

}  // namespace vxlibrary
