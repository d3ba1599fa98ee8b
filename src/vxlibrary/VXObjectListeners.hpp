#pragma once

// Questions about the listeners registered on a display object or on the platform-global event
// dispatcher, read from the dispatcher's record of function and table listeners (those added as
// values; listeners given as code have no identity to ask about). Nothing is changed.
//
// Loading the module sets the global functions hasListenerForEvent(object, name),
// isListenerOnObject(object, name, listener) and getListenersForEvent(object, name), whose object
// is a display object; it gives no value of its own.

#include <string>

#include "platform/EventDispatcher.hpp"
#include "platform/Value.hpp"

namespace vxlibrary::VXObjectListeners {

inline constexpr const char* kModulePath = "vxlibrary.VXObjectListeners";

// At least one function or table listener for the name.
bool hasListenerForEvent(const platform::EventDispatcher& events, const std::string& name);
// A function among the function listeners, a table among the table listeners; anything else never.
bool isListenerOnObject(const platform::EventDispatcher& events, const std::string& name,
                        const platform::Value& listener);
// A new list: every function listener, then every table listener, each in calling order.
platform::TableRef getListenersForEvent(const platform::EventDispatcher& events, const std::string& name);

// Publishes the three global functions; gives true (a module without a value).
platform::Value load();

}  // namespace vxlibrary::VXObjectListeners
