// The icon avatars agree with the items and the art: every iconAvatar an item names is an entry,
// each entry builds from frames of the built art, its paths lead to levels of its avatar, and every
// insert path of an item that uses it is among them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Avatar/AvatarFactory.hpp"
#include "ItemsManager/ItemsTable.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/SheetDescriptor.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

using platform::TableRef;
using platform::Value;
namespace fs = std::filesystem;

namespace {

TableRef readDocument(const fs::path& path) {
    auto decoded = platform::json::decode(platform::Files::read(path).value_or(""));
    EXPECT_TRUE(decoded.ok()) << path << ": " << decoded.error;
    return decoded.value.tableOr();
}

class SkinIconAvatarConfigurationsTest : public test::StyleFixture {
  protected:
    // Every {imageSheet, sheetInfo, name} below the value names a built picture and a frame of it.
    int checkFrames(const Value& value, const std::string& where) {
        auto t = value.tableOr();
        if (!t) return 0;
        int checked = 0;
        const Value sheet = (*t)["imageSheet"], info = (*t)["sheetInfo"], name = (*t)["name"];
        if (sheet.isString() && info.isString()) {
            ++checked;
            EXPECT_TRUE(
                platform::Files::exists(rt().files().folder(platform::Folder::Resource) / sheet.asString()))
                << where << ": " << sheet.asString();
            std::shared_ptr<const platform::SheetDescriptor> descriptor;
            EXPECT_NO_THROW(descriptor = platform::loadSheetDescriptor(info.asString())) << where;
            if (descriptor) {
                EXPECT_TRUE(descriptor->getFrameIndex(name.stringOr(""))) << where << ": " << name.toString();
            }
        }
        t->forEach([&](const Value& key, const Value& v) {
            checked += checkFrames(v, where + "." + key.toString());
        });
        return checked;
    }
};

TEST_F(SkinIconAvatarConfigurationsTest, EntriesBuildFromTheArtAndHoldThePathsOfTheirItems) {
    auto icons = readDocument(fs::path(ZUU_SOURCE_DIR) / "assets/Data/SkinIconAvatarConfigurations.json");
    ASSERT_TRUE(icons);
    std::set<std::string> used;
    for (const char* document : ItemsManager::kItemDocuments) {
        auto items = readDocument(fs::path(ZUU_SOURCE_DIR) / document);
        ASSERT_TRUE(items) << document;
        items->forEach([&](const Value&, const Value& v) {
            auto item = v.asTable();
            const Value key = (*item)["iconAvatar"];
            if (key.isNil()) return;
            const std::string id = (*item)["id"].toString();
            auto entry = icons->get(key).tableOr();
            ASSERT_TRUE(entry) << id << " names " << key.toString();
            used.insert(key.asString());
            auto paths = (*entry)["paths"].tableOr();
            ASSERT_TRUE(paths) << key.toString();
            // The icon is built as the gift overlay builds it: the item's element at each insert path.
            auto avatar = Avatar::AvatarFactory::newAvatar(platform::Table::record(
                {{"elements", vxlibrary::VXTable::copy((*entry)["elements"].asTable())}}));
            auto element = (*item)["iconElementInfo"].tableOr((*item)["elementInfo"].tableOr());
            ASSERT_TRUE(element) << id;
            for (const Value& name : (*item)["insertPaths"].tableOr(platform::Table::make())->listPart()) {
                auto path = paths->get(name).tableOr();
                ASSERT_TRUE(path) << id << ": " << key.toString() << " has no path " << name.toString();
                auto level = std::dynamic_pointer_cast<Avatar::AvatarLevel>(avatar->getElementByPath(path));
                ASSERT_TRUE(level) << id << ": " << name.toString() << " is no level";
                EXPECT_NO_THROW(level->addElement(vxlibrary::VXTable::copy(element))) << id;
            }
        });
    }
    EXPECT_FALSE(used.empty()) << "some items show on an icon avatar";
    icons->forEach([&](const Value& key, const Value& entry) {
        EXPECT_TRUE(used.count(key.toString())) << key.toString() << " is named by no item";
        EXPECT_GT(checkFrames((*entry.asTable())["elements"], key.toString()), 0) << key.toString();
    });
}

}  // namespace
