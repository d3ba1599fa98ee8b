/*
 * Runs a round of the jump game, from the start button to the stored result. build assembles the
 * scenery, character, tilt control, platform stage and waves, then enters the initial state. After
 * that the chronometer's ticks drive step, which steers, moves the camera, scores and detects a
 * fall, while collisions make the character bounce and stage events advance the waves. The state
 * machine goes from initial to started to ended and never back. Listeners are dropped on pause and
 * at the end, and teardown releases what the round put into the shared world.
 */
#include "Screens/ScreenMinigameJump/Game.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Character/Character.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameJump/Character.hpp"
#include "Screens/ScreenMinigameJump/GameShapes.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump/PatternStage.hpp"
#include "Screens/ScreenMinigameJump/Platform.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/World.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAccelerometerControl.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameJump {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace physics = platform::physics;

namespace {

double nowMs(const ::Game::Context& context) {
    return context.clock().nowMs();
}

// Returns a copy. An unknown folder gets a default row carrying just its name, so enterEnded has a
// row to pass on in either case.
Screens::MinigameVariant variant(const std::string& folder) {
    const auto* v = Screens::variantOf(folder);
    if (v) return *v;
    Screens::MinigameVariant fallback;
    fallback.folder = folder;
    return fallback;
}

using Method = void (Game::*)();
// Turns a member function into a callback that takes the game from its first argument. It holds no
// reference to a game, and does nothing when the argument is absent or of another type.
platform::FunctionRef handler(Method m) {
    return platform::makeFunction([m](const Values& args) {
        if (auto game = args.empty() ? nullptr : args[0].asObjectOf<Game>()) ((*game).*m)();
    });
}

const vxlibrary::MachineDefinitionRef& machine() {
    // Shared by all games, so the hooks find their game through the machine they are given. Ended
    // has no transitions: another round needs a new Game.
    static const vxlibrary::MachineDefinitionRef definition = [] {
        auto d = std::make_shared<vxlibrary::MachineDefinition>();
        auto game = [](vxlibrary::StateMachine& m) -> Game& { return dynamic_cast<Game&>(m); };
        d->initialState = Value(kGameStateInitial);
        // Used by both ways into Ended, since a round can also be finished before it has been
        // started.
        auto stop = [game](vxlibrary::StateMachine& m, const Value&) {
            // Stopping play: physics, listeners and the clock halt before the end is entered.
            auto& self = game(m);
            self.context().physics().pause();
            self.removeEventListeners();
            if (self.chronometer()) self.chronometer()->pause();
        };
        auto& initial = d->states[Value(kGameStateInitial)];
        initial.transitionTable[Value(kGameInputStart)] =
            vxlibrary::Transition(Value(kGameStateStarted),
                                  [game](vxlibrary::StateMachine& m, const Value&) { game(m).pressStart(); });
        initial.transitionTable[Value(kGameInputFinish)] =
            vxlibrary::Transition(Value(kGameStateEnded), stop);
        d->states[Value(kGameStateStarted)].transitionTable[Value(kGameInputFinish)] =
            vxlibrary::Transition(Value(kGameStateEnded), stop);
        // Runs after the stop action, so no tick or collision reaches the game while the result is
        // being settled.
        d->states[Value(kGameStateEnded)].onEnter = [game](vxlibrary::StateMachine& m, const Value&) {
            game(m).enterEnded();
        };
        return vxlibrary::MachineDefinitionRef(d);
    }();
    return definition;
}

}  // namespace

Game::~Game() = default;

// Building is a separate step because it calls shared_from_this, which works only once a shared
// pointer owns the game.
std::shared_ptr<Game> Game::create(::Game::ContextRef context, const TableRef& configuration) {
    auto game = std::make_shared<Game>(Private{}, std::move(context));
    game->configuration_ = configuration;
    game->build();
    return game;
}

void Game::build() {
    auto& world = context().physics();
    // The world has to run before Character::create adds its body to it.
    world.start();
    clouds_ = Screens::MinigamesBackground::create(true);
    clouds_->setName("clouds");
    // The clouds go straight into the game, outside the camera group, so they do not scroll with
    // the platforms.
    insert(clouds_);
    cameraGroup_ = platform::display::Group::create();
    cameraGroup_->setName("cameraGroup");
    insert(cameraGroup_);

    character_ = Character::create(context(), configuration_->get("character").tableOr());
    character_->setName("character");
    characterType_ = character_->type();
    character_->setPosition(screen(context(), "centerX", 160), screen(context(), "screenBottom", 480) - 70);
    cameraGroup_->insert(character_);
    // A configuration without gravity gets 38 downwards and none sideways.
    world.setGravity(0, configuration_->get("gravity").numberOr(38));

    TableRef clock =
        configuration_->get("gameChronometer").tableOr(Table::record({{"tick", 1}, {"initialTime", 0}}));
    // Only tick and initialTime are passed on, so other fields of the configured clock have no
    // effect here.
    chronometer_ = vxlibrary::VXChronometer::newChronometer(Table::record(
        {{"tick", clock->get("tick").numberOr(1)}, {"initialTime", clock->get("initialTime").numberOr(0)}}));
    // Held until enterInitial has put the listeners in place and starts it.
    chronometer_->stop();

    auto orientations = Table::make();
    orientations->append("portrait");
    orientations->append("portraitUpsideDown");
    // The tilt control supplies the xGravity that step reads. It is active from here on, except
    // while the game is paused.
    control_ =
        vxlibrary::VXAccelerometerControl::create(Table::record({{"xAcceleration", 1.25},
                                                                 {"yAcceleration", 1.25},
                                                                 {"frequency", 50},
                                                                 {"suportedOrientations", orientations}}));
    controlType_ = kControlAccelerometer;
    control_->activate();

    stageGroup_ = platform::display::Group::create();
    stageGroup_->setName("patternStageSubgroup");
    const double top = screen(context(), "screenTop", 0), height = screen(context(), "screenHeight", 480),
                 bottom = screen(context(), "screenBottom", 480);
    const double inf = std::numeric_limits<double>::infinity();
    // The infinities leave the stage unbounded to the left, to the right and for exits at the top.
    // On a screen from 0 to 480 the upper offset is -480, one screen height above the visible
    // part, and the lower one is 630.
    auto stageConfiguration = Table::record({{"minimumBufferSize", 1},
                                             {"stageOffsetLeft", -inf},
                                             {"stageOffsetRight", inf},
                                             {"stageOffsetTop", top - height},
                                             {"stageOffsetBottom", bottom + 150},
                                             {"stageExitOffsetBottom", bottom + stageExitOffsetBottom()},
                                             {"stageExitOffsetTop", -inf}});
    // The first platforms are placed from 60% down the screen, y = 288 for a height of 480.
    patternStage_ = newPatternStage(Table::record({{"configuration", stageConfiguration},
                                                   {"group", Value(stageGroup_)},
                                                   {"initialOffsetY", top + 0.6 * height},
                                                   {"characterType", characterType_}}));
    // Index 0 puts the platforms behind the character, which is already in the group.
    cameraGroup_->insert(0, stageGroup_);

    // Needed before enterInitial, which loads the first wave into the stage.
    wavesManager_.loadWaves(configuration_->get("waves").tableOr());

    vxlibrary::VXStateMachine::addStateMachine(*this, machine());
    enterInitial();
    // Comes after the rest is built, so a pause or restart message never meets a half-built game.
    registerNotifications();
}

// Entering kGameStateInitial (what resetting the machine does at creation).
void Game::enterInitial() {
    loadState(Value(kGameStateInitial));
    // Registered before the chronometer starts, so its first tick is heard. Steps therefore
    // already run in this state: the character bounces on the floor and can be steered while the
    // start button is showing.
    addEventListeners();
    // Replaces the position given in build: 80 above the bottom edge, y = 400 on a 480 screen.
    setCharacterPosition(screen(context(), "centerX", 160), screen(context(), "screenBottom", 480) - 80);
    updateCameraFocus();
    resetVariables();
    chronometer_->start();

    gameStartOverlay_ = platform::display::Group::create();
    gameStartOverlay_->setName("gameStartOverlay");
    gameStartOverlay_->setPosition(screen(context(), "centerX", 160), screen(context(), "centerY", 240));
    box_ = platform::display::Group::create();
    box_->setName("box");
    // The game owns the button and the button owns this callback. A strong pointer here would
    // close the circle and keep the game alive for good.
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startButton_ = context().style()->newButton({.id = "startButton",
                                                 .style = 27,
                                                 .x = 0,
                                                 .y = 0,
                                                 .onRelease = platform::makeFunction([weak](const Values&) {
                                                     if (auto self = weak.lock()) {
                                                         Screens::playSoundNamed(self->context(),
                                                                                 "kSFXJumpMinigameStart");
                                                         self->transitionWithInput(Value(kGameInputStart));
                                                     }
                                                     return Value(true);
                                                 })});
    startButton_->setScale(0.95, 0.95);
    box_->insert(startButton_);
    gameStartOverlay_->insert(box_);
    insert(gameStartOverlay_);
    // Must follow the stage's insertion, because the floor takes the index just above it.
    buildFloor();
}

std::shared_ptr<PatternStage> Game::newPatternStage(const TableRef& params) {
    return PatternStage::create(params);
}

void Game::buildFloor() {
    floor_ = context().style()->newBackground(
        Table::record({{"style", "minigameTiledBackground"}, {"height", 0}}));
    floor_->setName("table");
    floor_->setPosition(screen(context(), "centerX", 160), screen(context(), "screenBottom", 480) - 64);
    // Index 1 lies between the stage group at 0 and the character. Being in the camera group, the
    // floor sinks out of view as the camera climbs.
    cameraGroup_->insert(1, floor_);
    context().physics().start();
    // The body is kept so that collision can tell the floor from platforms and teardown can remove
    // it.
    floorBody_ = Utils::addBody(floor_, {physics::BodyType::Static, GameShapes::fixtures("table")});
}

// Runs on the transition from initial to started. The box fades out while play begins at once.
void Game::pressStart() {
    if (box_) {
        auto box = box_;
        auto tween = context().transitions()->to(
            Value(box_),
            Table::record({{"alpha", 0},
                           {"xScale", 1.2},
                           {"yScale", 1.2},
                           {"time", 300},
                           {"onComplete", platform::makeFunction([](const Values& args) {
                                // The tween hands over its target, so the box removes itself
                                // without the game being captured.
                                if (auto o = args.empty()
                                                 ? nullptr
                                                 : args[0].asObjectOf<platform::display::DisplayObject>())
                                    o->removeSelf();
                            })}}));
        startTransition(tween);
    }
    // The button stays on screen during the 300 ms fade, so it is disabled first to keep a second
    // tap from counting.
    if (startButton_) {
        startButton_->setEnabled(false);
        startButton_->setHitTestable(false);
        startButton_ = nullptr;
    }
    box_ = nullptr;
    loopCounter_ = 0;
    canJump_ = true;
    // From here on the floor gives the configured jump in place of the fixed small one, and wraps
    // round the screen are counted.
    startGame_ = true;
}

// Timers stop first, so a wave update still waiting from stageEvent cannot run in an ended round.
void Game::enterEnded() {
    stopAllTimers();
    chronometer_->stop();
    result_ = Screens::endRound(context(), variant(variantFolder()), score_, *this);
}

void Game::resetVariables() {
    // Has to come before loadCurrentWave, which adds the wave's goal to the current score.
    resetScore();
    numberOfJumps_ = 0;
    loopCounter_ = 0;
    canJump_ = true;
    startGame_ = false;
    // Back to the first wave before it is loaded; the other order would load the wave last
    // reached.
    wavesManager_.resetWaves();
    loadCurrentWave();
    chronometer_->reset();
}

void Game::resetScore() {
    score_ = 0;
    Screens::post(Screens::kScoreChangedNotification, {Screens::scoreChangedMessage(score_)});
}

void Game::increaseScore(double amount) {
    score_ = std::floor(score_ + amount);
    // The HUD hears only even scores.
    if (std::fmod(score_, 2) == 0)
        Screens::post(Screens::kScoreChangedNotification, {Screens::scoreChangedMessage(score_)});
}

// Only y comes from the wave; x is taken from maxSpeed_. Without a speed table y is 0.
void Game::setSpeed(const TableRef& speed) {
    speed_ = {maxSpeed_.x, speed ? speed->get("y").numberOr(0) : 0};
}

void Game::move() {
    // Outside the started state the wave's speed has no effect, even though step already runs.
    if (state() != Value(kGameStateStarted)) return;
    cameraGroup_->setX(cameraGroup_->x() + speed_.x);
    cameraGroup_->setY(cameraGroup_->y() - speed_.y);
}

// With no current wave the old goal, platforms and speed stay in force. The goal counts from the
// score at loading: at 250 points a goalScore of 100 sets the target to 350.
void Game::loadCurrentWave() {
    TableRef wave = wavesManager_.currentWave();
    if (!wave) return;
    goalScore_ = score_ + wave->get("goalScore").numberOr(0);
    if (patternStage_) patternStage_->loadConfiguration(wave->get("platforms").tableOr());
    setSpeed(wave->get("speed").tableOr());
}

// Advances one wave at most per call, even after a large gain, because the next goal starts from
// the present score. Does nothing while no goal is set.
void Game::updateWaves() {
    if (goalScore_ && score_ >= *goalScore_) {
        wavesManager_.goToNextWave();
        loadCurrentWave();
    }
}

void Game::updateCameraFocus() {
    // The group offset that shows the character 100 below the centre. With a centre of 240, y =
    // 400 gives -60 and y = 100 gives 240, so climbing makes the value grow.
    const double c = screen(context(), "centerY", 240) + 100 - character_->y();
    // Keeps the greatest offset reached so far, which step also uses as the measure of height for
    // the score.
    topLimit_ = topLimit_ ? std::max(*topLimit_, c) : c;
    // The lowest offset the camera may return to. It trails the best height by kCameraFollowDown,
    // never shrinks and never goes below 0.
    bottomLimit_ = std::max(
        {0.0, bottomLimit_.value_or(*topLimit_ - kCameraFollowDown), *topLimit_ - kCameraFollowDown});
    cameraGroup_->setX(0);
    // The camera follows a fall only as far as that limit. Beyond it the character drops off the
    // screen, which is how a round is lost.
    cameraGroup_->setY(std::max(c, *bottomLimit_));
}

double Game::setCharacterVelocity(double targetX) {
    const auto& body = character_->body();
    const physics::Vec v = body->linearVelocity();
    const double m = character_->maximumVelocity().x;
    const double last = lastVelocity_.x;
    // The share of the gap to the target that is closed in one step. Rising, or falling at up to
    // 225, gives 1 and the target is taken at once; from 300 on it stays at 0.75.
    const double response = std::min(1.0, std::max(0.75, 1.75 - v.y / 300));
    const double target = std::clamp(targetX, -m, m);
    // Falling at 300 from a last speed of 0 towards 400 gives 300, then 375 on the next step.
    const double x = std::clamp(last + response * (target - last), -m, m);
    // Smoothing starts from this stored value and not from the body's own x, so a sideways push in
    // a collision does not carry over.
    lastVelocity_ = {x, v.y};
    body->setLinearVelocity(x, v.y);
    return v.y;
}

void Game::setCharacterPosition(double x, double y) {
    character_->setPosition(x, y);
}

void Game::updateCharacterPosition() {
    // Measured in screen coordinates, since the limits are those of the screen and not of the
    // moving camera group.
    const double x = character_->localToContent({0, 0}).x;
    TableRef limits = configuration_->get("screenLimits").tableOr(Table::make());
    const double left = limits->get("left").numberOr(screen(context(), "screenLeft", 0));
    // The right limit lies a quarter of the character's width further out: with a width of 40 and
    // an edge at 320 it is 330.
    const double right = limits->get("right").numberOr(screen(context(), "screenRight", 320)) +
                         character_->contentBounds().width() / 4;
    bool wrapped = false;
    if (x < left) {
        // Lands 1 inside the opposite limit, so the next step does not send it straight back.
        setCharacterPosition(right - 1, character_->y() - 5);
        wrapped = true;
    } else if (x > right) {
        setCharacterPosition(left + 1, character_->y() - 5);
        wrapped = true;
    }
    // Wraps made before the start button is pressed do not count.
    if (!wrapped || !startGame_) return;
    ++loopCounter_;
    // Keeps wrapping from being a way to linger on easy waves: at kWrapsToLastWave wraps the game
    // goes to the wave of that index, unless it is already there or further on.
    if (loopCounter_ >= kWrapsToLastWave && wavesManager_.currentIndex() < kWrapsToLastWave) {
        wavesManager_.goToWave(kWrapsToLastWave);
        loadCurrentWave();
    }
}

// Only the lower edge matters. On a 480 screen the default limit is 580, and 580 itself is already
// outside.
bool Game::checkPositionInLimits(double, double y) const {
    TableRef limits = configuration_->get("screenLimits").tableOr(Table::make());
    return y < limits->get("bottom").numberOr(screen(context(), "screenBottom", 480) + 100);
}

void Game::checkCharacterPosition() {
    const auto origin = character_->localToContent({0, 0});
    // Half the height is added to test the lower end of the character, not its middle.
    const double y = origin.y + character_->contentBounds().height() / 2;
    if (checkPositionInLimits(origin.x, y)) return;
    Screens::playSoundNamed(context(), "kSFXJumpFall");
    // The end of the round is handled inside this call, so step has to look at the state again
    // afterwards.
    transitionWithInput(Value(kGameInputFinish));
}

// The order matters: steering first, then wrapping, then the camera, whose new height the score is
// taken from.
void Game::step(int tickCount) {
    move();
    const double gravity = control_ ? control_->xGravity : 0;
    const double a = 3 * gravity;
    const double m = character_->maximumVelocity().x;
    // Tilt sets the speed up to the maximum. With a maximum of 1380, a gravity of 0.1 gives 0.3 x
    // 1380 = 414, and from a third upwards it is the full 1380. The sign gives the direction.
    const double target = a == 0 ? 0 : std::copysign(std::min(m, std::abs(a) * m), a);
    const double vy = setCharacterVelocity(target);

    // Vertical movement is judged first, with positive meaning down. Upward speeds of 5 or less
    // count as level, so only then do the run and idle inputs get a turn.
    if (vy > 0)
        character_->transitionWithInput(Value(kCharacterInputFall));
    else if (vy < -5 && canJump_)
        character_->transitionWithInput(Value(kCharacterInputJump));
    else if (std::abs(target) <= 20)
        character_->transitionWithInput(Value(kCharacterInputIdle));
    else if (target < 0)
        character_->transitionWithInput(Value(kCharacterInputRunLeft));
    else
        character_->transitionWithInput(Value(kCharacterInputRunRight));
    // Facing is sent apart from the movement input, so it also changes in the air. A target of
    // exactly 0 sends neither turn.
    if (target < 0)
        character_->transitionWithInput(Value(kCharacterInputTurnLeft));
    else if (target > 0)
        character_->transitionWithInput(Value(kCharacterInputTurnRight));

    updateCharacterPosition();
    updateCameraFocus();
    // Pays for new height only. Going from 100 to 112.5 adds 12.5, while falling and climbing back
    // add nothing because topLimit_ does not drop. Nothing is paid on the first step or while the
    // old height is 0 or less.
    if (distanceY_ && *distanceY_ > 0 && *topLimit_ - *distanceY_ > 0)
        increaseScore(*topLimit_ - *distanceY_);
    distanceY_ = topLimit_;

    // True on ticks 1, 11, 21 and so on, which spares the stage update and the fall test on the
    // ticks between. A fall may thus be noticed up to nine ticks late.
    if (tickCount % 10 == 1) {
        patternStage_->update();
        checkCharacterPosition();
        if (state() == Value(kGameStateEnded)) return;
    }
    // Too long a gap between platforms ends the chain, and the next contact gets the full boost
    // again.
    if (lastJumpTime_ && nowMs(context()) - *lastJumpTime_ > kPlatformChainMs) numberOfJumps_ = 0;
}

// Keeps the sideways speed, so a bounce does not disturb the steering. Negative values go up.
void Game::bounce(double vy) {
    const auto& body = character_->body();
    body->setLinearVelocity(body->linearVelocity().x, vy);
}

void Game::collision(const physics::CollisionEvent& event) {
    // Acts on the first touch only; the later phases of the same contact would repeat the bounce.
    if (event.phase != physics::CollisionPhase::Began || !event.other) return;
    if (event.other == floorBody_) {
        Screens::playSoundNamed(context(), "kSFXJumpCharacterJump");
        character_->sprite()->playSquishAnimation();
        numberOfJumps_ = 0;
        // Before the start a fixed hop of 400 keeps the character on show; afterwards the jump
        // table's entry for the floor decides.
        bounce(startGame_ ? character_->jumpVelocity(kPlatformTypeTable) : -400);
        character_->transitionWithInput(Value(kCharacterInputJump));
        return;
    }
    std::shared_ptr<Platform> touched;
    // The event carries only a body, so the platform it belongs to is looked up among the stage's
    // current items.
    for (const auto& item : patternStage_->items())
        if (auto p = std::dynamic_pointer_cast<Platform>(item); p && p->body() == event.other) {
            touched = p;
            break;
        }
    // Other bodies, and platforms with a different body id, cause no bounce.
    if (!touched || touched->bodyId() != kBodyPlatform) return;
    platformContact(touched);
}

void Game::platformContact(const std::shared_ptr<Platform>& touched) {
    const double wall = context().clock().wallSeconds();
    // The first contact only sets the time and is silent. Later ones sound if kCollectSoundSeconds
    // have passed since the last sound, so quick hops do not pile up.
    if (!ostime_) {
        ostime_ = wall;
    } else if (wall - *ostime_ >= kCollectSoundSeconds) {
        Screens::playSoundNamed(context(), "kSFXJumpCollect");
        ostime_ = wall;
    }
    ++numberOfJumps_;
    lastJumpTime_ = nowMs(context());
    character_->sprite()->playSquishAnimation();
    const double vy = character_->body()->linearVelocity().y;
    // Up is negative, so min takes the stronger jump. Falling at 200 on the first contact gives
    // -100, and a table value of -600 wins; still rising at 500 gives -800, which beats it. The
    // boost shrinks along a chain: 300, 150, 100. The counter was raised above, so the divisor is
    // at least 1.
    bounce(std::min(character_->jumpVelocity(touched->type()), vy - 300.0 / numberOfJumps_));
    touched->transitionWithInput(Value(kPlatformInputTouched));
}

void Game::stageEvent(const TableRef& event) {
    // Stage events travel through the shared dispatcher, so those of another stage are turned away
    // here.
    if ((*event)["target"].asObject() != patternStage_) return;
    const std::string phase = (*event)["phase"].stringOr("");
    auto platform = (*event)["item"].asObjectOf<Platform>();
    if (phase == "add") {
        if (platform) platform->transitionWithInput(Value(kPlatformInputStart));
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
        // Put off to a timer because a new wave reconfigures the stage, which is still in the
        // middle of announcing this item.
        startTimer(1, [weak](const vxlibrary::TimerEvent&) {
            if (auto self = weak.lock()) self->updateWaves();
        });
    } else if (phase == "remove" && platform) {
        platform->removeSensor();
    }
}

void Game::registerNotifications() {
    // The flag keeps a second call from registering the same handlers twice, which would run each
    // of them twice per message.
    if (registered_) return;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(Screens::kPauseNotification, owner, handler(&Game::pause));
    centre->registerHandler(Screens::kResumeNotification, owner, handler(&Game::resume));
    centre->registerHandler(Screens::kRestartNotification, owner, handler(&Game::restart));
    registered_ = true;
}

// Must run while a shared pointer still owns the game: the owner value comes from
// shared_from_this, which would throw in the destructor.
void Game::deregisterNotifications() {
    if (!registered_) return;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const char* n :
         {Screens::kPauseNotification, Screens::kResumeNotification, Screens::kRestartNotification})
        centre->deregister(n, owner);
    registered_ = false;
}

// The callbacks hold weak pointers, since the game itself keeps the listener handles. The handles
// are members, so a repeated call replaces them.
void Game::addEventListeners() {
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    collisions_ = character_->body()->addCollisionListener([weak](const physics::CollisionEvent& e) {
        if (auto self = weak.lock()) self->collision(e);
    });
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            auto self = weak.lock();
            // Only the clock's timeChanged phase drives the game. A missing tickCount becomes 0,
            // which skips the every-tenth-tick work in step.
            if (self && (*e)["phase"] == Value("timeChanged"))
                self->step(static_cast<int>((*e)["tickCount"].numberOr(0)));
            return false;
        });
    stageEvents_ = context().events().addEventListener(vxlibrary::kStageEvent, [weak](const TableRef& e) {
        if (auto self = weak.lock()) self->stageEvent(e);
        return false;
    });
}

// Letting go of the handles ends the subscriptions; resume makes new ones.
void Game::removeEventListeners() {
    collisions_.reset();
    chronometerEvents_.reset();
    stageEvents_.reset();
}

void Game::pause() {
    pauseAllTimers();
    pauseAllTransitions();
    context().physics().pause();
    if (control_) control_->deactivate();
    if (state() != Value(kGameStateEnded)) removeEventListeners();
    // Before the start the clock is left running, but with its listener gone no step follows.
    if (state() != Value(kGameStateInitial)) chronometer_->pause();
    // Looks only for audio that is already loaded, so pausing does not load it.
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->pauseGroup(kGameSoundGroup);
}

void Game::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    context().physics().start();
    if (control_) control_->activate();
    // An ended round gets no listeners back, so closing an overlay over it cannot set it stepping
    // again.
    if (state() != Value(kGameStateEnded)) addEventListeners();
    if (state() != Value(kGameStateInitial)) chronometer_->resume();
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->resumeGroup(kGameSoundGroup);
}

// Does not reset this game. It goes to the pre-game screen and names the scene to open after it,
// which builds a new round.
void Game::restart() {
    context().scenes().gotoScene(
        Navigation::sceneFile("preGameScreen"),
        Table::record(
            {{"effect", "crossFade"},
             {"time", 400},
             {"params", Table::record({{"nextScreenFile", Navigation::sceneFile(restartScreen())}})}}));
}

void Game::teardown() {
    // Makes a second call harmless; the steps below are meant to run once.
    if (tornDown_) return;
    tornDown_ = true;
    if (clouds_) clouds_->stop();
    stopAllTimers();
    cancelAllTransitions();
    character_->stopAll();
    deregisterNotifications();
    if (patternStage_) {
        // Finished while patternStage_ is still set and the listener still in place, so an event
        // sent during this call still reaches stageEvent.
        patternStage_->finish();
        patternStage_ = nullptr;
    }
    removeEventListeners();
    chronometer_->stop();
    if (control_) control_->deactivate();
    // None of the round's bodies stays in the world the house goes back to.
    if (character_->body()) character_->body()->removeSelf();
    // The floor's body goes too, and the pointer is cleared so that no later contact is compared
    // with it.
    if (floorBody_) floorBody_->removeSelf();
    floorBody_ = nullptr;
}

}  // namespace Screens::ScreenMinigameJump
