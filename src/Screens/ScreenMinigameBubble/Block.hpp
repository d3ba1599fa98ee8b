#pragma once

// A bubble of Bubble Pop: a small pet figure tinted in its kind's colour, or for the clock bubble the
// clock picture over a hidden figure. It knows its kind, its points and seconds, and plays its collect
// animation once (a short fall for the colour and clock kinds, a 300 ms wait for the others), after
// which the grid's completion puts a sparkle burst in its place and removes it.
//
// The grid sets the cell fields (col, row), the removal marks and, in flight, the velocity in units
// per frame. The figure is a game object of the minigame frame: it pauses and resumes with the
// frame's notifications and stops on kMinigameFinishedNotification; finishFigure stops it at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::MiniCharacter {
class MiniCharacter;
}

namespace Screens::ScreenMinigameBubble {

inline constexpr const char* kBlockStateDefault = "kBlockStateDefault";
inline constexpr const char* kBlockStateCollected = "kBlockStateCollected";
inline constexpr const char* kBlockInputCollect = "collect";
inline constexpr const char* kBlockInputSelect = "kBlockInputSelect";
inline constexpr const char* kBlockInputSelectIncomplete = "kBlockInputSelectIncomplete";
inline constexpr const char* kCollectedAnimationTimer = "collectedAnimation";
inline constexpr double kFigureScale = 0.63;
inline constexpr double kCollectFall = 60;
inline constexpr double kCollectTime = 300;

struct BlockKind {
    std::string type;
    std::optional<std::vector<double>> color;  // red, green, blue, alpha (0 to 255)
    double points = 10;
    std::optional<double> time;  // seconds
    std::string picture;         // a frame of "Minigames-sheet", or none
    std::string defaultSequence, collectedSequence;
};
// The kind's entry; an unknown kind is kBlockType1's.
const BlockKind& blockKind(const std::string& type);
// A list holding only the kind.
std::vector<std::string> blockMatchForType(const std::string& type);

class Block : public platform::display::Group,
              public vxlibrary::TimerControls,
              public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Block(Private) {}
    std::string typeName() const override { return "BubbleBlock"; }

    // An unknown or empty kind is kBlockType1. size is read but does not change the drawing.
    static std::shared_ptr<Block> create(const std::string& type = "", double width = 29, double height = 30);

    // Runs onDone after the animation; the figure is finished first.
    void makeCollectedAnimation(std::function<void()> onDone);
    // Input "collect" with a completion.
    void collect(std::function<void()> onDone);
    // Phase "ended" sets alpha 0 (nothing attaches it).
    void collectedAnimationListener(const platform::TableRef& event);
    // Stops the figure's animations and timers for good, and the bubble's own timers.
    void finishFigure();

    const std::string& type() const { return type_; }
    const std::vector<std::string>& matches() const { return matches_; }
    const std::optional<std::vector<double>>& color() const { return color_; }
    double points() const { return points_; }
    const std::optional<double>& time() const { return time_; }
    bool isSpecial() const;
    const std::shared_ptr<MiniCharacter::MiniCharacter>& sprite() const { return sprite_; }
    const std::shared_ptr<platform::display::Image>& frontImage() const { return frontImage_; }
    double width_ = 29, height_ = 30;
    std::string defaultSequence, collectedSequence;

    // Set by the grid.
    std::optional<int> col, row;
    bool removing = false;
    bool shouldRemove = false;
    bool firstInPath = false;
    bool animating = false;
    double xSpeed = 0, ySpeed = 0;
    std::optional<int> number;  // no bubble of this game carries one
    std::optional<int> extraMatches;

  private:
    std::string type_;
    std::vector<std::string> matches_;
    std::optional<std::vector<double>> color_;
    double points_ = 10;
    std::optional<double> time_;
    std::shared_ptr<MiniCharacter::MiniCharacter> sprite_;
    std::shared_ptr<platform::display::Image> frontImage_;
};

using BlockRef = std::shared_ptr<Block>;

}  // namespace Screens::ScreenMinigameBubble
