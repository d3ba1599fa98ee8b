/*
 * Keeps a count of lives within bounds and announces its changes as events. Raising, lowering and
 * resetting all end in one setter, which clamps the value, stores it and only then dispatches, so
 * a handler reads the new count. Creation checks the parameters and sends the starting count
 * through the same setter.
 */
#include "vxlibrary/VXGameLivesManager.hpp"

#include <algorithm>

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Only nil takes the fallback; any other value that is not a number raises. maxLives gets no
// inserted default, so its fallback, infinity, is what applies when it is absent.
double numberParam(const TableRef& params, const char* name, double fallback) {
    Value v = (*params)[name];
    if (v.isNil()) return fallback;
    if (!v.isNumber())
        platform::raise("VXGameLivesManager", "new",
                        std::string(name) + " expected a number, got " + v.typeName());
    return v.asNumber();
}

}  // namespace

void VXGameLivesManager::load() {
    publish("kLivesEvent", kLivesEvent);
    publish("kLivesEventPhaseChanged", kLivesEventPhaseChanged);
    publish("kLivesEventPhaseEnded", kLivesEventPhaseEnded);
    auto module = Table::make();
    module->set("new", platform::makeFunction([](const platform::Values& args) {
                    return Value(create(args.empty() ? nullptr : args[0].tableOr()));
                }));
    publish("VXGameLivesManager", module);
}

std::shared_ptr<VXGameLivesManager> VXGameLivesManager::create(TableRef params) {
    params = VXTable::insertDefaultKeys(std::move(params), Table::record({{"lives", 1}, {"minLives", 0}}));
    std::shared_ptr<VXGameLivesManager> counter(new VXGameLivesManager());
    counter->initialLives_ = numberParam(params, "lives", 1);
    counter->lives_ = counter->initialLives_;
    counter->minLives_ = numberParam(params, "minLives", 0);
    counter->maxLives_ = numberParam(params, "maxLives", counter->maxLives_);
    // With lives 5 and maxLives 3 this stores 3 and posts "changed", while initialLives_ stays 5.
    // It runs after the shared pointer exists because dispatch calls shared_from_this().
    counter->setLives(counter->lives_);
    return counter;
}

void VXGameLivesManager::setLives(double value) {
    // With minLives 0 and one life left, taking 3 away gives -2, limited to 0: "changed" goes out
    // with increased false, then "ended".
    const double limited = std::max(minLives_, std::min(maxLives_, value));
    if (limited != lives_) {
        const double old = lives_;
        lives_ = limited;
        dispatch(kLivesEventPhaseChanged, old < limited);
    }
    if (limited == minLives_) dispatch(kLivesEventPhaseEnded);
}

void VXGameLivesManager::dispatch(const char* phase, Value increased) {
    auto event = platform::makeEvent(
        kLivesEvent, {{"phase", phase},
                      {"target", Value(std::static_pointer_cast<VXGameLivesManager>(shared_from_this()))},
                      {"lives", lives_},
                      {"initialLives", initialLives_}});
    // "ended" passes no direction, so its event has no increased field.
    if (!increased.isNil()) event->set("increased", increased);
    platform::Runtime::current().events().dispatchEvent(event);
}

}  // namespace vxlibrary
