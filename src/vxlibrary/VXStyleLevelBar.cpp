// VXStyle: the level bar.

#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXStyleInternal.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace vxlibrary {

using namespace style_detail;
using platform::display::ReferencePoint;

namespace {
// Builds a level bar, a right-anchored level label beside a background over which a fill image
// slides, and animates it. A percentage becomes an x between minX_ and maxX_, and a tween moves
// the fill there; levelUp is a run to 100 followed by a new label and a return to 0. While busy_
// is set, new requests wait in actionBuffer_, and finish takes them out one at a time. Callbacks
// kept for later hold the bar weakly, so they do nothing once it is gone.
struct MakeLevelBar : StyleLevelBar {};
constexpr const char* kFillTransition = "kFillTransition";
}  // namespace

std::shared_ptr<StyleLevelBar> StyleLevelBar::selfBar() {
    return std::static_pointer_cast<StyleLevelBar>(shared_from_this());
}

std::string StyleLevelBar::levelString(double level) const {
    return platform::format(levelStringFormat_, {Value(level)});
}

// The new text can have another width, so the reference point is applied again. The position is
// read before any change and put back last, which keeps the label's anchor where it was.
void StyleLevelBar::setLevelString(double level) {
    const double x = label_->x(), y = label_->y();
    label_->setText(levelString(level));
    if (auto point = label_->referencePoint()) label_->setReferencePoint(*point);
    label_->setPosition(x, y);
}

// Gives the oldest queued action, or an empty function that finish can test for. The action leaves
// the queue before it runs, so it may itself add to the queue.
std::function<void()> StyleLevelBar::getCallbackFromActionBuffer() {
    if (actionBuffer_.empty()) return {};
    auto first = std::move(actionBuffer_.front());
    actionBuffer_.erase(actionBuffer_.begin());
    return first;
}

void StyleLevelBar::setPercentComplete(double percent, std::function<void()> callback) {
    Options o;
    o.percent = percent;
    o.callback = std::move(callback);
    setPercentComplete(std::move(o));
}

void StyleLevelBar::setPercentComplete(Options o) {
    std::weak_ptr<StyleLevelBar> weak = selfBar();
    if (busy_) {
        // The options are copied whole, so the request's sound and callbacks wait with it. A
        // strong pointer here would make the bar's own queue keep the bar alive.
        addCallbackToActionBuffer([weak, o] {
            if (auto self = weak.lock()) self->setPercentComplete(o);
        });
        return;
    }
    const double percent = o.percent.value_or(0);
    busy_ = true;
    if (o.onStart) o.onStart();
    // With minX_ -100 and maxX_ 20, 25 percent gives -100 + 0.25 * 120 = -70. The percentage is
    // not clamped, so values outside 0 to 100 put the fill outside that range.
    const double target = minX_ + percent / 100 * (maxX_ - minX_);
    cancelAllTransitions();
    stopAllTimers();
    // On the first call there is no earlier percentage, so the difference used for the duration is
    // 0.
    const double previous = currentPercent_.value_or(percent);
    currentPercent_ = percent;
    // The sound starts before a bar that finishes at once stops it again.
    if (!o.sound.isNil()) {
        sounds_.push_back(o.sound);
        (void)VXAudio::current()->playSound(o.sound, o.soundVolume);
    }
    if (o.notAnimated) {
        finish(target, o.callback, o.sound);
        return;
    }
    // The time grows with the distance: going from 20 to 50 percent takes 30 times timeFactor.
    TweenParams tp;
    tp.x = target;
    // An unchanged or falling percent gives a duration of 0 or less: done on the next frame.
    tp.time = o.timeFactor * (percent - previous);
    auto callback = o.callback;
    auto sound = o.sound;
    tp.onComplete = [weak, target, callback, sound](const Value&) {
        if (auto self = weak.lock()) self->finish(target, callback, sound);
    };
    auto tween = VXTransitionImproved::shared()->to(Value(fill_), std::move(tp));
    startTransition(kFillTransition, tween);
}

// Ends both the animated and the immediate change. A given callback runs in place of the next
// queued action; the queue then moves on at the next finish that has no callback.
void StyleLevelBar::finish(double target, const std::function<void()>& callback, const Value& sound) {
    fill_->setX(target);
    // Cleared before anything is called, since a callback or queued action that sets the
    // percentage would otherwise be queued again instead of starting.
    busy_ = false;
    if (callback) {
        callback();
    } else if (auto next = getCallbackFromActionBuffer()) {
        next();
    }
    if (!sound.isNil()) (void)VXAudio::current()->stopSound(sound);
}

void StyleLevelBar::levelUp(double level, std::function<void()> callback) {
    Options o;
    o.level = level;
    o.callback = std::move(callback);
    levelUp(std::move(o));
}

void StyleLevelBar::levelUp(Options o) {
    std::weak_ptr<StyleLevelBar> weak = selfBar();
    if (busy_) {
        addCallbackToActionBuffer([weak, o] {
            if (auto self = weak.lock()) self->levelUp(o);
        });
        return;
    }
    if (o.onStart) o.onStart();
    // onStart is not handed on, because it has already run above. barSound accompanies the
    // filling, while sound is played once the bar is full.
    Options full;
    full.percent = 100;
    full.sound = o.barSound;
    full.soundVolume = o.barSoundVolume;
    full.callback = [weak, o] {
        auto self = weak.lock();
        if (!self) return;
        if (!o.sound.isNil()) {
            self->sounds_.push_back(o.sound);
            (void)VXAudio::current()->playSound(o.sound, o.soundVolume);
        }
        self->setLevelString(o.level.value_or(1));
        // This starts at once because finish has already cleared busy_. It has no callback, so its
        // own finish goes on with the queue. The caller's callback below does not wait for that
        // tween to end.
        self->setPercentComplete(0);
        if (o.callback) o.callback();
    };
    setPercentComplete(std::move(full));
}

void StyleLevelBar::pause() {
    pauseAllTimers();
    pauseAllTransitions();
    if (sounds_.empty()) return;
    auto audio = VXAudio::current();
    for (const auto& s : sounds_) audio->pauseSound(s);
}

void StyleLevelBar::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    if (sounds_.empty()) return;
    auto audio = VXAudio::current();
    for (const auto& s : sounds_) audio->resumeSound(s);
}

void StyleLevelBar::stop() {
    stopAllTimers();
    cancelAllTransitions();
    stopAllSounds();
}

void StyleLevelBar::stopAllSounds() {
    if (sounds_.empty()) return;
    auto audio = VXAudio::current();
    for (const auto& s : sounds_) (void)audio->stopSound(s);
}

std::shared_ptr<StyleLevelBar> VXStyle::newLevelBar(TableRef params) {
    auto p = merged(std::move(params), defaults("newLevelBar"));
    auto category = getStyleSheet(p->get("styleSheet"), "levelBar");
    auto style = resolveStyle(p->get("style"), category, "newLevelBar");
    auto bar = std::make_shared<MakeLevelBar>();

    bar->label_ = newText(Table::record({{"style", style->get("text")}, {"label", ""}}));
    bar->label_->setReferencePoint(ReferencePoint::CenterRight);
    bar->label_->setPosition(0, 0);
    bar->insert(bar->label_);

    // Both a library error and an empty result are raised again under a heading that names the
    // part, so the code after a call can use the image without a null test.
    auto image = [&](const char* key, const char* what) {
        const std::string failure =
            std::string("ERROR : VXStyle : newLevelBar - Cant find level bar ") + what + "\n";
        DisplayObjectRef made;
        try {
            made = newImage(style->get(key));
        } catch (const platform::LibraryError& e) {
            platform::raiseText(failure + e.what());
        }
        if (!made) platform::raiseText(failure + "the style gives no image");
        return made;
    };
    bar->background_ = image("background", "background");
    // With the label at x 0, a background shown 200 wide and an xOffset of 5, x becomes 0 + 100 +
    // 5 = 105.
    bar->background_->setPosition(
        bar->label_->x() + shownWidth(*bar->background_) / 2 + p->get("xOffset").numberOr(0),
        bar->label_->y() + p->get("yOffset").numberOr(0));
    bar->insert(bar->background_);

    bar->fill_ = image("fill", "fill");
    bar->fill_->setPosition(0, 0);
    // The mask is set on the group and not on the fill, so it stays in place while the fill moves
    // inside it. minX and maxX are therefore measured from the group's origin, which is put at the
    // background's position.
    bar->fillGroup_ = platform::display::Group::create();
    bar->fillGroup_->insert(bar->fill_);
    if (Value mask = style->get("mask"); mask.isString()) {
        if (auto file =
                platform::Runtime::current().files().pathFor(mask.asString(), platform::Folder::Resource))
            (void)bar->fillGroup_->setMaskFile(*file);
    }
    bar->fillGroup_->setPosition(bar->background_->x(), bar->background_->y());
    bar->insert(bar->fillGroup_);

    bar->minX_ = p->get("minX").numberOr(0);
    bar->maxX_ = p->get("maxX").numberOr(0);
    bar->fill_->setX(bar->minX_);
    bar->levelStringFormat_ = p->get("levelStringFormat").stringOr("LEVEL %02d");

    bar->setReferencePoint(ReferencePoint::Center);
    bar->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    bar->setLevelString(p->get("initialLevel").numberOr(1));
    // Setting the first percentage without animation goes through finish at once and records it in
    // currentPercent_, so the next change is timed from there.
    StyleLevelBar::Options start;
    start.percent = p->get("initialPercent").numberOr(0);
    start.notAnimated = true;
    bar->setPercentComplete(std::move(start));
    return bar;
}

}  // namespace vxlibrary
