#pragma once

// The redirecting module loader. Once loaded it is the game's module load: a path is looked up in
// its load cache, redirected by VXRequireConfig (module name to target path) when it has no
// suffix, tried as an old copy in "vxlibrary.old." when it has one, then as itself, then without
// its suffix. Failed candidates print their error (the old copy excepted) and a load that gives
// nothing is not remembered.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.hpp"

namespace vxlibrary {

// The game's module load: through the redirecting loader once it is loaded (nil when nothing
// loads), before that through the platform's own, which raises when the module does not load.
platform::Value require(std::string_view path);

namespace VXRequire {

inline constexpr const char* kOldCopyFolder = "vxlibrary.old.";

// The last component splits at its first "-" into name and suffix (absent when empty); the other
// components, joined by "." with a trailing ".", are the prefix.
struct PathParts {
    std::string prefix;
    std::string name;
    std::optional<std::string> suffix;
};
PathParts splitPath(std::string_view path);

// The pieces between separators: no empty first piece for a leading separator, none for a trailing
// one, an empty piece between two adjacent ones. The separator is literal text; an empty one does
// not split.
std::vector<std::string> stringSplit(std::string_view text, std::string_view separator);

// The module's load-time code: installs the redirecting loader in the current runtime and
// publishes the global stringSplit.
platform::Value load();

}  // namespace VXRequire
}  // namespace vxlibrary
