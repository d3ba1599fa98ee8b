// The catalogue: the twelve records in list order with their markers, every icon, tutorial picture
// and music key present in the built sheets and the sound catalogue, the lookup by scene file, and a
// list entry's tap that starts its minigame only once the list has gone.

#include <gtest/gtest.h>

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigamesData.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;

// Checks the minigame catalogue from three sides: its records and their lookup by scene file, the
// art and sounds those records name, and the callback of a list entry run against live scenes. The
// first two tests only read data, while the third opens the list through the fixture and moves the
// clock by hand to see when the queued start runs. Every test takes the catalogue from load(),
// which hands back one shared object.
class MinigamesDataTest : public test::MinigameFixture {};

TEST_F(MinigamesDataTest, TwelveEntriesInListOrderWithTheNewMarkerOnTheFirstTwo) {
    auto data = Screens::MinigamesData::load();
    ASSERT_EQ(data, Screens::MinigamesData::load()) << "built once";
    const auto& entries = data->minigamesSelectionData();
    ASSERT_EQ(entries.size(), 12u);
    const char* names[] = {"ZUU HOP", "BASKETZUU", "ODD ZUU OUT", "ZUU SLIDE", "ZUUBBLEGUM", "WHACK ZUU",
                           "BOWLING", "JUMPING",   "SORTING",     "MEMORY",    "MATCHING",   "BUBBLE POP"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        // The marker depends on position alone here: index 1, BASKETZUU, must have it and index 2,
        // ODD ZUU OUT, must not, so reordering the records breaks this check as well as the names.
        EXPECT_EQ(entries[i].hasNewMarker, i < 2) << names[i];
        EXPECT_TRUE(entries[i].buttonCallback);
    }
    for (const auto& record : data->records()) {
        const Screens::Metadata* found = data->minigamesMetadata(record.screenFile);
        ASSERT_TRUE(found) << record.screenFile;
        EXPECT_EQ(found->screenFile, record.screenFile);
        // The folder name appears twice in the scene file, so a folder "Abc" must give
        // "Screens.Abc.Abc".
        EXPECT_EQ(record.screenFile, "Screens." + record.folder + "." + record.folder);
        // Each folder's Metadata module gives the same record as a table.
        TableRef module = rt().modules().require("Screens." + record.folder + ".Metadata").tableOr();
        ASSERT_TRUE(module) << record.folder;
        EXPECT_EQ((*module)["gameTitle"], Value(record.gameTitle));
        EXPECT_EQ((*module)["screenFile"], Value(record.screenFile));
    }
    EXPECT_EQ(data->minigamesMetadata("Screens.Nothing.Nothing"), nullptr);
}

TEST_F(MinigamesDataTest, IconsTutorialsAndMusicExistInTheBuiltArtAndSoundCatalogue) {
    auto style = vxlibrary::VXStyle::current();
    TableRef sounds = vxlibrary::global("configVXAudio").tableOr();
    ASSERT_TRUE(sounds);
    for (const auto& record : Screens::MinigamesData::load()->records()) {
        EXPECT_NO_THROW((void)style->newImage(Value(record.icon()))) << record.iconFrame;
        EXPECT_NO_THROW(
            (void)style->newImage(Value(Table::record({{"name", record.tutorialImage},
                                                       {"imageSheet", record.tutorialImageSheet()},
                                                       {"sheetInfo", record.tutorialSheetInfo()}}))))
            << record.tutorialImage;
        // An empty key means a record without music. The skip stands after the picture checks so
        // that such a record still has its icon and tutorial picture tested.
        if (record.bgm.empty()) continue;
        const Value key = vxlibrary::global(record.bgm);
        ASSERT_FALSE(key.isNil()) << record.bgm;
        // The global named by the record holds either one sound key or a list of them. An empty
        // list has to fail on its own, since the loop below would pass without checking anything.
        if (TableRef list = key.tableOr()) {
            ASSERT_GT(list->length(), 0u);
            for (const Value& k : list->listPart()) EXPECT_TRUE(sounds->get(k).isTable()) << record.bgm;
        } else {
            EXPECT_TRUE(sounds->get(key).isTable()) << record.bgm;
        }
    }
    // Memory and Zuubblegum have the puzzle music, Basketzuu the minigame music, the rest none.
    auto data = Screens::MinigamesData::load();
    EXPECT_EQ(data->minigamesMetadata(Navigation::sceneFile("minigameMemoryScreen"))->bgm,
              "kBGMMinigamePuzzle");
    EXPECT_EQ(data->minigamesMetadata(Navigation::sceneFile("minigameBalloonScreen"))->bgm,
              "kBGMMinigamePuzzle");
    EXPECT_EQ(data->minigamesMetadata(Navigation::sceneFile("minigameBasketballScreen"))->bgm,
              "kBGMMinigame");
    EXPECT_EQ(data->minigamesMetadata(Navigation::sceneFile("minigameBubbleScreen"))->bgm, "");
}

TEST_F(MinigamesDataTest, ATapQueuesTheStartUntilTheListHasGone) {
    openList();
    const auto& entry = Screens::MinigamesData::load()->minigamesSelectionData().back();  // BUBBLE POP
    (*entry.buttonCallback)({Value(rt().scenes().overlay())});
    // The tap has only put one callback in the room's queue; the room itself is still there to be
    // asked.
    ASSERT_EQ(room()->overlayEndedCallbacks->length(), 1u);
    rt().advance(200);
    EXPECT_TRUE(room()) << "nothing starts while the list slides away";
    // With the 200 ms above this makes 1400 ms, by which time the list is gone, the queued start
    // has run and the pre-game scene has replaced the room.
    rt().advance(1200);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(current(), Navigation::sceneFile("preGameScreen"));
    EXPECT_EQ(room(), nullptr);
    EXPECT_EQ(room() ? room()->overlayEndedCallbacks->length() : 0u, 0u);
}

}  // namespace
