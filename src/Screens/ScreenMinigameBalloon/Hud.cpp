/*
 * Builds the balloon HUD and drives it from notifications. While started, the Hud is registered
 * for the game's notification, and gameChanged() turns each payload's phase into a new score, a
 * new lives count or a label move. Label moves are chains of tweens in which the completion of one
 * step starts the next; each link holds the Hud weakly, so a chain ends quietly once the Hud is
 * gone. Stopping halts the counters and the bar and takes the registrations back.
 */
#include "Screens/ScreenMinigameBalloon/Hud.hpp"

#include <algorithm>

#include "Screens/CountingScoreHud.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/ScreenMinigameBalloon/GameStyleSheet.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::TweenParams;

namespace {

// Both globals must exist, and since the parts are joined without a separator, each must already
// end in its own: the folder leads to the image file, the path to the sheet's module.
vxlibrary::ImageParams frame(const char* name, const char* folderGlobal, const char* pathGlobal,
                             const char* sheet) {
    const std::string folder = vxlibrary::requireGlobal(folderGlobal).asString();
    const std::string path = vxlibrary::requireGlobal(pathGlobal).asString();
    return {.name = name, .imageSheet = folder + sheet + ".png", .sheetInfo = path + sheet};
}

vxlibrary::ImageParams gameFrame(const char* name) {
    return frame(name, "minigameBalloonResourcesFolder", "minigameBalloonResourcesPath", "Game-sheet");
}

// One function serves every Hud, because the registered object arrives as the first argument and
// need not be captured. The payload is the third; a call without a live Hud or a payload table
// does nothing.
const platform::FunctionRef& gameHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto hud = args.empty() ? nullptr : args[0].asObjectOf<Hud>();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (hud && payload) hud->gameChanged(payload);
    });
    return f;
}

// A restart in place begins a new round under a finished one's label: the label goes.
const platform::FunctionRef& restartHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto hud = args.empty() ? nullptr : args[0].asObjectOf<Hud>()) hud->hideGameOverLabel();
    });
    return f;
}

}  // namespace

Hud::~Hud() = default;

std::shared_ptr<Hud> Hud::create(::Game::ContextRef context, const GameConfiguration& configuration) {
    auto hud = std::make_shared<Hud>(Private{}, std::move(context));
    // The context was moved into the Hud above, so from here on it has to be read back from there.
    const auto& ctx = hud->context();
    hud->setName("balloonHud");
    hud->totalScore_ = configuration.totalScore;
    auto style = ctx.style();
    auto sheet = GameStyleSheet::get();
    const double top = screen(ctx, "screenTop", 0), left = screen(ctx, "screenLeft", 0);
    const double width = screen(ctx, "screenWidth", 320), cx = screen(ctx, "centerX", 160);

    const std::string folder = vxlibrary::requireGlobal("minigameBalloonResourcesFolder").asString();
    // The bar runs from 0 to the round's target, the same figure that gameChanged() uses as its
    // upper limit.
    hud->progressBar_ = vxlibrary::VXLifeBar::newLifeBar(Table::record(
        {{"initialValue", 0},
         {"barValue", configuration.totalScore},
         {"backgroundImage", vxlibrary::VXStyle::recordOf(gameFrame("hud_sizebar_back"))},
         {"foregroundImage", vxlibrary::VXStyle::recordOf(gameFrame("hud_sizebar_front"))},
         {"fillImages", Table::list({Value(vxlibrary::VXStyle::recordOf(gameFrame("hud_sizebar_fill")))})},
         {"mask", folder + "mask_hud_sizebar.png"},
         {"fillInset", Table::record({{"left", 12}, {"top", 0}, {"right", -1}, {"bottom", 0}})},
         {"fillOffset", Table::record({{"x", 0}, {"y", 0}})},
         {"speed", 1},
         {"orientation", Table::record({{"x", 1}, {"y", 0}})},
         {"animation", vxlibrary::kLifeBarAnimationMove},
         {"transition", "linear"},
         {"x", cx},
         {"y", top + 65}}));
    hud->progressBar_->setName("progressBar");
    hud->insert(hud->progressBar_);

    auto border = style->newBorder({.style = 10, .width = width});
    border->setPosition(cx, top);
    hud->insert(border);

    hud->pause_ = newHudPauseButton(sheet);
    hud->insert(hud->pause_);

    hud->livesHolder_ = platform::display::Group::create();
    hud->livesHolder_->setName("livesHolder");
    hud->livesHolder_->insert(style->newImage(gameFrame("holder_bubble")));
    hud->livesText_ = style->newUpdatableText(Table::record({{"style", "hudLivesText"},
                                                             {"styleSheet", Value(sheet)},
                                                             {"stringFormat", "%d"},
                                                             {"value", 0},
                                                             {"x", 21},
                                                             {"y", 0}}));
    hud->livesHolder_->insert(hud->livesText_);
    hud->livesHolder_->setPosition(left + 70, top + 22);
    hud->insert(hud->livesHolder_);

    hud->scoreHolder_ = newHudScoreHolder(sheet, hud->scoreText_);
    hud->insert(hud->scoreHolder_);

    hud->levelUpLabel_ = style->newImage(gameFrame("levelup"));
    hud->levelUpLabel_->setName("levelUpLabel");
    hud->insert(hud->levelUpLabel_);
    hud->gameOverLabel_ = style->newImage(gameFrame("game_over"));
    hud->gameOverLabel_->setName("gameOverLabel");
    hud->insert(hud->gameOverLabel_);
    // Both labels are built in place but stay hidden until a phase calls for them.
    hud->hideLevelUpLabel(false);
    hud->hideGameOverLabel();

    // The callbacks receive the object as an argument instead of capturing the shared pointer,
    // which would make the Hud own itself and never be freed.
    vxlibrary::GameObjectCallbacks cbs;
    cbs.onStart = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Hud&>(o).onStart(); };
    cbs.onStop = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Hud&>(o).onStop(); };
    cbs.onPause = [](vxlibrary::GameObject& o, const Values&) {
        auto& h = dynamic_cast<Hud&>(o);
        h.scoreText_->pause();
        h.livesText_->pause();
        h.progressBar_->pause();
    };
    cbs.onResume = [](vxlibrary::GameObject& o, const Values&) {
        auto& h = dynamic_cast<Hud&>(o);
        h.scoreText_->resume();
        h.livesText_->resume();
        h.progressBar_->resume();
    };
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    hud->setGameObjectFeatures(std::move(cbs), std::move(names));
    return hud;
}

void Hud::gameChanged(const TableRef& payload) {
    const std::string phase = (*payload)["phase"].stringOr("");
    if (phase == "scoreChanged") {
        // The text shows the accumulated points while the bar shows the level's own value, so the
        // two can differ.
        scoreText_->setValue((*payload)["accumulatedValue"].numberOr(0), 200, 10);
        // The bar stops at the target: with a target of 68800, a value of 70000 is shown as 68800.
        progressBar_->setValue(std::min((*payload)["value"].numberOr(0), totalScore_), true);
    } else if (phase == "livesChanged") {
        livesText_->setValue((*payload)["value"].numberOr(0));
        pulseLives();
    } else if (phase == "levelUp") {
        std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
        // The label slides in, rests for 500 ms after its last step, then slides out.
        showLevelUpLabel(true, [weak] {
            if (auto h = weak.lock())
                h->startTimer(Value(kLevelUpTimer), 500, [weak](const vxlibrary::TimerEvent&) {
                    if (auto h2 = weak.lock()) h2->hideLevelUpLabel(true);
                });
        });
    } else if (phase == "livesEnded") {
        // Both labels sit at the screen's centre, so the level-up label goes at once, without its
        // exit move, before the other appears.
        hideLevelUpLabel(false);
        showGameOverLabel(true);
    }
}

// Swells the lives text to 1.3 in 75 ms, holds it for 100 ms and shrinks it back in 75 ms, 250 ms
// in all. The way back is started by the completion of the way up.
void Hud::pulseLives() {
    auto tweens = context().transitions();
    TweenParams up;
    up.xScale = 1.3;
    up.yScale = 1.3;
    up.time = 75;
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    up.onComplete = [weak](const Value&) {
        auto h = weak.lock();
        if (!h) return;
        TweenParams down;
        down.xScale = 1;
        down.yScale = 1;
        down.delay = 100;
        down.time = 75;
        h->startTransition("livesPulse", h->context().transitions()->to(Value(h->livesText_), down));
    };
    startTransition("livesPulse", tweens->to(Value(livesText_), std::move(up)));
}

// Runs one step of a level-up label move. All steps share one id, so hideLevelUpLabel() can cancel
// a move whichever step it has reached. An empty function ends the chain.
void Hud::levelUpStep(TweenParams params, std::function<void()> then) {
    if (then) params.onComplete = [then = std::move(then)](const Value&) { then(); };
    startTransition(kLevelUpTransition, context().transitions()->to(Value(levelUpLabel_), std::move(params)));
}

void Hud::showLevelUpLabel(bool animated, std::function<void()> onDone) {
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);
    auto& label = *levelUpLabel_;
    // An earlier exit leaves the pivot at 100 and may have left the scale below 1, so both are
    // reset before the label is placed.
    label.setReference(0, 0);
    label.setXScale(1);
    label.setPosition(screen(context(), "screenLeft", 0) - 150, cy);
    label.setVisible(true);
    if (!animated) {
        label.setPosition(cx, cy);
        if (onDone) onDone();
        return;
    }
    // With the pivot 150 right of the centre, the target x has to be 150 further right as well:
    // for a centre of 160 the pivot goes to 310 and the label ends up centred.
    label.setReference(150, 0);
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    TweenParams in;
    in.x = cx + 150;
    in.time = 200;
    levelUpStep(in, [weak, onDone] {
        auto h = weak.lock();
        if (!h) return;
        // The squeeze keeps the pivot still, so the label's left side gives way as if it were
        // braking: at scale 0.7 its centre lies at 310 - 105 = 205, and the last step brings it
        // back to 160.
        TweenParams squeeze;
        squeeze.xScale = 0.7;
        squeeze.time = 200;
        squeeze.transition = "outQuad";
        h->levelUpStep(squeeze, [weak, onDone] {
            auto h2 = weak.lock();
            if (!h2) return;
            TweenParams back;
            back.xScale = 1;
            back.time = 200;
            back.transition = "inQuad";
            // onDone runs only after this last step; if the Hud goes away earlier, it is not
            // called.
            h2->levelUpStep(back, onDone);
        });
    });
}

void Hud::hideLevelUpLabel(bool animated) {
    // A move still under way has to stop first, or its next step would go on shifting the label
    // that is being hidden.
    cancelTransition(Value(kLevelUpTransition));
    auto& label = *levelUpLabel_;
    if (!animated) {
        label.setVisible(false);
        return;
    }
    // The exit first draws the label back to the left. With centerX 160 the pivot, 100 left of the
    // label's centre, goes to 50 while the width shrinks to 0.7.
    label.setReference(-100, 0);
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    TweenParams out;
    out.x = screen(context(), "centerX", 160) - 110;
    out.xScale = 0.7;
    out.time = 200;
    out.transition = "outQuad";
    levelUpStep(out, [weak] {
        auto h = weak.lock();
        if (!h) return;
        // For the dash to the right the pivot changes sides. With screenRight 320 it ends at 570,
        // which puts the label's centre at 470, beyond the edge; only then is the label made
        // invisible.
        h->levelUpLabel_->setReference(100, 0);
        TweenParams away;
        away.x = screen(h->context(), "screenRight", 320) + 250;
        away.xScale = 1;
        away.time = 200;
        h->levelUpStep(away, [weak] {
            if (auto h2 = weak.lock()) h2->levelUpLabel_->setVisible(false);
        });
    });
}

void Hud::showGameOverLabel(bool animated) {
    auto& label = *gameOverLabel_;
    label.setReference(0, 0);
    label.setPosition(screen(context(), "centerX", 160), screen(context(), "centerY", 240));
    // The label starts almost at nothing so that the elastic tween can grow it to full size;
    // without animation it is set to full size at once and stays upright.
    label.setScale(0.001, 0.001);
    label.setRotation(0);
    label.setVisible(true);
    if (!animated) {
        label.setScale(1, 1);
        return;
    }
    auto tweens = context().transitions();
    TweenParams grow;
    grow.xScale = 1;
    grow.yScale = 1;
    grow.time = 500;
    grow.transition = "outElastic";
    startTransition(kGameOverTransition, tweens->to(Value(gameOverLabel_), std::move(grow)));
    // The swing starts at -10 degrees and bounces to 10 and back, 300 ms each way. It runs beside
    // the growth under an id of its own, until hideGameOverLabel() cancels it.
    label.setRotation(-10);
    TweenParams swing;
    swing.rotation = 10;
    swing.time = 300;
    swing.loopCount = -1;
    swing.loopDirection = vxlibrary::LoopDirection::Bounce;
    startTransition(kGameOverLoopTransition, tweens->to(Value(gameOverLabel_), std::move(swing)));
}

void Hud::hideGameOverLabel() {
    gameOverLabel_->setVisible(false);
    cancelTransition(Value(kGameOverTransition));
    cancelTransition(Value(kGameOverLoopTransition));
}

void Hud::onStart() {
    hideLevelUpLabel(false);
    hideGameOverLabel();
    auto centre = context().notifications();
    // The flags keep a second start without a stop between from registering the same handler
    // twice.
    if (!registered_) {
        centre->registerHandler(kGameNotification, Value(shared_from_this()), gameHandler());
        registered_ = true;
    }
    if (!restartRegistered_) {
        centre->registerHandler(kRestartNotification, Value(shared_from_this()), restartHandler());
        restartRegistered_ = true;
    }
}

void Hud::onStop() {
    scoreText_->stop();
    livesText_->stop();
    progressBar_->stop();
    removeEventListeners();
}

// Takes back only what is registered and clears the flags, so a repeated call does nothing and a
// later start registers again. It uses shared_from_this(), so it must run while the Hud is still
// owned, not from its destructor.
void Hud::removeEventListeners() {
    auto centre = context().notifications();
    if (registered_) centre->deregister(kGameNotification, Value(shared_from_this()));
    if (restartRegistered_) centre->deregister(kRestartNotification, Value(shared_from_this()));
    registered_ = restartRegistered_ = false;
}

}  // namespace Screens::ScreenMinigameBalloon
