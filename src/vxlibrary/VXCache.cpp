/*
 * Keeps first-in first-out pools of values and a list of such pools keyed by id. The id operations
 * look up the pool, making one of the default size if adding or taking finds none, and leave the
 * work to it. Cleanup empties a pool before calling out, so its callback may use the same pools
 * again.
 */
#include "vxlibrary/VXCache.hpp"

#include <algorithm>

#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Value;

bool Cache::addObjectToCache(const Value& object) {
    if (object.isNil()) return false;
    // Looked for before the size check, so a full pool still answers true for an object it holds.
    if (std::find(objects_.begin(), objects_.end(), object) != objects_.end()) return true;
    if (static_cast<int>(objects_.size()) >= size_) return false;
    objects_.push_back(object);
    return true;
}

Value Cache::getObjectFromCache() {
    if (objects_.empty()) return {};
    Value oldest = std::move(objects_.front());
    objects_.pop_front();
    return oldest;
}

void Cache::cleanupCache(const CacheCleanup& cleanup) {
    // Taken out first: an object the cleanup offers back is kept, not lost.
    auto objects = std::move(objects_);
    // A moved-from deque has no promised content, so it is emptied explicitly before cleanup can
    // add to it.
    objects_.clear();
    if (cleanup)
        for (const auto& o : objects) cleanup(o);
}

CacheRef Caches::addCacheForId(const Value& id, int size) {
    auto cache = std::make_shared<Cache>(size);
    auto it = std::find_if(caches_.begin(), caches_.end(), [&](const auto& e) { return e.first == id; });
    if (it != caches_.end()) {
        // The id keeps its place in the list; holders of the old pool keep that one.
        it->second = cache;
    } else {
        caches_.emplace_back(id, cache);
    }
    return cache;
}

CacheRef Caches::getCacheForId(const Value& id) {
    auto it = std::find_if(caches_.begin(), caches_.end(), [&](const auto& e) { return e.first == id; });
    return it != caches_.end() ? it->second : addCacheForId(id, kDefaultSize);
}

bool Caches::addObjectToCacheId(const Value& id, const Value& object) {
    return getCacheForId(id)->addObjectToCache(object);
}

Value Caches::getObjectFromCacheId(const Value& id) {
    return getCacheForId(id)->getObjectFromCache();
}

void Caches::cleanupCacheId(const Value& id, const CacheCleanup& cleanup) {
    auto it = std::find_if(caches_.begin(), caches_.end(), [&](const auto& e) { return e.first == id; });
    if (it == caches_.end()) return;
    // This reference keeps the pool alive if cleanup replaces the id's pool.
    CacheRef cache = it->second;
    cache->cleanupCache(cleanup);
}

void Caches::cleanupAllCaches(const CacheCleanup& cleanup) {
    // Cleanup may add ids, which could reallocate caches_ during a loop over it.
    std::vector<CacheRef> pools;
    for (const auto& [id, cache] : caches_) pools.push_back(cache);
    for (const auto& cache : pools) cache->cleanupCache(cleanup);
}

std::shared_ptr<VXCache> VXCache::load() {
    if (auto existing = global("VXCache").asObjectOf<VXCache>()) return existing;
    auto module = std::make_shared<VXCache>();
    publish("VXCache", module);
    return module;
}

}  // namespace vxlibrary
