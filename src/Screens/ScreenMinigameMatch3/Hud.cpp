/*
 * Builds the display once, then changes it only in answer to events. Score and bonus changes
 * arrive as notifications, the time as chronometer events, and each ends in one of the update
 * methods. The bonus path also sends something back: when the fraction reaches 1, the HUD posts
 * two notifications, the second through a named timer. Registration and removal form a pair that
 * must cover the same names, and removal also stops that timer.
 */
#include "Screens/ScreenMinigameMatch3/Hud.hpp"

#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "Screens/ScreenMinigameMatch3/SpellCastMessage.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameMatch3 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// The timer is started and stopped under this one name, so removeEventListeners can cancel a
// payout that is still waiting.
constexpr const char* kNextFrameTimer = "spellCastUsedTimer";

// The same location is needed in two notations: with slashes for the image file, and with dots for
// the sheet's module name. If the constants are changed, both have to point to the same place.
vxlibrary::ImageParams minigameFrame(const ::Game::Context& context, const char* frame) {
    const std::string folder = context.constant("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = context.constant("minigamesResourcesPath").stringOr("assets.Minigames.");
    return {
        .name = frame, .imageSheet = folder + "Minigames-sheet.png", .sheetInfo = path + "Minigames-sheet"};
}

// The notification handlers capture no HUD; they find it as the first argument, the owner given at
// registration. The result is null when there are no arguments, so handlers check it before use.
std::shared_ptr<Hud> hudOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<Hud>();
}

// Pads with zeros on the left, so 42 reads 000042.
std::string scoreLabel(double score) {
    return platform::format("%06d", {Value(score)});
}

}  // namespace

// Building and listening are separate steps after construction because registering needs
// shared_from_this, which works only once a shared_ptr owns the object. The build comes first,
// since the handlers use the score text and the clock without a null check.
std::shared_ptr<Hud> Hud::create(::Game::ContextRef context, const GameConfiguration& configuration) {
    auto h = std::make_shared<Hud>(Private{}, std::move(context));
    h->build(configuration);
    h->addEventListeners();
    return h;
}

void Hud::build(const GameConfiguration& configuration) {
    auto style = context().style();
    const double cx = screen(context(), "centerX", 160), top = screen(context(), "screenTop", 0);
    const double left = screen(context(), "screenLeft", 0), right = screen(context(), "screenRight", 320);
    const double bottom = screen(context(), "screenBottom", 480);
    threeStarsScore_ = configuration.level.threeStarsScore;

    if (auto bar = style->newBorder({.style = 10, .width = screen(context(), "screenWidth", 320)})) {
        insert(bar);
        bar->setPosition(cx - bar->width() / 2, top);
        const auto b = bar->contentBounds();
        // The first placement is only a guess. The bounds are then measured and the bar is moved
        // by the difference, so that its visible top edge meets the screen's top and its middle
        // meets cx. With top = 0 and a measured yMin of -10, y grows by 10.
        bar->setY(bar->y() + top - b.yMin);
        bar->setX(bar->x() + cx - (b.xMin + b.xMax) / 2);
    }
    // The button only announces the pause. The HUD's own handler for that notification does
    // nothing, so the round is stopped by other listeners.
    pauseButton_ = style->newButton(
        {.id = "pauseButton", .style = 16, .onRelease = platform::makeFunction([](const Values&) {
                                               playSoundNamed("kSFXButton1");
                                               post(kPauseNotification);
                                               return Value(true);
                                           })});
    if (pauseButton_) {
        insert(pauseButton_);
        pauseButton_->setPosition(cx, top + pauseButton_->height() / 2 - 2);
    }
    if (auto clockIcon = style->newImage(minigameFrame(context(), "hud_time"))) {
        insert(clockIcon);
        clockIcon->setPosition(left + clockIcon->width() / 2 + 6, top + clockIcon->height() / 2 - 2);
        timeGroup_ = platform::display::Group::create();
        timeGroup_->setPosition(clockIcon->x() + 24, clockIcon->y());
        insert(timeGroup_);
    } else {
        timeGroup_ = platform::display::Group::create();
        insert(timeGroup_);
    }
    // The label's coordinates are relative to timeGroup_, which is why both branches above must
    // create the group, with or without the icon.
    timeText_ = style->newText({.style = 20, .label = formatClock(0), .x = 2, .y = 0});
    timeGroup_->insert(timeText_);
    // The clock label takes the text object, so it is made after timeText_. updateTimeText relies
    // on it being there.
    clock_ = std::make_unique<MinigameClockLabel>(timeText_, "kSFXCountdownEndTickMatch3",
                                                  "kSFXCountdownEndHurryMatch3");
    if (auto scoreIcon = style->newImage(minigameFrame(context(), "hud_score"))) {
        insert(scoreIcon);
        scoreIcon->setPosition(right - scoreIcon->width() / 2 - 6, top + scoreIcon->height() / 2);
        // The place is kept in members because updateScoreText applies it again after every change
        // of text.
        scoreX_ = scoreIcon->x();
        scoreY_ = scoreIcon->y() + 20;
    } else {
        scoreX_ = right - 50;
        scoreY_ = top + 30;
    }
    scoreText_ = style->newText({.style = 20, .label = scoreLabel(0), .x = scoreX_, .y = scoreY_});
    insert(scoreText_);

    const std::string folder = context().constant("minigamesResourcesFolder").stringOr("assets/Minigames/");
    // The bar runs from 0 to 100 while fractions run from 0 to 1, so spellCastChangedEvent
    // multiplies by 100. A change of maxValue needs the same change there.
    scoreBar_ = vxlibrary::VXLoadingBar::newLoadingBar(Table::record({
        {"initialValue", 0},
        {"minValue", 0},
        {"maxValue", 100},
        {"x", left + 90},
        {"y", bottom - 26},
        {"backgroundImage", vxlibrary::VXStyle::recordOf(minigameFrame(context(), "hud_bonusbar_back"))},
        {"foregroundImage", vxlibrary::VXStyle::recordOf(minigameFrame(context(), "hud_bonusbar_top"))},
        {"fillImages", Table::list({Value(Table::record({{"image", vxlibrary::VXStyle::recordOf(minigameFrame(
                                                                       context(), "hud_bonusbar_fill"))},
                                                         {"speed", 1}}))})},
        {"fillInsetLeft", -22},
        {"fillInsetRight", -2},
        {"mask", folder + "bonusbar_mask.png"},
        {"animation", vxlibrary::kLoadingBarAnimationMove},
        {"speed", 1},
        {"orientation", Table::record({{"x", 1}, {"y", 0}})},
    }));
    if (scoreBar_) insert(scoreBar_);
}

void Hud::addEventListeners() {
    // A second call while already listening returns here, so no handler is registered twice.
    // removeEventListeners clears the flag, after which the HUD can listen again.
    if (listening_) return;
    listening_ = true;
    auto centre = context().notifications();
    // The owner has two uses: it comes back to the handlers as their first argument, and it is the
    // key by which removeEventListeners deregisters them.
    const Value owner(shared_from_this());
    centre->registerHandler(kScoreChangedNotification, owner, platform::makeFunction([](const Values& a) {
                                if (auto h = hudOf(a)) h->updateScoreText(changedScore(a).value_or(0));
                            }));
    // A notification without a fraction counts as 0, which empties the bar and lets the next full
    // fraction trigger the bonus again.
    centre->registerHandler(kSpellCastChangedNotification, owner, platform::makeFunction([](const Values& a) {
                                if (auto h = hudOf(a))
                                    h->spellCastChangedEvent(spellCastFraction(a).value_or(0));
                            }));
    // Pausing changes nothing in the HUD.
    static const auto nothing = platform::makeFunction([](const Values&) {});
    centre->registerHandler(kPauseNotification, owner, nothing);
    centre->registerHandler(kResumeNotification, owner, nothing);
    centre->registerHandler(kRemoveFocusNotification, owner, platform::makeFunction([](const Values& a) {
                                auto h = hudOf(a);
                                if (!h || !h->pauseButton_) return;
                                auto& input = h->context().input();
                                // Focus is released only if the pause button holds it, so a touch
                                // held by another object is left alone.
                                if (input.focus(1) == h->pauseButton_) input.setFocus(nullptr, 1);
                            }));
    // The listener holds the HUD weakly. A strong pointer would let the registered listener keep
    // the HUD alive, although the HUD itself owns the subscription.
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            auto h = weak.lock();
            if (h && (*e)["phase"] == Value("timeChanged")) h->updateTimeText((*e)["time"].numberOr(0));
            return false;
        });
}

void Hud::removeEventListeners() {
    listening_ = false;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    // This list must name every notification registered in addEventListeners; one left out would
    // keep its handler after the HUD has stopped listening.
    for (const char* n : {kScoreChangedNotification, kSpellCastChangedNotification, kPauseNotification,
                          kResumeNotification, kRemoveFocusNotification})
        centre->deregister(n, owner);
    // The chronometer event is held by a subscription, not by the notification centre, so it is
    // ended separately.
    chronometerEvents_.reset();
    // The next-frame payout does not outlive the scene.
    stopTimer(Value(kNextFrameTimer));
}

void Hud::updateTimeText(double time) {
    clock_->onChronometer(time);
}

void Hud::updateScoreText(double score) {
    scoreText_->setText(scoreLabel(score));
    scoreText_->setPosition(scoreX_, scoreY_);
}

void Hud::spellCastChangedEvent(double f) {
    if (scoreBar_) scoreBar_->setValue(100 * f, true);
    // Before the first notification the previous fraction counts as 0, so a first value of 1
    // already triggers the bonus.
    const double previous = lastSpellCastPercentage_.value_or(0);
    // Stored before anything is posted, so that if a bonus handler leads back into this method, it
    // finds the bar already marked as full and does not trigger again.
    lastSpellCastPercentage_ = f;
    // Only the step from below 1 to 1 or more counts. For the fractions 0.9, 1, 1.2, 0.1, 1 the
    // bonus fires at the second and the fifth.
    if (f >= 1 && previous < 1) {
        post(kBonusTimeNotification);
        // The delay lets this call and the bonus handlers finish before the used notification goes
        // out. The callback captures nothing, so it does not depend on the HUD's lifetime.
        startTimer(Value(kNextFrameTimer), 0,
                   [](const vxlibrary::TimerEvent&) { post(kSpellCastUsedNotification, {Value(0)}); });
    }
}

}  // namespace Screens::ScreenMinigameMatch3
