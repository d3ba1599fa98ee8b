#pragma once

// The house's physics shapes, the module "assets.Data.Application-shapes" (dataResourcesPath
// followed by "Application-shapes"; form in assets/PhysicsShapes.hpp): the pet's "body" (category
// 1, colliding with the foods of category 2, the potions of category 4 and the sponge of
// category 32), one shape per food and potion named as the food and potion data's shapeName
// (foods collide only with the pet), the game room's "ball" (category 8, colliding only with the
// room's walls of category 16) and the bathroom's "sponge". Lengths at four times the base
// content units; the game loads them at scale 0.25.

#include "assets/PhysicsShapes.hpp"

namespace assets::ApplicationShapes {

inline constexpr const char* kModulePath = "assets.Data.Application-shapes";

const PhysicsShapes::StoredShapes& stored();
platform::TableRef module();

// The fixtures of a named shape at the game's scale, ready for the physics world; empty for a name
// the module does not hold.
std::vector<platform::physics::FixtureDef> fixtures(const std::string& name, double scale = 0.25);

}  // namespace assets::ApplicationShapes
