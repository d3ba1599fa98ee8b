#pragma once

// A level and a cumulative experience total, stored in the settings document under the manager's
// key. Thresholds are cumulative totals computed by a progression rule and cached in the record.
// Every change is posted as a "playerLevel" event (phase "levelIncrease" or "experienceIncrease",
// target the manager) on the runtime's event dispatcher. Managers of one key share the record.

#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

inline constexpr const char* kGeometricProgression = "kGeometricProgression";
inline constexpr const char* kLinearProgression = "kLinearProgression";
inline constexpr const char* kConstantProgression = "kConstantProgression";
inline constexpr const char* kTabledProgression = "kTabledProgression";

class VXPlayerLevelManager : public platform::Object {
  public:
    // Publishes the module record {new} and the four rule names.
    static void load();
    // Completes params in place (deeply) with the defaults, reads or makes the record under key and
    // copies the configuration onto it. An absent maxLevel (or ceiling) means unbounded.
    static std::shared_ptr<VXPlayerLevelManager> create(platform::TableRef params = nullptr);

    std::string typeName() const override { return "VXPlayerLevelManager"; }
    const std::string& key() const { return key_; }
    // The record itself, the very table held by the settings document.
    const platform::TableRef& savedInfo() const { return savedInfo_; }

    double getLevel() const;
    // Refused silently when absent or out of [minLevel, maxLevel]; touches neither experience nor events.
    void setLevel(std::optional<double> level);
    void increaseLevel();
    double calculateExperienceForLevel(double level, std::optional<double> start = std::nullopt);
    std::optional<double> getExperienceForLevel(std::optional<double> level,
                                                std::optional<double> start = std::nullopt);
    double getExperienceToLevelUp();
    double getExperienceDeltaToLevelUp() const;
    double getCurrentExperience() const;
    double getExperienceDelta() const;
    // Sets the total, raising as many levels as it reaches; increase is the figure reported.
    void setCurrentExperience(std::optional<double> total, platform::Value increase = {});
    // Nothing for an absent or negative amount.
    void increaseExperience(std::optional<double> amount);
    bool isMaxed() const;

    void dispatchLevelManagerEvent(const std::string& phase, platform::TableRef fields = nullptr);
    void dispatchExperienceChangedEvent(platform::Value increase);
    void dispatchLevelUpEvent();

  private:
    VXPlayerLevelManager() = default;
    double field(const char* name) const;
    double minLevel() const;
    double maxLevel() const;
    double span(double level, double step) const;
    void writeRecord();

    std::string key_;
    platform::TableRef savedInfo_;
};

}  // namespace vxlibrary
