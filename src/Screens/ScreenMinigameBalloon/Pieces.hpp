#pragma once

// What the balloon, the bee and the game share inside this folder (a private header): the pools of
// at most 20 parked pieces (per runtime, oldest first) and the ids of the round's physics bodies,
// through which a bee tells a wall from a balloon or another bee.

#include <memory>
#include <string>

#include "platform/Runtime.hpp"
#include "platform/Value.hpp"
#include "platform/display/Stage.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCache.hpp"

namespace Screens::ScreenMinigameBalloon {

namespace BodyIds {
// Names the body (one of the kBodyId constants) and the piece it belongs to, held weakly.
void set(const std::shared_ptr<platform::physics::Body>& body, const std::string& id,
         const std::shared_ptr<platform::Object>& owner = nullptr);
// "" for a body without a name.
std::string idOf(const std::shared_ptr<platform::physics::Body>& body);
std::shared_ptr<platform::Object> ownerOf(const std::shared_ptr<platform::physics::Body>& body);
void forget(const std::shared_ptr<platform::physics::Body>& body);
}  // namespace BodyIds

// The shapes' density 0 stands for the engine's fallback of one kilogram a body; our wrapper would
// leave such a body without mass, unmoved by gravity and pushes. This density gives a circle of
// that radius (content units) one kilogram.
inline double unitMassDensity(double radius) {
    const double r = radius / 30;
    return r > 0 ? 1 / (3.14159265358979323846 * r * r) : 1;
}

template <typename T>
class Pool {
  public:
    static constexpr int kSize = 20;

    static void init() {
        auto& c = slot()->cache;
        if (!c) c = vxlibrary::VXCache::newCache(kSize);
    }
    static bool isOpen() { return static_cast<bool>(slot()->cache); }
    // The oldest parked piece, or null when the pool is closed or empty.
    static std::shared_ptr<T> take() {
        auto& c = slot()->cache;
        return c ? c->getObjectFromCache().template asObjectOf<T>() : nullptr;
    }
    // Stops the piece; parks it one screen up and left of the visible one in the stage's root when
    // the pool is open and has room (or holds it already), else removes it.
    static bool park(const std::shared_ptr<T>& piece) {
        piece->gameObject_stop();
        auto& c = slot()->cache;
        if (c && c->addObjectToCache(platform::Value(piece))) {
            auto g = [](const char* n, double f) { return vxlibrary::global(n).numberOr(f); };
            platform::Runtime::current().stage().root()->insert(piece);
            piece->setPosition(g("screenLeft", 0) - g("screenWidth", 320),
                               g("screenTop", 0) - g("screenHeight", 480));
            piece->parked();
            return true;
        }
        piece->discard();
        return false;
    }
    // Removes every parked piece and closes the pool.
    static void cleanup() {
        auto& c = slot()->cache;
        if (c)
            c->cleanupCache([](const platform::Value& v) {
                if (auto piece = v.asObjectOf<T>()) piece->discard();
            });
        c = nullptr;
    }
    static std::size_t parkedCount() {
        auto& c = slot()->cache;
        return c ? c->objects().size() : 0;
    }

  private:
    struct Slot {
        vxlibrary::CacheRef cache;
    };
    static std::shared_ptr<Slot> slot() { return platform::Runtime::current().cache<Slot>(); }
};

}  // namespace Screens::ScreenMinigameBalloon
