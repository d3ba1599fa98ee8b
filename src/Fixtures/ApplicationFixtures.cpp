/*
 * Moves single-pet data into the slot format in one pass. fixture7 copies the product database,
 * adjusts a stored level 50, then gathers the wallet's need credits and the saved statuses into
 * slot 1 and writes the slots record. The database copy comes first because it is the step that
 * can report failure, and at that point no settings have been written.
 */
#include "Fixtures/ApplicationFixtures.hpp"

#include "assets/CopyProductDB.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Fixtures::ApplicationFixtures {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXCredits;
using vxlibrary::VXPlayerLevelManager;
using vxlibrary::VXSettingsFile;

namespace {

constexpr const char* kStatusKeys[] = {"kStatusHungry", "kStatusTired", "kStatusSad",  "kStatusSick",
                                       "kStatusDirty",  "kStatusHappy", "kStatusSleep"};
constexpr const char* kNeedCredits[] = {"kCreditFood", "kCreditEnergy", "kCreditLove"};
constexpr const char* kLevelConfiguration[] = {
    "initialLevel",         "minLevel", "maxLevel", "initialExperience", "initialExperienceToLevelUp",
    "experienceProgression"};

// The manager is made on the record's own configuration (copied onto it by every manager the
// earlier versions made), so level 51 is counted by the rule that made the record.
void liftLevel50() {
    TableRef record = VXSettingsFile::current()->read(kLevelRecordKey).tableOr();
    // Only a stored level of exactly 50 is touched; a missing record or any other level is left
    // alone.
    if (!record || (*record)["currentLevel"] != Value(50)) return;
    auto params = Table::record({{"key", kLevelRecordKey}});
    for (const char* name : kLevelConfiguration) params->set(name, (*record)[name]);
    auto manager = VXPlayerLevelManager::create(params);
    // If level 51 needed 1000 points, the pet would get 999, so the next point earned completes
    // the level. Without a value for level 51 nothing changes.
    if (auto level51 = manager->getExperienceForLevel(51)) manager->setCurrentExperience(*level51 - 1);
}

// Copies the saved statuses so that the slot does not share the document's table. Without any,
// each known status gets an empty table, so the slot still has every key.
TableRef statusesFrom(const TableRef& applicationData) {
    if (applicationData) {
        if (TableRef statuses = (*applicationData)["statuses"].tableOr())
            return vxlibrary::VXTable::copy(statuses);
    }
    auto statuses = Table::make();
    for (const char* key : kStatusKeys) statuses->set(key, Table::make());
    return statuses;
}

}  // namespace

bool fixture7() {
    if (!assets::CopyProductDB::copyDB()) return false;
    // The migration runs before the loaders reach the wallet.
    auto credits = VXCredits::load();
    liftLevel50();
    // The default document stands in when there is no saved one.
    TableRef applicationData = vxlibrary::VXTableToFile::read(
        kApplicationDataFile, platform::Folder::Documents,
        vxlibrary::VXTableToFile::DefaultDocument{kApplicationDataDefault, platform::Folder::Resource});
    auto slotCredits = Table::make();
    // The amounts are read from the wallet at this moment; later changes to the wallet do not
    // reach this table.
    for (const char* name : kNeedCredits) slotCredits->set(name, credits->getCredits(name));
    auto slot = Table::record(
        {{"credits", slotCredits}, {"statuses", statusesFrom(applicationData)}, {"wasLoaded", true}});
    VXSettingsFile::current()->write(kCharacterManagerSaveKey, Table::record({{"currentSlot", 1},
                                                                              {"highestLevel", 1},
                                                                              {"slots", Table::list({slot})},
                                                                              {"usedSlots", Table::make()}}));
    return true;
}

platform::TableRef module() {
    return Table::record(
        {{"fixture7", platform::makeFunction([](const platform::Values&) { return fixture7(); })}});
}

}  // namespace Fixtures::ApplicationFixtures
