// The pet slots kept inside the settings document: creation, the new-slot rule and switching.

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "platform/LibraryError.hpp"

namespace {

using namespace Application;
using namespace Care;
using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXSettingsFile;

class CharacterManagerTest : public test::CareFixture {
  protected:
    // Each call builds its own configuration, while the slots come from the current settings
    // document.
    std::shared_ptr<CharacterManager> make() {
        return CharacterManager::create(ApplicationConfiguration::build());
    }
    // Reads the slots from the file on disk, not from memory, so a test can tell what has been
    // saved from what has only been changed. A missing file is read as an empty document.
    TableRef storedSlots() {
        auto text = platform::Files::read(dataDir() / VXSettingsFile::kFileName);
        auto decoded = platform::json::decode(text.value_or("{}"));
        return (*decoded.value.asTable())[CharacterManager::kSaveKey].tableOr();
    }
    // Climbs one level at a time, so the manager passes through each level on the way; a manager
    // already at or above the level is left alone.
    static void reachLevel(vxlibrary::VXPlayerLevelManager& m, double level) {
        while (m.getLevel() < level) m.increaseLevel();
    }
};

TEST_F(CharacterManagerTest, TheFirstStartCreatesSlotOneInsideTheSettingsDocument) {
    auto m = make();
    EXPECT_EQ(m->data(), VXSettingsFile::current()->read(CharacterManager::kSaveKey).tableOr())
        << "the very table the settings document holds";
    EXPECT_EQ(m->getSlotCount(), 1);
    EXPECT_EQ(m->getCurrentSlot(), 1);
    TableRef slot = (*m->data())["slots"].asTable()->at(1).asTable();
    for (const char* need : {kCreditFood, kCreditEnergy, kCreditLove})
        EXPECT_EQ((*(*slot)["credits"].asTable())[need], Value(75));
    EXPECT_EQ((*slot)["statuses"].asTable(), m->statuses());
    for (const char* status : kStatusKeys) EXPECT_TRUE((*m->statuses())[status].asTable()->empty()) << status;
    // The flag has three readings: true for a slot that has been loaded, false for one created but
    // not yet loaded, and nil for a slot that does not exist.
    EXPECT_EQ(m->getWasLoadedForSlotIndex(1), Value(true));
    EXPECT_TRUE(m->getWasLoadedForSlotIndex(2).isNil());
    EXPECT_EQ((*m->characterParams())["saveFileName"], Value("CharacterConfiguration.json"));
    EXPECT_EQ(m->levelManager()->key(), "playerLevelManager");
    EXPECT_EQ(m->countUsedSlot(), 1);
}

TEST_F(CharacterManagerTest, APetAtFiftyUnlocksOneSlotAndFourSlotsAreTheMost) {
    auto m = make();
    Value created;
    auto listener = platform::makeFunction([&](const platform::Values& args) { created = args.at(1); });
    vxlibrary::VXNotification::shared()->registerHandler(CharacterManager::kDidCreateSlotNotification, {},
                                                         listener);
    // The pet is still far below level fifty here, so no slot is made.
    EXPECT_FALSE(m->createNewSlotIfAble());
    reachLevel(*m->levelManager(), 52);
    auto made = m->createNewSlotIfAble();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->first, 2);
    EXPECT_EQ(created, Value(2));
    EXPECT_EQ((*made->second)["wasLoaded"], Value(false));
    EXPECT_EQ((*(*made->second)["credits"].asTable())[kCreditLove], Value(75));
    // The unlock is noted on the slot whose pet earned it. That is why the next call is refused
    // although the pet is still at 52.
    EXPECT_EQ((*(*m->data())["slots"].asTable()->at(1).asTable())["unlockedCharacter"], Value(true));
    EXPECT_FALSE(m->createNewSlotIfAble()) << "each pet unlocks one slot";

    (void)m->createNewSlot();
    (void)m->createNewSlot();
    // Slot 2's pet now has the level to unlock a slot of its own, so the refusal at the end comes
    // from the limit of four.
    reachLevel(*m->levelManagerForSlot(2), 50);
    EXPECT_EQ(m->getSlotCount(), 4);
    EXPECT_TRUE(m->getIsMaxed());
    EXPECT_FALSE(m->createNewSlotIfAble());
}

TEST_F(CharacterManagerTest, SwitchingSlotsCarriesTheNeedsAndStatusesOfEach) {
    auto m = make();
    (void)m->createNewSlot();
    TableRef slot2 = (*m->data())["slots"].asTable()->at(2).asTable();
    (*slot2)["credits"].asTable()->set(kCreditFood, 20);
    // Slot 2's level record exists already (a new one would be written with the whole document).
    (void)m->levelManagerForSlot(2);
    // Taken from the file before the switch, to compare with the file after it.
    TableRef before = storedSlots();
    // The needs of the loaded pet are live credits. The switch has to store these 40 in slot 1
    // before it loads the 20 of slot 2; in the other order slot 1 would be left with its
    // neighbour's food.
    vxlibrary::VXCredits::current()->setCredits(kCreditFood, 40, true);
    m->setCurrentSlot(2);
    EXPECT_EQ((*(*(*m->data())["slots"].asTable()->at(1).asTable())["credits"].asTable())[kCreditFood],
              Value(40));
    EXPECT_EQ(vxlibrary::VXCredits::current()->getCredits(kCreditFood), 20);
    EXPECT_EQ(m->statuses(), (*slot2)["statuses"].asTable());
    // Slot 1 uses the plain names and slot 2 adds its number, which keeps the level and character
    // files of the two pets apart.
    EXPECT_EQ(m->levelManager()->key(), "playerLevelManager2");
    EXPECT_EQ((*m->characterParams())["saveFileName"], Value("CharacterConfiguration2.json"));
    EXPECT_EQ(m->countUsedSlot(), 2);
    EXPECT_EQ((*storedSlots())["currentSlot"], (*before)["currentSlot"]) << "the file waits for save";
    m->save();
    EXPECT_EQ((*storedSlots())["currentSlot"], Value(2));
    // Only two slots exist, and a switch to one that does not is refused with an exception, not
    // created on the way.
    EXPECT_THROW(m->setCurrentSlot(5), platform::LibraryError);
    // A stored slot no pet can have reads as slot 1.
    m->data()->set("currentSlot", 1e300);
    EXPECT_EQ(m->getCurrentSlot(), 1);
}

TEST_F(CharacterManagerTest, ANewLevelIsOneAboveEveryOtherSlot) {
    auto m = make();
    (void)m->createNewSlot();
    EXPECT_TRUE(m->checkIsNewLevel()) << "the loaded slot has no level yet";
    auto slots = (*m->data())["slots"].asTable();
    // A tie is not a new level: 12 against 12 gives false, 12 against 11 gives true.
    for (auto [mine, other, expected] : {std::tuple{12, 12, false}, std::tuple{12, 11, true}}) {
        slots->at(1).asTable()->set("currentLevel", mine);
        slots->at(2).asTable()->set("currentLevel", other);
        EXPECT_EQ(m->checkIsNewLevel(), expected) << mine << " against " << other;
    }
    // Level events of the loaded slot's manager keep the highest level and the slot's level.
    reachLevel(*m->levelManager(), 14);
    EXPECT_EQ(m->getHighestLevel(), 14);
    EXPECT_EQ((*slots->at(1).asTable())["currentLevel"], Value(14));
    // Slot 2's manager climbs to 20 while slot 1 is the loaded one, so the highest level stays at
    // the 14 that slot 1 reached.
    reachLevel(*m->levelManagerForSlot(2), 20);
    EXPECT_EQ(m->getHighestLevel(), 14) << "other managers are ignored";
}

TEST_F(CharacterManagerTest, TheSlotSessionGoesOnForThirtySecondsAndReportsRoundedFigures) {
    auto m = make();
    // A food credit of 73.4 is reported as 70, so the figures in the event are not the exact
    // needs.
    vxlibrary::VXCredits::current()->setCredits(kCreditFood, 73.4, true);
    (*m->statuses())[kStatusSick].asTable()->set("isActive", true);
    m->systemEventListener("applicationStart");
    ASSERT_EQ(analytics("StartAppZuuStats").size(), 1u);
    TableRef start = (*analytics("StartAppZuuStats")[0])["params"].asTable();
    EXPECT_EQ((*start)["food"], Value("70"));
    EXPECT_EQ((*start)["sickness"], Value("true"));
    EXPECT_EQ((*start)["dirty"], Value("false"));
    EXPECT_EQ((*start)["slot"], Value("1"));
    m->systemEventListener("applicationSuspend");
    jump(20);
    m->systemEventListener("applicationResume");
    EXPECT_EQ(analytics("StartAppZuuStats").size(), 1u);
    EXPECT_TRUE(analytics("CloseAppZuuStats").empty());
    // The pause is measured from the suspend, and the resume at 20 seconds did not restart it: 20
    // and 11 make 31 seconds, past the limit of thirty. The old slot session is closed and a new
    // one started, hence one close and two starts.
    jump(11);
    m->systemEventListener("applicationResume");
    EXPECT_EQ(analytics("CloseAppZuuStats").size(), 1u);
    EXPECT_EQ(analytics("StartAppZuuStats").size(), 2u);
    EXPECT_EQ((*(*analytics("CloseAppZuuStats")[0])["params"].asTable())["experienceEarned"], Value("0"));
}

TEST_F(CharacterManagerTest, TheControllerWorksOnTheLoadedSlotsStatuses) {
    boot();
    EXPECT_EQ(
        app->characterManager()->statuses(),
        (*(*app->characterManager()->data())["slots"].asTable()->at(1).asTable())["statuses"].asTable());
    app->characterManager()->setCurrentSlot(2);
    // The slot load re-applies the new slot's statuses to the pet and switches on the running rates.
    EXPECT_EQ((*app->statusRecord(kStatusHungry))["foodTrialsForUpdate"], Value(-0.9));
    // The controller has to follow the switch: a record kept from slot 1 would receive changes
    // that belong to the other pet.
    EXPECT_EQ(app->statusRecord(kStatusHungry),
              (*(*(*app->characterManager()->data())["slots"].asTable()->at(2).asTable())["statuses"]
                    .asTable())[kStatusHungry]
                  .asTable());
    EXPECT_EQ(pet->count("kInputNotHungry"), 1);
}

}  // namespace
