/*
 * Builds a page of two scrolling backgrounds, a panel that changes colour without end, floating
 * score labels and a sample pop-up. A frame listener drives step(), which scrolls the backgrounds
 * and, when the page moves by itself, also floats labels. The colour cycle runs apart from it,
 * each finished tween starting the next. Labels live in a group of their own, so that pausing can
 * walk through them, and each takes itself out when its animation calls back. The callbacks hold
 * the page weakly, which lets it be destroyed while tweens and listeners are still pending.
 */
#include "Galleries/WidgetGalleryEffects.hpp"

#include <array>
#include <memory>
#include <string>

#include "Galleries/SamplePopUp.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXAnimatedLabel.hpp"
#include "vxlibrary/VXColorTransition.hpp"
#include "vxlibrary/VXMovingBackground.hpp"
#include "vxlibrary/VXPopUp.hpp"
#include "vxlibrary/VXRequire.hpp"

namespace Galleries::WidgetGalleryEffects {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::Text;

namespace {

constexpr const char* kImageSheet = "assets/WidgetGallery/Effects-sheet.png";
constexpr const char* kSheetInfo = "assets.WidgetGallery.Effects-sheet";
constexpr const char* kFrames[] = {"sky",       "sky_ice",           "hills",         "hills_snow",
                                   "popup_box", "button_notpressed", "button_pressed"};
constexpr int kAutoTapFrames = 20;  // a label every third of a second while the page moves by itself
constexpr double kPanelTime = 1200;

// Makes a new table on each call, so build() can add offsets to one image description without
// changing another.
TableRef frame(const char* name) {
    return Table::record({{"imageName", name}, {"imageSheet", kImageSheet}, {"sheetInfo", kSheetInfo}});
}

// Built once, on first use. The order of the list is the order of the cycle, and cycleColour()
// wraps from the last entry to the first.
const std::array<Value, 4>& panelColours() {
    static const std::array<Value, 4> colours = {
        Value(Table::list({255, 120, 80, 255})), Value(Table::list({255, 220, 60, 255})),
        Value(Table::list({90, 200, 110, 255})), Value(Table::list({90, 140, 240, 255}))};
    return colours;
}

class EffectsPage : public Group {
  public:
    // The pop-up is opened through a module the page does not own, so it would not go away with
    // the page's own children.
    ~EffectsPage() override {
        if (auto popUp = popUp_.lock(); popUp && popUp->isOpen()) popUp->closePopUp();
    }

    // The order of the inserts is the stacking order: sky, hills, tap area, status, panel, labels,
    // buttons. Moving the tap area later would put it over the buttons and take their touches.
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        area_ = area;
        moving_ = moving;
        std::weak_ptr<EffectsPage> weak = std::static_pointer_cast<EffectsPage>(self());
        colours_ = vxlibrary::VXColorTransition::load();
        popUp_ = vxlibrary::require("vxlibrary.VXPopUp").asObjectOf<vxlibrary::VXPopUp>();
        SamplePopUp::registerModule(context);

        sky_ = vxlibrary::VXMovingBackground::newBackground(
            Table::record({{"images", Table::list({Value(frame("sky_ice")), Value(frame("sky"))})},
                           {"sense", Table::record({{"x", 0}, {"y", 1}})},
                           {"velocity", 1}}));
        sky_->setName("skyBackground");
        insert(sky_);
        auto hillInfo = frame("hills");
        // The limits are set per image, so hills and snowy hills are spread differently: here x
        // lies from -20 to 30, for the snowy ones from 0 to 40.
        hillInfo->set("offsetX", Table::record({{"min", -20}, {"max", 30}}));
        hillInfo->set("offsetY", Table::record({{"min", 40}, {"max", 90}}));
        auto snowInfo = frame("hills_snow");
        snowInfo->set("offsetX", Table::record({{"min", 0}, {"max", 40}}));
        snowInfo->set("offsetY", Table::record({{"min", 50}, {"max", 80}}));
        hills_ = vxlibrary::VXMovingBackground::newBackground(
            Table::record({{"images", Table::list({Value(hillInfo), Value(snowInfo)})},
                           {"sense", Table::record({{"x", 1}, {"y", 0}})},
                           {"velocity", 2}}));
        hills_->setName("hillsBackground");
        insert(hills_);

        // Touches on the open page float a label; the buttons and the panel lie above this area.
        auto tapArea = platform::display::Rect::create(area.left, area.top, area.width, area.height);
        tapArea->setName("tapArea");
        // Not drawn, so the backgrounds show through, yet hit-tested all the same; without the
        // next line an invisible rectangle could not be relied on to receive touches.
        tapArea->setVisible(false);
        tapArea->setHitTestable(true);
        insert(tapArea);
        // A touch rather than a tap: the buttons above take their touches, never their taps.
        taps_ = tapArea->addEventListener("touch", [weak](const TableRef& e) {
            auto self = weak.lock();
            // Reacting to the first phase alone gives one label per touch, however far the finger
            // then moves.
            if (self && e->get("phase").stringOr("") == "began")
                self->floatLabel(e->get("x").numberOr(0), e->get("y").numberOr(0));
            return true;
        });

        status_ = Text::create("Tap anywhere", "systemBold", 10);
        status_->setFillColor(30, 30, 60);
        status_->setPosition(area.cx(), area.top + 10);
        insert(status_);

        panel_ = platform::display::Rect::create(area.cx() - 60, area.top + 40, 120, 60);
        panel_->setName("colourPanel");
        insert(panel_);
        // Starts the endless cycle, so colours_ and panel_ must both be set by now.
        cycleColour();

        labels_ = Group::create();
        labels_->setName("labels");
        insert(labels_);

        // The action is a generic parameter copied into the callback; it receives the page as an
        // argument, so it needs no capture that could outlive the page.
        auto button = [&](const char* name, const char* label, double x, double y, auto action) {
            insert(widgetGalleryButton(
                *context_, name, label, x, y,
                [weak, action] {
                    if (auto self = weak.lock()) action(*self);
                },
                11));
        };
        const double low = area.bottom() - 24;
        button("openPopUp", "Pop-up", area.left + 58, low, [](EffectsPage& page) { page.openPopUp(); });
        button("pauseLabels", "Pause", area.cx(), low, [](EffectsPage& page) { page.togglePause(); });
        button("reverse", "Reverse", area.right() - 58, low, [](EffectsPage& page) { page.reverse(); });

        // Subscribed last, because step() uses both backgrounds and the label group without
        // checking them.
        frames_ = context->events().addEventListener("enterFrame", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->step();
            return false;
        });
    }

  private:
    void step() {
        sky_->moveBackground();
        hills_->moveBackground();
        // The frame counter moves only when moving_ is set, as the test stops there otherwise. It
        // is raised after the comparison, so the first label comes on the very first frame.
        if (moving_ && frame_++ % kAutoTapFrames == 0) {
            // Spreads the labels without random numbers, so each run gives the same places. frame_
            // is already raised here: it is 1, then 21. In an area 320 wide the remainder is taken
            // by 260, giving 37 and then 257 (777 % 260), both to be added to left + 30. The width
            // must exceed 60 by at least one whole unit, or the remainder would have no valid
            // divisor.
            const double x = area_.left + 30 + (frame_ * 37) % static_cast<long>(area_.width - 60);
            floatLabel(x, area_.top + 160 + (frame_ * 13) % 120);
        }
    }

    void floatLabel(double x, double y) {
        // The score steps through the tens from 10 to 90: the first label has scored_ 1 and reads
        // +20, the eighth reads +90, the ninth +10, and then it starts over.
        auto label = vxlibrary::VXAnimatedLabel::newLabel(
            Table::record({{"label", "+" + std::to_string(10 * (++scored_ % 9 + 1))},
                           {"defaultStyle", 1},
                           {"shadowStyle", 1},
                           {"shadowOffset", Table::record({{"x", -1.5}, {"y", 1.5}})},
                           {"x", x},
                           {"y", y}}));
        label->mainText()->setFillColor(255, 210, 40);
        // The shadow is optional in the label's interface, hence the test.
        if (auto shadow = label->shadowText()) shadow->setFillColor(60, 30, 10);
        labels_->insert(label);
        // The label receives this callback itself, so a strong pointer in it could keep the label
        // alive through its own animation. labels_ is what owns it meanwhile.
        std::weak_ptr<vxlibrary::AnimatedLabel> weakLabel = label;
        label->play([weakLabel] {
            if (auto l = weakLabel.lock()) l->removeSelf();
        });
        status_->setText("Label " + std::to_string(scored_) + " at " + std::to_string(static_cast<int>(x)) +
                         ", " + std::to_string(static_cast<int>(y)));
    }

    void cycleColour() {
        std::weak_ptr<EffectsPage> weak = std::static_pointer_cast<EffectsPage>(self());
        const auto& colours = panelColours();
        // Neighbours in the list, with wrap-around: at colour_ 3 the panel goes from the fourth
        // colour to the first.
        const Value& from = colours[colour_ % colours.size()];
        const Value& to = colours[(colour_ + 1) % colours.size()];
        // Raised before the tween starts, so the next call begins from the colour this one ends on
        // and the panel does not jump.
        ++colour_;
        panelTween_ =
            colours_->colorTransition(panel_, from, to, Value(kPanelTime), Value(0), Value("linear"),
                                      Value(platform::makeFunction([weak](const platform::Values&) {
                                          // The tween's callback starts the next one; once the
                                          // page is gone the lock fails and the chain ends.
                                          if (auto self = weak.lock()) self->cycleColour();
                                      })));
    }

    void openPopUp() {
        auto popUp = popUp_.lock();
        // If the pop-up module did not load or is gone, the button does nothing and the status
        // stays as it was.
        if (!popUp) return;
        popUp->openPopUp(
            SamplePopUp::kModulePath,
            Table::record({{"title", "A pop-up"}, {"text", "Nothing below can be touched until it closes"}}));
        status_->setText("Pop-up open");
    }

    // Holds the labels in flight where they are, and lets them go on.
    void togglePause() {
        // One flag stands for the whole group, and the walk reaches the labels that are in flight
        // at the moment of the press.
        paused_ = !paused_;
        for (const auto& child : labels_->children())
            if (auto* label = dynamic_cast<vxlibrary::AnimatedLabel*>(child.get()))
                paused_ ? label->pause() : label->resume();
        status_->setText(paused_ ? "Labels paused" : "Labels resumed");
    }

    void reverse() {
        // Flips the sign and keeps the speed: 1 and 2 become -1 and -2. Both start positive and
        // are flipped together, so the sign of the hills' velocity can speak for both in the
        // status.
        sky_->setVelocity(-sky_->velocity());
        hills_->setVelocity(-hills_->velocity());
        status_->setText(hills_->velocity() > 0 ? "Backgrounds forward" : "Backgrounds reversed");
    }

    ::Game::ContextRef context_;
    WidgetGalleryArea area_{};
    bool moving_ = false;
    bool paused_ = false;
    long frame_ = 0;
    int scored_ = 0;
    // Grows without wrapping; the remainder is taken where it is used.
    std::size_t colour_ = 0;
    std::shared_ptr<vxlibrary::VXColorTransition> colours_;
    // Weak, as the page merely uses the module; each use has to lock it and allow for null.
    std::weak_ptr<vxlibrary::VXPopUp> popUp_;
    std::shared_ptr<vxlibrary::MovingBackground> sky_, hills_;
    std::shared_ptr<platform::display::Rect> panel_;
    std::shared_ptr<Text> status_;
    platform::display::GroupRef labels_;
    platform::TweenRef panelTween_;
    platform::Subscription taps_, frames_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "effects";
    p.title = "Animated label, colours, pop-up, moving sky";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto effects = std::make_shared<EffectsPage>();
        into.insert(effects);
        effects->build(context, area, moving);
    };
    // Lists every frame the page draws from the sheet, together with the pop-up's box, so the
    // gallery knows the images before the page is built.
    for (const char* f : kFrames) p.images.push_back({kImageSheet, kSheetInfo, f});
    return p;
}

}  // namespace Galleries::WidgetGalleryEffects
