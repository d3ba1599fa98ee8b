#pragma once

// The dynamic record of the game: params, configuration tables, documents, payloads.
// A Value is nil, boolean, number (double), string, table (shared by reference),
// function (shared, compared by identity) or object (a C++ object, by identity).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Table;
class Value;
struct Function;
class Object;

using TableRef = std::shared_ptr<Table>;
using FunctionRef = std::shared_ptr<Function>;
using ObjectRef = std::shared_ptr<Object>;
using Values = std::vector<Value>;

// Base of every C++ object that can travel inside a Value (display objects, services...).
class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;
    virtual std::string typeName() const { return "object"; }
};

class Value {
  public:
    enum class Type { Nil, Boolean, Number, String, Table, Function, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    template <typename N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) Value(N n)
        : data_(static_cast<double>(n)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(TableRef t);
    Value(FunctionRef f);
    template <typename T>
    requires std::is_base_of_v<Object, T> Value(std::shared_ptr<T> o)
        : Value(std::static_pointer_cast<Object>(std::move(o)), 0) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    const char* typeName() const;

    bool isNil() const { return type() == Type::Nil; }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isTable() const { return type() == Type::Table; }
    bool isFunction() const { return type() == Type::Function; }
    bool isObject() const { return type() == Type::Object; }
    // An integral number (keys 1, 2, 3 of a list are these).
    bool isInteger() const;

    // Nil and false are false, everything else true.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }

    // Typed access; the wrong type throws std::logic_error naming both types.
    bool asBool() const;
    double asNumber() const;
    std::int64_t asInteger() const;
    const std::string& asString() const;
    const TableRef& asTable() const;
    const FunctionRef& asFunction() const;
    const ObjectRef& asObject() const;
    template <typename T>
    std::shared_ptr<T> asObjectOf() const {
        return isObject() ? std::dynamic_pointer_cast<T>(asObject()) : nullptr;
    }

    // Lenient access with a fallback for absent or other-typed values.
    double numberOr(double fallback) const { return isNumber() ? asNumber() : fallback; }
    std::string stringOr(std::string fallback) const { return isString() ? asString() : std::move(fallback); }
    bool boolOr(bool fallback) const { return isBool() ? asBool() : fallback; }
    TableRef tableOr(TableRef fallback = nullptr) const {
        return isTable() ? asTable() : std::move(fallback);
    }

    // Plain text form: 5, 73.2, true, nil, the text itself, "table: 0x..." for references.
    std::string toString() const;

    // Raw equality: same type and value; tables, functions and objects by identity.
    friend bool operator==(const Value& a, const Value& b);
    // Natural less-than of numbers and of texts; other pairs throw std::logic_error.
    friend bool operator<(const Value& a, const Value& b);

    std::size_t hash() const;

  private:
    Value(ObjectRef o, int);
    std::variant<std::monostate, bool, double, std::string, TableRef, FunctionRef, ObjectRef> data_;
};

struct ValueHash {
    std::size_t operator()(const Value& v) const { return v.hash(); }
};

// A callable value. Called with a list of arguments, returns a list of results.
struct Function {
    std::function<Values(const Values&)> call;
    Values operator()(const Values& args) const { return call(args); }
};

// Wraps any callable as a function value: it may return Values, a single Value or nothing.
template <typename F>
FunctionRef makeFunction(F&& f) {
    using R = std::invoke_result_t<F&, const Values&>;
    auto fn = std::make_shared<Function>();
    if constexpr (std::is_same_v<R, Values>) {
        fn->call = std::forward<F>(f);
    } else if constexpr (std::is_void_v<R>) {
        fn->call = [g = std::forward<F>(f)](const Values& a) mutable {
            g(a);
            return Values{};
        };
    } else {
        fn->call = [g = std::forward<F>(f)](const Values& a) mutable { return Values{Value(g(a))}; };
    }
    return fn;
}

// A map from keys to values with a list part: keys 1, 2, 3 ... stored densely; its length is that run.
// Other keys keep their insertion order. The number 1 and the text "1" are different keys.
// Setting a key to nil removes it; false is a present value.
class Table : public std::enable_shared_from_this<Table> {
  public:
    Table() = default;
    Table(const Table&) = delete;  // tables are shared, never copied implicitly
    Table& operator=(const Table&) = delete;

    static TableRef make() { return std::make_shared<Table>(); }
    static TableRef list(std::initializer_list<Value> items);
    static TableRef record(std::initializer_list<std::pair<Value, Value>> entries);

    Value get(const Value& key) const;
    void set(const Value& key, Value value);
    bool has(const Value& key) const { return !get(key).isNil(); }

    // Convenience for text keys and list positions.
    Value operator[](std::string_view key) const { return get(Value(key)); }
    Value at(std::int64_t index) const;

    // Length of the list part (the run 1..n).
    std::size_t length() const { return list_.size(); }
    bool empty() const { return list_.empty() && hashCount_ == 0; }
    std::size_t size() const { return list_.size() + hashCount_; }

    void append(Value value);
    // Inserts at position 1..length+1, moving later elements up.
    void insert(std::int64_t position, Value value);
    // Removes the element at 1..length, moving later elements down; returns it.
    Value remove(std::int64_t position);
    // Removes the last list element.
    Value removeLast() { return list_.empty() ? Value() : remove(static_cast<std::int64_t>(list_.size())); }
    void clear();

    // Calls f(key, value) for every entry: the list part in order, then other keys in insertion order.
    // The table must not be changed during the walk; take keys() first to change it.
    template <typename F>
    void forEach(F&& f) const {
        for (std::size_t i = 0; i < list_.size(); ++i) f(Value(static_cast<double>(i + 1)), list_[i]);
        for (const auto& e : hash_)
            if (!e.value.isNil()) f(e.key, e.value);
    }
    // Snapshot of all keys, in the same order as forEach.
    std::vector<Value> keys() const;
    const std::vector<Value>& listPart() const { return list_; }
    // True when every key is a list position (an empty table included).
    bool isPureList() const { return hashCount_ == 0; }

  private:
    struct Entry {
        Value key;
        Value value;
    };
    static bool listIndex(const Value& key, std::size_t& index);
    void hashSet(const Value& key, Value value);
    Value hashTake(const Value& key);
    void migrateFromHash();
    void compactHash();

    std::vector<Value> list_;
    std::vector<Entry> hash_;  // removed entries stay as nil values until compaction
    std::unordered_map<Value, std::size_t, ValueHash> hashIndex_;
    std::size_t hashCount_ = 0;
};

}  // namespace platform
