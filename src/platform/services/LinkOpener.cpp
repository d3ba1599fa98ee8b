/*
 * Checks an address, records it, and may start xdg-open on it as a child process. openUrl records
 * an address before deciding whether to launch it, so a recorded address was not necessarily
 * opened. Started children stay in a list until poll, which the destructor also calls once,
 * collects the finished ones.
 */
#include "platform/services/LinkOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/Log.hpp"

extern char** environ;

namespace platform::services {

namespace {

bool safe(const std::string& url) {
    if (url.empty()) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool launchable(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
           lower.rfind("mailto:", 0) == 0;
}

}  // namespace

std::string printableAddress(const std::string& url) {
    const auto cut = url.find_first_of("?#");
    // A query and a fragment leave the same mark: page#top prints as page?…
    return cut == std::string::npos ? url : url.substr(0, cut) + "?…";
}

DesktopLinkOpener::DesktopLinkOpener(bool launch) : launch_(launch) {}

DesktopLinkOpener::~DesktopLinkOpener() {
    poll();
}

bool DesktopLinkOpener::openUrl(const std::string& url) {
    if (!safe(url)) return false;
    opened_.push_back(url);
    if (!launch_ || !launchable(url)) {
        log::print("Open link (not launched): " + printableAddress(url));
        return true;
    }
    log::print("Open link: " + printableAddress(url));
    // No shell: the address is one argument, and it starts with its scheme, so it cannot be an option.
    std::string program = "xdg-open";
    // argv takes writable pointers, so program and argument are strings of their own that outlive
    // the spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
        children_.push_back(pid);
    else
        log::print("Open link: xdg-open could not be started");
    return true;
}

void DesktopLinkOpener::poll() {
    // waitpid gives 0 while a child still runs, so it stays listed; its pid or -1 means there is
    // nothing left to wait for. WNOHANG keeps the caller from blocking.
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace platform::services
