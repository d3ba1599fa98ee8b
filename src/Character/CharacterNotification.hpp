#pragma once

// What happens to a pet, told through the notification centre under kCharacterNotification. The
// payload is a table {phase, target = the posting pet, poop (the two dropping phases), item (the six
// item phases)}; listeners that follow one pet compare target with it. Delivery is synchronous.
// Loading the module "Character.CharacterNotification" publishes kCharacterNotification.

#include <string>

#include "platform/Value.hpp"

namespace Character::CharacterNotification {

inline constexpr const char* kCharacterNotification = "kCharacterNotification";

// The 14 phases.
inline constexpr const char* kPhaseAddPoop = "addPoop";
inline constexpr const char* kPhaseRemovePoop = "removePoop";
inline constexpr const char* kPhaseShowerStart = "showerStart";
inline constexpr const char* kPhaseShowerComplete = "showerComplete";
inline constexpr const char* kPhaseShowerStop = "showerStop";
inline constexpr const char* kPhaseSleep = "sleep";
inline constexpr const char* kPhaseWakeUp = "wakeUp";
inline constexpr const char* kPhaseDidTrick = "didTrick";
inline constexpr const char* kPhaseDidInsertItem = "didInsertItem";
inline constexpr const char* kPhaseDidRemoveItem = "didRemoveItem";
inline constexpr const char* kPhaseDidEquipItem = "didEquipItem";
inline constexpr const char* kPhaseDidUnequipItem = "didUnequipItem";
inline constexpr const char* kPhaseDidPreviewItem = "didPreviewItem";
inline constexpr const char* kPhaseDidUnpreviewItem = "didUnpreviewItem";

// Sets target of payload (a new table when payload is null) to pet and posts it.
void dispatchCharacterNotification(const platform::Value& pet, platform::TableRef payload);

// One per phase; poop absent (nil) in "addPoop" when no dropping was added.
void dispatchCharacterAddPoopNotification(const platform::Value& pet, const platform::Value& poop);
void dispatchCharacterRemovePoopNotification(const platform::Value& pet, const platform::Value& poop);
void dispatchCharacterShowerStartNotification(const platform::Value& pet);
void dispatchCharacterShowerCompleteNotification(const platform::Value& pet);
void dispatchCharacterShowerStopNotification(const platform::Value& pet);
void dispatchCharacterSleepNotification(const platform::Value& pet);
void dispatchCharacterWakeUpNotification(const platform::Value& pet);
void dispatchCharacterDidTrickNotification(const platform::Value& pet);
void dispatchCharacterInsertNotification(const platform::Value& pet, const platform::Value& item);
void dispatchCharacterRemoveNotification(const platform::Value& pet, const platform::Value& item);
void dispatchCharacterEquipNotification(const platform::Value& pet, const platform::Value& item);
void dispatchCharacterUnequipNotification(const platform::Value& pet, const platform::Value& item);
void dispatchCharacterPreviewNotification(const platform::Value& pet, const platform::Value& item);
void dispatchCharacterUnpreviewNotification(const platform::Value& pet, const platform::Value& item);

// The module's load-time code: publishes kCharacterNotification.
platform::Value load();

}  // namespace Character::CharacterNotification
