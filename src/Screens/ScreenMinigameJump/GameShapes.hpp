#pragma once

// The physics shapes of both jumping minigames, `Game-shapes`: authored as the data module
// "assets.Data.MinigameJump.Game-shapes" (assets/Data/MinigameJump/Game-shapes.json: a list of
// {name, fixtures}, lengths at four times the content units), handed out in the form of
// assets/PhysicsShapes.hpp. physicsData(scale) builds a new table on every call, so two callers
// never share (or shrink) each other's numbers. The games use "character", "table" and
// "kPlatformTypeNormal" at scale 0.25; "0" has no fixtures.

#include <string>
#include <vector>

#include "assets/PhysicsShapes.hpp"
#include "platform/Value.hpp"
#include "platform/physics/Body.hpp"

namespace Screens::ScreenMinigameJump::GameShapes {

inline constexpr const char* kDataModule = "assets.Data.MinigameJump.Game-shapes";
inline constexpr double kGameScale = 0.25;

// The stored shapes as read from the data module of the current runtime; raises
// "ERROR : Game-shapes : physicsData - ..." when the document is missing or malformed.
assets::PhysicsShapes::StoredShapes stored();

// {data, get, getFixtureId} at the scale (1 when absent).
platform::TableRef physicsData(double scale = 1);

// The module's record {physicsData}.
platform::TableRef module();

// The fixtures of one shape at the scale, ready for the physics world (empty for "0" or a name
// the data does not hold).
std::vector<platform::physics::FixtureDef> fixtures(const std::string& name, double scale = kGameScale);

}  // namespace Screens::ScreenMinigameJump::GameShapes
