/*
 * Builds an overlay of three labelled two-state buttons plus a close and a back button, and
 * applies each change straight to the audio or notification service. onCreate reads the services'
 * present values to choose each button's starting state; from then on the button leads, and
 * press() moves it on and copies its new state to the service. The services are looked up at each
 * use and may be absent, in which case a switch starts as on and a press still flips the button.
 * The button and back key callbacks hold the screen weakly.
 */
#include "Screens/ScreenSettings/ScreenSettings.hpp"

#include "Care/Services.hpp"
#include "Navigation/SceneFiles.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXLocalNotifications.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenSettings {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// A constant that holds no number yields the fallback, so the layout can still be worked out
// without it.
double metric(const ::Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

// The order of kRows is the order on screen from top to bottom, while the enum value, not the
// row's place, picks the slot in switches_.
struct Row {
    Switch which;
    const char* label;
    double labelWidth;
};
constexpr Row kRows[] = {
    {Switch::Music, "MUSIC:", 100}, {Switch::Sound, "SOUND:", 100}, {Switch::Alerts, "ALERTS:", 110}};

// A service that is not loaded counts as on.
bool current(const ::Game::Context& context, Switch s) {
    auto audio = context.loaded<vxlibrary::VXAudio>();
    auto reminders = context.loaded<vxlibrary::VXLocalNotifications>();
    switch (s) {
        case Switch::Music:
            return audio ? audio->getEnableBgm() : true;
        case Switch::Sound:
            return audio ? audio->getEnableSfx() : true;
        case Switch::Alerts:
            return reminders ? reminders->getEnableLocalNotifications() : true;
    }
    return true;
}

// A corner button, its middle (right: the right edge less margin) 59 units below the top plus half
// its height.
void placeInCorner(const ::Game::Context& context, const platform::display::DisplayObjectRef& button,
                   bool right) {
    const auto b = button->localBounds();
    // Half the width is added to the margin of 3 because x is the button's middle: with the
    // fallback edges, a button 40 wide goes to 320 - 3 - 20 = 297 on the right and to 0 + 3 + 20 =
    // 23 on the left.
    const double x = right ? metric(context, "screenRight", 320) - 3 - b.width() / 2
                           : metric(context, "screenLeft", 0) + 3 + b.width() / 2;
    button->setPosition(x, metric(context, "screenTop", 0) + 59 + b.height() / 2);
}

}  // namespace

void ScreenSettings::onCreate(const TableRef&) {
    auto group = view();
    group->setName("Options");
    group->insert(newMenusBackdrop());
    auto& style = *context().style();
    // Weak, because the screen owns the buttons through switches_ and the buttons own their
    // callbacks; a strong pointer in a callback would close that circle and keep the screen alive.
    std::weak_ptr<ScreenSettings> weak = std::static_pointer_cast<ScreenSettings>(shared_from_this());
    const double centre = metric(context(), "centerX", 160);
    // Rows lie 60 units apart: with a screenTop of 0 they come to y = 150, 210 and 270.
    double y = metric(context(), "screenTop", 0) + 150;
    for (const Row& row : kRows) {
        group->insert(style.newText({.style = 13,
                                     .label = row.label,
                                     .width = row.labelWidth,
                                     .align = "left",
                                     .x = centre - 30,
                                     .y = y}));
        const Switch which = row.which;
        auto onRelease = platform::makeFunction([weak, which](const Values&) {
            if (auto s = weak.lock()) s->press(which);
        });
        // Both states share one release callback, since press() does the moving between them. The
        // boolean state values are what press() reads back, and initialState is one of the same
        // two.
        auto button = style.newStateButton(Table::record(
            {{"states",
              Table::list(
                  {Value(Table::record({{"state", true}, {"style", 3}, {"onRelease", onRelease}})),
                   Value(Table::record({{"state", false}, {"style", 4}, {"onRelease", onRelease}}))})},
             {"initialState", current(context(), which)}}));
        const auto b = button->localBounds();
        // Offsets the button by its own bounds, so that its left edge lands on centre + 30 and its
        // vertical middle on y wherever its origin lies. An xMin of -20 adds 20, and bounds from
        // -10 to 30 in height take 10 off y. Empty bounds give no offset.
        button->setPosition(centre + 30 + (b.empty ? 0 : -b.xMin), y - (b.empty ? 0 : (b.yMin + b.yMax) / 2));
        group->insert(button);
        // press() and switchButton() use the same index, so the array's size has to keep up with
        // the enum.
        switches_[static_cast<int>(which)] = button;
        y += 60;
    }
    auto closeButton = style.newButton(
        {.id = "close", .style = 6, .onRelease = platform::makeFunction([weak](const Values&) {
                                        if (auto s = weak.lock()) s->close();
                                    })});
    placeInCorner(context(), closeButton, true);
    group->insert(closeButton);
    auto back = style.newButton(
        {.id = "back", .style = 13, .onRelease = platform::makeFunction([weak](const Values&) {
                                        if (auto s = weak.lock()) s->pressBack();
                                    })});
    placeInCorner(context(), back, false);
    group->insert(back);
}

void ScreenSettings::press(Switch s) {
    auto& button = switches_[static_cast<int>(s)];
    // The slot is empty until onCreate has filled it, so an earlier press does nothing.
    if (!button) return;
    button->goToNextState();
    // Read after the move, so this is the new value: a switch that showed true gives false here.
    const bool on = button->currentState().truthy();
    const TableRef value = Table::record({{"value", on ? "true" : "false"}});
    switch (s) {
        case Switch::Music:
            if (auto a = context().loaded<vxlibrary::VXAudio>()) a->setEnableBgm(on);
            logEvent("SettingsBGM", value);
            // Starts the house music again when on; nothing when off.
            playSound("kBGMGame");
            playSound("kSFXButton2");
            break;
        case Switch::Sound:
            if (auto a = context().loaded<vxlibrary::VXAudio>()) a->setEnableSfx(on);
            logEvent("SettingsSFX", value);
            playSound("kSFXButton2");
            break;
        case Switch::Alerts:
            if (auto r = context().loaded<vxlibrary::VXLocalNotifications>())
                r->setEnableLocalNotifications(on);
            logEvent("SettingsNotifications", value);
            playSound("kSFXButton2");
            // The flag has been written by now, so it already holds the new value when either
            // branch runs: off withdraws the registered notifications, on has the care service set
            // them up again.
            if (!on) {
                if (auto r = context().loaded<vxlibrary::VXLocalNotifications>()) r->unregisterAll();
            } else if (auto app = context().care()) {
                app->reconfigureLocalNotifications();
            }
            break;
    }
}

void ScreenSettings::pressBack() {
    playSound("kSFXButton1");
    context().scenes().showOverlay(Navigation::sceneFile("menuScreen"),
                                   Table::record({{"effect", ""}, {"params", Table::make()}}));
}

// The close button and the back key both end here, so they give the same sounds and the same
// slide.
void ScreenSettings::close() {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    context().scenes().hideOverlay("slideDown", 400);
}

void ScreenSettings::onEnter() {
    post("enterScene", nullptr);
    logEvent("Navigation", Table::record({{"screenName", "ScreenSettings"}}));
    std::weak_ptr<ScreenSettings> weak = std::static_pointer_cast<ScreenSettings>(shared_from_this());
    // Kept in a member because onExit must pass this same function object to take the listener off
    // again.
    backKey_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->close();
    });
    context().backKeys()->addBackKeyListener(backKey_);
}

void ScreenSettings::onExit() {
    post("exitScene", nullptr);
    if (backKey_) context().backKeys()->removeBackKeyListener(backKey_);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The lambda keeps its own copy of the context handle, as it may run long after this call's
    // reference parameter is gone.
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenSettings>(context); });
}

}  // namespace Screens::ScreenSettings
