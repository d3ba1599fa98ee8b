/*
 * Lays out a score plate, a clock plate and a pause button along the top of the screen, then keeps
 * them current from events. Score, pause and resume arrive through the notification centre, the
 * time through the runtime's chronometer event. start builds the elements before it registers the
 * listeners, because the handlers use scoreText_ and clock_ without a null check.
 */
#include "Screens/ScoreClockHud.hpp"

#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

platform::display::DisplayObjectRef hudImage(const char* frame) {
    const std::string folder = vxlibrary::global("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.");
    return vxlibrary::VXStyle::current()->newImage(
        {.name = frame, .imageSheet = folder + "Minigames-sheet.png", .sheetInfo = path + "Minigames-sheet"});
}

// Handlers are registered with the display as owner and look for it in their first argument; the
// score is read from the last.
std::shared_ptr<ScoreClockHud> hudOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<ScoreClockHud>();
}

}  // namespace

void ScoreClockHud::start(const Look& look) {
    setName(look.name);
    auto style = vxlibrary::VXStyle::current();
    const double top = screen("screenTop", 0);
    const double left = screen("screenLeft", 0);
    const double right = screen("screenRight", 320);
    const double cx = screen("centerX", 160);
    const double sw = screen("screenWidth", 320);

    auto bar = style->newBorder({.style = 10, .width = sw, .height = 0, .x = cx, .y = top});
    if (bar) {
        // Shifts the bar by the gap between its built bounds and the screen's top: with top 0 and
        // bounds starting at -15, y goes from 0 to 15.
        bar->setY(bar->y() + top - bar->contentBounds().yMin);  // its top edge on the screen's
        bar->setName("topBar");
        insert(bar);
    }

    scoreHolder_ = hudImage("hud_score");
    // Without the plate picture the text falls back to the corner. With right 320 and a plate 80
    // wide, x becomes 320 - 40 - 6 = 274, which leaves 6 free at the edge.
    double scoreX = right - 6, scoreY = top;
    if (scoreHolder_) {
        scoreX = right - scoreHolder_->width() / 2 - 6;
        scoreY = top + scoreHolder_->height() / 2;
        scoreHolder_->setPosition(scoreX, scoreY);
        insert(scoreHolder_);
    }
    scoreTextGroup_ = platform::display::Group::create();
    scoreTextGroup_->setName("scoreTextGroup");
    insert(scoreTextGroup_);
    scoreText_ = style->newText({.style = 20, .label = "0", .x = scoreX, .y = scoreY + 20});
    scoreText_->setName("scoreText");
    scoreTextGroup_->insert(scoreText_);

    timeHolder_ = hudImage("hud_time");
    double clockX = left + 6, clockY = top;
    if (timeHolder_) {
        // Mirrors the score plate: left 0 and a plate 100 wide give 56, and the time text is then
        // placed at 80.
        clockX = left + timeHolder_->width() / 2 + 6;
        clockY = top + timeHolder_->height() / 2 - 2;
        timeHolder_->setPosition(clockX, clockY);
        insert(timeHolder_);
    }
    auto time =
        style->newText({.style = 20, .label = formatClock(look.startSeconds), .x = clockX + 24, .y = clockY});
    time->setName("timeText");
    insert(time);
    clock_ = std::make_unique<MinigameClockLabel>(time, look.tickSound, look.hurrySound);

    pauseButton_ = style->newButton({.id = "pauseButton",
                                     .style = 16,
                                     .x = cx,
                                     .y = top,
                                     .onRelease = platform::makeFunction([](const Values&) {
                                         // The button only posts; this display pauses through its
                                         // own handler for the same notification.
                                         playSoundNamed("kSFXButton1");
                                         post(kPauseNotification);
                                         return Value(true);
                                     })});
    if (pauseButton_) {
        pauseButton_->setY(top + pauseButton_->height() / 2 - 2);
        insert(pauseButton_);
    }
    addEventListeners();
}

void ScoreClockHud::updateScoreText(double score) {
    scoreText_->setText(platform::format("%d", {Value(score)}));  // a styled text keeps its anchor
}

void ScoreClockHud::chronometerEventListener(const TableRef& event) {
    const Value time = (*event)["time"];
    // An event without a numeric time leaves the shown time as it was.
    if (time.isNumber()) clock_->onChronometer(time.asNumber());
}

void ScoreClockHud::pauseHud() {
    // The notification handlers stay registered while paused, otherwise the resume could not
    // arrive.
    pauseAllTimers();
    pauseAllTransitions();
}

void ScoreClockHud::resumeHud() {
    resumeAllTimers();
    resumeAllTransitions();
}

void ScoreClockHud::addEventListeners() {
    if (registered_) return;
    auto centre = vxlibrary::VXNotification::shared();
    // shared_from_this needs a shared_ptr that already owns the display, so this cannot run from a
    // constructor.
    const Value owner(shared_from_this());
    // The handlers are static and capture nothing: displays share them, and each call finds its
    // display from the arguments.
    static const auto scoreChanged = platform::makeFunction([](const Values& a) {
        auto h = hudOf(a);
        if (auto score = changedScore(a); h && score) h->updateScoreText(*score);
    });
    static const auto paused = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a)) h->pauseHud();
    });
    static const auto resumed = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a)) h->resumeHud();
    });
    centre->registerHandler(kScoreChangedNotification, owner, scoreChanged);
    centre->registerHandler(kPauseNotification, owner, paused);
    centre->registerHandler(kResumeNotification, owner, resumed);
    registered_ = true;
    // The subscription is a member, so a shared capture could keep the display alive through
    // itself.
    std::weak_ptr<ScoreClockHud> weak = std::static_pointer_cast<ScoreClockHud>(shared_from_this());
    chronometerEventListenerClosure_ = platform::Runtime::current().events().addEventListener(
        vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto h = weak.lock()) h->chronometerEventListener(e);
            return false;
        });
}

void ScoreClockHud::removeEventListeners() {
    if (registered_) {
        registered_ = false;
        auto centre = vxlibrary::VXNotification::shared();
        const Value owner(shared_from_this());
        for (const char* n : {kScoreChangedNotification, kPauseNotification, kResumeNotification})
            centre->deregister(n, owner);
    }
    // Reset whether or not the handlers were registered. A repeated call finds registered_ false
    // and changes nothing; addEventListeners can register again afterwards.
    chronometerEventListenerClosure_.reset();
}

}  // namespace Screens
