/*
 * Turns the runtime's key events into page steps, returning true for the two keys it uses and
 * false otherwise.
 */
#include "Galleries/PageKeys.hpp"

#include <string>

#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"

namespace Galleries {

platform::Subscription addPageKeys(platform::Runtime& runtime, std::function<void(int by)> turn) {
    return runtime.events().addEventListener("key", [turn = std::move(turn)](const platform::TableRef& e) {
        // The release of a key is ignored, so one press does not turn twice.
        if (e->get("phase").stringOr("") != "down") return false;
        const std::string k = e->get("keyName").stringOr("");
        if (k != "right" && k != "left") return false;
        turn(k == "right" ? 1 : -1);
        return true;
    });
}

}  // namespace Galleries
