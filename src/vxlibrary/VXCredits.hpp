#pragma once

// The wallet: named balances (64-bit reals; needs move by fractions) in "VXCreditsFile.json".
// An absent name reads as 0. Removing has no floor: callers that must not go below 0 check first.
// Every change writes the document unless its noSave flag is set; such changes reach the file with
// the next write, saveCredits, or the suspend and exit events.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class VXCredits : public platform::Object {
  public:
    static constexpr const char* kFileName = "VXCreditsFile.json";

    // Creates the instance (once), registers its save on suspend and exit, runs init() and
    // publishes it as VXCredits. A second call gives the published instance.
    static std::shared_ptr<VXCredits> load();
    static std::shared_ptr<VXCredits> current();

    std::string typeName() const override { return "VXCredits"; }

    // Fills the names of configVXCredits that the wallet lacks and writes the document.
    void init();
    double getCredits(std::string_view name);
    void setCredits(std::string_view name, double value, bool noSave = false);
    double addCredits(std::string_view name, double amount = 1, bool noSave = false);
    double removeCredits(std::string_view name, double amount = 1, bool noSave = false);
    // Moves several balances as one change (a purchase: the price and what it gives): every new
    // balance is worked out before any changes, so a balance that cannot move (raises as addCredits
    // does) changes none; then one write of the document, whose result it gives.
    struct Change {
        std::string name;
        double amount = 0;
    };
    bool changeAll(const std::vector<Change>& changes);
    // False when the file could not be written (the wallet in memory is unchanged).
    bool saveCredits();

  private:
    VXCredits() = default;
    const platform::TableRef& wallet();
    double changeBy(std::string_view name, double amount, bool noSave, const char* operation);

    platform::TableRef wallet_;
    platform::Subscription systemEvents_;
};

}  // namespace vxlibrary
