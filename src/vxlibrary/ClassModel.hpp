#pragma once

// The class model: classes with typed attributes, and instances that hold a value per attribute.
// A type has a check; conversions into a type are registered per source kind (a text, a number...)
// for the whole run, not per class. An attribute with `coerce` converts a value first, when a
// conversion from the value's kind is registered, and then checks it; an absent value always passes.
// "string" and "number" are built in; other types are registered by the modules that use them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.hpp"

namespace vxlibrary {

struct AttributeOptions {
    std::string is = "rw";  // access mode; every stored attribute of the game reads and writes
    std::string isa;        // type name
    bool coerce = false;
};

struct Attribute {
    std::string name;
    AttributeOptions options;
};

class Class;

// The values of one object of a class, each attribute's value or absent.
class Instance : public platform::Object {
  public:
    explicit Instance(std::shared_ptr<const Class> cls);

    const Class& objectClass() const { return *class_; }
    std::string typeName() const override;

    // The attribute's value, nil when absent or when the class has no such attribute.
    platform::Value get(std::string_view attribute) const;
    // Converts and checks the value as the attribute declares. Throws platform::LibraryError for
    // an attribute the class does not declare and for a value of the wrong type.
    void set(std::string_view attribute, platform::Value value);
    // Sets every declared attribute (inherited ones included) from the record's key of the same
    // name; other keys are ignored.
    void assign(const platform::TableRef& record);

  protected:
    std::shared_ptr<const Class> class_;
    platform::TableRef values_;
};

class Class : public std::enable_shared_from_this<Class> {
  public:
    explicit Class(std::string name);
    virtual ~Class() = default;
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& name() const { return name_; }
    // Declares an attribute (appended to the declaration order); its type must be registered.
    virtual void has(std::string name, AttributeOptions options);
    // The class's own attributes, in declaration order.
    const std::vector<Attribute>& attributes() const { return attributes_; }
    // Every attribute an object of the class holds: its own, then those of each class it extends,
    // in order (a name declared twice counts once, the nearest declaration winning).
    std::vector<const Attribute*> allAttributes() const;
    // The nearest declaration of that name, own or inherited, or nullptr.
    const Attribute* attribute(std::string_view name) const;

    // Makes the class extend another: its objects also hold the other's attributes. Throws
    // platform::LibraryError for no class and for a class that would end up extending itself.
    void extends(std::shared_ptr<const Class> parent);
    // The classes this one directly extends, in order.
    const std::vector<std::shared_ptr<const Class>>& parents() const { return parents_; }
    bool isSubclassOf(const Class& other) const;

    // The value as the attribute stores it: converted when it coerces, then checked. Throws
    // platform::LibraryError naming the attribute when the value is not of its type.
    platform::Value checkedValue(const Attribute& attribute, platform::Value value) const;

  private:
    std::string name_;
    std::vector<Attribute> attributes_;
    std::vector<std::shared_ptr<const Class>> parents_;
};

// The registry of types, conversions and classes of the current runtime (made on first use).
class ClassModel : public platform::Object {
  public:
    using Check = std::function<bool(const platform::Value&)>;
    using Conversion = std::function<platform::Value(const platform::Value&)>;

    ClassModel();
    static ClassModel& current();

    // Registers (or replaces) a type by the check its values pass.
    void defineType(const std::string& name, Check check);
    bool hasType(std::string_view name) const;
    bool isA(std::string_view type, const platform::Value& value) const;
    // Registers (or replaces) the conversion into type from values of the kind `from`.
    void registerConversion(const std::string& type, platform::Value::Type from, Conversion conversion);
    // The converted value, or the value unchanged when no conversion from its kind is registered.
    platform::Value convert(std::string_view type, const platform::Value& value) const;

    void registerClass(std::shared_ptr<Class> cls);
    std::shared_ptr<Class> findClass(std::string_view name) const;

  private:
    std::map<std::string, Check, std::less<>> types_;
    std::map<std::string, std::map<platform::Value::Type, Conversion>, std::less<>> conversions_;
    std::map<std::string, std::shared_ptr<Class>, std::less<>> classes_;
};

// The class model's argument error: "bad argument #N to 'operation' (complaint)".
[[noreturn]] void argumentError(int position, std::string_view operation, std::string_view complaint);

}  // namespace vxlibrary
