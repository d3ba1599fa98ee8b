#pragma once

// The library's loaders. A loader is a table of lines, run in order: each line's module is loaded
// under the library prefix (libPath of configVX) through the game's module load, published under
// the line's globals and, when the line says so, followed by the loader's own call on it.
// A module that gives nothing publishes nothing and the loader goes on; an error in a line's own
// call ends the loader.

#include <functional>
#include <string>
#include <vector>

#include "platform/ModuleRegistry.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

struct LoaderLine {
    std::string module;                // the module's name under the library prefix
    std::vector<std::string> globals;  // the names the module is published under
    platform::ModuleFactory load;      // the module's load-time code, registered under its path
    std::function<void(const platform::Value& module)> then = {};  // the loader's own call after it
};

// Factory of a module whose load-time code publishes its own global and returns nothing: the
// module is what it published under that name.
platform::ModuleFactory publishedAs(void (*load)(), std::string global);

// Runs the lines in order; with configVX.debug on, prints a trace line for each.
void runLoader(const std::string& loader, const std::vector<LoaderLine>& lines);

// Registers, under the library prefix, both loaders, every module of their lines and the library
// modules that are loaded only by path.
void registerLibraryModules(platform::ModuleRegistry& registry);

namespace VXLibrary {
inline constexpr const char* kPath = "vxlibrary.VXLibrary";
const std::vector<LoaderLine>& lines();
// The module's load-time code: runs the first loader.
platform::Value load();
}  // namespace VXLibrary

}  // namespace vxlibrary
