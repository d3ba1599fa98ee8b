/*
 * Keeps a record for each pet slot in a settings table and swaps the live state between them.
 * loadSlot puts a slot's credits into the wallet, points statuses_ at its records and makes its
 * level manager; saveSlot copies the wallet back, while statuses need no copy because they are
 * edited in place. Level events update the stored levels; system events save and mark out
 * analytics sessions. A pet loaded during play gets a loadedSession, which replaces the current
 * session only once it has lasted longer than kSessionThreshold.
 */
#include "Care/CharacterManager.hpp"

#include <algorithm>
#include <cmath>

#include "Care/ApplicationConfiguration.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Care {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXCredits;
using vxlibrary::VXSettingsFile;

namespace {

constexpr const char* kNeedCredits[] = {kCreditFood, kCreditEnergy, kCreditLove};

double now() {
    return std::floor(platform::Runtime::current().clock().wallSeconds());
}

std::string text(double n) {
    return Value(n).toString();
}

void post(const std::string& name, Value payload) {
    (void)vxlibrary::VXNotification::shared()->notify(name, {std::move(payload)});
}

void log(const std::string& event, const TableRef& params) {
    vxlibrary::VXAnalytics::current()->logEvent(event, params);
}

bool isActive(const TableRef& statuses, const char* status) {
    TableRef record = statuses ? (*statuses)[status].tableOr() : nullptr;
    return record && (*record)["isActive"].truthy();
}

}  // namespace

std::shared_ptr<CharacterManager> CharacterManager::create(TableRef configuration) {
    auto manager = std::make_shared<CharacterManager>(Private{});
    auto settings = VXSettingsFile::current();
    TableRef stored = settings->read(kSaveKey).tableOr();
    if (!stored) {
        stored = Table::record({{"currentSlot", 1}, {"highestLevel", 1}, {"slots", Table::make()}});
        // Kept in the document from now on, so the manager and the document share it.
        settings->write(kSaveKey, stored, true);
    }
    // usedSlots covers this run only, so it is emptied here, and before loadCurrentSlot, since
    // loading marks a slot in it.
    stored->set("usedSlots", Table::make());
    manager->data_ = stored;
    manager->configuration_ = std::move(configuration);
    manager->loadCurrentSlot(true);

    // The listeners hold the manager weakly, so registering them does not keep it alive.
    std::weak_ptr<CharacterManager> weak = manager;
    auto& events = platform::Runtime::current().events();
    manager->systemEvents_ = events.addEventListener("system", [weak](const TableRef& e) {
        if (auto self = weak.lock()) self->systemEventListener((*e)["type"].stringOr(""));
        return false;
    });
    manager->levelEvents_ = events.addEventListener("playerLevel", [weak](const TableRef& e) {
        if (auto self = weak.lock()) self->levelManagerEventListener(e);
        return false;
    });
    return manager;
}

// Slot 1 uses the file name without a number; slot 3 gets CharacterConfiguration3.json.
TableRef CharacterManager::characterConfigurationForSlot(int slot) const {
    const std::string saveFile =
        slot == 1 ? "CharacterConfiguration.json" : "CharacterConfiguration" + std::to_string(slot) + ".json";
    return Table::record(
        {{"assembleFileName", "assets/Data/CharacterAvatarConfiguration.json"},
         {"assembleFileDirectory", "resource"},
         {"saveFileName", saveFile},
         {"defaultFile", Table::record({{"fileName", "assets/Data/Defaults/CharacterConfiguration.json"},
                                        {"directory", "resource"}})}});
}

std::shared_ptr<vxlibrary::VXPlayerLevelManager> CharacterManager::levelManagerForSlot(int slot) const {
    // Works on a copy because the key is rewritten: on the shared table, a call for slot 3 and
    // then slot 2 would stack the suffixes to 32.
    TableRef params = vxlibrary::VXTable::copy((*configuration_)["level"].asTable());
    const std::string key = (*params)["key"].toString();
    params->set("key", slot == 1 ? key : key + std::to_string(slot));
    return vxlibrary::VXPlayerLevelManager::create(params);
}

TableRef CharacterManager::randomSlotCharacterConfiguration() const {
    const int count = std::max(1, getSlotCount());
    return characterConfigurationForSlot(
        static_cast<int>(platform::Runtime::current().random().range(1, count)));
}

// A new record is put into the slot's table before it is returned, so what a rule writes to it
// belongs to the slot. Needs a loaded slot, as loadSlot is what sets statuses_.
TableRef CharacterManager::statusRecord(const std::string& status) const {
    TableRef record = (*statuses_)[status].tableOr();
    if (!record) {
        record = Table::make();
        statuses_->set(status, record);
    }
    return record;
}

TableRef CharacterManager::slots() const {
    TableRef list = (*data_)["slots"].tableOr();
    if (!list) {
        list = Table::make();
        data_->set("slots", list);
    }
    return list;
}

TableRef CharacterManager::slotRecord(int slot) const {
    return slots()->get(slot).tableOr();
}

int CharacterManager::getSlotCount() const {
    return static_cast<int>(slots()->length());
}

int CharacterManager::getCurrentSlot() const {
    // A stored slot that no pet can have (not a whole number from 1 to the most slots) reads as 1.
    const double slot = (*data_)["currentSlot"].numberOr(1);
    // The range test is negated so that NaN, which fails both comparisons, also gives 1; the floor
    // test catches values such as 2.5.
    if (!(slot >= 1 && slot <= getMaxSlots()) || slot != std::floor(slot)) return 1;
    return static_cast<int>(slot);
}

int CharacterManager::getMaxSlots() const {
    // A configured 0 becomes 1 and 100 becomes 64, which also keeps the conversion to int in
    // range.
    return static_cast<int>(std::clamp((*configuration_)["maxSlots"].numberOr(4), 1.0, 64.0));
}

double CharacterManager::getHighestLevel() const {
    return (*data_)["highestLevel"].numberOr(1);
}

// Gives three answers: an empty value for a slot without a record, else false or true.
Value CharacterManager::getWasLoadedForSlotIndex(int slot) const {
    TableRef record = slotRecord(slot);
    if (!record) return {};
    return (*record)["wasLoaded"].truthy();
}

int CharacterManager::countUsedSlot() const {
    TableRef used = (*data_)["usedSlots"].tableOr();
    return used ? static_cast<int>(used->size()) : 0;
}

// True when the current pet's level is above that of the others; a tie is no new level. 7 against
// 5 and 6 gives true, 7 against 5 and 7 false. Another slot without a stored level counts as 1,
// and a current pet without one gives true at once.
bool CharacterManager::checkIsNewLevel() const {
    TableRef loaded = slotRecord(getCurrentSlot());
    Value level = loaded ? (*loaded)["currentLevel"] : Value();
    if (!level.isNumber()) return true;
    for (int n = 1; n <= getSlotCount(); ++n) {
        if (n == getCurrentSlot()) continue;
        TableRef other = slotRecord(n);
        if (level.asNumber() <= (other ? (*other)["currentLevel"].numberOr(1) : 1)) return false;
    }
    return true;
}

TableRef CharacterManager::createSlot(int slot) {
    auto credits = Table::make();
    for (const char* name : kNeedCredits) credits->set(name, 75);
    auto statuses = Table::make();
    for (const char* status : kStatusKeys) statuses->set(status, Table::make());
    TableRef record = Table::record({{"credits", credits}, {"statuses", statuses}, {"wasLoaded", false}});
    slots()->set(slot, record);
    return record;
}

std::pair<int, TableRef> CharacterManager::createNewSlot() {
    const int slot = getSlotCount() + 1;
    TableRef record = createSlot(slot);
    post(kDidCreateSlotNotification, slot);
    return {slot, record};
}

// Each pet can unlock one new slot, and a call makes one at most: the first unmarked pet at
// kLevelToUnlockNewSlot or above is used. It is marked before createNewSlot posts, so a listener
// that calls back here cannot use the same pet twice.
std::optional<std::pair<int, TableRef>> CharacterManager::createNewSlotIfAble() {
    if (getIsMaxed()) return std::nullopt;
    for (int n = 1; n <= getSlotCount(); ++n) {
        TableRef record = slotRecord(n);
        if (!record || (*record)["unlockedCharacter"].truthy()) continue;
        if (levelManagerForSlot(n)->getLevel() < kLevelToUnlockNewSlot) continue;
        record->set("unlockedCharacter", true);
        return createNewSlot();
    }
    return std::nullopt;
}

TableRef CharacterManager::newSession() const {
    return Table::record(
        {{"startSessionTime", now()}, {"initialExperience", levelManager_->getCurrentExperience()}});
}

TableRef CharacterManager::figures(bool close) const {
    auto credits = VXCredits::current();
    // Rounded down to steps of 5, so 78 is reported as 75.
    auto rounded = [&](const char* credit) { return text(std::floor(credits->getCredits(credit) / 5) * 5); };
    auto flag = [&](const char* status) {
        return std::string(isActive(statuses_, status) ? "true" : "false");
    };
    TableRef f = Table::record({{"slot", text(getCurrentSlot())},
                                {"level", text(levelManager_->getLevel())},
                                {"energy", rounded(kCreditEnergy)},
                                {"food", rounded(kCreditFood)},
                                {"love", rounded(kCreditLove)},
                                {"sickness", flag(kStatusSick)},
                                {"dirty", flag(kStatusDirty)},
                                {"sleeping", flag(kStatusSleep)}});
    if (close) {
        TableRef session = (*data_)["session"].tableOr();
        // Experience counts from the start of the session held in data_, so the right record must
        // be there before figures(true) runs; without a session it is 0.
        const double earned =
            session ? levelManager_->getCurrentExperience() - (*session)["initialExperience"].numberOr(0) : 0;
        f->set("experienceEarned", text(earned));
    }
    return f;
}

// Missing parts of the record are filled in before kDidLoadNotification goes out, so listeners
// find the new pet's credits, statuses and level manager in place. The slot marked as used is
// getCurrentSlot(), not the argument, so currentSlot must be stored before the call, as
// setCurrentSlot does.
void CharacterManager::loadSlot(int slot, bool quiet) {
    characterParams_ = characterConfigurationForSlot(slot);
    levelManager_ = levelManagerForSlot(slot);
    TableRef record = slotRecord(slot);
    if (!record) record = createSlot(slot);
    auto credits = VXCredits::current();
    if (TableRef values = (*record)["credits"].tableOr()) {
        for (const auto& name : values->keys()) {
            Value v = values->get(name);
            if (v.isNumber()) credits->setCredits(name.toString(), v.asNumber());
        }
    }
    statuses_ = (*record)["statuses"].tableOr();
    if (!statuses_) {
        statuses_ = Table::make();
        record->set("statuses", statuses_);
    }
    for (const char* status : kStatusKeys)
        if (!(*statuses_)[status].isTable()) statuses_->set(status, Table::make());
    record->set("wasLoaded", true);
    post(kDidLoadNotification, Value(std::static_pointer_cast<CharacterManager>(shared_from_this())));
    (*data_)["usedSlots"].asTable()->set(getCurrentSlot(), true);
    // The opening figures are taken now but not logged; saveSlot or systemEventListener decides
    // later whether the visit was long enough to count.
    if (!quiet) {
        TableRef session = newSession();
        session->set("startAnalytics", figures(false));
        data_->set("loadedSession", session);
    }
}

void CharacterManager::saveSlot(int slot) {
    TableRef record = slotRecord(slot);
    if (!record) record = createSlot(slot);
    auto credits = Table::make();
    for (const char* name : kNeedCredits) credits->set(name, VXCredits::current()->getCredits(name));
    record->set("credits", credits);
    if (TableRef loaded = (*data_)["loadedSession"].tableOr()) {
        // A visit no longer than the threshold stays out of the analytics: the credits are already
        // stored, but neither event is logged.
        if (now() - (*loaded)["startSessionTime"].numberOr(0) <= kSessionThreshold) return;
        // The loaded session must take over before figures(true) runs, which then counts
        // experience from the moment this pet was loaded.
        data_->set("session", loaded);
        log("LoadZuuStats", (*loaded)["startAnalytics"].tableOr());
        data_->set("loadedSession", Value());
    }
    log("SaveZuuStats", figures(true));
}

void CharacterManager::setCurrentSlot(int slot) {
    if (slot < 1 || slot > getMaxSlots())
        platform::raise("CharacterManager", "setCurrentSlot",
                        "slot " + std::to_string(slot) + " is outside 1 to " + std::to_string(getMaxSlots()));
    // Saving comes first because loadSlot overwrites the wallet, which still holds the leaving
    // pet's credits.
    saveCurrentSlot();
    data_->set("currentSlot", slot);
    loadSlot(slot);
}

void CharacterManager::save() {
    saveCurrentSlot();
    VXSettingsFile::current()->write(kSaveKey, data_);
}

void CharacterManager::levelManagerEventListener(const TableRef& event) {
    // levelManagerForSlot also makes managers for other slots, so an event counts only when it
    // comes from the loaded one.
    if (!levelManager_ || (*event)["target"] != Value(levelManager_)) return;
    Value level = (*event)["currentLevel"];
    if (!level.isNumber()) return;
    data_->set("highestLevel", std::max(getHighestLevel(), level.asNumber()));
    if (TableRef record = slotRecord(getCurrentSlot())) record->set("currentLevel", level);
}

void CharacterManager::systemEventListener(const std::string& type) {
    if (type == "applicationStart" || type == "applicationResume") {
        TableRef session = (*data_)["session"].tableOr();
        if (session) {
            // The age is measured from the session's start, not from the suspend, so a return to a
            // young session goes on with it and logs nothing.
            if (now() - (*session)["startSessionTime"].numberOr(0) <= kSessionThreshold) return;
            // Sessions begun by loadSlot hold startAnalytics and those from newSession alone do
            // not, so LoadZuuStats is logged for a pet visit only.
            if (TableRef start = (*session)["startAnalytics"].tableOr()) log("LoadZuuStats", start);
            log("CloseAppZuuStats", (*session)["closeAnalytics"].tableOr());
        }
        data_->set("session", newSession());
        log("StartAppZuuStats", figures(false));
    } else if (type == "applicationSuspend" || type == "applicationExit") {
        save();
        if (TableRef loaded = (*data_)["loadedSession"].tableOr()) {
            // save() has just let saveSlot take over a visit that was long enough, so one still
            // waiting here is normally short, and the work ends without closing figures.
            if (now() - (*loaded)["startSessionTime"].numberOr(0) <= kSessionThreshold) return;
            data_->set("session", loaded);
            data_->set("loadedSession", Value());
        }
        TableRef session = (*data_)["session"].tableOr();
        if (!session) {
            // A session made at this point starts from the current experience, so its closing
            // figures report 0 earned.
            session = newSession();
            data_->set("session", session);
        }
        session->set("closeAnalytics", figures(true));
    }
}

}  // namespace Care
