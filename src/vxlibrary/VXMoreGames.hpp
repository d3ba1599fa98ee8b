#pragma once

// The maker's page of other games. When the advert document has registered a more-games network,
// the page is left to it; otherwise a full-screen page of the module's own: a title bar with a
// close button above a web view of the more-games address (configVXMoreGames.url; on the Amazon
// build with "&store=amz"). Links to the two stores (their web hosts are settings:
// configVXMoreGames.appleStoreHost, googleStoreHost) leave the game for the store, "nimbo:close"
// closes the page. Opening and closing are posted as kMoreGamesOpenedNotification and
// kMoreGamesClosedNotification without a payload.
//
// At most one page: open while one shows does nothing. Without an address the page says that more
// games are not available and fetches nothing. Every close the address filter causes runs from a
// timer (1 ms after a store link or the close address, 1000 ms after a load error), and a delayed
// close reaches only the page that asked for it. A store id taken from a link must be letters,
// digits, "." and "_", or nothing opens.
//
// Published as the global VXMoreGames: a record of the operations `open` (url) and `close` ().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Timers.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/popups/WebPopup.hpp"
#include "platform/popups/WebView.hpp"
#include "vxlibrary/VXAds/VXAdsMoreGames.hpp"  // kMoreGamesClosedNotification

namespace vxlibrary {

inline constexpr const char* kMoreGamesOpenedNotification = "kMoreGamesOpenedNotification";

class VXMoreGames : public std::enable_shared_from_this<VXMoreGames> {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kGlobal = "VXMoreGames";
    static constexpr const char* kNotAvailable = "More games are not available.";
    static constexpr const char* kLoadFailedMessage = "The page could not be loaded. Please try again later.";
    static constexpr double kStoreCloseDelayMs = 1;
    static constexpr double kErrorCloseDelayMs = 1000;

    explicit VXMoreGames(Private) {}
    ~VXMoreGames();
    // Loads VXUI and VXAds, publishes the two notification names and returns the record of
    // operations (the runtime's one module).
    static platform::TableRef load();
    // The runtime's module, made on first use.
    static std::shared_ptr<VXMoreGames> current();

    // url empty: the configured address.
    void open(const std::string& url = "");
    void close();

    // The address filter of the page's web view: whether it may load the address.
    bool filter(const platform::popups::WebRequest& request);

    bool isOpen() const { return group_ != nullptr; }
    const platform::display::GroupRef& group() const { return group_; }
    const platform::popups::WebViewRef& webView() const { return webView_; }
    // The address the page loads (after the Amazon suffix), empty without one.
    const std::string& address() const { return address_; }

  private:
    void build();
    void closeLater(double delayMs);
    void openOutside(const std::string& url);

    platform::display::GroupRef group_;
    platform::popups::WebViewRef webView_;
    std::string address_;
    std::uint64_t page_ = 0;  // counts the pages opened, so a delayed close knows its own
    std::vector<platform::TimerHandle> timers_;
};

}  // namespace vxlibrary
