#pragma once

// A figure of the matching board: the small minigame pet tinted in its type's colour inside a group
// the size of a cell (origin at the cell's top-left corner), with its type's points and a state
// machine through which the board selects, deselects and collects it. The pet keeps its own life
// and pauses, resumes and ends on the frame's notifications by itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameMatch3 {

inline constexpr const char* kBlockStateInitial = "kBlockStateInitial";
inline constexpr const char* kBlockStateStand = "kBlockStateStand";
inline constexpr const char* kBlockStateSelected = "kBlockStateSelected";
inline constexpr const char* kBlockStateLastSelected = "kBlockStateLastSelected";
inline constexpr const char* kBlockStateCollected = "kBlockStateCollected";

inline constexpr const char* kBlockInputStand = "stand";
inline constexpr const char* kBlockInputSelect = "select";
inline constexpr const char* kBlockInputLastSelected = "lastSelected";
inline constexpr const char* kBlockInputDeselect = "deselect";
inline constexpr const char* kBlockInputCollect = "collect";

struct BlockParams {
    std::string type = "kBlockType1";
    std::string specialType;  // none in the live game
    double width = 37, height = 37;
    double level = 1;
    bool sound = true;
    bool initialAnimation = false;
};

struct BlockTypeValues {
    std::optional<platform::display::Color> tint;  // liberators have none
    double points = 100, pointIncrement = 100, pointExtra = 50;
};
// The values of one of the twelve types; nullopt for any other.
std::optional<BlockTypeValues> blockTypeValues(std::string_view type);

class Block : public platform::display::Group,
              public vxlibrary::TimerControls,
              public vxlibrary::ImprovedTransitionControls,
              public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    // Raises "ERROR : Block : new - ..." for a type outside the twelve.
    static std::shared_ptr<Block> create(const BlockParams& params);
    explicit Block(Private) {}
    std::string typeName() const override { return "Block"; }

    const std::string& type() const { return type_; }
    const std::string& specialType() const { return specialType_; }
    double points() const { return points_; }
    double pointIncrement() const { return pointIncrement_; }
    double pointExtra() const { return pointExtra_; }
    double level() const { return level_; }
    bool sound() const { return sound_; }
    std::optional<platform::display::Color> tint() const { return tint_; }

    int col = 0, row = 0;  // the cell, set by the board

    const std::shared_ptr<platform::display::Group>& imageGroup() const { return imageGroup_; }
    const std::shared_ptr<MiniCharacter::MiniCharacter>& sprite() const { return sprite_; }

    // The input with an optional callback: the stand and selected entries and the collect
    // animation call it.
    void input(const char* input, std::function<void()> callback = {});
    void makeStandAnimation(const std::function<void()>& callback);
    // The pet swells and shrinks; then its game object stops, the figure leaves the display and the
    // callback runs.
    void makeCollectedAnimation(std::function<void()> callback);
    void startAnimation(const std::string& sequence, const std::function<void()>& callback);
    void stopAnimation();
    void pause();
    void resume();
    // Stops and drops the pet image; nothing the second time.
    void stop();

  private:
    friend struct BlockStates;
    std::string type_, specialType_;
    double points_ = 100, pointIncrement_ = 100, pointExtra_ = 50, level_ = 1;
    bool sound_ = true;
    std::optional<platform::display::Color> tint_;
    std::shared_ptr<platform::display::Group> imageGroup_;
    std::shared_ptr<MiniCharacter::MiniCharacter> sprite_;
    std::function<void()> animationCallback_;
};

}  // namespace Screens::ScreenMinigameMatch3
