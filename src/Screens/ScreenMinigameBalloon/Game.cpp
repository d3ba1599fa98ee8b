/*
 * Runs the balloon round as a three-state machine: entering the initial state sets up a level, the
 * complete state clears it and times the next one, and the final state ends the round. Touches on
 * the play area create, drag and fix the single inflating balloon, while a per-frame check tests
 * it against bees, walls and fixed balloons. Fixing a balloon adds score and then takes a life,
 * and those two setters drive the state changes. Bees, fixed balloons and rescued pets are held as
 * weak references, so asynchronous callbacks lock what they need and give up when it is gone. A
 * start must set values before the state is reset, and a stop must return objects to their caches
 * before the caches are emptied.
 */
#include "Screens/ScreenMinigameBalloon/Game.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Screens/MinigamesBackground.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/ScreenMinigameBalloon/HandSprite.hpp"
#include "Screens/ScreenMinigameBalloon/Pieces.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::ObjectRef;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Point;
using vxlibrary::TweenParams;

namespace {

constexpr double kPi = 3.14159265358979323846;

double uniform(const ::Game::Context& context) {
    return context.random().uniform();
}

std::shared_ptr<vxlibrary::VXAudio> audio(const ::Game::Context& context) {
    return context.loaded<vxlibrary::VXAudio>();
}

// One handler object serves all games: the game comes in as the first argument, so the static
// lambda holds no reference to it. Payloads whose phase is not "maxScale" are ignored. A balloon
// at full size takes the same route as one the player lets go: it is completed, then scored.
const platform::FunctionRef& balloonHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto game = args.empty() ? nullptr : args[0].asObjectOf<Game>();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (!game || !payload || (*payload)["phase"] != Value("maxScale")) return;
        auto balloon = (*payload)["target"].asObjectOf<Balloon>();
        std::weak_ptr<Game> weak = game;
        game->completeBalloon(balloon, [weak](const BalloonRef& b) {
            if (auto gm = weak.lock()) gm->score(b);
        });
    });
    return f;
}

// A paused game is resumed first, so that physics and the sound group, which onPause halts, run
// again before the stop and the fresh start.
const platform::FunctionRef& restartHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto game = args.empty() ? nullptr : args[0].asObjectOf<Game>();
        if (!game) return;
        if (game->gameObject_isPaused()) game->gameObject_resume();
        game->gameObject_stop();
        game->gameObject_start();
    });
    return f;
}

// Leaves out the square root; callers compare the result with a squared reach.
double distanceSquared(Point a, Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Locks each weak reference once and drops the expired ones. The result is a separate list of
// owners, so a loop over it stays valid when the member vector is cleared or changed meanwhile.
template <typename T>
std::vector<std::shared_ptr<T>> live(const std::vector<std::weak_ptr<T>>& set) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& w : set)
        if (auto s = w.lock()) out.push_back(std::move(s));
    return out;
}

// Collects objects by their replies to a notification instead of from the game's own lists. That
// also reaches balloons which popFixedBalloons has already dropped from balloons_. A null result
// gives an empty list, and replies of another type are skipped.
template <typename T>
std::vector<std::shared_ptr<T>> pinged(const ::Game::Context& context, const char* notification) {
    std::vector<std::shared_ptr<T>> out;
    if (auto results = context.notifications()->notify(notification))
        for (const auto& v : *results)
            if (auto o = v.asObjectOf<T>()) out.push_back(std::move(o));
    return out;
}

// Accepts null. An object that is not a pet is still removed from display, but only a pet is
// stopped, and that happens before it leaves its parent.
void retirePet(const platform::display::DisplayObjectRef& object) {
    auto pet = std::dynamic_pointer_cast<Game::Pet>(object);
    if (pet) pet->gameObject_stop();
    if (object) object->removeSelf();
}

}  // namespace

// The definition is built once and shared by all games, so its lambdas capture nothing and find
// their game through the machine they are given. The cast to a reference throws std::bad_cast if
// that machine is not a Game.
struct LevelStates {
    static Game& of(vxlibrary::StateMachine& m) { return dynamic_cast<Game&>(m); }
    static vxlibrary::MachineDefinitionRef definition() {
        static const vxlibrary::MachineDefinitionRef d = [] {
            auto def = std::make_shared<vxlibrary::MachineDefinition>();
            def->initialState = Value(kGameStateInitial);
            vxlibrary::StateDefinition initial, complete, final;
            initial.onEnter = [](vxlibrary::StateMachine& m, const Value&) { of(m).levelStart(); };
            initial.transitionTable[Value(kGameStateComplete)] =
                vxlibrary::Transition(Value(kGameStateComplete));
            initial.transitionTable[Value(kGameStateFinal)] = vxlibrary::Transition(Value(kGameStateFinal));
            complete.onEnter = [](vxlibrary::StateMachine& m, const Value&) { of(m).levelCleared(); };
            // The restart timer belongs to the complete state. Stopping it on exit keeps it from
            // firing after the state was left some other way, such as by a reset.
            complete.onExit = [](vxlibrary::StateMachine& m, const Value&) {
                of(m).stopTimer(Value(kRestartTimerId));
            };
            // The next level is the only entry here. Lives that reach 0 on the very balloon that
            // clears a level therefore find no transition to the final state.
            complete.transitionTable[Value(kGameStateInitial)] =
                vxlibrary::Transition(Value(kGameStateInitial));
            // This state has no transitions of its own; a new round leaves it through resetState
            // in onStart.
            final.onEnter = [](vxlibrary::StateMachine& m, const Value&) { of(m).roundOver(); };
            def->states[Value(kGameStateInitial)] = std::move(initial);
            def->states[Value(kGameStateComplete)] = std::move(complete);
            def->states[Value(kGameStateFinal)] = std::move(final);
            return def;
        }();
        return d;
    }
};

const MinigameVariant& balloonVariant() {
    using K = ExperienceRule::Kind;
    using C = CoinsRule::Kind;
    // The exponent is 1 / 1.06; the coins are not added to the analytics session.
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameBalloon",
                     {38, Rounding::Down, C::Power, 1, 0.9433962264150942},
                     {K::Coins, 0, 40},
                     false},
                    "Zuubblegum", "ScreenMinigameBalloon", "kMinigameBalloonSoundGroup", Backdrop::Own,
                    Restart::InPlace, 2000, Ending::Teardown, true, "gameOverTimerId");
    return row;
}

// A score of 1000 gives 1000^0.9434, about 676, and 676 / 38 is about 17.8, so 17 coins.
// Experience is worked out from the same coins rule.
Rewards rewardsFor(double score) {
    const MinigameVariant& row = balloonVariant();
    return {row.coins.coins(score), row.experience.experience(score, row.coins)};
}

// The bodies can only be taken out while a runtime exists, so a game destroyed after it leaves
// them alone. An earlier release() has emptied walls_, which makes this second call do nothing.
Game::~Game() {
    if (platform::Runtime::hasCurrent()) release();
}

std::shared_ptr<Game> Game::self() {
    return std::static_pointer_cast<Game>(shared_from_this());
}

// Throws on a null context before anything is built. The setup is done here and not in the
// constructor because the object must already be owned by a shared_ptr before self() and the weak
// references to it can work.
std::shared_ptr<Game> Game::create(::Game::ContextRef context, const GameConfiguration& configuration) {
    if (!context) throw std::invalid_argument("Balloon: no game context");
    if (auto scores = context->scores()) scores->init();
    auto game = std::make_shared<Game>(Private{}, std::move(context));
    const auto& ctx = game->context();
    game->setName("balloonGame");
    game->configuration_ = configuration;
    game->totalScore_ = configuration.totalScore;
    game->totalLives_ = configuration.totalLives;

    const double left = screen(ctx, "screenLeft", 0), right = screen(ctx, "screenRight", 320),
                 top = screen(ctx, "screenTop", 0), bottom = screen(ctx, "screenBottom", 480);
    game->background_ = MinigamesBackground::create(false);
    game->background_->setName("background");
    game->insert(game->background_);

    // The top 50 units are left out of the play area; the same strip is covered by the top wall,
    // and yMin_ below agrees with it.
    game->area_ = platform::display::Rect::create(left, top + 50, right - left, bottom - top - 50);
    game->area_->setName("area");
    game->area_->setVisible(false);
    // The rectangle is invisible, so hit testing has to be switched on explicitly for it to
    // receive touches.
    game->area_->setHitTestable(true);
    game->insert(game->area_);

    auto& world = ctx.physics();
    world.start();
    struct WallRect {
        const char* id;
        double x1, y1, x2, y2;
    };
    // Each wall lies outside the play area with one edge on its border. The top wall runs from top
    // - 50 to top + 50, so its lower edge is at yMin_.
    const WallRect rects[] = {{kBodyIdWallTop, left, top - 50, right, top + 50},
                              {kBodyIdWallBottom, left, bottom, right, bottom + 100},
                              {kBodyIdWallLeft, left - 100, top, left, bottom},
                              {kBodyIdWallRight, right, top, right + 100, bottom}};
    for (const auto& r : rects) {
        platform::physics::FixtureDef f;
        f.density = 10;
        f.categoryBits = 8;
        f.maskBits = 3;
        const double hw = (r.x2 - r.x1) / 2, hh = (r.y2 - r.y1) / 2;
        // The corners are relative to the body's centre. With a screen of 320 by 480 at the
        // origin, the left wall spans x -100 to 0 and y 0 to 480, so its centre is (-50, 240) and
        // its half sizes are 50 and 240.
        f.shape = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        platform::physics::BodyDef def;
        def.type = platform::physics::BodyType::Static;
        def.fixtures = {f};
        def.pose = {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, 0};
        auto body = world.addBody(def);
        // Walls stay inactive until onStart, and onStop switches them off again, so a game that is
        // built but not running does not collide with anything.
        body->setActive(false);
        BodyIds::set(body, r.id);
        game->walls_.push_back(std::move(body));
    }
    // These limits are used by the circle checks for the inflating balloon, which do not ask the
    // physics world. They must match the inner edges of the walls above.
    game->xMin_ = left;
    game->xMax_ = right;
    game->yMin_ = top + 50;
    game->yMax_ = bottom;

    // Rescued pets get a group of their own, where rescueCharacter can keep them sorted by height.
    game->characterGroup_ = platform::display::Group::create();
    game->characterGroup_->setName("characterGroup");
    game->insert(game->characterGroup_);

    vxlibrary::VXStateMachine::addStateMachine(*game, LevelStates::definition());
    vxlibrary::GameObjectCallbacks cbs;
    cbs.onStart = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onStart(); };
    cbs.onStop = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onStop(); };
    cbs.onPause = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onPause(); };
    cbs.onResume = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onResume(); };
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    game->setGameObjectFeatures(std::move(cbs), std::move(names));
    return game;
}

// Each id is forgotten before its body leaves the world. With walls_ empty, a later onStart would
// have no walls to activate.
void Game::release() {
    for (auto& w : walls_) {
        BodyIds::forget(w);
        w->removeSelf();
    }
    walls_.clear();
}

// ---- notifications, score and lives

void Game::post(const TableRef& payload) {
    payload->set("target", Value(shared_from_this()));
    (void)context().notifications()->notify(kGameNotification, {Value(payload)});
}

// The new score is posted before the level can complete, so listeners hear of it ahead of
// "levelUp". Since reaching totalScore_ completes the level, a totalScore_ of 0 would complete it
// on the reset to 0.
void Game::setScore(double value) {
    currentScore_ = value;
    post(Table::record(
        {{"phase", "scoreChanged"}, {"value", value}, {"accumulatedValue", accumulatedScore_}}));
    if (totalScore_ <= value) {
        playSound(soundKeys().kSFXCompleteBar);
        transitionWithInput(Value(kGameStateComplete));
    }
}

// The accumulated score is raised first because setScore sends it along in the same message.
void Game::increaseScore(double points, double levelPoints) {
    accumulatedScore_ += levelPoints;
    setScore(currentScore_ + points);
}

// The count is posted as given, then zero or less asks for the final state.
void Game::setLives(double count) {
    currentLives_ = count;
    post(Table::record({{"phase", "livesChanged"}, {"value", count}}));
    if (count <= 0) transitionWithInput(Value(kGameStateFinal));
}

// With no enemies, the first level has no bees. levelStart adds 4 lives to the ones set here, so
// the first level begins with totalLives_ + 4.
void Game::resetVariables() {
    enemyCount_ = 0;
    resetLives();
    resetScore();
    accumulatedScore_ = 0;
    showTutorial_ = true;
}

// Counts a circle of 0.9 times the radius, which is 81% of the full area. At the smallest radius,
// 28, that is pi * 25.2^2, about 1995 points.
double Game::scoreForBalloon(const BalloonRef& balloon) const {
    const double r = 0.45 * 2 * balloon->radius();
    return kPi * r * r;
}

// The level points are the balloon's share of the level: 5000 points of a totalScore_ of 50000 at
// a multiplier of 100 add 10. Score comes before the life, so that a last balloon which fills the
// level clears it instead of ending the round.
void Game::score(const BalloonRef& balloon) {
    const double points = scoreForBalloon(balloon);
    increaseScore(points, multiplier_ * points / totalScore_);
    decreaseLives();
}

// ---- the inflating balloon

Point Game::toLocal(double x, double y) const {
    return contentToLocal({x, y}).value_or(Point{x, y});
}

// Takes the balloon away without changing score or lives. The member is emptied first, and the pet
// is removed before the balloon goes to the cache, so a reused balloon does not bring an old pet
// along.
void Game::removeBalloon() {
    if (!balloon_) return;
    auto b = std::move(balloon_);
    balloon_.reset();
    retirePet(b->removeContent());
    (void)Balloon::addToCache(b);
}

// Any balloon still inflating is dropped first, so there is at most one. A spot too close to a
// bee, a fixed balloon or a wall for the smallest radius yields null and leaves balloon_ empty;
// the touch handlers accept that. The maximum radius is half the screen width, 160 on a width of
// 320.
BalloonRef Game::addBalloon(double x, double y) {
    removeBalloon();
    if (checkCircleCollision({x, y}, kMinRadius) || checkWallCollision({x, y}, kMinRadius)) return nullptr;
    auto b = Balloon::newBalloon({kMinRadius, screen(context(), "screenWidth", 320) / 2});
    b->setGeometry({x, y}, {0, 0});
    insert(b);
    balloon_ = b;
    auto pet = Pet::create();
    pet->setName("pet");
    b->contentColor = GameConfiguration::getCharacterColor();
    if (pet->body())
        pet->body()->setFillColor(b->contentColor->at(1).numberOr(255), b->contentColor->at(2).numberOr(255),
                                  b->contentColor->at(3).numberOr(255));
    b->addContent(pet);
    b->gameObject_start();
    return b;
}

// Keeps the current offset for the move, then works out a new one at the new place.
void Game::setBalloonPosition(const BalloonRef& balloon, double x, double y) {
    if (!balloon) return;
    balloon->setGeometry({x, y}, balloon->offset());
    (void)updateBalloonReferencePoint(balloon);
}

// Works out how far the circle reaches past an obstacle and stores this as the balloon's offset,
// pointing towards the obstacle. With xMin_ 0, a centre at x 20 and radius 28 give d.x = 20 - 28 -
// 0 = -8. When it returns false the geometry is left as it was. A bee passed as other counts for
// nothing here.
bool Game::updateBalloonReferencePoint(const BalloonRef& b, const ObjectRef& other) {
    const Point c = b->centre();
    const double r = b->radius();
    Point d{0, 0};
    bool touching = false;
    if (c.x - r <= xMin_) {
        d.x = c.x - r - xMin_;
        touching = true;
    } else if (c.x + r >= xMax_) {
        d.x = c.x + r - xMax_;
        touching = true;
    }
    if (c.y - r <= yMin_) {
        d.y = c.y - r - yMin_;
        touching = true;
    } else if (c.y + r >= yMax_) {
        d.y = c.y + r - yMax_;
        touching = true;
    }
    if (auto o = std::dynamic_pointer_cast<Balloon>(other)) {
        if (touching) return false;
        if (checkMultipleBalloonCollision(b)) return false;
        const Point oc = o->centre();
        const double dist = std::sqrt(distanceSquared(oc, c));
        // Equal centres give no direction, so the offset stays zero and nothing is divided by 0.
        // Otherwise radii 30 and 40 at distance 60 overlap by 10, laid along the line to the other
        // centre.
        if (dist > 0) {
            const double depth = r + o->radius() - dist;
            d = {(oc.x - c.x) / dist * depth, (oc.y - c.y) / dist * depth};
        }
    }
    b->setGeometry(c, d);
    return true;
}

// Bees are tested first, so a balloon touching both a bee and a fixed balloon counts as hit by the
// bee. At radius 28 a bee hits when its centre is closer than 38.
ObjectRef Game::checkCircleCollision(Point p, double r) const {
    const double beeReach = (r + 10) * (r + 10);
    for (const auto& e : live(enemies_))
        if (distanceSquared({e->x(), e->y()}, p) < beeReach) return e;
    for (const auto& b : live(balloons_)) {
        const double reach = b->radius() + r;
        if (distanceSquared(b->centre(), p) <= reach * reach) return b;
    }
    return nullptr;
}

ObjectRef Game::checkBalloonCollision(const BalloonRef& balloon) const {
    if (!balloon) return nullptr;
    return checkCircleCollision(balloon->centre(), balloon->radius());
}

bool Game::checkWallCollision(Point p, double r) const {
    return p.y - r <= yMin_ || p.y + r >= yMax_ || p.x - r <= xMin_ || p.x + r >= xMax_;
}

// Stops at the second contact. The inflating balloon is not in balloons_ until it is fixed, so it
// does not count itself.
bool Game::checkMultipleBalloonCollision(const BalloonRef& balloon) const {
    int met = 0;
    const Point c = balloon->centre();
    const double r = balloon->radius();
    for (const auto& b : live(balloons_)) {
        const double reach = b->radius() + r;
        if (distanceSquared(b->centre(), c) <= reach * reach && ++met >= 2) return true;
    }
    return false;
}

// The first callback moves the balloon from balloon_ to the fixed list; onDone is handed on for
// what follows, which for the callers here is scoring. A null balloon does nothing, so a touch
// that ends with no balloon costs no life.
void Game::completeBalloon(const BalloonRef& balloon, Balloon::Callback onDone) {
    if (!balloon) return;
    std::weak_ptr<Game> weak = self();
    balloon->complete(
        [weak](const BalloonRef& b) {
            auto gm = weak.lock();
            if (!gm) return;
            // Compared first, because balloon_ may already hold a newer balloon.
            if (gm->balloon_ == b) gm->balloon_.reset();
            // It stays where it is drawn: the offset goes into its position.
            b->setGeometry(b->centre(), {0, 0});
            gm->balloons_.push_back(b);
        },
        std::move(onDone));
}

// The second callback puts the balloon in the cache. Its pet is not handled here: onDone has to
// take it out, as explodeCharacter and rescueCharacter do.
void Game::explodeBalloon(const BalloonRef& balloon, Balloon::Callback onDone) {
    if (!balloon) return;
    balloon->explode(std::move(onDone), [](const BalloonRef& b) { (void)Balloon::addToCache(b); });
}

void Game::frameCheck() {
    if (!balloon_ || !gameObject_isAlive()) return;
    // A local owner keeps the balloon alive while the callbacks below clear balloon_.
    auto b = balloon_;
    ObjectRef other = checkBalloonCollision(b);
    // The offset is refreshed each frame because the growing radius changes the overlap even when
    // the finger rests. A balloon against one obstacle goes on inflating; only a wedged one is
    // fixed.
    const bool free = updateBalloonReferencePoint(b, other);
    std::weak_ptr<Game> weak = self();
    if (std::dynamic_pointer_cast<Enemy>(other)) {
        explodeBalloon(b, [weak](const BalloonRef& popped) {
            auto gm = weak.lock();
            if (!gm) return;
            if (gm->balloon_ == popped) gm->balloon_.reset();
            // A popped balloon costs a life but brings no points, and its pet bursts instead of
            // being rescued.
            gm->decreaseLives();
            gm->explodeCharacter(popped);
        });
    } else if (std::dynamic_pointer_cast<Balloon>(other) && !free) {
        completeBalloon(b, [weak](const BalloonRef& fixed) {
            if (auto gm = weak.lock()) gm->score(fixed);
        });
    }
}

bool Game::areaTouched(const TableRef& event) {
    auto& input = context().input();
    const int id = static_cast<int>((*event)["id"].numberOr(1));
    // Focus ties this touch id to the area, so later moves and the lift arrive here even when the
    // finger leaves it. It is given back at the end only if the area still holds it.
    input.setFocus(area_, id);
    const std::string phase = (*event)["phase"].stringOr("");
    const Point p = toLocal((*event)["x"].numberOr(0), (*event)["y"].numberOr(0));
    std::weak_ptr<Game> weak = self();
    if (phase == "began") {
        (void)addBalloon(p.x, p.y);
    } else if (phase == "moved") {
        setBalloonPosition(balloon_, p.x, p.y);
    } else if (phase == "ended" || phase == "cancelled") {
        // A touch the system takes away ends as a lift does, so no balloon inflates on unheld.
        completeBalloon(balloon_, [weak](const BalloonRef& fixed) {
            if (auto gm = weak.lock()) gm->score(fixed);
        });
        if (input.focus(id) == area_) input.setFocus(nullptr, id);
    }
    return true;
}

// ---- bees, sounds and pets

void Game::addEnemy() {
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);
    const double t = uniform(context()) * 2 * kPi;
    const Point spawn{cx + (screen(context(), "screenWidth", 320) + 240) / 2 * std::cos(t),
                      cy - (screen(context(), "screenHeight", 480) + 160) / 2 * std::sin(t)};
    const double u = uniform(context()) * 2 * kPi;
    const double a = 50 * uniform(context()), b = 50 * uniform(context());
    // The aim is a random point within 50 of the centre on each axis, so bees cross the middle
    // without all meeting at one point.
    const Point aim{cx + a * std::cos(u), cy - b * std::sin(u)};
    Enemy::Params params;
    params.offset.top = 50;
    auto bee = Enemy::newEnemy(params);
    insert(bee);
    bee->setPosition(spawn.x, spawn.y);
    enemies_.push_back(bee);
    const double dx = aim.x - spawn.x, dy = aim.y - spawn.y, len = std::hypot(dx, dy);
    // The direction is passed with length 1. If spawn and aim coincide it is (1, 0), which avoids
    // a division by zero.
    bee->launch(len > 0 ? dx / len : 1, len > 0 ? dy / len : 0);
}

// Each buzz schedules the next one when it finishes, after a pause of 1000 ms plus a random part
// of 1500 ms. The generation is remembered when the sound starts, so a completion from before a
// stop cannot join a loop started later. Without audio only the flag is set.
void Game::startBeeSoundLoop() {
    buzzing_ = true;
    auto a = audio(context());
    if (!a) return;
    std::weak_ptr<Game> weak = self();
    const std::uint64_t generation = buzzGeneration_;
    (void)a->playSound(soundKeys().kSFXBee, 1, 1,
                       [weak, generation](const platform::audio::CompletionEvent& e) {
                           auto gm = weak.lock();
                           // A sound that ends after the loop was stopped never starts it again.
                           if (!gm || !e.completed || !gm->buzzing_ || gm->buzzGeneration_ != generation)
                               return;
                           gm->startTimer(Value(kBeeSoundTimerId), 1000 + 1500 * uniform(gm->context()),
                                          [weak](const vxlibrary::TimerEvent&) {
                                              if (auto again = weak.lock(); again && again->buzzing_)
                                                  again->startBeeSoundLoop();
                                          });
                       });
}

// The flag and the generation change before the group is stopped, so a completion caused by that
// stop already finds the loop ended.
void Game::stopBeeSoundLoop() {
    buzzing_ = false;
    ++buzzGeneration_;
    stopTimer(Value(kBeeSoundTimerId));
    if (auto a = audio(context())) a->stopGroup(kBeeSoundGroup);
}

// The pet's position is read and the burst placed before the pet is removed, since afterwards it
// no longer gives the place.
void Game::explodeCharacter(const BalloonRef& balloon) {
    if (!balloon || !balloon->getContent()) return;
    auto pet = balloon->getContent();
    const Point at = toLocal(pet->localToContent({0, 0}).x, pet->localToContent({0, 0}).y);
    if (auto burst = Screens::MiniCharacter::newExplosion(Value(balloon->contentColor))) {
        insert(burst);
        burst->setPosition(at.x, at.y);
    }
    retirePet(balloon->removeContent());
}

void Game::rescueCharacter(const BalloonRef& balloon) {
    if (!balloon || !balloon->getContent()) return;
    auto object = balloon->getContent();
    // The position is taken while the pet is still in the balloon, then converted to the group it
    // moves into.
    const auto c = object->localToContent({0, 0});
    const Point at = characterGroup_->contentToLocal(c).value_or(c);
    auto pet = std::dynamic_pointer_cast<Pet>(balloon->removeContent());
    if (!pet) return;
    pet->setRotation(balloon->rotation());
    pet->setPosition(at.x, at.y);
    // Keeps the group sorted by y: the pet goes before the first child lower on the screen, or at
    // the end. With children at 100, 200 and 300, a pet at 250 gets index 2.
    std::size_t position = characterGroup_->numChildren();
    for (std::size_t i = 0; i < characterGroup_->numChildren(); ++i)
        if (characterGroup_->child(i)->y() > at.y) {
            position = i;
            break;
        }
    characterGroup_->insert(position, pet);
    rescued_.push_back(pet);
    animateRescuedCharacter(pet);
}

// Chains the tweens through their completion callbacks: rise 500 ms, fall 500 ms, then a hop of
// 200 ms up and 200 ms down. The sideways drift of up to 30 either way lasts 1000 ms, just as long
// as rise and fall. Each step locks the game and the pet again, so the chain ends quietly if
// either is gone.
void Game::animateRescuedCharacter(const std::shared_ptr<Pet>& pet) {
    auto tweens = context().transitions();
    std::weak_ptr<Game> weak = self();
    std::weak_ptr<Pet> weakPet = pet;
    TweenParams drift;
    drift.x = pet->x() - 30 + 60 * uniform(context());
    drift.time = 1000;
    startTransition(tweens->to(Value(pet), std::move(drift)));
    TweenParams rise;
    rise.y = pet->y() - (30 + 30 * uniform(context()));
    rise.rotation = uniform(context()) < 0.5 ? 0 : 360;
    rise.time = 500;
    rise.transition = "outQuad";
    // The landing height varies per pet: with a bottom of 480 it lies between 425 and 450. The
    // same value is passed through the chain so that the hop ends where the fall did.
    const double floorY = screen(context(), "screenBottom", 480) - 30 - 25 * uniform(context());
    const double hop = 10 + 10 * uniform(context());
    rise.onComplete = [weak, weakPet, floorY, hop](const Value&) {
        auto gm = weak.lock();
        auto p = weakPet.lock();
        if (!gm || !p) return;
        auto tw = gm->context().transitions();
        TweenParams fall;
        fall.y = floorY;
        fall.time = 500;
        fall.transition = "inQuad";
        fall.onComplete = [weak, weakPet, floorY, hop](const Value&) {
            auto gm2 = weak.lock();
            auto p2 = weakPet.lock();
            if (!gm2 || !p2) return;
            auto tw2 = gm2->context().transitions();
            TweenParams up;
            up.y = floorY - hop;
            up.time = 200;
            up.transition = "outQuad";
            up.onComplete = [weak, weakPet, floorY](const Value&) {
                auto gm3 = weak.lock();
                auto p3 = weakPet.lock();
                if (!gm3 || !p3) return;
                TweenParams down;
                down.y = floorY;
                down.time = 200;
                down.transition = "inQuad";
                gm3->startTransition(gm3->context().transitions()->to(Value(p3), std::move(down)));
            };
            gm2->startTransition(tw2->to(Value(p2), std::move(up)));
            // Runs beside the hop and ends 600 ms after landing, when the hop's 400 ms are over,
            // so the pet is not removed in mid-air.
            TweenParams fade;
            fade.alpha = 0;
            fade.delay = 300;
            fade.time = 300;
            fade.onComplete = [weak, weakPet](const Value&) {
                auto gm3 = weak.lock();
                auto p3 = weakPet.lock();
                if (!p3) return;
                // The pet is retired even when the game is gone; only the clean-up of rescued_
                // needs the game. That also drops entries which have expired.
                retirePet(p3);
                if (gm3)
                    std::erase_if(gm3->rescued_,
                                  [&](const auto& w) { return w.lock() == p3 || w.expired(); });
            };
            gm2->startTransition(tw2->to(Value(p2), std::move(fade)));
        };
        gm->startTransition(tw->to(Value(p), std::move(fall)));
    };
    startTransition(tweens->to(Value(pet), std::move(rise)));
}

// ---- levels and the round

void Game::removeHandSprite() {
    if (!handSprite_) return;
    handSprite_->removeSelf();
    handSprite_.reset();
}

// Runs on each entry to the initial state, for the first level and after each cleared one. The
// multiplier is 100 for 0 or 1 bees, 200 for 2 and 300 for 3. Old bees go back to the cache before
// new ones are made, and the accumulated score is kept.
void Game::levelStart() {
    multiplier_ = std::max(100.0, std::ceil(100.0 * enemyCount_));
    resetScore();
    for (const auto& bee : live(enemies_)) (void)Enemy::addToCache(bee);
    enemies_.clear();
    for (int i = 0; i < enemyCount_; ++i) addEnemy();
    if (enemyCount_ > 0) startBeeSoundLoop();
    increaseLives(4);
    // The hand appears once per round: the flag is cleared even if no sprite was available, and
    // resetVariables sets it again.
    if (showTutorial_ && !handSprite_) {
        handSprite_ = HandSprite::getSprite();
        if (handSprite_) {
            handSprite_->play();
            insert(handSprite_);
            handSprite_->setPosition(screen(context(), "centerX", 160), screen(context(), "centerY", 240));
        }
        showTutorial_ = false;
    }
    std::weak_ptr<Game> weak = self();
    // Touches are heard only while a level is played. levelCleared and roundOver drop the
    // subscription, so no balloon can be set down while the fixed ones burst.
    touches_ = area_->addEventListener("touch", [weak](const TableRef& e) {
        auto gm = weak.lock();
        return gm ? gm->areaTouched(e) : true;
    });
}

// Takes the fixed balloons out of the list at once, so collision checks no longer see them, and
// bursts them one by one. With first 1000 and step 100, three balloons burst at 1000, 1100 and
// 1200 ms. Their pets are rescued.
void Game::popFixedBalloons(double first, double step) {
    const auto fixed = live(balloons_);
    balloons_.clear();
    std::weak_ptr<Game> weak = self();
    double delay = first;
    for (const auto& b : fixed) {
        std::weak_ptr<Balloon> weakBalloon = b;
        startTimer(delay, [weak, weakBalloon](const vxlibrary::TimerEvent&) {
            auto gm = weak.lock();
            auto balloon = weakBalloon.lock();
            if (!gm || !balloon) return;
            gm->explodeBalloon(balloon, [weak](const BalloonRef& popped) {
                if (auto gm2 = weak.lock()) gm2->rescueCharacter(popped);
            });
        });
        delay += step;
    }
}

void Game::levelCleared() {
    enemyCount_ += 1;
    // Counted before popFixedBalloons empties the list; the restart time depends on it.
    const auto n = live(balloons_).size();
    popFixedBalloons(1000, 100);
    for (const auto& bee : live(enemies_)) {
        bee->enabledContact = false;
        bee->setSpeed(bee->initialSpeed);
    }
    std::weak_ptr<Game> weak = self();
    // The next level starts 300 ms after the last burst is due: with three balloons at 1500 ms,
    // the last having burst at 1200. With none it starts after 1200 ms.
    startTimer(Value(kRestartTimerId), 1000 + 100.0 * static_cast<double>(n) + 200,
               [weak](const vxlibrary::TimerEvent&) {
                   if (auto gm = weak.lock()) gm->transitionWithInput(Value(kGameStateInitial));
               });
    stopBeeSoundLoop();
    touches_.reset();
    post(Table::record({{"phase", "levelUp"}}));
    removeHandSprite();
}

void Game::roundOver() {
    post(Table::record({{"phase", "livesEnded"}}));
    playSound(soundKeys().kSFXGameOver);
    // As in levelCleared, the count has to be taken before the list is emptied. Three balloons
    // burst at 100, 150 and 200 ms, and the end message then waits 250 ms plus the row's delay.
    const auto n = live(balloons_).size();
    popFixedBalloons(100, 50);
    for (const auto& bee : live(enemies_)) bee->setSpeed(bee->initialSpeed);

    // The message waits for the balloons to burst: the row's delay after theirs.
    const MinigameVariant& row = balloonVariant();
    (void)endRound(context(), row, accumulatedScore_, *this,
                   100 + 50.0 * static_cast<double>(n) + row.gameOverDelay);
    stopBeeSoundLoop();
    touches_.reset();
    removeHandSprite();
}

bool Game::finished() const {
    return state() == Value(kGameStateFinal);
}

void Game::finish() {
    transitionWithInput(Value(kGameStateFinal));
}

// ---- the game object

void Game::onStart() {
    Enemy::initCache();
    auto& world = context().physics();
    world.start();
    world.setGravity(0, 20);
    for (auto& w : walls_) w->setActive(true);
    std::weak_ptr<Game> weak = self();
    frames_ = context().events().addEventListener("enterFrame", [weak](const TableRef&) {
        if (auto gm = weak.lock()) gm->frameCheck();
        return false;
    });
    // The flag prevents a second registration. Handlers are registered under the game itself, and
    // removeEventListeners uses the same key to take them off.
    if (!registered_) {
        auto centre = context().notifications();
        centre->registerHandler(kBalloonNotification, Value(shared_from_this()), balloonHandler());
        centre->registerHandler(kRestartNotification, Value(shared_from_this()), restartHandler());
        registered_ = true;
    }
    // The values come first because resetState leads to levelStart, which reads the enemy count
    // and adds to the lives.
    resetVariables();
    resetState();
}

// Undoes a start in an order that matters. Pinging finds the balloons and bees still around,
// including those waiting to burst, and returns them to their caches; only then are the caches
// emptied. Pets are retired separately, since the rescued ones have left their balloons.
void Game::onStop() {
    if (background_) background_->stop();
    stopBeeSoundLoop();
    balloon_.reset();
    for (const auto& b : pinged<Balloon>(context(), kPingBalloonNotification)) {
        retirePet(b->removeContent());
        (void)Balloon::addToCache(b);
    }
    balloons_.clear();
    for (const auto& pet : live(rescued_)) retirePet(pet);
    rescued_.clear();
    for (const auto& bee : pinged<Enemy>(context(), kPingEnemyNotification)) (void)Enemy::addToCache(bee);
    enemies_.clear();
    removeEventListeners();
    for (auto& w : walls_) w->setActive(false);
    Enemy::cleanupCache();
    Balloon::cleanupCache();
}

// Can be called more than once, by the frame and again by onStop: registered_ keeps the handlers
// from being deregistered twice.
void Game::removeEventListeners() {
    frames_.reset();
    touches_.reset();
    if (registered_) {
        auto centre = context().notifications();
        centre->deregister(kBalloonNotification, Value(shared_from_this()));
        centre->deregister(kRestartNotification, Value(shared_from_this()));
        registered_ = false;
    }
}

// Halts the physics world and this game's sound group; onResume restarts the same two.
void Game::onPause() {
    context().physics().pause();
    if (auto a = audio(context())) a->pauseGroup(kMinigameBalloonSoundGroup);
}

void Game::onResume() {
    context().physics().start();
    if (auto a = audio(context())) a->resumeGroup(kMinigameBalloonSoundGroup);
}

// This and the two accessors below return fresh lists of owners, so a caller that keeps one keeps
// its objects alive.
std::vector<BalloonRef> Game::balloons() const {
    return live(balloons_);
}
std::vector<EnemyRef> Game::enemies() const {
    return live(enemies_);
}
std::vector<std::shared_ptr<Game::Pet>> Game::rescuedCharacters() const {
    return live(rescued_);
}

}  // namespace Screens::ScreenMinigameBalloon
