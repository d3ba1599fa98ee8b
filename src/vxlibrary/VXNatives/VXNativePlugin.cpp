/*
 * Looks up a native module by name and forwards operations to it, turning absence into empty
 * results.
 */
#include "vxlibrary/VXNatives/VXNativePlugin.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

namespace vxlibrary {

VXNativePlugin::VXNativePlugin(const std::string& name) {
    auto& plugins = platform::Runtime::current().services().plugins();
    // Asking first avoids loading a name the platform does not have.
    if (plugins.has(name)) module_ = plugins.load(name);
    if (!module_) platform::log::print("Nimbo Enterprise: " + name + " missing.");
}

platform::Values VXNativePlugin::call(const char* operation, const platform::Values& args) const {
    if (!module_) return {};
    const platform::Value fn = (*module_)[operation];
    // An unknown operation gives an empty list, so callers test for emptiness before reading an
    // answer.
    if (!fn.isFunction()) return {};
    return (*fn.asFunction())(args);
}

}  // namespace vxlibrary
