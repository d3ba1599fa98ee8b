/*
 * Builds the heads-up display of the jumping minigame and keeps it in step with the game through
 * notifications. create() builds the display objects first and registers the handlers second,
 * because the score handler writes into the text that build() makes. The pause button changes
 * nothing here itself: it posts the pause notification, and the HUD hears that like any other
 * listener and pauses its own timers and transitions. Registration and removal share one flag and
 * must name the same four notifications.
 */
#include "Screens/ScreenMinigameJump/Hud.hpp"

#include "platform/Format.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameJump {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::ReferencePoint;

namespace {

double g(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

// Wraps a member function as a notification handler. The HUD is taken from the first argument, not
// captured, so the function holds no reference to it; with no arguments, or a first one that is
// not a Hud, the call does nothing.
platform::FunctionRef handler(void (Hud::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto hud = args.empty() ? nullptr : args[0].asObjectOf<Hud>()) ((*hud).*m)();
    });
}

}  // namespace

Hud::~Hud() = default;

std::shared_ptr<Hud> Hud::create(const TableRef&) {
    auto hud = std::make_shared<Hud>(Private{});
    hud->build();
    // Has to wait until make_shared has returned: addEventListeners() calls shared_from_this(),
    // which throws inside a constructor.
    hud->addEventListeners();
    return hud;
}

void Hud::build() {
    auto style = vxlibrary::VXStyle::current();
    const double top = g("screenTop", 0), left = g("screenLeft", 0), right = g("screenRight", 320);
    auto bar = style->newBorder({.style = 10, .width = g("screenWidth", 320)});
    // The border may come back null, and the HUD then goes on without a top bar.
    if (bar) {
        bar->setReferencePoint(ReferencePoint::TopCenter);
        bar->setPosition(g("centerX", 160), top);
        insert(bar);
    }
    const std::string folder = vxlibrary::global("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.");
    panel_ = style->newImage({.name = "hud_score",
                              .imageSheet = folder + "Minigames-sheet.png",
                              .sheetInfo = path + "Minigames-sheet"});
    panel_->setReferencePoint(ReferencePoint::TopRight);
    panel_->setPosition(right - 6, top);
    insert(panel_);
    // Read after the panel is placed, since the text is centred on these bounds. With bounds 214
    // to 314 across and 0 to 60 down, the text lands at x 264, y 30 + 20 = 50. Moving the panel
    // later does not move the text.
    const auto b = panel_->contentBounds();
    scoreText_ = style->newText({.style = 20,
                                 .label = "0",
                                 .referencePoint = "center",
                                 .x = (b.xMin + b.xMax) / 2,
                                 .y = (b.yMin + b.yMax) / 2 + 20});
    scoreText_->setName("scoreText");
    insert(scoreText_);
    pause_ = style->newButton(
        {.id = "pauseButton", .style = 16, .onRelease = platform::makeFunction([](const Values&) {
                                               Screens::playSoundNamed("kSFXButton1");
                                               Screens::post(Screens::kPauseNotification);
                                               return Value(true);
                                           })});
    pause_->setReferencePoint(ReferencePoint::TopLeft);
    pause_->setPosition(left + 6, top - 2);
    insert(pause_);
}

void Hud::addEventListeners() {
    if (listening_) return;
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    centre->registerHandler(Screens::kScoreChangedNotification, owner,
                            platform::makeFunction([](const Values& a) {
                                auto hud = a.empty() ? nullptr : a[0].asObjectOf<Hud>();
                                // A notification that carries no readable score leaves the old
                                // text standing.
                                if (auto score = Screens::changedScore(a); hud && score)
                                    hud->updateScoreText(*score);
                            }));
    centre->registerHandler(Screens::kPauseNotification, owner, handler(&Hud::pauseHud));
    centre->registerHandler(Screens::kResumeNotification, owner, handler(&Hud::resumeHud));
    centre->registerHandler(Screens::kRestartNotification, owner, handler(&Hud::restartHud));
    listening_ = true;
}

void Hud::removeEventListeners() {
    if (!listening_) return;
    auto centre = vxlibrary::VXNotification::shared();
    // Needs a living shared_ptr to this HUD, so it cannot be called from the destructor once
    // listening has begun.
    const Value owner(shared_from_this());
    for (const char* n : {Screens::kScoreChangedNotification, Screens::kPauseNotification,
                          Screens::kResumeNotification, Screens::kRestartNotification})
        centre->deregister(n, owner);
    listening_ = false;
}

void Hud::updateScoreText(double score) {
    // Kept centred where it stood as the number grows.
    const double x = scoreText_->x(), y = scoreText_->y();
    scoreText_->setText(platform::format("%d", {Value(score)}));
    scoreText_->setReferencePoint(ReferencePoint::Center);
    scoreText_->setPosition(x, y);
}

void Hud::pauseHud() {
    pauseAllTimers();
    pauseAllTransitions();
}

void Hud::resumeHud() {
    resumeAllTimers();
    resumeAllTransitions();
}

}  // namespace Screens::ScreenMinigameJump
