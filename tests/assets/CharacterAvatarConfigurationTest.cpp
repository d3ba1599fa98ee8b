// The shipped pet agrees with the art and the items table: every sheet and frame the avatar
// configuration and the item documents name is in the built art, every path name an item uses is in
// the configuration's paths and leads to a level of the built avatar, and the default pet's items exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Avatar/AvatarFactory.hpp"
#include "ItemsManager/ItemsTable.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

using platform::TableRef;
using platform::Value;
namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(ZUU_SOURCE_DIR) / "assets" / "Data";

// Reads and decodes a JSON document. A failure is reported here but does not stop the test, and
// the result may be null, so callers check it before use.
TableRef readDocument(const fs::path& path) {
    auto text = platform::Files::read(path);
    EXPECT_TRUE(text) << path;
    auto decoded = platform::json::decode(text.value_or(""));
    EXPECT_TRUE(decoded.ok()) << path << ": " << decoded.error;
    return decoded.value.tableOr();
}

// Accepts a single string or a list and returns a plain vector in both cases. Anything else, nil
// included, gives an empty one.
std::vector<std::string> texts(const Value& v) {
    std::vector<std::string> out;
    if (v.isString()) out.push_back(v.asString());
    if (auto t = v.tableOr())
        for (std::size_t i = 1; i <= t->length(); ++i)
            out.push_back(t->at(static_cast<std::int64_t>(i)).toString());
    return out;
}

class CharacterAvatarConfigurationTest : public test::StyleFixture {
  protected:
    // Checks every sheet reference below the value: the image file is built, its descriptor loads and
    // holds every frame named beside it. Returns how many references it checked.
    int checkSheets(const Value& value, const std::string& where) {
        auto t = value.tableOr();
        // Ends the recursion at values that are not tables.
        if (!t) return 0;
        int checked = 0;
        Value sheet = t->get("imageSheet"), info = t->get("sheetInfo");
        // A reference counts only when image and descriptor are both named; a table with just one
        // of them is searched further down but not checked itself.
        if (sheet.isString() && info.isString()) {
            ++checked;
            EXPECT_TRUE(
                platform::Files::exists(rt().files().folder(platform::Folder::Resource) / sheet.asString()))
                << where << ": " << sheet.asString();
            std::shared_ptr<const platform::SheetDescriptor> descriptor;
            EXPECT_NO_THROW(descriptor = platform::loadSheetDescriptor(info.asString())) << where;
            // The pointer stays null if loading threw, which has already been reported above.
            if (descriptor) {
                std::vector<std::string> frames = texts(t->get("name"));
                // Frames can be named directly or inside sequences, so both sources are gathered
                // before the lookup.
                if (auto sequences = t->get("sequenceData").tableOr())
                    for (std::size_t i = 1; i <= sequences->length(); ++i)
                        for (auto& f :
                             texts(sequences->at(static_cast<std::int64_t>(i)).asTable()->get("frameNames")))
                            frames.push_back(f);
                EXPECT_FALSE(frames.empty()) << where << ": " << info.asString() << " names no frame";
                for (const auto& f : frames)
                    EXPECT_TRUE(descriptor->getFrameIndex(f))
                        << where << ": " << info.asString() << " has no " << f;
            }
        }
        // Descends into every value, also below a table that was itself checked, and builds up the
        // dotted path shown in messages. A table with one reference holding a child with another
        // returns 2.
        t->forEach([&](const Value& key, const Value& v) {
            checked += checkSheets(v, where + "." + key.toString());
        });
        return checked;
    }
};

TEST_F(CharacterAvatarConfigurationTest, FramesSheetsAndPathsAgreeWithTheArtAndTheItems) {
    auto configuration = readDocument(kData / "CharacterAvatarConfiguration.json");
    ASSERT_TRUE(configuration);
    // Guards against a search that finds nothing: if the keys were spelt differently, no reference
    // would be checked and no check inside could fail.
    EXPECT_GT(checkSheets(Value(configuration), "configuration"), 10);

    auto paths = configuration->get("paths").asTable();
    auto avatar = Avatar::AvatarFactory::newAvatar(configuration->get("avatar").asTable());
    // The names the pet's own code uses, spelt as it spells them.
    for (const char* name : {"Body",           "EyeLidLeft",      "EyeLidRight",
                             "BodyScaleGroup", "HeadScaleGroup",  "ShadowScaleGroup",
                             "FaceMoveGoup",   "EyeLeft",         "EyeRight",
                             "PupilLeft",      "PupilRight",      "IrisLeft",
                             "IrisRight",      "ShineLeft",       "ShineRight",
                             "Mouth",          "Shadow",          "Dirt",
                             "Poop",           "BodyGroup",       "HeadGroup",
                             "Face",           "MoveGroup",       "RotationGroup",
                             "DarkCircleLeft", "DarkCircleRight", "Auxiliar"}) {
        auto path = paths->get(name).tableOr();
        // Stops the test here, because a null path must not reach getElementByPath.
        ASSERT_TRUE(path) << name;
        EXPECT_TRUE(avatar->getElementByPath(path)) << name;
    }
    // The numbered sequences the machines play.
    auto sequences = [&](const char* name) {
        auto sprite = std::dynamic_pointer_cast<platform::display::Sprite>(
            avatar->getElementByPath(paths->get(name).asTable()));
        EXPECT_TRUE(sprite) << name;
        return sprite;
    };
    // The number beside each name is the highest sequence that must exist; the loop runs from 1 up
    // to and including it.
    for (auto [name, count] : {std::pair{"Mouth", 28},
                               {"EyeLidLeft", 21},
                               {"EyeLidRight", 21},
                               {"ShineLeft", 2},
                               {"ShineRight", 2}})
        if (auto sprite = sequences(name))
            for (int i = 1; i <= count; ++i) {
                // Sequences are named by their number written as text, so 1 is asked for as "1".
                sprite->setSequence(std::to_string(i));
                EXPECT_EQ(sprite->sequence(), std::to_string(i)) << name;
                // A sequence that exists but has no frames would show nothing, so the name alone
                // is not enough.
                EXPECT_GT(sprite->numFrames(), 0) << name << " " << i;
            }
    // The two pupils rest at different offsets, 18 on the left and 0 on the right, each measured
    // within its own parent.
    EXPECT_EQ(avatar->getElementByPath(paths->get("PupilLeft").asTable())->x(), 18) << "rest position";
    EXPECT_EQ(avatar->getElementByPath(paths->get("PupilRight").asTable())->x(), 0);

    for (const char* type : {"normal", "special"}) {
        auto poop = configuration->get("poopConfigurations").asTable()->get(type).tableOr();
        ASSERT_TRUE(poop) << type;
        // Each kind of poop has its own avatar tree and its own paths, so its names are looked up
        // there and not in the pet's paths.
        auto level = Avatar::AvatarFactory::newAvatar(poop->get("avatar").asTable());
        for (const char* name : {"Body", "Face"})
            EXPECT_TRUE(std::dynamic_pointer_cast<platform::display::Sprite>(
                level->getElementByPath(poop->get("paths").asTable()->get(name).asTable())))
                << type << " " << name;
    }

    // Every item of the items table draws from the built art on paths of the avatar.
    std::set<std::string> ids;
    // Collects the ids of all item documents before the default pet is checked, since its items
    // may come from any of them.
    for (const char* document : ItemsManager::kItemDocuments) {
        auto items = readDocument(fs::path(ZUU_SOURCE_DIR) / document);
        ASSERT_TRUE(items) << document;
        items->forEach([&](const Value&, const Value& v) {
            auto item = v.asTable();
            const std::string id = item->get("id").toString();
            // The id is stored before the early return below, so room items count as existing too.
            ids.insert(id);
            // Room items have their sheets checked as well. The number returned is ignored,
            // because an item without any sheet is allowed.
            checkSheets(item->get("elementInfo"), id);
            auto category = item->get("category").stringOr("");
            // The category decides whether an item belongs to the room. The unequip entry is
            // recognised by its id instead.
            const bool room = category == "kSkinCategoryWall" || category == "kSkinCategoryFloor" ||
                              category == "kSkinCategoryRug" || category == "kSkinCategoryWallDeco" ||
                              category == "kSkinCategoryFloorDeco" || id == "kBackgroundUnequip";
            // Leaves the function for this item only; the walk goes on with the next one.
            if (room) return;  // paths of the room backgrounds (the decoration catalogue's remove-all too)
            // Either field may hold one name, a list of names or nothing, and texts() levels the
            // three.
            for (const char* field : {"insertPaths", "occupiesPaths"})
                for (const auto& name : texts(item->get(field))) {
                    auto path = paths->get(name).tableOr();
                    EXPECT_TRUE(path) << id << " names " << name;
                    if (path) {
                        // Finding an element is not enough. The cast gives null both for a path
                        // that leads nowhere and for an element of another type, such as a plain
                        // sprite.
                        EXPECT_TRUE(
                            std::dynamic_pointer_cast<Avatar::AvatarLevel>(avatar->getElementByPath(path)))
                            << id << ": " << name << " is no level";
                    }
                }
        });
    }
    auto defaults = readDocument(kData / "Defaults" / "CharacterConfiguration.json");
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->get("poopsData").isTable());
    int worn = 0;
    // The item ids are the keys of this table, so the values are not needed.
    defaults->get("items").asTable()->forEach([&](const Value& id, const Value&) {
        ++worn;
        // An id missing from the item documents would leave the default pet with an item that the
        // table does not know.
        EXPECT_TRUE(ids.count(id.toString())) << id.toString();
    });
    EXPECT_EQ(worn, 2) << "a body colour and an eye colour";
}

}  // namespace
