#include "platform/Json.hpp"

#include <gtest/gtest.h>

using platform::Table;
using platform::Value;
namespace json = platform::json;

TEST(Json, NumbersPrintShortestAndIntegralWithoutFraction) {
    EXPECT_EQ(json::encode(Value(73.2)), "73.2");
    EXPECT_EQ(json::encode(Value(100)), "100");
    EXPECT_EQ(json::encode(Value(-3.0)), "-3");
    EXPECT_EQ(json::encode(Value(0.1)), "0.1");
    auto back = json::decode("73.2");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value.asNumber(), 73.2);
}

TEST(Json, NestedListsAndRecordsRoundTrip) {
    auto doc =
        Table::record({{"name", "Zuu"},
                       {"items", Value(Table::list({1, 2.5, "three", false}))},
                       {"slot", Value(Table::record({{"level", 7}, {"tags", Value(Table::list({"a"}))}}))}});
    std::string text = json::encode(Value(doc));
    EXPECT_EQ(text, R"({"name":"Zuu","items":[1,2.5,"three",false],"slot":{"level":7,"tags":["a"]}})");
    auto back = json::decode(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(json::encode(back.value), text);
    EXPECT_EQ(back.value.asTable()->get("items").asTable()->length(), 4u);
}

TEST(Json, EmptyTableIsAnEmptyArrayAndBothEmptyFormsReadAsEmptyTables) {
    EXPECT_EQ(json::encode(Value(Table::make())), "[]");
    for (const char* text : {"[]", "{}"}) {
        auto r = json::decode(text);
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(r.value.isTable());
        EXPECT_TRUE(r.value.asTable()->empty());
    }
}

TEST(Json, NumberKeysOutsideTheListBecomeTextKeys) {
    auto t = Table::make();
    t->set(1, "a");
    t->set(3, "c");
    EXPECT_EQ(json::encode(Value(t)), R"({"1":"a","3":"c"})");
}

TEST(Json, MalformedInputIsAClearErrorNotAThrow) {
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "tru"}) {
        auto r = json::decode(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(Json, ValuesJsonCannotHoldAreRefused) {
    EXPECT_THROW((void)json::encode(Value(platform::makeFunction([](const platform::Values&) {}))),
                 json::JsonError);
    auto cyclic = Table::make();
    cyclic->set("self", Value(cyclic));
    EXPECT_THROW((void)json::encode(Value(cyclic)), json::JsonError);
    cyclic->clear();
    EXPECT_THROW((void)json::encode(Value(std::numeric_limits<double>::infinity())), json::JsonError);
}
