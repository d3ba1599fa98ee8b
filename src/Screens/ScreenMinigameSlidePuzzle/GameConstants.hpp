#pragma once

// The names, tile ids, sides, colours and tuning values the slide puzzle's board, pugs, elements, game,
// HUD and scene share; the app-wide names come with FrameNames.

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "Screens/MinigameFrame.hpp"
#include "platform/display/Geometry.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using namespace FrameNames;

inline constexpr const char* kGameNotification = "kSlidePuzzleGameNotification";
inline constexpr const char* kGridEvent = "kSlidePuzzleGridEvent";
inline constexpr const char* kHintNotification = "kSlidePuzzleHintNotification";
inline constexpr const char* kHighScoreCategory = "kHighScoreCategoryMinigameSlidePuzzle";
inline constexpr const char* kMinigameSlidePuzzleSoundGroup = "kMinigameSlidePuzzleSoundGroup";
inline constexpr const char* kGameModeNormal = "kGameModeNormal";
inline constexpr const char* kGameModeTimeAttack = "kGameModeTimeAttack";

inline constexpr double kPugOffsetY = 0;
inline constexpr double kGridWidth = 280;
inline constexpr double kChanceToGiftAppear = 12.5;
inline constexpr double kChanceToGiftAppearTimeAttack = 30;
inline constexpr double kClockTimeIncrease = 10;
// The side of the ice tile image: cells are built at it and scaled to the board's cell side.
inline constexpr double kTileSide = 47;

inline constexpr const char* kEasyPatterns = "kSlidePuzzleEasyPatterns";
inline constexpr const char* kMediumPatterns = "kSlidePuzzleMediumPatterns";
inline constexpr const char* kHardPatterns = "kSlidePuzzleHardPatterns";
inline constexpr const char* kOn = "kSlidePuzzleOn";
inline constexpr const char* kOff = "kSlidePuzzleOff";
inline constexpr const char* kRedBlockState = "kSlidePuzzleRedBlockState";
inline constexpr const char* kGreenBlockState = "kSlidePuzzleGreenBlockState";
inline constexpr const char* kBlueBlockState = "kSlidePuzzleBlueBlockState";

// ---- sides of a cell
enum class Side { Left, Top, Right, Bottom };
inline constexpr const char* kSideLeft = "kSlidePuzzleSideLeft";
inline constexpr const char* kSideTop = "kSlidePuzzleSideTop";
inline constexpr const char* kSideRight = "kSlidePuzzleSideRight";
inline constexpr const char* kSideBottom = "kSlidePuzzleSideBottom";
constexpr Side complementarySide(Side s) {
    switch (s) {
        case Side::Left:
            return Side::Right;
        case Side::Top:
            return Side::Bottom;
        case Side::Right:
            return Side::Left;
        case Side::Bottom:
            return Side::Top;
    }
    return s;
}
const char* sideName(Side s);

// ---- element states and inputs (states and inputs are looked up apart: the shared text is harmless)
inline constexpr const char* kElementStateInitial = "kSlidePuzzleElementStateInitial";
inline constexpr const char* kElementStateTouched = "kSlidePuzzleElementStateTouched";
inline constexpr const char* kElementStateDown = "kSlidePuzzleElementStateDown";
inline constexpr const char* kElementStateUp = "kSlidePuzzleElementStateUp";
inline constexpr const char* kElementInputTouch = "kSlidePuzzleElementStateTouched";
inline constexpr const char* kElementInputRestore = "kSlidePuzzleElementInputRestore";
inline constexpr const char* kElementInputDown = "kSlidePuzzleElementInputDown";
inline constexpr const char* kElementInputUp = "kSlidePuzzleElementInputUp";

// ---- pug states and inputs
inline constexpr const char* kPugStateIdle = "kSlidePuzzlePugStateIdle";
inline constexpr const char* kPugStateBreathing = "kSlidePuzzlePugStateBreathing";
inline constexpr const char* kPugStateSlideUp = "kSlidePuzzlePugStateSlideUp";
inline constexpr const char* kPugStateSlideDown = "kSlidePuzzlePugStateSlideDown";
inline constexpr const char* kPugStateSlideLeft = "kSlidePuzzlePugStateSlideLeft";
inline constexpr const char* kPugStateSlideRight = "kSlidePuzzlePugStateSlideRight";
inline constexpr const char* kPugStateBumpUp = "kSlidePuzzlePugStateBumpUp";
inline constexpr const char* kPugStateBumpDown = "kSlidePuzzlePugStateBumpDown";
inline constexpr const char* kPugStateBumpLeft = "kSlidePuzzlePugStateBumpLeft";
inline constexpr const char* kPugStateBumpRight = "kSlidePuzzlePugStateBumpRight";
inline constexpr const char* kPugStateJump = "kSlidePuzzlePugStateJump";
inline constexpr const char* kPugStateWin = "kSlidePuzzlePugStateWin";
inline constexpr const char* kPugStateHole = "kSlidePuzzlePugStateHole";
inline constexpr const char* kPugStateTeleport = "kSlidePuzzlePugStateTeleport";

inline constexpr const char* kPugInputSlideUp = "kSlidePuzzlePugInputSlideUp";
inline constexpr const char* kPugInputSlideDown = "kSlidePuzzlePugInputSlideDown";
inline constexpr const char* kPugInputSlideLeft = "kSlidePuzzlePugInputSlideLeft";
inline constexpr const char* kPugInputSlideRight = "kSlidePuzzlePugInputSlideRight";
inline constexpr const char* kPugInputBumpUp = "kSlidePuzzlePugInputBumpUp";
inline constexpr const char* kPugInputBumpDown = "kSlidePuzzlePugInputBumpDown";
inline constexpr const char* kPugInputBumpLeft = "kSlidePuzzlePugInputBumpLeft";
inline constexpr const char* kPugInputBumpRight = "kSlidePuzzlePugInputBumpRight";
inline constexpr const char* kPugInputJump = "kSlidePuzzlePugInputJump";
inline constexpr const char* kPugInputWin = "kSlidePuzzlePugInputWin";
inline constexpr const char* kPugInputHole = "kSlidePuzzlePugInputHole";
inline constexpr const char* kPugInputTeleport = "kSlidePuzzlePugInputTeleport";
inline constexpr const char* kPugInputRestore = "kSlidePuzzlePugInputRestore";
inline constexpr const char* kPugInputBreath = "kSlidePuzzlePugInputBreath";

// ---- tile ids of a level's data
enum ElementType : int {
    kElementTypeNothing = 0,
    kElementTypeStart = 1,
    kElementTypeCornerTopLeft = 2,
    kElementTypeCornerTopRight = 3,
    kElementTypeSpawn = 4,
    kElementTypeSnowMan = 5,
    kElementTypeCornerBottomLeft = 6,
    kElementTypeCornerBottomRight = 7,
    kElementTypeButtonUpRed = 8,
    kElementTypeButtonDownGreen = 9,
    kElementTypeButtonUpGreen = 10,
    kElementTypeButtonDownBlue = 11,
    kElementTypeButtonUpBlue = 12,
    kElementTypeHole = 13,
    kElementTypeThreadmillUp = 14,
    kElementTypeThreadmillRight = 15,
    kElementTypeThreadmillDown = 16,
    kElementTypeThreadmillLeft = 17,
    kElementTypeSpring = 18,
    kElementTypeTeleportA = 19,
    kElementTypeTeleportE = 23,
    kElementTypeCouchSideTop = 24,
    kElementTypeCouchSideLeftBottom = 41,
    kElementTypeRetractableBlockGreen = 42,
    kElementTypeGoal = 43,
    kElementTypeRetractableBlockRed = 44,
    kElementTypeButtonDownRed = 45,
    kElementTypeRetractableBlockBlue = 46,
};
inline constexpr int kLastElementType = 46;

// ---- colours: the palette's four entries, compared by identity (a pug matches a star only when both
// hold the very same entry)
using ColorRef = std::shared_ptr<const platform::display::Color>;
const std::array<ColorRef, 4>& kGameColors();

// ---- sounds: catalogue keys made by AudioConfig when the scene's module loads, kept per runtime; nil
// until then. kSFXPugCollide, kSFXMovePug and kSFXGiftBox are lists of keys.
struct SoundKeys {
    platform::Value kSFXPugCollide, kSFXMovePug, kSFXGiftBox, kSFXCountdownEndTick, kSFXCountdownEndHurry;
};
SoundKeys& soundKeys();
// Plays a key or list of keys of the catalogue; nothing without the audio module.
void playSound(const platform::Value& keyOrList);

}  // namespace Screens::ScreenMinigameSlidePuzzle
