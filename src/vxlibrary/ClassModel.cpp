/*
 * Keeps classes with typed attributes and several parents, and instances whose values sit in a
 * table under the attribute's name. A write finds the attribute in the class or its ancestors,
 * then has the class convert and check the value against the types of the shared ClassModel. That
 * model lives in the runtime's globals, so a runtime must be current, and a type must be defined
 * before an attribute names it.
 */
#include "vxlibrary/ClassModel.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kRegistryKey = "ClassModel";

}  // namespace

// Gives texts such as "bad argument #1 to 'has' (string expected)". Callers rely on it not
// returning: extends dereferences its parent right after the null test.
void argumentError(int position, std::string_view operation, std::string_view complaint) {
    platform::raiseText("bad argument #" + std::to_string(position) + " to '" + std::string(operation) +
                        "' (" + std::string(complaint) + ")");
}

// --- Instance ---

Instance::Instance(std::shared_ptr<const Class> cls) : class_(std::move(cls)), values_(Table::make()) {}

std::string Instance::typeName() const {
    return class_->name();
}

// The class is not consulted, so an undeclared name is not refused here as it is in set.
Value Instance::get(std::string_view attribute) const {
    return values_->get(Value(attribute));
}

void Instance::set(std::string_view attribute, Value value) {
    const Attribute* a = class_->attribute(attribute);
    if (!a)
        platform::raiseText("Class " + class_->name() + " has no attribute '" + std::string(attribute) + "'");
    // Only set refuses read-only attributes; assign writes them, which is how they get their
    // values.
    if (a->options.is == "ro")
        platform::raiseText("Attribute '" + a->name + "' of class " + class_->name() + " is read-only");
    values_->set(Value(a->name), class_->checkedValue(*a, std::move(value)));
}

// Walks the declared attributes, not the record's keys: unknown keys are ignored, and an attribute
// the record lacks is overwritten with nil.
void Instance::assign(const TableRef& record) {
    if (!record) return;
    for (const Attribute* a : class_->allAttributes())
        values_->set(Value(a->name), class_->checkedValue(*a, record->get(Value(a->name))));
}

// --- Class ---

Class::Class(std::string name) : name_(std::move(name)) {}

void Class::has(std::string name, AttributeOptions options) {
    if (name.empty()) argumentError(1, "has", "string expected");
    if (options.is != "rw" && options.is != "ro") argumentError(2, "has", "is must be \"rw\" or \"ro\"");
    if (!ClassModel::current().hasType(options.isa))
        platform::raiseText("Unknown type " + options.isa + " for attribute '" + name + "' of class " +
                            name_);
    // The lookup covers ancestors, so an inherited attribute cannot be declared again once the
    // parent is in place.
    if (attribute(name))
        platform::raiseText("Attribute '" + name + "' of class " + name_ + " is already declared");
    attributes_.push_back({std::move(name), std::move(options)});
}

// Searches depth first: own attributes, then the first parent with all its ancestors, then the
// second parent. The pointer refers to the declaring class's own entry, so it must not outlive
// that class.
const Attribute* Class::attribute(std::string_view name) const {
    for (const auto& a : attributes_)
        if (a.name == name) return &a;
    for (const auto& p : parents_)
        if (const Attribute* a = p->attribute(name)) return a;
    return nullptr;
}

std::vector<const Attribute*> Class::allAttributes() const {
    std::vector<const Attribute*> out;
    // The first attribute of a name wins, in the same order attribute() searches, so both agree on
    // which declaration holds. An ancestor reached by two paths counts once.
    auto add = [&out](const Attribute& a) {
        for (const Attribute* seen : out)
            if (seen->name == a.name) return;
        out.push_back(&a);
    };
    for (const auto& a : attributes_) add(a);
    for (const auto& p : parents_)
        for (const Attribute* a : p->allAttributes()) add(*a);
    return out;
}

void Class::extends(std::shared_ptr<const Class> parent) {
    if (!parent) argumentError(1, "extends", "class expected");
    // If A extends B, B may not extend A. A cycle would send the recursive lookups round without
    // end.
    if (parent.get() == this || parent->isSubclassOf(*this))
        platform::raiseText("Class " + name_ + " cannot extend " + parent->name() +
                            ": it would extend itself");
    // Adding a direct parent a second time does nothing.
    for (const auto& p : parents_)
        if (p == parent) return;
    parents_.push_back(std::move(parent));
}

// Compares identity, not names, and a class is not its own subclass, which is why extends tests
// for that separately.
bool Class::isSubclassOf(const Class& other) const {
    for (const auto& p : parents_)
        if (p.get() == &other || p->isSubclassOf(other)) return true;
    return false;
}

// Nil passes for every type, so setting nil clears an attribute. Conversion comes before the
// check: a value without a matching conversion stays as it was and must fit by itself, and the
// error names the type after conversion.
Value Class::checkedValue(const Attribute& attribute, Value value) const {
    if (value.isNil()) return value;
    const auto& model = ClassModel::current();
    if (attribute.options.coerce) value = model.convert(attribute.options.isa, value);
    if (!model.isA(attribute.options.isa, value))
        platform::raiseText("Attribute '" + attribute.name + "' of class " + name_ + " must be " +
                            attribute.options.isa + " (got " + value.typeName() + ")");
    return value;
}

// --- ClassModel ---

ClassModel::ClassModel() {
    // These two types are known from the start; any other needs defineType before has can use it.
    defineType("string", [](const Value& v) { return v.isString(); });
    defineType("number", [](const Value& v) { return v.isNumber(); });
}

// Made on first use and owned by the globals table, so the reference holds only while that entry
// stays. An entry of another kind under the key is replaced.
ClassModel& ClassModel::current() {
    auto globals = platform::Runtime::current().globals();
    if (auto model = globals->get(kRegistryKey).asObjectOf<ClassModel>()) return *model;
    auto model = std::make_shared<ClassModel>();
    globals->set(kRegistryKey, model);
    return *model;
}

void ClassModel::defineType(const std::string& name, Check check) {
    types_[name] = std::move(check);
}

bool ClassModel::hasType(std::string_view name) const {
    return types_.find(name) != types_.end();
}

// Nil belongs even to an unknown type; any other value does not.
bool ClassModel::isA(std::string_view type, const Value& value) const {
    if (value.isNil()) return true;
    auto it = types_.find(type);
    return it != types_.end() && it->second(value);
}

void ClassModel::registerConversion(const std::string& type, Value::Type from, Conversion conversion) {
    conversions_[type][from] = std::move(conversion);
}

// Looks up by target type, then by the value's present type. The result is not checked here;
// checkedValue does that.
Value ClassModel::convert(std::string_view type, const Value& value) const {
    auto it = conversions_.find(type);
    if (it == conversions_.end()) return value;
    auto c = it->second.find(value.type());
    if (c == it->second.end()) return value;
    return c->second(value);
}

// A null class is ignored, and a taken name raises, leaving the first class registered.
void ClassModel::registerClass(std::shared_ptr<Class> cls) {
    if (!cls) return;
    std::string name = cls->name();
    if (classes_.count(name)) platform::raiseText("Class " + name + " is already declared");
    classes_[name] = std::move(cls);
}

std::shared_ptr<Class> ClassModel::findClass(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

}  // namespace vxlibrary
