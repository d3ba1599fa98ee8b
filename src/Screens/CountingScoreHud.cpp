/*
 * Assembles a minigame's top display and connects it to two event sources. A score change travels
 * from the game's setScore through post and a notification to a handler shared by all displays,
 * which sets the counting text going; the time arrives as a platform event and goes straight to
 * the clock label. Building only creates the parts and hands over lifecycle callbacks; listening
 * begins in onStart and ends in onStop. The game's notification name must equal the one in the
 * display's Look, or the score never moves.
 */
#include "Screens/CountingScoreHud.hpp"

#include "platform/EventDispatcher.hpp"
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

// Reads a layout number from the shared globals; a value that is missing or not a number gives the
// fallback.
double global(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

// One function object serves every display, kept in a static so that registering never builds a
// new one. It captures nothing: the display has to come as the first argument and the payload as
// the third.
const platform::FunctionRef& gameHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto hud = args.empty() ? nullptr : args[0].asObjectOf<CountingScoreHud>();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        // Payloads with another phase, or none, are ignored. A "scoreChanged" without a numeric
        // value counts to 0.
        if (hud && payload && (*payload)["phase"] == Value("scoreChanged"))
            hud->scoreText()->setValue((*payload)["value"].numberOr(0), 200, 10);
    });
    return f;
}

// Both plates come from here. The two resource globals are fetched with requireGlobal, not with a
// fallback as the layout numbers are.
platform::display::GroupRef holder(const char* frame) {
    auto group = platform::display::Group::create();
    const std::string folder = vxlibrary::requireGlobal("minigamesResourcesFolder").asString();
    const std::string path = vxlibrary::requireGlobal("minigamesResourcesPath").asString();
    auto image = vxlibrary::VXStyle::current()->newImage(
        {.name = frame, .imageSheet = folder + "Minigames-sheet.png", .sheetInfo = path + "Minigames-sheet"});
    group->insert(image);
    return group;
}

}  // namespace

std::shared_ptr<platform::widget::Button> newHudPauseButton(const TableRef& styleSheet) {
    return vxlibrary::VXStyle::current()->newButton({.id = "pauseButton",
                                                     .style = "hudPauseButton",
                                                     .styleSheet = Value(styleSheet),
                                                     .x = global("centerX", 160),
                                                     .y = global("screenTop", 0) + 22,
                                                     .onRelease = platform::makeFunction([](const Values&) {
                                                         playSoundNamed("kSFXButton1");
                                                         post(kPauseNotification);
                                                         return Value(true);
                                                     })});
}

platform::display::GroupRef newHudScoreHolder(const TableRef& styleSheet,
                                              std::shared_ptr<vxlibrary::VXText::UpdatableText>& scoreText) {
    auto group = holder("hud_score");
    group->setName("scoreHolder");
    // Written through the reference parameter, so the caller keeps a handle for later counting
    // while the group displays the same object.
    scoreText =
        vxlibrary::VXStyle::current()->newUpdatableText(Table::record({{"style", "hudScoreText"},
                                                                       {"styleSheet", Value(styleSheet)},
                                                                       {"stringFormat", "%d"},
                                                                       {"value", 0},
                                                                       {"x", 0},
                                                                       {"y", 20}}));
    group->insert(scoreText);
    // With the fallback globals this is (261, 12).
    group->setPosition(global("screenRight", 320) - 59, global("screenTop", 0) + 12);
    return group;
}

CountingScoreHud::~CountingScoreHud() = default;

void CountingScoreHud::build(Look look) {
    gameNotification_ = std::move(look.gameNotification);
    auto style = vxlibrary::VXStyle::current();
    const double top = global("screenTop", 0), left = global("screenLeft", 0);
    const double width = global("screenWidth", 320), cx = global("centerX", 160);

    // The bar is positioned by its middle: with top at 0 its y is 30, so it spans 0 to 60.
    constexpr double kBarHeight = 60;
    auto bar = style->newBorder({.style = look.barStyle,
                                 .styleSheet = look.barStyleSheet ? Value(look.barStyleSheet) : Value(),
                                 .width = width,
                                 .height = kBarHeight});
    bar->setPosition(cx, top + kBarHeight / 2);
    insert(bar);

    pause_ = newHudPauseButton(look.styleSheet);
    insert(pause_);

    scoreHolder_ = newHudScoreHolder(look.styleSheet, scoreText_);
    insert(scoreHolder_);

    timeHolder_ = holder("hud_time");
    timeHolder_->setName("timeHolder");
    // Measured before the label goes in, so the text cannot widen the plate and shift its place. A
    // plate 100 by 40 on a screen starting at (0, 0) lands at (56, 18).
    const auto b = timeHolder_->contentBounds();
    auto text = style->newText({.style = 20, .label = "0:00", .x = 24, .y = 0});
    timeHolder_->insert(text);
    timeHolder_->setPosition(left + (b.xMax - b.xMin) / 2 + 6, top + (b.yMax - b.yMin) / 2 - 2);
    insert(timeHolder_);
    clock_ = std::make_unique<MinigameClockLabel>(text, look.tickSound, look.hurrySound);

    // The callbacks get the object as a plain GameObject and cast it back, so they capture no
    // pointer to the display and create no ownership cycle.
    vxlibrary::GameObjectCallbacks callbacks;
    callbacks.onStart = [](vxlibrary::GameObject& o, const Values&) {
        dynamic_cast<CountingScoreHud&>(o).onStart();
    };
    callbacks.onStop = [](vxlibrary::GameObject& o, const Values&) {
        dynamic_cast<CountingScoreHud&>(o).onStop();
    };
    // Without this flag neither callback is set, and a count under way runs on through a pause.
    if (look.scorePauses) {
        callbacks.onPause = [](vxlibrary::GameObject& o, const Values&) {
            dynamic_cast<CountingScoreHud&>(o).scoreText_->pause();
        };
        callbacks.onResume = [](vxlibrary::GameObject& o, const Values&) {
            dynamic_cast<CountingScoreHud&>(o).scoreText_->resume();
        };
    }
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    setGameObjectFeatures(std::move(callbacks), std::move(names));
}

void CountingScoreHud::onStart() {
    vxlibrary::VXNotification::shared()->registerHandler(gameNotification_, Value(shared_from_this()),
                                                         gameHandler());
    registered_ = true;
    // The subscription is a member of the display, so a strong pointer in its listener would keep
    // the display alive through itself.
    std::weak_ptr<CountingScoreHud> weak = std::static_pointer_cast<CountingScoreHud>(shared_from_this());
    chronometerEvents_ = platform::Runtime::current().events().addEventListener(
        vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            // A report without a numeric time leaves the label as it was.
            if (auto h = weak.lock(); h && (*e)["time"].isNumber())
                h->clock_->onChronometer((*e)["time"].asNumber());
            return false;
        });
}

void CountingScoreHud::onStop() {
    scoreText_->stop();
    removeEventListeners();
}

// May be called repeatedly, also before a start: the flag lets deregister run once per
// registration. It uses shared_from_this, so a shared pointer must still own the display.
void CountingScoreHud::removeEventListeners() {
    if (registered_) {
        vxlibrary::VXNotification::shared()->deregister(gameNotification_, Value(shared_from_this()));
        registered_ = false;
    }
    chronometerEvents_.reset();
}

std::shared_ptr<CountingScoreHud> CountingScoreHud::create(Look look) {
    // Building waits until the shared pointer exists, outside the constructor. The type name is
    // copied first because the look is then moved away.
    auto hud = std::make_shared<CountingScoreHud>(Private{});
    hud->typeName_ = look.typeName;
    hud->build(std::move(look));
    return hud;
}

// Adds "target" to the caller's own table, so a payload should be made fresh for each post.
void CountingScoreGame::post(const TableRef& payload) {
    payload->set("target", Value(shared_from_this()));
    (void)context().notifications()->notify(notification_, {Value(payload)});
}

// The score is stored before the post, so a handler that asks currentScore() reads the new value.
// Setting an equal value posts too: resetScore() at 0 still reports 0.
void CountingScoreGame::setScore(double value) {
    currentScore_ = value;
    post(Table::record({{"phase", "scoreChanged"}, {"value", value}}));
}

}  // namespace Screens
