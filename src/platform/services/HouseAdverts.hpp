#pragma once

// The desktop's advert plug-ins: house adverts of the maker's own, drawn by the game. Two plug-ins
// stand in for the interstitial networks of a phone's shell, "VXNChartboost" (interstitials and a
// more-games page) and "VXNVungle" (interstitials and rewarded videos), with the calls those
// plug-ins take. An interstitial arrives kArrivalMs after it is asked for and shows only while the
// network is enabled, the house link (a setting) is set and no text box holds the keyboard; it
// covers the screen, takes every touch and the back key. A tap on the advert opens the house link
// and reports a click; the close button and the back key report a close. The rewarded "video" runs
// kVideoSeconds with a countdown and reports "completed" when it has run, or "skipped" when it was
// closed early (its close button only when asked for).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Timers.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"
#include "platform/services/NativePlugins.hpp"

namespace platform::services {

class HouseAdverts : public std::enable_shared_from_this<HouseAdverts> {
  public:
    static constexpr const char* kSheet = "assets.HouseAdverts.HouseAdverts-sheet";
    static constexpr int kAdvertCount = 4;
    static constexpr double kArrivalMs = 250;
    static constexpr int kVideoSeconds = 15;
    static constexpr const char* kCompleted = "completed";
    static constexpr const char* kSkipped = "skipped";

    ~HouseAdverts();
    // The plug-in module of that name, made once; null for any other name.
    TableRef plugin(const std::string& name);
    static bool serves(const std::string& name);

    void setLink(std::string link) { link_ = std::move(link); }
    const std::string& link() const { return link_; }
    // What shows: "" (nothing), "interstitial", "moreGames" or "video".
    const std::string& showing() const { return showing_; }
    const display::GroupRef& view() const { return view_; }

  private:
    struct Network {
        explicit Network(std::string n) : name(std::move(n)) {}
        std::string name;
        TableRef module;
        Value loaded, clicked, closed, moreGamesClosed, videoClosed;
        bool enabled = false;
        TimerHandle arrival;
    };
    TableRef makeModule(Network& network, bool moreGames, bool videos);
    void arrive(Network& network);
    void showAdvert(Network& network);
    void showMoreGames(Network& network);
    void showVideo(Network& network, bool closeButton);
    void tick();
    void finishVideo(const char* outcome);
    display::GroupRef cover(const char* name);
    void addCloseButton(std::function<void()> onClose);
    void close();
    Network* network(const std::string& name);

    Network chartboost_{"VXNChartboost"}, vungle_{"VXNVungle"};
    std::string link_;
    std::string showing_;
    display::GroupRef view_;
    // What the advert covers, hidden while it shows (nothing of it would be seen).
    std::vector<std::weak_ptr<display::DisplayObject>> covered_;
    Subscription keys_;
    std::function<void()> backKey_;
    TimerHandle videoTimer_;
    Network* videoNetwork_ = nullptr;
    int secondsLeft_ = 0;
    std::shared_ptr<display::Text> countdown_;
};

// The desktop's plug-ins with house adverts: the two advert plug-ins above beside the desktop's own.
// The game's launch installs them (Services::setPlugins) unless asked not to.
class HouseAdvertPlugins : public DesktopNativePlugins {
  public:
    HouseAdvertPlugins() : adverts_(std::make_shared<HouseAdverts>()) {}
    bool has(const std::string& name) const override {
        return HouseAdverts::serves(name) || DesktopNativePlugins::has(name);
    }
    TableRef load(const std::string& name) override {
        return HouseAdverts::serves(name) ? adverts_->plugin(name) : DesktopNativePlugins::load(name);
    }
    const std::shared_ptr<HouseAdverts>& adverts() const { return adverts_; }

  private:
    std::shared_ptr<HouseAdverts> adverts_;
};

// The house adverts of the plug-ins installed, or null when they show none.
std::shared_ptr<HouseAdverts> houseAdvertsOf(NativePlugins& plugins);

}  // namespace platform::services
