/*
 * Reads and writes the current runtime's globals by name, and makes the records VX and VX.old when
 * they are first asked for. Each call looks up the current runtime again, so no table is cached
 * here. The checks build on each other: requireGlobalTable goes through requireGlobal, so a
 * missing name and a value of another type give different errors.
 */
#include "vxlibrary/Globals.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;

void publish(std::string_view name, Value value) {
    Runtime::current().globals()->set(Value(name), std::move(value));
}

Value global(std::string_view name) {
    return Runtime::current().globals()->get(Value(name));
}

bool hasGlobal(std::string_view name) {
    return !global(name).isNil();
}

Value requireGlobal(std::string_view name) {
    Value v = global(name);
    if (v.isNil()) platform::raiseText("global '" + std::string(name) + "' is not loaded");
    return v;
}

TableRef requireGlobalTable(std::string_view name) {
    Value v = requireGlobal(name);
    if (!v.isTable()) platform::raiseText("global '" + std::string(name) + "' is not a table");
    return v.asTable();
}

TableRef VX() {
    auto g = Runtime::current().globals();
    Value v = g->get("VX");
    // Whatever is not a table counts as missing: a number stored under VX is replaced too.
    if (v.isTable()) return v.asTable();
    auto vx = Table::make();
    g->set("VX", vx);
    return vx;
}

TableRef VXOld() {
    auto vx = VX();
    Value v = vx->get("old");
    if (v.isTable()) return v.asTable();
    auto old = Table::make();
    vx->set("old", old);
    return old;
}

}  // namespace vxlibrary
