#include "vxlibrary/VXCache.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::Caches;
using vxlibrary::VXCache;

class VXCacheTest : public test::RuntimeFixture {};

TEST_F(VXCacheTest, APoolIsFirstInFirstOutBoundedAndHoldsAnObjectOnce) {
    auto a = Table::make(), b = Table::make(), c = Table::make();
    auto pool = VXCache::newCache(2);
    EXPECT_TRUE(pool->addObjectToCache(a));
    EXPECT_TRUE(pool->addObjectToCache(b));
    EXPECT_FALSE(pool->addObjectToCache(c));
    EXPECT_TRUE(pool->addObjectToCache(a));  // held already, also when full
    EXPECT_EQ(pool->objects().size(), 2u);
    EXPECT_EQ(pool->getObjectFromCache(), Value(a));
    EXPECT_TRUE(pool->addObjectToCache(c));
    EXPECT_EQ(VXCache::getObjectFromCache(*pool), Value(b));
    EXPECT_EQ(pool->getObjectFromCache(), Value(c));
    EXPECT_TRUE(pool->getObjectFromCache().isNil());
    EXPECT_FALSE(pool->addObjectToCache(Value()));
}

TEST_F(VXCacheTest, PoolsById) {
    VXCache::load();
    EXPECT_TRUE(vxlibrary::global("VXCache").isObject());
    Caches object;
    EXPECT_TRUE(object.getObjectFromCacheId("coin").isNil());
    ASSERT_EQ(object.caches().size(), 1u);
    EXPECT_EQ(object.caches()[0].second->size(), 10);
    object.cleanupCacheId("shine", [](const Value&) { ADD_FAILURE(); });
    EXPECT_EQ(object.caches().size(), 1u);  // no pool made

    auto first = object.addCacheForId("white", 3);
    EXPECT_TRUE(object.addObjectToCacheId("white", 1));
    auto second = VXCache::addCacheForId(object, "white", 5);
    EXPECT_NE(first, second);
    EXPECT_EQ(object.getCacheForId("white"), second);
    EXPECT_TRUE(second->objects().empty());  // the old pool's objects are dropped

    std::map<std::string, int> destroyed;
    for (const char* id : {"coin", "white"})
        for (int i = 0; i < 2; ++i) object.addObjectToCacheId(id, std::string(id) + std::to_string(i));
    object.cleanupAllCaches([&](const Value& o) { ++destroyed[o.asString()]; });
    EXPECT_EQ(destroyed,
              (std::map<std::string, int>{{"coin0", 1}, {"coin1", 1}, {"white0", 1}, {"white1", 1}}));
    for (const auto& [id, pool] : object.caches()) EXPECT_TRUE(pool->objects().empty());
    EXPECT_TRUE(object.addObjectToCacheId("coin", "again"));
    EXPECT_EQ(object.getObjectFromCacheId("coin"), Value("again"));
}
