/*
 * Builds a display group with a coin picture, a score label and a pause button, and ties it to the
 * minigame's notifications. `create` builds the children before it registers the handlers, so the
 * score handler finds its label in place. The handlers hold no HUD of their own: they get the
 * registered owner as their first argument, and hudOf turns it back into the HUD. A press on the
 * button runs pauseGame, whose notification comes back to this HUD's own handler and halts its
 * timers and transitions.
 */
#include "Screens/ScreenMinigameMemory/MemoryCardHud.hpp"

#include "Navigation/SceneFiles.hpp"
#include "Screens/OverlaySupport.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameMemory {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// An empty argument list gives null, and the handlers test for that before they touch the HUD.
std::shared_ptr<MemoryCardHud> hudOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<MemoryCardHud>();
}

}  // namespace

std::shared_ptr<MemoryCardHud> MemoryCardHud::create(::Game::ContextRef context, const TableRef&) {
    // Construction takes two steps because build and addEventListeners both call shared_from_this,
    // which needs a shared_ptr that already owns the object. Neither call can move into the
    // constructor.
    auto hud = std::make_shared<MemoryCardHud>(Private{}, std::move(context));
    hud->build();
    hud->addEventListeners();
    return hud;
}

void MemoryCardHud::build() {
    setName("hud");
    auto style = context().style();
    const double right = screen(context(), "screenRight", 320), top = screen(context(), "screenTop", 0),
                 left = screen(context(), "screenLeft", 0);
    const Value folder = context().constant("miniGameResourcesFolder");
    const Value path = context().constant("miniGameResourcesPath");
    // The picture and its sheet description fall back separately when their constant is no string.
    // The parts are joined as they stand, so the folder must end in a slash and the path in a dot.
    const std::string image =
        folder.isString() ? folder.asString() + "Game-sheet.png" : std::string(kGameSheetImage);
    const std::string info = path.isString() ? path.asString() + "Game-sheet" : std::string(kGameSheetPath);
    coinHolder_ = style->newImage({.name = "coin_holder", .imageSheet = image, .sheetInfo = info});
    coinHolder_->setName("coin_holder");
    // With the fallback right edge of 320 and top of 0, the coin lands at (262, 25) and the
    // label's group at (265, 25).
    coinHolder_->setPosition(right - 58, top + 25);
    insert(coinHolder_);

    scoreTextGroup_ = platform::display::Group::create();
    scoreTextGroup_->setName("scoreTextGroup");
    scoreText_ = style->newText({.style = 1, .label = "40", .x = 0, .y = 0});
    scoreTextGroup_->insert(scoreText_);
    scoreTextGroup_->setPosition(right - 55, top + 25);
    insert(scoreTextGroup_);

    // The HUD holds the button and the button holds this function, so a strong reference here
    // would form a cycle that keeps the HUD alive for good.
    std::weak_ptr<MemoryCardHud> weak = std::static_pointer_cast<MemoryCardHud>(shared_from_this());
    pauseButton_ = style->newButton({.id = "pauseButton",
                                     .style = 23,
                                     .x = left + 25,
                                     .y = top + 25,
                                     .onRelease = platform::makeFunction([weak](const Values&) {
                                         if (auto hud = weak.lock()) hud->pauseGame();
                                         return Value(true);
                                     })});
    insert(pauseButton_);
}

void MemoryCardHud::pauseGame() {
    // The key this HUD names is in no sound catalogue, so the press is silent.
    playSoundNamed("kButtonSound1");
    platform::scenes::SceneOptions options;
    options.effect = "crossFade";
    options.time = 400;
    options.isModal = true;
    context().scenes().showOverlay(Navigation::sceneFile("pauseScreen"), options);
    // This HUD is registered for the same name, so its own timers and transitions stop through the
    // `paused` handler, just as when someone else posts it.
    post(kPauseNotification);
}

void MemoryCardHud::addEventListeners() {
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    static const auto scoreChanged = platform::makeFunction([](const Values& args) {
        auto hud = hudOf(args);
        // A notification from which changedScore gets no score leaves the label as it was.
        if (auto score = changedScore(args); hud && score)
            hud->scoreText_->setText(platform::format("%d", {Value(*score)}));
    });
    static const auto paused = platform::makeFunction([](const Values& args) {
        if (auto hud = hudOf(args)) {
            hud->pauseAllTimers();
            hud->pauseAllTransitions();
        }
    });
    static const auto resumed = platform::makeFunction([](const Values& args) {
        if (auto hud = hudOf(args)) {
            hud->resumeAllTimers();
            hud->resumeAllTransitions();
        }
    });
    centre->registerHandler(kScoreChangedNotification, owner, scoreChanged);
    centre->registerHandler(kPauseNotification, owner, paused);
    centre->registerHandler(kResumeNotification, owner, resumed);
    // Heard and left alone: this HUD shows no time.
    clockEvents_ = context().events().addEventListener(vxlibrary::kChronometerEvent,
                                                       [](const TableRef&) { return false; });
}

void MemoryCardHud::removeEventListeners() {
    // The names and the owner must match those given in addEventListeners; a notification added
    // there has to be listed here too, or its handler stays registered.
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const char* name : {kScoreChangedNotification, kPauseNotification, kResumeNotification})
        centre->deregister(name, owner);
    clockEvents_.reset();
}

}  // namespace Screens::ScreenMinigameMemory
