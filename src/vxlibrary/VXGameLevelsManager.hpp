#pragma once

// An ordered list of a game's levels with a lock state per level and the current level, stored in
// the settings document under the manager's key ({currentLevel, levels = list of {locked, ...}}).
// Levels are stored by position. A stored lock state wins over the configured one; a level
// appended to the configuration starts with its configured state. Managers of one key share the
// record. Indices start at 1.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXGameLevelsManager : public platform::Object {
  public:
    // Publishes the module record {new}.
    static void load();
    // Completes params (key, initialLevel, levels) with the defaults and initialises.
    static std::shared_ptr<VXGameLevelsManager> create(platform::TableRef params = nullptr);

    std::string typeName() const override { return "VXGameLevelsManager"; }

    void initWithParams(platform::TableRef params);
    // A level index or a level name; neither range nor lock is checked. Raises for a name no level
    // has or a value of another kind.
    bool setLevel(const platform::Value& level);
    // The configured record completed with index, previousIndex, nextIndex, locked and savedInfos
    // (the stored record itself); nullptr outside the list.
    platform::TableRef getLevel();
    platform::TableRef getLevelForIndex(double index);
    platform::TableRef getLevelForName(const std::string& name);
    bool goToNextLevel(bool unlock = false);
    bool goToPreviousLevel(bool unlock = false);
    void setLevelLockedByIndex(double index, bool locked);
    void setLevelLockedByName(const std::string& name, bool locked);
    std::optional<double> levelIndexByName(const std::string& name) const;

    const std::string& key() const { return key_; }
    // The stored state, the very table held by the settings document.
    const platform::TableRef& savedInfos() const { return savedInfos_; }
    const platform::TableRef& levels() const { return levels_; }
    double currentLevel() const;

  private:
    VXGameLevelsManager() = default;
    bool step(int direction, bool unlock);
    void writeState();
    platform::TableRef storedLevels() const;

    std::string key_;
    platform::TableRef savedInfos_;
    platform::TableRef levels_;
    std::map<std::string, double, std::less<>> names_;
};

}  // namespace vxlibrary
