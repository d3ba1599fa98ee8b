/*
 * Shows a launch image with a filling bar and, when the bar's tween completes, changes to the
 * run's target scene. build makes a Run from the first launch image that exists and stores it in
 * the runtime's cache, so the current run belongs to one runtime. finish, hideLoadingScreen and a
 * new build each end the stored run through removeRun. The bar is timed by loadTime alone; it does
 * not measure how far the scene has been prepared.
 */
#include "vxlibrary/VXLoadingScreen.hpp"

#include <algorithm>

#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace vxlibrary::VXLoadingScreen {

using platform::Runtime;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace display = platform::display;

namespace {

const char* const kCaptions[] = {"Loading..."};

const std::string kIphone = "Default~iphone.png";
const std::string kDefault = "Default.png";
const std::string kTall = "Default-568h@2x.png";

// The double-resolution mark goes before the device mark.
std::string twice(const std::string& name) {
    const auto tilde = name.find('~');
    const auto at = tilde == std::string::npos ? name.rfind('.') : tilde;
    return name.substr(0, at) + "@2x" + name.substr(at);
}

// The run is null while no splash shows.
struct State {
    std::shared_ptr<Run> run;
};

std::shared_ptr<State> state() {
    return Runtime::current().cache<State>();
}

// An iPad that reports ios counts here too; currentLaunchRow is where it is told apart.
bool onPhone() {
    auto p = global("platform").tableOr();
    return p && (p->get("android").truthy() || p->get("ios").truthy());
}

double screen(const char* name) {
    return requireGlobal(name).numberOr(0);
}

void removeRun(const std::shared_ptr<Run>& run) {
    // Only a running tween needs the engine: a splash removed while the runtime tears down (its
    // tweens already gone) has none left to stop.
    for (const auto& tween : {run->fade, run->grow})
        if (tween && tween->isRunning()) libraryCancelTween(tween);
    if (run->splash) run->splash->removeSelf();
    // finish returns on an empty target, so a completion that still arrives for this run changes
    // no scene.
    run->target.clear();
}

void finish(const std::weak_ptr<Run>& weak) {
    auto run = weak.lock();
    auto s = state();
    // A run that has been hidden or replaced is no longer the current one: it does nothing.
    if (!run || s->run != run || run->target.empty()) return;
    // Both are copied out first because removeRun clears the target.
    const std::string target = run->target;
    const TableRef options = run->options;
    removeRun(run);
    // The run is dropped before the scene change, so code run by that change finds no current run.
    s->run.reset();
    Runtime::current().scenes().gotoScene(target, options);
}

std::shared_ptr<Run> build(const TableRef& options, const std::string& target) {
    auto s = state();
    if (s->run) removeRun(s->run);
    Runtime& rt = Runtime::current();
    auto run = std::make_shared<Run>();
    run->target = target;
    run->options = options;
    const double barX = options ? options->get("barX").numberOr(screen("centerX")) : screen("centerX");
    const double barY = options ? options->get("barY").numberOr(screen("centerY") + kBarBelowCentre)
                                : screen("centerY") + kBarBelowCentre;
    const double loadTime = options ? options->get("loadTime").numberOr(kDefaultLoadTime) : kDefaultLoadTime;
    const std::string font = options ? options->get("textFont").stringOr("") : "";

    run->splash = display::Group::create();
    const LaunchRow row = currentLaunchRow();
    // The first name whose file exists wins. With none, image stays null and the splash holds just
    // the bar.
    for (std::size_t i = 0; i < row.names.size() && !run->image; ++i) {
        auto path = rt.files().pathFor(row.names[i], platform::Folder::Resource);
        if (!path || !platform::Files::exists(*path)) continue;
        const auto [w, h] = row.sizeOf(i);
        run->image = display::Image::create(*path, w, h);
    }
    if (run->image) {
        run->image->setPosition(screen("centerX"), screen("centerY"));
        run->image->setRotation(row.rotation);
        run->splash->insert(run->image);
    }

    run->bar = display::Group::create();
    run->frame = display::RoundedRect::create(0, 0, 204, 20, 8);
    run->frame->setFillColor(220, 220, 220);
    run->track = display::RoundedRect::create(0, 0, 200, 15, 8);
    run->track->setAlpha(0.7);
    run->fill = display::RoundedRect::create(0, 0, kFillStartWidth, 15, 8);
    run->fill->setFillColor(220, 220, 220);
    run->caption = display::Text::create(kCaptions[rt.random().range(0, std::size(kCaptions) - 1)], font, 11);
    run->caption->setFillColor(75, 75, 75);
    for (const auto& part :
         std::initializer_list<display::DisplayObjectRef>{run->frame, run->track, run->caption})
        part->setPosition(barX, barY);
    // Width and x are tweened together, from 10 and barX - 98 to 200 and barX, so the full bar has
    // the track's width and position.
    run->fill->setPosition(barX + kFillStartOffset, barY);
    run->bar->insert(run->frame);
    run->bar->insert(run->track);
    run->bar->insert(run->fill);
    run->bar->insert(run->caption);
    run->splash->insert(run->bar);
    rt.stage().root()->insert(run->splash);
    run->splash->toFront();

    // Only the bar fades in; the launch image is there at once.
    run->bar->setAlpha(0);
    platform::TweenParams fade;
    fade.values = {{"alpha", 1}};
    fade.time = kFadeMs;
    run->fade = libraryTweenTo(run->bar, std::move(fade));
    platform::TweenParams grow;
    grow.values = {{"width", kFillEndWidth}, {"x", barX}};
    grow.time = loadTime;
    // The run owns the tween and the tween owns this callback, so a strong pointer here would keep
    // the run alive in a circle.
    std::weak_ptr<Run> weak = run;
    grow.onComplete = [weak](const display::DisplayObjectRef&) { finish(weak); };
    run->grow = libraryTweenTo(run->fill, std::move(grow));
    // finish compares against this pointer, so the run becomes current once it is complete.
    s->run = run;
    return run;
}

// A missing argument or one that is no table gives null, which build reads as all defaults.
TableRef optionsArgument(const Values& a, std::size_t i) {
    return a.size() > i ? a[i].tableOr() : nullptr;
}

}  // namespace

// Long and short sides are judged by the side that is vertical or horizontal now. Phone images are
// portrait, so landscape rows turn them by -90 degrees; the iPad has a landscape picture of its
// own and needs no turn.
LaunchRow launchRow(bool android, bool iosPhone, double screenWidth, double screenHeight,
                    double contentScaleX) {
    const bool landscape = screenWidth > screenHeight;
    // contentScaleX is content units per pixel: at two pixels per unit it is 0.5, which already
    // picks the @2x names.
    const bool doubled = contentScaleX <= 0.5;
    const std::pair<double, double> tall{320, 568}, phone{320, 480}, padPortrait{360, 480},
        padLandscape{480, 360};
    if (!landscape) {
        if (android) {
            // Three names share two sizes: sizeOf gives 320x568 to the first and, by clamping the
            // index, 320x480 to the second and third.
            if (screenHeight > 480) return {{kTall, kDefault, kIphone}, {tall, phone}, 0};
            return {{kDefault, kIphone}, {phone}, 0};
        }
        if (iosPhone) {
            if (screenHeight == 568) return {{kTall, twice(kIphone)}, {tall, phone}, 0};
            if (doubled) return {{twice(kIphone)}, {phone}, 0};
            return {{kIphone}, {phone}, 0};
        }
        // The phone image is the last resort and is stretched to the same 360x480 as the others.
        std::vector<std::string> pad = {"Default-Portrait~ipad.png", "Default~ipad.png", kIphone};
        if (doubled)
            for (auto& n : pad) n = twice(n);
        return {pad, {padPortrait}, 0};
    }
    if (android) {
        if (screenWidth > 480) return {{kTall, kDefault}, {tall, phone}, -90};
        return {{kDefault}, {phone}, -90};
    }
    if (iosPhone) {
        if (screenWidth == 568) return {{kTall}, {tall}, -90};
        if (doubled) return {{twice(kIphone)}, {phone}, -90};
        return {{kIphone}, {phone}, -90};
    }
    const std::string pad = "Default-Landscape~ipad.png";
    return {{doubled ? twice(pad) : pad}, {padLandscape}, 0};
}

LaunchRow currentLaunchRow() {
    auto p = global("platform").tableOr();
    const bool android = p && p->get("android").truthy();
    const bool ios = p && p->get("ios").truthy();
    const bool iPad = p && p->get("iPad").truthy();
    // The row wants the inverse of this scale: 2 becomes 0.5 and selects doubled images. A scale
    // of zero or less is read as 1, which also avoids dividing by zero.
    const double scale = Runtime::current().stage().contentArea().scale();
    return launchRow(android, ios && !iPad, screen("screenWidth"), screen("screenHeight"),
                     scale > 0 ? 1 / scale : 1);
}

Value load() {
    auto& scenes = Runtime::current().scenes();
    scenes.addOperation("gotoSceneWithLoading", platform::makeFunction([](const Values& a) {
                            gotoSceneWithLoading(a.empty() ? "" : a[0].stringOr(""), optionsArgument(a, 1));
                        }));
    scenes.addOperation("showLoadingScreen", platform::makeFunction([](const Values& a) {
                            showLoadingScreen(optionsArgument(a, 0));
                        }));
    scenes.addOperation("hideLoadingScreen",
                        platform::makeFunction([](const Values&) { hideLoadingScreen(); }));
    return Value(true);
}

void gotoSceneWithLoading(const std::string& sceneName, const TableRef& options) {
    auto& scenes = Runtime::current().scenes();
    if (!onPhone()) {
        scenes.gotoScene(sceneName, options);
        return;
    }
    // The splash is on the stage and its tweens exist before the scene is made ahead; the change
    // itself waits for finish.
    build(options, sceneName);
    scenes.loadScene(sceneName);
}

void showLoadingScreen(const TableRef& options) {
    // With an empty target finish does nothing, so the splash stays with a full bar until it is
    // hidden or replaced.
    build(options, "");
}

void hideLoadingScreen() {
    auto s = state();
    if (!s->run) return;
    removeRun(s->run);
    s->run.reset();
}

std::shared_ptr<Run> currentRun() {
    return state()->run;
}

}  // namespace vxlibrary::VXLoadingScreen
