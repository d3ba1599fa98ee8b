#pragma once

// The pet's mood sounds: each loop repeats a sound of the catalogue at random waits on one named timer
// of the pet, so it stops with the pet's timers. The machines' state handlers start and stop them.

#include <string>

namespace Character {
class Character;
}

namespace Character::CharacterAudio {

// Waits base + a uniform draw below spread ms, plays sound (a catalogue key or list global), again.
void startSoundLoop(Character& pet, const std::string& timerName, const std::string& sound, double base,
                    double spread);

// Silences the pet's sound group, laughs at once and keeps laughing; stopping lets a laugh finish.
void startHappySound(Character& pet);
void stopHappySound(Character& pet);
// These stop their sound at once, then the loop.
void startSuperHappySound(Character& pet);
void stopSuperHappySound(Character& pet);
void startHungrySound(Character& pet);
void stopHungrySound(Character& pet);
void startSickSound(Character& pet);
void stopSickSound(Character& pet);
void startTiredSound(Character& pet);
void stopTiredSound(Character& pet);
// Silences the group and snores once (the catalogue entry decides whether it repeats).
void startSleepSound(Character& pet);
void stopSleepSound(Character& pet);

}  // namespace Character::CharacterAudio
