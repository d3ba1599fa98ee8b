// The laboratory: the slot entries and their order, the new-pet rule, and switching pets with the
// old pet's document written first; the copies shown never change the live pet or its document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "Care/CharacterManager.hpp"
#include "Character/Character.hpp"
#include "Screens/ScreenRoom5/ScreenRoom5.hpp"
#include "Screens/support/RoomFixture.hpp"
#include "platform/Files.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

using platform::Table;
using platform::Value;
using Screens::ScreenRoom5::ScreenRoom5;

// Opens room 5 and works on two things side by side: the slot manager, which owns the pets, and
// the room's selector, which shows the other slots and perhaps a "new zuu" entry. shown() is the
// live pet of the current slot, while entry() and part() look at whatever cell the selector holds
// at that moment. A test that changes slots directly on the manager must refresh the selector
// before it reads a cell.
class ScreenRoom5Test : public test::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        enter(5);
        lab = room<ScreenRoom5>();
        ASSERT_TRUE(lab);
    }
    Care::CharacterManager& slots() { return *app->characterManager(); }
    std::string label() { return lab->selectorLabel()->text(); }
    std::shared_ptr<Character::Character> shown() {
        return std::dynamic_pointer_cast<Character::Character>(lab->shownCharacter());
    }
    platform::display::DisplayObjectRef entry() {
        return lab->selector()->currentItem.asObjectOf<platform::display::DisplayObject>();
    }
    // Searches only the direct children of the current cell. Null means either that the entry is
    // no group or that it has no such part, and the tests use that to show a mark is absent.
    platform::display::DisplayObjectRef part(const char* name) {
        auto cell = std::dynamic_pointer_cast<platform::display::Group>(entry());
        if (!cell) return nullptr;
        for (const auto& child : cell->children())
            if (child->name() == name) return child;
        return nullptr;
    }
    void reachLevel50() {
        // The level is set and then saved, so the current slot's stored record has it too when the
        // new-pet rule is asked.
        slots().levelManager()->setLevel(50);
        slots().saveCurrentSlot();
    }
    std::shared_ptr<ScreenRoom5> lab;
};

TEST_F(ScreenRoom5Test, WithOneSlotTheOnlyEntryIsNewZuuAndItCreatesASlotOnlyAtLevel50) {
    // The current pet is not listed among the entries, so a single slot leaves only the "new zuu"
    // entry.
    EXPECT_EQ(lab->entryCount(), 1);
    EXPECT_EQ(label(), "new zuu");
    EXPECT_FALSE(lab->selector()->leftButton->isVisible());
    EXPECT_EQ(lab->currentIdLabel()->text(), shown()->getInfo("name").stringOr(""));
    tap(entry());
    EXPECT_EQ(slots().getSlotCount(), 1) << "below level 50 nothing happens";
    EXPECT_EQ(label(), "new zuu");

    reachLevel50();
    tap(entry());
    ASSERT_EQ(slots().getSlotCount(), 2);
    // The tap turned the same entry into the cell of the slot it had just created.
    EXPECT_EQ(lab->slotOfEntry(1), 2);
    ASSERT_TRUE(part("newMark")) << "slot 2 was never loaded";
    EXPECT_DOUBLE_EQ(part("cellButton")->x(), 0) << "the button covers the cell";
    EXPECT_DOUBLE_EQ(part("cellButton")->y(), 0);
    EXPECT_FALSE(part("levelBar")->isVisible());
    auto copy = std::dynamic_pointer_cast<Character::Character>(part("copy"));
    ASSERT_TRUE(copy);
    std::string name = copy->getInfo("name").stringOr("");
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes of accented letters can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(label(), name);
    EXPECT_NE(copy, shown());
    // Slot 1 has unlocked its pet: "new zuu" does nothing again.
    lab->selector()->setIndex(2);
    ASSERT_EQ(label(), "new zuu");
    tap(entry());
    EXPECT_EQ(slots().getSlotCount(), 2);
}

TEST_F(ScreenRoom5Test, SwitchingWritesTheOldPetsDocumentFirstAndShowsTheNewPet) {
    reachLevel50();
    ASSERT_TRUE(slots().createNewSlotIfAble());
    // The slot was created on the manager and not by a tap, so the cell has to be rebuilt before
    // its button can be used.
    lab->updateSelectorItem();
    auto first = shown();
    // Changed in memory only. Finding the name in the file after the tap shows that the switch
    // itself wrote the old pet.
    first->setInfo("name", "Bramble");
    tap(part("cellButton"));
    EXPECT_EQ(slots().getCurrentSlot(), 2);
    // The old pet's document holds what it had in memory.
    auto stored = platform::Files::read(dataDir() / "CharacterConfiguration.json");
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("Bramble"), std::string::npos);
    auto second = shown();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The new pet takes the old one's place: same parent group, same x. The old pet stays readable
    // because first still holds it.
    EXPECT_EQ(second->parent(), lab->characterInnerGroup());
    EXPECT_DOUBLE_EQ(second->x(), first->x());
    EXPECT_EQ(lab->currentIdLabel()->text(), second->getInfo("name").stringOr(""));
    // Entry 1 is now slot 1, shown in lower case, with its badge and no "new" mark.
    EXPECT_EQ(lab->slotOfEntry(1), 1);
    EXPECT_EQ(label(), "bramble");
    EXPECT_FALSE(part("newMark"));
    EXPECT_TRUE(part("levelBar")->isVisible());
    EXPECT_EQ(analytics("ChangedZuu").size(), 1u);
    // And back: slot 2 has lost its mark.
    tap(part("cellButton"));
    // Entry 1 stood for slot 1 after the first switch, so tapping the same place leads back.
    EXPECT_EQ(slots().getCurrentSlot(), 1);
    EXPECT_EQ(shown()->getInfo("name"), Value("Bramble"));
    EXPECT_FALSE(part("newMark"));
}

TEST_F(ScreenRoom5Test, FourSlotsShowTheOthersFromTheSlotAfterTheCurrentOneAndNoNewZuu) {
    // createNewSlot makes a slot without the level 50 rule of createNewSlotIfAble, so no level is
    // needed here.
    for (int i = 0; i < 3; ++i) (void)slots().createNewSlot();
    slots().setCurrentSlot(3);
    // Makes the selector build its entry again for the new current slot. With slot 3 of 4 current
    // the order wraps past the end: 4, then 1, then 2.
    lab->selector()->setIndex(1);
    EXPECT_EQ(lab->entryCount(), 3);
    EXPECT_EQ(lab->slotOfEntry(1), 4);
    EXPECT_EQ(lab->slotOfEntry(2), 1);
    EXPECT_EQ(lab->slotOfEntry(3), 2);
    for (int i = 1; i <= 3; ++i) {
        lab->selector()->setIndex(i);
        // Each entry is a pet's cell, so none of the three is "new zuu".
        EXPECT_TRUE(part("cellButton")) << i;
    }
}

TEST_F(ScreenRoom5Test, ACopyNeverChangesTheLivePetOrItsDocument) {
    reachLevel50();
    ASSERT_TRUE(slots().createNewSlotIfAble());
    lab->updateSelectorItem();
    auto live = shown();
    const auto before = platform::Files::read(dataDir() / "CharacterConfiguration.json");
    // Both snapshots are taken after the setup has settled, so a later difference can only come
    // from the copies.
    const auto inputs = live->inputList();
    // Each refresh builds the shown copy anew; the 2000 ms after it give delayed work of the
    // copies time to show itself.
    for (int i = 0; i < 4; ++i) lab->updateSelectorItem();
    rt().advance(2000);
    EXPECT_EQ(live->inputList(), inputs);
    EXPECT_EQ(platform::Files::read(dataDir() / "CharacterConfiguration.json"), before);
    EXPECT_EQ(slots().getCurrentSlot(), 1);
}

// Stands in for the identity card and keeps its params in a static, since the scene manager
// creates the scene itself.
class IdentityCard : public platform::scenes::Scene {
  public:
    static inline platform::TableRef params;
    void createScene(const platform::TableRef& event) override { params = (*event)["params"].tableOr(); }
};

TEST_F(ScreenRoom5Test, TheIdButtonOpensTheCardWhoseContinuationShowsTheNewName) {
    const std::string card = vxlibrary::global("identificationScreenLuaFile").asString();
    platform::scenes::registerScene(rt().modules(), card, [] { return std::make_shared<IdentityCard>(); });
    tap(lab->idButton());
    rt().advance(600);
    ASSERT_EQ(rt().scenes().overlayName(), card);
    ASSERT_TRUE(IdentityCard::params);
    auto callback = (*IdentityCard::params)["callback"].asFunction();
    // The test plays the card's part: it renames the live pet first and then calls the
    // continuation, which reads the new name into the label.
    shown()->setInfo("name", "McFluff");
    const auto results = (*callback)({});
    // An empty result and a false first value mean the same here, and the emptiness check must
    // come first to keep the index valid.
    EXPECT_FALSE(!results.empty() && results[0].truthy()) << "nothing opened: the card closes itself";
    EXPECT_EQ(lab->currentIdLabel()->text(), "McFluff");
    // Releases the params, whose callback would otherwise outlive the test in the static.
    IdentityCard::params = nullptr;
}

}  // namespace
