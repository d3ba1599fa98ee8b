/*
 * Checks the VXTable helpers for filling in defaults, copying, comparing, merging, shuffling,
 * sorting and searching script-style tables. Much of it turns on identity: tables are shared by
 * reference, so the tests tell a helper that changes its argument in place from one that builds a
 * new table, often by writing through one reference and reading through another. List positions
 * count from 1. Tables that contain themselves are covered too, and those tests undo the cycle by
 * hand before they end.
 */
#include "vxlibrary/VXTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace VXTable = vxlibrary::VXTable;

namespace {

// Reads the list part alone, in order, so that whole lists can be compared in one expectation; the
// elements have to be numbers.
std::vector<double> numbers(const TableRef& list) {
    std::vector<double> out;
    for (const auto& v : list->listPart()) out.push_back(v.asNumber());
    return out;
}

}  // namespace

class VXTableTest : public test::RuntimeFixture {};

TEST_F(VXTableTest, AbsentTargetReceivesTheDefaultsOwnSubTable) {
    auto sub = Table::record({{"c", 1}});
    auto defaults = Table::record({{"a", 5}, {"b", sub}});
    // With no target the result is a table the caller has to take from the return value, since
    // there is nothing to fill in place.
    TableRef params = VXTable::insertDefaultKeys(nullptr, defaults);
    ASSERT_TRUE(params);
    EXPECT_EQ(params->get("a"), Value(5));
    // The nested table is shared, not copied: a caller who changes it changes the defaults for
    // everyone who uses them later.
    EXPECT_EQ(params->get("b").asTable(), sub);
    params->get("b").asTable()->set("c", 2);  // seen through the defaults
    EXPECT_EQ(defaults->get("b").asTable()->get("c"), Value(2));
}

TEST_F(VXTableTest, NestedTablesAreFilledInPlace) {
    auto mine = Table::record({{"x", 1}});
    auto target = Table::record({{"b", mine}});
    auto defaults = Table::record({{"b", Table::record({{"c", 3}, {"x", 9}})}});
    // The return value is the target itself. At "b" both sides hold tables, so the filling goes
    // one level down: c is missing and becomes 3, x is present and stays 1 rather than 9.
    EXPECT_EQ(VXTable::insertDefaultKeys(target, defaults), target);
    EXPECT_EQ(target->get("b").asTable(), mine);  // no new table
    EXPECT_EQ(mine->get("x"), Value(1));
    EXPECT_EQ(mine->get("c"), Value(3));
    EXPECT_NE(defaults->get("b").asTable(), mine);
    EXPECT_FALSE(defaults->get("b").asTable()->get("c").isNil());
}

// A stored false counts as present, so the test for a missing key has to be for nil and not for a
// false value.
TEST_F(VXTableTest, PresentValuesStayUnlessOverwrite) {
    struct Case {
        const char* name;
        Value mine;
        Value def;
        bool overwrite;
        bool expectDefault;
    };
    auto table = Table::record({{"k", 1}});
    auto defTable = Table::record({{"d", 2}});
    const Case cases[] = {
        {"false against true", false, true, false, false},
        {"false against true, overwrite", false, true, true, true},
        {"number against table", 7, defTable, false, false},
        {"number against table, overwrite", 7, defTable, true, true},
        {"table against number", table, 7, false, false},
        {"table against number, overwrite", table, 7, true, true},
        {"number against number, overwrite", 7, 8, true, true},
    };
    for (const auto& c : cases) {
        // Values of different kinds are never merged: one side is taken whole, the default only
        // with overwrite.
        auto target = Table::record({{"v", c.mine}});
        VXTable::insertDefaultKeys(target, Table::record({{"v", c.def}}), c.overwrite);
        EXPECT_EQ(target->get("v"), c.expectDefault ? c.def : c.mine) << c.name;
    }
    EXPECT_EQ(table->size(), 1u);  // a kept table against a number is not touched
}

TEST_F(VXTableTest, OverwriteStillMergesTwoTablesAtOneKey) {
    auto mine = Table::record({{"x", 1}, {"y", 1}});
    auto target = Table::record({{"b", mine}});
    // Overwrite works on the single values, not on the nested table as a whole: x becomes 2, but
    // y, which the defaults do not name, survives in the same table.
    VXTable::insertDefaultKeys(target, Table::record({{"b", Table::record({{"x", 2}})}}), true);
    EXPECT_EQ(target->get("b").asTable(), mine);
    EXPECT_EQ(mine->get("x"), Value(2));
    EXPECT_EQ(mine->get("y"), Value(1));
}

TEST_F(VXTableTest, CyclicTablesFillWithoutEndlessRecursion) {
    auto target = Table::make();
    target->set("self", target);
    auto defaults = Table::record({{"n", 1}});
    defaults->set("self", defaults);
    // Both sides hold a table at "self", so filling goes down into the same pair again; without a
    // record of what was already visited it would never return.
    VXTable::insertDefaultKeys(target, defaults);
    EXPECT_EQ(target->get("n"), Value(1));
    EXPECT_EQ(target->get("self").asTable(), target);
    target->set("self", Value());  // break the cycles so the tables can go
    defaults->set("self", Value());
}

TEST_F(VXTableTest, CopyMakesIndependentNestedTables) {
    auto inner = Table::list({1, 2});
    // The inner list hangs in the source twice, directly and under "deep", so the copy is checked
    // on two levels.
    auto source = Table::record({{"inner", inner}, {"name", "a"}, {"deep", Table::record({{"t", inner}})}});
    auto copied = VXTable::copy(source);
    ASSERT_NE(copied, source);
    auto copiedInner = copied->get("inner").asTable();
    EXPECT_NE(copiedInner, inner);
    EXPECT_TRUE(VXTable::compare(copied, source));
    EXPECT_EQ(numbers(copiedInner), numbers(inner));
    EXPECT_EQ(copied->get("name"), Value("a"));
    // From here on the copy is changed at each level, and the source must show none of it.
    copiedInner->set(1, 99);
    copied->get("deep").asTable()->set("t", "changed");
    copied->set("name", "b");
    EXPECT_EQ(inner->at(1), Value(1));
    EXPECT_EQ(source->get("deep").asTable()->get("t").asTable(), inner);
    EXPECT_EQ(source->get("name"), Value("a"));
}

// A copy cannot follow a cycle to an end, so it raises an error instead of recursing until the
// stack runs out.
TEST_F(VXTableTest, CopyOfATableContainingItselfRaises) {
    auto t = Table::make();
    t->set("self", t);
    try {
        (void)VXTable::copy(t);
        FAIL() << "expected an error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXTable : copy - the table contains itself");
    }
    t->set("self", Value());  // break the cycle so the table can go
}

TEST_F(VXTableTest, ShuffleOfAnAbsentListRaisesTheTableError) {
    try {
        // The error carries the wording of the table library, without the "ERROR : VXTable" prefix
        // that copy uses.
        VXTable::shuffle(nullptr);
        FAIL() << "expected an error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "table.shuffle() expected a table, got nil");
    }
}

TEST_F(VXTableTest, ShuffleKeepsTheElementsAndFollowsTheGenerator) {
    auto one = Table::list({42});
    // A single element must use up no random number, or the mirror generator below would be out of
    // step with the runtime's.
    VXTable::shuffle(one);
    EXPECT_EQ(numbers(one), std::vector<double>{42});

    auto list = Table::list({1, 2, 3, 4, 5, 6, 7, 8});
    // Fisher-Yates from the last position down, drawn from a generator in the same state.
    platform::Random mirror(12345);
    std::vector<double> expected{1, 2, 3, 4, 5, 6, 7, 8};
    // Seven draws, for i from 8 down to 2, each from 1 to i; the - 1 turns list positions into
    // vector indices. Another order or range of draws would give a different list from the same
    // seed.
    for (std::int64_t i = 8; i >= 2; --i) std::swap(expected[i - 1], expected[mirror.range(1, i) - 1]);
    VXTable::shuffle(list);
    EXPECT_EQ(numbers(list), expected);
    auto sorted = numbers(list);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(VXTableTest, PartitionPlacesThePivot) {
    auto list = Table::list({5, 1, 4, 2, 3});
    // The arguments are the first, last and pivot positions, and the result is where the pivot
    // ends up: three values are below 4, so it lands at position 4.
    std::int64_t at = VXTable::partition(list, 1, 5, 3, {});  // pivot 4
    EXPECT_EQ(at, 4);
    EXPECT_EQ(list->at(4), Value(4));
    // Partition promises only the side of each value, not its order, so the lower part is not
    // compared as a list.
    for (std::int64_t i = 1; i < 4; ++i) EXPECT_LT(list->at(i).asNumber(), 4);
    EXPECT_EQ(list->at(5), Value(5));
}

TEST_F(VXTableTest, QuicksortSortsRangesAndLeavesTrivialOnesAlone) {
    auto list = Table::list({9, 3, 7, 1, 8, 2});
    VXTable::quicksort(list);
    EXPECT_EQ(numbers(list), (std::vector<double>{1, 2, 3, 7, 8, 9}));

    auto part = Table::list({9, 3, 7, 1});
    // Both bounds are included: positions 2 and 3 hold 3 and 7, already in order. Widening the
    // range to 4 brings in the 1, while the 9 at position 1 stays outside.
    VXTable::quicksort(part, 2, 3);
    EXPECT_EQ(numbers(part), (std::vector<double>{9, 3, 7, 1}));
    VXTable::quicksort(part, 2, 4);
    EXPECT_EQ(numbers(part), (std::vector<double>{9, 1, 3, 7}));

    auto descending = Table::list({1, 3, 2});
    // The comparison says whether its first argument belongs before the second, so b < a gives
    // descending order.
    VXTable::quicksort(descending, 1, 3, [](const Value& a, const Value& b) { return b < a; });
    EXPECT_EQ(numbers(descending), (std::vector<double>{3, 2, 1}));

    auto single = Table::list({4});
    VXTable::quicksort(single);
    EXPECT_EQ(numbers(single), std::vector<double>{4});
    auto empty = Table::make();
    VXTable::quicksort(empty);
    EXPECT_TRUE(empty->empty());
    auto untouched = Table::list({3, 2, 1});
    VXTable::quicksort(untouched, 3, 1);  // empty range
    EXPECT_EQ(numbers(untouched), (std::vector<double>{3, 2, 1}));
}

TEST_F(VXTableTest, SearchSwapAndCountOnLists) {
    auto list = Table::list({"a", "b", "a"});
    // The first match wins: "a" is also at position 3. What comes back is the key, so a record
    // gives "k" further down.
    EXPECT_EQ(VXTable::search(list, "a"), Value(1));
    EXPECT_TRUE(VXTable::search(list, "z").isNil());
    EXPECT_EQ(VXTable::instances(list, "a"), 2);
    VXTable::swap(list, 1, 2);
    EXPECT_EQ(list->at(1), Value("b"));
    EXPECT_EQ(list->at(2), Value("a"));
    auto record = Table::record({{"k", 5}});
    EXPECT_EQ(VXTable::search(record, 5), Value("k"));
}

TEST_F(VXTableTest, MergeCompareAndArrayUnion) {
    auto a = Table::record({{"sub", Table::record({{"x", 1}})}, {"n", 1}});
    auto b = Table::record({{"sub", Table::record({{"y", 2}})}, {"n", 2}});
    // Changes a in place: n is replaced by 2, and the two "sub" tables are joined, so a's now
    // holds x and y.
    VXTable::merge(a, b);
    EXPECT_EQ(a->get("n"), Value(2));
    EXPECT_EQ(a->get("sub").asTable()->get("x"), Value(1));
    EXPECT_EQ(a->get("sub").asTable()->get("y"), Value(2));
    // The comparison is one-sided: it asks whether the first table holds everything the second
    // does. a has the extra x, so it passes this way round and fails the other.
    EXPECT_TRUE(VXTable::compare(a, b));
    EXPECT_FALSE(VXTable::compare(b, a));

    auto list = Table::list({1, 2});
    // 2 is already there and is skipped; the first 3 is appended, and the second 3 then finds it,
    // so duplicates within the added list go too.
    VXTable::unionArray(list, Table::list({2, 3, 3}));
    EXPECT_EQ(numbers(list), (std::vector<double>{1, 2, 3}));
    // Appending a list to itself needs its length fixed beforehand, or the loop would chase its
    // own growing end.
    VXTable::concatArray(list, list);
    EXPECT_EQ(numbers(list), (std::vector<double>{1, 2, 3, 1, 2, 3}));
}
