#pragma once

// The pooled reward sprites: a spinning coin (SpriteCoins) and a sparkle (SpriteShine) from the
// General sheet. Each keeps a pool of ten idle sprites per runtime, two made when the pool is
// first used; a parked sprite is paused, hidden, off the screen above and to the left, and a
// child of the stage.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXCache.hpp"

namespace Sprites {

using SpriteRef = std::shared_ptr<platform::display::Sprite>;

inline constexpr const char* kSequenceCoinRotate = "kSequenceCoinRotate";
inline constexpr const char* kSequenceCoinFastRotate = "kSequenceCoinFastRotate";
inline constexpr const char* kSequenceShine = "kSequenceShine";

class SpritePool : public platform::Object, public vxlibrary::Caches {
  public:
    static constexpr int kPoolSize = 10;

    // The pool of the current runtime published under name, made (and filled) on first use.
    static std::shared_ptr<SpritePool> of(const std::string& name, const std::string& cacheId,
                                          std::vector<platform::display::SpriteSequence> sequences);
    std::string typeName() const override { return "SpritePool"; }

    // A sprite from the pool, or a new one (not playing) when the pool is empty.
    SpriteRef create();
    // The oldest parked sprite, made visible; null when the pool is empty.
    SpriteRef getFromCache();
    // True when the sprite was already there or there was room (it is parked then); false when ten
    // others wait: the caller removes it.
    bool addToCache(const SpriteRef& sprite);
    // Creates the pool and parks two new sprites.
    void initCache();
    // Removes every parked sprite from the display and empties the pool.
    void cleanupCache();
    // Parked sprites, oldest first.
    std::size_t parkedCount();

  private:
    SpriteRef make() const;
    std::string cacheId_;
    std::vector<platform::display::SpriteSequence> sequences_;
};

namespace SpriteCoins {
std::shared_ptr<SpritePool> pool();
SpriteRef create();
}  // namespace SpriteCoins

namespace SpriteShine {
std::shared_ptr<SpritePool> pool();
SpriteRef create();
}  // namespace SpriteShine

}  // namespace Sprites
