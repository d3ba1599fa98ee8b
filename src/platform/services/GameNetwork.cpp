/*
 * Turns every call into a queued error event. init, request and show hand their listener to fail,
 * which stores it beside a finished event table, and poll delivers the batch in the order asked.
 */
#include "platform/services/GameNetwork.hpp"

namespace platform::services {

void DesktopGameNetwork::fail(const std::string& type, Listener listener) {
    if (!listener) return;
    pending_.emplace_back(std::move(listener), Table::record({{"name", "gameNetwork"},
                                                              {"type", type},
                                                              {"data", false},
                                                              {"isError", true},
                                                              {"errorMessage", kGameNetworkUnavailable}}));
}

void DesktopGameNetwork::init(const std::string&, Listener listener) {
    fail("init", std::move(listener));
}

void DesktopGameNetwork::request(const std::string& command, const TableRef&, Listener listener) {
    fail(command, std::move(listener));
}

void DesktopGameNetwork::show(const std::string& screen, const TableRef&, Listener listener) {
    fail(screen, std::move(listener));
}

void DesktopGameNetwork::poll() {
    // The batch leaves pending_ before a listener runs, so one that makes a new request does not
    // disturb this loop and gets its answer at the next poll.
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& [listener, event] : ready) listener(event);
}

}  // namespace platform::services
