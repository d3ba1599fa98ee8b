#pragma once

// Published modules and configuration tables live in the runtime's globals, by their given names.
// A use of a global that is not there fails at that use with a clear error.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace vxlibrary {

// Stores value under name in the current runtime's globals (nil removes it).
void publish(std::string_view name, platform::Value value);
platform::Value global(std::string_view name);
bool hasGlobal(std::string_view name);
// The global's value; throws platform::LibraryError "global 'NAME' is not loaded" when absent.
platform::Value requireGlobal(std::string_view name);
platform::TableRef requireGlobalTable(std::string_view name);

template <typename T>
std::shared_ptr<T> requireGlobalObject(std::string_view name) {
    auto object = requireGlobal(name).asObjectOf<T>();
    if (!object) requireGlobal(std::string(name) + " (of the expected kind)");
    return object;
}

// The record VX and its record old, where replaced platform operations are kept; made on first use.
platform::TableRef VX();
platform::TableRef VXOld();

}  // namespace vxlibrary
