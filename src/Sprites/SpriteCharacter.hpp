#pragma once

// The animated character sprite that Matching's dormant character module asks for, made from the
// small minigame pet's body frames: five sequences that loop without end (each pass reports
// "loop"). Ids only choose nothing yet: every id gets the same figure.

#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"

namespace Sprites::SpriteCharacter {

inline constexpr const char* kCharacterSequenceIdle = "kCharacterSequenceIdle";
inline constexpr const char* kCharacterSequenceHappy = "kCharacterSequenceHappy";
inline constexpr const char* kCharacterSequenceCasting = "kCharacterSequenceCasting";
inline constexpr const char* kCharacterSequenceDistress = "kCharacterSequenceDistress";
inline constexpr const char* kCharacterSequenceBlink = "kCharacterSequenceBlink";

// Null, with the sprite's warning, when the sheet is missing.
std::shared_ptr<platform::display::Sprite> create(const std::string& id);

}  // namespace Sprites::SpriteCharacter
