/*
 * Reads and writes a number by name, using a table's entry or an object's Animatable interface;
 * other values give nullopt or false.
 */
#include "platform/Animatable.hpp"

namespace platform {

std::optional<double> getNumericProperty(const Value& target, std::string_view name) {
    if (target.isTable()) {
        Value v = target.asTable()->get(Value(name));
        if (v.isNumber()) return v.asNumber();
        return std::nullopt;
    }
    if (target.isObject())
        if (auto* a = dynamic_cast<const Animatable*>(target.asObject().get())) return a->getNumeric(name);
    return std::nullopt;
}

bool setNumericProperty(const Value& target, std::string_view name, double value) {
    if (target.isTable()) {
        // Reports true without looking at the old entry, so a write can succeed where the getter
        // gave nullopt.
        target.asTable()->set(Value(name), value);
        return true;
    }
    if (target.isObject())
        if (auto* a = dynamic_cast<Animatable*>(target.asObject().get())) return a->setNumeric(name, value);
    return false;
}

}  // namespace platform
