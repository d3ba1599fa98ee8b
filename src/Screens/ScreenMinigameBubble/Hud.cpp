#include "Screens/ScreenMinigameBubble/Hud.hpp"

#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

platform::display::DisplayObjectRef sheetImage(const std::string& frame) {
    const std::string folder = vxlibrary::global("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.");
    return vxlibrary::VXStyle::current()->newImage(
        Value(Table::record({{"name", frame},
                             {"imageSheet", folder + "Minigames-sheet.png"},
                             {"sheetInfo", path + "Minigames-sheet"}})));
}

std::shared_ptr<Hud> hudOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<Hud>();
}

}  // namespace

std::shared_ptr<Hud> Hud::create(const TableRef&) {
    auto hud = std::make_shared<Hud>();
    hud->setName("bubbleHud");
    hud->build();
    hud->addEventListeners();
    return hud;
}

void Hud::build() {
    auto style = vxlibrary::VXStyle::current();
    const double top = screen("screenTop", 0), bottom = screen("screenBottom", 480);
    const double left = screen("screenLeft", 0), right = screen("screenRight", 320);
    const double cx = screen("centerX", 160), cy = screen("centerY", 240);
    const double sw = screen("screenWidth", 320), sh = screen("screenHeight", 480);

    if (auto frame = style->newBorder(
            Table::record({{"style", 9}, {"width", 368}, {"height", sh}, {"x", cx}, {"y", cy}}))) {
        frame->setName("sideFrame");
        insert(frame);
    }
    if (auto bar = style->newBorder(
            Table::record({{"style", 10}, {"width", sw}, {"height", 0}, {"x", cx}, {"y", top}}))) {
        bar->setY(bar->y() + top - bar->contentBounds().yMin);  // its top edge on the screen's
        bar->setName("topBar");
        insert(bar);
    }
    auto clockIcon = sheetImage("hud_time");
    double clockX = left + 6, clockY = top;
    if (clockIcon) {
        clockX = left + clockIcon->width() / 2 + 6;
        clockY = top + clockIcon->height() / 2 - 2;
        clockIcon->setPosition(clockX, clockY);
        insert(clockIcon);
    }
    auto time = style->newText(Table::record(
        {{"style", 20}, {"label", formatClock(kInitialTime)}, {"x", clockX + 24}, {"y", clockY}}));
    time->setName("timeText");
    insert(time);
    clock_ = std::make_unique<MinigameClockLabel>(time, "kSFXCountdownEndTickBubble",
                                                  "kSFXCountdownEndHurryBubble");

    auto scoreIcon = sheetImage("hud_score");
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
    scoreText_->setName("scoreText");
    scoreTextGroup_->insert(scoreText_);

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

    chainsGroup_ = platform::display::Group::create();
    chainsGroup_->setName("chainsGroup");
    chainsGroup_->setAlpha(0);
    insert(chainsGroup_);
    comboText_ = style->newText(
        Table::record({{"style", 1}, {"label", "2 chains"}, {"x", right - 70}, {"y", bottom - 100}}));
    comboText_->setName("comboText");
    chainsGroup_->insert(comboText_);
}

void Hud::updateScoreText(double score) {
    scoreText_->setText(platform::format("%d", {Value(score)}));  // a styled text keeps its anchor
}

void Hud::updateCombo(double count) {
    if (count > 1) {
        comboText_->setText(platform::format("%d", {Value(count)}) + " chains");
        pulseCombo();
        chainsGroup_->setAlpha(1);
    } else if (count == 0) {
        chainsGroup_->setAlpha(0);
    }
}

// A plain tween (under 250 ms) that finishes on its own, as the clock's pulse.
void Hud::pulseCombo() {
    ++comboPulses_;
    std::weak_ptr<vxlibrary::VXText::StyledText> weak = comboText_;
    vxlibrary::TweenParams up;
    up.xScale = 1.3;
    up.yScale = 1.3;
    up.time = 75;
    up.onComplete = [weak](const Value&) {
        auto label = weak.lock();
        if (!label) return;
        vxlibrary::TweenParams back;
        back.xScale = 1;
        back.yScale = 1;
        back.time = 75;
        back.delay = 100;
        (void)vxlibrary::VXTransitionImproved::shared()->to(Value(label), std::move(back));
    };
    (void)vxlibrary::VXTransitionImproved::shared()->to(Value(comboText_), std::move(up));
}

void Hud::showMessage(const Value& type) {
    if (!type.isString()) return;
    const std::string name = type.asString();
    auto image = sheetImage(name);
    if (!image) return;
    image->setName("messageImage");
    messageImage_ = image;
    insert(image);
    auto tweens = vxlibrary::VXTransitionImproved::shared();
    const double top = screen("screenTop", 0), bottom = screen("screenBottom", 480);
    if (name == kMessageTypeStart) {
        image->setPosition(screen("centerX", 160), top - image->height() / 2);
        image->setAlpha(0);
        image->setScale(0.3, 0.3);
        std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
        vxlibrary::TweenParams in;
        in.y = screen("centerY", 240);
        in.alpha = 1;
        in.xScale = 1;
        in.yScale = 1;
        in.time = 300;
        in.transition = "outSine";
        in.onComplete = [weak](const Value& object) {
            auto hud = weak.lock();
            if (!hud) return;
            vxlibrary::TweenParams out;
            out.alpha = 0;
            out.xScale = 3;
            out.yScale = 3;
            out.time = 300;
            out.delay = 300;
            out.transition = "inSine";
            (void)hud->startTransition(vxlibrary::VXTransitionImproved::shared()->to(object, std::move(out)));
        };
        (void)startTransition(tweens->to(Value(image), std::move(in)));
        return;
    }
    image->setPosition(screen("screenLeft", 0) + 20 + image->width() / 2, bottom - 150 - image->height() / 2);
    image->setAlpha(0);
    vxlibrary::TweenParams in;
    in.alpha = 1;
    in.time = 500;
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    in.onComplete = [weak](const Value& object) {
        auto hud = weak.lock();
        if (!hud) return;
        vxlibrary::TweenParams out;
        out.alpha = 0;
        out.time = 500;
        out.delay = 100;
        (void)hud->startTransition(vxlibrary::VXTransitionImproved::shared()->to(object, std::move(out)));
    };
    (void)startTransition(tweens->to(Value(image), std::move(in)));
}

void Hud::pauseHud() {
    pauseAllTimers();
    pauseAllTransitions();
}

void Hud::resumeHud() {
    resumeAllTimers();
    resumeAllTransitions();
}

void Hud::chronometerEventListener(const TableRef& event) {
    const Value time = (*event)["time"];
    if (time.isNumber()) clock_->onChronometer(time.asNumber());
}

void Hud::addEventListeners() {
    if (registered_) return;
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    static const auto scoreChanged = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a); h && a.size() > 2) h->updateScoreText(a[2].numberOr(0));
    });
    static const auto comboChanged = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a); h && a.size() > 2) h->updateCombo(a[2].numberOr(0));
    });
    static const auto message = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a)) h->showMessage(a.size() > 2 ? a[2] : Value());
    });
    static const auto paused = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a)) h->pauseHud();
    });
    static const auto resumed = platform::makeFunction([](const Values& a) {
        if (auto h = hudOf(a)) h->resumeHud();
    });
    centre->registerHandler(kScoreChangedNotification, owner, scoreChanged);
    centre->registerHandler(kComboChangedNotification, owner, comboChanged);
    centre->registerHandler(kMessageNotification, owner, message);
    centre->registerHandler(kPauseNotification, owner, paused);
    centre->registerHandler(kResumeNotification, owner, resumed);
    registered_ = true;
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    chronometerListener_ = platform::Runtime::current().events().addEventListener(
        vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto h = weak.lock()) h->chronometerEventListener(e);
            return false;
        });
}

void Hud::removeEventListeners() {
    if (registered_) {
        registered_ = false;
        auto centre = vxlibrary::VXNotification::shared();
        const Value owner(shared_from_this());
        for (const char* n : {kScoreChangedNotification, kComboChangedNotification, kMessageNotification,
                              kPauseNotification, kResumeNotification})
            centre->deregister(n, owner);
    }
    chronometerListener_.reset();
}

}  // namespace Screens::ScreenMinigameBubble
