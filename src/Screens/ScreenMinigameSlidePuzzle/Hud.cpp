#include "Screens/ScreenMinigameSlidePuzzle/Hud.hpp"

#include "Screens/ScreenMinigameBalloon/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

double global(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

const platform::FunctionRef& gameHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto hud = args.empty() ? nullptr : args[0].asObjectOf<Hud>();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (hud && payload && (*payload)["phase"] == Value("scoreChanged"))
            hud->scoreText()->setValue((*payload)["value"].numberOr(0), 200, 10);
    });
    return f;
}

platform::display::GroupRef holder(const char* frame) {
    auto group = platform::display::Group::create();
    const std::string folder = vxlibrary::requireGlobal("minigamesResourcesFolder").asString();
    const std::string path = vxlibrary::requireGlobal("minigamesResourcesPath").asString();
    auto image = vxlibrary::VXStyle::current()->newImage(
        Value(Table::record({{"name", frame},
                             {"imageSheet", folder + "Minigames-sheet.png"},
                             {"sheetInfo", path + "Minigames-sheet"}})));
    group->insert(image);
    return group;
}

}  // namespace

Hud::~Hud() = default;

std::shared_ptr<Hud> Hud::create() {
    auto hud = std::make_shared<Hud>(Private{});
    auto style = vxlibrary::VXStyle::current();
    // The score text and the pause button are the balloon minigame's.
    auto balloon = ScreenMinigameBalloon::GameStyleSheet::get();
    const double top = global("screenTop", 0), left = global("screenLeft", 0),
                 right = global("screenRight", 320);
    const double width = global("screenWidth", 320), cx = global("centerX", 160);

    constexpr double kBarHeight = 60;
    auto bar = style->newBorder(Table::record({{"style", "hudBorder"},
                                               {"styleSheet", Value(GameStyleSheet::get())},
                                               {"width", width},
                                               {"height", kBarHeight}}));
    bar->setPosition(cx, top + kBarHeight / 2);
    hud->insert(bar);

    hud->pause_ = style->newButton(Table::record({{"id", "pauseButton"},
                                                  {"style", "hudPauseButton"},
                                                  {"styleSheet", Value(balloon)},
                                                  {"x", cx},
                                                  {"y", top + 22},
                                                  {"onRelease", platform::makeFunction([](const Values&) {
                                                       playSoundNamed("kSFXButton1");
                                                       post(kPauseNotification);
                                                       return Value(true);
                                                   })}}));
    hud->insert(hud->pause_);

    hud->scoreHolder_ = holder("hud_score");
    hud->scoreHolder_->setName("scoreHolder");
    hud->scoreText_ = style->newUpdatableText(Table::record({{"style", "hudScoreText"},
                                                             {"styleSheet", Value(balloon)},
                                                             {"stringFormat", "%d"},
                                                             {"value", 0},
                                                             {"x", 0},
                                                             {"y", 20}}));
    hud->scoreHolder_->insert(hud->scoreText_);
    hud->scoreHolder_->setPosition(right - 59, top + 12);
    hud->insert(hud->scoreHolder_);

    hud->timeHolder_ = holder("hud_time");
    hud->timeHolder_->setName("timeHolder");
    const auto b = hud->timeHolder_->contentBounds();
    auto text = style->newText(Table::record({{"style", 20}, {"label", "0:00"}, {"x", 24}, {"y", 0}}));
    hud->timeHolder_->insert(text);
    hud->timeHolder_->setPosition(left + (b.xMax - b.xMin) / 2 + 6, top + (b.yMax - b.yMin) / 2 - 2);
    hud->insert(hud->timeHolder_);
    hud->clock_ =
        std::make_unique<MinigameClockLabel>(text, std::string(SlidePuzzleSounds::kCountdownEndTick.keyName),
                                             std::string(SlidePuzzleSounds::kCountdownEndHurry.keyName));

    vxlibrary::GameObjectCallbacks callbacks;
    callbacks.onStart = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Hud&>(o).onStart(); };
    callbacks.onStop = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Hud&>(o).onStop(); };
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    hud->setGameObjectFeatures(std::move(callbacks), std::move(names));
    return hud;
}

void Hud::onStart() {
    vxlibrary::VXNotification::shared()->registerHandler(kGameNotification, Value(shared_from_this()),
                                                         gameHandler());
    registered_ = true;
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    chronometerEvents_ = platform::Runtime::current().events().addEventListener(
        vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto h = weak.lock(); h && (*e)["time"].isNumber())
                h->clock_->onChronometer((*e)["time"].asNumber());
            return false;
        });
}

void Hud::onStop() {
    scoreText_->stop();
    removeEventListeners();
}

void Hud::removeEventListeners() {
    if (registered_) {
        vxlibrary::VXNotification::shared()->deregister(kGameNotification, Value(shared_from_this()));
        registered_ = false;
    }
    chronometerEvents_.reset();
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
