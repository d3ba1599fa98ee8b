/*
 * Looks up a scene's file in the globals, trying the "LuaFile" suffix before "File"; without a
 * string in either, the result is empty.
 */
#include "Navigation/SceneFiles.hpp"

#include "vxlibrary/Globals.hpp"

namespace Navigation {

std::string sceneFile(const std::string& name) {
    for (const char* suffix : {"LuaFile", "File"})
        if (auto v = vxlibrary::global(name + suffix); v.isString()) return v.asString();
    return "";
}

}  // namespace Navigation
