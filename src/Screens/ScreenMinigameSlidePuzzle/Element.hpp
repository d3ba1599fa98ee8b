#pragma once

// What stands on a cell of the slide-puzzle board: wall corners (two sides of the cell closed), the
// snowman (solid: it refuses every step into its cell and shows its touched picture when bumped) and
// the stars the pugs collect. Element::create turns a tile id into one; the kind sets below are what
// the board's move rules test. Every element has the touch state machine (initial, touched); the cell
// or the star layer enters its initial state after placing it.
//
// Tile ids no level uses (buttons, retractable blocks, holes, treadmills, teleporters, furniture,
// goals, the spawn tile) have no picture in the game's sheets: they build nothing, and the board lays
// bare ice there with a warning.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

// The kind sets, keyed by tile id.
bool isWallElement(int kind);
bool isSolidElement(int kind);
bool isRetractableBlockElement(int kind);
bool isButtonElement(int kind);
bool isTeleportElement(int kind);
bool isThreadmillElement(int kind);
// The sides a wall corner closes; empty for any other kind.
std::set<Side> blockedSidesOf(int kind);
// Whether Element::create builds something for the kind (walls, the snowman, the star).
bool isBuildableElement(int kind);

// The minigame's "Game-sheet" image and descriptor paths.
vxlibrary::ImageParams gameFrame(const char* name);

class Element : public platform::display::Group, public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Element(Private) {}
    std::string typeName() const override { return "SlidePuzzleElement"; }

    // Nothing for kElementTypeNothing, the start tile and every kind without a builder (with a
    // warning for those). color is read by the star only.
    static std::shared_ptr<Element> create(int kind, const ColorRef& color = nullptr);
    // An element of the kind without picture or machine: for the builders.
    static std::shared_ptr<Element> make(int kind);

    int type() const { return type_; }
    const std::set<Side>& blockedSides() const { return blockedSides_; }
    const std::string& initialSequence() const { return initialSequence_; }
    const std::string& touchedSequence() const { return touchedSequence_; }
    const ColorRef& color() const { return color_; }
    std::optional<double> offsetY() const { return offsetY_; }
    // The sprite whose sequences the states show (the snowman's), or null.
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }
    // Stars: set once collected.
    bool caught = false;

    // For the builders.
    void setBlockedSides(std::set<Side> sides) { blockedSides_ = std::move(sides); }
    void setSprite(std::shared_ptr<platform::display::Sprite> sprite, std::string initial,
                   std::string touched);
    void setColor(ColorRef color) { color_ = std::move(color); }

  private:
    friend struct ElementStates;
    void showSequence(const std::string& sequence);

    int type_ = kElementTypeNothing;
    std::set<Side> blockedSides_;
    std::string initialSequence_, touchedSequence_;
    std::shared_ptr<platform::display::Sprite> sprite_;
    ColorRef color_;
    std::optional<double> offsetY_;
};

using ElementRef = std::shared_ptr<Element>;

}  // namespace Screens::ScreenMinigameSlidePuzzle
