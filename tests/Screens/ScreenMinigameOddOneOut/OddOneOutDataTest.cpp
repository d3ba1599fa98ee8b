// The shipped data of Odd Zuu Out agree with each other and with the built art: every id of the wave
// table is an item of the items documents, every path its items use is a path of the figures'
// assemble record leading to a level of the built figure, every frame they and the figure name is in
// the built art, the mouth and eyelids have the sequences the figure plays, the base look exists, and
// the two sets of every entry differ in what they draw.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "Avatar/AvatarFactory.hpp"
#include "ItemsManager/ItemsTable.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameWaves.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::TableRef;
using platform::Value;
namespace fs = std::filesystem;

// Follows each id of the wave table down to the art it needs: from the id to its item, from the
// item's path names to levels of a figure built from the configuration, and from its sheet
// references to images and frames. The documents are read from the source tree, while images and
// descriptors come from the built resources, so the art has to be built before this runs. The
// figure is the real one made by the factory, because a path counts as valid only if it leads to
// an existing level.
const fs::path kData = fs::path(ZUU_SOURCE_DIR) / "assets" / "Data";

// A document that fails to decode is reported here, but the function still returns. The result is
// null when the content is not a table, so each caller asserts it before use.
TableRef readDocument(const fs::path& path) {
    auto decoded = platform::json::decode(platform::Files::read(path).value_or(""));
    EXPECT_TRUE(decoded.ok()) << path << ": " << decoded.error;
    return decoded.value.tableOr();
}

// Item fields hold one name, a list of names or nothing. All three become a vector, so \"Body\"
// alone gives one element and an absent field gives none, and callers can simply loop.
std::vector<std::string> texts(const Value& v) {
    std::vector<std::string> out;
    if (v.isString()) out.push_back(v.asString());
    if (auto t = v.tableOr())
        for (std::size_t i = 1; i <= t->length(); ++i)
            out.push_back(t->at(static_cast<std::int64_t>(i)).toString());
    return out;
}

class OddOneOutData : public test::StyleFixture {
  protected:
    // Every sheet reference below the value: its image is built and its descriptor holds the frames.
    void checkSheets(const Value& value, const std::string& where) {
        auto t = value.tableOr();
        if (!t) return;
        Value sheet = t->get("imageSheet"), info = t->get("sheetInfo");
        // Both fields have to be texts for the table to count as a sheet reference. Other tables
        // are not checked themselves but are still searched below.
        if (sheet.isString() && info.isString()) {
            EXPECT_TRUE(
                platform::Files::exists(rt().files().folder(platform::Folder::Resource) / sheet.asString()))
                << where << ": " << sheet.asString();
            // Declared outside the macro so that it outlives the load. It stays null if loading
            // throws, and the frame check is then skipped after the one failure already reported.
            std::shared_ptr<const platform::SheetDescriptor> descriptor;
            EXPECT_NO_THROW(descriptor = platform::loadSheetDescriptor(info.asString())) << where;
            // Frames are named in two places, directly under \"name\" and inside the sequences,
            // and both go into one list.
            std::vector<std::string> frames = texts(t->get("name"));
            if (auto sequences = t->get("sequenceData").tableOr())
                for (std::size_t i = 1; i <= sequences->length(); ++i)
                    for (auto& f :
                         texts(sequences->at(static_cast<std::int64_t>(i)).asTable()->get("frameNames")))
                        frames.push_back(f);
            if (descriptor) {
                for (const auto& f : frames)
                    EXPECT_TRUE(descriptor->getFrameIndex(f))
                        << where << ": " << info.asString() << " has no " << f;
            }
        }
        // Goes down into every value and ends at those that are not tables. The path grows with
        // each step, so a failure names the spot, as in \"figure.params\".
        t->forEach([&](const Value& key, const Value& v) { checkSheets(v, where + "." + key.toString()); });
    }
};

TEST_F(OddOneOutData, EntriesItemsFigureAndArtAgree) {
    // Joins all item documents by id. If two documents carried the same id, the later one would
    // replace the earlier.
    std::map<std::string, TableRef> items;
    for (const char* document : ItemsManager::kItemDocuments) {
        auto list = readDocument(fs::path(ZUU_SOURCE_DIR) / document);
        ASSERT_TRUE(list) << document;
        list->forEach(
            [&](const Value&, const Value& v) { items[v.asTable()->get("id").toString()] = v.asTable(); });
    }
    auto configuration = readDocument(kData / "OddOneOutAvatarConfiguration.json");
    ASSERT_TRUE(configuration);
    auto paths = configuration->get("paths").asTable();
    checkSheets(configuration->get("avatar"), "figure");
    auto figure = Avatar::AvatarFactory::newAvatar(configuration->get("avatar").asTable());
    // Gives null both for a name without a path and for a path that ends at something other than a
    // level, so one check covers both.
    auto levelAt = [&](const std::string& name) -> std::shared_ptr<Avatar::AvatarLevel> {
        auto path = paths->get(name).tableOr();
        return path ? std::dynamic_pointer_cast<Avatar::AvatarLevel>(figure->getElementByPath(path))
                    : nullptr;
    };
    for (const char* name : {"Body", "BodyGroup", "HeadGroup", "Face"}) EXPECT_TRUE(levelAt(name)) << name;
    // The sequences the figure's looks play.
    const std::map<std::string, std::set<int>> sequences = {
        {"Mouth", {1, 8, 19, 23, 24}}, {"EyeLidLeft", {1, 2, 4, 12}}, {"EyeLidRight", {1, 2, 4, 12}}};
    for (const auto& [name, wanted] : sequences) {
        auto path = paths->get(name).tableOr();
        ASSERT_TRUE(path) << name;
        auto sprite = std::dynamic_pointer_cast<platform::display::Sprite>(figure->getElementByPath(path));
        ASSERT_TRUE(sprite) << name;
        for (int n : wanted) {
            // The name is read back after setting it, to show that the sprite accepted the
            // sequence. The frame count then rules out an empty one.
            sprite->setSequence(std::to_string(n));
            EXPECT_EQ(sprite->sequence(), std::to_string(n)) << name;
            EXPECT_GT(sprite->numFrames(), 0) << name << " " << n;
        }
    }

    // What an item draws: path name to the description shown there.
    auto drawing = [&](const std::vector<std::string>& ids) {
        // A later item replaces an earlier one on the same path. Of two items on \"Body\" only the
        // second is recorded, so two sets that differ just in the replaced item come out equal.
        std::map<std::string, std::string> shown;
        for (const auto& id : ids) {
            // Indexing the map adds a null item for an unknown id, so the ids must have been
            // checked first. The loop below does that before it calls this.
            auto item = items[id];
            for (const auto& name : texts(item->get("insertPaths")))
                shown[name] = platform::json::encode(item->get("elementInfo"));
        }
        return shown;
    };
    std::set<std::string> checked;
    int entries = 0;
    for (const auto& wave : Screens::ScreenMinigameOddOneOut::GameWaves::get())
        for (const auto& entry : wave.productSets) {
            ++entries;
            for (const auto* set : {&entry.common, &entry.odd})
                for (const auto& id : *set) {
                    ASSERT_TRUE(items.count(id)) << id << " is not in the items table";
                    // Many entries share items, so each item's art and paths are checked once, at
                    // its first use.
                    if (!checked.insert(id).second) continue;
                    auto item = items[id];
                    checkSheets(item->get("elementInfo"), id);
                    for (const char* field : {"insertPaths", "occupiesPaths"})
                        for (const auto& name : texts(item->get(field)))
                            EXPECT_TRUE(levelAt(name)) << id << ": " << name;
                    // Applies to items placed on the body and nowhere else. A body without a
                    // colour leaves the figure's tint as it was, so such an item would not show
                    // the intended colour.
                    if (texts(item->get("insertPaths")) == std::vector<std::string>{"Body"}) {
                        auto params = item->get("elementInfo").asTable()->get("params").tableOr();
                        EXPECT_TRUE(params && params->get("color").isTable())
                            << id << " draws a body without colour";
                    }
                }
            EXPECT_NE(drawing(entry.common), drawing(entry.odd)) << "entry " << entries;
        }
    // The entries of the eight waves add up to 52. A fixed sum also shows that the loops above
    // really ran.
    EXPECT_EQ(entries, 3 + 6 + 3 + 4 + 3 + 9 + 6 + 18);

    auto defaults = readDocument(kData / "Defaults" / "OddOneOutElementConfiguration.json");
    ASSERT_TRUE(defaults);
    // Counted so that an empty base look cannot pass unnoticed. The ids are the keys of the table,
    // and the values are ignored.
    int worn = 0;
    defaults->get("items").asTable()->forEach([&](const Value& id, const Value&) {
        ++worn;
        EXPECT_TRUE(items.count(id.toString())) << id.toString();
    });
    EXPECT_GT(worn, 0);
}

}  // namespace
