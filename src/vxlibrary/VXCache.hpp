#pragma once

// Pools of reusable objects, first in first out. A pool holds references and never hides, parks or
// destroys its objects: the caller does that around the calls and in the cleanup function.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.hpp"

namespace vxlibrary {

using CacheCleanup = std::function<void(const platform::Value& object)>;

class Cache {
  public:
    explicit Cache(int size) : size_(size) {}

    // True when the object is in the pool already (it is not added twice) or was added; false when
    // the pool is full. A nil object is never taken.
    bool addObjectToCache(const platform::Value& object);
    // The oldest object, taken out; nil when the pool is empty.
    platform::Value getObjectFromCache();
    // Calls cleanup on each object, oldest first, and leaves the pool empty.
    void cleanupCache(const CacheCleanup& cleanup = {});

    int size() const { return size_; }
    const std::deque<platform::Value>& objects() const { return objects_; }

  private:
    std::deque<platform::Value> objects_;
    int size_ = 0;
};

using CacheRef = std::shared_ptr<Cache>;

// Pools by id, for an object that derives from it or owns it. Ids are any values.
class Caches {
  public:
    static constexpr int kDefaultSize = 10;

    Caches() = default;
    virtual ~Caches() = default;

    // A new empty pool in place of any the id had (its objects are dropped without a call).
    CacheRef addCacheForId(const platform::Value& id, int size = kDefaultSize);
    // The id's pool, made with the default size when it has none.
    CacheRef getCacheForId(const platform::Value& id);
    bool addObjectToCacheId(const platform::Value& id, const platform::Value& object);
    platform::Value getObjectFromCacheId(const platform::Value& id);
    // Nothing, and no pool made, when the id has none.
    void cleanupCacheId(const platform::Value& id, const CacheCleanup& cleanup = {});
    // Every pool stays, empty.
    void cleanupAllCaches(const CacheCleanup& cleanup = {});

    // The pools in the order their ids were first given.
    const std::vector<std::pair<platform::Value, CacheRef>>& caches() const { return caches_; }

  private:
    friend class VXCache;
    std::vector<std::pair<platform::Value, CacheRef>> caches_;
};

// The module, published as the global VXCache; every operation also as a function taking the pool or
// the object first.
class VXCache : public platform::Object {
  public:
    static std::shared_ptr<VXCache> load();
    std::string typeName() const override { return "VXCache"; }

    // The size has no default.
    static CacheRef newCache(int size) { return std::make_shared<Cache>(size); }
    // Empties the object's pools map.
    static void addCaches(Caches& object) { object.caches_.clear(); }

    static bool addObjectToCache(Cache& cache, const platform::Value& object) {
        return cache.addObjectToCache(object);
    }
    static platform::Value getObjectFromCache(Cache& cache) { return cache.getObjectFromCache(); }
    static void cleanupCache(Cache& cache, const CacheCleanup& cleanup = {}) { cache.cleanupCache(cleanup); }

    static CacheRef addCacheForId(Caches& object, const platform::Value& id,
                                  int size = Caches::kDefaultSize) {
        return object.addCacheForId(id, size);
    }
    static CacheRef getCacheForId(Caches& object, const platform::Value& id) {
        return object.getCacheForId(id);
    }
    static bool addObjectToCacheId(Caches& object, const platform::Value& id, const platform::Value& value) {
        return object.addObjectToCacheId(id, value);
    }
    static platform::Value getObjectFromCacheId(Caches& object, const platform::Value& id) {
        return object.getObjectFromCacheId(id);
    }
    static void cleanupCacheId(Caches& object, const platform::Value& id, const CacheCleanup& cleanup = {}) {
        object.cleanupCacheId(id, cleanup);
    }
    static void cleanupAllCaches(Caches& object, const CacheCleanup& cleanup = {}) {
        object.cleanupAllCaches(cleanup);
    }
};

}  // namespace vxlibrary
