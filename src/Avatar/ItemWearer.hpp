#pragma once

// The equip protocol the pet and a room's decorable backdrop share: items worn on an avatar's paths,
// tried on and taken off. An item is an item record as a table (id, category, insertPaths,
// occupiesPaths, elementInfo); a path is an entry of the owner's paths (a list of element names), not
// the path's name. An item naming a path the avatar lacks is refused whole, with a warning. The owner
// finds paths and levels, adds elements, says which items may come off and what each change announces.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Avatar {

class AvatarLevel;

class ItemWearer {
  public:
    virtual ~ItemWearer();

    // Every path the item inserts into or occupies is cleared of what was there, then the item is put
    // on and recorded as worn.
    bool equipItem(const platform::TableRef& item, bool save = false);
    // False when refused (an item the owner keeps on, without force) or invalid.
    bool unequipItem(const platform::TableRef& item, bool force = false);
    // Tried on over what is worn, which is hidden but stays worn.
    bool previewItem(const platform::TableRef& item);
    // The trial comes off and what it hid is worn again.
    bool unpreviewItem(const platform::TableRef& item);

    virtual platform::display::DisplayObjectRef addElementToPath(const platform::TableRef& description,
                                                                 const platform::TableRef& path) = 0;
    void removeElementsFromPath(const platform::TableRef& path);
    void occupyPathWithItem(const platform::TableRef& path, const platform::TableRef& item);
    void unoccupyPath(const platform::TableRef& path);
    platform::TableRef getItemOnPath(const platform::TableRef& path) const;
    void unequipItemOnPath(const platform::TableRef& path, bool force = false);

  protected:
    enum class Change { Inserted, Equipped, Removed, Unequipped, Previewed, Unpreviewed };

    // module names the warnings' module; avatarName the whole ("avatar") in "does not exist in the ...".
    ItemWearer(const char* module, const char* avatarName) : module_(module), avatarName_(avatarName) {}

    static std::string itemId(const platform::TableRef& item);

    virtual platform::TableRef pathForName(const std::string& name) const = 0;
    virtual std::shared_ptr<AvatarLevel> levelAt(const platform::TableRef& path) = 0;
    virtual bool mayUnequip(const platform::TableRef& item) const = 0;
    virtual void announce(Change change, const platform::TableRef& item) = 0;
    // After an equip is announced; save as given to equipItem.
    virtual void equipped(bool save) = 0;
    // What previewedItems holds under a tried item's id.
    virtual platform::Value previewEntry(const platform::TableRef& item) const = 0;
    // Held while a change runs, for an owner that a listener may let go of (null: nothing held).
    virtual std::shared_ptr<const void> holdDuringChange() { return nullptr; }

    // id -> true; the owner's save record's items.
    platform::TableRef equipedItems_;
    platform::TableRef previewedItems_ = platform::Table::make();

  private:
    // The element paths of the item's names, or nothing (with a warning) when one is not there.
    std::optional<std::vector<platform::TableRef>> resolvePaths(const platform::TableRef& item,
                                                                const char* field, const char* operation);

    const char* module_;
    const char* avatarName_;
    // Keyed by the path entries themselves.
    std::unordered_map<const platform::Table*, std::pair<platform::TableRef, platform::TableRef>>
        occupiedPaths_;
};

}  // namespace Avatar
