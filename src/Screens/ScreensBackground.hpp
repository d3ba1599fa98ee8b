#pragma once

// A room's decorable backdrop: a picture assembled from avatar elements on which decoration items of
// the items table are worn, tried on and taken off. It speaks the pet's equip protocol with the same
// steps and phases, posted as kBackgroundNotification {target, phase, item}; unlike the pet it
// refuses to take off a wall or a floor without force.
//
// A path, wherever an operation takes one, is an entry of paths() (a list of element names), not
// the path's name. Items are item records as tables (id, category, insertPaths, occupiesPaths,
// elementInfo). The worn set is the save record's `items` itself, so save() stores it; trials are
// never saved.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Avatar/AvatarFactory.hpp"
#include "Avatar/ItemWearer.hpp"
#include "Game/Context.hpp"
#include "Utils/Utils.hpp"
#include "platform/Files.hpp"
#include "platform/Value.hpp"

namespace Screens {

inline constexpr const char* kBackgroundNotification = "kBackgroundNotification";
inline constexpr const char* kBackgroundAssembleFile = "assets/Data/BackgroundAvatarConfiguration.json";
// Where every save record's shipped default lies in the resource folder.
inline constexpr const char* kBackgroundDefaultsFolder = "assets/Data/Defaults/";

class ScreensBackground : public Avatar::AvatarLevel,
                          public Avatar::ItemWearer,
                          public Utils::SavesOnSystemExit {
  public:
    // Called with the object, the element description and the path (an entry of paths()).
    using PathHook = std::function<void(ScreensBackground& background, const platform::TableRef& description,
                                        const platform::TableRef& path)>;

    struct Params {
        std::string assembleFileName = kBackgroundAssembleFile;
        platform::Folder assembleFileDirectory = platform::Folder::Resource;
        std::string saveFileName;
        platform::Folder saveFileDirectory = platform::Folder::Documents;
        PathHook onWillAddElementToPath, onAddElementToPath;
        // The item record of an id, or null; empty: the items table of the global ItemDBManager.
        std::function<platform::TableRef(const std::string& id)> itemForID;
    };

    // Reads the save record (a missing or undecodable one is replaced by the default of the same name
    // under assets/Data/Defaults/, whose text becomes the new save file) and the assemble record,
    // builds the picture and wears the saved items again. Raises when the assemble record cannot be
    // read or the save file name is not a base name; a save record that neither the file nor its
    // default gives starts empty, with a warning.
    static std::shared_ptr<ScreensBackground> create(Game::ContextRef context, Params params);
    // The same for callers that are not handed the context yet: it asks the runtime for it.
    static std::shared_ptr<ScreensBackground> create(Params params);

    std::string typeName() const override { return "group"; }

    const std::string& fileName() const { return fileName_; }
    const platform::TableRef& data() const { return data_; }
    const platform::TableRef& paths() const { return paths_; }
    // item id -> true; the save record's `items`.
    const platform::TableRef& equipedItems() const { return equipedItems_; }
    // item id -> true, trials only.
    const platform::TableRef& previewedItems() const { return previewedItems_; }
    // The entry of paths() for a path name, or null.
    platform::TableRef pathNamed(const std::string& name) const;

    // ---- equip protocol: the wearer's (Avatar::ItemWearer), the wall and the floor kept on without
    // force; an equip with save writes the record.
    static bool canUnequipItem(const platform::TableRef& item);
    void restoreItems();
    // Writes the whole save record; false, with a warning, when it cannot be written.
    void save() override;
    bool write();

    // ---- path operations (the others are the wearer's)
    platform::display::DisplayObjectRef addElementToPath(const platform::TableRef& description,
                                                         const platform::TableRef& path) override;

  protected:
    ScreensBackground() : ItemWearer("ScreensBackground", "background") {}

  private:
    std::shared_ptr<Avatar::AvatarLevel> levelAt(const platform::TableRef& path) override;
    platform::TableRef pathForName(const std::string& name) const override { return pathNamed(name); }
    bool mayUnequip(const platform::TableRef& item) const override { return canUnequipItem(item); }
    void announce(Change change, const platform::TableRef& item) override;
    void equipped(bool save) override;
    platform::Value previewEntry(const platform::TableRef&) const override { return platform::Value(true); }
    // A listener may let go of the background.
    std::shared_ptr<const void> holdDuringChange() override { return shared_from_this(); }
    platform::TableRef lookUpItem(const std::string& id) const;
    void post(const char* phase, const platform::TableRef& item);

    Game::ContextRef context_;
    std::string fileName_;
    platform::Folder saveFileDirectory_ = platform::Folder::Documents;
    platform::TableRef data_, paths_;
    PathHook onWillAddElementToPath_, onAddElementToPath_;
    std::function<platform::TableRef(const std::string&)> itemForID_;
};

using ScreensBackgroundRef = std::shared_ptr<ScreensBackground>;

}  // namespace Screens
