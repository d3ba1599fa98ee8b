// Every sound the house names, in its code and its data, is a sound of the catalogue, and the
// helpers that play a sound by its name find it under the catalogue's key.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenRoom1/AudioConfigActivity.hpp"
#include "Screens/ScreenScene.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Value;

// The names of sounds written in the house's sources and data documents. The minigames keep
// catalogues of their own (their folders, and the timed frame's countdown sounds); the
// catalogues' own files hold key names rather than the names code plays.
std::map<std::string, std::string> namedSounds() {
    const fs::path root = ZUU_SOURCE_DIR;
    const std::regex name("\"(k(SFX|BGM)[A-Za-z0-9_]*)\"");
    std::map<std::string, std::string> found;  // name -> the first file naming it
    auto scan = [&](const fs::path& file) {
        auto text = platform::Files::read(file);
        if (!text) return;
        for (std::sregex_iterator it(text->begin(), text->end(), name), end; it != end; ++it)
            found.emplace((*it)[1].str(), fs::relative(file, root).string());
    };
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".hpp")) continue;
        const std::string relative = fs::relative(p, root).string();
        if (relative.find("/ScreenMinigame") != std::string::npos ||
            relative.find("TimedArcadeFrame") != std::string::npos ||
            relative == "src/config/VXAudioConfig.cpp" ||
            relative == "src/Screens/ScreenRoom1/ActivitySounds.hpp")
            continue;
        scan(p);
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets" / "Data"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") scan(entry.path());
    return found;
}

class SoundNamesTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        (void)Screens::ScreenRoom1::AudioConfigActivity1::load();
        (void)Screens::ScreenRoom1::AudioConfigActivity2::load();
        (void)Screens::ScreenRoom1::AudioConfigActivity3::load();
    }
};

TEST_F(SoundNamesTest, EverySoundTheHouseNamesIsInTheCatalogue) {
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    const auto names = namedSounds();
    ASSERT_GT(names.size(), 30u) << "the walk found the house's sounds";
    for (const auto& [sound, file] : names) {
        const Value key = vxlibrary::global(sound);
        ASSERT_FALSE(key.isNil()) << sound << " (named in " << file << ") is no sound of the catalogue";
        std::vector<Value> keys = key.isTable() ? key.asTable()->listPart() : std::vector<Value>{key};
        EXPECT_FALSE(keys.empty()) << sound;
        for (const Value& k : keys)
            EXPECT_TRUE(catalogue->get(k).isTable()) << sound << " (named in " << file << ") has no entry";
    }
}

// The catalogue's keys are numbers unless debug keys are on: a helper that handed the name itself
// to the player would find nothing.
TEST_F(SoundNamesTest, TheHelpersPlayANameByItsKey) {
    ASSERT_TRUE(vxlibrary::global("kSFXGrow").isNumber()) << "release keys";
    platform::log::Capture log;
    Screens::playSounds({"kSFXButton1", "kSFXGrow", "kSFXCoin"});
    Screens::playSound("kSFXGrow");
    EXPECT_FALSE(log.contains("not found")) << log.text();
}

}  // namespace
