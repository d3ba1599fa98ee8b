/*
 * Supplies the wave table, checks it and draws weighted random choices from it. Rows of numbers
 * become one table per variant, and checkWaves refuses a malformed table before an iterator is
 * made from it. The iterator is given prepareVariant, which adds to each weight table the key
 * order and total that draw depends on. Those two entries sit beside the weights under "index" and
 * "total", so loops over the weights must skip them.
 */
#include "Screens/ScreenMinigameWhack/GameWaves.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/TimedArcadeFrame.hpp"
#include "platform/LibraryError.hpp"

namespace Screens::ScreenMinigameWhack::GameWaves {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace C = GameConstants;

namespace {

// The fixed order of the keys of each weight table.
const std::vector<Value>& amountKeys() {
    static const std::vector<Value> keys = {Value(1), Value(2), Value(3), Value(4)};
    return keys;
}
const std::vector<Value>& typeKeys() {
    // The order must match the types lists in the rows below, since weights pairs them by
    // position.
    static const std::vector<Value> keys = {Value(C::kBallType1), Value(C::kBallType2), Value(C::kBallType3),
                                            Value(C::kBallTypeTime), Value(C::kBallTypeBomb)};
    return keys;
}

struct Row {
    double duration, delayMin, delayMax;
    std::vector<double> amounts;  // weights for 1 to 4 (absent past the list; -1 absent)
    std::vector<double> types;    // pet, golden, glass, clock, bomb
    double showTime;
};

// The list {3, 1} gives key 1 weight 3 and key 2 weight 1, with the other keys absent. A weight of
// 0 is kept as an entry, while a negative one is left out.
TableRef weights(const std::vector<Value>& keys, const std::vector<double>& values) {
    auto t = Table::make();
    for (std::size_t i = 0; i < values.size() && i < keys.size(); ++i)
        if (values[i] >= 0) t->set(keys[i], values[i]);
    return t;
}

TableRef variant(const Row& r) {
    return Table::record({{"waveDuration", r.duration},
                          {"spawnDelayInterval", Table::record({{"min", r.delayMin}, {"max", r.delayMax}})},
                          {"spawnAmountProb", weights(amountKeys(), r.amounts)},
                          {"spawnTypeProb", weights(typeKeys(), r.types)},
                          {"spawnDuration", r.showTime}});
}

[[noreturn]] void refuse(const std::string& complaint) {
    platform::raise("GameWaves", "load", complaint);
}

void checkWeights(const TableRef& w, const std::string& where) {
    if (!w) refuse(where + " has no weight table");
    bool positive = false, bad = false;
    w->forEach([&](const Value& key, const Value& value) {
        if (key == Value("index") || key == Value("total")) return;
        // Written as a negated >= so that NaN, which fails every ordered comparison, is refused as
        // well.
        if (!value.isNumber() || !(value.asNumber() >= 0) || !std::isfinite(value.asNumber()))
            bad = true;
        else if (value.asNumber() > 0)
            positive = true;
    });
    if (bad) refuse(where + " has a weight that is not a number of 0 or more");
    // Weights such as {1, 0, 0, 0, 0} pass, but with zeros alone the total would be 0 and the draw
    // would have nothing to choose by.
    if (!positive) refuse(where + " has no positive weight");
}

}  // namespace

// Returns quietly or raises at the first problem, naming the wave and variant, both counted from
// 1. A table already prepared passes too, as its added entries are skipped.
void checkWaves(const TableRef& table) {
    if (!table || table->length() == 0) refuse("the wave table has no waves");
    const auto count = static_cast<std::int64_t>(table->length());
    for (std::int64_t w = 1; w <= count; ++w) {
        const TableRef wave = table->at(w).tableOr();
        const std::string name = "wave " + std::to_string(w);
        if (!wave || wave->length() == 0) refuse(name + " has no variants");
        if (w == count && wave->length() < 2) refuse("the last wave has fewer than two variants");
        for (std::int64_t v = 1; v <= static_cast<std::int64_t>(wave->length()); ++v) {
            const TableRef r = wave->at(v).tableOr();
            const std::string where = name + " variant " + std::to_string(v);
            if (!r) refuse(where + " is not a record");
            for (const char* field : {"waveDuration", "spawnDuration"}) {
                const Value n = (*r)[field];
                if (!n.isNumber() || !(n.asNumber() > 0) || !std::isfinite(n.asNumber()))
                    refuse(where + " has no positive " + field);
            }
            const TableRef delay = (*r)["spawnDelayInterval"].tableOr();
            // The default of -1 makes a missing bound fail the test below. An infinite min is
            // caught as well, because max would then have to be infinite.
            const double lo = delay ? (*delay)["min"].numberOr(-1) : -1;
            const double hi = delay ? (*delay)["max"].numberOr(-1) : -1;
            if (!(lo >= 0) || !(hi >= lo) || !std::isfinite(hi))
                refuse(where + " has no spawn delay interval of 0 <= min <= max");
            // Must come before the count check below, which uses the spawnAmountProb table without
            // testing it for null.
            checkWeights((*r)["spawnAmountProb"].tableOr(), where + " spawnAmountProb");
            checkWeights((*r)["spawnTypeProb"].tableOr(), where + " spawnTypeProb");
            // A spawn raises at most one target a chimney: counts past nine have no show time.
            bool outside = false;
            (*r)["spawnAmountProb"].tableOr()->forEach([&](const Value& key, const Value&) {
                if (key == Value("index") || key == Value("total")) return;
                if (!key.isNumber() || key.asNumber() < 1 || key.asNumber() > 9 ||
                    key.asNumber() != std::floor(key.asNumber()))
                    outside = true;
            });
            if (outside) refuse(where + " spawnAmountProb has a count outside 1 to 9");
        }
    }
}

TableRef waves() {
    // Each row gives the duration, the least and greatest delay, the amount weights, the type
    // weights and the show time, in milliseconds. The first five waves last 8 + 12 + 10 + 10 + 10
    // = 50 s, so changing one of those durations moves the point where bombs begin.
    const std::vector<std::vector<Row>> rows = {
        {{8000, 2000, 2000, {3, 1}, {1, 0, 0, 0, 0}, 1800}},
        {{12000, 1200, 1500, {6, 3, 1}, {20, 4, 0, 0, 0}, 1800}},
        {{10000, 1400, 1600, {4, 3, 1}, {9, 1, 3, 0, 0}, 1700}},
        {{10000, 1200, 1500, {3, 3, 2, 1}, {12, 1, 3, 2, 0}, 1500},
         {10000, 1200, 1200, {6, 3, 1}, {6, 1, 2, 2, 0}, 1200}},
        {{10000, 1200, 1500, {3, 3, 2, 1}, {12, 1, 3, 2, 0}, 1500},
         {10000, 1200, 1200, {6, 3, 1}, {6, 1, 2, 2, 0}, 1200}},
        // Harder from 50 s on: denser spawns and the first bombs.
        {{10000, 1000, 1300, {2, 3, 2, 1}, {10, 1, 4, 2, 2}, 1400},
         {10000, 1000, 1000, {4, 3, 2}, {6, 1, 3, 2, 2}, 1100}},
        // The last wave, repeated without end.
        {{8000, 900, 1200, {2, 3, 2, 2}, {10, 2, 4, 2, 3}, 1300},
         {8000, 900, 900, {3, 3, 2, 1}, {8, 1, 3, 2, 3}, 1000},
         {8000, 800, 1100, {1, 3, 3, 2}, {9, 2, 5, 1, 4}, 1200}},
    };
    auto table = Table::make();
    for (const auto& wave : rows) {
        auto variants = Table::make();
        for (const auto& r : wave) variants->append(variant(r));
        table->append(variants);
    }
    checkWaves(table);
    return table;
}

// Works on the variant in place, and the isSetUp mark makes a second call do nothing, so weights
// changed later are not counted in the total. Type weights {12, 1, 3, 2, 0} give a total of 18 and
// an index of five keys.
void prepareVariant(const TableRef& v) {
    if (!v || (*v)["isSetUp"].truthy()) return;
    for (const char* field : {"spawnAmountProb", "spawnTypeProb"}) {
        const TableRef w = (*v)[field].tableOr();
        if (!w) continue;
        const auto& order = std::string(field) == "spawnAmountProb" ? amountKeys() : typeKeys();
        auto index = Table::make();
        double total = 0;
        // Walking the fixed order, not the table's own, makes the same random number lead to the
        // same key.
        for (const Value& key : order)
            if (const Value weight = w->get(key); weight.isNumber()) {
                index->append(key);
                total += weight.asNumber();
            }
        // Keys outside the known ones keep their place after them.
        w->forEach([&](const Value& key, const Value& weight) {
            if (key == Value("index") || key == Value("total") || !weight.isNumber()) return;
            bool known = false;
            for (const Value& k : order) known = known || k == key;
            if (!known) {
                index->append(key);
                total += weight.asNumber();
            }
        });
        w->set("index", index);
        w->set("total", total);
    }
    v->set("isSetUp", true);
}

Value draw(const TableRef& weights, double r) {
    const TableRef index = (*weights)["index"].tableOr();
    if (!index || index->length() == 0) return {};
    double sum = 0;
    for (const Value& key : index->listPart()) {
        sum += weights->get(key).numberOr(0);
        if (sum > r) return key;
    }
    // Reached when r is not below the sum of the weights, for instance when r equals the total;
    // the last key is then the answer.
    return index->at(index->length());
}

// A table from outside is checked here, before any play; the overload below relies on the check
// inside waves.
std::function<TableRef()> newIterator(TableRef table) {
    checkWaves(table);
    return newWaveIterator(std::move(table), &prepareVariant);
}

std::function<TableRef()> newIterator() {
    return newWaveIterator(waves(), &prepareVariant);
}

}  // namespace Screens::ScreenMinigameWhack::GameWaves
