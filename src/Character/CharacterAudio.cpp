/*
 * Repeats a pet's mood sounds by re-arming a named pet timer. The start functions for moods hand
 * one row of the loop table to startSoundLoop, whose callback plays the sound and then arms the
 * next wait. The only state is the pet's timers and the shared sound service, so a stop has to
 * name the same timer and sound as its start. Sleep uses no timer here and is stopped by its sound
 * alone.
 */
#include "Character/CharacterAudio.hpp"

#include <memory>

#include "Character/Character.hpp"
#include "config/VXAudioConfig.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"

namespace Character::CharacterAudio {

using platform::Value;

namespace {

// Times are milliseconds. The wait runs from base up to base + spread, so the laugh loop waits 800
// to 2000.
struct Loop {
    const char* timer;
    const char* sound;
    double base, spread;
};
constexpr Loop kLaugh{"laughSoundTimer", "kSFXHappy", 800, 1200};
constexpr Loop kSuperHappy{"superHappySoundTimer", "kSFXSuperHappy", 5000, 20000};
constexpr Loop kHungry{"hungrySoundTimer", "kSFXHungry", 3000, 15000};
constexpr Loop kSick{"sickSoundTimer", "kSFXSick", 5000, 20000};
constexpr Loop kTired{"tiredSoundTimer", "kSFXTired", 5000, 20000};

// The sound service, when start-up has loaded it (a pet built without sound stays silent).
std::shared_ptr<vxlibrary::VXAudio> audio(const Character& pet) {
    return pet.context().loaded<vxlibrary::VXAudio>();
}

// A name with a global constant becomes that constant's value; otherwise the name itself is the
// key. Playing and stopping both resolve it here, so they agree on the sound.
Value soundKey(const Character& pet, const std::string& name) {
    Value key = pet.context().constant(name);
    return key.isNil() ? Value(name) : key;
}

void play(const Character& pet, const std::string& sound) {
    if (auto a = audio(pet)) (void)a->playSound(soundKey(pet, sound));
}

void stopSound(const Character& pet, const std::string& sound) {
    if (auto a = audio(pet)) (void)a->stopSound(soundKey(pet, sound));
}

void start(Character& pet, const Loop& loop) {
    startSoundLoop(pet, loop.timer, loop.sound, loop.base, loop.spread);
}

void stopNow(Character& pet, const Loop& loop) {
    stopSound(pet, loop.sound);
    pet.stopTimer(Value(loop.timer));
}

}  // namespace

void startSoundLoop(Character& pet, const std::string& timerName, const std::string& sound, double base,
                    double spread) {
    const double wait = base + pet.context().random().uniform() * spread;
    // The pet must already be owned by a shared_ptr, or shared_from_this throws. The weak copy
    // keeps a pending timer from holding the pet alive.
    std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
    pet.startTimer(Value(timerName), wait,
                   [weak, timerName, sound, base, spread](const vxlibrary::TimerEvent&) {
                       auto self = weak.lock();
                       if (!self) return;
                       play(*self, sound);
                       // Draws afresh for each gap: a draw of 0.25 in the laugh loop gives 800 +
                       // 0.25 * 1200 = 1100 ms.
                       startSoundLoop(*self, timerName, sound, base, spread);
                   });
}

void startHappySound(Character& pet) {
    if (auto a = audio(pet)) a->stopGroup(config::VXAudioConfig::kCharacterSoundGroup);
    play(pet, kLaugh.sound);
    start(pet, kLaugh);
}
void stopHappySound(Character& pet) {
    pet.stopTimer(Value(kLaugh.timer));
}

// Nothing sounds at once; the first sound comes after 5 to 25 seconds.
void startSuperHappySound(Character& pet) {
    start(pet, kSuperHappy);
}
void stopSuperHappySound(Character& pet) {
    stopNow(pet, kSuperHappy);
}
void startHungrySound(Character& pet) {
    start(pet, kHungry);
}
void stopHungrySound(Character& pet) {
    stopNow(pet, kHungry);
}
void startSickSound(Character& pet) {
    start(pet, kSick);
}
void stopSickSound(Character& pet) {
    stopNow(pet, kSick);
}
void startTiredSound(Character& pet) {
    start(pet, kTired);
}
void stopTiredSound(Character& pet) {
    stopNow(pet, kTired);
}

void startSleepSound(Character& pet) {
    if (auto a = audio(pet)) a->stopGroup(config::VXAudioConfig::kCharacterSoundGroup);
    play(pet, "kSFXSleep");
}
void stopSleepSound(Character& pet) {
    stopSound(pet, "kSFXSleep");
}

}  // namespace Character::CharacterAudio
