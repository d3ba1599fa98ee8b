#include "platform/services/SocialNetwork.hpp"

namespace platform::services {

void DesktopSocialNetwork::fail(const std::string& type) {
    if (!listener_) return;
    pending_.emplace_back(listener_, Table::record({{"name", "fbconnect"},
                                                    {"type", type},
                                                    {"isError", true},
                                                    {"response", kSocialNetworkUnavailable}}));
}

void DesktopSocialNetwork::login(const std::string&, const std::vector<std::string>&, Listener listener) {
    listener_ = std::move(listener);
    fail("session");
}

void DesktopSocialNetwork::logout() {
    fail("session");
}
void DesktopSocialNetwork::request(const std::string&, const std::string&, const TableRef&) {
    fail("request");
}
void DesktopSocialNetwork::showDialog(const std::string&, const TableRef&) {
    fail("dialog");
}
// The install publication has no answer to give, and an error event would reach the game's
// listener as a failed post: nothing happens.
void DesktopSocialNetwork::publishInstall(const std::string&) {}

void DesktopSocialNetwork::poll() {
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& [listener, event] : ready) listener(event);
}

}  // namespace platform::services
