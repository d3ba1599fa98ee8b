#pragma once

// Opening an address outside the game (the browser, a store). The desktop stand-in records every
// address and prints it without its query (which may carry ids); it hands http, https and mailto
// addresses to xdg-open only when the player asked for it (--open-links).

#include <sys/types.h>
#include <string>
#include <vector>

namespace platform::services {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // False for an empty address or one with spaces or control characters (nothing is recorded).
    virtual bool openUrl(const std::string& url) = 0;
    virtual std::vector<std::string> opened() const = 0;
    virtual void poll() {}
};

class DesktopLinkOpener : public LinkOpener {
  public:
    explicit DesktopLinkOpener(bool launch);
    ~DesktopLinkOpener() override;
    bool openUrl(const std::string& url) override;
    std::vector<std::string> opened() const override { return opened_; }
    // Reaps launched viewers that have finished.
    void poll() override;
    bool launches() const { return launch_; }

  private:
    bool launch_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

// The address without its query and fragment, for printing.
std::string printableAddress(const std::string& url);

}  // namespace platform::services
