/*
 * Carries out login, graph requests, share dialogs and install reports over HTTP and hands the
 * outcomes to one listener. The work lives in a shared State: pop-up, HTTP and deferred callbacks
 * hold it weakly, so they do nothing once the owner has gone. A login runs from the consent pop-up
 * through exchange(), which stores the session that graphRequest() demands before it sends
 * anything. Outcomes pass through deliver(), which defers them to the main loop, so a caller never
 * hears its listener from inside its own call.
 */
#include "platform/services/GraphSocialNetwork.hpp"

#include <functional>
#include <utility>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/http/Http.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/popups/Popups.hpp"

namespace platform::services {

namespace {

// Limits that send() puts on its requests: 30 seconds, and an answer body of at most 1024 * 1024 =
// 1048576 bytes.
constexpr double kTimeoutSeconds = 30;
constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;
// What the player reads when the network cannot be reached: the HTTP library's own text is no message
// for a player.
constexpr const char* kUnreachable = "The social network could not be reached.";

using Fields = std::vector<std::pair<std::string, std::string>>;

// Turns one parameter into the text of a form field. The boolean true becomes "true" and a table
// becomes its JSON. A table that cannot be encoded gives an empty text, so its field is still
// sent, with no value, and the request goes on.
std::string fieldText(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isBool()) return v.truthy() ? "true" : "false";
    if (v.isNumber()) return v.toString();
    if (v.isTable()) {
        try {
            return json::encode(v);
        } catch (const std::exception&) {
            return {};
        }
    }
    return {};
}

// The parameters as form fields, text keys only, leaving out the one named skip.
Fields fieldsOf(const TableRef& params, const std::string& skip = {}) {
    Fields fields;
    if (!params) return fields;
    params->forEach([&](const Value& key, const Value& value) {
        if (!key.isString() || key.asString() == skip) return;
        // Functions and objects have no text form, so their fields are left out altogether instead
        // of being sent empty.
        if (value.isFunction() || value.isObject()) return;
        fields.emplace_back(key.asString(), fieldText(value));
    });
    return fields;
}

// A picture without a baseDir is looked for in the temporary folder. A name that is none of the
// three gives nothing, and graphRequest() then reports the picture as unreadable instead of trying
// some other folder.
std::optional<Folder> folderNamed(const Value& name) {
    const std::string n = name.stringOr("TemporaryDirectory");
    if (n == "TemporaryDirectory") return Folder::Temporary;
    if (n == "DocumentsDirectory") return Folder::Documents;
    if (n == "ResourceDirectory") return Folder::Resource;
    return std::nullopt;
}

}  // namespace

// Checks characters over the whole path, query included, but the parts between slashes only up to
// the first "?". So "me/feed?since=12:30" passes, while "a:b/feed" and "me/../x" do not.
bool isGraphPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '?') return false;
    for (unsigned char c : path)
        if (c <= ' ' || c >= 0x7f || c == '\\' || c == '#') return false;
    const std::string route = path.substr(0, path.find('?'));
    std::size_t start = 0;
    // Walks the parts between slashes. For "me/feed" (7 characters) start goes 0, 3, 8 and the
    // loop ends; min() turns a failed find into the end of the route, so the last part is checked
    // too. An empty part, as after a trailing slash, is accepted.
    while (start <= route.size()) {
        const std::size_t end = std::min(route.find('/', start), route.size());
        const std::string part = route.substr(start, end - start);
        if (part == ".." || part == "." || part.find(':') != std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

// Must be owned by a shared_ptr, as the constructor of GraphSocialNetwork makes it: the callbacks
// get their weak pointers from weak_from_this().
struct GraphSocialNetwork::State : std::enable_shared_from_this<State> {
    State(Runtime& r, std::string address) : runtime(r), graph(std::move(address)) {
        while (!graph.empty() && graph.back() == '/') graph.pop_back();
    }

    Runtime& runtime;
    std::string graph;
    Listener listener;
    std::string session;  // empty: logged out
    // Weak, so an alert that has already gone locks to null and there is nothing left to cancel.
    std::weak_ptr<popups::Alert> consent, dialog;
    // The consent pop-up whose answer counts; an older one closed by a newer login says nothing.
    unsigned consentId = 0;

    // Delivered on the main loop, never inside the call that caused it.
    void deliver(TableRef event) {
        event->set("name", "fbconnect");
        std::weak_ptr<State> weak = weak_from_this();
        // The listener is looked up when the deferred call runs, not when the event is made. An
        // event still waiting when login() replaces the listener therefore goes to the new one.
        runtime.defer([weak, event] {
            if (auto self = weak.lock())
                if (self->listener) self->listener(event);
        });
    }
    // The type names the operation that failed, so the listener can match the error to what it
    // asked for.
    void fail(const std::string& type, const std::string& text) {
        deliver(Table::record({{"type", type}, {"isError", true}, {"response", text}}));
    }
    void sessionEvent(const char* phase, const std::string& text = {}) {
        auto event = Table::record({{"type", "session"}, {"phase", phase}});
        if (!text.empty()) event->set("response", text);
        deliver(event);
    }

    // Completions receive the State as an argument instead of capturing it. That way a pending
    // request cannot keep the State alive, and an answer that comes after its end is dropped.
    void send(http::Request request, std::function<void(State&, const http::Response&)> done) {
        request.timeoutSeconds = kTimeoutSeconds;
        request.maxResponseBytes = kMaxAnswerBytes;
        std::weak_ptr<State> weak = weak_from_this();
        (void)runtime.http().request(std::move(request),
                                     [weak, done = std::move(done)](const http::Response& r) {
                                         if (auto self = weak.lock()) done(*self, r);
                                     });
    }

    // Trades the consent for a session. Each way out sends one session event: a transport error, a
    // status outside 200 to 299, or a body without a non-empty "session" text all end in
    // "loginFailed".
    void exchange(const std::string& appId, const std::vector<std::string>& permissions) {
        auto list = Table::make();
        for (const auto& p : permissions) list->append(p);
        http::Request request;
        request.url = graph + "/session";
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"}};
        request.body = json::encode(Value(Table::record({{"appId", appId}, {"permissions", list}})));
        send(std::move(request), [](State& self, const http::Response& r) {
            if (r.isError) return self.sessionEvent("loginFailed", r.error);
            if (r.status < 200 || r.status >= 300)
                return self.sessionEvent("loginFailed",
                                         "the session was refused (status " + std::to_string(r.status) + ")");
            auto decoded = json::decode(r.body);
            TableRef answer = decoded.ok() ? decoded.value.tableOr() : nullptr;
            const std::string token = answer ? (*answer)["session"].stringOr("") : "";
            if (token.empty()) return self.sessionEvent("loginFailed", "the answer holds no session");
            // Stored before the event is sent, so a listener that makes a graph request on hearing
            // "login" already finds the session.
            self.session = token;
            self.sessionEvent("login");
        });
    }

    // The graph request; done hears the answer (also an error status) or the failure.
    void graphRequest(const std::string& path, const std::string& method, const TableRef& params,
                      const std::string& type, std::function<void(State&, const http::Response&)> done) {
        // Both refusals come before anything is built or sent, and go out under the caller's type:
        // a dialog post without a session fails as "dialog", not as "request".
        if (session.empty()) return fail(type, "not logged in");
        if (!isGraphPath(path)) return fail(type, "the graph path is not valid");
        http::Request request;
        request.url = graph + "/" + path;
        request.method = method.empty() ? "GET" : method;
        request.headers = {{"Authorization", "Bearer " + session}};
        // Only a table counts as a picture to upload, and only when the method is not GET. In a
        // GET, source is an ordinary parameter and goes into the query.
        const TableRef source = params ? (*params)["source"].tableOr() : nullptr;
        if (request.method == "GET") {
            // The path may bring its own query, so the joint depends on it: "me" with limit = 5
            // becomes "me?limit=5", and "me?fields=name" becomes "me?fields=name&limit=5". Without
            // parameters the address stays as it is.
            if (auto query = http::formEncode(fieldsOf(params)); !query.empty())
                request.url += (path.find('?') == std::string::npos ? "?" : "&") + query;
        } else if (source) {
            const auto folder = folderNamed((*source)["baseDir"]);
            const std::string name = (*source)["filename"].stringOr("");
            std::optional<std::string> bytes;
            // The name must be a plain file name before it is joined to a folder, so that a path
            // inside it cannot lead out of that folder. Each step that fails leaves bytes empty,
            // and they all end in the one error below.
            if (folder && Files::isBaseName(name))
                if (auto file = runtime.files().pathFor(name, *folder)) bytes = Files::read(*file);
            if (!bytes)
                return fail(type, "the picture " + (Files::isBaseName(name) ? name : "") + " cannot be read");
            // A boundary that neither the picture nor a text holds (the game's random source stays
            // the game's); a field name that would break its header line is left out.
            Fields fields;
            for (auto& [field, value] : fieldsOf(params, "source"))
                if (field.find_first_of("\"\r\n") == std::string::npos) fields.emplace_back(field, value);
            // The multipart format ends a part where the boundary appears, so a boundary found
            // inside the picture or a text would cut that part short.
            const auto holds = [&](const std::string& b) {
                if (bytes->find(b) != std::string::npos) return true;
                for (const auto& f : fields)
                    if (f.second.find(b) != std::string::npos) return true;
                return false;
            };
            std::string boundary;
            // Counts up until a candidate is free. For a picture of 2048 bytes the first try is
            // "zuu-part-0-2048" and the next "zuu-part-1-2048". It ends because finite content can
            // hold only so many different candidates.
            for (int n = 0; boundary.empty() || holds(boundary); ++n)
                boundary = "zuu-part-" + std::to_string(n) + "-" + std::to_string(bytes->size());
            std::string body;
            for (const auto& [field, value] : fields)
                body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field +
                        "\"\r\n\r\n" + value + "\r\n";
            // The picture comes last, and its closing boundary carries the extra "--" that marks
            // the end of the whole body. A name that does not end in ".png" is labelled as JPEG.
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"source\"; filename=\"" +
                    name + "\"\r\nContent-Type: " + (name.ends_with(".png") ? "image/png" : "image/jpeg") +
                    "\r\n\r\n" + *bytes + "\r\n--" + boundary + "--\r\n";
            request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
            request.body = std::move(body);
        } else {
            request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
            request.body = http::formEncode(fieldsOf(params));
        }
        send(std::move(request), std::move(done));
    }
};

GraphSocialNetwork::GraphSocialNetwork(Runtime& runtime, std::string graphAddress)
    : state_(std::make_shared<State>(runtime, std::move(graphAddress))) {}

GraphSocialNetwork::~GraphSocialNetwork() {
    // Moves the number on before cancelling, so that the consent pop-up's answer to its own
    // cancellation no longer matches and reports no cancelled login.
    ++state_->consentId;
    for (auto& alert : {state_->consent.lock(), state_->dialog.lock()})
        if (alert) (void)alert->cancel();
}

void GraphSocialNetwork::login(const std::string& appId, const std::vector<std::string>& permissions,
                               Listener listener) {
    // The new number must be taken before the old pop-up is cancelled. If a first login holds 1
    // and a second takes 2, the answer of the first compares 1 with 2 and is ignored, so the new
    // listener hears no "loginCancelled" that is not its own.
    const unsigned id = ++state_->consentId;
    if (auto old = state_->consent.lock()) (void)old->cancel();
    state_->listener = std::move(listener);
    std::string asked;
    for (const auto& p : permissions) asked += "\n- " + p;
    std::weak_ptr<State> weak = state_;
    state_->consent = state_->runtime.popups().showAlert(
        kConsentTitle,
        "Zuu asks to use your account:" + (asked.empty() ? std::string("\n- basic_info") : asked),
        {kCancel, kAllow}, [weak, id, appId, permissions](const TableRef& e) {
            auto self = weak.lock();
            if (!self || id != self->consentId) return;
            // Buttons count from 1 in the order given, so 2 is kAllow. Other outcomes, a pop-up
            // closed without a click among them, count as a refusal.
            if ((*e)["action"] == Value("clicked") && (*e)["index"] == Value(2))
                self->exchange(appId, permissions);
            else
                self->sessionEvent("loginCancelled");
        });
}

// Forgets the session on this side only; no request is sent. The listener stays set and so hears
// the "logout" event.
void GraphSocialNetwork::logout() {
    state_->session.clear();
    state_->sessionEvent("logout");
}

void GraphSocialNetwork::request(const std::string& path, const std::string& httpMethod,
                                 const TableRef& params) {
    // An answer with an error status is still an answer: a 404 arrives with its body and status =
    // 404, without isError. Only a request that got no answer is reported as a failure.
    state_->graphRequest(path, httpMethod, params, "request", [](State& self, const http::Response& r) {
        if (r.isError) return self.fail("request", kUnreachable);
        self.deliver(Table::record(
            {{"type", "request"}, {"response", r.body}, {"status", static_cast<double>(r.status)}}));
    });
}

void GraphSocialNetwork::showDialog(const std::string& action, const TableRef& params) {
    // Checked here so that the player is not asked about a post that cannot be made.
    // graphRequest() checks again, because a logout may come while the pop-up is open.
    if (state_->session.empty()) return state_->fail("dialog", "not logged in");
    const std::string text = params ? (*params)["description"].stringOr("") : "";
    std::weak_ptr<State> weak = state_;
    state_->dialog = state_->runtime.popups().showAlert(
        "Share", text.empty() ? "Post about Zuu on your wall?" : text, {kCancel, "Post"},
        [weak, action, params](const TableRef& e) {
            auto self = weak.lock();
            if (!self) return;
            if (!((*e)["action"] == Value("clicked") && (*e)["index"] == Value(2))) {
                self->deliver(
                    Table::record({{"type", "dialog"}, {"action", action}, {"didComplete", false}}));
                return;
            }
            self->graphRequest(
                "me/feed", "POST", params, "dialog", [action](State& s, const http::Response& r) {
                    if (r.isError) return s.fail("dialog", kUnreachable);
                    s.deliver(Table::record({{"type", "dialog"}, {"action", action}, {"didComplete", true}}));
                });
        });
}

// Needs no login and sends no session. The answer is ignored, so neither success nor failure
// reaches the listener; an empty id sends nothing.
void GraphSocialNetwork::publishInstall(const std::string& appId) {
    if (appId.empty()) return;
    http::Request request;
    request.url = state_->graph + "/installs";
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = http::formEncode({{"app", appId}});
    state_->send(std::move(request), [](State&, const http::Response&) {});
}

}  // namespace platform::services
