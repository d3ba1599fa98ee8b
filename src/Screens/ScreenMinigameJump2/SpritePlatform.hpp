#pragma once

// The animated pictures of the "ZUU HOP" platforms (`SpritePlatform`): frames of the minigame's sheet
// "MinigameJump2.Game-sheet" in two sequences, kSequenceIdle and kSequenceTouched, 100 ms a frame,
// played once and stopping on the last frame (the moving kind's repeat without end). The frame names
// are turned into frame numbers once per runtime.

#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Sprite.hpp"

namespace Screens::ScreenMinigameJump2::SpritePlatform {

inline constexpr const char* kSheetName = "MinigameJump2.Game-sheet";
inline constexpr double kFrameMs = 100;

// The minigame's sheet of the current runtime.
platform::display::ImageSheetRef sheet(const ::Game::Context& context);

// The two sequences of a kind (one of the four).
const std::vector<platform::display::SpriteSequence>& sequences(const ::Game::Context& context,
                                                                const std::string& kind);

// `new`: a sprite of the kind showing its idle sequence's first frame, not playing.
std::shared_ptr<platform::display::Sprite> create(const ::Game::Context& context, const std::string& kind);

}  // namespace Screens::ScreenMinigameJump2::SpritePlatform
