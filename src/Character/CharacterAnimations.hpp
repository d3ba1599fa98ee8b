#pragma once

// The pet's looks in motion: numbered sprite sequences on the face with their end handlers, the tween
// chains of the body groups (breathing, shakes, squeeze, drop, crouch, hop, the jumps and tricks, the
// landing), and the two-phase random timer loops. Everything runs under the pet's own named tweens and
// timers, so a later animation of a kind replaces the earlier one and the pet's stop ends them all; every
// stored callback holds the pet weakly and does nothing once it has gone.

#include <functional>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"

namespace Character {
class Character;
}

namespace Character::CharacterAnimations {

using Callback = std::function<void()>;

// What to do when a face sequence ends: play the follow-up on the sprite that ended (0: none), detach,
// then send the input (empty: none). The name is the pet's field for it, so a state's exit can detach it.
struct EndHandler {
    const char* name = nullptr;
    int followUp = 0;
    const char* input = nullptr;
};
extern const EndHandler mouthSleepClosure, mouthEatingClosure, mouthStartPoopClosure, mouthEndPoopClosure,
    mouthSmileClosure, mouthYawnClosure, endTrickClosure, eyeLidSleepClosure, eyeLidShowerClosure,
    eyeLidStartPoopClosure, eyeLidPrepareTrick1Closure;

// Stops and plays the sound key in the pet's sound group.
void voices(const Game::Context& context, const char* key);

// Waits baseA + rangeA·r, runs A, waits baseB + rangeB·r, runs B, and again, until the timer is stopped.
void startRandomTimerLoop(Character& pet, const std::string& timer, double baseA, double rangeA, double baseB,
                          double rangeB, Callback actionA, Callback actionB);

void playMouthSequence(Character& pet, int sequence, const EndHandler* handler = nullptr, int startFrame = 0);
void removeMouthListener(Character& pet, const EndHandler& handler);
// right 0: the left one.
void playEyeLidSequence(Character& pet, int left, const EndHandler* handler = nullptr, int right = 0);
void removeEyeLidListener(Character& pet, const EndHandler& handler);
void startHappyMouth(Character& pet);
void stopHappyMouth(Character& pet);

void startIdleBreathing(Character& pet);
void startFastBreathing(Character& pet);
void startSleepBreathing(Character& pet);
void startShowerWobble(Character& pet);
void playRefuseShake(Character& pet);
void resetRefuseShake(Character& pet);
void playPoopSqueeze(Character& pet);
void playPoopDrop(Character& pet);
void playCrouch(Character& pet, Callback onScaleIn = {});
void playHop(Character& pet, Callback callback);

struct JumpParams {
    double time = 0;
    double delay = 0;
    double initialX = 0, initialY = 0, finalX = 0, finalY = 0;
    std::string initialEasing = "inQuad", finalEasing = "outQuad";
    double bodyInitialScaleX = 1.15, bodyInitialScaleY = 0.9;
    double bodyMiddleScaleX = 0.9, bodyMiddleScaleY = 1.15;
    double bodyFinalScaleX = 1, bodyFinalScaleY = 1;
    Callback callback, onStart1, onStart2;
    bool bounceBack = false;
    // From an input's parameters: numbers, easing names, function values and bounceBack; what is absent
    // keeps the value given here.
    static JumpParams fromValue(const platform::Value& params, JumpParams defaults);
};
inline JumpParams jumpParams(const platform::Value& params) {
    return JumpParams::fromValue(params, JumpParams{});
}
void playJump(Character& pet, const JumpParams& params);
void resetJump(Character& pet);

void playRoll(Character& pet, Callback callback);
void playHighJump(Character& pet, Callback callback);
void playFloorLanding(Character& pet, Callback callback);
void playJumpAcross(Character& pet, Callback callback);
void playSideJump(Character& pet, Callback callback);
void playWallJump(Character& pet, std::function<void(int side)> callback);
void playWallCling(Character& pet, Callback callback);
void playWallLeap(Character& pet, int orientation, Callback callback);
void playDropIn(Character& pet, Callback callback);

// The visible content width (480 without a screen).
double screenWidth(const Game::Context& context);

}  // namespace Character::CharacterAnimations
