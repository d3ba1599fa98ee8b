/*
 * Runs the swipe-sorting round: it builds the boxes and a queue of seven foods, turns touches into
 * swipes and scores them. A decided swipe either sends the front food to its box, slides the queue
 * and adds a point, or marks a mistake and hands the same food back. The touch listener gates this
 * cycle: it is dropped once a swipe is decided and made again when the slide or the mark is over.
 * The steps share kinds_, activeItems_ and itemBuffer_, so resetVariables has to deal the kinds
 * before boxes and foods are made.
 */
#include "Screens/ScreenMinigameSort/SortGame.hpp"

#include <algorithm>
#include <cmath>

#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameSort/ScreenMinigameSort.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/PlatformTweens.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace Screens::ScreenMinigameSort {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::Point;

namespace {

// Callers append a sheet name straight to the result, so the prefix must end in its own separator,
// as "assets/Food/" and "assets.Food." do.
std::string folder(const ::Game::Context& context, const char* global, const char* fallback) {
    return context.constant(global).stringOr(fallback);
}

// One sheet name is joined to both prefixes: with the fallback folders "Bread-sheet" gives the
// image "assets/Food/Bread-sheet.png" and the descriptor "assets.Food.Bread-sheet".
vxlibrary::ImageParams imageRecord(const std::string& frame, const std::string& imageFolder,
                                   const std::string& modulePath, const std::string& sheet) {
    return {.name = frame, .imageSheet = imageFolder + sheet + ".png", .sheetInfo = modulePath + sheet};
}

DisplayObjectRef minigameImage(const ::Game::Context& context, const std::string& frame) {
    return context.style()->newImage(
        imageRecord(frame, folder(context, "minigamesResourcesFolder", "assets/Minigames/"),
                    folder(context, "minigamesResourcesPath", "assets.Minigames."), "Minigames-sheet"));
}

// What the module does once, when first loaded: the shared minigame sheet kept loaded and the
// high-score store made sure of.
struct ModuleState {
    std::shared_ptr<const platform::display::ImageSheet> sheet;
};

void loadModuleOnce(const ::Game::Context& context) {
    // A per-runtime cache, which the context does not hand.
    auto state = platform::Runtime::current().cache<ModuleState>();
    // The sheet pointer doubles as the done flag: if the load gave null, the next game tries
    // again, score store included.
    if (state->sheet) return;
    state->sheet = platform::display::loadSheetModule(
        folder(context, "minigamesResourcesPath", "assets.Minigames.") + "Minigames-sheet");
    if (auto scores = context.scores()) scores->init();
}

// Wraps a member function as a handler that finds its game in the first argument. It captures the
// method pointer alone, so the handler does not hold the game; with no argument, or one of another
// type, it does nothing.
platform::FunctionRef notificationMethod(void (SortGame::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto g = args.empty() ? nullptr : args[0].asObjectOf<SortGame>()) ((*g).*m)();
    });
}

}  // namespace

// ---- the weighted draw

std::map<int, double>& drawWeights(const std::string& name) {
    return platform::Runtime::current().cache<DrawWeights>()->lists[name];
}

int drawWeightedIndex(platform::Random& random, const std::string& name, int low, int high) {
    auto& weights = drawWeights(name);
    double sum = 0;
    // Gives a new index the weight 1 and leaves known ones alone. This has to run before the loops
    // below, where operator[] would create a missing weight as 0.
    for (int i = low; i <= high; ++i) sum += weights.try_emplace(i, 1.0).first->second;
    double r = random.uniform() * sum;
    // Stands when rounding leaves r slightly above 0 after the last subtraction.
    int picked = high;
    for (int i = low; i <= high; ++i) {
        r -= weights[i];
        if (r <= 0) {
            picked = i;
            break;
        }
    }
    for (int i = low; i <= high; ++i) {
        double& w = weights[i];
        // Three picks in a row bring a weight from 1 down to 0: the step is a shade over a third,
        // and the clamp takes up the excess.
        w = i == picked ? std::max(0.0, w - kWeightStep) : std::min(1.0, w + kWeightStep);
    }
    return picked;
}

// ---- food images

FoodFrame foodFrame(int kind) {
    switch (kind) {
        case 1:
            return {"watermelon", "Watermelon-sheet"};
        case 2:
            return {"broccoli", "Broccoli-sheet"};
        case 3:
            return {"bread", "Bread-sheet"};
        default:
            return {"roll_egg", "RollEgg-sheet"};
    }
}

DisplayObjectRef newFoodImage(const ::Game::Context& context, int kind, bool small) {
    const FoodFrame f = foodFrame(kind);
    auto image =
        context.style()->newImage(imageRecord(f.frame, folder(context, "foodResourcesFolder", "assets/Food/"),
                                              folder(context, "foodResourcesPath", "assets.Food."), f.sheet));
    if (image && small) image->setScale(0.7, 0.7);
    return image;
}

// ---- the game

std::shared_ptr<SortGame> SortGame::create(::Game::ContextRef context, const TableRef& configuration) {
    // Set-up runs here and not in the constructor because init and addEventListeners call
    // shared_from_this, which needs a shared_ptr that already owns the game.
    loadModuleOnce(*context);
    auto game = std::make_shared<SortGame>(std::move(context));
    game->setName("sortGame");
    game->init(configuration);
    game->scoreToHarder_ = configuration ? (*configuration)["scoreToHarder"].numberOr(6) : 6;
    // increaseScore uses this as the divisor of std::fmod: 0 would give NaN, which never equals 0,
    // and no upper box would come up.
    if (game->scoreToHarder_ <= 0) game->scoreToHarder_ = 6;
    game->addEventListeners();
    return game;
}

// With the fallback screen of 320 x 480 this is (160, 360).
Point SortGame::frontPosition() const {
    return {screen(context(), "centerX", 160),
            screen(context(), "centerY", 240) + screen(context(), "screenHeight", 480) / 4};
}

// Half-way between the centre and the screen edge, then 15 units outwards: with the fallback
// values x is 65 on the left and 255 on the right. The upper row lies at y 266.7, the lower at
// 360, level with the front food.
Point SortGame::boxPosition(Box b) const {
    const double cx = screen(context(), "centerX", 160);
    const double h = screen(context(), "screenHeight", 480);
    const bool left = b == UpperLeft || b == LowerLeft;
    const bool upper = b == UpperLeft || b == UpperRight;
    const double x = left ? (cx + screen(context(), "screenLeft", 0)) / 2 - 15
                          : (cx + screen(context(), "screenRight", 320)) / 2 + 15;
    return {x, upper ? h * 5 / 9 : h * 3 / 4};
}

void SortGame::init(const TableRef& configuration) {
    configuration_ = configuration;
    // Runs before the boxes and the chronometer exist, hence the null checks inside it.
    resetVariables();
    cameraGroup_ = platform::display::Group::create();
    cameraGroup_->setName("cameraGroup");
    insert(cameraGroup_);
    stand_ = minigameImage(context(), "item_holder");
    if (stand_) {
        const Point front = frontPosition();
        stand_->setPosition(front.x, front.y + 3);
        stand_->setName("item_holder");
        cameraGroup_->insert(stand_);
    }
    TableRef clock = configuration ? (*configuration)["gameChronometer"].tableOr() : nullptr;
    chronometer_ = vxlibrary::VXChronometer::newChronometer(clock ? clock : Table::make());
    // Boxes go in just over the stand, while foods are appended and so lie above them.
    createBoxes();
    addFoods();
    startRoundAfterDelay();
}

void SortGame::addFoods() {
    for (int i = 0; i < kQueueLength; ++i) addItemToTreadmill();
}

// The clock starts 100 ms after the set-up; the front food takes swipes already. A pause holds this
// step, so a pause in those 100 ms does not start the clock under the pause overlay.
void SortGame::startRoundAfterDelay() {
    // A weak pointer, so a waiting timer does not keep the game alive.
    std::weak_ptr<SortGame> weak = std::static_pointer_cast<SortGame>(shared_from_this());
    startTimer(Value(kStartTimer), kStartDelay, [weak](const vxlibrary::TimerEvent&) {
        auto g = weak.lock();
        if (!g) return;
        playSoundNamed(g->context(), "kSFXLeftOrRightStart");
        // Subscribed before the clock starts, so an event posted during the start is heard too.
        g->addGameEventListeners();
        g->chronometer_->start();
        g->initiated_ = true;
    });
}

// Serves the first set-up and each restart. It empties the display of boxes and queued foods and
// deals new kinds, but makes nothing new: createBoxes and addFoods have to follow.
void SortGame::resetVariables() {
    scoreCurrent_ = 0;
    timeCurrent_ = 0;
    for (auto& b : boxes_)
        if (b) {
            b->removeSelf();
            b.reset();
        }
    shown_ = {};
    finished_ = false;
    activeItems_.clear();
    if (chronometer_) chronometer_->reset();
    resetScore();
    auto kinds = Table::make();
    // Shuffling 1 to 4 gives the boxes four distinct kinds, so a food matches one box at most. The
    // table counts from 1, the array from 0.
    for (int k = 1; k <= 4; ++k) kinds->append(k);
    vxlibrary::VXTable::shuffle(kinds);
    for (int i = 0; i < 4; ++i) kinds_[i] = static_cast<int>(kinds->at(i + 1).numberOr(i + 1));
    // The kinds of the two upper boxes stay out of the queue until increaseScore reveals their
    // box.
    activeItems_ = {kinds_[LowerLeft], kinds_[LowerRight]};
    touchListener_.reset();
    // Has to come before the queue is emptied, because releaseFocus compares the holder of the
    // touch with the front food.
    releaseFocus();
    lastTouchX_.reset();
    for (auto& item : itemBuffer_) item->removeSelf();
    itemBuffer_.clear();
    post(context(), kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

void SortGame::createBoxes() {
    // Bottom to top: upper left, lower left, upper right, lower right; all above the stand.
    std::size_t position = stand_ && cameraGroup_->indexOf(*stand_) ? *cameraGroup_->indexOf(*stand_) + 1 : 0;
    for (Box b : {UpperLeft, LowerLeft, UpperRight, LowerRight}) {
        auto group = platform::display::Group::create();
        // Indexed by Box, so the order here must follow the enum's values.
        static const char* names[] = {"upperLeftBox", "lowerLeftBox", "upperRightBox", "lowerRightBox"};
        group->setName(names[b]);
        if (auto crate = minigameImage(context(), "minigamebox")) group->insert(crate);
        if (auto food = newFoodImage(context(), kinds_[b], true)) {
            food->setY(15);
            group->insert(food);
        }
        const Point p = boxPosition(b);
        group->setPosition(p.x, p.y);
        const bool upper = b == UpperLeft || b == UpperRight;
        // An upper box is in the group from the start but transparent; shown_ tells increaseScore
        // which ones are still to be revealed.
        shown_[b] = !upper;
        if (upper) group->setAlpha(0);
        cameraGroup_->insert(position++, group);
        boxes_[b] = group;
    }
}

void SortGame::addItemToTreadmill() {
    if (activeItems_.empty()) return;
    // The weights belong to positions in activeItems_, not to food kinds, so after a new deal the
    // same weight may apply to another food. Positions count from 1 here and from 0 in the vector.
    const int index =
        drawWeightedIndex(context().random(), kTreadmillDraw, 1, static_cast<int>(activeItems_.size()));
    auto item = std::make_shared<SortItem>();
    item->type = activeItems_[static_cast<std::size_t>(index - 1)];
    item->setName("food");
    if (auto image = newFoodImage(context(), item->type, false)) item->insert(image);
    const Point front = frontPosition();
    if (itemBuffer_.empty()) {
        item->setPosition(front.x, front.y);
        itemBuffer_.push_back(item);
        makeFront(item);
    } else {
        // Each food stands one step above the one before: with the fallback screen the seven start
        // at y 360, 280, 200 and so on to -120.
        item->setPosition(front.x, itemBuffer_.back()->y() - kQueueStep);
        itemBuffer_.push_back(item);
    }
    cameraGroup_->insert(item);
}

// The front food's large transparent touch area (alpha 0 in its fill, so it still takes touches)
// and the touch listener.
void SortGame::makeFront(const std::shared_ptr<SortItem>& item) {
    const double w = screen(context(), "screenWidth", 320);
    const double h = screen(context(), "screenHeight", 480);
    // After a wrong swipe the same food comes through here again and keeps the area it has; just
    // the listener is made anew.
    if (!item->touchArea) {
        auto area = platform::display::Rect::create(-w / 4, -h * 2 / 3, w / 2, h);
        area->setFillColor(0, 0, 0, 0);
        area->setName("touchArea");
        item->insert(area);
        item->touchArea = area;
    }
    std::weak_ptr<SortGame> weak = std::static_pointer_cast<SortGame>(shared_from_this());
    touchListener_ = item->addEventListener("touch", [weak](const TableRef& e) {
        auto g = weak.lock();
        return g ? g->touch(e) : false;
    });
}

// Expects the front food to be out of the queue already. With the fallback screen the six left
// stand at y 280 to -120, the new one joins at -200, and one step down puts the seven back at 360
// to -120.
void SortGame::slideTreadmill() {
    addItemToTreadmill();
    std::weak_ptr<SortGame> weak = std::static_pointer_cast<SortGame>(shared_from_this());
    for (std::size_t i = 0; i < itemBuffer_.size(); ++i) {
        const auto& item = itemBuffer_[i];
        platform::TweenParams p;
        // The target is taken from the present y, so a slide begun during another would leave
        // foods off their places. Swipes cannot cause that, since touches come back only when the
        // front food has arrived.
        p.values = {{"y", item->y() + kQueueStep}};
        p.time = kSlideTime;
        if (i == 0) {
            std::weak_ptr<SortItem> weakItem = item;
            p.onComplete = [weak, weakItem](const DisplayObjectRef&) {
                auto g = weak.lock();
                auto it = weakItem.lock();
                // A restart may have emptied the queue meanwhile.
                if (g && it && !g->itemBuffer_.empty() && g->itemBuffer_.front() == it) g->makeFront(it);
            };
        }
        (void)vxlibrary::tweenTo(item, std::move(p));
    }
}

// Gives the touch up only if the front food still holds it, so another object that has taken the
// focus keeps it. Call it while that food is still at the front.
void SortGame::releaseFocus() {
    if (!focusTouch_) return;
    const int id = *focusTouch_;
    focusTouch_.reset();
    auto& input = context().input();
    auto holder = input.focus(id);
    if (holder && !itemBuffer_.empty() && holder == itemBuffer_.front()) input.setFocus(nullptr, id);
}

// lastTouchX_ keeps the x of "began" through the moves, so a slow drag adds up: 10 units sideways
// are not yet a swipe, 11 are.
bool SortGame::touch(const TableRef& event) {
    if (itemBuffer_.empty()) return true;
    const std::string phase = (*event)["phase"].stringOr("");
    const int id = static_cast<int>((*event)["id"].numberOr(0));
    const double x = (*event)["x"].numberOr(0);
    auto& input = context().input();
    if (phase == "began") {
        input.setFocus(itemBuffer_.front(), id);
        focusTouch_ = id;
        lastTouchX_ = x;
    } else if (phase == "moved") {
        input.setFocus(itemBuffer_.front(), id);
        focusTouch_ = id;
        // Empty once a swipe was decided: the same finger may go on moving over the next food
        // without swiping it, until a new "began".
        if (!lastTouchX_) return true;
        const double d = *lastTouchX_ - x;
        if (d * d > kSwipeDistance * kSwipeDistance) swipe(x, (*event)["xStart"].numberOr(*lastTouchX_));
    } else if (phase == "ended" || phase == "cancelled") {
        // No swipe was decided: the touch lets go of the food.
        releaseFocus();
        lastTouchX_.reset();
    }
    return true;
}

void SortGame::swipe(double x, double xStart) {
    lastTouchX_.reset();
    releaseFocus();
    touchListener_.reset();
    // A copy of the pointer, so the food outlives its removal from the queue.
    auto item = itemBuffer_.front();
    const bool right = x > xStart;
    const Box upper = right ? UpperRight : UpperLeft;
    const Box lower = right ? LowerRight : LowerLeft;
    std::optional<Box> target;
    // shown_ need not be asked: the kind of a hidden box is not in the queue yet.
    if (item->type == kinds_[upper])
        target = upper;
    else if (item->type == kinds_[lower])
        target = lower;
    if (!target) {
        wrongAnswer(item);
        return;
    }
    playSoundNamed(context(), "kSFXLeftOrRightCorrect");
    itemBuffer_.erase(itemBuffer_.begin());
    const Point p = boxPosition(*target);
    platform::TweenParams fly;
    fly.values = {{"x", p.x}, {"y", p.y}, {"xScale", 0.1}, {"yScale", 0.1}};
    fly.time = kFlyTime;
    // The flying food is out of itemBuffer_, where resetVariables would not find it, so it takes
    // itself off the display.
    fly.onComplete = [](const DisplayObjectRef& o) {
        if (o) o->removeSelf();
    };
    (void)vxlibrary::tweenTo(item, std::move(fly));
    // The new food is drawn before the score rises, so the kind of a box revealed by this point
    // can join the queue at the next swipe at the earliest.
    slideTreadmill();
    increaseScore(1);
}

// The food stays at the front and the score is unchanged. Swipes are off for 300 ms, 150 of hold
// and 150 of fade, until the mark's tween calls makeFront.
void SortGame::wrongAnswer(const std::shared_ptr<SortItem>& item) {
    if (auto mark = minigameImage(context(), "wrong")) {
        mark->setName("wrong");
        item->insert(mark);
        std::weak_ptr<SortGame> weak = std::static_pointer_cast<SortGame>(shared_from_this());
        std::weak_ptr<SortItem> weakItem = item;
        platform::TweenParams fade;
        fade.values = {{"alpha", 0}};
        fade.delay = kWrongHold;
        fade.time = kWrongFade;
        fade.onComplete = [weak, weakItem](const DisplayObjectRef& o) {
            if (o) o->removeSelf();
            auto g = weak.lock();
            auto it = weakItem.lock();
            if (g && it && !g->itemBuffer_.empty() && g->itemBuffer_.front() == it) g->makeFront(it);
        };
        (void)vxlibrary::tweenTo(mark, std::move(fade));
    } else {
        // With no mark there is no tween to wait for, so swipes come back at once.
        makeFront(item);
    }
    playSoundNamed(context(), "kSFXLeftOrRightIncorrect");
}

// With scoreToHarder_ at 6 the upper right box comes up at 6 points and the upper left at 12; at
// 18 both are shown and the loop changes nothing. The return keeps it to one box per multiple.
void SortGame::increaseScore(double points) {
    scoreCurrent_ += points;
    post(context(), kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
    if (std::fmod(scoreCurrent_, scoreToHarder_) != 0) return;
    for (Box b : {UpperRight, UpperLeft}) {
        if (shown_[b]) continue;
        shown_[b] = true;
        boxes_[b]->setAlpha(0);
        platform::TweenParams show;
        show.values = {{"alpha", 1}};
        show.time = 100;
        (void)vxlibrary::tweenTo(boxes_[b], std::move(show));
        activeItems_.push_back(kinds_[b]);
        return;
    }
}

void SortGame::resetScore() {
    scoreCurrent_ = 0;
    post(context(), kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

// Ends a round once: a further call releases the touch and stops at the finished_ check, so the
// score is not handed to endRound twice.
void SortGame::finish() {
    releaseFocus();
    if (finished_) return;
    playSoundNamed(context(), "kSFXLeftOrRightFinish");
    // Keeps a later resume from listening to the clock again.
    initiated_ = false;
    finished_ = true;
    clockListener_.reset();
    (void)endRound(context(), sortVariant(), scoreCurrent_, *this);
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) {
        const Value music = context().constant("kBGMMinigame");
        if (!music.isNil()) (void)audio->stopSound(music);
    }
}

void SortGame::restart() {
    finished_ = false;
    clockListener_.reset();
    // The last round's game-over post is not due any more: its score and coins are stored, and its
    // screen must not cut into the new round.
    stopTimer(Value(kDispatchGameOverTimer));
    // This order is needed: the boxes and the foods both read the kinds dealt here.
    resetVariables();
    createBoxes();
    addFoods();
    initiated_ = false;
    startRoundAfterDelay();
}

// The clock listener goes too, so a "timeUp" from any chronometer during the pause does not end
// the round.
void SortGame::pause() {
    clockListener_.reset();
    chronometer_->pause();
    pauseTimer(Value(kStartTimer));
}

void SortGame::resume() {
    // Still false during the start delay; the start timer then subscribes by itself when it fires.
    if (initiated_) addGameEventListeners();
    chronometer_->resume();
    resumeTimer(Value(kStartTimer));
}

void SortGame::stopChronometer() {
    if (chronometer_) chronometer_->stop();
}

void SortGame::addGameEventListeners() {
    std::weak_ptr<SortGame> weak = std::static_pointer_cast<SortGame>(shared_from_this());
    clockListener_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto g = weak.lock()) g->chronometerEventListener(e);
            return false;
        });
}

void SortGame::removeGameEventListeners() {
    clockListener_.reset();
}

void SortGame::chronometerEventListener(const TableRef& event) {
    if ((*event)["phase"] == Value("timeUp")) finish();
}

// The game is registered as the owner, and removeEventListeners passes the same owner to take the
// handlers out.
void SortGame::addEventListeners() {
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(kPauseNotification, owner, notificationMethod(&SortGame::pause));
    centre->registerHandler(kRestartNotification, owner, notificationMethod(&SortGame::restart));
    centre->registerHandler(kResumeNotification, owner, notificationMethod(&SortGame::resume));
    registered_ = true;
}

void SortGame::removeEventListeners() {
    // A second call, or one before registration, does nothing.
    if (!registered_) return;
    registered_ = false;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const char* n : {kPauseNotification, kRestartNotification, kResumeNotification})
        centre->deregister(n, owner);
}

}  // namespace Screens::ScreenMinigameSort
