#include "Screens/ScreenMinigameSort/SortHud.hpp"

#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameSort {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

platform::display::DisplayObjectRef hudImage(const char* frame) {
    const std::string folder = vxlibrary::global("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.");
    return vxlibrary::VXStyle::current()->newImage(
        Value(Table::record({{"name", frame},
                             {"imageSheet", folder + "Minigames-sheet.png"},
                             {"sheetInfo", path + "Minigames-sheet"}})));
}

std::shared_ptr<SortHud> hudOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<SortHud>();
}

}  // namespace

std::shared_ptr<SortHud> SortHud::create(const TableRef&) {
    auto hud = std::make_shared<SortHud>();
    hud->setName("sortHud");
    hud->build();
    hud->addEventListeners();
    return hud;
}

void SortHud::build() {
    auto style = vxlibrary::VXStyle::current();
    const double top = screen("screenTop", 0);
    const double left = screen("screenLeft", 0);
    const double right = screen("screenRight", 320);
    const double cx = screen("centerX", 160);
    const double sw = screen("screenWidth", 320);

    auto bar =
        style->newBorder(Table::record({{"style", 10}, {"width", sw}, {"height", 0}, {"x", cx}, {"y", top}}));
    if (bar) {
        bar->setY(bar->y() + top - bar->contentBounds().yMin);  // its top edge on the screen's
        insert(bar);
    }

    auto scoreIcon = hudImage("hud_score");
    double scoreX = right - 6, scoreY = top;
    if (scoreIcon) {
        scoreX = right - scoreIcon->width() / 2 - 6;
        scoreY = top + scoreIcon->height() / 2;
        scoreIcon->setPosition(scoreX, scoreY);
        insert(scoreIcon);
    }
    scoreTextGroup_ = platform::display::Group::create();
    scoreTextGroup_->setName("scoreTextGroup");
    insert(scoreTextGroup_);
    scoreText_ =
        style->newText(Table::record({{"style", 20}, {"label", "0"}, {"x", scoreX}, {"y", scoreY + 20}}));
    scoreTextGroup_->insert(scoreText_);

    auto clockIcon = hudImage("hud_time");
    double clockX = left + 6, clockY = top;
    if (clockIcon) {
        clockX = left + clockIcon->width() / 2 + 6;
        clockY = top + clockIcon->height() / 2 - 2;
        clockIcon->setPosition(clockX, clockY);
        insert(clockIcon);
    }
    auto time = style->newText(
        Table::record({{"style", 20}, {"label", formatClock(45)}, {"x", clockX + 24}, {"y", clockY}}));
    time->setName("timeText");
    insert(time);
    clock_ =
        std::make_unique<MinigameClockLabel>(time, "kSFXCountdownEndTickSort", "kSFXCountdownEndHurrySort");

    pauseButton_ = style->newButton(Table::record({{"id", "pauseButton"},
                                                   {"style", 16},
                                                   {"x", cx},
                                                   {"y", top},
                                                   {"onRelease", platform::makeFunction([](const Values&) {
                                                        playSoundNamed("kSFXButton1");
                                                        post(kPauseNotification);
                                                        return Value(true);
                                                    })}}));
    if (pauseButton_) {
        pauseButton_->setY(top + pauseButton_->height() / 2 - 2);
        insert(pauseButton_);
    }
}

void SortHud::updateScoreText(double score) {
    scoreText_->setText(platform::format("%d", {Value(score)}));  // a styled text keeps its anchor
}

void SortHud::chronometerEventListener(const TableRef& event) {
    const Value time = (*event)["time"];
    if (time.isNumber()) clock_->onChronometer(time.asNumber());
}

void SortHud::pauseHud() {
    pauseAllTimers();
    pauseAllTransitions();
}

void SortHud::resumeHud() {
    resumeAllTimers();
    resumeAllTransitions();
}

void SortHud::addEventListeners() {
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    static const auto scoreChanged = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a); h && a.size() > 2) h->updateScoreText(a[2].numberOr(0));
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
    std::weak_ptr<SortHud> weak = std::static_pointer_cast<SortHud>(shared_from_this());
    chronometerEventListenerClosure_ = platform::Runtime::current().events().addEventListener(
        vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto h = weak.lock()) h->chronometerEventListener(e);
            return false;
        });
}

void SortHud::removeEventListeners() {
    if (registered_) {
        registered_ = false;
        auto centre = vxlibrary::VXNotification::shared();
        const Value owner(shared_from_this());
        for (const char* n : {kScoreChangedNotification, kPauseNotification, kResumeNotification})
            centre->deregister(n, owner);
    }
    chronometerEventListenerClosure_.reset();
}

}  // namespace Screens::ScreenMinigameSort
