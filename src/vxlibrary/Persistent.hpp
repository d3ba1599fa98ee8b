#pragma once

// The record-to-table mapping: a persistent class is bound to one table and declares its stored
// attributes; each of its objects is one row. Lists and maps are stored as their JSON text,
// booleans as the text "true" or "false", anything else unchanged. Every value reaches the
// database as a bound parameter, table and column names as quoted identifiers, and the condition
// of a query is always the code's own text (SqlText is made only from a string literal).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Database.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/ClassModel.hpp"

namespace vxlibrary {

// SQL text that the code itself wrote: only a string literal (or a constant array) converts to it.
class SqlText {
  public:
    template <std::size_t N>
    consteval SqlText(const char (&text)[N]) : text_(text, N - 1) {}
    std::string_view text() const { return text_; }

  private:
    std::string_view text_;
};

class PersistentClass;

// One row's object. The stored mark says it was read from the table or has been saved; it is no
// attribute and never written. Changing an attribute changes the table only when the object is saved.
class PersistentObject : public Instance {
  public:
    explicit PersistentObject(std::shared_ptr<const PersistentClass> cls);

    const PersistentClass& persistentClass() const;
    bool isStored() const { return stored_; }
    platform::Value primaryKey() const;

    // A relation's accessor. has_one: the first object of the target class with the primary key
    // that the foreign key holds, or nil. has_many: the list of the target class's objects whose
    // foreign key (this class's table name, "_", its primary-key name) holds this object's key.
    platform::Value relation(std::string_view accessor) const;
    // has_one: an object of the target class (its primary key goes into the foreign key) or nil.
    // has_many: a plain list of objects of the target class; each gets its back reference set to
    // this object and is saved after this object's next save.
    void setRelation(std::string_view accessor, const platform::Value& value);

  private:
    friend class PersistentClass;
    struct Pending {
        std::shared_ptr<PersistentObject> object;
        std::string backReference;
    };
    bool stored_ = false;
    std::vector<Pending> pending_;
};

// Yields one object per call in the order of the result rows, and nullptr after the last.
// A query is stepped lazily: a row that fails its types stops the iterator with the error.
template <typename T>
class Iterator {
  public:
    using Source = std::function<std::shared_ptr<PersistentObject>()>;
    Iterator() = default;
    explicit Iterator(Source source) : source_(std::move(source)) {}

    std::shared_ptr<T> operator()() {
        if (!source_) return nullptr;
        std::shared_ptr<PersistentObject> next;
        try {
            next = source_();
        } catch (...) {
            source_ = nullptr;
            throw;
        }
        if (!next) {
            source_ = nullptr;
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(next);
        if (!typed)
            throw std::logic_error("iterator: object of class " + next->typeName() +
                                   " is not of the kind asked for");
        return typed;
    }
    // Every remaining object, in order.
    std::vector<std::shared_ptr<T>> all() {
        std::vector<std::shared_ptr<T>> out;
        while (auto o = (*this)()) out.push_back(std::move(o));
        return out;
    }

  private:
    Source source_;
};

struct PersistentOptions {
    std::string primary_key = "id";
    std::string table_name;  // empty: the class name with "." replaced by "_"; lower-cased either way
};

struct HasOneOptions {
    std::string class_name;   // the target class; empty: the relation's name
    std::string foreign_key;  // empty: the target's table name, "_" and its primary-key name
};

struct HasManyOptions {
    std::string class_name;  // the target class; empty: the relation's name
};

struct Relation {
    enum class Kind { One, Many };
    Kind kind;
    std::string target;      // the target class's name
    std::string foreignKey;  // has_one: the stored attribute holding the target's key
};

class PersistentClass : public Class {
  public:
    // Makes the objects of a class that has a typed C++ view (Item, Product).
    using Factory = std::function<std::shared_ptr<PersistentObject>(std::shared_ptr<const PersistentClass>)>;

    // Declares the class, registers it by name and declares its primary key (number, "rw").
    static std::shared_ptr<PersistentClass> persistent(const std::string& name,
                                                       PersistentOptions options = {}, Factory factory = {});
    // The declared class of that name, or nullptr.
    static std::shared_ptr<PersistentClass> named(std::string_view name);

    PersistentClass(std::string name, PersistentOptions options, Factory factory);

    // Declares a stored attribute, appended to the stored list; find_by works on it.
    PersistentClass& has_p(std::string name, AttributeOptions options);
    const std::vector<std::string>& storedAttributes() const { return stored_; }
    // The columns save writes: the stored attributes, then those of each persistent class it
    // extends (and theirs), each name once.
    std::vector<std::string> savedAttributes() const;

    // A relation to one object of another persistent class. The accessor is named after the
    // target's table, or after `name` when class_name is given; the foreign key is declared as a
    // stored number. The class remembers the accessor for the back references of has_many.
    PersistentClass& has_one(const std::string& name, HasOneOptions options = {});
    // A relation to the objects of another persistent class that point back to this one. The
    // accessor is named after the target's table followed by "s", or after `name` when class_name
    // is given.
    PersistentClass& has_many(const std::string& name, HasManyOptions options = {});
    const Relation* relation(std::string_view accessor) const;
    // The accessor of the last has_one, or empty.
    const std::string& hasOneAccessor() const { return hasOneAccessor_; }
    const std::string& primaryKeyName() const { return primaryKey_; }
    const std::string& tableName() const { return tableName_; }

    // A new object (not stored): each declared attribute takes the record's value of that name,
    // converted and checked; other keys are ignored.
    std::shared_ptr<PersistentObject> newObject(const platform::TableRef& record) const;

    // The open connection of that name, opened on first use at the path (an in-memory database for
    // an empty path); the class uses it from now on. Later calls with the same name return the same
    // connection, whatever path they give.
    std::shared_ptr<platform::Database> establish_connection(const std::string& name = "sqlite3",
                                                             const std::filesystem::path& path = {});
    // The class's open connection, or nullptr.
    std::shared_ptr<platform::Database> connection() const;
    // Closes and forgets the class's connection (for every class that shares it), when open.
    void close_connection();

    // Inserts the object's row (then sets its primary key to the new row id and marks it stored) or,
    // for a stored object, updates it. Returns the primary key.
    platform::Value save(PersistentObject& object) const;
    // Deletes the row of the object's primary key; the object is no longer marked stored.
    void deleteObject(PersistentObject& object) const;
    std::shared_ptr<PersistentObject> create(const platform::TableRef& record) const;
    // Creates each record in order; the list must not be empty.
    std::vector<std::shared_ptr<PersistentObject>> create(
        const std::vector<platform::TableRef>& records) const;

    // Every row.
    Iterator<PersistentObject> find() const;
    // The row with that primary key.
    Iterator<PersistentObject> find(double primaryKey) const;
    // The rows that meet the condition, its placeholders bound to values in order.
    Iterator<PersistentObject> find(SqlText condition, platform::Values values) const;
    Iterator<PersistentObject> find_by_sql(SqlText query, platform::Values values) const;
    // The rows whose column equals the value (the find_by_ operation of that attribute).
    Iterator<PersistentObject> find_by(std::string_view attribute, const platform::Value& value) const;

    // Rows for which the filter says false are passed over by every query of the class (rows of a
    // catalogue found unusable when it was opened); empty: every row is read.
    using RowFilter = std::function<bool(const platform::TableRef& row)>;
    void setRowFilter(RowFilter filter) { rowFilter_ = std::move(filter); }

  private:
    std::shared_ptr<platform::Database> requireConnection() const;
    Iterator<PersistentObject> query(std::string sql, platform::Values values) const;
    std::shared_ptr<PersistentObject> load(const platform::TableRef& row) const;
    std::string selectAll() const;
    void saveRelated(PersistentObject& object) const;
    std::shared_ptr<PersistentClass> relationTarget(const std::string& name,
                                                    std::string_view operation) const;
    void addRelation(std::string accessor, Relation relation);

    std::string primaryKey_;
    std::string tableName_;
    Factory factory_;
    std::vector<std::string> stored_;
    std::string connectionName_;
    std::map<std::string, Relation, std::less<>> relations_;
    std::string hasOneAccessor_;
    RowFilter rowFilter_;
};

// Called with "#" and the text of each statement and query before it runs, while set.
using PersistentTrace = std::function<void(std::string_view mark, std::string_view sql)>;
void setPersistentTrace(PersistentTrace trace);

// The stored form of a value: a list or map as its JSON text, a boolean as "true" or "false",
// anything else unchanged. Throws platform::LibraryError when a table cannot be written as JSON.
platform::Value storedForm(const platform::Value& value, std::string_view attribute);

}  // namespace vxlibrary
