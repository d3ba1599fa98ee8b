/*
 * Plays the short effects of the whack minigame: bursts, a rising clock or bomb, and score or time
 * labels. Each effect is created first and then put into a layer by startIn, which starts it as a
 * game object; the steps of that life cycle arrive in gameObject_callback and go on to the hooks.
 * Sprites, timers and transitions lead to the next stage through weak pointers, so a pending one
 * does not keep its effect alive. A stop, wherever it comes from, ends the sprite events and
 * removes the effect from its group.
 */
#include "Screens/ScreenMinigameWhack/Effects.hpp"

#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/ScreenMinigameWhack/Pieces.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameWhack {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Sprite;
using platform::display::SpriteSequence;
namespace C = GameConstants;

// ---- the frame of every effect

void WhackEffect::startIn(platform::display::Group& layer, double x, double y) {
    // Position and parent are set before the start, because onStarted reads y for its tween and
    // burst later needs the parent layer.
    setPosition(x, y);
    layer.insert(std::static_pointer_cast<WhackEffect>(shared_from_this()));
    setGameObjectFeatures({}, C::gameObjectNotifications());
    gameObject_start();
}

void WhackEffect::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    auto keep = shared_from_this();  // a stop takes it out of its group
    switch (step) {
        case Step::Start:
            onStarted();
            break;
        case Step::Pause:
            onPaused();
            break;
        case Step::Resume:
            onResumed();
            break;
        case Step::Stop:
            onStopped();
            spriteEvents_.reset();
            // The handler was registered with this effect as owner, so it is taken out under the
            // same owner, and only if stopAtFinish was called.
            if (finishListening_) {
                vxlibrary::VXNotification::shared()->deregister(C::kFinishNotification, Value(keep));
                finishListening_ = false;
            }
            removeSelf();
            break;
    }
}

void WhackEffect::onPaused() {
    if (sprite_) sprite_->pause();
}

void WhackEffect::onResumed() {
    // A sprite hidden at the end of its run stays still; playing it again would bring nothing to
    // the screen.
    if (sprite_ && sprite_->isVisible()) sprite_->play();
}

void WhackEffect::onStopped() {
    if (sprite_) sprite_->pause();
}

// For effects that must not outlast the game. The handler captures nothing and finds its effect in
// the first argument.
void WhackEffect::stopAtFinish() {
    finishListening_ = true;
    vxlibrary::VXNotification::shared()->registerHandler(
        C::kFinishNotification, Value(shared_from_this()), platform::makeFunction([](const Values& a) {
            if (auto e = a.empty() ? nullptr : a[0].asObjectOf<WhackEffect>()) e->gameObject_stop();
        }));
}

// The end of the animation either stops the whole effect or just hides the sprite, which leaves
// the effect alive until something else stops it.
std::shared_ptr<Sprite> WhackEffect::playOnce(std::vector<std::string> frames, double time,
                                              bool stopsEffect) {
    sprite_ = Sprite::create(gameSheet(), {SpriteSequence{"once", {}, std::move(frames), time, 1, {}}});
    insert(sprite_);
    std::weak_ptr<WhackEffect> weak = std::static_pointer_cast<WhackEffect>(shared_from_this());
    spriteEvents_ = sprite_->addEventListener("sprite", [weak, stopsEffect](const TableRef& e) {
        auto effect = weak.lock();
        if (!effect || (*e)["phase"] != Value("ended")) return false;
        if (stopsEffect)
            effect->gameObject_stop();
        else
            effect->sprite_->setVisible(false);
        return false;
    });
    sprite_->play();
    return sprite_;
}

// ---- bursts

std::shared_ptr<BallExplosion> BallExplosion::create() {
    auto e = std::make_shared<BallExplosion>();
    e->setName("ballExplosion");
    return e;
}

// The sprite runs for 300 ms and hides, but the effect lives on until its timer stops it at 600
// ms, or earlier when the finish notification comes.
void BallExplosion::onStarted() {
    playOnce({"bubble2", "bubble3", "bubble3"}, 300, false);
    stopAtFinish();
    std::weak_ptr<BallExplosion> weak = std::static_pointer_cast<BallExplosion>(shared_from_this());
    startTimer(Value(kBallExplosionTimer), 600, [weak](const vxlibrary::TimerEvent&) {
        if (auto e = weak.lock()) e->gameObject_stop();
    });
}

std::shared_ptr<BombExplosion> BombExplosion::create() {
    auto e = std::make_shared<BombExplosion>();
    e->setName("bombExplosion");
    // The animation starts at creation, before startIn, and its end stops the effect. startIn
    // should therefore follow at once, as it does in burst.
    e->playOnce({"explosion_hitredsmoke01", "explosion_hitredsmoke02", "explosion_hitredsmoke03",
                 "explosion_hitredsmoke04", "explosion_hitredsmoke05"},
                250, true);
    return e;
}

std::shared_ptr<ClockExplosion> ClockExplosion::create() {
    auto e = std::make_shared<ClockExplosion>();
    e->setName("clockExplosion");
    e->playOnce({"sparkles_simplestarpop01", "sparkles_simplestarpop02", "sparkles_simplestarpop03",
                 "sparkles_simplestarpop04", "sparkles_simplestarpop05"},
                250, true);
    return e;
}

// ---- the clock and the bomb that go off

std::shared_ptr<DisappearingClock> DisappearingClock::create(bool bomb) {
    auto e = std::make_shared<DisappearingClock>();
    e->bomb_ = bomb;
    e->setName(bomb ? "explodingBomb" : "disappearingClock");
    if (bomb) {
        auto b = Bomb::create();
        // Shares the bomb's own sprite, so the base class's pause and resume act on it. The clock
        // is a still image: sprite_ stays null and those hooks skip it.
        e->sprite_ = b->sprite();
        e->picture_ = b;
    } else {
        e->picture_ = gameImage("clocktime");
    }
    e->insert(e->picture_);
    return e;
}

// First stage: 30 units up in 300 ms, then burst.
void DisappearingClock::onStarted() {
    vxlibrary::TweenParams up;
    up.y = y() - 30;
    up.time = 300;
    up.transition = "outQuad";
    std::weak_ptr<DisappearingClock> weak = std::static_pointer_cast<DisappearingClock>(shared_from_this());
    up.onComplete = [weak](const Value&) {
        if (auto e = weak.lock()) e->burst();
    };
    startTransition(bomb_ ? "kExplodeTransition" : kDisappearTransition,
                    vxlibrary::VXTransitionImproved::shared()->to(Value(shared_from_this()), std::move(up)));
}

// Second stage: puts the matching explosion at the same spot in the same layer and fades this
// picture out. If the effect has left its group meanwhile, nothing follows.
void DisappearingClock::burst() {
    auto layer = parent();
    if (!layer) return;
    std::shared_ptr<WhackEffect> pop;
    if (bomb_)
        pop = BombExplosion::create();
    else
        pop = ClockExplosion::create();
    pop->startIn(*layer, x(), y());
    // startIn has just added the explosion on top, so the picture is brought back above it.
    toFront();
    auto tweens = vxlibrary::VXTransitionImproved::shared();
    vxlibrary::TweenParams grow;
    grow.xScale = 1.5;
    grow.yScale = 1.5;
    grow.time = 250;
    if (bomb_) grow.alpha = 0.5;
    // The growth is started on the explosion's own controls, not on this effect's. Its 250 ms
    // equal the length of the explosion's animation.
    if (auto controls = std::dynamic_pointer_cast<vxlibrary::ImprovedTransitionControls>(pop))
        controls->startTransition(kScaleUpTransition, tweens->to(Value(pop), std::move(grow)));
    vxlibrary::TweenParams fade;
    fade.xScale = 1.4;
    fade.yScale = 1.4;
    fade.alpha = 0;
    fade.time = 200;
    startTransition(bomb_ ? "kExplodeTransition" : kDisappearTransition,
                    tweens->to(Value(shared_from_this()), std::move(fade)));
}

// ---- labels

std::shared_ptr<WhackLabel> WhackLabel::create(const std::string& ballType) {
    // Chooses the amount and whether it counts as time or as score. A ball type not listed gives
    // null, so callers have to check the result.
    double value = 0;
    bool time = false;
    if (ballType == C::kBallType1)
        value = C::kBallType1Score;
    else if (ballType == C::kBallType2)
        value = C::kBallType2Score;
    else if (ballType == C::kBallType3Half)
        value = C::kBallType3Score;
    else if (ballType == C::kBallTypeTime)
        value = C::kBallTypeTimeTime, time = true;
    else if (ballType == C::kBallTypeBomb)
        value = C::kBallTypeBombTime, time = true;
    else
        return nullptr;
    auto label = std::make_shared<WhackLabel>();
    label->setName("whackLabel");
    const long long whole = static_cast<long long>(value);
    // std::to_string writes a minus sign but no plus, so a time gain gets its own: 5 reads "+5"
    // and -5 reads "-5", while a score of 5 reads "5".
    label->text_ = (time && value > 0 ? "+" : "") + std::to_string(whole);
    label->style_ = time ? "whackLabelTime"
                         : (value >= C::kBallType2Score ? "whackLabelScoreBig" : "whackLabelScoreNormal");
    auto style = vxlibrary::VXStyle::current();
    auto text = style->newText({.style = label->style_, .label = label->text_, .x = time ? 12.0 : 0.0});
    text->setName("labelText");
    label->insert(text);
    if (time) {
        auto icon = gameImage(value > 0 ? "icon_time_up" : "icon_time_down");
        icon->setX(-15);
        label->insert(icon);
    }
    return label;
}

// Rises 42 units in 350 ms, holds for 250 and fades in 150, so the label stops itself about 750 ms
// after its start.
void WhackLabel::onStarted() {
    vxlibrary::TweenParams up;
    up.y = y() - 42;
    up.time = 350;
    up.transition = "outQuad";
    std::weak_ptr<WhackLabel> weak = std::static_pointer_cast<WhackLabel>(shared_from_this());
    // The fade begins only when the rise is complete, under the same transition name. Both
    // callbacks hold the label weakly and do nothing if it is gone.
    up.onComplete = [weak](const Value&) {
        auto l = weak.lock();
        if (!l) return;
        vxlibrary::TweenParams fade;
        fade.alpha = 0;
        fade.delay = 250;
        fade.time = 150;
        fade.onComplete = [weak](const Value&) {
            if (auto done = weak.lock()) done->gameObject_stop();
        };
        l->startTransition(kLabelTransition,
                           vxlibrary::VXTransitionImproved::shared()->to(
                               Value(std::shared_ptr<platform::Object>(l)), std::move(fade)));
    };
    startTransition(kLabelTransition,
                    vxlibrary::VXTransitionImproved::shared()->to(Value(shared_from_this()), std::move(up)));
}

}  // namespace Screens::ScreenMinigameWhack
