#pragma once

// The game network (achievements and leaderboards). Each call names the listener of its answer, a table
// {name = "gameNetwork", type = the request or screen, data = ..., isError = ...}. The desktop has no
// game network: every call ends with an error answer {isError = true, errorMessage = text, data = false},
// delivered by poll() on the main loop. LocalGameNetwork (LocalGameNetwork.hpp) is the desktop's
// own network; this one stays for tests of a platform without one.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.hpp"

namespace platform::services {

class GameNetwork {
  public:
    using Listener = std::function<void(const TableRef& event)>;
    virtual ~GameNetwork() = default;
    virtual bool isAvailable() const = 0;
    // The name of the service behind it ("gamecenter": achievements and leaderboards), "" for none.
    virtual std::string service() const { return ""; }
    virtual void init(const std::string& service, Listener listener) = 0;
    virtual void request(const std::string& command, const TableRef& params, Listener listener) = 0;
    virtual void show(const std::string& screen, const TableRef& options, Listener listener) = 0;
    virtual void poll() {}
};

class DesktopGameNetwork : public GameNetwork {
  public:
    bool isAvailable() const override { return false; }
    void init(const std::string& service, Listener listener) override;
    void request(const std::string& command, const TableRef& params, Listener listener) override;
    void show(const std::string& screen, const TableRef& options, Listener listener) override;
    void poll() override;

  private:
    void fail(const std::string& type, Listener listener);
    std::vector<std::pair<Listener, TableRef>> pending_;
};

inline constexpr const char* kGameNetworkUnavailable = "the game network is not available on this platform";

}  // namespace platform::services
