#pragma once

// The social network's client interface. Events for every operation go to the listener given at login,
// as tables {name = "fbconnect", type = "session" | "request" | "dialog", ...}. The desktop has no
// social network: every call but the install publication (which stays silent) ends with an error
// event {isError = true, response = text}, delivered by poll() on the main loop (never inside the
// call). Calls made before any login have nobody to tell.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.hpp"

namespace platform::services {

class SocialNetwork {
  public:
    using Listener = std::function<void(const TableRef& event)>;
    virtual ~SocialNetwork() = default;
    virtual bool isAvailable() const = 0;
    virtual void login(const std::string& appId, const std::vector<std::string>& permissions,
                       Listener listener) = 0;
    virtual void logout() = 0;
    virtual void request(const std::string& path, const std::string& httpMethod, const TableRef& params) = 0;
    virtual void showDialog(const std::string& action, const TableRef& params) = 0;
    virtual void publishInstall(const std::string& appId) = 0;
    virtual void poll() {}
};

class DesktopSocialNetwork : public SocialNetwork {
  public:
    bool isAvailable() const override { return false; }
    void login(const std::string& appId, const std::vector<std::string>& permissions,
               Listener listener) override;
    void logout() override;
    void request(const std::string& path, const std::string& httpMethod, const TableRef& params) override;
    void showDialog(const std::string& action, const TableRef& params) override;
    void publishInstall(const std::string& appId) override;
    void poll() override;

  private:
    void fail(const std::string& type);
    Listener listener_;
    std::vector<std::pair<Listener, TableRef>> pending_;
};

inline constexpr const char* kSocialNetworkUnavailable =
    "the social network is not available on this platform";

}  // namespace platform::services
