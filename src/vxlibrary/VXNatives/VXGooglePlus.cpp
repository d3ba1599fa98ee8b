/*
 * Exposes a native button plug-in as a table of functions and constants. load creates the plug-in
 * wrapper, stores it in the current runtime's cache and starts it; the operations then fetch it
 * from there at each call. Until load has run in a runtime they find no wrapper and do nothing.
 */
#include "vxlibrary/VXNatives/VXGooglePlus.hpp"

#include <memory>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNatives/VXNativePlugin.hpp"

namespace vxlibrary::VXGooglePlus {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

struct GooglePlusPlugin {
    std::unique_ptr<VXNativePlugin> plugin;
};

// The runtime's plug-in, looked up at the module's load.
const VXNativePlugin* plugin() {
    auto state = platform::Runtime::current().cache<GooglePlusPlugin>();
    return state->plugin.get();
}

// A caller may leave out trailing arguments; they read as nil here, which newPlusOneButton turns
// into its defaults.
Value arg(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

}  // namespace

Value load() {
    auto state = platform::Runtime::current().cache<GooglePlusPlugin>();
    state->plugin = std::make_unique<VXNativePlugin>(kPlugin);
    // The wrapper is stored even when the plug-in is absent, and the table is returned either way,
    // so callers find the same functions and constants.
    if (state->plugin->present()) {
        TableRef config = global("configVX").tableOr();
        const std::string bundle = config ? (*config)["androidBundle"].stringOr("") : "";
        platform::log::print("Google+ using bundle: \t" + bundle);
        state->plugin->call("init", {Value(bundle)});
    }
    return Value(Table::record({
        {"newPlusOneButton", Value(platform::makeFunction([](const Values& args) {
             // A coordinate that is missing or not a number becomes 0.
             newPlusOneButton(arg(args, 0).numberOr(0), arg(args, 1).numberOr(0), arg(args, 2), arg(args, 3));
         }))},
        {"removePlusOneButton", Value(platform::makeFunction([](const Values&) { removePlusOneButton(); }))},
        {"ButtonSizeSmall", ButtonSizeSmall},
        {"ButtonSizeMedium", ButtonSizeMedium},
        {"ButtonSizeTall", ButtonSizeTall},
        {"ButtonSizeStandard", ButtonSizeStandard},
        {"AnnotationTypeNone", AnnotationTypeNone},
        {"AnnotationTypeBubble", AnnotationTypeBubble},
        {"AnnotationTypeInline", AnnotationTypeInline},
    }));
}

void newPlusOneButton(double x, double y, const Value& size, const Value& annotation) {
    if (const auto* p = plugin())
        p->call("createPlusOneButton", {Value(x), Value(y), size.isNil() ? Value(ButtonSizeStandard) : size,
                                        annotation.isNil() ? Value(AnnotationTypeNone) : annotation});
}

void removePlusOneButton() {
    if (const auto* p = plugin()) p->call("removePlusOneButton");
}

}  // namespace vxlibrary::VXGooglePlus
