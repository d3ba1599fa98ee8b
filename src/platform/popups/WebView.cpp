/*
 * Loads a page, lays out its text as display objects and swaps the text for the page's first
 * picture once that decodes. request and a tapped link both go through follow, which asks the
 * listener, and then load, which reads the page's own file at once or starts an HTTP fetch.
 * Fetched answers come back through onPage and onImage; a local page and its picture end in the
 * same showPage and onImage. pageRequest_ and imageRequest_ hold the ids of the fetches on their
 * way, 0 meaning none, and load cancels both before it starts anything new.
 */
#include "platform/popups/WebView.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/popups/WebPage.hpp"

namespace platform::popups {

namespace {

constexpr const char* kModule = "WebView";
constexpr double kMargin = 6;

// The size test comes first because std::equal reads as many characters of text as prefix has. The
// casts matter too: std::tolower is undefined for a negative char.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool isWebAddress(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

bool isFileAddress(std::string_view url) {
    return startsWithNoCase(url, "file://");
}

// Touches and taps inside the view go no further, as over a native view.
bool swallow(const TableRef&) {
    return true;
}

}  // namespace

// Negative sizes become 0. setUp has to run before a page is shown, since it makes the content_
// group that showPage and onImage fill.
std::shared_ptr<WebView> WebView::create(double left, double top, double width, double height,
                                         WebPopupOptions options) {
    auto view =
        std::make_shared<WebView>(Private{}, std::max(0.0, width), std::max(0.0, height), std::move(options));
    view->setPosition(left, top);
    view->setUp();
    return view;
}

WebView::WebView(Private, double width, double height, WebPopupOptions options)
    : width_(width), height_(height), options_(std::move(options)) {}

WebView::~WebView() {
    // Completions hold only a weak link; cancelling spares the worker the rest of the exchange.
    if (Runtime::hasCurrent()) {
        auto& http = Runtime::current().http();
        if (pageRequest_) http.cancel(pageRequest_);
        if (imageRequest_) http.cancel(imageRequest_);
    }
}

void WebView::setUp() {
    setName("webView");
    auto back = display::Rect::create(0, 0, width_, height_);
    back->setName("webViewBackground");
    if (options_.hasBackground) {
        back->setFillColor(255, 255, 255);
    } else {
        // Alpha 0 leaves the rectangle unseen but still in place to carry the listeners that take
        // touches.
        back->setFillColor(0, 0, 0, 0);
    }
    back->setHitTestable(true);
    // These two must stay the first entries of subscriptions_: clearContent keeps exactly two and
    // drops the rest, so another permanent listener here means a new count there.
    subscriptions_.push_back(back->addEventListener("touch", EventDispatcher::Listener(swallow)));
    subscriptions_.push_back(back->addEventListener("tap", EventDispatcher::Listener(swallow)));
    insert(back);
    content_ = display::Group::create();
    content_->setName("webViewContent");
    // A page taller than the view is cut at its edge; there is no scrolling.
    content_->setClip(display::Bounds::of(0, 0, width_, height_));
    insert(content_);
}

void WebView::request(const std::string& address) {
    if (!options_.inTemporaryFolder) {
        follow(address);
        return;
    }
    // "page.html?5" is cut at 9 into the path "page.html" and the query "?5". Only the path is
    // looked up as a file, and the query is put back on the address the listener hears.
    const std::size_t cut = address.find_first_of("?#");
    const std::string path = address.substr(0, cut);
    const std::string query = cut == std::string::npos ? "" : address.substr(cut);
    auto file = Runtime::current().files().pathFor(path, Folder::Temporary);
    if (!file) {
        warn(kModule, "request", "not a file of the temporary folder");
        fail("file://" + path, "badStatus", "The page file cannot be opened");
        return;
    }
    // Set before follow, because load compares a file address with ownFile_ and turns down all
    // others.
    ownFile_ = file->string();
    follow("file://" + ownFile_ + query);
}

void WebView::follow(const std::string& address) {
    // web::resolve gives an empty address for a link that leads nowhere, so such a link stops here
    // without the listener being asked.
    if (address.empty()) return;
    WebRequest asked{address, "", ""};
    // A refusal leaves a load already on its way running, as cancelling starts only in load.
    // Without a listener the address is loaded unasked.
    if (options_.urlRequest && !options_.urlRequest(asked)) return;
    load(address);
}

void WebView::stop() {
    cancelLoad(false);
}

// Only a page load is reported, and only when tell is true; a dropped picture goes silently. The
// ids are zeroed before the listener hears of it, so loading() is already false inside that call.
void WebView::cancelLoad(bool tell) {
    auto& http = Runtime::current().http();
    if (imageRequest_) http.cancel(std::exchange(imageRequest_, 0));
    if (pageRequest_) {
        http.cancel(std::exchange(pageRequest_, 0));
        if (tell) fail(loadingUrl_, "cancelled", "The load was cancelled");
    }
}

void WebView::fail(const std::string& url, const std::string& code, const std::string& message) {
    if (options_.urlRequest) (void)options_.urlRequest(WebRequest{url, code, message});
}

void WebView::load(const std::string& url) {
    // Runs before the address is checked, so even an address that cannot be shown ends the load
    // before it.
    cancelLoad(true);
    if (isFileAddress(url)) {
        // A page may be shown from its own file only: a downloaded page reaches no other file.
        const std::string path = web::withoutQuery(std::string_view(url).substr(7));
        if (ownFile_.empty() || path != ownFile_) {
            warn(kModule, "load", "a page opens no file but its own");
            return;
        }
        auto html = Files::read(path);
        if (!html) {
            fail(url, "badStatus", "The page file cannot be read");
            return;
        }
        if (html->size() > kMaxPageBytes) {
            fail(url, "badStatus", "The page is too large");
            return;
        }
        showPage(*html, url);
        return;
    }
    if (!isWebAddress(url)) {
        fail(url, "badStatus", "This address cannot be shown here");
        return;
    }
    if (url_.empty()) url_ = url;
    // Kept so that cancelLoad can name the address it gave up; url_ goes on naming the page still
    // shown.
    loadingUrl_ = url;
    pageRequest_ = fetch(url, kMaxPageBytes, false, {});
}

http::RequestId WebView::fetch(const std::string& url, std::size_t cap, bool image, const std::string& href) {
    http::Request r;
    r.url = url;
    r.headers = {{"Accept", image ? "image/png, image/jpeg, image/gif" : "text/html"}};
    // A page is drawn only from an answer that is one: broken JSON is no page.
    if (!image) r.acceptOnly = "text/html";
    r.timeoutSeconds = kTimeoutSeconds;
    r.maxResponseBytes = cap;
    // A weak link, so a fetch on its way does not keep a removed view alive; its answer is then
    // dropped.
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    return Runtime::current().http().request(std::move(r),
                                             [weak, url, image, href](const http::Response& res) {
                                                 auto self = weak.lock();
                                                 if (!self) return;
                                                 if (image) {
                                                     self->imageRequest_ = 0;
                                                     self->onImage(href, res);
                                                 } else {
                                                     // Cleared before onPage, whose listener may ask for
                                                     // another load: clearing afterwards would wipe the
                                                     // new id, and load would report this finished fetch
                                                     // as cancelled.
                                                     self->pageRequest_ = 0;
                                                     self->onPage(url, res);
                                                 }
                                             });
}

void WebView::onPage(const std::string& url, const http::Response& res) {
    // The HTTP library's own text is no message for a player: each failure gets the view's words.
    if (res.isError) {
        // These three mean that something did answer, hence "badStatus"; any other failure counts
        // as "noConnection".
        if (res.failure == http::Failure::TooLarge)
            fail(url, "badStatus", "The page is too large");
        else if (res.failure == http::Failure::WrongType)
            fail(url, "badStatus", "The answer is not a page");
        else if (res.failure == http::Failure::Redirect)
            fail(url, "badStatus", "The page moved to an address that is not followed");
        else
            fail(url, "noConnection", "The page could not be reached");
        return;
    }
    if (res.status < 200 || res.status > 299) {
        fail(url, "badStatus", "The server answered " + std::to_string(res.status));
        return;
    }
    showPage(res.body, url);
}

void WebView::clearContent() {
    content_->removeAll();
    links_.clear();
    // The first two hold the background's listeners.
    subscriptions_.resize(std::min<std::size_t>(subscriptions_.size(), 2));
}

// Lays a clear rectangle over a text or picture already inserted. The subscriptions and the links_
// entry made here last until clearContent, which must drop them together with the areas.
void WebView::addTapArea(double left, double top, double width, double height, const std::string& href) {
    auto area = display::Rect::create(left, top, width, height);
    area->setName("webLink");
    area->setFillColor(0, 0, 0, 0);
    area->setHitTestable(true);
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    subscriptions_.push_back(area->addEventListener("tap", [weak, href](const TableRef&) {
        // Followed after the tap's dispatch: the listener may remove the view.
        Runtime::current().defer([weak, href] {
            // Locked again here, as the view may have gone between the tap and this deferred call.
            if (auto self = weak.lock()) self->follow(href);
        });
        return true;
    }));
    subscriptions_.push_back(area->addEventListener("touch", EventDispatcher::Listener(swallow)));
    content_->insert(area);
    links_.push_back(href);
}

void WebView::showPage(const std::string& html, const std::string& url) {
    url_ = url;
    clearContent();
    const web::Page page = web::readPage(html);
    // Text first: it stays when the page has no image, or its image does not come.
    showing_ = "text";
    const double size = height_ < 80 ? 11 : 14;
    // A view 300 wide wraps at 288; the lower limit of 1 keeps the wrap width positive in a view
    // narrower than its margins.
    const double wrap = std::max(1.0, width_ - 2 * kMargin);
    double y = kMargin;
    for (const auto& block : page.blocks) {
        // Blocks that would start below the view are not built, so links_ holds no link of theirs.
        if (y >= height_) break;
        auto text = display::Text::create(block.text, "", size);
        text->setWrapWidth(wrap);
        text->setAlign(display::TextAlign::Left);
        const std::string href = block.href.empty() ? "" : web::resolve(url, block.href);
        if (!block.href.empty())
            text->setFillColor(20, 90, 200);
        else if (options_.hasBackground)
            text->setFillColor(40, 40, 40);
        const auto b = text->localBounds();
        // The position is the text's centre. A block 20 high at y = 6 is placed at y = 16, and the
        // next one starts at 6 + 20 + 4 = 30.
        text->setPosition(kMargin + wrap / 2, y + b.height() / 2);
        content_->insert(text);
        if (!href.empty()) addTapArea(kMargin, y, wrap, b.height(), href);
        y += b.height() + 4;
    }
    if (page.imageSource.empty()) return;
    const std::string source = web::resolve(url, page.imageSource);
    if (isFileAddress(source)) {
        showOwnPicture(url, source, web::resolve(url, page.imageHref));
        return;
    }
    if (!isWebAddress(source)) return;  // pictures come over HTTP, or beside the pop-up's own page
    imageRequest_ = fetch(source, kMaxImageBytes, true, web::resolve(url, page.imageHref));
}

// Shows markup the caller already has: the listener is not asked, and url serves as the base for
// the page's links and picture.
void WebView::showHtml(const std::string& html, const std::string& url) {
    cancelLoad(false);
    showPage(html, url);
}

// The pop-up's own page may show a picture put beside its file in the temporary folder; a
// downloaded page reaches no file.
void WebView::showOwnPicture(const std::string& pageUrl, const std::string& source, const std::string& href) {
    if (ownFile_.empty() || !isFileAddress(pageUrl) || web::withoutQuery(pageUrl.substr(7)) != ownFile_)
        return;
    const std::filesystem::path picture = web::withoutQuery(std::string_view(source).substr(7));
    // The paths are compared as written. For a page /tmp/web/a.html the picture /tmp/web/b.png
    // passes, while /tmp/web/sub/b.png and /tmp/web/../b.png do not.
    if (picture.parent_path() != std::filesystem::path(ownFile_).parent_path() ||
        !Files::isBaseName(picture.filename().string()))
        return;
    auto bytes = Files::read(picture);
    if (!bytes || bytes->size() > kMaxImageBytes) return;
    // Dressed as a 200 answer so that onImage treats it like a downloaded picture.
    http::Response res;
    res.status = 200;
    res.body = std::move(*bytes);
    onImage(href, res);
}

void WebView::onImage(const std::string& href, const http::Response& res) {
    // A picture that fails to come or to decode leaves the text on show and is not reported to the
    // listener.
    if (res.isError || res.status < 200 || res.status > 299) return;
    std::shared_ptr<const display::Bitmap> bitmap = display::Bitmap::decode(res.body);
    if (!bitmap) return;
    clearContent();
    showing_ = "image";
    // At its own size in content units, made smaller to fit, centred.
    const double w = bitmap->width(), h = bitmap->height();
    // A 600 x 300 picture in a 300 x 200 view gets min(1, 0.5, 0.67) = 0.5 and is drawn 300 x 150,
    // its tap area starting at (0, 25). The 1.0 keeps small pictures from being enlarged.
    const double scale = std::min({1.0, width_ / w, height_ / h});
    auto image = display::Image::fromBitmap(bitmap, w * scale, h * scale);
    image->setName("webImage");
    image->setPosition(width_ / 2, height_ / 2);
    content_->insert(image);
    if (!href.empty())
        addTapArea((width_ - w * scale) / 2, (height_ - h * scale) / 2, w * scale, h * scale, href);
}

}  // namespace platform::popups
