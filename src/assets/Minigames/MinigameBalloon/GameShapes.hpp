#pragma once

// The balloon minigame's physics shapes, the module "assets.Minigames.MinigameBalloon.Game-shapes"
// (form in assets/PhysicsShapes.hpp): "bubble" (category 1, colliding with bees and walls) and
// "bee" (category 2, colliding with category 1, other bees and the walls of category 8), one
// circle each.

#include "assets/PhysicsShapes.hpp"

namespace assets::Minigames::MinigameBalloon::GameShapes {

inline constexpr const char* kModulePath = "assets.Minigames.MinigameBalloon.Game-shapes";

const PhysicsShapes::StoredShapes& stored();
platform::TableRef module();

}  // namespace assets::Minigames::MinigameBalloon::GameShapes
