// The room background's equip protocol: the phases in order, refusals that change nothing, trials
// that never reach the worn set or the file, and the save record's default copied on first use.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Screens/ScreensBackground.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreensBackground;

// Exercises the room background on a picture of just three paths, with items built in memory. Each
// notification the background posts becomes an "id phase" string, so a test can compare whole
// sequences, while the number of children under a path shows what is really drawn. The worn set,
// the trial set and the save file are checked separately, because a trial may change the drawing
// but neither of the others. The last test leaves the small picture aside and uses the shipped
// data.
constexpr const char* kAssemble = R"({
  "avatar": {"elements": [
    {"id": "kAvatarElementAvatar", "name": "Wall", "params": {"elements": []}},
    {"id": "kAvatarElementAvatar", "name": "Floor", "params": {"elements": []}},
    {"id": "kAvatarElementAvatar", "name": "Deco", "params": {"elements": []}}]},
  "paths": {"Wall": ["Wall"], "Floor": ["Floor"], "Deco": ["Deco"]}
})";

// The insert paths are where the item draws; the occupied paths are claimed without drawing. Both
// lists are always present, even when empty, and the element is the same 10 by 10 rectangle for
// every item.
TableRef item(const std::string& id, const std::string& category, std::vector<std::string> inserts,
              std::vector<std::string> occupies = {}) {
    auto list = [](const std::vector<std::string>& names) {
        auto t = Table::make();
        for (const auto& n : names) t->append(n);
        return t;
    };
    return Table::record(
        {{"id", id},
         {"category", category},
         {"insertPaths", list(inserts)},
         {"occupiesPaths", list(occupies)},
         {"elementInfo", Table::record({{"id", "kAvatarElementRect"},
                                        {"params", Table::record({{"width", 10}, {"height", 10}})}})}});
}

class ScreensBackgroundTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        // Has to exist before make() creates a background, which names this file as its picture.
        ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "Assemble.json", kAssemble));
        // The items are chosen to collide: "big" meets "floor" on one path and "deco" or "claim"
        // on the other, the two walls share a path, and "stray" names a path that kAssemble does
        // not have.
        items = {{"wall1", item("wall1", "kSkinCategoryWall", {"Wall"})},
                 {"wall2", item("wall2", "kSkinCategoryWall", {"Wall"})},
                 {"floor", item("floor", "kSkinCategoryFloor", {"Floor"})},
                 // Draws on the floor and claims the decoration path.
                 {"big", item("big", "kSkinCategoryFloorDeco", {"Floor"}, {"Deco"})},
                 {"deco", item("deco", "kSkinCategoryWallDeco", {"Deco"})},
                 {"claim", item("claim", "kSkinCategoryWallDeco", {}, {"Deco"})},
                 {"stray", item("stray", "kSkinCategoryRug", {"Nowhere"})}};
        listener = platform::makeFunction([this](const platform::Values& args) {
            // The second argument carries the item and the phase; a post without a table there is
            // ignored.
            TableRef p = args.size() > 1 ? args[1].tableOr() : nullptr;
            if (p)
                phases.push_back((*(*p)["item"].asTable())["id"].asString() + " " + (*p)["phase"].asString());
        });
        vxlibrary::VXNotification::shared()->registerHandler(Screens::kBackgroundNotification, {}, listener);
    }
    std::shared_ptr<ScreensBackground> make(const std::string& saved) {
        // The save has to be on disk before create() below. EXPECT is used because the ASSERT
        // macros return without a value and cannot stand in a function that returns a pointer.
        EXPECT_TRUE(platform::Files::writeAtomic(dataDir() / "Room.json", saved));
        ScreensBackground::Params p;
        p.assembleFileName = "Assemble.json";
        p.assembleFileDirectory = platform::Folder::Documents;
        p.saveFileName = "Room.json";
        p.itemForID = [this](const std::string& id) -> TableRef {
            auto it = items.find(id);
            return it == items.end() ? nullptr : it->second;
        };
        auto made = ScreensBackground::create(p);
        // Putting on the saved items may post phases of its own; clearing them lets a test see
        // only what it causes.
        phases.clear();
        return made;
    }
    // The path must exist and be a group, as the cast is unchecked. A worn item with one insert
    // path counts as one child.
    std::size_t drawn(ScreensBackground& b, const char* path) {
        return std::static_pointer_cast<platform::display::Group>(b.getElementByPath(b.pathNamed(path)))
            ->numChildren();
    }
    std::map<std::string, TableRef> items;
    std::vector<std::string> phases;
    platform::FunctionRef listener;
};

TEST_F(ScreensBackgroundTest, EachOperationPostsItsPhasesInOrder) {
    auto b = make(R"({"items": {"wall1": true, "deco": true}, "note": "kept"})");
    ASSERT_EQ(drawn(*b, "Wall"), 1u);
    const std::vector<std::string> none;
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> expected;
    };
    // The cases share one background and each starts from what the last one left, so their order
    // matters. From wall1 and deco, wall2 replaces wall1, then big replaces deco and holds Floor
    // and Deco. The trial of deco only hides big, with no didUnequipItem, and ending it takes big
    // fully off and on before deco goes. The two refusals post nothing, and the last case leaves
    // wall2 alone.
    const std::vector<Case> cases = {
        {"equipping takes the occupant off first",
         [&] { b->equipItem(items["wall2"]); },
         {"wall1 didRemoveItem", "wall1 didUnequipItem", "wall2 didInsertItem", "wall2 didEquipItem"}},
        {"an occupant of one shared path goes from all its paths",
         [&] { b->equipItem(items["big"]); },
         {"deco didRemoveItem", "deco didUnequipItem", "big didInsertItem", "big didEquipItem"}},
        {"re-equipping a worn item takes it off and on",
         [&] { b->equipItem(items["big"]); },
         {"big didRemoveItem", "big didUnequipItem", "big didInsertItem", "big didEquipItem"}},
        {"a trial hides the occupant of each covered path",
         [&] { b->previewItem(items["deco"]); },
         {"big didRemoveItem", "deco didInsertItem", "deco didPreviewItem"}},
        {"ending the trial puts the occupant on again",
         [&] { b->unpreviewItem(items["deco"]); },
         {"big didRemoveItem", "big didUnequipItem", "big didInsertItem", "big didEquipItem",
          "deco didRemoveItem", "deco didUnpreviewItem"}},
        {"a wall is not taken off without force", [&] { EXPECT_FALSE(b->unequipItem(items["wall2"])); },
         none},
        {"an item on a path the picture lacks is refused whole",
         [&] { EXPECT_FALSE(b->equipItem(items["stray"])); }, none},
        {"taking off an item",
         [&] { b->unequipItem(items["big"]); },
         {"big didRemoveItem", "big didUnequipItem"}},
    };
    // Set up before the loop so that it catches the warning from the refused "stray" case, which
    // is looked for afterwards.
    platform::log::Capture capture;
    for (const auto& c : cases) {
        phases.clear();
        c.run();
        EXPECT_EQ(phases, c.expected) << c.name;
    }
    EXPECT_NE(
        capture.text().find("WARNING : ScreensBackground : equipItem - path Nowhere of item stray does not "
                            "exist in the background"),
        std::string::npos);
    EXPECT_EQ(drawn(*b, "Floor"), 0u) << "the floor stays empty once big is off";
    EXPECT_EQ((*b->equipedItems())["wall2"], Value(true));
    EXPECT_TRUE((*b->equipedItems())["big"].isNil());
}

TEST_F(ScreensBackgroundTest, AnOccupyingItemClaimsPathsWithoutDrawing) {
    auto b = make(R"({"items": {"deco": true}})");
    ASSERT_TRUE(b->equipItem(items["claim"]));
    // Zero proves two things: deco's picture has gone, and claim, which has no insert path, added
    // none.
    EXPECT_EQ(drawn(*b, "Deco"), 0u);
    EXPECT_EQ(b->getItemOnPath(b->pathNamed("Deco")), items["claim"]);
    EXPECT_TRUE((*b->equipedItems())["deco"].isNil());
    EXPECT_EQ((*b->equipedItems())["claim"], Value(true));
}

TEST_F(ScreensBackgroundTest, TrialsChangeOnlyTheDrawingAndAreNeverSaved) {
    auto b = make(R"({"items": {"floor": true}, "note": "kept"})");
    ASSERT_TRUE(b->previewItem(items["deco"]));  // a free path
    // This trial covers Floor, where floor is worn, and Deco, where the trial of deco already
    // stands.
    ASSERT_TRUE(b->previewItem(items["big"]));   // over the worn floor
    EXPECT_EQ(b->getItemOnPath(b->pathNamed("Floor")), items["floor"]);
    EXPECT_TRUE((*b->equipedItems())["big"].isNil());
    // Saved while both trials are still up, so a save taken from the drawing instead of the worn
    // set would show deco or big in the file.
    b->save();
    auto saved = platform::json::decode(*platform::Files::read(dataDir() / "Room.json")).value.asTable();
    // Comparing the whole encoded object also rules out extra keys, such as a trial stored as
    // false.
    EXPECT_EQ(platform::json::encode((*saved)["items"]), R"({"floor":true})");
    // A field that has nothing to do with items survives the rewrite.
    EXPECT_EQ((*saved)["note"], Value("kept"));
    b->restoreItems();
    EXPECT_EQ(drawn(*b, "Deco"), 0u) << "a trial on a free path leaves it empty";
    EXPECT_EQ(drawn(*b, "Floor"), 1u);
    EXPECT_EQ(b->previewedItems()->keys().size(), 0u);
}

TEST_F(ScreensBackgroundTest, AMissingSaveFileIsMadeFromTheShippedDefault) {
    ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
    ScreensBackground::Params p;
    // Only the save name is given; the picture and the item lookup stay at the defaults of Params.
    // The product database is copied first.
    p.saveFileName = "BackgroundScreenRoom2.json";
    auto b = ScreensBackground::create(p);
    auto text = platform::Files::read(dataDir() / "BackgroundScreenRoom2.json");
    ASSERT_TRUE(text);
    auto shipped = platform::json::decode(*text).value.asTable();
    // Pins one known id, since the loop below would pass without checking anything if the item
    // table were empty.
    EXPECT_EQ((*(*shipped)["items"].asTable())["kFloorDeco1Color01"], Value(true));
    // Every shipped decoration is worn: each of its paths has it as occupant.
    for (const auto& id : (*shipped)["items"].asTable()->keys())
        EXPECT_EQ(b->equipedItems()->get(id), Value(true)) << id.toString();
    EXPECT_GT(drawn(*b, "FloorDeco"), 0u);
    EXPECT_GT(drawn(*b, "Wall"), 0u);
}

}  // namespace
