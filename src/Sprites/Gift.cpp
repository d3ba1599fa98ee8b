/*
 * Runs each gift box as a state machine: the initial state flies it in, the closed state shakes it
 * at random intervals and the open state plays the smoke. Touches and tween completions feed the
 * machine, and its enter and exit handlers start and stop the effects. A box reports its opening
 * through the notification centre, where the spawner listens and drops the box from its set. The
 * spawner also looks for a clear place for a box and keeps the boxes ordered by y. Tween and timer
 * callbacks hold weak pointers, so a late one does nothing once its box has gone.
 */
#include "Sprites/Gift.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Sprites {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::TweenParams;
using vxlibrary::VXTransitionImproved;

namespace {

// The shake's timer and tweens run under fixed names so that leaving the closed state can stop
// them by name.
constexpr const char* kShakeTimer = "kGiftShakeTimerId";
constexpr const char* kShakeTween = "kGiftShakeTransitionId";
constexpr const char* kSquashTween = "moveBodyUpDownTransitionId";

// The fallbacks given by the callers describe a 320 by 480 screen with its centre at (160, 240).
double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}
double random() {
    return platform::Runtime::current().random().uniform();
}

// Null when the machine is not a Gift, which is why the state handlers test the result.
Gift* giftOf(vxlibrary::StateMachine& machine) {
    return dynamic_cast<Gift*>(&machine);
}

// The box must already be owned by a shared_ptr, as it is once create() has made it.
std::weak_ptr<Gift> weakOf(Gift& gift) {
    return std::static_pointer_cast<Gift>(gift.shared_from_this());
}

// Params that are no table, or lack the flag, mean an animated arrival.
bool notAnimated(const Value& params) {
    TableRef p = params.tableOr();
    return p && (*p)["notAnimated"].truthy();
}

}  // namespace

Gift::Gift() = default;

// Nothing moves and no touch is heard after this alone: onStart resets the machine and adds the
// touch listener, so a box has to be positioned and then started.
std::shared_ptr<Gift> Gift::create(const TableRef& prize) {
    auto gift = std::make_shared<Gift>();
    gift->data_ = prize ? prize : Table::make();
    if ((*gift->data_)["style"].isNil()) gift->data_->set("style", 1);
    const std::string path = vxlibrary::global("giftResourcesPath").stringOr("assets.Gift.");
    auto sheet = platform::display::loadSheetModule(path + "Gift-sheet");
    int style = static_cast<int>((*gift->data_)["style"].numberOr(1));
    // The fallback concerns the picture only: style 9 is drawn as giftbox1 while the data table
    // still says 9.
    if (style < 1 || style > 6) style = 1;
    using platform::display::SpriteSequence;
    // The smoke sequence plays once, so it reaches the "ended" phase that the opening waits for.
    // Naming smoke3 twice holds the last puff for two of the four equal steps, 150 of the 300.
    gift->sprite_ = platform::display::Sprite::create(
        sheet, {SpriteSequence{kGiftIdleSequence, {}, {"giftbox" + std::to_string(style)}, 0, 1, {}},
                SpriteSequence{kGiftOpenSequence, {}, {"smoke1", "smoke2", "smoke3", "smoke3"}, 300, 1, {}}});
    if (gift->sprite_) {
        // The box stands on a point 65 below its centre; it turns and squashes about it.
        gift->sprite_->setReference(0, 65);
        gift->sprite_->setPosition(0, 0);
        gift->insert(gift->sprite_);
    }
    // The sheet's box is half the pet's height: drawn smaller, it finds floor beside or below the
    // pet without hiding it. The box stands on its point, so it shrinks towards it.
    gift->setScale(kGiftBoxScale, kGiftBoxScale);

    // The machine's handlers need the box itself, so the states are wired here.
    auto def = std::make_shared<vxlibrary::MachineDefinition>();
    // The only ways are initial to closed, closed to open and open to closed. A tap on a box still
    // in the air, or on one already open, has no entry to follow.
    def->initialState = Value(kGiftStateInitial);
    def->states[Value(kGiftStateInitial)].transitionTable[Value(kGiftStateClosed)] = Value(kGiftStateClosed);
    def->states[Value(kGiftStateClosed)].transitionTable[Value(kGiftStateOpen)] = Value(kGiftStateOpen);
    def->states[Value(kGiftStateOpen)].transitionTable[Value(kGiftStateClosed)] = Value(kGiftStateClosed);
    // An unanimated box goes straight on to closed; otherwise arrive() makes that transition when
    // the box lands.
    def->states[Value(kGiftStateInitial)].onEnter = [](vxlibrary::StateMachine& m, const Value& params) {
        Gift* g = giftOf(m);
        if (!g) return;
        if (notAnimated(params))
            m.transitionWithInput(Value(kGiftStateClosed));
        else
            g->arrive();
    };
    def->states[Value(kGiftStateClosed)].onEnter = [](vxlibrary::StateMachine& m, const Value&) {
        Gift* g = giftOf(m);
        if (!g || !g->sprite_) return;
        g->sprite_->setSequence(kGiftIdleSequence);
        g->sprite_->play();
        g->shake();
    };
    // The box may be left in the middle of a swing or of the pause between shakes. Both are ended
    // and the rotation is set back to 0; a surviving timer would shake a box that is opening.
    def->states[Value(kGiftStateClosed)].onExit = [](vxlibrary::StateMachine& m, const Value&) {
        Gift* g = giftOf(m);
        if (!g) return;
        if (g->sprite_) g->sprite_->setRotation(0);
        g->cancelTransition(Value(kShakeTween));
        g->stopTimer(Value(kShakeTimer));
    };
    def->states[Value(kGiftStateOpen)].onEnter = [](vxlibrary::StateMachine& m, const Value&) {
        if (Gift* g = giftOf(m)) g->startOpening();
    };
    // Applies when the box is closed again while its smoke still plays: letting go of the listener
    // keeps endOpening() from hiding the box and posting "didOpen".
    def->states[Value(kGiftStateOpen)].onExit = [](vxlibrary::StateMachine& m, const Value&) {
        Gift* g = giftOf(m);
        if (g && g->smoke_.active()) {
            g->smoke_.reset();
            if (g->sprite_) g->sprite_->setVisible(true);
        }
    };
    vxlibrary::VXStateMachine::addStateMachine(*gift, def);

    std::weak_ptr<Gift> weak = gift;
    vxlibrary::GameObjectCallbacks callbacks;
    callbacks.onStart = [weak](vxlibrary::GameObject&, const platform::Values& args) {
        auto g = weak.lock();
        if (!g) return;
        // The first start argument becomes the params of the initial state, which is how
        // notAnimated gets there.
        g->resetState(args.empty() ? Value() : args[0]);
        g->touches_ = g->addEventListener("touch", [weak](const TableRef& e) {
            auto box = weak.lock();
            return box ? box->touch(e) : false;
        });
    };
    callbacks.onStop = [weak](vxlibrary::GameObject&, const platform::Values&) {
        if (auto g = weak.lock()) g->touches_.reset();
    };
    gift->setGameObjectFeatures(std::move(callbacks), {});
    return gift;
}

// The box itself travels as the target, which tells the spawner which one has opened.
void Gift::post(const char* phase) {
    (void)vxlibrary::VXNotification::shared()->notify(
        kGiftNotification, {Value(Table::record({{"phase", phase}, {"target", Value(shared_from_this())}}))});
}

bool Gift::touch(const TableRef& event) {
    auto& input = platform::Runtime::current().input();
    const int id = static_cast<int>((*event)["id"].numberOr(0));
    const std::string phase = (*event)["phase"].stringOr("");
    // A finger that came down on the floor or the pet and slides over the box is not a tap on it.
    if (phase == "began")
        touchesBegun_.insert(id);
    else if (!touchesBegun_.contains(id))
        return false;
    auto self = std::static_pointer_cast<Gift>(shared_from_this());
    // With the focus set, the finger's later events come to the box even when it slides off, so
    // "ended" or "cancelled" arrives here to release it.
    input.setFocus(self, id);
    auto centre = vxlibrary::VXNotification::shared();
    if (phase == "began" || phase == "moved") {
        (void)centre->notify("kSetEyeFocusNotification", {Value(Table::record({{"x", x()}, {"y", y()}}))});
    } else if (phase == "ended") {
        // Touch ids are used again. An id left in the set would make a later finger that merely
        // slides over the box look as if it had begun there.
        touchesBegun_.erase(id);
        input.setFocus(nullptr, id);
        (void)centre->notify("kResetEyeFocusNotification", {});
        transitionWithInput(Value(kGiftStateOpen));
    } else if (phase == "cancelled") {
        touchesBegun_.erase(id);
        input.setFocus(nullptr, id);
        (void)centre->notify("kResetEyeFocusNotification", {});
    }
    return true;
}

// The present position is taken as the landing place, so the box must be placed before it is
// started. The flight lasts 375 up and 750 down, 1125 in all.
void Gift::arrive() {
    constexpr double T = 1500;
    const double x0 = x(), y0 = y();
    const double cx = screen("centerX", 160), cy = screen("centerY", 240);
    const double off = screen("screenWidth", 320) * 0.5 + 50 + 50 * random();
    // For x0 = 200 on a 320 wide screen off lies between 210 and 260, so the box starts at x -50
    // to -100, outside the left edge. The peak height is drawn between y 90 and 190 when cy is
    // 240.
    const double startX = x0 > cx ? cx - off : cx + off;
    const double midX = (startX + x0) / 2;
    const double peakY = cy - 150 + 100 * random();
    setPosition(startX, y0);
    auto weak = weakOf(*this);
    auto& tweens = *VXTransitionImproved::shared();

    // Height and sideways motion are two separate chains with the same two durations, so the box
    // is at midX at its peak and reaches x0 as it settles.
    TweenParams up;
    up.y = peakY;
    up.time = T / 4;
    up.transition = "outQuad";
    up.onComplete = [weak, y0, T](const Value&) {
        auto g = weak.lock();
        if (!g) return;
        TweenParams down;
        down.y = y0;
        down.time = T / 2;
        down.transition = "outBounce";
        // The standard outBounce curve touches down at about 0.36, 0.73 and 0.91 of its time, so
        // each squash starts just ahead of an impact: at 240, 525 and 675 of the 750.
        for (double f : {0.32, 0.7, 0.9})
            down.onFrac.push_back({f, [weak](const Value&, double) {
                                       if (auto box = weak.lock()) box->squash();
                                   }});
        down.onComplete = [weak](const Value&) {
            auto box = weak.lock();
            if (!box) return;
            // The box is closed before landed is called, so the callback finds it in its resting
            // state and may move it.
            box->transitionWithInput(Value(kGiftStateClosed));
            if (box->landed) box->landed(*box);
        };
        g->startTransition(VXTransitionImproved::shared()->to(Value(g), std::move(down)));
    };
    startTransition(tweens.to(Value(shared_from_this()), std::move(up)));

    TweenParams across;
    across.x = midX;
    across.time = T / 4;
    across.onComplete = [weak, x0, T](const Value&) {
        auto g = weak.lock();
        if (!g) return;
        TweenParams rest;
        rest.x = x0;
        rest.time = T / 2;
        g->startTransition(VXTransitionImproved::shared()->to(Value(g), std::move(rest)));
    };
    startTransition(tweens.to(Value(shared_from_this()), std::move(across)));
}

// Works on the sprite, not on the group, so the group's own scale of 0.6 is untouched. The box
// goes wide and low, then narrow and tall, then back to 1, in three steps of 100.
void Gift::squash() {
    if (!sprite_) return;
    auto weak = weakOf(*this);
    // Three steps under one name, each begun when the one before ends.
    auto step = std::make_shared<std::function<void(int)>>();
    // The function refers to itself weakly, since a strong capture would form a cycle that is
    // never freed.
    std::weak_ptr<std::function<void(int)>> self = step;
    *step = [weak, self](int i) {
        static constexpr double scales[3][2] = {{1.05, 0.95}, {0.95, 1.05}, {1, 1}};
        auto g = weak.lock();
        if (!g || i > 2) return;
        TweenParams p;
        p.xScale = scales[i][0];
        p.yScale = scales[i][1];
        p.time = 100;
        p.transition = "outBack";
        p.onComplete = [next = self, i](const Value&) {
            if (auto n = next.lock()) (*n)(i + 1);
        };
        g->startTransition(kSquashTween, VXTransitionImproved::shared()->to(Value(g->sprite_), std::move(p)));
    };
    // This member is what keeps the step alive after the return; without it the chain would stop
    // after its first tween. A new squash replaces it, and an older chain then finds its weak
    // pointer empty and goes no further.
    squashStep_ = step;
    (*step)(0);
}

// One round tilts to -r, swings between the two sides, returns to 0 and waits, and the timer then
// calls shake() again with fresh draws. The tilt is 1 to 5 degrees and the pause 1000 to 6000.
void Gift::shake() {
    if (!sprite_) return;
    const double r = 1 + 4 * random();
    const double time = 150;
    const double pause = 1000 + 5000 * random();
    const auto loops = platform::Runtime::current().random().range(1, 5);
    auto weak = weakOf(*this);
    auto tween = [weak](TweenParams p) {
        if (auto g = weak.lock())
            g->startTransition(kShakeTween,
                               VXTransitionImproved::shared()->to(Value(g->sprite_), std::move(p)));
    };
    TweenParams first;
    first.rotation = -r;
    // The first tilt covers r and a swing covers 2r, so half the time keeps the pace even: with r
    // = 4, 4 degrees in 75 and then 8 in 150.
    first.time = time / 2;
    // These handlers run after shake() has returned, so they capture its locals by copy.
    first.onComplete = [=](const Value&) {
        TweenParams swing;
        swing.rotation = r;
        swing.time = time;
        swing.loopCount = loops;
        swing.loopDirection = vxlibrary::LoopDirection::Bounce;
        swing.onComplete = [=](const Value&) {
            TweenParams back;
            // Works from either side, so it does not matter where the last swing ended.
            back.rotation = 0;
            back.time = time / 2;
            back.onComplete = [weak, pause](const Value&) {
                if (auto g = weak.lock())
                    g->startTimer(Value(kShakeTimer), pause,
                                  vxlibrary::TimerCallback([weak](const vxlibrary::TimerEvent&) {
                                      if (auto box = weak.lock()) box->shake();
                                  }));
            };
            tween(std::move(back));
        };
        tween(std::move(swing));
    };
    tween(std::move(first));
}

void Gift::startOpening() {
    post("willOpen");
    if (!sprite_) return;
    sprite_->setSequence(kGiftOpenSequence);
    auto weak = weakOf(*this);
    // An active smoke_ marks an opening in progress; both endOpening() and the open state's exit
    // go by it.
    smoke_ = sprite_->addEventListener("sprite", [weak](const TableRef& e) {
        if ((*e)["phase"].stringOr("") != "ended") return false;
        // Letting go of the listener inside its own call waits for the frame's end.
        platform::Runtime::current().defer([weak] {
            if (auto g = weak.lock()) g->endOpening();
        });
        return false;
    });
    sprite_->play();
}

void Gift::endOpening() {
    // The box may have left the open state between the deferral and this call. Its exit has then
    // dropped the listener, and the box must be neither hidden nor announced as opened.
    if (!smoke_.active()) return;
    smoke_.reset();
    if (sprite_) sprite_->setVisible(false);
    post("didOpen");
}

// ---- spawner

GiftSpawner::GiftSpawner() = default;

std::shared_ptr<GiftSpawner> GiftSpawner::create() {
    auto spawner = std::make_shared<GiftSpawner>();
    std::weak_ptr<GiftSpawner> weak = spawner;
    // One function serves every spawner: it captures none and reads the registered spawner from
    // argument 0 and the posted table from argument 2. "willOpen" is passed over, so a box stays
    // counted until its smoke has ended.
    static const auto onGift = platform::makeFunction([](const platform::Values& args) {
        auto self = args.empty() ? nullptr : args[0].asObjectOf<GiftSpawner>();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (!self || !payload || (*payload)["phase"] != Value("didOpen")) return;
        if (auto gift = (*payload)["target"].asObjectOf<Gift>()) self->removeGift(gift);
    });
    vxlibrary::GameObjectCallbacks callbacks;
    callbacks.onStart = [weak](vxlibrary::GameObject&, const platform::Values& args) {
        auto s = weak.lock();
        if (!s) return;
        TableRef params = args.empty() ? nullptr : args[0].tableOr();
        TableRef list = params ? (*params)["gifts"].tableOr() : nullptr;
        // Boxes listed in the start params appear in place at once, without the flight.
        if (list)
            for (const Value& prize : list->listPart()) s->addGift(prize.tableOr(), true);
        vxlibrary::VXNotification::shared()->registerHandler(kGiftNotification, Value(s), onGift);
    };
    callbacks.onStop = [weak](vxlibrary::GameObject&, const platform::Values&) {
        if (auto s = weak.lock())
            vxlibrary::VXNotification::shared()->deregister(kGiftNotification, Value(s));
    };
    spawner->setGameObjectFeatures(std::move(callbacks), {});
    return spawner;
}

namespace {

using platform::display::Bounds;

// Empty bounds meet nothing, and touching edges do not count: a box ending at x 100 is clear of
// one starting at 100.
bool meets(const Bounds& a, const Bounds& b) {
    return !a.empty && !b.empty && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

bool meetsAny(const Bounds& box, const std::vector<Bounds>& areas) {
    return std::any_of(areas.begin(), areas.end(), [&](const Bounds& a) { return meets(box, a); });
}

// A place on the arc below the pet.
platform::display::Point drawPlace() {
    // On a screen 480 high the second argument varies from 25 to 49, so boxes scatter in depth as
    // well as along the arc.
    const auto p =
        vxlibrary::VXMath::drawPointOnElipsis(125, 25 + random() * screen("screenHeight", 480) * 0.05,
                                              -0.2 * std::numbers::pi, -0.6 * std::numbers::pi, 0);
    return {screen("centerX", 160) + p.x, screen("centerY", 240) + 50 + p.y};
}

}  // namespace

// Tries twelve random draws first, then searches a grid for the free point nearest to the first
// draw. The grid is searched avoiding areas and boxes, then avoiding the areas alone. If that
// finds nothing either, the box goes to its first draw and may overlap.
void GiftSpawner::place(Gift& gift, const std::vector<Bounds>& areas) {
    constexpr int kDraws = 12;
    constexpr double kStep = 6;
    // The test moves the real box to measure its bounds there, so a failed try leaves it at the
    // tried point. Each way out of place() must therefore end with the box at the chosen position.
    auto clearAt = [&](platform::display::Point p, const std::vector<Bounds>& avoid) {
        gift.setPosition(p.x, p.y);
        const Bounds b = gift.contentBounds();
        const bool inside = b.xMin >= screen("screenLeft", 0) && b.xMax <= screen("screenRight", 320) &&
                            b.yMax <= screen("screenBottom", 480);
        return inside && !meetsAny(b, avoid);
    };
    // The other boxes are avoided too while there is room for that.
    std::vector<Bounds> withBoxes = areas;
    // The box being placed is skipped: one already in the set would meet its own bounds.
    for (const auto& other : gifts_)
        if (other.get() != &gift) withBoxes.push_back(other->contentBounds());

    const platform::display::Point first = drawPlace();
    if (clearAt(first, withBoxes)) return;
    for (int i = 1; i < kDraws; ++i)
        if (const auto p = drawPlace(); clearAt(p, withBoxes)) return;
    // The arc is covered: the free place nearest to the first draw, over the whole screen.
    for (const std::vector<Bounds>* avoid : {static_cast<const std::vector<Bounds>*>(&withBoxes), &areas}) {
        std::optional<platform::display::Point> best;
        double bestDistance = 0;
        for (double y = screen("screenTop", 0); y <= screen("screenBottom", 480); y += kStep)
            for (double x = screen("screenLeft", 0); x <= screen("screenRight", 320); x += kStep) {
                const double d = (x - first.x) * (x - first.x) + (y - first.y) * (y - first.y);
                // The cheap distance test comes before the measuring, and squared distances are
                // enough to compare. On a tie the point found first stays, the upper one and then
                // the left one.
                if (best && d >= bestDistance) continue;
                if (!clearAt({x, y}, *avoid)) continue;
                best = platform::display::Point{x, y};
                bestDistance = d;
            }
        if (best) {
            // The search went on past the best point, so the box has to be put back on it.
            gift.setPosition(best->x, best->y);
            return;
        }
    }
    gift.setPosition(first.x, first.y);
}

void GiftSpawner::clearAreas() {
    if (!keepClear_) return;
    const std::vector<Bounds> areas = keepClear_();
    // In screen order, not pointer order, so that the draws are the same in every run.
    std::vector<std::shared_ptr<Gift>> order(gifts_.begin(), gifts_.end());
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    bool moved = false;
    for (const auto& gift : order) {
        // A box in flight is still being tweened towards its old place; its landed callback checks
        // the areas when it comes down.
        if (gift->StateMachine::state() != Value(kGiftStateClosed)) continue;
        if (!meetsAny(gift->contentBounds(), areas)) continue;
        // Boxes are moved one at a time, so each avoids the new places of those moved before it.
        place(*gift, areas);
        moved = true;
    }
    if (moved) sortGifts();
}

std::shared_ptr<Gift> GiftSpawner::addGift(const TableRef& prize, bool notAnimated) {
    auto gift = Gift::create(prize);
    insert(gift);
    // A room that came while the box was in the air may have controls where it lands.
    std::weak_ptr<GiftSpawner> weak = std::static_pointer_cast<GiftSpawner>(shared_from_this());
    // Looks the areas up afresh at landing, as those read when the box was added may be out of
    // date.
    gift->landed = [weak](Gift& box) {
        auto self = weak.lock();
        if (!self || !self->keepClear_) return;
        const auto areas = self->keepClear_();
        if (!meetsAny(box.contentBounds(), areas)) return;
        self->place(box, areas);
        self->sortGifts();
    };
    if (keepClear_) {
        place(*gift, keepClear_());
    } else {
        const auto p = drawPlace();
        gift->setPosition(p.x, p.y);
    }
    // Starting comes after placing, because arrive() flies to wherever the box stands at this
    // moment.
    gift->gameObject_start({Value(Table::record({{"notAnimated", notAnimated}}))});
    gifts_.insert(gift);
    ++giftCount_;
    sortGifts();
    return gift;
}

void GiftSpawner::removeGift(const std::shared_ptr<Gift>& gift) {
    // The count falls only if the box was in the set, so a repeated notice or another spawner's
    // box leaves it alone. The box is not taken out of the display group here.
    if (gifts_.erase(gift)) --giftCount_;
}

void GiftSpawner::sortGifts() {
    std::vector<std::shared_ptr<Gift>> order(gifts_.begin(), gifts_.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a->y() < b->y(); });
    // Inserting a child again brings it to the front, so going by rising y draws a box at 300 over
    // one at 280.
    for (const auto& gift : order) insert(gift);
}

}  // namespace Sprites
