/*
 * Runs a timed round: three moving hoops, one pet at a time waiting at the bottom, and clocks that
 * add time. build makes the walls, backboards and chronometer with their bodies inactive;
 * startPlay then subscribes, activates, and starts the first wave, clock timer and pet. A pet
 * rises, is dragged by a touch joint, is thrown, and turns solid near the top of its flight; its
 * dunks come back through increaseScore, which also advances the waves. The chronometer's time-up
 * posts the finish notification, endOfPlay closes the round, and the Stop step removes the walls
 * and backboards from the world.
 */
#include "Screens/ScreenMinigameBasketball/Game.hpp"

#include <algorithm>
#include <cmath>

#include "Care/Services.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameBasketball/Backboard.hpp"
#include "Screens/ScreenMinigameBasketball/Character.hpp"
#include "Screens/ScreenMinigameBasketball/ExtraTime.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/ScreenMinigameBasketball/GameSheet.hpp"
#include "Screens/ScreenMinigameBasketball/GameWaves.hpp"
#include "Screens/ScreenMinigameBasketball/ScreenMinigameBasketball.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBasketball {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace C = GameConstants;
namespace physics = platform::physics;

namespace {

std::shared_ptr<Character> petOf(const physics::Body& body) {
    return std::dynamic_pointer_cast<Character>(Utils::objectOf(body));
}

// Puts the object at a point of its group and its body where the object now is.
void placeWithBody(platform::display::DisplayObject& object, physics::Body& body, double x, double y) {
    object.setPosition(x, y);
    const auto at = object.localToContent({0, 0});
    body.setPosition(at.x, at.y);
}

}  // namespace

Game::Game(::Game::ContextRef context) : TimedArcadeGame(std::move(context), C::kFinishNotification) {}

std::shared_ptr<Game> Game::create(::Game::ContextRef context, const TableRef& configuration) {
    auto& world = context->physics();
    world.start();
    // Set on every build: other minigames leave their own gravity in the shared world.
    world.setGravity(0, C::kGravity);
    auto game = std::make_shared<Game>(std::move(context));
    game->setName("game");
    // Kept out of the constructor because build needs shared_from_this, which works only once a
    // shared_ptr owns the game.
    game->build(configuration);
    game->setGameObjectFeatures({}, C::gameObjectNotifications());
    return game;
}

Game::~Game() = default;

// A wall is an invisible marker with a static sensor body; x1 to y2 are offsets from the marker.
// As a sensor it reports contacts without pushing, so each bounce is computed in onCeiling and
// onWall. The marker's name matters: Character recognises the floor strip by it.
std::shared_ptr<physics::Body> Game::addWall(const char* bodyId, double x, double y, double x1, double y1,
                                             double x2, double y2, std::uint16_t category,
                                             std::uint16_t mask) {
    auto marker = platform::display::Rect::create(-1, -1, 2, 2);
    marker->setName(bodyId);
    marker->setVisible(false);
    marker->setPosition(x, y);
    insert(marker);
    physics::FixtureDef f;
    f.shape = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    f.isSensor = true;
    f.categoryBits = category;
    f.maskBits = mask;
    auto body = Utils::addBody(marker, physics::BodyDef{physics::BodyType::Static, {f}});
    body->setActive(false);
    return body;
}

void Game::build(const TableRef& configuration) {
    highscoreCategory_ = (*configuration)["highscoreCategory"].stringOr(C::kHighscoreCategory);
    const double cx = screen("centerX", 160), cy = screen("centerY", 240);
    const double top = screen("screenTop", 0), bottom = screen("screenBottom", 480);
    const double left = screen("screenLeft", 0), right = screen("screenRight", 320);
    const double width = screen("screenWidth", 320);

    // Pets only reach the ceiling and the floor; the walls meet pets and the hoops' side sensors.
    walls_.push_back(addWall(C::kBodyCeil, cx, top - 10, -1000, -200, 1000, 0, C::kMaskCeil, 0xFFFF));
    // The ceiling has to be the first entry in walls_, because startPlay gives index 0 the ceiling
    // handler. The side walls' inner faces stand 10 inside the screen edges, at x 10 and 310 on a
    // screen from 0 to 320.
    walls_.push_back(addWall(C::kBodyWall, left + 10, cy, -200, -10000, 0, 10000, C::kMaskWall, 0xFFFF));
    walls_.push_back(addWall(C::kBodyWall, right - 10, cy, 0, -10000, 200, 10000, C::kMaskWall, 0xFFFF));
    // The strip covers the lowest 40 units of the screen, y 440 to 480 when the bottom is 480. It
    // stays out of walls_, so it bounces nothing; pets handle this contact themselves.
    floor_ = addWall(C::kBodyFloor, cx, bottom, -1000, -40, 1000, 0, C::kMaskWall, C::kMaskCharacter);

    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::vector<std::shared_ptr<platform::display::Sprite>> hoops;
    double h = Backboard::kHeight;
    for (int row = 0; row < 3; ++row) {
        auto backboard = Backboard::create([weak](double points) {
            if (auto g = weak.lock()) g->increaseScore(points);
        });
        if (row == 0 && backboard->numChildren() > 0) {
            const auto b = backboard->child(0)->contentBounds();
            if (!b.empty) h = b.yMax - b.yMin;
        }
        backboards_.push_back(backboard);
    }
    maxTop_ = h / 2 + C::kPlayAreaMarginTop;
    maxBot_ = bottom - h / 2 - C::kPlayAreaMarginBottom;
    // Row 0 is the lowest, row 2 the highest and row 1 halfway. With h 112 and a bottom of 480,
    // the limits are 56 plus the top margin and 424 minus the bottom margin.
    const double rows[] = {maxBot_, (maxTop_ + maxBot_) / 2, maxTop_};
    for (int row = 0; row < 3; ++row) {
        if (auto bar = gameImage("basketbar")) {
            const auto b = bar->contentBounds();
            const double w = b.empty ? 0 : b.xMax - b.xMin;
            if (w > 0) bar->setScale(width / w, 1);
            bar->setPosition(cx, rows[row] - 10);
            insert(bar);
        }
        auto& backboard = backboards_[static_cast<std::size_t>(row)];
        insert(backboard);
        backboard->setName("backboard" + std::to_string(row + 1));
    }
    // A separate pass, so that the hoops come after every bar and backboard in the group; placeAt
    // follows once a row's two objects are both inserted.
    for (int row = 0; row < 3; ++row) {
        auto& backboard = backboards_[static_cast<std::size_t>(row)];
        insert(backboard->hoop());
        backboard->hoop()->setName("hoop" + std::to_string(row + 1));
        backboard->placeAt(cx, rows[row]);
    }
    chronometer_ = vxlibrary::VXChronometer::newChronometer((*configuration)["chronometer"].tableOr());
}

void Game::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    auto& world = context().physics();
    switch (step) {
        case Step::Start:
            startPlay();
            break;
        case Step::Pause:
            // After the end of play the chronometer is gone and the world is left running, so
            // pause and resume do nothing.
            if (!finished_) {
                if (chronometer_) chronometer_->pause();
                world.pause();
                pausedWorld_ = true;
            }
            break;
        case Step::Resume:
            if (!finished_) {
                if (chronometer_) chronometer_->resume();
                world.start();
                pausedWorld_ = false;
            }
            break;
        case Step::Stop: {
            auto keep = shared_from_this();
            // Left before the end: nothing is stored or paid.
            if (!finished_) stopPlay();
            dropHold();
            removeBodies();
            releaseLivePetBody();
            // The world is shared with the rooms: never left paused.
            if (pausedWorld_) world.start();
            pausedWorld_ = false;
            break;
        }
    }
}

void Game::startPlay() {
    finished_ = false;
    hearsFinish_ = true;
    context().notifications()->registerHandler(C::kFinishNotification, Value(shared_from_this()),
                                               platform::makeFunction([](const Values& a) {
                                                   if (auto g = a.empty() ? nullptr : a[0].asObjectOf<Game>())
                                                       g->endOfPlay();
                                               }));
    resetVariables();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    wallCollisions_.push_back(walls_[0]->addCollisionListener([weak](const physics::CollisionEvent& e) {
        if (auto g = weak.lock()) g->onCeiling(e);
    }));
    for (std::size_t i = 1; i < walls_.size(); ++i)
        wallCollisions_.push_back(walls_[i]->addCollisionListener([weak](const physics::CollisionEvent& e) {
            if (auto g = weak.lock()) g->onWall(e);
        }));
    for (const auto& wall : walls_) wall->setActive(true);
    floor_->setActive(true);
    holdLivePetBody();
    for (const auto& backboard : backboards_) backboard->gameObject_start();
    addGameEventListeners();
    chronometer_->start();
    // Order matters: the wave sets currentWave_, from which scheduleClock reads its interval.
    nextWave();
    scheduleClock();
    showNewCharacter();
}

void Game::resetVariables() {
    chronometer_->reset();
    resetScore();
    wavesIterator_ = GameWaves::newIterator();
}

void Game::setScore(double score) {
    score_ = score;
    post(context(), C::kScoreChangedNotification, {scoreChangedMessage(score_)});
}

void Game::resetScore() {
    setScore(0);
}

void Game::increaseScore(double points) {
    // The score is fixed once the time is up.
    if (finished_) return;
    setScore(score_ + points);
    playSoundNamed(context(), "kSFXBasketballScore");
    waveScore_ += points;
    // Points beyond the threshold are not carried over, as nextWave zeroes waveScore_: 300 points
    // against a threshold of 200 count as one wave. A wave without a threshold ends with the next
    // score.
    if (currentWave_ && waveScore_ >= (*currentWave_)["scoreToNextWave"].numberOr(0)) nextWave();
}

void Game::increaseTime(double seconds) {
    if (chronometer_ && !finished_) chronometer_->increaseTime(seconds);
}

void Game::nextWave() {
    waveScore_ = 0;
    currentWave_ = wavesIterator_();
    const TableRef speeds = (*currentWave_)["backboardSpeeds"].tableOr(Table::make());
    for (std::size_t i = 0; i < backboards_.size(); ++i) {
        double s = speeds->at(static_cast<std::int64_t>(i + 1)).numberOr(0);
        const auto& hoop = backboards_[i]->hoopBody();
        const double now = hoop->linearVelocity().x;
        // A moving hoop keeps its direction; the table's sign counts only for one that starts.
        if (now < 0) s = -std::abs(s);
        if (now > 0) s = std::abs(s);
        // A hoop at rest takes -80 as it stands, while one moving at +50 gets +80. A missing speed
        // counts as 0 and stops the hoop.
        hoop->setLinearVelocity(s, 0);
    }
}

void Game::scheduleClock() {
    const TableRef interval = (*currentWave_)["clockTimeInterval"].tableOr(Table::make());
    // A missing lower bound becomes 5000 and a missing upper one equals the lower. Rounding goes
    // inwards, so 2500.5 and 4000.7 become 2501 and 4000, both inside the interval.
    const double lo = interval->at(1).numberOr(5000), hi = interval->at(2).numberOr(lo);
    const auto delay = context().random().range(static_cast<std::int64_t>(std::ceil(lo)),
                                                static_cast<std::int64_t>(std::floor(std::max(lo, hi))));
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startTimer(Value(kNextClockTimer), static_cast<double>(delay), [weak](const vxlibrary::TimerEvent&) {
        auto g = weak.lock();
        if (!g || g->finished_) return;
        g->showClock();
        g->scheduleClock();
    });
}

void Game::showClock() {
    auto& random = context().random();
    // A height between the top and the bottom row: with rows at 70 and 400, a draw of 0.5 gives
    // 235.
    const double y = maxTop_ + random.uniform() * (maxBot_ - maxTop_);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    auto clock = ExtraTime::create(contextRef(), [weak](double seconds) {
        if (auto g = weak.lock()) g->increaseTime(seconds);
    });
    insert(clock);
    const bool fromRight = random.uniform() < 0.5;
    const double x = fromRight ? screen("screenRight", 320) + 50 : screen("screenLeft", 0) - 50;
    placeWithBody(*clock, *clock->body(), x, y);
    clock->gameObject_start();
    // Follows the start, which activates the body; the clock flies towards the opposite side.
    clock->body()->setLinearVelocity(fromRight ? -kClockSpeed : kClockSpeed, 0);
    std::weak_ptr<ExtraTime> weakClock = clock;
    startTimer(kClockLife, [weakClock](const vxlibrary::TimerEvent&) {
        auto c = weakClock.lock();
        // A clock taken has gone already; only one still flying is removed.
        if (c && !c->taken() && !c->gameObject_isDead()) c->gameObject_stop();
    });
}

void Game::showNewCharacter() {
    if (finished_) return;
    auto pet = Character::create(context());
    const double bottom = screen("screenBottom", 480);
    const auto b = pet->grabArea()->contentBounds();
    const double half = b.empty ? 50 : (b.yMax - b.yMin) / 2;
    insert(pet);
    // Places the grab square just below the screen: half of 100 is 50, so a bottom of 480 gives a
    // centre at 531 and an upper edge at 481.
    placeWithBody(*pet, *pet->body(), screen("centerX", 160), bottom + half + 1);
    pet->gameObject_start();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::weak_ptr<Character> weakPet = pet;
    vxlibrary::TweenParams rise;
    rise.y = bottom - kWaitingHeight;
    rise.time = 200;
    // The body is inactive during the rise, so only the transition moves the pet. At the end the
    // body is brought to the pet's place and activated, and only now does a touch reach the game.
    rise.onComplete = [weak, weakPet](const Value&) {
        auto g = weak.lock();
        auto p = weakPet.lock();
        if (!g || !p || g->finished_ || p->gone()) return;
        const auto at = p->localToContent({0, 0});
        p->body()->setPosition(at.x, at.y);
        p->body()->setActive(true);
        g->currentCharacter_ = p;
        g->characterTouches_ = p->addEventListener("touch", [weak](const TableRef& e) {
            auto game = weak.lock();
            return game && game->touchEventListener(e);
        });
    };
    startTransition(kRiseTransition, context().transitions()->to(Value(pet), std::move(rise)));
}

bool Game::touchEventListener(const TableRef& event) {
    const std::string phase = (*event)["phase"].stringOr("");
    const double x = (*event)["x"].numberOr(0), y = (*event)["y"].numberOr(0);
    auto& world = context().physics();
    if (phase == "began") {
        // One hold at a time: a second press never adds a joint.
        if (!currentCharacter_ || characterJoint_ || finished_) return false;
        const auto& body = currentCharacter_->body();
        body->setLinearVelocity(body->linearVelocity().x, 0);
        currentCharacter_->setFree(false);
        touchId_ = static_cast<int>((*event)["id"].numberOr(1));
        // The finger's and the body's starting points are kept so that moves apply as differences:
        // a finger going from (160, 450) to (170, 400) pulls a pet from (160, 440) towards (170,
        // 390), with no jump at the first move.
        touchStartX_ = x;
        touchStartY_ = y;
        const auto at = body->position();
        characterStartX_ = at.x;
        characterStartY_ = at.y;
        physics::TouchJointDef def;
        def.maxForce = C::kCharacterJointForce;
        def.dampingRatio = 1;
        characterJoint_ = world.newTouchJoint(body, at.x, at.y, def);
        // Focus sends the rest of this touch to the pet even when the finger leaves it;
        // throwCharacter and dropHold must give it back.
        context().input().setFocus(currentCharacter_, touchId_);
        return true;
    }
    // After an automatic throw the finger may still be down; its later events end here.
    if (!characterJoint_ || !currentCharacter_) return false;
    if (phase == "moved") {
        // Dragged more than the limit above the bottom edge: thrown by itself.
        if (currentCharacter_->body()->position().y < screen("screenBottom", 480) - kDragLimit)
            throwCharacter();
        else
            characterJoint_->setTarget(characterStartX_ + x - touchStartX_,
                                       characterStartY_ + y - touchStartY_);
        return true;
    }
    // A touch the system cancels ends the hold as a release does.
    if (phase == "ended" || phase == "cancelled") {
        throwCharacter();
        return true;
    }
    return false;
}

// Estimates the time a thrown pet needs to reach the top of its flight: speed divided by gravity,
// times the correction factor. Up is negative, so -600 under a gravity of 30 gives 20 times the
// factor, and a downward throw would give a negative delay and is held at 0. A zero gravity
// becomes 1 to avoid dividing by zero.
double Game::turnSolidDelay(double verticalVelocity, double gravityScale) {
    double g = C::kGravity * gravityScale;
    if (g == 0) g = 1;
    return std::max(C::kPhysicsCorrectionFactor * -verticalVelocity / g, 0.0);
}

void Game::throwCharacter() {
    auto pet = currentCharacter_;
    if (!pet || !characterJoint_) return;
    const auto& body = pet->body();
    const auto v = body->linearVelocity();
    // Only the direction of the drag counts: (30, -40) has length 50 and becomes (0.6, -0.8) times
    // kVelocity. A pet at rest has length 0, which becomes 1, so it stays at zero velocity and
    // gravity takes it.
    double m = std::hypot(v.x, v.y);
    if (m == 0) m = 1;
    body->setLinearVelocity(C::kVelocity * v.x / m, C::kVelocity * v.y / m);
    body->setGravityScale(1);
    characterTouches_.reset();
    context().input().setFocus(nullptr, touchId_);
    pet->setFree(true);
    characterJoint_->removeSelf();
    characterJoint_.reset();
    if (pet->isSensorSet()) {
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
        std::weak_ptr<Character> weakPet = pet;
        startTimer(turnSolidDelay(C::kVelocity * v.y / m, body->gravityScale()),
                   [weak, weakPet](const vxlibrary::TimerEvent&) {
                       auto g = weak.lock();
                       auto p = weakPet.lock();
                       // The ceiling may have made the pet solid before the timer fires; then
                       // nothing is left to do.
                       if (g && p && p->isSensorSet() && !p->gone()) g->turnSolid(p);
                   });
    }
    currentCharacter_.reset();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startTimer(Value(kNextCharacterTimer), 300, [weak](const vxlibrary::TimerEvent&) {
        if (auto g = weak.lock()) g->showNewCharacter();
    });
    playSoundNamed(context(), "kSFXBasketballThrowBall");
}

// Ends a hold without a throw. The focus goes back too, otherwise touches would stay tied to the
// pet after the round.
void Game::dropHold() {
    characterTouches_.reset();
    if (!characterJoint_) return;
    context().input().setFocus(nullptr, touchId_);
    characterJoint_->removeSelf();
    characterJoint_.reset();
}

void Game::turnSolid(const std::shared_ptr<Character>& pet) {
    if (!pet->isSensorSet()) return;
    pet->turnSolid();
    // Inserting a child again moves it to another place in the group; a pet already taken out is
    // not put back.
    if (pet->parent().get() == this) insert(kSolidPlace, pet);
}

void Game::onCeiling(const physics::CollisionEvent& event) {
    if (event.phase != physics::CollisionPhase::Began || !event.other) return;
    auto pet = petOf(*event.other);
    if (!pet) return;
    const auto v = event.other->linearVelocity();
    // Takes away the upward speed and half the sideways speed: (200, -600) becomes (100, 0), and
    // the pet falls from there, now solid.
    event.other->setLinearVelocity(v.x / 2, 0);
    turnSolid(pet);
}

void Game::onWall(const physics::CollisionEvent& event) {
    if (event.phase != physics::CollisionPhase::Began || !event.other) return;
    const auto v = event.other->linearVelocity();
    auto pet = petOf(*event.other);
    // A thrown pet loses speed: (-300, -600) becomes (150, -402), while a falling one keeps its
    // vertical speed. A hoop or a pet not yet thrown just turns round, so a hoop at 80 goes back
    // at -80.
    if (pet && pet->free())
        event.other->setLinearVelocity(-v.x / 2, v.y < 0 ? v.y * 0.67 : v.y);
    else
        event.other->setLinearVelocity(-v.x, v.y);
}

// The event can come from another chronometer, so the target is compared with this game's own. The
// end is posted, not called, because the clocks listen for it as well as the game.
void Game::chronometerEventListener(const TableRef& event) {
    if ((*event)["phase"] == Value("timeUp") && (*event)["target"].asObject() == chronometer_)
        post(context(), C::kFinishNotification);
}

void Game::addGameEventListeners() {
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto g = weak.lock()) g->chronometerEventListener(e);
            return false;
        });
}

void Game::removeGameEventListeners() {
    chronometerEvents_.reset();
}

// Common end of play for a round that ran out of time and one that was left early. Bodies are left
// alone here; the Stop step deals with them.
void Game::stopPlay() {
    if (hearsFinish_) {
        context().notifications()->deregister(C::kFinishNotification, Value(shared_from_this()));
        hearsFinish_ = false;
    }
    removeGameEventListeners();
    if (chronometer_) {
        chronometer_->stop();
        // Dropped after the call: the end comes from inside the chronometer's own report.
        context().defer([clock = std::move(chronometer_)] { (void)clock; });
        chronometer_.reset();
    }
    finished_ = true;
    // Play stops here: no hold, no new pet, no clock.
    dropHold();
    currentCharacter_.reset();
    stopTimer(Value(kNextCharacterTimer));
    stopTimer(Value(kNextClockTimer));
}

void Game::endOfPlay() {
    // Lets a round end once, and only if it was started.
    if (finished_ || !hearsFinish_) return;
    stopPlay();
    // The category may come from the configuration.
    MinigameVariant row = basketballVariant();
    row.highScoreCategory = highscoreCategory_;
    (void)endRound(context(), row, score_, *this);
}

// Switches off the body of the player's displayed pet for the round. Only an active body is
// remembered, so the release does not wake one that was already off.
void Game::holdLivePetBody() {
    auto app = context().care();
    auto pet = app ? app->petDisplay() : nullptr;
    auto body = pet ? Utils::bodyOf(*pet) : nullptr;
    if (!body || !body->isActive()) return;
    body->setActive(false);
    livePetBody_ = body;
}

void Game::releaseLivePetBody() {
    if (auto body = livePetBody_.lock()) body->setActive(true);
    livePetBody_.reset();
}

// Listeners go first, so that removing the bodies reports nothing back to the game.
void Game::removeBodies() {
    wallCollisions_.clear();
    for (const auto& wall : walls_) wall->removeSelf();
    if (floor_) floor_->removeSelf();
    for (const auto& backboard : backboards_) backboard->removeBodies();
}

}  // namespace Screens::ScreenMinigameBasketball
