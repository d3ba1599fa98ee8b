/*
 * Implements a dynamically typed value and the table built from it. A table splits its entries
 * between list_, which holds keys 1 to n without gaps, and hash_, which holds other keys in
 * insertion order with removed entries left as nil until compaction. Writes route each key to one
 * part and move entries across when the run grows or breaks, so key n+1 is never left waiting in
 * hash_. Lookups in hash_ walk the entries while they are few and use hashIndex_ beyond that,
 * which makes hash() and operator== on values part of the table's correctness.
 */
#include "platform/Value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {

// Up to this magnitude a double holds every integer exactly, and the cast to std::int64_t is in
// range.
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

[[noreturn]] void wrongType(const Value& v, const char* wanted) {
    throw std::logic_error(std::string("value is ") + v.typeName() + ", expected " + wanted);
}

std::string pointerText(const char* kind, const void* p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s: %p", kind, p);
    return buffer;
}

}  // namespace

// A null reference becomes nil, here and in the two constructors below, so a value of a reference
// type holds a non-null pointer. toString relies on this when it calls typeName() on the object.
Value::Value(TableRef t) {
    if (t) data_ = std::move(t);
}
Value::Value(FunctionRef f) {
    if (f) data_ = std::move(f);
}
Value::Value(ObjectRef o, int) {
    if (o) data_ = std::move(o);
}

const char* Value::typeName() const {
    switch (type()) {
        case Type::Nil:
            return "nil";
        case Type::Boolean:
            return "boolean";
        case Type::Number:
            return "number";
        case Type::String:
            return "string";
        case Type::Table:
            return "table";
        case Type::Function:
            return "function";
        case Type::Object:
            return "object";
    }
    return "?";
}

bool Value::isInteger() const {
    if (!isNumber()) return false;
    double d = std::get<double>(data_);
    return std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= kMaxExactInteger;
}

bool Value::truthy() const {
    if (isNil()) return false;
    if (isBool()) return std::get<bool>(data_);
    return true;
}

bool Value::asBool() const {
    if (!isBool()) wrongType(*this, "boolean");
    return std::get<bool>(data_);
}
double Value::asNumber() const {
    if (!isNumber()) wrongType(*this, "number");
    return std::get<double>(data_);
}
// A fraction is dropped toward zero: 2.7 gives 2 and -2.7 gives -2. The range check comes before
// the cast because converting an infinite, NaN or too large double to an integer is undefined.
std::int64_t Value::asInteger() const {
    double d = asNumber();
    if (!std::isfinite(d) || std::fabs(d) > kMaxExactInteger) wrongType(*this, "integer");
    return static_cast<std::int64_t>(d);
}
const std::string& Value::asString() const {
    if (!isString()) wrongType(*this, "string");
    return std::get<std::string>(data_);
}
const TableRef& Value::asTable() const {
    if (!isTable()) wrongType(*this, "table");
    return std::get<TableRef>(data_);
}
const FunctionRef& Value::asFunction() const {
    if (!isFunction()) wrongType(*this, "function");
    return std::get<FunctionRef>(data_);
}
const ObjectRef& Value::asObject() const {
    if (!isObject()) wrongType(*this, "object");
    return std::get<ObjectRef>(data_);
}

std::string Value::toString() const {
    switch (type()) {
        case Type::Nil:
            return "nil";
        case Type::Boolean:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Number: {
            double d = std::get<double>(data_);
            // Integral numbers go through std::int64_t so they print without an exponent or a
            // decimal point. Beyond 2^53 the double form below is used, so 1e300 prints as 1e+300.
            if (isInteger()) {
                char buffer[32];
                auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(d));
                return std::string(buffer, r.ptr);
            }
            if (std::isnan(d)) return "nan";
            if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
            char buffer[64];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, d);  // shortest round-trip form
            return std::string(buffer, r.ptr);
        }
        case Type::String:
            return std::get<std::string>(data_);
        case Type::Table:
            return pointerText("table", std::get<TableRef>(data_).get());
        case Type::Function:
            return pointerText("function", std::get<FunctionRef>(data_).get());
        case Type::Object: {
            const auto& o = std::get<ObjectRef>(data_);
            return pointerText(o->typeName().c_str(), o.get());
        }
    }
    return "?";
}

bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Nil:
            return true;
        case Value::Type::Boolean:
            return std::get<bool>(a.data_) == std::get<bool>(b.data_);
        case Value::Type::Number:
            return std::get<double>(a.data_) == std::get<double>(b.data_);
        case Value::Type::String:
            return std::get<std::string>(a.data_) == std::get<std::string>(b.data_);
        case Value::Type::Table:
            return std::get<TableRef>(a.data_) == std::get<TableRef>(b.data_);
        case Value::Type::Function:
            return std::get<FunctionRef>(a.data_) == std::get<FunctionRef>(b.data_);
        case Value::Type::Object:
            return std::get<ObjectRef>(a.data_) == std::get<ObjectRef>(b.data_);
    }
    return false;
}

bool operator<(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.asNumber() < b.asNumber();
    if (a.isString() && b.isString()) return a.asString() < b.asString();
    throw std::logic_error(std::string("attempt to compare ") + a.typeName() + " with " + b.typeName());
}

// Values that compare equal must hash alike, since hashIndex_ uses both. References hash by
// address to match their comparison by identity.
std::size_t Value::hash() const {
    switch (type()) {
        case Type::Nil:
            return 0;
        case Type::Boolean:
            return std::get<bool>(data_) ? 1 : 2;
        case Type::Number: {
            double d = std::get<double>(data_);
            if (d == 0) d = 0;  // -0 and 0 are one key
            return std::hash<double>{}(d);
        }
        case Type::String:
            return std::hash<std::string>{}(std::get<std::string>(data_));
        case Type::Table:
            return std::hash<const void*>{}(std::get<TableRef>(data_).get());
        case Type::Function:
            return std::hash<const void*>{}(std::get<FunctionRef>(data_).get());
        case Type::Object:
            return std::hash<const void*>{}(std::get<ObjectRef>(data_).get());
    }
    return 0;
}

// ---------------------------------------------------------------- Table

namespace {

// Most tables (a JSON object, a record) have a handful of other keys: those are found by walking
// the entries, which costs less than hashing the key, and need no index (a node a key). Past
// kWalked entries the index holds every live one.
constexpr std::size_t kWalked = 8;
// No entry can have this position, so it marks a key that was not found.
constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

std::size_t hashFind(const auto& entries, const auto& index, const Value& key) {
    // The size counts removed entries too. The same threshold is used by reindex, hashSet and
    // hashTake; if they differed, a lookup could consult an index that was not filled.
    if (entries.size() > kWalked) {
        auto it = index.find(key);
        return it == index.end() ? kAbsent : it->second;
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].value.isNil() && entries[i].key == key) return i;
    return kAbsent;
}

// Rebuilds the key-to-position map from scratch. At kWalked entries or fewer it is left empty,
// because hashFind does not read it then.
void reindex(const auto& entries, auto& index) {
    index.clear();
    if (entries.size() <= kWalked) return;
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].value.isNil()) index.emplace(entries[i].key, i);
}

}  // namespace

// append skips nil, so the items 1, nil, 3 give a list of length 2 with 3 at position 2.
TableRef Table::list(std::initializer_list<Value> items) {
    auto t = make();
    for (const auto& v : items) t->append(v);
    return t;
}

TableRef Table::record(std::initializer_list<std::pair<Value, Value>> entries) {
    auto t = make();
    for (const auto& [k, v] : entries) t->set(k, v);
    return t;
}

// Accepts whole numbers from 1 up and writes index only on success. Keys such as 0, -1, 1.5 or the
// text "1" belong to the other keys.
bool Table::listIndex(const Value& key, std::size_t& index) {
    if (!key.isInteger()) return false;
    double d = key.asNumber();
    if (d < 1) return false;
    index = static_cast<std::size_t>(d);
    return true;
}

// The list part is tried first; a whole number past its end can still be among the other keys, as
// 5 is in a table holding only keys 1 and 5.
Value Table::get(const Value& key) const {
    std::size_t i = 0;
    if (listIndex(key, i) && i <= list_.size()) return list_[i - 1];
    if (hashCount_ == 0) return {};
    const std::size_t at = hashFind(hash_, hashIndex_, key);
    return at == kAbsent ? Value() : hash_[at].value;
}

Value Table::at(std::int64_t index) const {
    if (index >= 1 && static_cast<std::size_t>(index) <= list_.size()) return list_[index - 1];
    return get(Value(index));
}

// Nil and NaN are refused as keys. A list position is overwritten or cut, the position just past
// the end extends the run, and anything else goes to hash_.
void Table::set(const Value& key, Value value) {
    if (key.isNil()) throw std::logic_error("table index is nil");
    if (key.isNumber() && std::isnan(key.asNumber())) throw std::logic_error("table index is NaN");
    std::size_t i = 0;
    if (listIndex(key, i)) {
        if (i <= list_.size()) {
            if (!value.isNil()) {
                list_[i - 1] = std::move(value);
                return;
            }
            // A hole ends the run: later elements move to the other keys, in order.
            for (std::size_t j = i; j < list_.size(); ++j)
                hashSet(Value(static_cast<double>(j + 1)), list_[j]);
            // With a, b, c, d in the list, setting key 2 to nil stores c under 3 and d under 4,
            // then leaves only a here. The moves must come before the resize, which destroys the
            // tail.
            list_.resize(i - 1);
            return;
        }
        if (i == list_.size() + 1 && !value.isNil()) {
            list_.push_back(std::move(value));
            // The new length may meet a key stored earlier: with keys 1, 2 and 4 present, setting
            // 3 also pulls 4 into the list.
            migrateFromHash();
            return;
        }
    }
    if (value.isNil()) {
        hashTake(key);
    } else {
        hashSet(key, std::move(value));
    }
}

void Table::append(Value value) {
    if (value.isNil()) return;
    list_.push_back(std::move(value));
    migrateFromHash();
}

// The bounds are checked before the nil test, so a bad position throws even for nil, which
// otherwise inserts nothing.
void Table::insert(std::int64_t position, Value value) {
    if (position < 1 || static_cast<std::size_t>(position) > list_.size() + 1)
        throw std::logic_error("bad argument to 'insert' (position out of bounds)");
    if (value.isNil()) return;
    list_.insert(list_.begin() + (position - 1), std::move(value));
    migrateFromHash();
}

// An out-of-range position returns nil. No migration is needed: the list shrinks by one, and its
// old last key was not in hash_.
Value Table::remove(std::int64_t position) {
    if (position < 1 || static_cast<std::size_t>(position) > list_.size()) return {};
    Value v = std::move(list_[position - 1]);
    list_.erase(list_.begin() + (position - 1));
    return v;
}

void Table::clear() {
    list_.clear();
    hash_.clear();
    hashIndex_.clear();
    hashCount_ = 0;
}

std::vector<Value> Table::keys() const {
    std::vector<Value> out;
    out.reserve(size());
    forEach([&](const Value& k, const Value&) { out.push_back(k); });
    return out;
}

// Replacing a live key's value keeps its place in the order. A key that was removed and is set
// again goes to the end, because its old entry no longer matches.
void Table::hashSet(const Value& key, Value value) {
    if (const std::size_t at = hashFind(hash_, hashIndex_, key); at != kAbsent) {
        hash_[at].value = std::move(value);
        return;
    }
    hash_.push_back({key, std::move(value)});
    ++hashCount_;
    // The ninth entry builds the index for all live entries at once; later ones are added singly.
    if (hash_.size() == kWalked + 1)
        reindex(hash_, hashIndex_);
    else if (hash_.size() > kWalked)
        hashIndex_.emplace(key, hash_.size() - 1);
}

// Removes the key and returns its value, or nil when absent. The entry stays in place as nil so
// that the positions stored in hashIndex_ remain right.
Value Table::hashTake(const Value& key) {
    const std::size_t at = hashFind(hash_, hashIndex_, key);
    if (at == kAbsent) return {};
    Value v = std::move(hash_[at].value);
    hash_[at].value = Value();
    if (hash_.size() > kWalked) hashIndex_.erase(key);
    --hashCount_;
    // Compacts once live entries are under half: 17 slots with 8 live qualify (16 < 17), with 9
    // they do not. The minimum size spares small tables the copying.
    if (hash_.size() > 16 && hashCount_ * 2 < hash_.size()) compactHash();
    return v;
}

// Takes key length + 1 from hash_ repeatedly until it is missing. Each push raises the length and
// so the key looked for next.
void Table::migrateFromHash() {
    while (hashCount_ > 0) {
        Value next = hashTake(Value(static_cast<double>(list_.size() + 1)));
        if (next.isNil()) return;
        list_.push_back(std::move(next));
    }
}

void Table::compactHash() {
    std::vector<Entry> kept;
    kept.reserve(hashCount_);
    for (auto& e : hash_)
        if (!e.value.isNil()) kept.push_back(std::move(e));
    hash_ = std::move(kept);
    // Compaction shifts positions, so the old index entries would point at wrong slots.
    reindex(hash_, hashIndex_);
}

}  // namespace platform
