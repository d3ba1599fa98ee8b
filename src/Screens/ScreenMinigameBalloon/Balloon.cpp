/*
 * Builds a balloon and drives it through growing, settling as a physics circle and popping, with a
 * three-state machine whose enter and exit handlers do the work. create() wires the pieces
 * together and starts nothing; onStart() resets the machine, and complete() and explode() then
 * feed it inputs, with their callbacks packed into a params table. The picture's current scale is
 * the shared state: growth, wobble and pop all write it through scale tweens, and the body's
 * radius is read from it. The exit handlers stop the growth and drop the body, so the next state
 * starts from a still scale.
 */
#include "Screens/ScreenMinigameBalloon/Balloon.hpp"

#include <cmath>
#include <vector>

#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/ScreenMinigameBalloon/Pieces.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::TweenParams;

namespace {

// Needs a current runtime, since it draws from that runtime's generator. Results lie in [0, 1),
// which keeps create()'s rotation below 360.
double uniform() {
    return platform::Runtime::current().random().uniform();
}

// One function object serves every balloon, because it holds none: it hands back its first
// argument, or an empty Value when called with none.
const platform::FunctionRef& pingHandler() {
    static const auto f =
        platform::makeFunction([](const Values& args) -> Value { return args.empty() ? Value() : args[0]; });
    return f;
}

// The state params carry the callbacks as function values.
Value callbacks(Balloon::Callback onStart, Balloon::Callback onComplete) {
    // An empty callback becomes an empty Value, which call() skips. The wrapper finds its balloon
    // in the first argument instead of capturing it, so the params table itself keeps no balloon
    // alive.
    auto wrap = [](Balloon::Callback cb) -> Value {
        if (!cb) return Value();
        return Value(platform::makeFunction([cb = std::move(cb)](const Values& args) {
            if (auto b = args.empty() ? nullptr : args[0].asObjectOf<Balloon>()) cb(b);
        }));
    };
    return Value(
        Table::record({{"onStart", wrap(std::move(onStart))}, {"onComplete", wrap(std::move(onComplete))}}));
}

// Does nothing when params is no table or the entry is no function, so the enter handlers need no
// check for missing callbacks.
void call(const Value& params, const char* which, const std::shared_ptr<Balloon>& b) {
    TableRef t = params.tableOr();
    if (!t) return;
    Value f = (*t)[which];
    if (f.isFunction()) (void)(*f.asFunction())({Value(b)});
}

}  // namespace

// One definition is shared by all balloons, so the handlers keep no data of their own and reach
// the balloon through of(). Its reference cast throws std::bad_cast for a machine that is not a
// Balloon.
struct BalloonStates {
    static Balloon& of(vxlibrary::StateMachine& m) { return dynamic_cast<Balloon&>(m); }
    static vxlibrary::MachineDefinitionRef definition() {
        static const vxlibrary::MachineDefinitionRef d = [] {
            auto def = std::make_shared<vxlibrary::MachineDefinition>();
            def->initialState = Value(kBalloonStateInitial);
            vxlibrary::StateDefinition inflating, fixed, popping;
            inflating.onEnter = [](vxlibrary::StateMachine& m, const Value&) { of(m).enterInflating(); };
            inflating.onExit = [](vxlibrary::StateMachine& m, const Value&) {
                // Stops the growth where it stands. Without this the tween would go on resizing a
                // fixed balloon and could still post "maxScale".
                of(m).cancelTransition(Value(Balloon::kScaleTransition));
                if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
                    audio->stopGroup(kInflateSoundGroup);
            };
            // Inflating takes both inputs, fixed takes only the explode input, and popping has no
            // rows, so only a reset brings a popped balloon back.
            inflating.transitionTable[Value(kBalloonStateComplete)] =
                vxlibrary::Transition(Value(kBalloonStateComplete));
            inflating.transitionTable[Value(kBalloonStateExplode)] =
                vxlibrary::Transition(Value(kBalloonStateExplode));
            fixed.onEnter = [](vxlibrary::StateMachine& m, const Value& p) { of(m).enterFixed(p); };
            fixed.onExit = [](vxlibrary::StateMachine& m, const Value&) { of(m).removeBody(); };
            fixed.transitionTable[Value(kBalloonStateExplode)] =
                vxlibrary::Transition(Value(kBalloonStateExplode));
            popping.onEnter = [](vxlibrary::StateMachine& m, const Value& p) { of(m).enterPopping(p); };
            popping.onExit = [](vxlibrary::StateMachine& m, const Value&) {
                Balloon& b = of(m);
                // The pop fades to alpha 0 and its spin loops without end, so both are undone here
                // in case the state is left before the pop's own completion runs.
                b.area_->setAlpha(1);
                b.cancelTransition(Value(Balloon::kRotateTransition));
            };
            def->states[Value(kBalloonStateInitial)] = std::move(inflating);
            def->states[Value(kBalloonStateComplete)] = std::move(fixed);
            def->states[Value(kBalloonStateExplode)] = std::move(popping);
            return def;
        }();
        return d;
    }
};

Balloon::~Balloon() {
    // Pieces outliving their runtime (its teardown) find no world to leave.
    if (body_ && platform::Runtime::hasCurrent()) {
        // The id entry goes before the body does, in the same order as in removeBody().
        BodyIds::forget(body_);
        body_->removeSelf();
    }
}

std::shared_ptr<Balloon> Balloon::create(const Params& params) {
    auto b = std::make_shared<Balloon>(Private{});
    b->setName("balloon");
    b->contentGroup_ = platform::display::Group::create();
    b->contentGroup_->setName("contentGroup");
    b->insert(b->contentGroup_);
    const std::string path =
        vxlibrary::global("minigameBalloonResourcesPath").stringOr("assets.Minigames.MinigameBalloon.");
    auto sheet = platform::display::loadSheetModule(path + "Game-sheet");
    using platform::display::SpriteSequence;
    b->area_ =
        platform::display::Sprite::create(sheet, {SpriteSequence{"default", {}, {"bubble1"}, 100, 1, {}},
                                                  SpriteSequence{"exploded", {}, {"bubble2"}, 100, 1, {}}});
    b->area_->setName("area");
    b->insert(b->area_);
    // Turns the radii into scales of this picture. If it is 200 wide, half is 100, and the default
    // radii 28 and 160 give scales 0.28 and 1.6.
    const double half = b->area_->width() / 2;
    b->minScale_ = params.minRadius / half;
    b->maxScale_ = params.maxRadius / half;
    b->area_->setScale(b->minScale_, b->minScale_);
    b->setRotation(uniform() * 360);

    vxlibrary::VXStateMachine::addStateMachine(*b, BalloonStates::definition());
    vxlibrary::GameObjectCallbacks cbs;
    cbs.onStart = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Balloon&>(o).onStart(); };
    cbs.onStop = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Balloon&>(o).onStop(); };
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    b->setGameObjectFeatures(std::move(cbs), std::move(names));
    return b;
}

void Balloon::initCache() {
    Pool<Balloon>::init();
}
// The params count only when a new balloon is made; a parked one comes back with the scales it was
// created with.
std::shared_ptr<Balloon> Balloon::newBalloon(const Params& params) {
    if (auto b = Pool<Balloon>::take()) return b;
    return create(params);
}
bool Balloon::addToCache(const std::shared_ptr<Balloon>& balloon) {
    return Pool<Balloon>::park(balloon);
}
void Balloon::cleanupCache() {
    Pool<Balloon>::cleanup();
}

void Balloon::discard() {
    removeBody();
    removeSelf();
}

// Only the pointer is replaced: an object added earlier stays in contentGroup_, so take it out
// with removeContent() first. A null object clears the pointer and inserts nothing.
void Balloon::addContent(const platform::display::DisplayObjectRef& object) {
    content_ = object;
    if (object) contentGroup_->insert(object);
}

// The local reference keeps the object alive while it leaves the group. Returns null when there
// was no content.
platform::display::DisplayObjectRef Balloon::removeContent() {
    auto c = std::move(content_);
    content_.reset();
    if (c) c->removeSelf();
    return c;
}

// The absolute value keeps the radius positive under a mirrored scale. A picture 200 wide at scale
// 0.28 gives 28.
double Balloon::radius() const {
    return area_->width() * std::abs(area_->xScale()) / 2;
}

// Position (100, 200) with offset (10, -20) draws the centre at (90, 220). Both inputs are kept,
// as the drawn point alone could not give them back.
void Balloon::setGeometry(platform::display::Point position, platform::display::Point offset) {
    position_ = position;
    offset_ = offset;
    setPosition(position.x - offset.x, position.y - offset.y);
}

void Balloon::onStart() {
    resetState();
    // The flag keeps a second start without a stop between from registering the handler twice.
    if (!pinging_) {
        vxlibrary::VXNotification::shared()->registerHandler(kPingBalloonNotification,
                                                             Value(shared_from_this()), pingHandler());
        pinging_ = true;
    }
}

void Balloon::onStop() {
    if (pinging_) {
        vxlibrary::VXNotification::shared()->deregister(kPingBalloonNotification, Value(shared_from_this()));
        pinging_ = false;
    }
}

// On a balloon already fixed or popping the input has no row, so neither callback is called.
void Balloon::complete(Callback onStart, Callback onComplete) {
    transitionWithInput(Value(kBalloonStateComplete), callbacks(std::move(onStart), std::move(onComplete)));
}

void Balloon::explode(Callback onStart, Callback onComplete) {
    transitionWithInput(Value(kBalloonStateExplode), callbacks(std::move(onStart), std::move(onComplete)));
}

// The replaced tween's `then` must not be relied on; only a tween that reaches its end calls it.
void Balloon::scaleTo(double sx, double sy, double time, std::function<void()> then) {
    TweenParams p;
    p.xScale = sx;
    p.yScale = sy;
    p.time = time;
    if (then) p.onComplete = [then = std::move(then)](const Value&) { then(); };
    startTransition(kScaleTransition,
                    vxlibrary::VXTransitionImproved::shared()->to(Value(area_), std::move(p)));
}

// Sets alpha, sequence and scale afresh, because a reused balloon may arrive with the burst
// picture at twice its size. With the default radii the growth covers 132 units in 4 s, on average
// 33 a second.
void Balloon::enterInflating() {
    area_->setAlpha(0.5);
    area_->setSequence("default");
    area_->setScale(minScale_, minScale_);
    // The tween's callback holds the balloon weakly, so a pending growth does not keep a dropped
    // balloon alive.
    std::weak_ptr<Balloon> weak = std::static_pointer_cast<Balloon>(shared_from_this());
    scaleTo(maxScale_, maxScale_, kInflateTime, [weak] {
        if (auto b = weak.lock())
            (void)vxlibrary::VXNotification::shared()->notify(
                kBalloonNotification, {Value(Table::record({{"phase", "maxScale"}, {"target", Value(b)}}))});
    });
    playSound(soundKeys().kSFXInflate);
}

void Balloon::enterFixed(const Value& params) {
    auto self = std::static_pointer_cast<Balloon>(shared_from_this());
    // onStart sees the balloon before it has its new body; onComplete, below, runs once the body
    // is in place and the wobble has begun.
    call(params, "onStart", self);
    area_->setAlpha(1);
    auto& world = platform::Runtime::current().physics();
    // With no started world the balloon gets no body, but it still wobbles, sounds and calls back.
    if (world.isStarted()) {
        platform::physics::FixtureDef fixture;
        // Read before the wobble starts, so the circle matches the resting size and not a squashed
        // one. The density follows from the same radius.
        fixture.radius = radius();
        fixture.density = unitMassDensity(fixture.radius);
        fixture.bounce = 0.3;
        fixture.friction = 0.1;
        removeBody();
        body_ = Utils::addBody(self, {platform::physics::BodyType::Dynamic, {fixture}});
        BodyIds::set(body_, kBodyIdBalloon, self);
    }
    playBounceAnimation();
    call(params, "onComplete", self);
    playSound(soundKeys().kSFXCompleteBalloon);
}

void Balloon::enterPopping(const Value& params) {
    auto self = std::static_pointer_cast<Balloon>(shared_from_this());
    area_->setSequence("exploded");
    call(params, "onStart", self);
    std::weak_ptr<Balloon> weak = self;
    TweenParams p;
    // The target is twice the scale at this moment, so a balloon popped halfway at 0.8 bursts to
    // 1.6.
    p.xScale = area_->xScale() * 2;
    p.yScale = area_->yScale() * 2;
    p.alpha = 0;
    p.time = 200;
    // Keeps the callback table alive until the tween ends, 200 ms after this handler has returned.
    TableRef keep = params.tableOr();
    p.onComplete = [weak, keep](const Value&) {
        auto b = weak.lock();
        if (!b) return;
        // The spin has no end of its own, so it is cancelled before onComplete, which may park or
        // discard the balloon.
        b->cancelTransition(Value(kRotateTransition));
        call(Value(keep), "onComplete", b);
    };
    startTransition(kScaleTransition,
                    vxlibrary::VXTransitionImproved::shared()->to(Value(area_), std::move(p)));
    TweenParams spin;
    spin.rotation = 360;
    spin.delta = true;
    spin.time = 1500;
    spin.loopCount = -1;
    startTransition(kRotateTransition,
                    vxlibrary::VXTransitionImproved::shared()->to(Value(area_), std::move(spin)));
    playSound(soundKeys().kSFXPopBalloon);
}

// Clearing body_ makes a repeated call return at once, which lets exit, parking, discarding and
// enterFixed() all call it freely.
void Balloon::removeBody() {
    if (!body_) return;
    BodyIds::forget(body_);
    body_->removeSelf();
    body_.reset();
}

void Balloon::playBounceAnimation() {
    const double sx = area_->xScale(), sy = area_->yScale();
    const int k = static_cast<int>(platform::Runtime::current().random().range(2, 4));
    // One step after another under the scale name; a later scale change ends the chain.
    auto steps = std::make_shared<std::vector<std::pair<double, double>>>();
    // Each factor is applied to the starting scale, not to the step before, so errors do not add
    // up. From scale 1, a round goes to 0.9 to 0.95 wide and 1.05 to 1.15 high, then the other way
    // round. Three rounds make 7 steps, 1400 ms in all.
    for (int i = 0; i < k; ++i) {
        steps->push_back({sx * (0.9 + 0.05 * uniform()), sy * (1.05 + 0.1 * uniform())});
        steps->push_back({sx * (1.05 + 0.1 * uniform()), sy * (0.9 + 0.05 * uniform())});
    }
    // Ends on the exact starting scale, so radius() again agrees with the body.
    steps->push_back({sx, sy});
    std::weak_ptr<Balloon> weak = std::static_pointer_cast<Balloon>(shared_from_this());
    auto run = std::make_shared<std::function<void(std::size_t)>>();
    // The function refers to itself weakly, as a strong reference would be a cycle that is never
    // freed. The pending tween's callback holds the strong one, so the chain lives just as long as
    // a step is waiting.
    std::weak_ptr<std::function<void(std::size_t)>> weakRun = run;
    *run = [weak, steps, weakRun](std::size_t i) {
        auto b = weak.lock();
        auto next = weakRun.lock();
        if (!b || !next || i >= steps->size()) return;
        const auto [x, y] = (*steps)[i];
        b->scaleTo(x, y, 200, [next, i] { (*next)(i + 1); });
    };
    (*run)(0);
}

}  // namespace Screens::ScreenMinigameBalloon
