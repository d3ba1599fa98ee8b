#pragma once

// The form of the physics-shape modules: per named shape, the fixtures of a rigid body, stored at
// four times the base content units and handed out scaled. A module is {physicsData = function};
// physicsData(scale) (1 when absent) builds a new shape table on every call, from the stored
// numbers, so calls never compound: {data = {name = {fixture, ...}}, get, getFixtureId}.
// get(name) gives the named shape's fixtures as separate results, the same tables on every call;
// getFixtureId(name, index) the index-th fixture's pe_fixture_id (index from 1). Both may be
// called on the shape table (self first) or plainly; a name or index the table does not hold
// gives nothing.
//
// A fixture table: pe_fixture_id, density, friction, bounce, isSensor (absent for a solid
// fixture), filter {categoryBits, maskBits, groupIndex}, and radius (a circle) or shape (a
// polygon's x1, y1, x2, y2, ... about the body's centre).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.hpp"
#include "platform/physics/Body.hpp"

namespace assets::PhysicsShapes {

struct StoredFixture {
    std::string id;  // pe_fixture_id
    double density = 0;
    double friction = 0;
    double bounce = 0;
    std::optional<bool> isSensor;
    int categoryBits = 1;
    int maskBits = 65535;
    int groupIndex = 0;
    std::optional<double> radius;  // a circle, or else
    std::vector<double> shape;     // a polygon's coordinates
};

// Shapes in the order the module lists them; a shape may have no fixtures.
using StoredShapes = std::vector<std::pair<std::string, std::vector<StoredFixture>>>;

// The shape table of physicsData(scale).
platform::TableRef physicsData(const StoredShapes& shapes, double scale = 1);

// The module's record {physicsData}; it keeps its own copy of the stored numbers.
platform::TableRef module(StoredShapes shapes);

// What the platform's add-body call makes of one fixture table. Throws platform::LibraryError
// for a table that is not a fixture (no density, neither radius nor shape, an odd polygon list).
platform::physics::FixtureDef fixtureDef(const platform::TableRef& fixture);

}  // namespace assets::PhysicsShapes
