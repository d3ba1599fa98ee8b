/*
 * Checks the sound catalogue that the config publishes as global tables, once with debug keys and
 * once with release keys. Each test calls load first; after that, entry and list read what the
 * load left in the globals. A sound's global holds either one key or a list of keys for its
 * variants, and those keys lead into configVXAudio. The last test follows the entries on to real
 * files and has the audio platform open them.
 */
#include "config/VXAudioConfig.hpp"

#include <gtest/gtest.h>

#include <set>

#include "config/Constants.hpp"
#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::global;

namespace {

class VXAudioConfigTest : public test::RuntimeFixture {
  protected:
    // The debug flag must be in configVX before the loads that follow it, because it decides
    // whether the catalogue's keys come out as names or as numbers.
    void load(bool debug) {
        (void)config::Constants::load();
        vxlibrary::publish("configVX", Table::record({{"debug", debug}}));
        vxlibrary::VXUtil::load();
        (void)config::VXAudioConfig::load();
    }
    TableRef entry(const Value& key) {
        return vxlibrary::requireGlobalTable("configVXAudio")->get(key).tableOr();
    }
    std::vector<Value> list(const char* name) { return vxlibrary::requireGlobalTable(name)->listPart(); }
};

TEST_F(VXAudioConfigTest, DebugKeysAreTheirNamesAndTheEntriesCarryFileGroupsAndChannel) {
    load(true);
    EXPECT_EQ(global("kSFXButton1"), Value("kSFXButton1"));
    // A global's name and its key can differ even in debug: this one leads to the entry of its
    // third variant.
    EXPECT_EQ(global("kSFXSwipe"), Value("kSFXSwipe3"));
    EXPECT_EQ(global("kSFXNewHighscore"), Value("kSFXNewHighscore"));
    EXPECT_EQ(global("kCharacterEffectsSoundGroup"), Value("kCharacterEffectsSoundGroup"));
    EXPECT_EQ(global("kMinigamesSoundGroup"), Value("minigamesSoundGroup"));

    auto button = entry("kSFXButton1");
    ASSERT_TRUE(button);
    EXPECT_EQ((*button)["file"], Value("assets/Sounds/snd_button_wood_click.mp3"));
    EXPECT_EQ((*button)["groups"].asTable()->listPart(), std::vector<Value>{"generalSoundGroup"});
    EXPECT_EQ((*button)["channel"], Value());

    EXPECT_EQ(list("kSFXPoop"), (std::vector<Value>{"kSFXPoop1", "kSFXPoop2"}));
    auto poop = entry("kSFXPoop2");
    EXPECT_EQ((*poop)["file"], Value("assets/Sounds/snd_making_poo_02.mp3"));
    EXPECT_EQ((*poop)["channel"], Value(1));
    EXPECT_EQ((*poop)["groups"].asTable()->listPart(), std::vector<Value>{"characterSoundGroup"});
    EXPECT_EQ(list("kSFXCharacterSad").front(), Value("kSFXCharactersSad1"));
    EXPECT_EQ(list("kSFXRefuse").size(), 6u);
    // Variants made from the bare name are one key with debug on.
    EXPECT_EQ(list("kSFXCharacterJump"), std::vector<Value>(3, Value("kSFXCharacterJump")));

    auto music = entry("kBGMGame");
    EXPECT_EQ((*music)["isBackground"], Value(true));
    EXPECT_EQ((*music)["loops"], Value(-1));
    EXPECT_EQ(list("kBGMMinigame").size(), 3u);
    // The vector counts from zero, so this takes the second of the three minigame tunes.
    EXPECT_EQ((*entry(list("kBGMMinigame")[1]))["loops"], Value(-1));
}

TEST_F(VXAudioConfigTest, ReleaseKeysAreSmallDistinctNumbers) {
    load(false);
    // The set is ordered, so its first and last elements are the lowest and highest number. With N
    // distinct whole keys, a lowest of 1 and a highest of N leave no gap.
    std::set<double> keys;
    std::size_t entries = 0;
    vxlibrary::requireGlobalTable("configVXAudio")->forEach([&](const Value& key, const Value&) {
        ++entries;
        if (key.isNumber()) keys.insert(key.asNumber());
    });
    EXPECT_EQ(keys.size() + 3, entries);  // all but the three text keys
    EXPECT_EQ(*keys.begin(), 1);
    EXPECT_EQ(*keys.rbegin(), static_cast<double>(keys.size()));
    // The three variants that share one key in debug must each have their own here; the set would
    // drop duplicates.
    auto jump = list("kSFXCharacterJump");
    EXPECT_EQ(std::set<Value>(jump.begin(), jump.end()).size(), 3u);
}

// The build synthesises a sound for every file of the catalogue; the player finds each by the
// catalogue's name and the platform can decode it.
TEST_F(VXAudioConfigTest, EveryFileOfTheCatalogueIsShippedAndDecodes) {
    load(false);
    std::size_t files = 0;
    vxlibrary::requireGlobalTable("configVXAudio")->forEach([&](const Value& key, const Value& e) {
        auto name = (*e.asTable())["file"].asString();
        auto path = rt().files().folder(platform::Folder::Resource) / name;
        // The catalogue says .mp3 but the shipped file is a .wav, so snd_button_wood_click.mp3 is
        // looked up as snd_button_wood_click.wav.
        path.replace_extension(".wav");
        // A failed ASSERT leaves only this lambda. The walk goes on to the next entry, and the
        // skipped increment makes the final count fall short too.
        ASSERT_TRUE(platform::Files::exists(path)) << key.toString() << " " << name;
        auto sound = (*e.asTable())["isBackground"].truthy() ? rt().audio().loadStream(path)
                                                             : rt().audio().loadSound(path);
        ASSERT_TRUE(sound) << name;
        EXPECT_GT(sound->durationMs(), 50) << name;
        ++files;
    });
    EXPECT_EQ(files, config::VXAudioConfig::soundFiles().size());
}

}  // namespace
