#pragma once

// A wardrobe or decoration item: one row of the table items. Its id is also the name of its wallet
// credit and of the product that sells it. Items are never saved at run time; changing an Item
// changes only that object.

#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"
#include "vxlibrary/Persistent.hpp"

namespace ItemsManager {

class Item : public vxlibrary::PersistentObject {
  public:
    using PersistentObject::PersistentObject;

    // The persistent class "Item" of the current runtime (primary key persistentId, table items),
    // declared on first use; needs the types of VXDB.
    static std::shared_ptr<vxlibrary::PersistentClass> itemClass();

    platform::Value persistentId() const { return primaryKey(); }
    // Absent texts read as "".
    std::string id() const;
    std::string group() const;
    std::string category() const;
    std::string name() const;
    bool isIcon() const;
    double price() const;  // 0 when absent
    std::optional<double> unlockLevel() const;
    std::optional<std::string> unlockProduct() const;
    std::optional<std::string> iconAvatar() const;
    // nullptr when absent.
    platform::TableRef insertPaths() const;
    platform::TableRef occupiesPaths() const;
    platform::TableRef elementInfo() const;
    platform::TableRef iconElementInfo() const;

    // The 13 attributes other than persistentId, with the same names and values (tables shared).
    platform::TableRef toPlainTable() const;
};

}  // namespace ItemsManager
