/*
 * Reads the shapes document into typed fixtures, checking it on the way, and lets
 * assets::PhysicsShapes scale them and build the tables. stored() does the reading, and
 * physicsData(), module() and fixtures() all start from it, so each call goes through the document
 * again and can raise on a malformed one.
 */
#include "Screens/ScreenMinigameJump/GameShapes.hpp"

#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameJump::GameShapes {

using assets::PhysicsShapes::StoredFixture;
using assets::PhysicsShapes::StoredShapes;
using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "Game-shapes";

[[noreturn]] void malformed(const std::string& what) {
    platform::raise(kModule, "physicsData", what);
}

StoredFixture storedFixture(const std::string& shape, const TableRef& f) {
    // An entry that is not a table arrives here as null and is reported as lacking a density.
    // Friction and bounce are optional and fall back to 0.
    if (!f || !f->get("density").isNumber()) malformed("a fixture of " + shape + " has no density");
    StoredFixture out;
    out.id = f->get("pe_fixture_id").stringOr("");
    out.density = f->get("density").asNumber();
    out.friction = f->get("friction").numberOr(0);
    out.bounce = f->get("bounce").numberOr(0);
    // Anything but a boolean leaves the default of StoredFixture in place.
    if (f->get("isSensor").isBool()) out.isSensor = f->get("isSensor").truthy();
    // Inside a filter, missing fields mean category 1, all sixteen mask bits and no group; without
    // a filter table, StoredFixture keeps its own defaults.
    if (TableRef filter = f->get("filter").tableOr()) {
        out.categoryBits = static_cast<int>(filter->get("categoryBits").numberOr(1));
        out.maskBits = static_cast<int>(filter->get("maskBits").numberOr(65535));
        out.groupIndex = static_cast<int>(filter->get("groupIndex").numberOr(0));
    }
    // A numeric radius wins: a fixture that has both radius and shape becomes a circle and its
    // polygon is not read.
    if (Value r = f->get("radius"); r.isNumber()) {
        out.radius = r.asNumber();
    } else if (TableRef shapeList = f->get("shape").tableOr()) {
        for (const Value& v : shapeList->listPart()) {
            if (!v.isNumber()) malformed("a polygon of " + shape + " holds a value that is not a number");
            out.shape.push_back(v.asNumber());
        }
        // The list is flat, x and y in turn, so three points are 6 numbers; 4 are too few, and 7
        // would leave a point without its y.
        if (out.shape.size() < 6 || out.shape.size() % 2 != 0)
            malformed("a polygon of " + shape + " needs three points or more");
    } else {
        malformed("a fixture of " + shape + " has neither radius nor shape");
    }
    return out;
}

}  // namespace

StoredShapes stored() {
    platform::ModuleLoad load = platform::Runtime::current().modules().load(kDataModule);
    // A failed load and a document that is not a table both become null, so one check below covers
    // them and a missing "shapes".
    TableRef document = load.ok() ? load.module.tableOr() : nullptr;
    TableRef shapes = document ? document->get("shapes").tableOr() : nullptr;
    if (!shapes) malformed(std::string("the shapes document ") + kDataModule + " cannot be read");
    StoredShapes out;
    for (const Value& entry : shapes->listPart()) {
        TableRef e = entry.tableOr();
        const std::string name = e ? e->get("name").stringOr("") : "";
        // An entry that is not a table also ends up with an empty name, so this check guarantees
        // that e is not null below.
        if (name.empty()) malformed("a shape has no name");
        std::vector<StoredFixture> fixtures;
        // A shape without a fixtures list is kept, with no fixtures.
        if (TableRef list = e->get("fixtures").tableOr())
            for (const Value& f : list->listPart()) fixtures.push_back(storedFixture(name, f.tableOr()));
        out.emplace_back(name, std::move(fixtures));
    }
    return out;
}

TableRef physicsData(double scale) {
    return assets::PhysicsShapes::physicsData(stored(), scale);
}

TableRef module() {
    return assets::PhysicsShapes::module(stored());
}

std::vector<platform::physics::FixtureDef> fixtures(const std::string& name, double scale) {
    std::vector<platform::physics::FixtureDef> out;
    TableRef data = physicsData(scale)->get("data").tableOr();
    TableRef list = data ? data->get(name).tableOr() : nullptr;
    // An unknown name skips the loop and gives an empty list.
    if (list)
        for (const Value& f : list->listPart()) out.push_back(assets::PhysicsShapes::fixtureDef(f.tableOr()));
    return out;
}

}  // namespace Screens::ScreenMinigameJump::GameShapes
