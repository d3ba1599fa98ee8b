/*
 * Fixes how Values and Tables become JSON text and come back. Most tests encode a value, compare
 * the exact text, then decode it again to see that nothing was lost. The two directions fail
 * differently: decode returns a result whose ok() is false and whose error says what went wrong,
 * while encode throws JsonError for a value JSON cannot hold. The nesting limit and the wording of
 * decoder errors are checked to the column.
 */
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

// An empty table holds nothing that tells a list from a record, so encoding has to choose one
// form. A decoded {} is therefore written back as [].
TEST(Json, EmptyTableIsAnEmptyArrayAndBothEmptyFormsReadAsEmptyTables) {
    EXPECT_EQ(json::encode(Value(Table::make())), "[]");
    for (const char* text : {"[]", "{}"}) {
        auto r = json::decode(text);
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(r.value.isTable());
        EXPECT_TRUE(r.value.asTable()->empty());
    }
}

// Keys 1 and 3 leave a gap at 2, so the table is no list and is written as an object, whose names
// must be text.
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
    // Breaks the table's reference to itself, so that the cycle does not outlive the test.
    cyclic->clear();
    EXPECT_THROW((void)json::encode(Value(std::numeric_limits<double>::infinity())), json::JsonError);
}

namespace {

// Puts nothing between the opening and closing parts: nested(2, "[", "]") is "[[]]". With an
// object prefix such as {"k": the innermost value is therefore absent, and a caller that wants
// valid JSON has to insert one.
std::string nested(std::size_t depth, const std::string& open, const std::string& close) {
    std::string s;
    for (std::size_t i = 0; i < depth; ++i) s += open;
    for (std::size_t i = 0; i < depth; ++i) s += close;
    return s;
}

}  // namespace

TEST(Json, EveryFailureOfTheDecoderIsAnErrorNamingThePlaceNeverTheText) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Columns count from 1. A number out of range is reported at its last character, and text that
    // ends early one past its end. In the last case the brackets inside the string do not count as
    // nesting: the prefix takes 7 columns and the outer list is level 1, so 511 objects of 5
    // characters fit and the next one opens at 7 + 511 * 5 + 1 = 2563.
    const Case cases[] = {
        {"[1.5e+9999]", "a number out of range at line 1, column 10"},
        {"{\n  \"coins\": -1e+9999\n}", "a number out of range at line 2, column 19"},
        {"{\"key\": \"sec\xffret\"}", "a syntax error at line 1, column 13"},
        {"{\"key\": \"secret", "unexpected end of the text at line 1, column 16"},
        {"{\"key\": secret}", "a syntax error at line 1, column 9"},
        {nested(100000, "[", "]"), "nested more than 512 levels deep at line 1, column 513"},
        {"[\"[[\", " + nested(600, "{\"k\":", "}") + "]",
         "nested more than 512 levels deep at line 1, column 2563"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        auto r = json::decode(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
        // Several inputs contain "secret"; an error may say where decoding stopped but must not
        // quote the input, which could be private data.
        EXPECT_EQ(r.error.find("sec"), std::string::npos);
    }
}

TEST(Json, NestingUpToTheLimitRoundTripsWithoutRecursion) {
    const std::string deepest = nested(json::kMaxDepth, "[", "]");
    auto r = json::decode(deepest);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(json::encode(r.value), deepest);
    // Each prefix is 5 characters long, so the insertion lands right after the last one and gives
    // the innermost object a value. That list is itself a level, hence kMaxDepth - 1 objects
    // around it.
    auto objects =
        json::decode(nested(json::kMaxDepth - 1, "{\"a\":", "}").insert(5 * (json::kMaxDepth - 1), "[]"));
    ASSERT_TRUE(objects.ok()) << objects.error;
    EXPECT_FALSE(json::decode(nested(json::kMaxDepth + 1, "[", "]")).ok());
}

TEST(Json, NumbersAndTextsAreWrittenInTheirUsualForms) {
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {0.0001, "0.0001"},
        {1.5e-7, "1.5e-07"},
        {123456.789, "123456.789"},
        {-0.5, "-0.5"},
        {1e20, "1e+20"},
        {-9007199254740992.0, "-9007199254740992"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {Value("a\"b\\c\n\t\x01/é"), "\"a\\\"b\\\\c\\n\\t\\u0001/é\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::encode(c.value), c.text);
        auto back = json::decode(c.text);
        ASSERT_TRUE(back.ok()) << c.text;
        EXPECT_EQ(back.value, c.value) << c.text;
    }
    // Not valid UTF-8, each in its own way: a byte that never occurs, an overlong form of the
    // slash, an encoded surrogate, and a sequence cut short.
    for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "abc\xe2\x82"})
        EXPECT_THROW((void)json::encode(Value(bad)), json::JsonError) << bad;
}

TEST(Json, PrettyFormIndentsByTwoAndANumberKeyMeetingItsTextKeepsTheLaterValue) {
    auto doc = Table::record({{"a", 1}, {"b", Value(Table::list({1, 2}))}, {"c", Value(Table::make())}});
    EXPECT_EQ(json::encode(Value(doc), true),
              "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": []\n}");
    // The number key 1 and the text key "1" are distinct in a table but share one name in JSON.
    // Only one may be written, and the value set later wins.
    auto mixed = Table::make();
    mixed->set(1, "number");
    mixed->set("1", "text");
    mixed->set("x", true);
    EXPECT_EQ(json::encode(Value(mixed)), R"({"1":"text","x":true})");
}

TEST(Json, NullsInAListLeaveHolesAndRepeatedKeysKeepTheLast) {
    auto r = json::decode(R"({"list": [1, null, 3], "k": 1, "k": 2, "gone": null})");
    ASSERT_TRUE(r.ok());
    const auto& t = r.value.asTable();
    // Null becomes nil, so slot 2 is a hole: the length stops at 1, yet the 3 keeps its own index
    // instead of moving down.
    EXPECT_EQ(t->get("list").asTable()->length(), 1u);
    EXPECT_EQ(t->get("list").asTable()->get(3), Value(3));
    EXPECT_EQ(t->get("k"), Value(2));
    EXPECT_FALSE(t->has("gone"));
}
