// The wardrobe and decoration items agree with the avatars they dress, the built art, the
// products and the catalogue tables: what the catalogue screens and the pet rely on.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Screens/Catalogue/CatalogueKind.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::TableRef;
using platform::Value;

class CatalogueDataTest : public test::RuntimeFixture {
  protected:
    // Gives null when the file is missing, cannot be read or does not decode to a table; callers
    // assert on the result before using it.
    TableRef resource(const std::string& name) {
        auto path = rt().files().pathFor(name, platform::Folder::Resource);
        auto text = path ? platform::Files::read(*path) : std::nullopt;
        if (!text) return nullptr;
        return platform::json::decode(*text).value.tableOr();
    }
    // Whether the built sheet of the module holds the frame.
    bool hasFrame(const std::string& module, const std::string& frame) {
        // A module without a sheet, a missing file and an unreadable one count as a missing frame,
        // so they show up as failures of the item that names them.
        auto file = platform::sheetDescriptorFile(module);
        auto path = file ? rt().files().pathFor(*file, platform::Folder::Resource) : std::nullopt;
        auto text = path ? platform::Files::read(*path) : std::nullopt;
        if (!text) return false;
        return platform::SheetDescriptor::decode(*text, module).getFrameIndex(frame).has_value();
    }
    // Every image record {name, sheetInfo} inside an element description.
    void images(const Value& v, const std::function<void(const TableRef&)>& each) {
        // Walks the description to any depth and calls back for each table that has both sheetInfo
        // and name. Values that are not tables end the recursion, and the children of a reported
        // table are still visited.
        TableRef t = v.tableOr();
        if (!t) return;
        if (t->has(Value("sheetInfo")) && t->has(Value("name"))) each(t);
        // Sprites name their frames beside their sheet.
        t->forEach([&](const Value&, const Value& child) { images(child, each); });
    }
};

// Collects first and judges afterwards: the avatars' paths, the products and the icon
// configurations are loaded, then the items of all the skins documents, and only then is each item
// checked against them. The checks on groups come last, as they need the totals over all items.
TEST_F(CatalogueDataTest, ItemsFitTheirAvatarsArtProductsAndCatalogueTables) {
    std::map<std::string, TableRef> items;
    // Index 0 holds the character's paths and index 1 the background's; the item loop picks the
    // set with the same numbers.
    std::set<std::string> paths[2];
    for (int i = 0; i < 2; ++i) {
        TableRef config = resource(i == 0 ? "assets/Data/CharacterAvatarConfiguration.json"
                                          : "assets/Data/BackgroundAvatarConfiguration.json");
        ASSERT_TRUE(config);
        (*config)["paths"].asTable()->forEach(
            [&](const Value& k, const Value&) { paths[i].insert(k.toString()); });
    }
    TableRef products = resource("assets/Data/Products.json");
    TableRef icons = resource(Screens::Catalogue::kSkinIconAvatarConfigurations);
    ASSERT_TRUE(products && icons);
    auto dir = rt().files().pathFor("assets/Data", platform::Folder::Resource);
    ASSERT_TRUE(dir);
    for (const auto& entry : std::filesystem::directory_iterator(*dir)) {
        const std::string file = entry.path().filename().string();
        // Takes SkinsHat.json, for example, and passes over Products.json in the same folder.
        if (file.rfind("Skins", 0) != 0 || entry.path().extension() != ".json") continue;
        TableRef doc = resource("assets/Data/" + file);
        ASSERT_TRUE(doc) << file;
        for (const Value& v : doc->listPart()) {
            TableRef item = v.asTable();
            const std::string id = (*item)["id"].toString();
            // emplace refuses an id that is already there, so a repeat is caught within one
            // document and across documents alike; the first item is kept.
            EXPECT_TRUE(items.emplace(id, item).second) << "repeated id " << id;
        }
    }
    std::set<std::string> decorationCategories, wardrobeCategories;
    for (const auto& c : Screens::Catalogue::decoration().categories) decorationCategories.insert(c.id);
    for (const auto& c : Screens::Catalogue::wardrobe().categories) wardrobeCategories.insert(c.id);
    std::map<std::string, int> iconsPerGroup;
    std::map<std::string, std::string> categoryOfGroup;
    for (const auto& [id, item] : items) {
        const std::string category = (*item)["category"].toString();
        // kBackgroundUnequip counts as background whatever its category, so its paths are looked
        // up in the background's set.
        const bool background = decorationCategories.count(category) || id == "kBackgroundUnequip";
        // Two more ids are excused from having a wardrobe category, but their paths are still
        // checked against the character's.
        if (!background && id != "kUndoEquip" && id != "kCharacterUnequip") {
            EXPECT_TRUE(wardrobeCategories.count(category)) << id << " in " << category;
        }
        for (const char* field : {"insertPaths", "occupiesPaths"})
            for (const Value& p : (*item)[field].asTable()->listPart()) {
                // Each path an item fills or occupies has to exist in the avatar it is meant for.
                EXPECT_TRUE(paths[background ? 1 : 0].count(p.toString()))
                    << id << " names path " << p.toString();
            }
        for (const char* field : {"elementInfo", "iconElementInfo"})
            images((*item)[field], [&](const TableRef& image) {
                // Both the item's own art and its icon's art must be present in the built sheets.
                EXPECT_TRUE(hasFrame((*image)["sheetInfo"].toString(), (*image)["name"].toString()))
                    << id << ": " << (*image)["name"].toString() << " of "
                    << (*image)["sheetInfo"].toString();
            });
        // A missing price reads as 0, so items without one need no product. A priced item needs a
        // product under its own id whose charge equals the price, so that the amount shown is the
        // amount taken.
        if ((*item)["price"].numberOr(0) > 0) {
            TableRef product = products->get(Value(id)).tableOr();
            ASSERT_TRUE(product) << "no product for " << id;
            auto charge = (*product)["chargeCredits"].asTable()->at(1).asTable();
            EXPECT_EQ((*charge)["quantity"], (*item)["price"]) << id;
        }
        if (Value unlock = (*item)["unlockProduct"]; !unlock.isNil()) {
            EXPECT_TRUE(products->has(unlock)) << id << " unlock product " << unlock.toString();
        }
        if (Value key = (*item)["iconAvatar"]; !key.isNil()) {
            EXPECT_TRUE(icons->has(key)) << id;
        }
        const std::string group = (*item)["group"].toString();
        // Counts by group; a group whose items are never icons gets no entry here.
        if ((*item)["isIcon"].truthy()) ++iconsPerGroup[group];
        // Overwritten by each later item of the group, so the last one in id order decides; the
        // items of a group are expected to share a category.
        categoryOfGroup[group] = category;
    }
    for (const auto& [group, category] : categoryOfGroup) {
        if (wardrobeCategories.count(category) || decorationCategories.count(category)) {
            // Looking up a group with no entry yields 0, so a group without an icon fails just as
            // one with two does. Groups outside both sets of categories are not checked.
            EXPECT_EQ(iconsPerGroup[group], 1) << "icon items of group " << group;
        }
    }
    // Each category has groups; each unequip item has a group named by its id.
    for (const auto* kind : {&Screens::Catalogue::wardrobe(), &Screens::Catalogue::decoration()}) {
        ASSERT_TRUE(items.count(kind->removeAllItem)) << kind->removeAllItem;
        for (const auto& c : kind->categories) {
            int groups = 0;
            for (const auto& [group, category] : categoryOfGroup)
                if (category == c.id) ++groups;
            // A category without a group would have nothing to show.
            EXPECT_GE(groups, 1) << c.id;
            // A category may have no unequip item.
            if (!c.unequipItem) continue;
            ASSERT_TRUE(items.count(c.unequipItem)) << c.unequipItem;
            // Being a group of its own gives the item its own cell among the category's icons, as
            // kHatUnequip has among the hats.
            EXPECT_EQ((*items[c.unequipItem])["group"], Value(c.unequipItem));
            EXPECT_EQ((*items[c.unequipItem])["category"], Value(c.id));
        }
    }
    EXPECT_TRUE(items.count(Screens::Catalogue::kUndoEquip));
}

}  // namespace
