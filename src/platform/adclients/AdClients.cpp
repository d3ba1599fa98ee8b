/*
 * Turns a network key into a library object whose banner requests end in an answer event on the
 * current runtime's dispatcher. A caller makes the object from the key, hands it parameters
 * through init, then calls requestAd as often as it wants a banner. Bad parameters are dropped in
 * init with a warning, so requestAd works from checked state and answers not available when
 * nothing usable is left. House banners and the unreachable networks answer within the call, while
 * the fetched document answers from an HTTP callback. Both paths meet in answer, which builds the
 * event with answerEvent.
 */
#include "platform/adclients/AdClients.hpp"

#include <cctype>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/http/Http.hpp"
#include "platform/services/HouseAdverts.hpp"

namespace platform::adclients {

namespace {

bool isWebAddress(const std::string& url) {
    // With position 0, rfind can match only at the start, so an address further inside the string
    // does not count.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A house banner's name: letters, digits, "_" and "-" only, so it stays inside its folder.
bool plainName(const std::string& name) {
    // The name gets ".png" added later, so "spring_sale" passes while "spring.png" and "../spring"
    // fail on the dot.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

class HouseAds final : public ClientLibrary {
  public:
    HouseAds() : ClientLibrary(std::string(kKeyPrefix) + "houseads") {}

    void init(const TableRef& params) override {
        // A second init replaces the list but leaves next_ alone; the modulo in requestAd keeps
        // the index in range for a shorter list.
        pairs_.clear();
        const Value ads = params ? (*params)["ads"] : Value();
        TableRef list = ads.tableOr();
        if (!list) {
            // A missing list is accepted silently; a warning is given only for a value that is
            // present but not a table.
            if (!ads.isNil()) warn("houseads", "init", "ads is not a list; no house banner");
            return;
        }
        for (const Value& item : list->listPart()) {
            TableRef pair = item.tableOr();
            const std::string image = pair ? (*pair)["image"].stringOr("") : "";
            // An entry that is not a table, or has no image, arrives here as "" and fails both
            // tests. The link is not judged until requestAd, which can fall back to the house
            // link.
            if (!isWebAddress(image) && !plainName(image)) {
                warn("houseads", "init", "an entry has no usable image; skipped");
                continue;
            }
            pairs_.push_back({image, pair ? (*pair)["link"].stringOr("") : ""});
        }
    }

    // Each request takes the next pair, so cycling rotates through them.
    void requestAd() override {
        if (pairs_.empty()) {
            answer({});
            return;
        }
        // With three pairs the requests use entries 0, 1, 2, then 0 again. The counter moves on
        // even when the picture turns out to be unusable, so one bad entry does not block the
        // rotation.
        const Pair& pair = pairs_[next_++ % pairs_.size()];
        Answer a;
        a.imageUrl = isWebAddress(pair.image) ? pair.image : localPicture(pair.image);
        a.adUrl = isWebAddress(pair.link) ? pair.link : houseLink();
        // localPicture reports failure as "", which makes this answer not available.
        a.available = !a.imageUrl.empty();
        answer(a);
    }

  private:
    struct Pair {
        std::string image;
        std::string link;
    };

    // The picture copied beside the banner page; its file name, or "" when it cannot be.
    static std::string localPicture(const std::string& name) {
        auto& rt = Runtime::current();
        auto source =
            rt.files().pathFor(std::string(kHouseBannerFolder) + "/" + name + ".png", Folder::Resource);
        const std::string copyName = "houseads_" + name + ".png";
        auto target = rt.files().pathFor(copyName, Folder::Temporary);
        if (!source || !target) return "";
        // The content scale picks the source picture, but the copy keeps one name for each banner,
        // so the returned file name does not depend on the scale.
        const auto picture = display::ImageSheet::pictureFor(*source, rt.contentArea().scale());
        if (!Files::copy(picture, *target)) {
            warn("houseads", "requestAd", "the house banner " + name + " cannot be read");
            return "";
        }
        return copyName;
    }

    static std::string houseLink() {
        auto house = services::houseAdvertsOf(Runtime::current().services().plugins());
        return house ? house->link() : "";
    }

    std::vector<Pair> pairs_;
    std::size_t next_ = 0;
};

class CustomHtml final : public ClientLibrary, public std::enable_shared_from_this<CustomHtml> {
  public:
    CustomHtml() : ClientLibrary(std::string(kKeyPrefix) + "customHtml") {}
    ~CustomHtml() override {
        if (inFlight_) Runtime::current().http().cancel(request_);
    }

    void init(const TableRef& params) override {
        url_ = params ? (*params)["url"].stringOr("") : "";
        if (!url_.empty() && !isWebAddress(url_)) {
            warn("customHtml", "init", "url is not an http or https address; nothing will be fetched");
            // Clearing the address sends every later requestAd down its not-available path until
            // another init supplies a usable one.
            url_.clear();
        }
    }

    void requestAd() override {
        auto& rt = Runtime::current();
        if (url_.empty()) {
            answer({});
            return;
        }
        // A newer request replaces one still out: its answer would come too late.
        if (inFlight_) rt.http().cancel(request_);
        http::Request request;
        request.url = url_;
        request.timeoutSeconds = kFetchTimeoutSeconds;
        request.maxResponseBytes = kMaxDocumentBytes;
        if (const std::string agent = userAgent(); !agent.empty())
            request.headers.emplace_back("User-Agent", agent);
        // The callback holds a weak pointer, so a pending fetch does not keep the library alive.
        // This needs the object to be owned by a shared_ptr, as makeClientLibrary arranges;
        // otherwise the lock fails and no answer is sent.
        std::weak_ptr<CustomHtml> weak = weak_from_this();
        // Set before the call, so that a callback run inside request() would leave the flag false
        // rather than have it set again afterwards.
        inFlight_ = true;
        request_ = rt.http().request(std::move(request), [weak](const http::Response& r) {
            auto self = weak.lock();
            if (!self) return;
            self->inFlight_ = false;
            Answer a;
            // A status other than 2xx is a failed advert, never an error page drawn as one.
            if (!r.isError && r.status >= 200 && r.status <= 299 && !r.body.empty()) {
                a.available = true;
                a.htmlContent = r.body;
            }
            self->answer(a);
        });
    }

  private:
    // Asks the host table's function at each fetch. A missing table, a non-function or an empty
    // result gives "", and the request then carries no User-Agent header of ours.
    static std::string userAgent() {
        TableRef host = Runtime::current().globals()->get(Value(kHostGlobal)).tableOr();
        const Value fn = host ? (*host)["getUserAgentString"] : Value();
        if (!fn.isFunction()) return "";
        const Values out = (*fn.asFunction())({});
        return out.empty() ? "" : out[0].stringOr("");
    }

    std::string url_;
    bool inFlight_ = false;
    http::RequestId request_ = 0;
};

// A library whose ad server this platform does not reach.
class Unavailable final : public ClientLibrary {
  public:
    explicit Unavailable(const std::string& name) : ClientLibrary(std::string(kKeyPrefix) + name) {}
    void init(const TableRef&) override {}
    void requestAd() override { answer({}); }
};

const std::vector<std::string>& outsideLibraries() {
    static const std::vector<std::string> names = {"inneractive", "tapit", "inmobi"};
    return names;
}

}  // namespace

void ClientLibrary::answer(const Answer& a) const {
    Runtime::current().events().dispatchEvent(answerEvent(key_, a));
}

TableRef answerEvent(const std::string& source, const Answer& a) {
    // Optional fields are left out rather than set to "", so a listener can test for their
    // presence.
    auto event = makeEvent(kAnswerEvent, {{"available", a.available}, {"source", source}});
    if (a.htmlContent) event->set("htmlContent", *a.htmlContent);
    if (!a.imageUrl.empty()) event->set("imageUrl", a.imageUrl);
    if (!a.adUrl.empty()) event->set("adUrl", a.adUrl);
    return event;
}

bool isClientLibraryKey(const std::string& key) {
    const std::string prefix = kKeyPrefix;
    if (key.rfind(prefix, 0) != 0) return false;
    // "client_tapit" leaves "tapit"; the bare prefix leaves "", which matches no library.
    const std::string name = key.substr(prefix.size());
    if (name == "houseads" || name == "customHtml") return true;
    for (const auto& n : outsideLibraries())
        if (n == name) return true;
    return false;
}

std::shared_ptr<ClientLibrary> makeClientLibrary(const std::string& key) {
    // This check comes first so that the fallthrough below receives only names from
    // outsideLibraries(). A new library must be added to isClientLibraryKey as well as here, or
    // its key yields null.
    if (!isClientLibraryKey(key)) return nullptr;
    const std::string name = key.substr(std::string(kKeyPrefix).size());
    if (name == "houseads") return std::make_shared<HouseAds>();
    if (name == "customHtml") return std::make_shared<CustomHtml>();
    return std::make_shared<Unavailable>(name);
}

}  // namespace platform::adclients
