// The registry's rows are the minigames: each row's scene is registered under the scene file its
// global names, its sound table loads with every file in the built sounds; the one loader gives each
// table's options their entries; and no file of the game, its tools or its build outside the
// minigame folders and the registry names a minigame's folder or scene-file global.

#include "Screens/MinigameRegistry.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Screens/MinigameSoundLoader.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace {

namespace fs = std::filesystem;
using platform::TableRef;
using platform::Value;
namespace Registry = Screens::MinigameRegistry;
namespace Sounds = Screens::MinigameSoundTable;

class MinigameRegistryTest : public test::RuntimeFixture {};

TEST_F(MinigameRegistryTest, EveryRowHasItsSceneFileItsSoundTableAndItsArt) {
    zuu::startupThrough(rt(), "Utils");
    const fs::path resources = rt().files().folder(platform::Folder::Resource);
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    std::set<std::string> folders, names;
    for (const auto& row : Registry::kRows) {
        EXPECT_TRUE(folders.insert(row.folder).second) << row.folder;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(fs::is_directory(fs::path(ZUU_SOURCE_DIR) / "src/Screens" / row.folder)) << row.folder;
        const std::string folder = std::string("Screens.") + row.folder + ".";
        const std::string file = folder + row.folder;
        EXPECT_EQ(vxlibrary::global(std::string(row.fileGlobal) + "LuaFile"), Value(file));
        if (row.folderGlobal) {
            EXPECT_EQ(vxlibrary::global(std::string(row.fileGlobal) + "Folder"), Value(folder));
        }
        EXPECT_TRUE(rt().modules().hasFactory(file)) << file;
        if (row.resources) {
            const std::string art = std::string(row.folder).substr(std::string("Screen").size());
            EXPECT_TRUE(fs::is_directory(resources / "assets/Minigames" / art)) << art;
        }

        ASSERT_TRUE(row.sounds) << row.folder;
        const auto keys = Screens::loadSoundTable(*row.sounds);
        ASSERT_EQ(keys.size(), row.sounds->entries.size()) << row.folder;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto& entry = row.sounds->entries[i];
            if (!entry.global.empty()) {
                EXPECT_EQ(vxlibrary::global(entry.global), keys[i]) << entry.global;
            }
            ASSERT_EQ(keys[i].isTable(), entry.isList()) << entry.sounds[0].keyName;
            for (std::size_t k = 0; k < entry.count; ++k) {
                const Value key =
                    entry.isList() ? keys[i].asTable()->at(static_cast<std::int64_t>(k) + 1) : keys[i];
                TableRef record = catalogue->get(key).tableOr();
                ASSERT_TRUE(record) << entry.sounds[k].keyName;
                auto path = resources / (*record)["file"].stringOr("");
                path.replace_extension(".wav");
                EXPECT_TRUE(platform::Files::exists(path)) << entry.sounds[k].file;
            }
        }
        EXPECT_EQ(vxlibrary::global(row.sounds->group), Value(std::string(row.sounds->group)));
        // A second load, as the scene's next visit makes, hands back the same keys.
        EXPECT_EQ(Screens::loadSoundTable(*row.sounds), keys) << row.folder;
    }
    EXPECT_EQ(folders.size(), 12u);
    EXPECT_EQ(Registry::kSoundTables.size(), 12u);
}

// Every option of an entry, on a table of its own: where the key goes, its groups and its list mode.
TEST_F(MinigameRegistryTest, TheLoaderGivesEachEntryWhatItsOptionsSay) {
    static constexpr Sounds::Entry kEntries[] = {
        {"testList", {{"testA1", "a1.mp3"}, {"testA2", "a2.mp3"}}, {.sequential = true, .sfx = true}},
        {"", {{"testKept", "kept.mp3"}}, {.ownGroup = "testOwnGroup"}},
        {"testOther", {{"testB", "b.mp3"}}, {.group = "testOtherGroup"}},
        {"testFixed", {{"testFixedKey", "fixed.mp3"}}, {.fixedKeys = true}},
    };
    static constexpr Sounds::Table kTable{"testSoundGroup", kEntries};
    vxlibrary::VXUtil::load();
    // Nothing is added without the catalogue or the sounds folder, and a later load is tried again.
    EXPECT_ANY_THROW((void)Screens::loadSoundTable(kTable));
    EXPECT_TRUE(vxlibrary::global("testSoundGroup").isNil());
    vxlibrary::publish("soundsResourcesFolder", "snd/");
    auto catalogue = platform::Table::make();
    vxlibrary::publish("configVXAudio", Value(catalogue));

    const auto keys = Screens::loadSoundTable(kTable);
    ASSERT_EQ(keys.size(), 4u);
    auto groupsOf = [&](const Value& key) {
        std::vector<Value> out;
        if (TableRef record = catalogue->get(key).tableOr()) out = (*record)["groups"].asTable()->listPart();
        return out;
    };
    TableRef list = vxlibrary::global("testList").tableOr();
    ASSERT_TRUE(list);
    EXPECT_EQ(Value(list), keys[0]);
    EXPECT_EQ(list->length(), 2u);
    EXPECT_EQ((*list)["mode"], Value("sequentialLoop"));
    TableRef first = catalogue->get(list->at(1)).tableOr();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["file"], Value("snd/a1.mp3"));
    EXPECT_EQ((*first)["mediaAPIType"], Value("sfx"));
    EXPECT_EQ(groupsOf(list->at(1)), (std::vector<Value>{"minigamesSoundGroup", "testSoundGroup"}));

    EXPECT_FALSE(keys[1].isTable());
    EXPECT_EQ(groupsOf(keys[1]),
              (std::vector<Value>{"minigamesSoundGroup", "testSoundGroup", "testOwnGroup"}));
    EXPECT_TRUE((*catalogue->get(keys[1]).tableOr())["mediaAPIType"].isNil());

    EXPECT_EQ(vxlibrary::global("testOther"), keys[2]);
    EXPECT_EQ(groupsOf(keys[2]), (std::vector<Value>{"minigamesSoundGroup", "testOtherGroup"}));
    EXPECT_EQ(vxlibrary::global("testFixed"), Value("testFixedKey"));
    EXPECT_EQ(vxlibrary::global("testSoundGroup"), Value("testSoundGroup"));
}

// The folders' names and their scene-file globals, written outside the folders and the registry.
TEST(MinigameRegistrySourcesTest, NoFileOutsideTheMinigameFoldersAndTheRegistryNamesAMinigame) {
    const fs::path root = ZUU_SOURCE_DIR;
    const std::regex named(R"(ScreenMinigame[A-Z0-9]|"minigame[A-Z][A-Za-z0-9]*Screen)");
    // Known: the style gallery showing Bubble Pop's own control, and the tool that writes Matching's
    // own end-to-end script.
    const std::set<std::string> known = {"src/Galleries/StyleGalleryControls.cpp",
                                         "tools/scripts/WriteMatchingScript.cpp"};
    std::vector<std::string> files = {"CMakeLists.txt"};
    for (const char* top : {"src", "tools", "scripts", "cmake"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (relative.rfind("src/Screens/ScreenMinigame", 0) == 0) continue;
            files.push_back(relative);
        }
    }
    ASSERT_GT(files.size(), 500u) << "the walk found the sources";
    std::vector<std::string> naming;
    for (const auto& relative : files) {
        if (relative == "src/Screens/MinigameRegistry.hpp" || known.count(relative)) continue;
        auto text = platform::Files::read(root / relative);
        if (text && std::regex_search(*text, named)) naming.push_back(relative);
    }
    EXPECT_TRUE(naming.empty()) << "name a minigame outside its folder: " << ::testing::PrintToString(naming);
}

}  // namespace
