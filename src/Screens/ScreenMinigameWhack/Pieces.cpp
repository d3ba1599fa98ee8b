/*
 * Builds the whack minigame's pictures as small display groups, each wrapping a sprite or image
 * taken from one shared sheet. The sheet is loaded on the first request and kept in the runtime's
 * cache, so later pieces reuse it. Pieces must come from their create() functions, which fill the
 * sprite or image the other methods take as set. A change of state then means choosing a sequence
 * by name and playing it or, for the bubble, showing or hiding it. The hammer also runs its own
 * fade and answers pause, resume and stop.
 */
#include "Screens/ScreenMinigameWhack/Pieces.hpp"

#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameWhack {

using platform::Value;
using platform::display::Sprite;
using platform::display::SpriteSequence;
namespace C = GameConstants;

namespace {

struct SheetSlot {
    platform::display::ImageSheetRef sheet;
};

std::shared_ptr<Sprite> newSprite(std::vector<SpriteSequence> sequences) {
    return Sprite::create(gameSheet(), std::move(sequences));
}

}  // namespace

platform::display::ImageSheetRef gameSheet() {
    auto slot = platform::Runtime::current().cache<SheetSlot>();
    // The sheet's name is joined straight onto the path, so a configured
    // minigameWhackResourcesPath has to end in a dot, as the fallback does.
    if (!slot->sheet)
        slot->sheet = platform::display::loadSheetModule(
            vxlibrary::global("minigameWhackResourcesPath").stringOr("assets.Minigames.MinigameWhack.") +
            "Game-sheet");
    return slot->sheet;
}

std::shared_ptr<platform::display::Image> gameImage(const std::string& frame) {
    return platform::display::Image::fromSheet(gameSheet(), frame);
}

// ---- lid

std::shared_ptr<Lid> Lid::create() {
    auto lid = std::make_shared<Lid>();
    lid->sprite_ = newSprite({SpriteSequence{"closed", {}, {"chimney1"}, 160, 1, {}},
                              SpriteSequence{"open", {}, {"chimney2"}, 160, 1, {}}});
    lid->insert(lid->sprite_);
    return lid;
}

void Lid::open() {
    // A repeated call must not restart the sequence; close() keeps the same rule.
    if (isOpen_) return;
    isOpen_ = true;
    sprite_->setSequence("open");
    sprite_->play();
}

void Lid::close() {
    if (!isOpen_) return;
    isOpen_ = false;
    sprite_->setSequence("closed");
    sprite_->play();
}

// ---- bubble

std::shared_ptr<Ball> Ball::create() {
    auto ball = std::make_shared<Ball>();
    ball->image_ = gameImage("bubble1");
    ball->image_->setScale(1.4, 1.4);
    ball->insert(ball->image_);
    setBallType(*ball, C::kBallType1);
    return ball;
}

// Any string is stored as the state, but the picture shows for kBallType3 alone. Passing
// kBallType3Half therefore hides the bubble while recording that it was broken.
void Ball::setBallType(Ball& ball, const std::string& type) {
    ball.state_ = type;
    ball.setVisible(type == C::kBallType3);
}

// ---- pet

std::shared_ptr<Character> Character::create() {
    auto c = std::make_shared<Character>();
    std::vector<SpriteSequence> sequences;
    // Sequence names are the type followed by a suffix, which lets the two setters build them by
    // joining strings. kBallType3 shares the frame of kBallType1 because its glass is the separate
    // Ball drawn over the pet.
    for (const auto& [type, frame] :
         {std::pair{C::kBallType1, "normalzuu"}, std::pair{C::kBallType2, "goldenzuu"},
          std::pair{C::kBallType3, "normalzuu"}}) {
        const std::string t(type);
        sequences.push_back({t + "run", {}, {frame}, 400, 0, {}});
        sequences.push_back({t + "fall", {}, {frame}, 100, 1, {}});
        sequences.push_back({t + "hit", {}, {frame}, 100, 1, {}});
    }
    c->sprite_ = newSprite(std::move(sequences));
    c->sprite_->setScale(1.4, 1.4);
    c->insert(c->sprite_);
    c->setCharacter(C::kBallType1);
    return c;
}

// The type must be one of the three that create() made sequences for. Target keeps to this by
// passing kBallType1 when a clock or bomb rises.
void Character::setCharacter(const std::string& type) {
    charID_ = type;
    sprite_->setSequence(type + "run");
    sprite_->play();
}

void Character::setCharacterSequence(const std::string& name) {
    sprite_->setSequence(charID_ + name);
    sprite_->play();
}

// ---- bomb

std::shared_ptr<Bomb> Bomb::create() {
    auto bomb = std::make_shared<Bomb>();
    bomb->sprite_ = newSprite({SpriteSequence{"bomb", {}, {"bomb1", "bomb2"}, 150, 0, {}}});
    bomb->insert(bomb->sprite_);
    bomb->sprite_->play();
    return bomb;
}

// ---- hammer

std::shared_ptr<Hammer> Hammer::create() {
    auto h = std::make_shared<Hammer>();
    h->setName("hammer");
    h->sprite_ =
        newSprite({SpriteSequence{"smash", {}, {"touch1", "touch2", "touch3", "touch3"}, 200, 1, {}}});
    h->insert(h->sprite_);
    // Frames count from 1, so this is the last one. onLastFrame() is then true, and a pause and
    // resume before the first smash() does not set the strike playing.
    h->sprite_->setFrame(h->sprite_->numFrames());
    h->setVisible(false);
    vxlibrary::GameObjectCallbacks callbacks;
    auto spriteOf = [](vxlibrary::GameObject& o) {
        auto* hammer = dynamic_cast<Hammer*>(&o);
        return hammer ? hammer->sprite_.get() : nullptr;
    };
    // The callbacks receive the hammer as an argument instead of capturing it, so the hammer does
    // not end up owning itself.
    callbacks.onPause = [spriteOf](vxlibrary::GameObject& o, const platform::Values&) {
        auto* hammer = dynamic_cast<Hammer*>(&o);
        if (auto* s = spriteOf(o); s && hammer && !hammer->onLastFrame()) s->pause();
    };
    callbacks.onResume = [spriteOf](vxlibrary::GameObject& o, const platform::Values&) {
        auto* hammer = dynamic_cast<Hammer*>(&o);
        if (auto* s = spriteOf(o); s && hammer && !hammer->onLastFrame()) s->play();
    };
    callbacks.onStop = [spriteOf](vxlibrary::GameObject& o, const platform::Values&) {
        if (auto* s = spriteOf(o)) s->pause();
    };
    h->setGameObjectFeatures(std::move(callbacks), C::gameObjectNotifications());
    h->gameObject_start();
    return h;
}

bool Hammer::onLastFrame() const {
    return sprite_->frame() >= sprite_->numFrames();
}

void Hammer::smash() {
    // An earlier fade has to go first, or it would dim and hide the hammer in the middle of the
    // new strike. Alpha is reset because that fade may have stopped part way.
    cancelTransition(Value(kDisappearTransition));
    setAlpha(1);
    setVisible(true);
    sprite_->setSequence("smash");
    sprite_->play();
    vxlibrary::TweenParams fade;
    fade.alpha = 0;
    // The fade waits out the 200 ms strike, then takes 160 ms, so the mark is gone 360 ms after
    // the touch.
    fade.delay = 200;
    fade.time = 160;
    fade.transition = "outQuad";
    std::weak_ptr<Hammer> weak = std::static_pointer_cast<Hammer>(shared_from_this());
    fade.onComplete = [weak](const Value&) {
        if (auto h = weak.lock()) {
            h->setAlpha(1);
            h->setVisible(false);
        }
    };
    startTransition(kDisappearTransition, vxlibrary::VXTransitionImproved::shared()->to(
                                              Value(shared_from_this()), std::move(fade)));
}

}  // namespace Screens::ScreenMinigameWhack
