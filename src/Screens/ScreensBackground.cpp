/*
 * Builds a room's backdrop from an assemble record and keeps the items worn on it in step with a
 * save record. create() reads both records, has the factory build the picture, fills the fields
 * and only then puts the saved items back on. The equip steps themselves come from ItemWearer,
 * which calls back into this class to resolve paths, to ask whether an item may come off, to
 * announce changes and to save. Changes to the worn set are changes to data_, which write() stores
 * whole.
 */
#include "Screens/ScreensBackground.hpp"

#include <stdexcept>

#include "ItemsManager/ItemDBManager.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "ScreensBackground";

// Each failure raises with its own message: a name that gives no path, a file that cannot be read,
// and text that does not decode to a table.
TableRef readAssembleRecord(const Game::Context& context, const std::string& name,
                            platform::Folder directory) {
    auto& files = context.files();
    auto path = files.pathFor(name, directory);
    if (!path) platform::raise(kModule, "new", "invalid assemble file name " + name);
    auto text = platform::Files::read(*path);
    if (!text) platform::raise(kModule, "new", "assemble record " + name + " is missing");
    auto decoded = platform::json::decode(*text);
    // JSON that decodes to something other than a table, such as a bare number, is refused too,
    // since create() reads named entries from the result.
    if (!decoded.ok() || !decoded.value.isTable())
        platform::raise(kModule, "new", "assemble record " + name + " does not decode: " + decoded.error);
    return decoded.value.asTable();
}

}  // namespace

std::shared_ptr<ScreensBackground> ScreensBackground::create(Params params) {
    return create(Game::Context::of(platform::Runtime::current()), std::move(params));
}

std::shared_ptr<ScreensBackground> ScreensBackground::create(Game::ContextRef context, Params params) {
    if (!context) throw std::invalid_argument("a room background needs the game context, got none");
    // 1. The save record with its default, then the assemble record (no default).
    TableRef data = vxlibrary::VXTableToFile::read(
        params.saveFileName, params.saveFileDirectory,
        vxlibrary::VXTableToFile::DefaultDocument{kBackgroundDefaultsFolder + params.saveFileName,
                                                  platform::Folder::Resource});
    if (!data) {
        platform::warn(kModule, "new", "no save record for " + params.saveFileName + ": starting bare");
        data = Table::make();
    }
    TableRef assemble = readAssembleRecord(*context, params.assembleFileName, params.assembleFileDirectory);

    // 2. The picture.
    struct Made : ScreensBackground {};
    // The constructor is protected and make_shared needs a public one, which the empty struct Made
    // supplies. The object has to be owned by a shared_ptr because restoreItems() calls
    // shared_from_this().
    std::shared_ptr<ScreensBackground> background = std::make_shared<Made>();
    // The parameter is empty after this move, so the assemble record had to be read before it.
    background->context_ = std::move(context);
    Avatar::AvatarFactory::buildAvatar(*background, assemble->get("avatar").tableOr(Table::make()));

    // 3. The fields; a record without items gets an empty set rather than a room that wears nothing.
    background->fileName_ = params.saveFileName;
    background->saveFileDirectory_ = params.saveFileDirectory;
    background->data_ = data;
    background->paths_ = assemble->get("paths").tableOr(Table::make());
    // The new set must go into data before the next line takes it out; a table held by
    // equipedItems_ alone would not reach write().
    if (!data->get("items").isTable()) data->set("items", Table::make());
    background->equipedItems_ = data->get("items").asTable();
    // restoreItems() below already looks items up through itemForID_, so the callbacks have to be
    // in place before it runs.
    background->onWillAddElementToPath_ = std::move(params.onWillAddElementToPath);
    background->onAddElementToPath_ = std::move(params.onAddElementToPath);
    background->itemForID_ = std::move(params.itemForID);

    // 4.
    background->restoreItems();
    return background;
}

// Null for an unknown name, and also before create() has set paths_.
TableRef ScreensBackground::pathNamed(const std::string& name) const {
    return paths_ ? paths_->get(name).tableOr() : nullptr;
}

// Null for a null path, for a path that finds no element and for an element that is not an
// AvatarLevel, so callers need only one check.
std::shared_ptr<Avatar::AvatarLevel> ScreensBackground::levelAt(const TableRef& path) {
    return path ? std::dynamic_pointer_cast<Avatar::AvatarLevel>(getElementByPath(path)) : nullptr;
}

TableRef ScreensBackground::lookUpItem(const std::string& id) const {
    // A supplied lookup replaces the item database entirely: when it returns null, the database is
    // not asked as well.
    if (itemForID_) return itemForID_(id);
    auto item = ItemsManager::ItemDBManager::load()->getItemForID(id);
    return item ? item->toPlainTable() : nullptr;
}

void ScreensBackground::post(const char* phase, const TableRef& item) {
    auto self = std::static_pointer_cast<ScreensBackground>(shared_from_this());
    (void)context_->notifications()->notify(
        kBackgroundNotification,
        {Value(Table::record({{"target", Value(self)}, {"phase", phase}, {"item", Value(item)}}))});
}

void ScreensBackground::announce(Change change, const TableRef& item) {
    switch (change) {
        case Change::Inserted:
            return post("didInsertItem", item);
        case Change::Equipped:
            return post("didEquipItem", item);
        case Change::Removed:
            return post("didRemoveItem", item);
        case Change::Unequipped:
            return post("didUnequipItem", item);
        case Change::Previewed:
            return post("didPreviewItem", item);
        case Change::Unpreviewed:
            return post("didUnpreviewItem", item);
    }
}

// The worn set is already part of the record by now, so storing the record is all that is left to
// do.
void ScreensBackground::equipped(bool save) {
    if (save) this->save();
}

bool ScreensBackground::canUnequipItem(const TableRef& item) {
    // A null item or one without a category gives an empty string, which matches neither name, so
    // both count as removable.
    const std::string category = item ? item->get("category").stringOr("") : "";
    return category != "kSkinCategoryWall" && category != "kSkinCategoryFloor";
}

void ScreensBackground::restoreItems() {
    // Keeps the background alive through both loops, as a listener told of a change may drop the
    // last other reference.
    auto keep = shared_from_this();
    const auto previewed = previewedItems_->keys();
    // Trials come off first, so that the worn items go onto a picture without them.
    for (const auto& id : previewed)
        if (TableRef item = lookUpItem(id.toString())) (void)unpreviewItem(item);
    // Also clears the ids whose item was not found above and which were therefore skipped.
    previewedItems_ = Table::make();
    // Taken as a list first: equipping rewrites the set while it runs.
    const auto worn = equipedItems_->keys();
    for (const auto& id : worn) {
        TableRef item = lookUpItem(id.toString());
        // An id the items table no longer holds stays in the record, so nothing owned is lost.
        if (!item) continue;
        // Equipping runs with saving off, so that restoring does not write the file for each item.
        // Only LibraryError is caught; any other exception ends the restoring and reaches the
        // caller.
        try {
            (void)equipItem(item, false);
        } catch (const platform::LibraryError& e) {
            // A record whose look cannot be built must not keep the room from being built.
            platform::warn(kModule, "restoreItems",
                           "item " + id.toString() + " could not be put on: " + e.what());
        }
    }
}

bool ScreensBackground::write() {
    if (vxlibrary::VXTableToFile::write(data_, fileName_, saveFileDirectory_)) return true;
    platform::warn(kModule, "save", "could not write " + fileName_);
    return false;
}

// The overridden save() has no result to give, so a failure shows only in the warning from
// write().
void ScreensBackground::save() {
    (void)write();
}

DisplayObjectRef ScreensBackground::addElementToPath(const TableRef& description, const TableRef& path) {
    auto level = levelAt(path);
    if (!level) {
        platform::warn(kModule, "addElementToPath", "no level at path " + Value(path).toString());
        return nullptr;
    }
    // The hooks run only once the level is known. Both get the same description table that
    // addElement receives, so a change the first one makes to it is seen there. The second runs
    // even when addElement returned null.
    if (onWillAddElementToPath_) onWillAddElementToPath_(*this, description, path);
    auto element = level->addElement(description);
    if (onAddElementToPath_) onAddElementToPath_(*this, description, path);
    return element;
}

}  // namespace Screens
