/*
 * Shows the bubble game's heads-up display over a base score and clock display: a side frame, a
 * chain counter and short picture messages. Notifications drive it: once listeners are added, a
 * combo notification ends in updateCombo and a message notification in showMessage. Both work on
 * display objects through the shared transition manager, whose callbacks hold only weak
 * references. The object must be owned by a shared_ptr, since showing messages and adding or
 * removing listeners all call shared_from_this.
 */
#include "Screens/ScreenMinigameBubble/Hud.hpp"

#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleMessages.hpp"
#include "platform/Format.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// Reads a screen measure from the globals; the fallbacks passed in this file together describe a
// 320 by 480 screen.
double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

// The same sheet is addressed twice, by a slash path for the picture and a dotted path for its
// frame data. With the fallbacks these are "assets/Minigames/Minigames-sheet.png" and
// "assets.Minigames.Minigames-sheet".
platform::display::DisplayObjectRef sheetImage(const std::string& frame) {
    const std::string folder = vxlibrary::global("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.");
    return vxlibrary::VXStyle::current()->newImage(
        {.name = frame, .imageSheet = folder + "Minigames-sheet.png", .sheetInfo = path + "Minigames-sheet"});
}

// The first notification argument is expected to be the registered owner; an empty list gives
// null, which the handlers check.
std::shared_ptr<Hud> hudOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<Hud>();
}

}  // namespace

std::shared_ptr<Hud> Hud::create(const TableRef&) {
    auto hud = std::make_shared<Hud>();
    auto style = vxlibrary::VXStyle::current();
    if (auto frame = style->newBorder({.style = 9,
                                       .width = 368,
                                       .height = screen("screenHeight", 480),
                                       .x = screen("centerX", 160),
                                       .y = screen("centerY", 240)})) {
        frame->setName("sideFrame");
        hud->insert(frame);
    }
    hud->start({"bubbleHud", kInitialTime, "kSFXCountdownEndTickBubble", "kSFXCountdownEndHurryBubble"});

    hud->chainsGroup_ = platform::display::Group::create();
    hud->chainsGroup_->setName("chainsGroup");
    // Hidden through the group's alpha, so the initial "2 chains" label is not seen before
    // updateCombo reveals it.
    hud->chainsGroup_->setAlpha(0);
    hud->insert(hud->chainsGroup_);
    hud->comboText_ = style->newText({.style = 1,
                                      .label = "2 chains",
                                      .x = screen("screenRight", 320) - 70,
                                      .y = screen("screenBottom", 480) - 100});
    hud->comboText_->setName("comboText");
    hud->chainsGroup_->insert(hud->comboText_);
    return hud;
}

// A count of 1 changes nothing: after 0 the counter stays hidden, and the first text shown in a
// growing chain is "2 chains". Zero hides the group but keeps the old text.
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
    // The weak reference lets the label go away during the growth; the shrink back to normal size
    // is then skipped.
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

// The message type doubles as the frame name in the sheet. A value that is not a string, or a
// frame that yields no image, shows nothing.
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
    // The start message drops from above the top edge to the centre while growing, holds, then
    // swells to triple size as it fades: 300 + 300 + 300 = 900 ms.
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
        // The callback receives the tweened object, so the fade acts on this message's image even
        // if messageImage_ has since been replaced by a newer one.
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
    // Other messages fade in place near the lower left. With a bottom of 480 and an image 40 high,
    // the centre lies at y = 480 - 150 - 20 = 310.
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
        // Half a second in, 100 ms held and half a second out make 1100 ms.
        out.delay = 100;
        (void)hud->startTransition(vxlibrary::VXTransitionImproved::shared()->to(object, std::move(out)));
    };
    (void)startTransition(tweens->to(Value(image), std::move(in)));
}

void Hud::addEventListeners() {
    ScoreClockHud::addEventListeners();
    // The flag guards only this class's two handlers; the base call above runs every time.
    if (registered_) return;
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    // Static, so one function object serves every Hud; the instance is found from the arguments
    // instead of a capture.
    static const auto comboChanged = platform::makeFunction([](const Values& a) {
        auto h = hudOf(a);
        if (auto chain = comboChain(a); h && chain) h->updateCombo(*chain);
    });
    static const auto message = platform::makeFunction([](const Values& a) {
        auto h = hudOf(a);
        if (auto type = hudMessageType(a); h && type) h->showMessage(Value(*type));
    });
    centre->registerHandler(kComboChangedNotification, owner, comboChanged);
    centre->registerHandler(kMessageNotification, owner, message);
    registered_ = true;
}

// Mirrors addEventListeners and may be called without it. Handlers are removed by name and owner,
// so the owner must be this same object.
void Hud::removeEventListeners() {
    ScoreClockHud::removeEventListeners();
    if (!registered_) return;
    registered_ = false;
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    for (const char* n : {kComboChangedNotification, kMessageNotification}) centre->deregister(n, owner);
}

}  // namespace Screens::ScreenMinigameBubble
