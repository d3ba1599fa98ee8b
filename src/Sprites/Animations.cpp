/*
 * Takes sprites from the shine and coin pools, plays an effect on them and gives them back. The
 * coin effect builds a container of its own at the stage root, and the completion of the
 * container's rise does all the cleaning up. The lone sparkle has no tween, so the end of its
 * sequence triggers the return, and its subscription waits in a map until then. In both effects
 * the listener goes before the sprite returns to its pool.
 */
#include "Sprites/Animations.hpp"

#include "Sprites/SpritePool.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Sprites {

using platform::Value;
using Sprites::SpriteRef;
using vxlibrary::TweenParams;
using vxlibrary::VXTransitionImproved;

namespace {

// A sprite that the pool refuses is removed.
void giveBack(const std::shared_ptr<Sprites::SpritePool>& pool, const SpriteRef& sprite) {
    // A null sprite is ignored, so the result of a weak lock can be passed straight in.
    if (sprite && !pool->addToCache(sprite)) sprite->removeSelf();
}

// The global of that name holds the sound's catalogue key.
void playSound(const char* name) {
    const Value key = vxlibrary::global(name);
    // Without an audio object nothing is played; without a catalogue key the name itself is passed
    // on.
    if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
        (void)audio->playSound(key.isNil() ? Value(name) : key);
}

}  // namespace

std::shared_ptr<Animations> Animations::create() {
    // playShineAnimation() calls shared_from_this(), so the object has to be owned by a
    // shared_ptr.
    return std::make_shared<Animations>();
}

void Animations::playCoinsAnimation(const platform::display::GroupRef&, double x, double y, double xScale,
                                    double yScale) {
    auto container = platform::display::Group::create();
    platform::Runtime::current().stage().root()->insert(container);
    container->setPosition(x, y);
    container->setScale(xScale, yScale);

    auto shinePool = Sprites::SpriteShine::pool();
    auto coinPool = Sprites::SpriteCoins::pool();
    SpriteRef shine = shinePool->create();
    // The subscription sits in a shared holder so that it outlives this call and the rise's
    // completion can end it.
    auto hide = std::make_shared<platform::Subscription>();
    if (shine) {
        container->insert(shine);
        shine->setPosition(0, 0);
        shine->setSequence(Sprites::kSequenceShine);
        shine->setFrame(1);
        std::weak_ptr<platform::display::Sprite> weakShine = shine;
        *hide = shine->addEventListener("sprite", [weakShine](const platform::TableRef& e) {
            // The sparkle stays in the container until the rise is over, so it is hidden as soon
            // as its sequence ends.
            if ((*e)["phase"].stringOr("") == "ended")
                if (auto s = weakShine.lock()) s->setVisible(false);
            return false;
        });
        shine->play();
    }
    SpriteRef coin = coinPool->create();
    if (coin) {
        container->insert(coin);
        coin->setPosition(0, 0);
        coin->setScale(0.7, 0.7);
        coin->setSequence(Sprites::kSequenceCoinFastRotate);
        coin->play();
        // The fade is a delta, added to the present alpha: it has to start from 0 to end at 0 + 1
        // = 1.
        coin->setAlpha(0);
        TweenParams fade;
        fade.alpha = 1;
        fade.delta = true;
        fade.time = 200;
        startTransition(VXTransitionImproved::shared()->to(Value(coin), std::move(fade)));
    }
    TweenParams rise;
    // Moving the container carries coin and sparkle together: from y 300 it ends at 230.
    rise.y = -70;
    rise.delta = true;
    rise.time = 600;
    rise.transition = "outBack";
    std::weak_ptr<platform::display::Group> weakContainer = container;
    // The handler owns both sprites, so they can be returned even if the container has gone
    // meanwhile.
    rise.onComplete = [weakContainer, coin, shine, hide, coinPool, shinePool](const Value&) {
        if (coin) {
            // A pooled sprite is used again, so the 0.7 scale and the sparkle's hiding below are
            // undone before the return.
            coin->setScale(1, 1);
            giveBack(coinPool, coin);
        }
        if (shine) {
            hide->reset();
            shine->setVisible(true);
            giveBack(shinePool, shine);
        }
        if (auto c = weakContainer.lock()) c->removeSelf();
    };
    startTransition(VXTransitionImproved::shared()->to(Value(container), std::move(rise)));
    playSound("kSFXCoin");
}

void Animations::playShineAnimation(const platform::display::GroupRef& group, double x, double y) {
    auto pool = Sprites::SpriteShine::pool();
    SpriteRef shine = pool->create();
    if (!shine) return;
    shine->setPosition(x, y);
    if (group) group->insert(shine);
    shine->setSequence(Sprites::kSequenceShine);
    shine->setFrame(1);
    // The listener is held here and let go once the sequence has ended; the sprite then carries none.
    const auto id = ++nextShine_;
    std::weak_ptr<platform::display::Sprite> weak = shine;
    std::weak_ptr<Animations> weakSelf = std::static_pointer_cast<Animations>(shared_from_this());
    // Each sparkle has its own id, so several may overlap: when 1 ends, 2 keeps its listener.
    shineListeners_[id] =
        shine->addEventListener("sprite", [weak, weakSelf, id, pool](const platform::TableRef& e) {
            if ((*e)["phase"].stringOr("") != "ended") return false;
            // Erasing the entry destroys the subscription whose callback is running, so it waits
            // until the call is over. The captured pool lets the sprite go back even if the
            // Animations object has gone.
            platform::Runtime::current().defer([weak, weakSelf, id, pool] {
                if (auto self = weakSelf.lock()) self->shineListeners_.erase(id);
                giveBack(pool, weak.lock());
            });
            return false;
        });
    shine->play();
}

}  // namespace Sprites
