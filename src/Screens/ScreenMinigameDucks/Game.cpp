/*
 * Runs a round in which the player flings a pet at pins in a physics world without gravity. create
 * hands over to init, which sets up walls, clock and the first ducks and leaves the start to a
 * timer. A drag ends in release; contacts then raise the score, and clock events watch for rest,
 * after which endOfThrow pays bonuses and a timer brings insertNewDucks. Pet and pins share the
 * list ducks_, while canTouch_ separates aiming from a throw under way. initiated_ tells resume
 * whether the clock and frame listeners belong back.
 */
#include "Screens/ScreenMinigameDucks/Game.hpp"

#include <cmath>
#include <stdexcept>

#include "Character/Character.hpp"
#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/MinigamePetCopy.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameDucks/ScreenMinigameDucks.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXText.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameDucks {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
namespace physics = platform::physics;

namespace {

std::string folder(const ::Game::Context& context, const char* global, const char* fallback) {
    return context.constant(global).stringOr(fallback);
}

TableRef minigameFrame(const ::Game::Context& context, const std::string& frame) {
    return Table::record(
        {{"name", frame},
         {"imageSheet",
          folder(context, "minigamesResourcesFolder", "assets/Minigames/") + "Minigames-sheet.png"},
         {"sheetInfo", folder(context, "minigamesResourcesPath", "assets.Minigames.") + "Minigames-sheet"}});
}

// What the module does once per runtime, as when first loaded: the shared sheet kept and the
// high-score store made sure of.
struct ModuleState {
    std::shared_ptr<const platform::display::ImageSheet> sheet;
};

platform::display::ImageSheetRef minigamesSheet(const ::Game::Context& context) {
    auto state = platform::Runtime::current().cache<ModuleState>();
    // The empty sheet doubles as the mark that the one-time work is still to be done, so the score
    // store is initialised in the same branch.
    if (!state->sheet) {
        state->sheet = platform::display::loadSheetModule(
            folder(context, "minigamesResourcesPath", "assets.Minigames.") + "Minigames-sheet");
        if (auto scores = context.scores()) scores->init();
    }
    return state->sheet;
}

// Wraps a member function as a notification handler. The first argument is expected to be the
// owner given at registration; with no arguments or another type of object the call does nothing.
platform::FunctionRef notificationMethod(void (Game::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto g = args.empty() ? nullptr : args[0].asObjectOf<Game>()) ((*g).*m)();
    });
}

// Pet and pins share this shape, so their radius and density are the same. Its category is the one
// the walls' mask lets through.
physics::FixtureDef duckFixture() {
    physics::FixtureDef f;
    f.radius = Game::kDuckRadius;
    f.density = 1;
    f.friction = 0.3;
    f.bounce = 1;
    return f;  // the engine's default filter: category 1, colliding with all
}

}  // namespace

Game::~Game() = default;

// Draws whole-number points until one lies at least kPinSpacing from the taken ones. After
// kPlacementDraws failures the last draw is returned as it is, so a crowded area can give
// overlapping pins but cannot hang the game.
platform::display::Point drawPinPosition(platform::Random& random,
                                         const std::vector<platform::display::Point>& taken,
                                         const PinArea& area) {
    platform::display::Point p;
    for (int draw = 1; draw <= Game::kPlacementDraws; ++draw) {
        p.x = static_cast<double>(random.range(area.xLow, area.xHigh));
        p.y = static_cast<double>(random.range(area.yLow, area.yHigh));
        bool clear = true;
        for (const auto& t : taken)
            if (std::hypot(t.x - p.x, t.y - p.y) < Game::kPinSpacing) {
                clear = false;
                break;
            }
        if (clear) break;
    }
    return p;
}

// The work is split between constructor and init because init and addEventListeners call
// shared_from_this, which needs a shared pointer that already owns the game.
std::shared_ptr<Game> Game::create(::Game::ContextRef context, const TableRef& configuration,
                                   PetFactory makePet) {
    if (!context) throw std::invalid_argument("Ducks: no game context");
    (void)minigamesSheet(*context);
    // The reference is taken before context is moved away below; the game then holds the context,
    // so the world can still be used through it.
    auto& world = context->physics();
    world.start();
    world.setGravity(0, 0);
    auto game = std::make_shared<Game>(Private{}, std::move(context));
    game->setName("ducksGame");
    game->makePet_ =
        makePet ? std::move(makePet)
                : PetFactory([context = game->contextRef()] { return newMinigamePetCopy(*context, 1); });
    game->init(configuration);
    game->addEventListeners();
    return game;
}

// Height of the release line in content coordinates. Since y grows downwards, a pet with a smaller
// y has crossed it.
double Game::lineY() const {
    return screen(context(), "centerY", 240) + kLineOffset;
}

// The order matters: insertNewDucks puts its objects into cameraGroup_, and resetVariables resets
// the chronometer, so both have to exist first.
void Game::init(const TableRef& configuration) {
    configuration_ = configuration;
    auto& world = context().physics();
    world.start();
    world.setGravity(0, 0);
    finished_ = false;

    const double sw = screen(context(), "screenWidth", 320);
    line_ = context().style()->newTiledImage(
        Table::record({{"image", minigameFrame(context(), "whitedashedline")},
                       {"tileOffsetX", 25},
                       {"width", sw - 35},
                       {"height", 5}}));
    if (line_) {
        line_->setName("dashedLine");
        line_->setPosition(screen(context(), "centerX", 160) + 0.5, lineY());
        insert(line_);
    }
    cameraGroup_ = platform::display::Group::create();
    cameraGroup_->setName("cameraGroup");
    insert(cameraGroup_);

    // Without a configuration or a clock entry in it, the chronometer is given an empty table in
    // place of null.
    TableRef clock = configuration ? (*configuration)["gameChronometer"].tableOr() : nullptr;
    chronometer_ = vxlibrary::VXChronometer::newChronometer(clock ? clock : Table::make());
    createWalls();
    resetVariables();
    ducks_.clear();
    insertNewDucks();

    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    // The round starts from the timer and not from here, so create can still register its
    // notifications first. The weak pointer keeps a pending timer from holding the game alive.
    startTimer(Value(kStartTimer), 0, [weak](const vxlibrary::TimerEvent&) {
        if (auto g = weak.lock()) g->startStep();
    });
}

void Game::startStep() {
    playSoundNamed("kSFXBowlingStart");
    addGameEventListeners();
    chronometer_->start();
    // From now on resume puts the clock and frame listeners back; before this point they have not
    // been added yet.
    initiated_ = true;
}

void Game::createWalls() {
    const double left = screen(context(), "screenLeft", 0), top = screen(context(), "screenTop", 0);
    const double sw = screen(context(), "screenWidth", 320), sh = screen(context(), "screenHeight", 480);
    const double bottom = screen(context(), "screenBottom", 480);
    struct Box {
        const char* name;
        double x, y, w, h;
    };
    // On a 320 by 480 screen with its origin at 0, the side walls stand at x 15 and 305, the top
    // wall at y 66 and the bottom wall at 464. The side walls are five screens long, so they reach
    // well past the visible part.
    const Box boxes[] = {{"leftWall", left + 15, -sh, 1, 5 * sh},
                         {"rightWall", left + sw - 15, -sh, 1, 5 * sh},
                         {"bottomWall", left, bottom - 16, sw, 1},
                         {"topWall", left, top + 66, sw, 1}};
    physics::FixtureDef f;
    f.density = 1;
    f.friction = 1;
    f.bounce = 0.5;
    // Walls are category 2 and accept category 1 alone, so they meet the ducks but not one
    // another.
    f.categoryBits = 2;
    f.maskBits = 1;
    for (const auto& b : boxes) {
        auto wall = platform::display::Rect::create(b.x, b.y, b.w, b.h);
        // Alpha 0 hides the rectangle, while its body still stops the ducks.
        wall->setFillColor(0, 0, 0, 0);
        wall->setName(b.name);
        insert(wall);
        walls_.push_back(wall);
        wallBodies_.push_back(Utils::addBody(wall, {physics::BodyType::Static, {f}}));
    }
}

// ---- throws

void Game::insertNewDucks() {
    // The finished throw: the touched pins and the pet go in a puff, the untouched pins stay.
    for (std::size_t i = ducks_.size(); i-- > 0;) {
        // The walk goes from the back, because erasing an element shifts those behind it. The pet
        // is cleared even when it touched nothing.
        DuckRef d = ducks_[i];
        if (d->touchCount <= 0 && d != character_) continue;
        // Read while the object is still in its groups, since the puff needs the place where it
        // was last shown.
        const auto at = d->object->localToContent({0, 0});
        ducks_.erase(ducks_.begin() + static_cast<std::ptrdiff_t>(i));
        if (d->pin) {
            d->pin->finish();
            removeDuck(d);
        } else {
            // Here the pet loses its joint, touch listener and body but stays on the display list;
            // the block after the loop stops its timers and takes the object off.
            dropJoint();
            petTouch_.reset();
            d->collisions.reset();
            if (d->body) d->body->removeSelf();
            d->body.reset();
        }
        puffAt(at.x, at.y);
    }
    // The next throw's contacts start again at 10 points.
    touchCount_ = 0;
    // Back to full alpha after the dimming done when the pet was picked up.
    post(kAlphaHudNotification, {Value(1)});
    if (character_) {
        if (character_->pet) {
            character_->pet->stopAllTimers();
            character_->pet->cancelAllTransitions();
        }
        removeDuck(character_);
        character_.reset();
    }
    // The pet comes before the pins: addPin keeps its distance from what is already in ducks_, and
    // it reads the nonWhiteDucks_ flag that addPet may set.
    character_ = addPet();
    int pins = 0;
    for (const auto& d : ducks_)
        if (d->pin) ++pins;
    // Tops up to kNumberOfDucks. If three pins were cleared, three are added and the rest keep
    // their places.
    for (; pins < kNumberOfDucks; ++pins) addPin();
}

DuckRef Game::addPet() {
    auto duck = std::make_shared<Duck>();
    duck->pet = makePet_();
    duck->object = duck->pet;
    duck->pet->setName("character");
    characterColor_ = duck->pet->getCharacterColor();
    // A pet whose four channels are all 255 turns on the blue fill that addPin gives to new pins.
    // A colour without an alpha value does not count as white here, because the missing entry
    // reads as 0.
    if (characterColor_ && characterColor_->at(1).numberOr(0) == 255 &&
        characterColor_->at(2).numberOr(0) == 255 && characterColor_->at(3).numberOr(0) == 255 &&
        characterColor_->at(4).numberOr(0) == 255)
        nonWhiteDucks_ = true;  // never unset while the game lives, restarts included
    duck->pet->setScale(kPetScale, kPetScale);
    duck->pet->setRotation(0);
    duck->pet->setPosition(screen(context(), "centerX", 160), screen(context(), "centerY", 240) + kPetOffset);
    cameraGroup_->insert(duck->pet);
    addDuckBody(duck);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    // The handle is kept in petTouch_, and resetting it ends the listening. When the game is gone
    // the handler returns false.
    petTouch_ = duck->pet->addEventListener("touch", [weak](const TableRef& e) {
        auto g = weak.lock();
        return g ? g->touch(e) : false;
    });
    // Allows dragging, and at the same time keeps the clock listener from looking for the end of a
    // throw.
    canTouch_ = true;
    duck->pet->setShadowVisible(false);
    ducks_.push_back(duck);
    return duck;
}

DuckRef Game::addPin() {
    auto duck = std::make_shared<Duck>();
    duck->pin = MiniCharacter::MiniCharacter::create(contextRef());
    duck->object = duck->pin;
    duck->pin->setName("pin");
    duck->pin->setScale(kPinScale, kPinScale);
    if (nonWhiteDucks_ && duck->pin->body()) duck->pin->body()->setFillColor(58, 169, 255, 255);
    // Rounding goes inwards, so whole-number draws stay inside the margins. With the fallback
    // sizes, x runs from 80 to 240 and y from 80 to 240, which is the upper half of the screen.
    const PinArea area{static_cast<std::int64_t>(std::ceil(screen(context(), "screenLeft", 0) + 80)),
                       static_cast<std::int64_t>(std::floor(screen(context(), "screenRight", 320) - 80)),
                       static_cast<std::int64_t>(std::ceil(screen(context(), "screenTop", 0) + 80)),
                       static_cast<std::int64_t>(std::floor(screen(context(), "centerY", 240)))};
    // Includes the pet and the pins left from earlier throws, as content coordinates.
    std::vector<platform::display::Point> taken;
    for (const auto& other : ducks_) taken.push_back(other->object->localToContent({0, 0}));
    const auto at = drawPinPosition(context().random(), taken, area);
    const double x = at.x, y = at.y;
    duck->pin->setPosition(x, y);
    cameraGroup_->insert(duck->pin);
    addDuckBody(duck);
    ducks_.push_back(duck);
    return duck;
}

void Game::addDuckBody(const DuckRef& duck) {
    duck->body = Utils::addBody(duck->object, {physics::BodyType::Dynamic, {duckFixture()}});
    // With no gravity, damping is what slows a free duck down. The end of a throw waits for that,
    // so without it a round could stay on one throw until time is up.
    duck->body->setLinearDamping(kDamping);
    duck->body->setAngularDamping(kDamping);
    // The duck owns this listener through collisions, so a strong capture of the duck would be a
    // cycle that keeps it alive.
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::weak_ptr<Duck> weakDuck = duck;
    duck->collisions = duck->body->addCollisionListener([weak, weakDuck](const physics::CollisionEvent& e) {
        auto g = weak.lock();
        auto d = weakDuck.lock();
        if (g && d) g->onDuckCollision(d, e);
    });
}

// Off the display list and out of the world; its listeners go with it.
void Game::removeDuck(const DuckRef& duck) {
    // The entry in ducks_ is left to the caller: insertNewDucks erases it beforehand, restart
    // clears the list afterwards. For the pet, the joint goes before the body it is attached to.
    if (duck == character_) {
        dropJoint();
        petTouch_.reset();
    }
    duck->collisions.reset();
    if (duck->body) {
        duck->body->setLinearVelocity(0, 0);
        duck->body->removeSelf();
        duck->body.reset();
    }
    if (duck->object) duck->object->removeSelf();
}

// Takes content coordinates and converts them to the camera group's own; if that conversion gives
// nothing, the point is used unchanged.
void Game::puffAt(double x, double y) {
    std::vector<std::string> frames;
    for (int i = 1; i <= 6; ++i) frames.push_back("sparkles_puffpop0" + std::to_string(i));
    auto puff = platform::display::Sprite::create(
        minigamesSheet(context()), {platform::display::SpriteSequence{"puff", {}, frames, 400, 1, {}}});
    if (!puff) return;
    puff->setName("puff");
    const auto local = cameraGroup_->contentToLocal({x, y}).value_or(platform::display::Point{x, y});
    puff->setPosition(local.x, local.y);
    cameraGroup_->insert(puff);
    puff->play();
    vxlibrary::TweenParams fade;
    fade.alpha = 0;
    // The six frames last 400 ms, so the fade begins as they end and the sprite is removed after
    // 500 ms in total.
    fade.delay = 400;
    fade.time = 100;
    fade.onComplete = [](const Value& o) {
        if (auto p = o.asObjectOf<platform::display::DisplayObject>()) p->removeSelf();
    };
    startTransition(context().transitions()->to(Value(puff), std::move(fade)));
}

// ---- drag and release

bool Game::touch(const TableRef& event) {
    if (!character_ || !character_->pet) return false;
    const std::string phase = (*event)["phase"].stringOr("");
    const int id = static_cast<int>((*event)["id"].numberOr(1));
    const double x = (*event)["x"].numberOr(0), y = (*event)["y"].numberOr(0);
    auto& pet = character_->pet;
    if (phase == "began") {
        // The touch is consumed even when no drag may begin, for instance while a throw is still
        // rolling.
        if (!canTouch_ || !character_->body) return true;
        // A second finger landing on a held pet ends the first grip, so there is one joint and one
        // focus at a time.
        dropJoint();
        // The joint grips the pet at its own centre, where it is shown now.
        const auto at = pet->localToContent({0, 0});
        character_->body->setPosition(at.x, at.y);
        physics::TouchJointDef def;
        def.maxForce = kJointMaxForce;
        touchJoint_ = context().physics().newTouchJoint(character_->body, at.x, at.y, def);
        // Directs this finger's later events to the pet, even when the finger runs ahead of it.
        // dropJoint has to undo this.
        context().input().setFocus(pet, id);
        focusTouch_ = id;
        post(kAlphaHudNotification, {Value(0.5)});
        return true;
    }
    if (phase == "moved") {
        if (!canTouch_ || !touchJoint_) return true;
        // Tested only as the finger moves: a pet that drifts over the line on its own stays held.
        if (pet->localToContent({0, 0}).y < lineY())
            release();
        else
            touchJoint_->setTarget(x, y);
        return true;
    }
    // Lifting the finger below the line also counts as a throw. If the pet was already released at
    // the line, the joint is gone and the lift has no effect.
    if ((phase == "ended" || phase == "cancelled") && touchJoint_) release();
    return true;
}

// Lets go without changing the velocity, so the pet flies on with the speed of the drag. Clearing
// canTouch_ forbids a new grip and opens the rest check in chronometerEventListener.
void Game::release() {
    canTouch_ = false;
    dropJoint();
}

// Both the joint and the focus go, before anything else happens to the pet.
void Game::dropJoint() {
    if (focusTouch_) {
        auto& input = context().input();
        // The focus is cleared only if this finger still belongs to the pet, so a focus since
        // given to another object is left alone.
        if (character_ && input.focus(*focusTouch_) == character_->object)
            input.setFocus(nullptr, *focusTouch_);
        focusTouch_.reset();
    }
    if (touchJoint_) {
        context().physics().removeJoint(touchJoint_);
        touchJoint_.reset();
    }
}

// ---- contacts

DuckRef Game::duckOf(const std::shared_ptr<physics::Body>& body) const {
    // A null body must be ruled out first, since a duck whose body was reset would compare equal
    // to it. A body not found in ducks_, such as a wall, also gives null, which onDuckCollision
    // takes as a wall hit.
    if (!body) return nullptr;
    for (const auto& d : ducks_)
        if (d->body == body) return d;
    return nullptr;
}

void Game::takeColour(Duck& duck) {
    // Three channels are the minimum. A missing alpha counts as 255, and a string in the fifth
    // place is passed on as the pet's blend mode.
    if (!characterColor_ || characterColor_->length() < 3) return;
    const double r = characterColor_->at(1).numberOr(255), g = characterColor_->at(2).numberOr(255),
                 b = characterColor_->at(3).numberOr(255), a = characterColor_->at(4).numberOr(255);
    if (duck.pet) {
        std::optional<std::string> blend;
        if (Value mode = characterColor_->at(5); mode.isString()) blend = mode.asString();
        duck.pet->setCharacterColor(r, g, b, a, blend);
    } else if (duck.pin && duck.pin->body()) {
        duck.pin->body()->setFillColor(r, g, b, a);
    }
}

void Game::onDuckCollision(const DuckRef& self, const physics::CollisionEvent& event) {
    if (event.phase != physics::CollisionPhase::Began || !self) return;
    auto other = duckOf(event.other);
    if (!other) {
        playSoundNamed("kSFXBowlingHitWall");
        return;
    }
    // Has to run before the counters rise, since a count of 0 is what marks a first touch. Later
    // contacts leave the colour as it is.
    for (Duck* d : {self.get(), other.get()})
        if (d->touchCount == 0) takeColour(*d);
    ++self->touchCount;
    ++other->touchCount;
    ++touchCount_;
    // Points grow with the number of contacts in the throw: the first brings 10, the second 20 and
    // the third 30, so 60 in all after three.
    const double points = 10.0 * touchCount_;
    increaseScore(points);
    showPointsLabel(*self, points, false);
    playSoundNamed("kSFXBowlingHitPin");
}

// Shows a score label at the duck and animates it in three linked steps: it grows in 50 ms, rises
// 20 units in 200 ms, drops back in 500 ms and is then removed. Each step starts the next from its
// completion handler, and the handlers hold weak pointers, so the chain ends quietly if the label
// or the game has gone.
void Game::showPointsLabel(const Duck& duck, double value, bool deferred) {
    const auto at = duck.object->localToContent({0, -5});
    const auto local = cameraGroup_->contentToLocal(at).value_or(at);
    auto group = platform::display::Group::create();
    group->setName("pointsLabel");
    auto text = context().style()->newUpdatableText(
        Table::record({{"style", 18}, {"value", value}, {"stringFormat", "%d"}}));
    if (text) group->insert(text);
    group->setPosition(local.x, local.y);
    group->setScale(0.01, 0.01);
    cameraGroup_->insert(group);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::weak_ptr<platform::display::Group> weakLabel = group;
    auto animate = [weak, weakLabel] {
        auto g = weak.lock();
        auto label = weakLabel.lock();
        if (!g || !label) return;
        label->setVisible(true);
        auto tweens = g->context().transitions();
        vxlibrary::TweenParams grow;
        grow.xScale = 1;
        grow.yScale = 1;
        grow.time = 50;
        grow.transition = "inElastic";
        grow.onComplete = [weak, weakLabel](const Value&) {
            auto g2 = weak.lock();
            auto l = weakLabel.lock();
            if (!g2 || !l) return;
            vxlibrary::TweenParams rise;
            rise.y = l->y() - 20;
            rise.time = 200;
            rise.transition = "outQuad";
            rise.onComplete = [weak, weakLabel](const Value&) {
                auto g3 = weak.lock();
                auto l2 = weakLabel.lock();
                if (!g3 || !l2) return;
                vxlibrary::TweenParams fall;
                fall.y = l2->y() + 20;
                fall.time = 500;
                fall.transition = "outBounce";
                fall.onComplete = [weakLabel](const Value&) {
                    if (auto l3 = weakLabel.lock()) l3->removeSelf();
                };
                g3->startTransition(g3->context().transitions()->to(Value(l2), std::move(fall)));
            };
            g2->startTransition(g2->context().transitions()->to(Value(l), std::move(rise)));
        };
        g->startTransition(tweens->to(Value(label), std::move(grow)));
    };
    if (!deferred) {
        animate();
        return;
    }
    // A deferred label stays hidden until the timer fires, because at its starting scale it would
    // otherwise show as a speck.
    group->setVisible(false);
    startTimer(0, [animate](const vxlibrary::TimerEvent&) { animate(); });
}

// ---- the end of a throw, time up

void Game::chronometerEventListener(const TableRef& event) {
    // Time up takes precedence over a throw under way, whose end bonus is then not paid.
    if ((*event)["phase"] == Value("timeUp")) {
        finish();
        playSoundNamed("kSFXBowlingFinish");
        return;
    }
    // While the pet can still be aimed, resting ducks mean nothing, so the check waits for
    // release.
    if (canTouch_ || !character_) return;
    for (const auto& d : ducks_) {
        if (!d->body) continue;
        const auto v = d->body->linearVelocity();
        // Each axis is compared by itself and one moving duck is enough to wait. The next clock
        // event tests again.
        if (std::fabs(v.x) > kRestSpeed || std::fabs(v.y) > kRestSpeed) return;
    }
    endOfThrow();
}

void Game::endOfThrow() {
    playSoundNamed("kSFXBowlingExplode");
    for (const auto& d : ducks_) {
        // The same test as in insertNewDucks, so the ducks that earn the bonus are those about to
        // vanish in a puff. Three touched pins give four bonuses, as the pet counts even without a
        // hit.
        if (d->touchCount <= 0 && d != character_) continue;
        increaseScore(kBonus);
        showPointsLabel(*d, kBonus, true);
    }
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    // The delay leaves the labels time to show before the ducks are cleared. finish and restart
    // stop this timer, so no new pins arrive after the round.
    startTimer(Value(kNewDucksTimer), kNewDucksDelay, [weak](const vxlibrary::TimerEvent&) {
        if (auto g = weak.lock()) g->insertNewDucks();
    });
}

void Game::finish() {
    // A second call must not run endRound again for the same score.
    if (finished_) return;
    initiated_ = false;
    finished_ = true;
    // Must come before endRound: the game-over timer it starts belongs to this game and would be
    // stopped as well.
    stopAllTimers();
    removeGameEventListeners();
    chronometer_->stop();
    // The game-over post runs on this game's own "dispatchGameOverTimer", started last.
    (void)endRound(context(), ducksVariant(), scoreCurrent_, *this);
    if (character_ && character_->pet) {
        character_->pet->stopAllTimers();
        character_->pet->cancelAllTransitions();
    }
    // The pins stop their activity but stay on show; they are removed by a restart or with the
    // scene.
    for (const auto& d : ducks_)
        if (d->pin) d->pin->finish();
}

// ---- score

void Game::increaseScore(double points) {
    scoreCurrent_ += points;
    post(kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

void Game::resetScore() {
    scoreCurrent_ = 0;
    post(kScoreChangedNotification, {scoreChangedMessage(0)});
}

void Game::resetVariables() {
    scoreCurrent_ = 0;
    touchCount_ = 0;
    chronometer_->reset();
    resetScore();
    post(kScoreChangedNotification, {scoreChangedMessage(0)});
}

// ---- pause, resume, restart

void Game::pause() {
    // initiated_ is left as it is, so resume can tell a running round from one that has not begun
    // or is over. With the clock listener gone, a throw cannot be judged at rest while the world
    // stands still.
    context().physics().pause();
    pauseAllTimers();
    removeGameEventListeners();
    chronometer_->pause();
}

void Game::resume() {
    context().physics().start();
    resumeAllTimers();
    // If the pause came before the start timer fired, the flag is still false and startStep adds
    // the listeners itself once the timers run again.
    if (initiated_) addGameEventListeners();
    chronometer_->resume();
}

void Game::restart() {
    finished_ = false;
    // The old round's paused timers (the next throw, the game-over post, its labels) would start
    // again at the next resume: they end here.
    stopAllTimers();
    for (std::size_t i = ducks_.size(); i-- > 0;) {
        DuckRef d = ducks_[i];
        if (d->body) d->body->setLinearVelocity(0, 0);
        if (d->pin) {
            d->pin->finish();
        } else if (d->pet) {
            d->pet->stopAllTimers();
            d->pet->cancelAllTransitions();
        }
        // removeDuck leaves ducks_ untouched, so the indexes hold during the loop and the list is
        // cleared in one go afterwards. The walls are not in it and remain for the new round.
        removeDuck(d);
    }
    ducks_.clear();
    character_.reset();
    // Stays false until addPet has put in the new pet.
    canTouch_ = false;
    removeGameEventListeners();
    resetVariables();
    initiated_ = false;
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startTimer(Value(kRestartTimer), 0, [weak](const vxlibrary::TimerEvent&) {
        auto g = weak.lock();
        if (!g) return;
        playSoundNamed("kSFXBowlingStart");
        // A restart can follow a pause, which left the world stopped.
        g->context().physics().start();
        g->chronometer_->reset();
        g->chronometer_->start();
        g->addGameEventListeners();
        g->initiated_ = true;
        // The list is empty by now, so nothing goes in a puff and a full set of pins is placed.
        g->insertNewDucks();
    });
}

// ---- listeners

void Game::addGameEventListeners() {
    // The new handles replace any held before, so calling this twice does not leave two listeners
    // of a kind. Both handlers return false, which leaves the event to other listeners.
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    clockListener_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto g = weak.lock()) g->chronometerEventListener(e);
            return false;
        });
    frameListener_ = context().events().addEventListener("enterFrame", [weak](const TableRef&) {
        if (auto g = weak.lock()) g->callEnterFrameCallbacks();
        return false;
    });
}

void Game::removeGameEventListeners() {
    clockListener_.reset();
    frameListener_.reset();
}

void Game::addEnterFrameCallback(std::function<bool()> callback) {
    if (callback) enterFrameCallbacks_.push_back(std::move(callback));
}

// Calls the frame callbacks and keeps those that return true. The list is moved out first, so a
// callback may add others without disturbing the loop. If A returns true and adds C while B
// returns false, the next frame calls A and then C.
void Game::callEnterFrameCallbacks() {
    auto callbacks = std::move(enterFrameCallbacks_);
    enterFrameCallbacks_.clear();
    std::vector<std::function<bool()>> kept;
    for (auto& c : callbacks)
        if (c()) kept.push_back(std::move(c));
    // Callbacks added during the calls come after the kept ones.
    kept.insert(kept.end(), std::make_move_iterator(enterFrameCallbacks_.begin()),
                std::make_move_iterator(enterFrameCallbacks_.end()));
    enterFrameCallbacks_ = std::move(kept);
}

void Game::addEventListeners() {
    auto centre = context().notifications();
    // The game itself is the owner under which the handlers are filed; removeEventListeners has to
    // pass the same owner to withdraw them.
    const Value owner(shared_from_this());
    centre->registerHandler(kPauseNotification, owner, notificationMethod(&Game::pause));
    centre->registerHandler(kRestartNotification, owner, notificationMethod(&Game::restart));
    centre->registerHandler(kResumeNotification, owner, notificationMethod(&Game::resume));
    registered_ = true;
}

void Game::removeEventListeners() {
    // The flag keeps a repeated call from deregistering twice, while teardown has a guard of its
    // own and is reached either way.
    if (registered_) {
        registered_ = false;
        auto centre = context().notifications();
        const Value owner(shared_from_this());
        for (const char* n : {kPauseNotification, kRestartNotification, kResumeNotification})
            centre->deregister(n, owner);
    }
    teardown();
}

// The scene is going: the joint and focus first, then every body of the round and the walls leave
// the world, which the game room takes over.
void Game::teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    // Timers, tweens and listeners end before the bodies are removed, so no late callback finds a
    // half-dismantled round.
    stopAllTimers();
    cancelAllTransitions();
    removeGameEventListeners();
    if (chronometer_) chronometer_->stop();
    dropJoint();
    petTouch_.reset();
    for (const auto& d : ducks_) {
        // The contact listener goes before its body, so removing the body cannot report a last
        // contact to the game.
        d->collisions.reset();
        if (d->body) d->body->removeSelf();
        d->body.reset();
    }
    for (auto& b : wallBodies_)
        if (b) b->removeSelf();
    wallBodies_.clear();
}

}  // namespace Screens::ScreenMinigameDucks
