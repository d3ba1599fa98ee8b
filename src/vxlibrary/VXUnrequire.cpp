/*
 * Publishes a global that checks its first argument is text and hands it to the current runtime's
 * module registry.
 */
#include "vxlibrary/VXUnrequire.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Value;
using platform::Values;

void unrequire(std::string_view path) {
    platform::Runtime::current().modules().unrequire(path);
}

namespace VXUnrequire {

Value load() {
    publish("unrequire", platform::makeFunction([](const Values& args) {
                // The empty test comes first because args[0] must not be read when there are no
                // arguments.
                if (args.empty() || !args[0].isString())
                    platform::raise("VXUnrequire", "unrequire", "the module path must be a text");
                unrequire(args[0].asString());
            }));
    return {};
}

}  // namespace VXUnrequire
}  // namespace vxlibrary
