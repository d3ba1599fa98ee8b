/*
 * Drives the trampoline mat's animation from a three-state machine. Entering a state plays its
 * sequence; bounce also listens to the sprite, and the end of its sequence leads through a
 * deferred endBounce back to rest. The subscription spriteEvents_ lives only while a bounce is
 * under way, so it also tells endBounce whether its bounce still counts.
 */
#include "Screens/ScreenRoom1/BouncingBed.hpp"

#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

BouncingBed* bedOf(vxlibrary::StateMachine& machine) {
    return dynamic_cast<BouncingBed*>(&machine);
}

// Holds only the transitions, which form one cycle: rest, prepare, bounce, rest. The enter and
// exit handlers are added in create, a member, because they use the bed's private parts.
std::shared_ptr<vxlibrary::MachineDefinition> bedDefinition() {
    auto def = std::make_shared<vxlibrary::MachineDefinition>();
    const Value rest(BouncingBed::kStateRest), prepare(BouncingBed::kStatePrepare),
        bounce(BouncingBed::kStateBounce);
    def->initialState = rest;
    def->states[rest].transitionTable[prepare] = prepare;
    def->states[prepare].transitionTable[bounce] = bounce;
    def->states[bounce].transitionTable[rest] = rest;
    return def;
}

}  // namespace

BouncingBed::BouncingBed() = default;

TableRef BouncingBed::constants() {
    return Table::record({{"kStateRest", kStateRest},
                          {"kStatePrepare", kStatePrepare},
                          {"kStateBounce", kStateBounce},
                          {"kRestSequence", kRestSequence},
                          {"kPrepareSequence", kPrepareSequence},
                          {"kBounceSequence", kBounceSequence}});
}

std::shared_ptr<BouncingBed> BouncingBed::create(const ::Game::Context& context) {
    auto bed = std::make_shared<BouncingBed>();
    const std::string folder = context.constant("screenRoom1ResourcesFolder").stringOr("assets/ScreenRoom1/");
    const std::string path = context.constant("screenRoom1ResourcesPath").stringOr("assets.ScreenRoom1.");
    if (auto frame = context.style()->newImage({.name = "toy3_0",
                                                .imageSheet = folder + "BouncingBed-sheet.png",
                                                .sheetInfo = path + "BouncingBed-sheet"}))
        bed->insert(frame);
    auto sheet = platform::display::loadSheetModule(path + "BouncingBed-sheet");
    using platform::display::SpriteSequence;
    // Neighbouring sequences share a frame, so the mat does not jump between states: prepare ends
    // on toy3_1, where bounce begins, and bounce ends on toy3_3, the rest frame.
    bed->sprite_ = platform::display::Sprite::create(
        sheet, {SpriteSequence{kRestSequence, {}, {"toy3_3"}, 0, 1, {}},
                SpriteSequence{kPrepareSequence, {}, {"toy3_3", "toy3_2", "toy3_1"}, 200, 1, {}},
                SpriteSequence{kBounceSequence,
                               {},
                               {"toy3_1", "toy3_2", "toy3_3", "toy3_4", "toy3_5", "toy3_4", "toy3_3"},
                               500,
                               1,
                               {}}});
    if (bed->sprite_) bed->insert(bed->sprite_);

    auto def = bedDefinition();
    def->states[Value(kStateRest)].onEnter = [](vxlibrary::StateMachine& m, const Value&) {
        if (auto* b = bedOf(m)) b->playSequence(kRestSequence);
    };
    def->states[Value(kStatePrepare)].onEnter = [](vxlibrary::StateMachine& m, const Value&) {
        if (auto* b = bedOf(m)) b->playSequence(kPrepareSequence);
    };
    def->states[Value(kStateBounce)].onEnter = [](vxlibrary::StateMachine& m, const Value& params) {
        auto* b = bedOf(m);
        if (!b) return;
        b->playSequence(kBounceSequence);
        if (!b->sprite_) return;
        // The bed owns the sprite and the subscription, so a strong reference captured in the
        // listener could keep the bed alive through its own members.
        std::weak_ptr<BouncingBed> weak = std::static_pointer_cast<BouncingBed>(b->shared_from_this());
        // The input's params are captured too, because the callback in them is needed only when
        // the sequence ends.
        b->spriteEvents_ = b->sprite_->addEventListener("sprite", [weak, params](const TableRef& e) {
            // Other sprite phases pass by; only the end of the sequence finishes the bounce.
            if ((*e)["phase"].stringOr("") != "ended") return false;
            // The listener goes with the state, which it leaves: after its own call has returned.
            platform::Runtime::current().defer([weak, params] {
                if (auto self = weak.lock()) self->endBounce(params);
            });
            return false;
        });
    };
    // However the bounce is left, its listener goes too, so a later sequence's end, such as that
    // of prepare, cannot be taken for the end of a bounce.
    def->states[Value(kStateBounce)].onExit = [](vxlibrary::StateMachine& m, const Value&) {
        if (auto* b = bedOf(m)) b->spriteEvents_.reset();
    };
    vxlibrary::VXStateMachine::addStateMachine(*bed, def);

    std::weak_ptr<BouncingBed> weak = bed;
    vxlibrary::GameObjectCallbacks callbacks;
    callbacks.onStart = [weak](vxlibrary::GameObject&, const platform::Values&) {
        if (auto b = weak.lock()) b->resetState();
    };
    // Stopping drops the listener but leaves the state as it is. A bed stopped in mid-bounce stays
    // in bounce, without running the callback, until a start resets it.
    callbacks.onStop = [weak](vxlibrary::GameObject&, const platform::Values&) {
        if (auto b = weak.lock()) b->spriteEvents_.reset();
    };
    bed->setGameObjectFeatures(std::move(callbacks), {});
    return bed;
}

// Does nothing when the sheet gave no sprite, so the state handlers can call it unchecked.
void BouncingBed::playSequence(const char* name) {
    if (!sprite_) return;
    sprite_->setSequence(name);
    sprite_->play();
}

void BouncingBed::endBounce(const Value& params) {
    // Only the bounce that is still under way ends here.
    if (state() != Value(kStateBounce) || !spriteEvents_.active()) return;
    // The callback is optional and runs before the transition, so it still finds the bed in
    // bounce, where a prepare input has no entry to follow.
    if (params.isTable())
        if (auto f = params.asTable()->get("callback"); f.isFunction()) (void)f.asFunction()->call({});
    transitionWithInput(Value(kStateRest));
}

}  // namespace Screens::ScreenRoom1
