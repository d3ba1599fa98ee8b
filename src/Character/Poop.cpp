/*
 * Builds one dropping from its description and runs it as a two-state machine. PoopStates says
 * what entering and leaving each state does, and PoopStateMachine carries a weak link back to the
 * dropping so that the shared handlers can find it. Idle loops the body and blinks the face at
 * random intervals; collect() sends the input that leads to the collected state, whose body
 * animation ends by calling the completion passed along. stop() works from any state and is also
 * reached through the stop notification when the payload is the owner.
 */
#include "Character/Poop.hpp"

#include <stdexcept>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Character {

using namespace PoopConstants;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Sprite;

namespace {

// The wait before a blink is the delay plus a uniform draw times the range: a draw of 0.25 gives
// 1000 + 0.25 * 10000 = 3500.
constexpr double kBlinkDelay = 1000;
constexpr double kBlinkDelayRange = 10000;
// A draw above 0.6 plays face sequence "3", any other draw plays "2", so "2" is the more frequent
// blink.
constexpr double kBlinkKindThreshold = 0.6;

// Null when the description has no such path or the element there is not a sprite; callers must
// allow for that.
std::shared_ptr<Sprite> spriteOf(Poop& poop, const char* name) {
    return std::dynamic_pointer_cast<Sprite>(poop.elementAt(name));
}

// A missing sprite is skipped, so a description without a face still works.
void play(const std::shared_ptr<Sprite>& sprite, const char* sequence) {
    if (!sprite) return;
    sprite->setSequence(sequence);
    sprite->play();
}

}  // namespace

// A friend of Poop, because the handlers call its private enter methods. The definition is built
// once and shared by every dropping, so a handler must not capture a particular one.
struct PoopStates {
    static vxlibrary::MachineDefinitionRef definition() {
        static const vxlibrary::MachineDefinitionRef d = [] {
            auto def = std::make_shared<vxlibrary::MachineDefinition>();
            def->initialState = kPoopStateIdle;
            // Wraps a handler so that it finds its dropping through the machine it is given. It
            // does nothing when the machine is of another type or the dropping is already gone.
            auto withPoop = [](void (*f)(Poop&, const Value&)) {
                return [f](vxlibrary::StateMachine& m, const Value& params) {
                    if (auto* pm = dynamic_cast<PoopStateMachine*>(&m))
                        if (auto poop = pm->poop.lock()) f(*poop, params);
                };
            };
            def->states[kPoopStateIdle] = {withPoop([](Poop& p, const Value&) { p.enterIdle(); }),
                                           withPoop([](Poop& p, const Value&) { p.stopBlinkLoop(); }),
                                           {{kInputCollect, kPoopStateCollected}}};
            // Collected lists no transitions, so nothing leads back to idle.
            def->states[kPoopStateCollected] = {
                withPoop([](Poop& p, const Value& params) { p.enterCollected(params); }), {}, {}};
            return def;
        }();
        return d;
    }
};

Poop::~Poop() = default;

std::shared_ptr<Poop> Poop::create(Game::ContextRef context, const TableRef& params, const Value& owner) {
    if (!context) throw std::invalid_argument("a dropping needs the game context, got none");
    if (!params) platform::raise("Poop", "new", "params are missing");
    auto configuration = params->get("configuration").tableOr();
    if (!configuration)
        platform::raise("Poop", "new", "no description for the type " + params->get("type").toString());
    auto poop = std::make_shared<Poop>(Private{});
    poop->context_ = std::move(context);
    // The avatar's elements must exist before the colour and the idle state look them up through
    // paths_.
    Avatar::AvatarFactory::buildAvatar(*poop, configuration->get("avatar").tableOr(Table::make()));
    poop->paths_ = configuration->get("paths").tableOr(Table::make());
    poop->data_ = params;
    // An owner that is not an object leaves owner_ empty, and the notification handler then never
    // stops this dropping.
    if (auto o = owner.asObject()) poop->owner_ = o;

    // The colour: the one given, or one of the type's drawn uniformly (and kept in data).
    auto color = params->get("color").tableOr();
    if (!color)
        if (auto colors = configuration->get("colors").tableOr(); colors && colors->length() > 0) {
            auto& random = poop->context_->random();
            // Positions count from 1: with three colours the draw asks for 1 to 3.
            color = colors->at(random.range(1, static_cast<std::int64_t>(colors->length()))).tableOr();
            // params is the same table as data_, so the drawn colour is found again when the
            // dropping is rebuilt from its data.
            if (color) params->set("color", color);
        }
    if (color)
        if (auto body = poop->elementAt("Body"))
            body->setFillColor(color->at(1).numberOr(255), color->at(2).numberOr(255),
                               color->at(3).numberOr(255), color->at(4).numberOr(255));

    // The machine comes last because enterIdle needs context_, paths_ and the built avatar. The
    // back link is set before resetState(), since without it the handlers would find no dropping.
    poop->machine_ = std::make_unique<PoopStateMachine>();
    poop->machine_->poop = poop;
    vxlibrary::VXStateMachine::addStateMachine(*poop->machine_, PoopStates::definition());
    poop->machine_->resetState();

    if (auto centre = poop->context_->loaded<vxlibrary::VXNotification>()) {
        // Called as handler(owner = the dropping, centre, payload = the stopping pet).
        poop->stopHandler_ = platform::makeFunction([](const Values& args) {
            auto self = args.empty() ? nullptr : args[0].asObjectOf<Poop>();
            if (!self) return Values{};
            // A notification without a payload stops nothing, and neither does one whose owner no
            // longer exists.
            auto stopping = args.size() > 2 ? args[2].asObject() : nullptr;
            auto mine = self->owner_.lock();
            if (stopping && mine && stopping == mine) self->stop();
            return Values{};
        });
        centre->registerHandler(kStopNotification, Value(poop), poop->stopHandler_);
        poop->registered_ = true;
    }
    return poop;
}

std::string Poop::type() const {
    return data_ ? data_->get("type").stringOr("normal") : "normal";
}

platform::display::DisplayObjectRef Poop::elementAt(const char* pathName) {
    auto path = paths_ ? paths_->get(pathName).tableOr() : nullptr;
    return path ? getElementByPath(path) : nullptr;
}

void Poop::enterIdle() {
    if (auto body = spriteOf(*this, "Body")) {
        body->setSequence("1");
        // Starting on one of frames 1 to 4 lets droppings placed together move out of step.
        body->setFrame(static_cast<int>(context_->random().range(1, 4)));
        body->play();
    }
    play(spriteOf(*this, "Face"), "1");
    startBlinkLoop();
}

// Arms one blink; its callback plays the blink and arms the next under the same timer name, so
// stopping "blinkTimer" ends the whole loop. The weak pointer keeps a pending timer from holding
// the dropping alive.
void Poop::scheduleBlink() {
    auto& random = context_->random();
    std::weak_ptr<Poop> weak = std::static_pointer_cast<Poop>(shared_from_this());
    startTimer(Value("blinkTimer"), kBlinkDelay + random.uniform() * kBlinkDelayRange,
               [weak](const vxlibrary::TimerEvent&) {
                   auto self = weak.lock();
                   if (!self) return;
                   const bool second = self->context_->random().uniform() > kBlinkKindThreshold;
                   play(spriteOf(*self, "Face"), second ? "3" : "2");
                   self->scheduleBlink();
               });
}

void Poop::startBlinkLoop() {
    scheduleBlink();
}

void Poop::stopBlinkLoop() {
    stopTimer(Value("blinkTimer"));
    play(spriteOf(*this, "Face"), "1");
}

void Poop::enterCollected(const Value& params) {
    auto table = params.tableOr();
    Value onComplete = table ? table->get("onComplete") : Value();
    play(spriteOf(*this, "Face"), "4");
    auto body = spriteOf(*this, "Body");
    if (auto audio = context_->loaded<vxlibrary::VXAudio>())
        (void)audio->playSound(context_->constant("kSFXRemovePoop"));
    // Without a body there is no animation to wait for, so the completion runs at once instead of
    // never.
    if (!body) {
        if (onComplete.isFunction()) (void)(*onComplete.asFunction())({});
        return;
    }
    body->setSequence("2");
    std::weak_ptr<Poop> weak = std::static_pointer_cast<Poop>(shared_from_this());
    // Other sprite phases are ignored. The listener is attached before play() so that the end
    // cannot be missed.
    bodyEvents_ = body->addEventListener("sprite", [weak, onComplete](const TableRef& e) {
        if (e->get("phase").stringOr("") != "ended") return false;
        auto self = weak.lock();
        if (!self) return false;
        // Stop listening first: the completion may take the dropping off the screen.
        auto keep = std::move(self->bodyEvents_);
        // The local self keeps the dropping alive through this call even if the completion drops
        // the last other reference.
        if (onComplete.isFunction()) (void)(*onComplete.asFunction())({});
        return false;
    });
    body->play();
}

void Poop::collect(std::function<void()> onComplete) {
    // The callback is wrapped as a platform function so that it can travel in the params table to
    // enterCollected; an empty one becomes an empty Value, which isFunction() rejects there.
    auto done = onComplete ? platform::makeFunction([onComplete](const Values&) {
        onComplete();
        return Values{};
    })
                           : nullptr;
    machine_->transitionWithInput(Value(kInputCollect),
                                  Value(Table::record({{"onComplete", done ? Value(done) : Value()}})));
}

void Poop::stop() {
    stopAllTimers();
    for (const char* name : {"Body", "Face"})
        if (auto sprite = spriteOf(*this, name)) sprite->pause();
    // A second stop() still halts timers and sprites but does not deregister twice. If the centre
    // is not loaded, the flag stays set and a later call tries again.
    if (!registered_) return;
    if (auto centre = context_->loaded<vxlibrary::VXNotification>()) {
        centre->deregister(kStopNotification, Value(self()), stopHandler_);
        registered_ = false;
    }
}

}  // namespace Character
