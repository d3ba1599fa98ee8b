#pragma once

// The desktop's web view: a rectangle of the display list that loads a page over HTTP (or, when
// asked, a page file of the temporary folder) and draws the page's first image, else its text,
// with its links as tap areas. Nothing of a page runs (no scripts), and a page reaches no file:
// the only file a view loads is the page it was opened with. The listener hears every address
// before it loads (a followed link too) and every load error (WebPopup.hpp). The view takes every
// touch inside its rectangle, as a native view over the game does.
//
// Pages and images are fetched through platform::http with a time-out and a size cap. A load
// asked for while another is on its way replaces it (the older one is reported "cancelled").

#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/http/Http.hpp"
#include "platform/popups/WebPopup.hpp"

namespace platform::popups {

class WebView : public display::Group {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kTimeoutSeconds = 15;
    static constexpr std::size_t kMaxPageBytes = 1024 * 1024;
    static constexpr std::size_t kMaxImageBytes = 2 * 1024 * 1024;

    // A view width x height content units with its top-left corner at (left, top) of its parent.
    static std::shared_ptr<WebView> create(double left, double top, double width, double height,
                                           WebPopupOptions options);
    WebView(Private, double width, double height, WebPopupOptions options);
    ~WebView() override;

    std::string typeName() const override { return "webView"; }

    // Loads an address: http(s), or with inTemporaryFolder a relative path of the temporary folder
    // that may carry a query ("webview.html?1767225600"). The listener is asked first.
    void request(const std::string& address);
    // Does what a tap on a link to this address does: asks the listener, then loads it when it
    // answers true and the view can (http(s), or the view's own page file).
    void follow(const std::string& address);
    // Ends the loads on their way; the listener is not told.
    void stop();

    // The page shown, or the one loading when none is shown yet.
    const std::string& url() const { return url_; }
    bool loading() const { return pageRequest_ != 0 || imageRequest_ != 0; }
    // What the view shows: "", "text" or "image".
    const std::string& showing() const { return showing_; }
    // The addresses of the tap areas shown, top to bottom.
    const std::vector<std::string>& links() const { return links_; }
    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }

  private:
    void setUp();
    void load(const std::string& url);
    void cancelLoad(bool tell);
    void fail(const std::string& url, const std::string& code, const std::string& message);
    void onPage(const std::string& url, const http::Response& response);
    void onImage(const std::string& href, const http::Response& response);
    void showPage(const std::string& html, const std::string& url);
    void clearContent();
    void addTapArea(double left, double top, double width, double height, const std::string& href);
    http::RequestId fetch(const std::string& url, std::size_t cap, bool image, const std::string& href);

    double width_, height_;
    WebPopupOptions options_;
    std::string ownFile_;  // the page file's absolute path, when the view was opened on one
    std::string url_, loadingUrl_;
    std::string showing_;
    http::RequestId pageRequest_ = 0, imageRequest_ = 0;
    display::GroupRef content_;
    std::vector<std::string> links_;
    std::vector<Subscription> subscriptions_;
};

using WebViewRef = std::shared_ptr<WebView>;

}  // namespace platform::popups
