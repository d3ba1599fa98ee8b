/*
 * Builds the pause overlay and turns a button or the back key into one notification for the scene
 * underneath. All three choices meet in choose(), which posts, blocks the overlay and starts its
 * fade. The back key listener is made with the scene but registered only between enterScene and
 * exitScene. Whether a choice was already made is not kept in a flag: blocked() reads it from the
 * touch swallower on the view.
 */
#include "Screens/ScreenPause/ScreenPause.hpp"

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Utils/Utils.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenPause {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

void ScreenPause::createScene(const TableRef&) {
    auto style = context().style();
    // The fallbacks are the centre of a 320 by 480 screen.
    const double cx = context().constant("centerX").numberOr(160),
                 cy = context().constant("centerY").numberOr(240);
    auto background = style->newBackground(Table::record({{"style", 2}}));
    background->setPosition(cx, cy);
    // The darkened area takes every touch, so nothing under the overlay is reached.
    background->setHitTestable(true);
    // Inserted before the box, so that the box and its buttons lie above it and get their touches
    // first.
    view()->insert(background);
    // Returning true consumes the event. The subscriptions are kept in members so that they last
    // as long as the scene.
    touchBlock_ = background->addEventListener("touch", [](const TableRef&) { return true; });
    tapBlock_ = background->addEventListener("tap", [](const TableRef&) { return true; });

    auto box =
        style->newBox(Table::record({{"style", 2}, {"width", 312}, {"height", 300}, {"x", cx}, {"y", cy}}));
    view()->insert(box);
    auto title = style->newText({.style = 5, .label = "PAUSED", .x = 0, .y = -118});
    box->insert(title);

    // The scene holds the buttons and the back key listener, so a strong pointer in their handlers
    // would make a cycle and the scene would not be freed.
    std::weak_ptr<ScreenPause> weak = std::static_pointer_cast<ScreenPause>(selfScene());
    struct Choice {
        const char* id;
        const char* label;
        double y;
        void (ScreenPause::*action)();
    };
    // The y values count from the middle of the box, 75 apart. The box is 300 high, so it runs
    // from -150 to 150 and EXIT at 90 stays inside. The order here is also the index that
    // button(i) takes.
    const Choice choices[] = {{"btResume", "RESUME", -60, &ScreenPause::resumeButtonEvent},
                              {"btRestart", "RESTART", 15, &ScreenPause::restartButtonEvent},
                              {"btBack", "EXIT", 90, &ScreenPause::backButtonEvent}};
    for (int i = 0; i < 3; ++i) {
        const Choice choice = choices[i];
        buttons_[i] = style->newButton(
            {.id = choice.id,
             .style = 2,
             .label = choice.label,
             .x = 0,
             .y = choice.y,
             .onRelease = platform::makeFunction([weak, action = choice.action](const Values&) {
                 if (auto s = weak.lock()) ((*s).*action)();
                 return Value(true);
             })});
        box->insert(buttons_[i]);
    }
    // Kept in a member because exitScene must hand over the same function that enterScene added.
    backKeyListener_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->resumeButtonEvent();
    });
}

void ScreenPause::enterScene(const TableRef&) {
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->addBackKeyListener(backKeyListener_);
    logEvent("Navigation", Table::record({{"screenName", "ScreenPause"}}));
}

void ScreenPause::exitScene(const TableRef&) {
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->removeBackKeyListener(backKeyListener_);
}

// The back key is not a touch and passes the blocker by, so the blocked() test is what stops a
// second press from posting again during the 500 ms fade.
void ScreenPause::choose(const char* notification) {
    // A second tap while the overlay fades out finds the blocker and never comes here.
    if (blocked()) return;
    playSoundNamed("kSFXButton1");
    post(notification);
    disableUI();
    context().scenes().hideOverlay("crossFade", 500);
}

void ScreenPause::resumeButtonEvent() {
    choose(kResumeNotification);
}

void ScreenPause::restartButtonEvent() {
    choose(kRestartNotification);
}

void ScreenPause::backButtonEvent() {
    choose(kExitGameNotification);
}

void ScreenPause::disableUI() {
    Utils::disableUI(view());
}

void ScreenPause::enableUI() {
    Utils::enableUI(view());
}

// A scene without a view counts as not blocked.
bool ScreenPause::blocked() const {
    return view() && Utils::touchSwallowerOf(*view()) != nullptr;
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // Loading the module loads the button sounds.
    platform::scenes::registerScene(registry, "Screens.ScreenPause.ScreenPause", [context] {
        if (auto audio = context->loaded<vxlibrary::VXAudio>())
            audio->loadSoundGroup(constantNamed("kGeneralSoundGroup"));
        return std::make_shared<ScreenPause>(context);
    });
}

}  // namespace Screens::ScreenPause
