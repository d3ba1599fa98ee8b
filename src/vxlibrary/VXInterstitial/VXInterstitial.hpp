#pragma once

// The interstitial scheduler: for each occasion the game names it decides whether an advert is asked
// for (the occasion's chance, the cut-off time since the last request), which network is asked
// (weighted pick) and, when that network has nothing, which is asked next (backfill by priority).
// One request at a time: a network asked and not answered holds a pending mark for at most 30 s.
// A tap on an advert dispatches the platform event "clickedInterstitial", a close
// "closedInterstitial". Published as the global VXInterstitial.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Timers.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

inline constexpr const char* ClickedInterstitialEvent = "clickedInterstitial";
inline constexpr const char* ClosedInterstitialEvent = "closedInterstitial";

class VXInterstitial : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kGlobal = "VXInterstitial";
    static constexpr const char* kDefaultScreen = "defaultScreen";
    static constexpr double kPendingMs = 30000;

    explicit VXInterstitial(Private);
    ~VXInterstitial() override;
    // A new scheduler, published as the global.
    static std::shared_ptr<VXInterstitial> create();
    std::string typeName() const override { return "VXInterstitial"; }

    struct Occasion {
        double probability = 1;
        bool enabled = true;
        std::vector<std::string> networks;
        double cutOffTimer = -1;
    };
    struct Network {
        std::shared_ptr<VXAdNetworkModule> module;
        double interstitialWeight = 0;
        double interstitialBackfillPriority = 1;
        bool cache = false;
    };

    void addNetwork(const platform::TableRef& entry);
    void addScreensInfo(const platform::TableRef& occasions);
    void setConfiguration(const platform::TableRef& configuration);
    void setDebugMode(bool on);
    void interstitialEnabled(bool flag);
    // occasion "" counts as "defaultScreen"; network forces that network (backfill only).
    void showInterstitial(const std::string& occasion = "", const std::string& network = "");

    static const std::vector<std::string>& defaultNetworks();
    static const std::vector<std::string>& servedNetworks();

    // What the scheduler holds, for the game's tests.
    const Occasion& occasion(const std::string& name) const;
    const std::map<std::string, Network>& networks() const { return networks_; }
    const std::set<std::string>& pending() const { return pending_; }
    const std::vector<std::string>& tried() const { return tried_; }
    bool debugMode() const { return debug_; }
    double cutOffTime() const { return cutOff_; }

  private:
    std::weak_ptr<VXInterstitial> weakSelf();
    void request(const std::string& occasion, const std::string& chosen);
    void answered(std::uint64_t requestId, const std::string& network, const std::string& occasion,
                  bool success);
    void backfill(const std::string& occasion, const std::string& failed);
    VXAdNetworkModule::Callback eventFunction(const char* name) const;

    std::map<std::string, Occasion> occasions_;
    std::map<std::string, Network> networks_;
    std::set<std::string> pending_;
    std::vector<std::string> tried_;
    double cutOff_ = -1;
    double lastRequest_;
    bool debug_ = false;
    std::uint64_t nextRequest_ = 1;
    std::map<std::uint64_t, platform::TimerHandle> requestTimers_;
    std::vector<platform::TimerHandle> calls_;  // the next-frame and backfill calls not yet made
};

}  // namespace vxlibrary
