#pragma once

// A counter kept within [minLives, maxLives] that posts "lives" events (target the counter) on the
// runtime's event dispatcher: "changed" on every change, "ended" whenever a value set is the minimum.
// Lives in memory only.

#include <limits>
#include <memory>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

inline constexpr const char* kLivesEvent = "lives";
inline constexpr const char* kLivesEventPhaseChanged = "changed";
inline constexpr const char* kLivesEventPhaseEnded = "ended";

class VXGameLivesManager : public platform::Object {
  public:
    // Publishes the module record {new} and the event names.
    static void load();
    // Completes params in place (lives 1, minLives 0, maxLives absent: unbounded), then sets the
    // lives: a counter made at its minimum posts "ended" at once, one outside its bounds "changed".
    static std::shared_ptr<VXGameLivesManager> create(platform::TableRef params = nullptr);

    std::string typeName() const override { return "VXGameLivesManager"; }

    double initialLives() const { return initialLives_; }
    double lives() const { return lives_; }
    double maxLives() const { return maxLives_; }
    double minLives() const { return minLives_; }

    void setLives(double value);
    void increaseLives(double amount = 1) { setLives(lives_ + amount); }
    void decreaseLives(double amount = 1) { increaseLives(-amount); }
    void resetLives() { setLives(initialLives_); }

  private:
    VXGameLivesManager() = default;
    void dispatch(const char* phase, platform::Value increased = {});

    double initialLives_ = 1;
    double lives_ = 1;
    double maxLives_ = std::numeric_limits<double>::infinity();
    double minLives_ = 0;
};

}  // namespace vxlibrary
