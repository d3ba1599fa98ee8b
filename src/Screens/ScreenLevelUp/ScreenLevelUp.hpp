#pragma once

// The level-up overlay: the level's star and title, one body picked by the message chain (grow
// message, new-pet message, the level's message, the unlocked items or the coin reward), the share
// and OK buttons. Everything that belongs to the level happens on creation, while the opening fade
// runs: the coin reward of a level another pet reached before is paid and the new level's items are
// put on. The controller opens it at every level increase (and once on the first-run path).
//
// params (all optional): level; data, the level's record ("assets/Data/LevelUpData.json" under the
// level as text when absent); callback, run by OK (the overlay then closes unless it answered true).

#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreenScene.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary {
class VXStyle;
}

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenLevelUp {

inline constexpr const char* kSceneFile = "Screens.ScreenLevelUp.ScreenLevelUp";
inline constexpr const char* kLevelUpDataFile = "assets/Data/LevelUpData.json";

// The body the message chain picked; at most one shows.
enum class Body { Empty, Grow, NewPet, Message, UnlockedItems, Coins };

// The coins of coinsPerLevel for level: the first entry whose level is at least it, else the last
// entry's; 0 for an empty list.
double coinReward(const platform::TableRef& coinsPerLevel, double level);

// The item of an unlockedItems entry: the items table's record, else the record under its name in the
// `info` of its jsonFileName document (a base name under assets/Data); null when neither has it.
platform::TableRef unlockedItem(const platform::TableRef& entry);

class ScreenLevelUp : public ScreenScene, public vxlibrary::TimerControls {
  public:
    using ScreenScene::ScreenScene;
    std::string typeName() const override { return "ScreenLevelUp"; }

    Body body() const { return body_; }
    // Nothing when the overlay has no level record.
    const std::optional<std::string>& entrySound() const { return entrySound_; }
    std::optional<double> level() const { return level_; }
    // The coins credited on creation (nothing when no reward was paid).
    std::optional<double> coinsPaid() const { return coinsPaid_; }
    // The item grid's cells in list order (empty unless the body is the grid).
    const std::vector<platform::display::GroupRef>& cells() const { return cells_; }
    const platform::display::GroupRef& box() const { return box_; }
    const platform::display::DisplayObjectRef& okButton() const { return ok_; }

    void pressShare();
    void pressOK();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void onEnter() override;

  private:
    // A screen metric published at start-up (centerX, screenWidth ...).
    double screen(const char* name, double fallback) const;
    vxlibrary::VXStyle& style() const;
    void showText(const std::string& text);
    void showItems(const platform::TableRef& entries);
    struct GridLayout {
        int columns = 3;
        double scale = 1;
    };
    static GridLayout gridLayout(int count);
    void payCoins(const platform::TableRef& coinsPerLevel, double level);
    void equipItems(const platform::TableRef& entries);

    std::optional<double> level_;
    platform::FunctionRef callback_;
    std::optional<std::string> entrySound_;
    std::optional<double> coinsPaid_;
    Body body_ = Body::Empty;
    platform::display::GroupRef box_;
    platform::display::DisplayObjectRef ok_;
    std::vector<platform::display::GroupRef> cells_;
    bool closing_ = false;
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenLevelUp
