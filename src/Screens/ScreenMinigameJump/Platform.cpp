/*
 * Makes the platforms the pet jumps on and recycles their pictures through a pool kept per
 * runtime. A platform is a group holding a picture, a static physics body and a two-state machine;
 * being touched hides the picture and shortly afterwards switches the body off. Pictures are
 * borrowed in create() and parked again on removal, while body and group are made afresh each
 * time. The pool is filled before play and emptied when the stage finishes.
 */
#include "Screens/ScreenMinigameJump/Platform.hpp"

#include "Screens/ScreenMinigameJump/GameShapes.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump/SpritePlatform.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXCache.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameJump {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;
namespace physics = platform::physics;

namespace {

// The picture pool: one cache under kCharacterTypeHigherJump, whatever type asks.
struct PicturePool : vxlibrary::Caches {
    PicturePool() { (void)addCacheForId(Value(kCharacterTypeHigherJump), Platform::kCacheSize); }
};

PicturePool& pool() {
    return *platform::Runtime::current().cache<PicturePool>();
}

// Parks the picture, or drops it for good when the pool is full.
void park(const DisplayObjectRef& picture) {
    if (!picture) return;
    auto& root = platform::Runtime::current().stage().root();
    // Moves the picture out of its platform's group, so that it outlives the platform while it
    // waits, hidden, in the pool.
    root->insert(picture);
    picture->setVisible(false);
    if (!pool().addObjectToCacheId(Value(kCharacterTypeHigherJump), Value(picture))) picture->removeSelf();
}

TableRef defaults() {
    return Table::record(
        {{"type", kPlatformTypeNormal},
         {"tiles", 50},
         {"holes", Table::make()},
         {"enemies", Table::make()},
         {"groundOffset", Table::record({{"left", 0}, {"right", 0}, {"top", 2}, {"bottom", 0}})},
         {"sensorOffset", Table::record({{"left", 0}, {"right", 0}, {"top", 0}, {"bottom", -2}})},
         {"jump", -700}});
}

const vxlibrary::MachineDefinitionRef& machine() {
    // One definition serves all platforms, so it must hold no state of a single one; the handler
    // gets its platform from the machine it is passed.
    static const vxlibrary::MachineDefinitionRef definition = [] {
        auto d = std::make_shared<vxlibrary::MachineDefinition>();
        d->initialState = Value(kPlatformStateDefault);
        d->states[Value(kPlatformStateDefault)].transitionTable[Value(kPlatformInputTouched)] =
            vxlibrary::Transition(Value(kPlatformStateTouched));
        auto& touched = d->states[Value(kPlatformStateTouched)];
        touched.onEnter = [](vxlibrary::StateMachine& m, const Value&) {
            auto& p = dynamic_cast<Platform&>(m);
            if (p.sprite()) p.sprite()->setVisible(false);
            p.deactivate();
        };
        // The default state has no onEnter, so this transition alone neither shows the picture nor
        // switches the body on.
        touched.transitionTable[Value(kPlatformInputDefault)] =
            vxlibrary::Transition(Value(kPlatformStateDefault));
        return vxlibrary::MachineDefinitionRef(d);
    }();
    return definition;
}

TableRef jumpTypeConfiguration() {
    return Table::record({{"friction", 1},
                          {"bounce", 0.2},
                          {"density", 2},
                          {"categoryBits", 4},
                          {"maskBits", 3},
                          {"jump", -700}});
}

}  // namespace

Platform::~Platform() = default;

std::shared_ptr<Platform> Platform::create(const TableRef& params) {
    auto p = std::make_shared<Platform>(Private{});
    p->configuration_ = vxlibrary::VXTable::insertDefaultKeys(params ? params : Table::make(), defaults());
    // The type is fixed here, whatever the record's type says, and the body's shape below goes by
    // the same constant.
    p->type_ = kPlatformTypeNormal;
    p->typeConfiguration_ = jumpTypeConfiguration();
    p->bodyId_ = kBodyPlatform;
    // The records queued by the pattern stage name no jump, so their platforms get -700.
    p->jump_ = p->configuration_->get("jump").numberOr(-700);
    p->imageGroup_ = platform::display::Group::create();
    p->insert(p->imageGroup_);

    DisplayObjectRef picture;
    Value parked = pool().getObjectFromCacheId(Value(kCharacterTypeHigherJump));
    // Null when the pool had nothing to give; a new picture is then made, so an empty pool costs
    // time but does not fail.
    picture = parked.asObjectOf<DisplayObject>();
    if (picture)
        picture->setVisible(true);
    else
        picture = SpritePlatform::create();
    // A pooled picture comes from the root group and must be set back to the platform's own
    // origin.
    picture->setPosition(0, 0);
    p->sprite_ = picture;
    p->insert(picture);

    physics::BodyDef def{physics::BodyType::Static, GameShapes::fixtures(kPlatformTypeNormal)};
    p->body_ = Utils::addBody(p, def);
    vxlibrary::VXStateMachine::addStateMachine(*p, machine());
    return p;
}

void Platform::initCaches() {
    // Pictures beyond the pool's capacity are removed by park(), so a repeated call does not grow
    // the pool.
    for (int i = 0; i < kCacheSize; ++i) park(SpritePlatform::create());
}

void Platform::cleanCaches() {
    pool().cleanupAllCaches([](const Value& v) {
        if (auto o = v.asObjectOf<DisplayObject>()) o->removeSelf();
    });
}

std::size_t Platform::cachedPictures() {
    auto cache = pool().getCacheForId(Value(kCharacterTypeHigherJump));
    return cache ? cache->objects().size() : 0;
}

void Platform::activate() {
    if (!body_) return;
    body_->setActive(true);
    body_->setAwake(true);
}

// Returns with the body still live; the timer switches it off a moment later. An activate() made
// before the timer fires is therefore undone by it. The weak pointer and the body check cover a
// platform that has gone in the meantime.
void Platform::deactivate() {
    std::weak_ptr<Platform> weak = std::static_pointer_cast<Platform>(shared_from_this());
    startTimer(1, [weak](const vxlibrary::TimerEvent&) {
        auto p = weak.lock();
        if (!p || !p->body_) return;
        p->body_->setAwake(false);
        p->body_->setActive(false);
    });
}

void Platform::addPlatformImagesToCache() {
    if (!sprite_) return;
    // Emptying sprite_ before parking makes a second call do nothing, so one picture cannot enter
    // the pool twice.
    auto picture = std::move(sprite_);
    sprite_ = nullptr;
    park(picture);
}

void Platform::removeFromStage() {
    // The picture must leave first, or it would go down with the group in removeSelf(). Stopping
    // the timers drops a pending deactivation before the body is removed, and clearing body_ turns
    // later activate() calls into no-ops.
    addPlatformImagesToCache();
    stopAllTimers();
    cancelAllTransitions();
    if (body_) body_->removeSelf();
    body_ = nullptr;
    removeSelf();
}

}  // namespace Screens::ScreenMinigameJump
