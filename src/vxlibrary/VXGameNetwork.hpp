#pragma once

// The game's link to the platform's game network (achievements and leaderboards). Unlocks are kept
// in the settings document under "kGameNetworkAchievementsKey" (key -> the configured record plus
// unlocked, sent, showBanner); an unlock the service has not acknowledged is sent again at the next
// login. Configured by configVXGameNetwork {achievements = key -> {gamecenterID}, leaderboards =
// board -> {gamecenterID}}.
//
// Requests go out only when the platform reports the service "gamecenter". Where the platform has
// no game network at all, every operation does nothing (postHighScore's errors included).

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXGameNetwork : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXGameNetwork";
    static constexpr const char* kSettingsKey = "kGameNetworkAchievementsKey";
    static constexpr const char* kGameCenter = "gamecenter";

    // Makes the module once per runtime (running loadAchievements when the platform has a game
    // network) and publishes it as VXGameNetwork.
    static std::shared_ptr<VXGameNetwork> load();
    static std::shared_ptr<VXGameNetwork> current();

    std::string typeName() const override { return "VXGameNetwork"; }

    // False: the platform has no game network and every operation does nothing.
    bool available() const { return available_; }
    // The service in use: "gamecenter", or "" when no request is made.
    const std::string& service() const { return service_; }

    void loadAchievements();
    // onComplete (may be empty) runs at the service's answer.
    void unlockAchievement(const platform::Value& key, std::function<void()> onComplete, bool showBanner);
    // Nil when the key has no stored record.
    platform::Value isAchievUnlocked(const platform::Value& key);
    platform::TableRef getAchievArray() const;
    void postHighScore(const platform::Value& boardID, const platform::Value& score);
    void showLeaderboard(const platform::Value& boardID = {});
    void showAchievements();

    // The stored unlock state (the very table of the settings document).
    platform::TableRef storedAchievements() const;

  private:
    VXGameNetwork() = default;
    platform::TableRef configured(const char* field) const;
    void onLogin(const platform::TableRef& answer);

    bool available_ = false;
    std::string service_;
};

}  // namespace vxlibrary
