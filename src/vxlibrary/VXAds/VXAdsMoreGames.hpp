#pragma once

// The more-games networks: a network that can show a more-games page of its own takes over the
// game's more-games page. Only "chartboost" is served; its weight is moreGamesWeight (1 when absent;
// the common weight is not used). When its page closes, kMoreGamesClosedNotification is posted.

#include <map>
#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

inline constexpr const char* kMoreGamesClosedNotification = "kMoreGamesClosedNotification";

class VXAdsMoreGames {
  public:
    struct Network {
        std::shared_ptr<VXAdNetworkModule> module;
        double moreGamesWeight = 1;
    };
    void addNetwork(const platform::TableRef& entry);
    bool hasMoreGamesNetwork() const;
    void showMoreGames();
    const std::map<std::string, Network>& networks() const { return networks_; }

  private:
    std::map<std::string, Network> networks_;
};

}  // namespace vxlibrary
