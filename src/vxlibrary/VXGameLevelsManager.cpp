/*
 * Joins a configured level list with the state saved for it, then moves the current level and the
 * locks through that state. Initialisation has to come first, as it binds savedInfos_ and levels_,
 * which the other methods use unchecked. A lock lives in both the stored and the configured
 * record, while the current level exists only in the stored state; a change to either is followed
 * by a write of the whole state. Stepping forwards and backwards shares one routine, and names are
 * resolved through an index built at initialisation.
 */
#include "vxlibrary/VXGameLevelsManager.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Also the default settings key, so managers made without a key share one stored record.
constexpr const char* kModule = "VXGameLevelsManager";

// Made afresh each time: default sub-tables are placed by reference.
TableRef defaults() {
    return Table::record({{"key", kModule}, {"initialLevel", 1}, {"levels", Table::make()}});
}

}  // namespace

void VXGameLevelsManager::load() {
    auto module = Table::make();
    module->set("new", platform::makeFunction([](const platform::Values& args) {
                    // A first argument that is not a table counts as no params, and the defaults
                    // apply.
                    return Value(create(args.empty() ? nullptr : args[0].tableOr()));
                }));
    publish(kModule, module);
}

std::shared_ptr<VXGameLevelsManager> VXGameLevelsManager::create(TableRef params) {
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<VXGameLevelsManager> manager(new VXGameLevelsManager());
    manager->initWithParams(std::move(params));
    return manager;
}

// Both checks come before any member is assigned, so a raise leaves the manager as it was. Lock
// states are written into the configured level tables themselves, not into copies.
void VXGameLevelsManager::initWithParams(TableRef params) {
    params = VXTable::insertDefaultKeys(std::move(params), defaults());
    Value keyValue = (*params)["key"];
    if (!keyValue.isString())
        platform::raise(kModule, "initWithParams",
                        std::string("key expected a string got ") + keyValue.typeName() + " instead.");
    TableRef levels = (*params)["levels"].tableOr();
    if (!levels)
        platform::raise(
            kModule, "initWithParams",
            std::string("levels expected a table got ") + (*params)["levels"].typeName() + " instead.");

    auto settings = VXSettingsFile::current();
    // An entry that is absent or not a table starts a new state, which the write at the end puts
    // in its place.
    TableRef state = settings->read(keyValue.asString()).tableOr();
    if (!state) state = Table::make();
    // initialLevel counts only until a current level is stored: with 3 stored and 1 configured,
    // the manager stays at 3.
    if ((*state)["currentLevel"].isNil()) state->set("currentLevel", (*params)["initialLevel"]);
    TableRef stored = (*state)["levels"].tableOr();
    if (!stored) {
        stored = Table::make();
        state->set("levels", stored);
    }

    names_.clear();
    // Only configured positions are visited. If five levels shrink to three, the stored records 4
    // and 5 stay and apply again when the list grows.
    for (std::size_t i = 1; i <= levels->length(); ++i) {
        const Value position(static_cast<double>(i));
        TableRef level = levels->get(position).tableOr();
        if (!level) continue;
        TableRef record = stored->get(position).tableOr();
        if (!record) {
            record = Table::make();
            stored->set(position, record);
        }
        Value lock = (*record)["locked"];
        // Tested for nil rather than truth, because a stored false has to beat a configured true.
        bool locked = lock.isNil() ? (*level)["locked"].truthy() : lock.truthy();
        record->set("locked", locked);
        level->set("locked", locked);
        // The later of two levels sharing a name is the one found.
        if (Value name = (*level)["name"]; name.isString()) names_[name.asString()] = static_cast<double>(i);
    }

    key_ = keyValue.asString();
    savedInfos_ = state;
    levels_ = levels;
    writeState();
}

void VXGameLevelsManager::writeState() {
    VXSettingsFile::current()->write(key_, savedInfos_);
}

TableRef VXGameLevelsManager::storedLevels() const {
    return (*savedInfos_)["levels"].tableOr();
}

double VXGameLevelsManager::currentLevel() const {
    // A current level that is not a number reads as 0, which lies outside the list: getLevel gives
    // nullptr and a step forward targets level 1.
    return (*savedInfos_)["currentLevel"].numberOr(0);
}

// An unknown name turns into nil and so fails the same number check as a value of the wrong kind.
bool VXGameLevelsManager::setLevel(const Value& level) {
    Value index = level;
    if (level.isString()) {
        auto found = levelIndexByName(level.asString());
        index = found ? Value(*found) : Value();
    }
    if (!index.isNumber())
        platform::raise(kModule, "setLevel",
                        std::string("number expected got ") + index.typeName() + " instead.");
    savedInfos_->set("currentLevel", index);
    writeState();
    return true;
}

TableRef VXGameLevelsManager::getLevel() {
    return getLevelForIndex(currentLevel());
}

TableRef VXGameLevelsManager::getLevelForIndex(double index) {
    const double count = static_cast<double>(levels_->length());
    // The floor test refuses 2.5 and also NaN, which is unequal to itself and passes both range
    // comparisons.
    if (index < 1 || index > count || index != std::floor(index)) return nullptr;
    TableRef level = levels_->get(Value(index)).tableOr();
    if (!level) return nullptr;
    level->set("index", index);
    // Set on every call, with nil at the ends: of three levels, level 1 has only nextIndex 2 and
    // level 3 only previousIndex 2.
    level->set("previousIndex", index > 1 ? Value(index - 1) : Value());
    level->set("nextIndex", index < count ? Value(index + 1) : Value());
    if (TableRef stored = storedLevels(); stored)
        if (TableRef record = stored->get(Value(index)).tableOr(); record) {
            // Copied again because another manager of the same key may have changed the shared
            // record since initialisation.
            level->set("locked", (*record)["locked"]);
            level->set("savedInfos", record);
        }
    return level;
}

TableRef VXGameLevelsManager::getLevelForName(const std::string& name) {
    auto index = levelIndexByName(name);
    return index ? getLevelForIndex(*index) : nullptr;
}

std::optional<double> VXGameLevelsManager::levelIndexByName(const std::string& name) const {
    auto it = names_.find(name);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

// Refuses a target outside the list, so from level 3 of 3 a step forward gives false. The stored
// record decides the lock, and a target without one counts as unlocked.
bool VXGameLevelsManager::step(int direction, bool unlock) {
    const double current = currentLevel();
    const double target = current + direction;
    if (target < 1 || target > static_cast<double>(levels_->length()) || target != std::floor(target))
        return false;
    TableRef stored = storedLevels();
    TableRef record = stored ? stored->get(Value(target)).tableOr() : nullptr;
    if (record && (*record)["locked"].truthy()) {
        if (!unlock) return false;
        setLevelLockedByIndex(target, false);
    }
    return setLevel(Value(target));
}

bool VXGameLevelsManager::goToNextLevel(bool unlock) {
    return step(1, unlock);
}

bool VXGameLevelsManager::goToPreviousLevel(bool unlock) {
    return step(-1, unlock);
}

// An index outside the list changes no lock, though the state is still written.
void VXGameLevelsManager::setLevelLockedByIndex(double index, bool locked) {
    if (TableRef stored = storedLevels(); stored)
        if (TableRef record = stored->get(Value(index)).tableOr(); record) record->set("locked", locked);
    if (TableRef level = levels_->get(Value(index)).tableOr(); level) level->set("locked", locked);
    writeState();
}

void VXGameLevelsManager::setLevelLockedByName(const std::string& name, bool locked) {
    // An unknown name is ignored here, whereas setLevel raises for it.
    if (auto index = levelIndexByName(name)) setLevelLockedByIndex(*index, locked);
}

}  // namespace vxlibrary
