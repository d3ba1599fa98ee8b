/*
 * Plays the pet's movements, face sequences and sounds. A movement is a set of parallel chains,
 * one per avatar element; chain looks the element up by its path name and runChain starts each
 * tween from the completion of the one before. Sprite sequences go through playOn, which keeps its
 * end listeners in the pet's spriteEndHandlers. The pet holds the running state under tween, timer
 * and handler names, so those names are the contract between functions that start, replace or
 * cancel a movement. Moves report their end through a callback or an input to the pet's machines,
 * mostly from the BodyGroup chain alone so that it comes once.
 */
#include "Character/CharacterAnimations.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "Character/Character.hpp"
#include "Character/CharacterConstants.hpp"
#include "config/VXAudioConfig.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Character::CharacterAnimations {

using namespace CharacterConstants;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::Sprite;
using vxlibrary::LoopDirection;
using vxlibrary::TweenParams;

// Each entry holds the name that keys its listener, the sequence that takes over once the first
// has ended, and the input sent after that. mouthEatingClosure, for instance, goes on with
// sequence 1 and then sends kInputOutOfTemporaryState; a null input sends nothing.
const EndHandler mouthSleepClosure{"mouthSleepClosure", 5, nullptr};
const EndHandler mouthEatingClosure{"mouthEatingClosure", 1, kInputOutOfTemporaryState};
const EndHandler mouthStartPoopClosure{"mouthStartPoopClosure", 13, nullptr};
const EndHandler mouthEndPoopClosure{"mouthEndPoopClosure", 1, kInputOutOfTemporaryState};
const EndHandler mouthSmileClosure{"mouthSmileClosure", 1, kInputOutOfTemporaryState};
const EndHandler mouthYawnClosure{"mouthYawnClosure", 4, kInputOutOfTemporaryState};
// The 0 means no follow-up: playOn tests for more than 0, so the sprite stays as the ended
// sequence left it.
const EndHandler endTrickClosure{"endTrickClosure", 0, kInputEndTrick};
const EndHandler eyeLidSleepClosure{"eyeLidSleepClosure", 7, nullptr};
const EndHandler eyeLidShowerClosure{"eyeLidShowerClosure", 4, nullptr};
const EndHandler eyeLidStartPoopClosure{"eyeLidStartPoopClosure", 10, nullptr};
const EndHandler eyeLidPrepareTrick1Closure{"eyeLidPrepareTrick1Closure", 11, nullptr};

namespace {

// Callbacks hold the pet weakly so that a waiting tween, timer or listener does not keep it alive.
// The pet must already be owned by a shared_ptr, which rules out calls from its constructor.
std::weak_ptr<Character> weakOf(Character& pet) {
    return std::static_pointer_cast<Character>(pet.shared_from_this());
}

double r(const Game::Context& context) {
    return context.random().uniform();
}

// A draw above 0.5 gives 1, anything else -1; callers multiply offsets and angles by it to mirror
// a move.
int side(const Game::Context& context) {
    return r(context) > 0.5 ? 1 : -1;
}

std::shared_ptr<vxlibrary::VXAudio> audio(const Game::Context& context) {
    return context.loaded<vxlibrary::VXAudio>();
}

// A key the context has no constant for is used as the sound's own name.
Value soundKey(const Game::Context& context, const char* name) {
    Value key = context.constant(name);
    return key.isNil() ? Value(name) : key;
}

// Without a loaded audio object the call is silent, so animations run the same with no sound.
void play(const Game::Context& context, const char* key) {
    if (auto a = audio(context)) (void)a->playSound(soundKey(context, key));
}

// The path is part of the key because one handler can listen on two sprites at once, as on both
// eyelids: "eyeLidSleepClosure/EyeLidLeft" and "eyeLidSleepClosure/EyeLidRight".
std::string handlerKey(const EndHandler& handler, const char* path) {
    return std::string(handler.name) + "/" + path;
}

// Starts a numbered sequence, with a one-shot listener for its end when a handler is given.
// Listeners of other handlers on the same sprite stay attached and would react to the end of this
// sequence too; removeMouthListener and removeEyeLidListener take them off. A startFrame of 0
// leaves the frame alone.
void playOn(Character& pet, const char* path, int sequence, const EndHandler* handler, int startFrame) {
    auto sprite = std::dynamic_pointer_cast<Sprite>(pet.elementAt(path));
    if (!sprite) return;
    sprite->setSequence(std::to_string(sequence));
    if (startFrame > 0) sprite->setFrame(startFrame);
    if (handler) {
        std::weak_ptr<Character> weak = weakOf(pet);
        // Copied, since the listener can run long after the caller's pointer is gone.
        const EndHandler h = *handler;
        const std::string key = handlerKey(h, path);
        std::weak_ptr<Sprite> weakSprite = sprite;
        // Storing under an existing key replaces the earlier subscription, so playing the same
        // handler again does not make it fire twice.
        pet.spriteEndHandlers()[key] =
            sprite->addEventListener("sprite", [weak, weakSprite, h, key](const platform::TableRef& event) {
                // Other phases of the sprite event pass by; a sequence that loops without end
                // therefore never reaches the follow-up.
                if (event->get("phase").stringOr("") != "ended") return false;
                auto self = weak.lock();
                auto ended = weakSprite.lock();
                if (!self || !ended) return false;
                // The follow-up starts before the input is sent, so a sequence chosen by the pet's
                // machines in answer to the input has the last word.
                if (h.followUp > 0) {
                    ended->setSequence(std::to_string(h.followUp));
                    ended->play();
                }
                // The entry goes before the input is sent, because the input may lead to the same
                // handler being registered again under this key.
                self->spriteEndHandlers().erase(key);
                if (h.input) self->transitionWithInput(h.input);
                return false;
            });
    }
    sprite->play();
}

// One stage of a chain: a tween pass, with what happens just before it starts and once it is done.
struct Stage {
    // An onComplete set here is overwritten by runChain; use atEnd instead. An onStart set here is
    // kept and fires when the tween itself begins, after its delay, whereas atStart runs before
    // the delay.
    TweenParams params;
    Callback atStart;
    Callback atEnd;
};

// Runs the stage at index and, from its completion, the next one. The stages are shared by the
// completion callbacks, so they live as long as the chain does. A stage that loops endlessly never
// completes, so it must be the last.
void runChain(const std::weak_ptr<Character>& weak, const std::string& name, const DisplayObjectRef& object,
              const std::shared_ptr<std::vector<Stage>>& stages, std::size_t index) {
    auto pet = weak.lock();
    if (!pet || index >= stages->size()) return;
    Stage& stage = (*stages)[index];
    // Comes before the tween is created, so a position changed here is where the tween starts
    // from; playRoll relies on this.
    if (stage.atStart) stage.atStart();
    TweenParams p = stage.params;
    std::weak_ptr<platform::display::DisplayObject> weakObject = object;
    p.onComplete = [weak, name, weakObject, stages, index](const Value&) {
        if (weak.expired()) return;
        // atEnd runs even when the element has gone meanwhile; only the next stage needs the
        // element.
        if (auto& end = (*stages)[index].atEnd) end();
        if (auto target = weakObject.lock()) runChain(weak, name, target, stages, index + 1);
    };
    (void)pet->startTransition(name, pet->context().transitions()->to(Value(object), std::move(p)));
}

// Starts the chain on the element of the path under the tween name; nothing without the element.
void chain(Character& pet, const char* path, const std::string& name, std::vector<Stage> stages) {
    auto object = pet.elementAt(path);
    if (!object) return;
    runChain(weakOf(pet), name, object, std::make_shared<std::vector<Stage>>(std::move(stages)), 0);
}

TweenParams tween(double time, std::string easing = "linear", double delay = 0) {
    TweenParams p;
    p.time = time;
    p.transition = std::move(easing);
    p.delay = delay;
    return p;
}

// Sets only the two scales; properties that are not set are left to other tweens, which lets
// several chains work on one element.
TweenParams scaled(TweenParams p, double xScale, double yScale) {
    p.xScale = xScale;
    p.yScale = yScale;
    return p;
}
TweenParams atY(TweenParams p, double y) {
    p.y = y;
    return p;
}
TweenParams atX(TweenParams p, double x) {
    p.x = x;
    return p;
}
// A count of -1 repeats without end. With Bounce the value swings between where it stood at the
// start and the target.
TweenParams looping(TweenParams p, std::int64_t count, LoopDirection direction = LoopDirection::Bounce) {
    p.loopCount = count;
    p.loopDirection = direction;
    return p;
}

void setX(Character& pet, const char* path, double x) {
    if (auto o = pet.elementAt(path)) o->setX(x);
}
void setY(Character& pet, const char* path, double y) {
    if (auto o = pet.elementAt(path)) o->setY(y);
}

// Back to rest over settle ms, then the endless bounce on body, head and face.
void breathe(Character& pet, double settle, double bodyX, double bodyY, double time, double delay,
             double faceY) {
    // Settling at scale 1 first matters because the bounce swings from wherever it starts: begun
    // in the middle of a squash it would keep returning to that squash.
    for (auto [path, name] :
         {std::pair{"BodyGroup", "scaleBodyTransitionId"}, std::pair{"HeadGroup", "scaleHeadTransitionId"}})
        chain(pet, path, name,
              {{scaled(tween(settle), 1, 1), {}, {}},
               {looping(scaled(tween(time, "linear", delay), bodyX, bodyY), -1), {}, {}}});
    chain(pet, "Face", "moveFaceUpDownTransitionId",
          {{atY(tween(settle), 0), {}, {}}, {looping(atY(tween(time, "linear", delay), faceY), -1), {}, {}}});
}

// Stores the pointer to the input's text, not a copy, so input must outlive the callback; the
// input constants do.
Callback sendInput(Character& pet, const char* input, Value params = {}) {
    std::weak_ptr<Character> weak = weakOf(pet);
    return [weak, input, params] {
        if (auto self = weak.lock()) self->transitionWithInput(input, params);
    };
}

// Anything but a function gives an empty callback, which callers can test for. The function is
// called without arguments and its result is dropped.
Callback fromFunction(const Value& v) {
    if (!v.isFunction()) return {};
    auto f = v.asFunction();
    return [f] { (void)f->call({}); };
}

}  // namespace

// The group is stopped first so that a new voice cuts off the previous one instead of sounding
// over it.
void voices(const Game::Context& context, const char* key) {
    if (auto a = audio(context)) a->stopGroup(config::VXAudioConfig::kCharacterSoundGroup);
    play(context, key);
}

// Falls back to 480 when the constant is missing or not a number.
double screenWidth(const Game::Context& context) {
    return context.constant("screenWidth").numberOr(480);
}

// Alternates two waits without end: wait, actionA, wait, actionB, and again. Each wait is drawn
// anew; base 1000 and range 500 with a draw of 0.4 give 1200 ms. Both phases use the same timer
// name, so cancelling that name between actions ends the loop. An action runs before the next wait
// is started, so cancelling from inside an action does not stop it. Either action may be empty.
void startRandomTimerLoop(Character& pet, const std::string& timer, double baseA, double rangeA, double baseB,
                          double rangeB, Callback actionA, Callback actionB) {
    std::weak_ptr<Character> weak = weakOf(pet);
    pet.startTimer(
        Value(timer), baseA + rangeA * r(pet.context()),
        [weak, timer, baseA, rangeA, baseB, rangeB, actionA, actionB](const vxlibrary::TimerEvent&) {
            auto self = weak.lock();
            if (!self) return;
            if (actionA) actionA();
            // The second phase, and after it the loop again, on the same name.
            self->startTimer(
                Value(timer), baseB + rangeB * r(self->context()),
                [weak, timer, baseA, rangeA, baseB, rangeB, actionA, actionB](const vxlibrary::TimerEvent&) {
                    auto again = weak.lock();
                    if (!again) return;
                    if (actionB) actionB();
                    startRandomTimerLoop(*again, timer, baseA, rangeA, baseB, rangeB, actionA, actionB);
                });
        });
}

void playMouthSequence(Character& pet, int sequence, const EndHandler* handler, int startFrame) {
    playOn(pet, "Mouth", sequence, handler, startFrame);
}

// The handler has to be the one given to playMouthSequence, as its name makes up the key; erasing
// a key that is not there does nothing.
void removeMouthListener(Character& pet, const EndHandler& handler) {
    pet.spriteEndHandlers().erase(handlerKey(handler, "Mouth"));
}

// A right of 0 or less gives both lids the left sequence. The handler is attached to each lid
// separately, so one with an input would send it twice; the eyelid handlers above have none.
void playEyeLidSequence(Character& pet, int left, const EndHandler* handler, int right) {
    playOn(pet, "EyeLidLeft", left, handler, 0);
    playOn(pet, "EyeLidRight", right > 0 ? right : left, handler, 0);
}

void removeEyeLidListener(Character& pet, const EndHandler& handler) {
    pet.spriteEndHandlers().erase(handlerKey(handler, "EyeLidLeft"));
    pet.spriteEndHandlers().erase(handlerKey(handler, "EyeLidRight"));
}

// Plays sequence 8 while the scale swings between 0.9 and 1.15, one second each way, until
// stopHappyMouth.
void startHappyMouth(Character& pet) {
    playMouthSequence(pet, 8);
    auto mouth = pet.elementAt("Mouth");
    if (!mouth) return;
    // Display objects scale about their own origin; the mouth pulses about it.
    mouth->setScale(0.9, 0.9);
    (void)pet.startTransition(
        "mouthscaleBodyTransitionId",
        pet.context().transitions()->to(Value(mouth), looping(scaled(tween(1000), 1.15, 1.15), -1)));
}

void stopHappyMouth(Character& pet) {
    // Cancelled before the scale is reset, or the running pulse would overwrite the 1.
    pet.cancelTransition(Value("mouthscaleBodyTransitionId"));
    if (auto mouth = pet.elementAt("Mouth")) mouth->setScale(1, 1);
}

void startIdleBreathing(Character& pet) {
    breathe(pet, 200, 1.02, 1.02, 2000, 0, -3);
}
// The same movement as startIdleBreathing in half the time.
void startFastBreathing(Character& pet) {
    breathe(pet, 200, 1.02, 1.02, 1000, 0, -3);
}
void startSleepBreathing(Character& pet) {
    breathe(pet, 200, 1.01, 1.01, 900, 700, -2);
}
// A wide, flat squash to 1.13 by 0.88 with the face 13 lower, the same figures playCrouch ends in.
void startShowerWobble(Character& pet) {
    breathe(pet, 50, 1.13, 0.88, 200, 0, 13);
}

// The starting offsets make the swing symmetric, -1 to 1 for the body and -4 to 4 for the face.
// The last tween covers half that distance in half the time, 62.5 of 125 ms, so the speed stays
// even. Only the body's chain sends the input that ends the refusal.
void playRefuseShake(Character& pet) {
    setX(pet, "BodyGroup", -1);
    setX(pet, "HeadGroup", -1);
    setX(pet, "Face", -4);
    chain(pet, "BodyGroup", "moveBodyLeftRightTransitionId",
          {{looping(atX(tween(125, "linear", 30), 1), 4), {}, {}},
           {atX(tween(62.5), 0), {}, sendInput(pet, kInputOutOfTemporaryState)}});
    chain(pet, "HeadGroup", "moveHeadLeftRightTransitionId",
          {{looping(atX(tween(125, "linear", 30), 1), 4), {}, {}}, {atX(tween(62.5), 0), {}, {}}});
    chain(pet, "Face", "moveFaceLeftRightTransitionId",
          {{looping(atX(tween(125), 4), 4), {}, {}}, {atX(tween(62.5), 0), {}, {}}});
    voices(pet.context(), "kSFXRefuse");
}

void resetRefuseShake(Character& pet) {
    pet.cancelTransition(Value("moveFaceLeftRightTransitionId"));
    pet.cancelTransition(Value("moveBodyLeftRightTransitionId"));
    setX(pet, "Face", 0);
    setX(pet, "BodyGroup", 0);
}

// Body and head stretch upwards while the face rises with them. The end of the body's loops sends
// kInputPoopEnd; without a BodyGroup element that input would not come.
void playPoopSqueeze(Character& pet) {
    chain(pet, "Face", "moveFaceUpDownTransitionId", {{looping(atY(tween(180), -10), 4), {}, {}}});
    chain(pet, "BodyGroup", "scaleBodyTransitionId",
          {{looping(scaled(tween(180), 1, 1.08), 4), {}, sendInput(pet, kInputPoopEnd)}});
    chain(pet, "HeadGroup", "scaleHeadTransitionId", {{looping(scaled(tween(180), 1, 1.08), 4), {}, {}}});
    voices(pet.context(), "kSFXPoop");
}

// The dropping is added as the face starts to spring back, about 100 ms in, when the squash is
// deepest. It hangs on the Face chain, so it needs that element.
void playPoopDrop(Character& pet) {
    std::weak_ptr<Character> weak = weakOf(pet);
    chain(pet, "Face", "moveFaceUpDownTransitionId",
          {{atY(tween(100, "inQuad"), 10), {}, {}},
           {atY(tween(500, "outElastic"), 0),
            [weak] {
                if (auto self = weak.lock()) (void)self->addPoop();
            },
            {}}});
    for (auto [path, name] :
         {std::pair{"BodyGroup", "scaleBodyTransitionId"}, std::pair{"HeadGroup", "scaleHeadTransitionId"}})
        chain(pet, path, name,
              {{scaled(tween(70), 1.15, 0.9), {}, {}}, {scaled(tween(500, "outElastic"), 1, 1), {}, {}}});
}

// onScaleIn is called once, after the first 70 ms squash. The wobble that follows has no end of
// its own and lasts until another movement takes over or cancels it.
void playCrouch(Character& pet, Callback onScaleIn) {
    chain(pet, "Face", "moveFaceUpDownTransitionId",
          {{atY(tween(100, "inQuad"), 10), {}, {}}, {looping(atY(tween(200), 13), -1), {}, {}}});
    chain(pet, "BodyGroup", "scaleBodyTransitionId",
          {{scaled(tween(70), 1.15, 0.9), {}, onScaleIn},
           {looping(scaled(tween(200), 1.13, 0.88), -1), {}, {}}});
    chain(pet, "HeadGroup", "scaleHeadTransitionId",
          {{scaled(tween(70), 1.15, 0.9), {}, {}}, {looping(scaled(tween(200), 1.13, 0.88), -1), {}, {}}});
}

// The callback comes when the body's spring has run out, about 600 ms after the start.
void playHop(Character& pet, Callback callback) {
    chain(pet, "BodyGroup", "scaleBodyTransitionId",
          {{scaled(tween(100, "inQuad"), 0.9, 1.15), {}, {}},
           {scaled(tween(500, "outElastic"), 1, 1), {}, std::move(callback)}});
    chain(pet, "HeadGroup", "scaleHeadTransitionId",
          {{scaled(tween(100, "inQuad"), 0.9, 1.15), {}, {}},
           {scaled(tween(500, "outElastic"), 1, 1), {}, {}}});
    chain(pet, "Face", "moveFaceUpDownTransitionId",
          {{atY(tween(100, "inQuad", 20), -20), {}, {}}, {atY(tween(500, "outElastic"), 0), {}, {}}});
}

// The given j supplies the defaults: a missing key or a value of the wrong type leaves its field
// as it was, and params that are not a table return j unchanged.
JumpParams JumpParams::fromValue(const Value& params, JumpParams j) {
    auto t = params.isTable() ? params.asTable() : nullptr;
    if (!t) return j;
    auto number = [&](const char* key, double& into) { into = t->get(key).numberOr(into); };
    number("time", j.time);
    number("delay", j.delay);
    number("initialX", j.initialX);
    number("initialY", j.initialY);
    number("finalX", j.finalX);
    number("finalY", j.finalY);
    number("bodyInitialScaleX", j.bodyInitialScaleX);
    number("bodyInitialScaleY", j.bodyInitialScaleY);
    number("bodyMiddleScaleX", j.bodyMiddleScaleX);
    number("bodyMiddleScaleY", j.bodyMiddleScaleY);
    number("bodyFinalScaleX", j.bodyFinalScaleX);
    number("bodyFinalScaleY", j.bodyFinalScaleY);
    j.initialEasing = t->get("initialEasing").stringOr(j.initialEasing);
    j.finalEasing = t->get("finalEasing").stringOr(j.finalEasing);
    if (auto f = fromFunction(t->get("callback"))) j.callback = f;
    if (auto f = fromFunction(t->get("onStart1"))) j.onStart1 = f;
    if (auto f = fromFunction(t->get("onStart2"))) j.onStart2 = f;
    if (t->get("bounceBack").isBool()) j.bounceBack = t->get("bounceBack").asBool();
    return j;
}

// initialX and initialY are where the jump ends, finalX and finalY where its top is; the start is
// wherever the groups stand. The time splits into 14 parts: a is one, b is six. With 700 ms and no
// delay, a is 50 and b is 300: crouch to 50, top at 350, landing at 650.
void playJump(Character& pet, const JumpParams& j) {
    const double T = j.time, D = j.delay, a = T / 14, b = 6 * T / 14;
    // The shadow shrinks with height: a rise of 50 gives 0.5. From 100 upwards the lower bound
    // applies and keeps the scale from reaching zero or turning negative.
    const double s = std::max(0.001, 1 - (j.initialY - j.finalY) / 100);
    // The jump scales body and head under other tween names, so a breathing still running under
    // these would fight it for the same scales.
    pet.cancelTransition(Value("scaleBodyTransitionId"));
    pet.cancelTransition(Value("scaleHeadTransitionId"));

    // Crouch, stretch, a pause of b - a in the air, then the landing. The final scale is reached
    // on touching down, at 650 of 700 ms, or with bounceBack after one more crouch, at 700; done
    // is called at that point.
    auto groupStages = [&](Callback done) {
        std::vector<Stage> stages;
        stages.push_back(
            {scaled(tween(a, j.initialEasing, D), j.bodyInitialScaleX, j.bodyInitialScaleY), {}, {}});
        stages.push_back({scaled(tween(a, j.finalEasing), j.bodyMiddleScaleX, j.bodyMiddleScaleY), {}, {}});
        if (j.bounceBack) {
            stages.push_back(
                {scaled(tween(b, j.initialEasing, b - a), j.bodyInitialScaleX, j.bodyInitialScaleY), {}, {}});
            stages.push_back(
                {scaled(tween(a, j.finalEasing), j.bodyFinalScaleX, j.bodyFinalScaleY), {}, done});
        } else {
            stages.push_back(
                {scaled(tween(b, j.finalEasing, b - a), j.bodyFinalScaleX, j.bodyFinalScaleY), {}, done});
        }
        return stages;
    };
    chain(pet, "BodyGroup", "moveBodyUpDownTransitionId", groupStages(j.callback));
    // The head gets the same stages without the callback, which would otherwise come twice.
    chain(pet, "HeadGroup", "moveHeadUpDownTransitionId", groupStages({}));

    // The face keeps step with groupStages, dipping to 10 on each crouch and lifting to -20 on the
    // stretch.
    std::vector<Stage> face;
    face.push_back({atY(tween(a, j.initialEasing, D), 10), {}, {}});
    face.push_back({atY(tween(a, j.finalEasing), -20), {}, {}});
    if (j.bounceBack) {
        face.push_back({atY(tween(b, j.initialEasing, b - a), 10), {}, {}});
        face.push_back({atY(tween(a, j.finalEasing), 0), {}, {}});
    } else {
        face.push_back({atY(tween(b, j.finalEasing, b - a), 0), {}, {}});
    }
    chain(pet, "Face", "moveFaceUpDownTransitionId", std::move(face));

    // Starts with the rise, after the crouch, and is back at full size on landing.
    chain(pet, "Shadow", "scaleShadowTransitionId",
          {{scaled(tween(b, j.finalEasing, a + D), s, s), {}, {}},
           {scaled(tween(b, j.initialEasing), 1, 1), {}, {}}});

    TweenParams rise = atY(tween(b, j.finalEasing, a + D), j.finalY);
    // Hung on the tween rather than the stage, so that it fires at take-off and not before the
    // crouch and the delay.
    if (j.onStart1) rise.onStart = [f = j.onStart1](const Value&) { f(); };
    TweenParams fall = atY(tween(b, j.initialEasing), j.initialY);
    if (j.onStart2) fall.onStart = [f = j.onStart2](const Value&) { f(); };
    chain(pet, "RotationGroup", "moveUpDownTransitionId", {{rise, {}, {}}, {fall, {}, {}}});

    // The sideways way to finalX takes the rise, the way to initialX the fall; equal values keep
    // the pet in place for the second half.
    chain(pet, "MoveGroup", "moveTransitionId",
          {{atX(tween(b, "linear", a + D), j.finalX), {}, {}}, {atX(tween(b), j.initialX), {}, {}}});
}

void resetJump(Character& pet) {
    // Each is a single stage without a callback, so the caller is not told when the 200 ms are
    // over.
    auto one = [&](const char* path, const char* name, TweenParams p) {
        chain(pet, path, name, {{p, {}, {}}});
    };
    one("BodyGroup", "moveBodyUpDownTransitionId", atY(tween(200, "inQuad"), 83));
    one("BodyGroup", "scaleBodyTransitionId", scaled(tween(200, "inQuad"), 1, 1));
    one("HeadGroup", "moveFaceUpDownTransitionId", atY(tween(200, "inQuad"), 83));
    one("HeadGroup", "scaleHeadTransitionId", scaled(tween(200, "inQuad"), 1, 1));
    TweenParams shadow = tween(200, "inQuad");
    shadow.xScale = 1;
    one("Shadow", "scaleShadowTransitionId", shadow);
    one("RotationGroup", "moveUpDownTransitionId", atY(tween(200, "inQuad"), 0));
    one("MoveGroup", "moveTransitionId", atX(tween(200), 0));
}

// Rolls out on one side and comes back in from the other. With a width of 480, a start of 0 and d
// of 1, the pet moves to 480, is put at -480 and rolls on to 0. The callback comes when it is back
// at its starting place.
void playRoll(Character& pet, Callback callback) {
    const int d = side(pet.context());
    auto move = pet.elementAt("MoveGroup");
    const double x0 = move ? move->x() : 0, w = screenWidth(pet.context());
    std::weak_ptr<Character> weak = weakOf(pet);
    chain(pet, "MoveGroup", "moveTransitionId",
          {{atX(tween(1000), x0 + d * w), {}, {}},
           {atX(tween(1000), x0),
            [weak, x0, d, w] {
                if (auto self = weak.lock()) setX(*self, "MoveGroup", x0 - d * w);
            },
            std::move(callback)}});
    TweenParams turn = looping(tween(1000), 1, LoopDirection::Forward);
    turn.rotation = d * 360;
    chain(pet, "RotationGroup", "rotateTransitionId", {{turn, {}, [weak] {
                                                            // A full turn looks like 0, but later tweens set
                                                            // absolute angles and would visibly unwind the 360
                                                            // if it stayed.
                                                            if (auto self = weak.lock())
                                                                if (auto o = self->elementAt("RotationGroup"))
                                                                    o->setRotation(0);
                                                        }}});
    chain(pet, "Face", "moveFaceUpDownTransitionId", {{atY(tween(500, "outElastic"), 0), {}, {}}});
    chain(pet, "HeadGroup", "scaleHeadTransitionId", {{scaled(tween(500, "outElastic"), 1, 1), {}, {}}});
    chain(pet, "BodyGroup", "scaleBodyTransitionId", {{scaled(tween(500, "outElastic"), 1, 1), {}, {}}});
}

void playHighJump(Character& pet, Callback callback) {
    voices(pet.context(), "kSFXCharacterJump");
    JumpParams j;
    j.time = 800;
    j.initialY = 0;
    j.finalY = -200;
    j.callback = std::move(callback);
    playJump(pet, j);
}

// Flattens in 200 ms, holds for 500 and springs back in 500, so the callback comes after about
// 1200 ms. Only the body's tween carries the tongue sound; the head repeats the same figures
// without it.
void playFloorLanding(Character& pet, Callback callback) {
    voices(pet.context(), "kSFXCharacterFallFloor");
    // The tongue sound comes when the body's spring back starts, after its pause.
    std::weak_ptr<Character> weak = weakOf(pet);
    TweenParams back = scaled(tween(500, "outElastic", 500), 1, 1);
    back.onStart = [weak](const Value&) {
        if (auto self = weak.lock()) play(self->context(), "kSFXCharacterShowTongue");
    };
    chain(pet, "BodyGroup", "scaleBodyTransitionId",
          {{scaled(tween(200, "outExpo"), 1.25, 0.8), {}, {}}, {back, {}, std::move(callback)}});
    chain(pet, "HeadGroup", "scaleHeadTransitionId",
          {{scaled(tween(200, "outExpo"), 1.25, 0.8), {}, {}},
           {scaled(tween(500, "outElastic", 500), 1, 1), {}, {}}});
    chain(pet, "Face", "moveFaceUpDownTransitionId",
          {{atY(tween(200, "outExpo"), 20), {}, {}}, {atY(tween(500, "outElastic", 500), 0), {}, {}}});
}

void playJumpAcross(Character& pet, Callback callback) {
    // Half the width plus 180 takes the pet past the edge: 420 to either side on a width of 480.
    const double X = side(pet.context()) * (screenWidth(pet.context()) * 0.5 + 180);
    std::weak_ptr<Character> weak = weakOf(pet);
    JumpParams out;
    out.time = 700;
    out.initialY = 0;
    out.finalY = -150;
    out.initialX = X;
    out.finalX = X;
    out.onStart1 = [context = pet.contextRef()] { voices(*context, "kSFXCharacterJump"); };
    // Between the two jumps the side is drawn again, so the pet may return from either edge. abs
    // drops the sign X already carries before the new one is applied.
    out.callback = [weak, X, callback] {
        auto self = weak.lock();
        if (!self) return;
        const double e = side(self->context());
        setX(*self, "MoveGroup", e * std::abs(X));
        JumpParams in;
        in.time = 700;
        in.initialY = 0;
        in.finalY = -150;
        in.initialX = 0;
        // The second jump rises in place beyond the edge and travels to 0 only during its fall,
        // which is why its sound hangs on onStart2.
        in.finalX = e * std::abs(X);
        in.onStart2 = [context = self->contextRef()] { voices(*context, "kSFXCharacterJump"); };
        in.bounceBack = true;
        in.callback = callback;
        playJump(*self, in);
    };
    playJump(pet, out);
}

void playSideJump(Character& pet, Callback callback) {
    voices(pet.context(), "kSFXCharacterJump");
    const int d = side(pet.context());
    JumpParams j;
    j.time = 700;
    j.initialX = 0;
    // Stops 60 short of the edge, 180 on a width of 480; initialX 0 then brings the pet back to
    // the middle as it falls.
    j.finalX = d * (screenWidth(pet.context()) * 0.5) - d * 60;
    j.finalY = -150;
    j.bounceBack = true;
    j.callback = std::move(callback);
    playJump(pet, j);
}

// Both targets are equal, so the pet reaches its place 60 short of the edge during the rise and
// stays there, turned a quarter and 70 up. The callback receives the side, 1 or -1, the form
// playWallLeap takes as orientation.
void playWallJump(Character& pet, std::function<void(int)> callback) {
    voices(pet.context(), "kSFXCharacterJump");
    const int d = side(pet.context());
    const double X = d * (screenWidth(pet.context()) * 0.5) - d * 60;
    TweenParams turn = tween(300);
    turn.rotation = -d * 90;
    chain(pet, "RotationGroup", "rotateTransitionId", {{turn, {}, {}}});
    JumpParams j;
    j.time = 500;
    j.initialX = X;
    j.finalX = X;
    j.initialY = -70;
    j.finalY = -70;
    j.callback = [callback, d] {
        if (callback) callback(d);
    };
    playJump(pet, j);
}

void playWallCling(Character& pet, Callback callback) {
    voices(pet.context(), "kSFXHappy");
    for (auto [path, name] :
         {std::pair{"BodyGroup", "scaleBodyTransitionId"}, std::pair{"HeadGroup", "scaleHeadTransitionId"}})
        chain(pet, path, name, {{scaled(tween(200), 1.15, 0.9), {}, {}}});
    chain(pet, "Face", "moveFaceUpDownTransitionId", {{atY(tween(200), 10), {}, {}}});
    TweenParams shadow = tween(200);
    shadow.xScale = 0.9;
    chain(pet, "Shadow", "scaleShadowTransitionId", {{shadow, {}, {}}});
    std::weak_ptr<Character> weak = weakOf(pet);
    // The squash is done after 200 ms; the timer holds the pose as long again before the callback.
    pet.startTimer(400, [weak, callback](const vxlibrary::TimerEvent&) {
        if (!weak.expired() && callback) callback();
    });
}

void playWallLeap(Character& pet, int orientation, Callback callback) {
    voices(pet.context(), "kSFXCharacterWallJump");
    // Leaps away from the wall: with orientation 1 and a width of 480 the pet passes the middle at
    // the top and ends at -390, beyond the opposite edge. It keeps the stretched 0.9 by 1.15
    // shape.
    const double o = -orientation;
    JumpParams j;
    j.time = 100;
    j.initialX = o * (screenWidth(pet.context()) * 0.5) + o * 150;
    j.finalX = 0;
    j.initialY = -70;
    j.finalY = -70;
    j.bodyFinalScaleX = 0.9;
    j.bodyFinalScaleY = 1.15;
    j.initialEasing = "outQuad";
    j.finalEasing = "inQuad";
    j.callback = std::move(callback);
    playJump(pet, j);
}

// Places the pet beyond one edge, 490 from the middle on a width of 480, and 150 up before the
// jump starts from there.
void playDropIn(Character& pet, Callback callback) {
    const double e = side(pet.context());
    setX(pet, "MoveGroup", e * (screenWidth(pet.context()) * 0.5 + 250));
    setY(pet, "RotationGroup", -150);
    // Runs beside the jump under its own name, as one turns RotationGroup and the other moves it.
    // It ends at 450 + 250 = 700 ms, just at the top of the jump: 500 of delay plus 200 for crouch
    // and rise.
    TweenParams turn = tween(250, "linear", 450);
    turn.rotation = 0;
    chain(pet, "RotationGroup", "rotateTransitionId", {{turn, {}, {}}});
    JumpParams j;
    j.time = 400;
    j.delay = 500;
    j.initialEasing = "outQuad";
    j.finalEasing = "inQuad";
    j.onStart1 = [context = pet.contextRef()] { voices(*context, "kSFXCharacterJump"); };
    j.bounceBack = true;
    j.callback = std::move(callback);
    playJump(pet, j);
}

}  // namespace Character::CharacterAnimations
