/*
 * Stores objects of declared classes as database rows and reads them back. A class needs a
 * connection before it can save or query; connections are shared by name through a registry in the
 * runtime's globals. Saving starts in save, which chooses INSERT or UPDATE by the object's stored_
 * flag, and goes on to saveRelated, which writes the objects that setRelation queued. The finders
 * all end in query, whose iterator turns rows into objects one at a time through load.
 */
#include "vxlibrary/Persistent.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace vxlibrary {

using platform::Database;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kRegistryKey = "Persistent";

// The mapping's state in the current runtime: open connections by name and the trace hook.
struct Registry : platform::Object {
    std::map<std::string, std::shared_ptr<Database>, std::less<>> connections;
    PersistentTrace trace;
};

// The state hangs on the runtime's globals, not on a static, so another runtime starts with no
// connections and no trace hook. The globals own it, so callers fetch the reference when they need
// it instead of keeping it.
Registry& registry() {
    auto globals = platform::Runtime::current().globals();
    if (auto r = globals->get(kRegistryKey).asObjectOf<Registry>()) return *r;
    auto r = std::make_shared<Registry>();
    globals->set(kRegistryKey, r);
    return *r;
}

void trace(std::string_view sql) {
    if (auto& t = registry().trace) t("#", sql);
}

std::string ident(std::string_view name) {
    return Database::quoteIdentifier(name);
}

std::string lowerCase(std::string s) {
    // std::tolower is undefined for negative values, which a plain char can have, hence the detour
    // through unsigned char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// Gives a value the form in which it is bound to a statement: true becomes the text "true", a
// table becomes JSON text, and the rest passes unchanged. save and find_by both use it, so a
// search compares with the same text that was written. The attribute name serves only the error
// message.
Value storedForm(const Value& value, std::string_view attribute) {
    if (value.isBool()) return Value(value.asBool() ? "true" : "false");
    if (value.isTable()) {
        try {
            return Value(platform::json::encode(value));
        } catch (const platform::json::JsonError& e) {
            platform::raiseText("Attribute '" + std::string(attribute) + "' cannot be stored: " + e.what());
        }
    }
    return value;
}

void setPersistentTrace(PersistentTrace t) {
    registry().trace = std::move(t);
}

// --- PersistentObject ---

PersistentObject::PersistentObject(std::shared_ptr<const PersistentClass> cls) : Instance(std::move(cls)) {}

const PersistentClass& PersistentObject::persistentClass() const {
    // The cast holds because the constructor accepts nothing but a PersistentClass.
    return static_cast<const PersistentClass&>(objectClass());
}

Value PersistentObject::primaryKey() const {
    return get(persistentClass().primaryKeyName());
}

namespace {

const Relation& relationOf(const PersistentClass& cls, std::string_view accessor) {
    const Relation* r = cls.relation(accessor);
    if (!r) platform::raiseText("Class " + cls.name() + " has no relation '" + std::string(accessor) + "'");
    return *r;
}

std::shared_ptr<PersistentClass> targetOf(const Relation& relation) {
    auto target = PersistentClass::named(relation.target);
    if (!target) platform::raiseText("Unknown class " + relation.target);
    return target;
}

// The value as an object of the target class (or of a class extending it).
std::shared_ptr<PersistentObject> objectOfClass(const Value& value, const PersistentClass& target) {
    auto object = value.asObjectOf<PersistentObject>();
    if (object && (&object->persistentClass() == &target || object->persistentClass().isSubclassOf(target)))
        return object;
    std::string got = value.isObject() ? value.asObject()->typeName() : value.typeName();
    platform::raiseText("Not an object of class " + target.name() + " (got " + got + ")");
}

}  // namespace

// Runs a query on each call and keeps no result. A One relation follows the foreign key held by
// this object and gives nil when the key is absent or its row is gone; a Many relation gives a
// list, empty when nothing points here.
Value PersistentObject::relation(std::string_view accessor) const {
    const auto& cls = persistentClass();
    const Relation& r = relationOf(cls, accessor);
    auto target = targetOf(r);
    if (r.kind == Relation::Kind::One) {
        Value key = get(r.foreignKey);
        if (key.isNil()) return Value();
        auto object = target->find(key.asNumber())();
        return object ? Value(object) : Value();
    }
    auto list = Table::make();
    Value key = primaryKey();
    // No row can point at an object that has no key yet.
    if (key.isNil()) return list;
    // The column is this class's table name, an underscore and its key name: for table author with
    // key id, the target rows whose author_id equals the key. The target must store an attribute
    // of that name, which has_one declares by default.
    auto found = target->find_by(cls.tableName() + "_" + cls.primaryKeyName(), key);
    while (auto object = found()) list->append(Value(object));
    return list;
}

// Changes objects in memory and writes nothing. One copies the other object's key into the foreign
// key, which stays absent while that object is unsaved. Many points each element back at this
// object and queues it in pending_, which keeps it alive until this object is saved.
void PersistentObject::setRelation(std::string_view accessor, const Value& value) {
    const auto& cls = persistentClass();
    const Relation& r = relationOf(cls, accessor);
    auto target = targetOf(r);
    if (r.kind == Relation::Kind::One) {
        set(r.foreignKey, value.isNil() ? Value() : objectOfClass(value, *target)->primaryKey());
        return;
    }
    auto list = value.tableOr();
    if (!list || !list->isPureList()) platform::raiseText("Not an array of object");
    std::vector<std::shared_ptr<PersistentObject>> objects;
    for (const auto& element : list->listPart()) objects.push_back(objectOfClass(element, *target));
    const std::string back = target->hasOneAccessor().empty() ? cls.tableName() : target->hasOneAccessor();
    // Checked before any element changes, so a refused list leaves every element as it was.
    if (const Relation* b = target->relation(back); !b || b->kind != Relation::Kind::One)
        platform::raiseText("Class " + target->name() + " has no relation '" + back + "'");
    auto self = std::static_pointer_cast<PersistentObject>(shared_from_this());
    for (auto& object : objects) {
        object->setRelation(back, Value(self));
        pending_.push_back({std::move(object), back});
    }
}

// --- PersistentClass ---

std::shared_ptr<PersistentClass> PersistentClass::persistent(const std::string& name,
                                                             PersistentOptions options, Factory factory) {
    if (name.empty()) argumentError(1, "persistent", "string expected");
    if (options.primary_key.empty()) argumentError(2, "persistent", "primary_key must be a name");
    auto cls = std::make_shared<PersistentClass>(name, std::move(options), std::move(factory));
    ClassModel::current().registerClass(cls);
    // The key is an ordinary stored attribute as well. So a key set beforehand is written by
    // INSERT, and an UPDATE, which requires a key, has at least one column to set.
    cls->has_p(cls->primaryKey_, {.is = "rw", .isa = "number"});
    return cls;
}

std::shared_ptr<PersistentClass> PersistentClass::named(std::string_view name) {
    return std::dynamic_pointer_cast<PersistentClass>(ClassModel::current().findClass(name));
}

PersistentClass::PersistentClass(std::string name, PersistentOptions options, Factory factory)
    : Class(std::move(name)), primaryKey_(std::move(options.primary_key)), factory_(std::move(factory)) {
    // Without a table_name the class name is used with dots replaced: Shop.Item gives shop_item. A
    // given table_name is lower-cased too but keeps its dots.
    std::string table = options.table_name;
    if (table.empty()) {
        table = this->name();
        std::replace(table.begin(), table.end(), '.', '_');
    }
    tableName_ = lowerCase(std::move(table));
}

PersistentClass& PersistentClass::has_p(std::string name, AttributeOptions options) {
    if (name.empty()) argumentError(1, "has_p", "string expected");
    // Declared before it is listed: if has throws, stored_ does not gain a name without an
    // attribute.
    has(name, std::move(options));
    stored_.push_back(std::move(name));
    return *this;
}

// Lists the own names first, then those of the ancestors, depth first and each once: own id and
// title with a parent's id and owner give id, title, owner. save writes them all to this class's
// table, so that table needs the inherited columns too.
std::vector<std::string> PersistentClass::savedAttributes() const {
    std::vector<std::string> out;
    auto add = [&out](const std::vector<std::string>& names) {
        for (const auto& n : names)
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    add(stored_);
    // A plain class in between passes on what it extends.
    std::function<void(const Class&)> walk = [&](const Class& cls) {
        for (const auto& parent : cls.parents()) {
            if (auto p = dynamic_cast<const PersistentClass*>(parent.get())) add(p->storedAttributes());
            walk(*parent);
        }
    };
    walk(*this);
    return out;
}

std::shared_ptr<PersistentClass> PersistentClass::relationTarget(const std::string& name,
                                                                 std::string_view operation) const {
    if (name.empty()) argumentError(1, operation, "string expected");
    // The target has to be registered already. Two classes that refer to each other are therefore
    // both made with persistent first and given their relations afterwards; a class may also name
    // itself.
    auto cls = ClassModel::current().findClass(name);
    if (!cls) platform::raiseText("Unknown class " + name);
    auto target = std::dynamic_pointer_cast<PersistentClass>(cls);
    if (!target) platform::raiseText("The class " + name + " has not a primary key.");
    return target;
}

void PersistentClass::addRelation(std::string accessor, Relation relation) {
    if (relations_.count(accessor) || attribute(accessor))
        platform::raiseText("Class " + name() + " already has a member '" + accessor + "'");
    relations_.emplace(std::move(accessor), std::move(relation));
}

// By default has_one on a class with table author and key id adds the attribute author_id and the
// accessor author. With class_name set, that option picks the target and name becomes the
// accessor.
PersistentClass& PersistentClass::has_one(const std::string& name, HasOneOptions options) {
    if (name.empty()) argumentError(1, "has_one", "string expected");
    auto target = relationTarget(options.class_name.empty() ? name : options.class_name, "has_one");
    std::string foreignKey = options.foreign_key.empty()
                                 ? target->tableName() + "_" + target->primaryKeyName()
                                 : options.foreign_key;
    std::string accessor = options.class_name.empty() ? target->tableName() : name;
    if (accessor == foreignKey)
        platform::raiseText("Class " + this->name() + ": the relation '" + accessor +
                            "' and its key share a name");
    // addRelation makes the same check, but only after has_p has declared the foreign key; testing
    // here refuses a taken accessor before the class changes.
    if (relations_.count(accessor) || attribute(accessor))
        platform::raiseText("Class " + this->name() + " already has a member '" + accessor + "'");
    has_p(foreignKey, {.is = "rw", .isa = "number"});
    addRelation(accessor, {Relation::Kind::One, target->name(), foreignKey});
    hasOneAccessor_ = accessor;
    return *this;
}

PersistentClass& PersistentClass::has_many(const std::string& name, HasManyOptions options) {
    if (name.empty()) argumentError(1, "has_many", "string expected");
    auto target = relationTarget(options.class_name.empty() ? name : options.class_name, "has_many");
    // The default accessor is the target's table name with an s: table author gives authors. No
    // attribute is added, since the key lives in the target's rows.
    addRelation(options.class_name.empty() ? target->tableName() + "s" : name,
                {Relation::Kind::Many, target->name(), ""});
    return *this;
}

const Relation* PersistentClass::relation(std::string_view accessor) const {
    auto it = relations_.find(accessor);
    return it == relations_.end() ? nullptr : &it->second;
}

std::shared_ptr<PersistentObject> PersistentClass::newObject(const TableRef& record) const {
    auto self = std::static_pointer_cast<const PersistentClass>(shared_from_this());
    auto object = factory_ ? factory_(self) : std::make_shared<PersistentObject>(self);
    // Only declared attributes are taken, so extra columns of a row are ignored. Values are
    // converted and checked on the way, so one of the wrong type throws here, for a loaded row as
    // well as for a new record.
    object->assign(record);
    return object;
}

std::shared_ptr<Database> PersistentClass::establish_connection(const std::string& name,
                                                                const std::filesystem::path& path) {
    connectionName_ = name;
    auto& connections = registry().connections;
    auto it = connections.find(name);
    // An open connection of this name is reused and path is ignored; a closed one is opened again
    // from path and replaces the old entry.
    if (it != connections.end() && it->second->isOpen()) return it->second;
    auto db = Database::open(path);
    connections[name] = db;
    return db;
}

std::shared_ptr<Database> PersistentClass::connection() const {
    if (connectionName_.empty()) return nullptr;
    auto& connections = registry().connections;
    auto it = connections.find(connectionName_);
    if (it == connections.end() || !it->second->isOpen()) return nullptr;
    return it->second;
}

// Closes the connection for every class that uses the same name. Their next save or query then
// throws until one of them establishes it again.
void PersistentClass::close_connection() {
    if (connectionName_.empty()) return;
    auto& connections = registry().connections;
    auto it = connections.find(connectionName_);
    if (it == connections.end()) return;
    it->second->close();
    connections.erase(it);
}

std::shared_ptr<Database> PersistentClass::requireConnection() const {
    auto db = connection();
    if (!db) platform::raiseText("No connection for class " + name());
    return db;
}

Value PersistentClass::save(PersistentObject& object) const {
    // The class must match exactly. An object of a subclass is refused, because its table and
    // columns are those of its own class.
    if (&object.persistentClass() != this)
        platform::raiseText("save: the object is of class " + object.typeName() + ", not " + name());
    std::vector<std::string> columns;
    Values values;
    for (const auto& attribute : savedAttributes()) {
        Value v = object.get(attribute);
        // An absent attribute gets no column: INSERT leaves it to the column's default, and UPDATE
        // leaves the row's value as it is.
        if (v.isNil()) continue;
        columns.push_back(attribute);
        values.push_back(storedForm(v, attribute));
    }
    auto db = requireConnection();
    if (object.stored_) {
        Value key = object.primaryKey();
        if (key.isNil())
            platform::raiseText("Cannot update an object of class " + name() + " without its " + primaryKey_);
        std::string sql = "UPDATE " + ident(tableName_) + " SET ";
        for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + ident(columns[i]) + " = ?";
        sql += " WHERE " + ident(primaryKey_) + " = ?";
        // Parameters are bound by position, so the key for WHERE goes last: columns id and title
        // make three marks, id, title and id again.
        values.push_back(key);
        trace(sql);
        (void)db->run(sql, values);
        saveRelated(object);
        return key;
    }
    std::string sql = "INSERT INTO " + ident(tableName_);
    // A row without any values needs its own form, since standard SQL has no INSERT with an empty
    // column list.
    if (columns.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names, marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", " : "") + ident(columns[i]);
            marks += i ? ", ?" : "?";
        }
        sql += " (" + names + ") VALUES (" + marks + ")";
    }
    trace(sql);
    (void)db->run(sql, values);
    // The key and stored_ are set before the related objects are saved: these need the key for
    // their foreign key, and one that has this object queued in turn must find it stored, so that
    // it updates the row instead of inserting a second one.
    object.values_->set(Value(primaryKey_), Value(static_cast<double>(db->lastInsertId())));
    object.stored_ = true;
    saveRelated(object);
    return object.primaryKey();
}

void PersistentClass::saveRelated(PersistentObject& object) const {
    // shared_from_this needs an object owned by a shared_ptr, and this runs even with an empty
    // queue, so save cannot be used on an object on the stack.
    auto self = std::static_pointer_cast<PersistentObject>(object.shared_from_this());
    while (!object.pending_.empty()) {
        // Off the queue before its own save, so two objects queued on each other end.
        auto next = object.pending_.front();
        object.pending_.erase(object.pending_.begin());
        try {
            // The back reference was set before this object had a key, for a new one.
            next.object->setRelation(next.backReference, Value(self));
            (void)next.object->persistentClass().save(*next.object);
        } catch (...) {
            // Back at the front, the failed object is the first one tried by the next save of this
            // object; those already written are not repeated.
            object.pending_.insert(object.pending_.begin(), std::move(next));
            throw;
        }
    }
}

// Only the row goes. The object keeps its values and its key, so saving it again inserts it under
// the same key.
void PersistentClass::deleteObject(PersistentObject& object) const {
    Value key = object.primaryKey();
    if (key.isNil())
        platform::raiseText("Cannot delete an object of class " + name() + " without its " + primaryKey_);
    auto db = requireConnection();
    std::string sql = "DELETE FROM " + ident(tableName_) + " WHERE " + ident(primaryKey_) + " = ?";
    trace(sql);
    (void)db->run(sql, {storedForm(key, primaryKey_)});
    // A later save writes the row again instead of updating a row that is gone.
    object.stored_ = false;
}

std::shared_ptr<PersistentObject> PersistentClass::create(const TableRef& record) const {
    if (!record) argumentError(1, "create", "table expected");
    auto object = newObject(record);
    (void)save(*object);
    return object;
}

std::vector<std::shared_ptr<PersistentObject>> PersistentClass::create(
    const std::vector<TableRef>& records) const {
    if (records.empty()) argumentError(1, "create", "non-empty list expected");
    std::vector<std::shared_ptr<PersistentObject>> out;
    out.reserve(records.size());
    // Records are saved one after another with no transaction opened here: if the third of five
    // throws, the first two rows have already been written.
    for (const auto& r : records) out.push_back(create(r));
    return out;
}

std::string PersistentClass::selectAll() const {
    return "SELECT * FROM " + ident(tableName_);
}

std::shared_ptr<PersistentObject> PersistentClass::load(const TableRef& row) const {
    auto object = newObject(row);
    // Marks the object as having a row, so that its next save is an UPDATE and not an INSERT.
    object->stored_ = true;
    return object;
}

Iterator<PersistentObject> PersistentClass::query(std::string sql, Values values) const {
    auto db = requireConnection();
    trace(sql);
    // The closure shares ownership of the statement and the class, so the iterator can outlive
    // this call. Rows are fetched only as it is called.
    auto statement = std::make_shared<Database::Statement>(db->prepare(sql, values));
    auto self = std::static_pointer_cast<const PersistentClass>(shared_from_this());
    return Iterator<PersistentObject>([self, statement]() -> std::shared_ptr<PersistentObject> {
        while (statement->step()) {
            auto row = statement->row();
            // The filter sees the raw row before an object is made from it. Of three rows with the
            // second refused, the calls give the first, the third and then null.
            if (!self->rowFilter_ || self->rowFilter_(row)) return self->load(row);
        }
        return nullptr;
    });
}

Iterator<PersistentObject> PersistentClass::find() const {
    return query(selectAll(), {});
}

Iterator<PersistentObject> PersistentClass::find(double primaryKey) const {
    return query(selectAll() + " WHERE " + ident(primaryKey_) + " = ?", {Value(primaryKey)});
}

Iterator<PersistentObject> PersistentClass::find(SqlText condition, Values values) const {
    // The values are bound without storedForm: to match an attribute saved as true, pass the text
    // "true".
    return query(selectAll() + " WHERE " + std::string(condition.text()), std::move(values));
}

Iterator<PersistentObject> PersistentClass::find_by_sql(SqlText sql, Values values) const {
    // The rows become objects of this class whatever the statement selects; a declared attribute
    // without a column of its name stays absent.
    return query(std::string(sql.text()), std::move(values));
}

Iterator<PersistentObject> PersistentClass::find_by(std::string_view attribute, const Value& value) const {
    if (std::find(stored_.begin(), stored_.end(), attribute) == stored_.end())
        platform::raiseText("Class " + name() + " has no stored attribute '" + std::string(attribute) + "'");
    // In SQL a comparison with NULL is never true, so a nil could match no row; it is an error
    // here instead of an empty result.
    if (value.isNil()) platform::raiseText("Cannot find without a value");
    return query(selectAll() + " WHERE " + ident(attribute) + " = ?", {storedForm(value, attribute)});
}

}  // namespace vxlibrary
