/*
 * Supplies what timed arcade rounds share: the settings row, the chronometer table, the game
 * object, the HUD and the wave picker. The HUD's pause button only posts the pause name; the HUD's
 * own handler for that name then stops its timers and transitions, so a pause posted from
 * elsewhere works the same way. The finish post locks the button, and chronometer events drive the
 * clock label. The HUD hears these only between addEventListeners and removeEventListeners, and it
 * must come from create, which builds its parts.
 */
#include "Screens/TimedArcadeFrame.hpp"

#include <cmath>
#include <limits>

#include "Screens/MinigameFrame.hpp"
#include "Screens/OverlaySupport.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

TimedArcadeNames timedArcadeNames(std::string finish, std::string teardown, std::string scoreChanged) {
    TimedArcadeNames n;
    n.finish = std::move(finish);
    n.teardown = std::move(teardown);
    n.scoreChanged = std::move(scoreChanged);
    return n;
}

// Pause and resume are the same constants TimedArcadeNames defaults to, so one post reaches the
// game objects and the HUD alike.
vxlibrary::GameObjectNotifications timedArcadeObjectNotifications(const std::string& teardown) {
    vxlibrary::GameObjectNotifications n;
    n.pause = TimedArcadeConstants::kPauseNotification;
    n.resume = TimedArcadeConstants::kResumeNotification;
    n.teardown = teardown;
    return n;
}

MinigameVariant timedArcadeRow(::Game::RoundRules rules, std::string title, std::string folder,
                               std::string soundGroup, std::string gameOverNotification,
                               std::string gameOverTimer, double backdropOffset, bool backdropFromScreenTop) {
    MinigameVariant v;
    // The cast assigns just the inherited RoundRules part of the row; the lines below fill in the
    // variant's own fields.
    static_cast<::Game::RoundRules&>(v) = std::move(rules);
    v.title = std::move(title);
    v.folder = std::move(folder);
    v.soundGroup = std::move(soundGroup);
    v.backdrop = Backdrop::OverColour;
    v.restart = Restart::PreGame;
    // In milliseconds, as are the scene delay and the fade below: the message goes out 1000 after
    // the end and the game-over screen follows 500 later, 1.5 seconds after the round ended.
    v.gameOverDelay = 1000;
    v.ending = Ending::TeardownAfterHud;
    v.gameOverNotification = std::move(gameOverNotification);
    v.gameOverTimer = std::move(gameOverTimer);
    v.backdropOffset = backdropOffset;
    v.backdropFromScreenTop = backdropFromScreenTop;
    // The chronometer starts from this value, but the HUD writes its first clock text from its own
    // literal 60, so the two have to change together.
    v.roundSeconds = 60;
    v.tickSound = "kSFXCountdownEndTickWhack";
    v.hurrySound = "kSFXCountdownEndHurryWhack";
    v.pauseEffect = "fade";
    v.flowEvents = true;
    v.resumesAfterPause = true;
    v.restartsToPreGame = true;
    v.leavesOnce = true;
    v.gameOverSceneDelay = 500;
    v.gameOverFade = 400;
    return v;
}

TableRef timedArcadeChronometer(const MinigameVariant& row) {
    return Table::record({{"tick", 10},
                          {"countdown", true},
                          {"initialTime", row.roundSeconds},
                          {"minTime", 0},
                          {"maxTime", std::numeric_limits<double>::infinity()}});
}

namespace {

template <class T>
std::shared_ptr<T> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<T>();
}

// Turns a member function without parameters into a notification handler. It holds only the member
// pointer and takes the object from the first argument, so a registration made with it adds no
// reference of its own; a payload is ignored.
template <class T>
platform::FunctionRef method(void (T::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto o = ownerOf<T>(args)) ((*o).*m)();
    });
}

}  // namespace

// ---- game

void TimedArcadeGame::finish() {
    // Only announces the end: finished() is not changed here, and once it is true further calls
    // post nothing.
    if (!finished()) post(context(), finishNotification_);
}

void TimedArcadeGame::teardown() {
    // Posted before removeSelf, so listeners are told while the game is still in the display tree.
    // The name is optional; without one the game just leaves.
    if (const auto& name = gameObject_notifications().teardown) post(context(), *name);
    removeSelf();
}

// ---- HUD

std::shared_ptr<TimedArcadeHud> TimedArcadeHud::create(::Game::ContextRef context,
                                                       const TimedArcadeNames& names,
                                                       const MinigameVariant& row) {
    // build calls shared_from_this, which fails until a shared_ptr owns the HUD, so the work
    // cannot move into the constructor.
    auto hud = std::make_shared<TimedArcadeHud>(std::move(context));
    hud->names_ = names;
    hud->build(row.tickSound, row.hurrySound);
    return hud;
}

void TimedArcadeHud::build(const std::string& tickSound, const std::string& hurrySound) {
    setName("hud");
    const auto& c = context();
    auto style = c.style();
    const double top = screen(c, "screenTop", 0), left = screen(c, "screenLeft", 0),
                 right = screen(c, "screenRight", 320);
    const double sw = screen(c, "screenWidth", 320), cx = screen(c, "centerX", 160);
    if (auto border = style->newBorder({.style = 10, .width = sw})) {
        border->setReferencePoint(platform::display::ReferencePoint::TopCenter);
        border->setPosition(cx, top);
        insert(border);
    }
    // Places a plate in a top corner and returns its centre, where the text goes. The bounds are
    // read after positioning because they depend on it. If the image is missing, a fixed point is
    // used: on a screen 320 wide with its top left at 0, (280, 20) for the score and (40, 20) for
    // the time.
    auto plate = [&](const char* frame, bool atRight) {
        auto image = style->newImage(
            sheetFrame(c, "minigamesResourcesFolder", "minigamesResourcesPath", "Minigames-sheet", frame));
        if (!image) return std::pair<double, double>{atRight ? right - 40 : left + 40, top + 20};
        image->setReferencePoint(atRight ? platform::display::ReferencePoint::TopRight
                                         : platform::display::ReferencePoint::TopLeft);
        image->setPosition(atRight ? right - 6 : left + 6, top);
        insert(image);
        const auto b = image->contentBounds();
        return std::pair<double, double>{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    };
    const auto [sx, sy] = plate("hud_score", true);
    scoreTextGroup_ = platform::display::Group::create();
    scoreTextGroup_->setName("scoreTextGroup");
    insert(scoreTextGroup_);
    scoreText_ = style->newText({.style = 20, .label = "00000", .x = sx, .y = sy + 20});
    scoreText_->setName("scoreText");
    scoreTextGroup_->insert(scoreText_);

    const auto [tx, ty] = plate("hud_time", false);
    timeTextGroup_ = platform::display::Group::create();
    timeTextGroup_->setName("timeTextGroup");
    insert(timeTextGroup_);
    auto timeText = style->newText({.style = 20, .label = formatClock(60), .x = tx + 24, .y = ty});
    timeText->setName("timeText");
    timeTextGroup_->insert(timeText);
    clock_ = std::make_unique<MinigameClockLabel>(timeText, tickSound, hurrySound, 10);

    std::weak_ptr<TimedArcadeHud> weak = std::static_pointer_cast<TimedArcadeHud>(shared_from_this());
    pauseButton_ = style->newButton({.id = "pauseButton",
                                     .style = 16,
                                     .x = cx,
                                     .y = top + 26,
                                     .onRelease = platform::makeFunction([weak](const Values&) {
                                         if (auto h = weak.lock()) h->onPauseRelease();
                                         return Value(true);
                                     })});
    pauseButton_->setName("pauseButton");
    insert(pauseButton_);
}

void TimedArcadeHud::onPauseRelease() {
    // Set by the finish notification and never cleared in this class, so a HUD cannot be paused
    // from its button again once its round has ended.
    if (pauseDisabled_) return;
    playSoundNamed(context(), "kSFXButton1");
    post(context(), names_.pause);
}

void TimedArcadeHud::addEventListeners() {
    if (listening_) return;
    listening_ = true;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(names_.scoreChanged, owner, platform::makeFunction([](const Values& a) {
                                auto h = ownerOf<TimedArcadeHud>(a);
                                if (auto score = changedScore(a); h && score) h->updateScoreText(*score);
                            }));
    centre->registerHandler(names_.pause, owner, method(&TimedArcadeHud::pauseHud));
    centre->registerHandler(names_.resume, owner, method(&TimedArcadeHud::resumeHud));
    centre->registerHandler(names_.finish, owner, platform::makeFunction([](const Values& a) {
                                if (auto h = ownerOf<TimedArcadeHud>(a)) h->pauseDisabled_ = true;
                            }));
    // Acts only on a message that says false; a missing or foreign payload leaves the button
    // alone.
    centre->registerHandler(names_.multitouchActivation, owner, platform::makeFunction([](const Values& a) {
                                auto h = ownerOf<TimedArcadeHud>(a);
                                const auto active = multitouchActive(a);
                                if (h && active && !*active && h->pauseButton_)
                                    vxlibrary::VXUtil::depressButton(Value(h->pauseButton_));
                            }));
    std::weak_ptr<TimedArcadeHud> weak = std::static_pointer_cast<TimedArcadeHud>(shared_from_this());
    // This event comes from the dispatcher, not the notification centre, so no owner is passed in
    // and the HUD is captured weakly instead. The subscription must be kept, as resetting it is
    // how listening ends.
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto h = weak.lock(); h && (*e)["time"].isNumber()) h->onChronometer((*e)["time"].asNumber());
            return false;
        });
}

// The names below must match those registered in addEventListeners. It has to run while a
// shared_ptr still owns the HUD, so a listening HUD cannot leave this to its destructor.
void TimedArcadeHud::removeEventListeners() {
    if (!listening_) return;
    listening_ = false;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const std::string* n :
         {&names_.scoreChanged, &names_.pause, &names_.resume, &names_.finish, &names_.multitouchActivation})
        centre->deregister(*n, owner);
    chronometerEvents_.reset();
}

void TimedArcadeHud::onChronometer(double time) {
    clock_->onChronometer(time);
}

void TimedArcadeHud::updateTimeText(double time) {
    clock_->updateTimeText(time);
}

void TimedArcadeHud::updateScoreText(double score) {
    // Pads to the five digits of the starting "00000": 42 reads 00042, while 123456 keeps its six
    // digits.
    scoreText_->setText(platform::format("%05d", {Value(score)}));
}

void TimedArcadeHud::pauseHud() {
    pauseAllTimers();
    pauseAllTransitions();
}

void TimedArcadeHud::resumeHud() {
    resumeAllTimers();
    resumeAllTransitions();
}

// ---- waves

std::function<TableRef()> newWaveIterator(TableRef waves, std::function<void(const TableRef&)> prepare) {
    struct State {
        TableRef waves;
        std::function<void(const TableRef&)> prepare;
        std::int64_t next = 1;
        std::int64_t p = 0;  // the last variant of the endless phase, 0 before it
    };
    // Shared, so copies of the returned function advance one common position instead of each
    // starting over.
    auto state = std::make_shared<State>(State{std::move(waves), std::move(prepare)});
    return [state]() -> TableRef {
        auto& random = platform::Runtime::current().random();
        const auto count = static_cast<std::int64_t>(state->waves->length());
        TableRef variant;
        // Table positions count from 1. With three waves, the first three calls take waves 1, 2
        // and 3 and leave next at 4, so later calls go to the endless branch.
        if (state->next <= count) {
            TableRef wave = state->waves->at(state->next++).tableOr();
            variant = wave->at(random.range(1, static_cast<std::int64_t>(wave->length()))).tableOr();
        } else {
            TableRef last = state->waves->at(count).tableOr();
            const auto n = static_cast<std::int64_t>(last->length());
            if (state->p == 0) {
                state->p = random.range(1, n);
            } else {
                // Draws from one fewer and steps over the previous variant, which keeps the others
                // equally likely: with n = 4 and p = 2, draws of 1, 2 and 3 give variants 1, 3 and
                // 4. With n = 1 the range would be empty.
                std::int64_t k = random.range(1, n - 1);
                if (k >= state->p) ++k;
                state->p = k;
            }
            variant = last->at(state->p).tableOr();
        }
        // The endless phase comes back to the same variants, so prepare must cope with being given
        // one again.
        if (state->prepare) state->prepare(variant);
        return variant;
    };
}

}  // namespace Screens
