/*
 * Hands out animated sprites and takes them back for reuse, with one pool for each global name.
 * The pool functions of the two namespaces pass a name, a cache id and the animation sequences to
 * SpritePool::of, which finds the published pool or builds, publishes and fills one. From then on
 * create prefers an idle sprite from the cache and falls back to make, while addToCache is the way
 * back in.
 */
#include "Sprites/SpritePool.hpp"

#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"

namespace Sprites {

using platform::Value;
using platform::display::LoopDirection;
using platform::display::SpriteSequence;

namespace {

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

void park(platform::display::Sprite& sprite) {
    sprite.pause();
    sprite.setVisible(false);
    // With the fallbacks this is 0 - 320 and 0 - 480, so (-320, -480), a whole screen away from
    // the visible corner.
    sprite.setPosition(screen("screenLeft", 0) - screen("screenWidth", 320),
                       screen("screenTop", 0) - screen("screenHeight", 480));
}

}  // namespace

std::shared_ptr<SpritePool> SpritePool::of(const std::string& name, const std::string& cacheId,
                                           std::vector<SpriteSequence> sequences) {
    // A pool found under the name is returned as it stands; the cacheId and sequences of this call
    // are then ignored.
    if (auto existing = vxlibrary::global(name).asObjectOf<SpritePool>()) return existing;
    auto pool = std::make_shared<SpritePool>();
    pool->cacheId_ = cacheId;
    pool->sequences_ = std::move(sequences);
    // Published before it is filled, so a lookup of the name during initCache finds this pool and
    // does not start a second.
    vxlibrary::publish(name, Value(pool));
    pool->initCache();
    return pool;
}

SpriteRef SpritePool::make() const {
    const std::string image = vxlibrary::global("generalResourcesPath").stringOr("assets.General.");
    auto sheet = platform::display::loadSheetModule(image + "General-sheet");
    return platform::display::Sprite::create(sheet, sequences_);
}

SpriteRef SpritePool::create() {
    if (auto sprite = getFromCache()) return sprite;
    return make();
}

SpriteRef SpritePool::getFromCache() {
    auto sprite = getObjectFromCacheId(Value(cacheId_)).asObjectOf<platform::display::Sprite>();
    // Undoes only the hiding: a reused sprite is still paused at its parked position until the
    // caller places and plays it.
    if (sprite) sprite->setVisible(true);
    return sprite;
}

bool SpritePool::addToCache(const SpriteRef& sprite) {
    if (!sprite) return false;
    // Cached before it is parked, so a refused sprite keeps its place and visibility.
    if (!addObjectToCacheId(Value(cacheId_), Value(sprite))) return false;
    park(*sprite);
    platform::Runtime::current().stage().root()->insert(sprite);
    return true;
}

void SpritePool::initCache() {
    addCacheForId(Value(cacheId_), kPoolSize);
    for (int i = 0; i < 2; ++i) {
        auto sprite = make();
        if (sprite && !addToCache(sprite)) sprite->removeSelf();
    }
}

void SpritePool::cleanupCache() {
    cleanupCacheId(Value(cacheId_), [](const Value& object) {
        if (auto sprite = object.asObjectOf<platform::display::Sprite>()) sprite->removeSelf();
    });
}

std::size_t SpritePool::parkedCount() {
    return getCacheForId(Value(cacheId_))->objects().size();
}

namespace SpriteCoins {
std::shared_ptr<SpritePool> pool() {
    // Of the 17 entries twelve are coin1, so the slow turn rests on that frame for about 70
    // percent of a cycle, while the fast one lists each frame once.
    std::vector<std::string> slow(12, "coin1");
    for (const char* f : {"coin2", "coin3", "coin4", "coin5", "coin6"}) slow.emplace_back(f);
    return SpritePool::of("SpriteCoins", "coin",
                          {SpriteSequence{kSequenceCoinRotate, {}, slow, 2000, 0, LoopDirection::Forward},
                           SpriteSequence{kSequenceCoinFastRotate,
                                          {},
                                          {"coin1", "coin2", "coin3", "coin4", "coin5", "coin6"},
                                          600,
                                          0,
                                          LoopDirection::Forward}});
}
SpriteRef create() {
    return pool()->create();
}
}  // namespace SpriteCoins

namespace SpriteShine {
std::shared_ptr<SpritePool> pool() {
    return SpritePool::of("SpriteShine", "shine",
                          {SpriteSequence{kSequenceShine,
                                          {},
                                          {"particle_potion1", "particle_potion2", "particle_potion3",
                                           "particle_potion4", "particle_potion5", "particle_potion5"},
                                          400,
                                          1,
                                          LoopDirection::Forward}});
}
SpriteRef create() {
    return pool()->create();
}
}  // namespace SpriteShine

}  // namespace Sprites
