/*
 * Converts stored fixtures to scaled tables and such tables to the physics world's definitions.
 * physicsData() writes one table per fixture and adds two lookup functions over them; module()
 * wraps it in a function that keeps its own copy of the stored numbers. fixtureDef() is the
 * reading side, so the keys written by fixtureTable() and read there must stay the same.
 */
#include "assets/PhysicsShapes.hpp"

#include <memory>

#include "platform/LibraryError.hpp"

namespace assets::PhysicsShapes {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// Only lengths are multiplied by the scale; density, friction, bounce and the filter pass
// unchanged. A radius of 96 at scale 0.25 becomes 24.
TableRef fixtureTable(const StoredFixture& f, double scale) {
    TableRef t = Table::make();
    t->set("pe_fixture_id", f.id);
    t->set("density", f.density);
    t->set("friction", f.friction);
    t->set("bounce", f.bounce);
    if (f.isSensor) t->set("isSensor", *f.isSensor);
    t->set("filter",
           Table::record(
               {{"categoryBits", f.categoryBits}, {"maskBits", f.maskBits}, {"groupIndex", f.groupIndex}}));
    if (f.radius) {
        t->set("radius", *f.radius * scale);
    } else {
        // A fixture with neither radius nor coordinates gets an empty shape list here, which
        // fixtureDef refuses.
        TableRef points = Table::make();
        for (double v : f.shape) points->append(v * scale);
        t->set("shape", points);
    }
    return t;
}

// Called as table:op(...) the first argument is the table itself.
std::size_t firstArgument(const Values& args) {
    // Gives the index of the first real argument: 1 after a leading table, 0 for a plain call.
    // getFixtureId therefore finds its index argument at 2 or at 1.
    return !args.empty() && args[0].isTable() ? 1 : 0;
}

[[noreturn]] void badFixture(const char* what) {
    platform::raiseText(std::string("physics fixture: ") + what);
}

// A missing argument reads as nil, so callers need no count check of their own.
Value argument(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

}  // namespace

TableRef physicsData(const StoredShapes& shapes, double scale) {
    TableRef data = Table::make();
    for (const auto& [name, fixtures] : shapes) {
        TableRef list = Table::make();
        for (const auto& f : fixtures) list->append(fixtureTable(f, scale));
        data->set(name, list);
    }
    TableRef result = Table::make();
    result->set("data", data);
    // Both functions capture data itself, so replacing the "data" entry of the result later does
    // not change what they look up.
    result->set("get", platform::makeFunction([data](const Values& args) {
                    Values out;
                    TableRef list = data->get(argument(args, firstArgument(args))).tableOr();
                    if (list)
                        for (const auto& f : list->listPart()) out.push_back(f);
                    return out;
                }));
    result->set("getFixtureId", platform::makeFunction([data](const Values& args) -> Value {
                    const std::size_t i = firstArgument(args);
                    TableRef list = data->get(argument(args, i)).tableOr();
                    Value index = argument(args, i + 1);
                    if (!list || !index.isNumber()) return Value();
                    TableRef f = list->get(index).tableOr();
                    return f ? f->get("pe_fixture_id") : Value();
                }));
    return result;
}

TableRef module(StoredShapes shapes) {
    // Shared and constant, so the function can be called repeatedly while each call scales from
    // the unchanged numbers.
    auto stored = std::make_shared<const StoredShapes>(std::move(shapes));
    return Table::record({{"physicsData", platform::makeFunction([stored](const Values& args) {
                               Value scale = argument(args, 0);
                               if (!scale.isNil() && !scale.isNumber())
                                   platform::raiseText("physicsData: the scale is not a number");
                               return Value(physicsData(*stored, scale.numberOr(1)));
                           })}});
}

platform::physics::FixtureDef fixtureDef(const TableRef& fixture) {
    if (!fixture) badFixture("not a table");
    platform::physics::FixtureDef def;
    Value density = fixture->get("density");
    if (!density.isNumber()) badFixture("no density");
    def.density = density.asNumber();
    def.friction = fixture->get("friction").numberOr(def.friction);
    def.bounce = fixture->get("bounce").numberOr(def.bounce);
    def.isSensor = fixture->get("isSensor").truthy();
    if (TableRef filter = fixture->get("filter").tableOr()) {
        // The casts narrow to 16 bits, so the table must hold 0 to 65535 for the two bit sets and
        // -32768 to 32767 for the group index.
        def.categoryBits = static_cast<std::uint16_t>(filter->get("categoryBits").numberOr(def.categoryBits));
        def.maskBits = static_cast<std::uint16_t>(filter->get("maskBits").numberOr(def.maskBits));
        def.groupIndex = static_cast<std::int16_t>(filter->get("groupIndex").numberOr(def.groupIndex));
    }
    // A numeric radius wins when a table holds both forms; the shape is then not looked at.
    if (Value radius = fixture->get("radius"); radius.isNumber()) {
        def.radius = radius.asNumber();
    } else if (TableRef shape = fixture->get("shape").tableOr()) {
        const auto& v = shape->listPart();
        // Checked before the loop so that each x has its y: 12 numbers give 6 points, 11 or none
        // raise an error.
        if (v.size() % 2 != 0 || v.empty()) badFixture("a polygon needs pairs of numbers");
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            if (!v[i].isNumber() || !v[i + 1].isNumber()) badFixture("a polygon needs pairs of numbers");
            def.shape.push_back({v[i].asNumber(), v[i + 1].asNumber()});
        }
    } else {
        badFixture("neither radius nor shape");
    }
    return def;
}

}  // namespace assets::PhysicsShapes
