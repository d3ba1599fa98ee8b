/*
 * Checks Value and Table through their public calls: which keys are equal, what nil does, how far
 * a list reaches, the order of other keys and the text forms. Each test builds its own tables, so
 * none depends on another. The last one applies random sets and removals both to a table and to a
 * plain vector that models it, and compares the two after each step.
 */
#include "platform/Value.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using platform::Table;
using platform::Value;

TEST(Value, NumberOneAndTextOneAreDifferentKeys) {
    auto t = Table::make();
    t->set(1, "number");
    t->set("1", "text");
    EXPECT_EQ(t->get(1), Value("number"));
    EXPECT_EQ(t->get("1"), Value("text"));
    // Only the number key 1 belongs to the run, so the length is 1 while the size counts both
    // entries.
    EXPECT_EQ(t->length(), 1u);
    EXPECT_EQ(t->size(), 2u);
}

TEST(Value, FalseIsPresentNilIsAbsent) {
    auto t = Table::make();
    t->set("flag", false);
    EXPECT_TRUE(t->has("flag"));
    EXPECT_FALSE(t->get("flag").truthy());
    // Setting nil removes the entry, where false above stored one.
    t->set("flag", Value());
    EXPECT_FALSE(t->has("flag"));
    EXPECT_TRUE(t->empty());
}

TEST(Value, ListLengthIsTheRunFromOne) {
    auto t = Table::make();
    t->set(2, "b");
    // Without key 1 no run starts, so the length is 0 although an entry is present.
    EXPECT_EQ(t->length(), 0u);
    t->set(1, "a");  // key 2 joins the run
    EXPECT_EQ(t->length(), 2u);
    t->set(4, "d");
    // Key 4 lies past the gap at 3; filling the gap takes the length from 2 straight to 4.
    EXPECT_EQ(t->length(), 2u);
    t->set(3, "c");
    EXPECT_EQ(t->length(), 4u);
    t->set(2, Value());  // a hole ends the run; later keys stay present
    EXPECT_EQ(t->length(), 1u);
    EXPECT_EQ(t->get(3), Value("c"));
    EXPECT_EQ(t->get(4), Value("d"));
}

TEST(Value, InsertionOrderOfOtherKeysIsKept) {
    auto t = Table::record({{"z", 1}, {"a", 2}, {"m", 3}});
    // Removing a must not disturb z and m, and b joins at the end.
    t->set("a", Value());
    t->set("b", 4);
    std::string order;
    t->forEach([&](const Value& k, const Value&) { order += k.asString(); });
    EXPECT_EQ(order, "zmb");
}

TEST(Value, TablesAndFunctionsCompareByIdentity) {
    auto a = Table::make();
    auto b = Table::make();
    EXPECT_EQ(Value(a), Value(a));
    EXPECT_NE(Value(a), Value(b));
    auto f = platform::makeFunction([](const platform::Values&) {});
    EXPECT_EQ(Value(f), Value(f));
    EXPECT_NE(Value(f), Value(platform::makeFunction([](const platform::Values&) {})));
}

TEST(Value, TextForms) {
    EXPECT_EQ(Value(5).toString(), "5");
    EXPECT_EQ(Value(73.2).toString(), "73.2");
    EXPECT_EQ(Value(-0.5).toString(), "-0.5");
    EXPECT_EQ(Value(true).toString(), "true");
    EXPECT_EQ(Value().toString(), "nil");
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest open.
    EXPECT_EQ(Value(Table::make()).toString().rfind("table: ", 0), 0u);
}

TEST(Value, InsertAndRemoveShiftTheList) {
    auto t = Table::list({"a", "c"});
    t->insert(2, "b");
    // The list is a, b, c by now, so key 5 stays outside it until key 4 is filled.
    t->set(5, "e");
    t->insert(4, "d");  // the list now reaches key 5
    EXPECT_EQ(t->length(), 5u);
    EXPECT_EQ(t->remove(1), Value("a"));
    EXPECT_EQ(t->at(1), Value("b"));
    EXPECT_EQ(t->length(), 4u);
}

// Tables of few other keys find them by walking, larger ones by an index: every change on either
// side of that line (and across it, both ways) keeps lookups and the insertion order.
TEST(Value, OtherKeysStayFoundAndOrderedAsATableGrowsAndShrinks) {
    // A fixed seed makes a failing sequence repeat on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 24; ++round) {
        auto t = Table::make();
        std::vector<std::pair<std::string, int>> model;  // insertion order, as the table keeps it
        // The 24 rounds use pools of 4 to 27 names, so tables grow to different sizes.
        const int keys = 4 + round % 24;
        for (int op = 0; op < 200; ++op) {
            const std::string key = "k" + std::to_string(random() % keys);
            auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
            // About one step in three removes, at times a key that is absent, which must change
            // nothing.
            if (random() % 3 == 0) {
                t->set(key, Value());
                if (it != model.end()) model.erase(it);
            } else {
                const int v = op;
                t->set(key, v);
                // A key set again keeps its place; one removed and then set goes to the end.
                if (it != model.end())
                    it->second = v;
                else
                    model.emplace_back(key, v);
            }
            ASSERT_EQ(t->size(), model.size());
            // Every name of the pool is looked up, so removed and never used ones must read as
            // nil.
            for (int k = 0; k < keys; ++k) {
                const std::string name = "k" + std::to_string(k);
                auto m =
                    std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == name; });
                ASSERT_EQ(t->get(name), m == model.end() ? Value() : Value(m->second))
                    << name << " at " << op;
            }
            std::vector<std::string> order;
            t->forEach([&](const Value& k, const Value&) { order.push_back(k.asString()); });
            std::vector<std::string> expected;
            for (const auto& e : model) expected.push_back(e.first);
            ASSERT_EQ(order, expected) << "round " << round << " op " << op;
        }
    }
}
