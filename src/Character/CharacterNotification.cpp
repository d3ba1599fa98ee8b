/*
 * Turns events in a pet's life into tables and posts them, all under one name, on the shared
 * notification centre. Each per-phase function picks its phase string and goes through one of two
 * local helpers, which build the table with or without one extra field. Both helpers end in
 * dispatchCharacterNotification, which adds the pet and posts. Nothing is kept between calls.
 */
#include "Character/CharacterNotification.hpp"

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Character::CharacterNotification {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

void dispatchPhase(const Value& pet, const char* phase) {
    dispatchCharacterNotification(pet, Table::record({{"phase", phase}}));
}

// A nil value leaves the field out: addPoop with a nil poop posts just phase and target, so
// listeners must expect the field to be absent.
void dispatchPhaseWith(const Value& pet, const char* phase, const char* field, const Value& value) {
    auto payload = Table::record({{"phase", phase}});
    if (!value.isNil()) payload->set(field, value);
    dispatchCharacterNotification(pet, payload);
}

}  // namespace

// Writes into the table it is given, so a caller's own payload carries target afterwards, and a
// target already in it is replaced by pet.
void dispatchCharacterNotification(const Value& pet, TableRef payload) {
    if (!payload) payload = Table::make();
    payload->set("target", pet);
    (void)vxlibrary::VXNotification::shared()->notify(kCharacterNotification, {Value(payload)});
}

void dispatchCharacterAddPoopNotification(const Value& pet, const Value& poop) {
    dispatchPhaseWith(pet, kPhaseAddPoop, "poop", poop);
}
void dispatchCharacterRemovePoopNotification(const Value& pet, const Value& poop) {
    dispatchPhaseWith(pet, kPhaseRemovePoop, "poop", poop);
}
void dispatchCharacterShowerStartNotification(const Value& pet) {
    dispatchPhase(pet, kPhaseShowerStart);
}
void dispatchCharacterShowerCompleteNotification(const Value& pet) {
    dispatchPhase(pet, kPhaseShowerComplete);
}
void dispatchCharacterShowerStopNotification(const Value& pet) {
    dispatchPhase(pet, kPhaseShowerStop);
}
void dispatchCharacterSleepNotification(const Value& pet) {
    dispatchPhase(pet, kPhaseSleep);
}
void dispatchCharacterWakeUpNotification(const Value& pet) {
    dispatchPhase(pet, kPhaseWakeUp);
}
void dispatchCharacterDidTrickNotification(const Value& pet) {
    dispatchPhase(pet, kPhaseDidTrick);
}
void dispatchCharacterInsertNotification(const Value& pet, const Value& item) {
    dispatchPhaseWith(pet, kPhaseDidInsertItem, "item", item);
}
void dispatchCharacterRemoveNotification(const Value& pet, const Value& item) {
    dispatchPhaseWith(pet, kPhaseDidRemoveItem, "item", item);
}
void dispatchCharacterEquipNotification(const Value& pet, const Value& item) {
    dispatchPhaseWith(pet, kPhaseDidEquipItem, "item", item);
}
void dispatchCharacterUnequipNotification(const Value& pet, const Value& item) {
    dispatchPhaseWith(pet, kPhaseDidUnequipItem, "item", item);
}
void dispatchCharacterPreviewNotification(const Value& pet, const Value& item) {
    dispatchPhaseWith(pet, kPhaseDidPreviewItem, "item", item);
}
void dispatchCharacterUnpreviewNotification(const Value& pet, const Value& item) {
    dispatchPhaseWith(pet, kPhaseDidUnpreviewItem, "item", item);
}

// The constant is published under its own name, so name and value are the same string. The module
// has no value of its own to return.
Value load() {
    vxlibrary::publish(kCharacterNotification, kCharacterNotification);
    return {};
}

}  // namespace Character::CharacterNotification
