/*
 * Plays sounds through the audio service on the runtime's device and checks picks, channels,
 * mutes, stored switches, disposal and warnings. The catalogue is a live table: tests add entries
 * after it has been published, and the service finds them when a key is used. The service keeps
 * its own record of which channel plays which key, so many checks compare that record with the
 * device's state. A restart keeps the settings on disk but starts with an empty catalogue, so
 * entries have to be added again.
 */
#include "vxlibrary/VXAudio.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXAudio;

namespace {

// The catalogues here name the build's generated sounds by their catalogue names (".mp3"); every
// sound that must still be playing when looked at loops forever, since the device plays in real time.
class VXAudioTest : public test::StoredStateFixture {
  protected:
    // The base fills in its options first and just the resource folder is replaced here; options_
    // then keeps the finished set, folder included.
    void customise(platform::RuntimeOptions& o) override {
        StoredStateFixture::customise(o);
        o.resourceFolder = ZUU_TEST_RESOURCE_DIR;
        options_ = o;
    }
    void SetUp() override {
        StoredStateFixture::SetUp();
        start();
    }
    // The settings document and a catalogue of its own; the service itself loads on first use.
    void start() {
        // The defaults are published before the settings document loads. The log is cleared last,
        // so that nothing printed during the set-up counts in a test that compares whole logs.
        publishSettingsDefaults();
        (void)vxlibrary::VXSettingsFile::load();
        catalogue = Table::make();
        vxlibrary::publish("configVXAudio", catalogue);
        log.clear();
    }
    // The catalogue and the settings have to be set up again after the base's restart, since start
    // is what publishes them.
    void restart() {
        StoredStateFixture::restart();
        start();
    }
    // Fetched anew at each use, so that after restart() no test goes on with the earlier service.
    std::shared_ptr<VXAudio> audio() { return VXAudio::load(); }
    platform::audio::Audio& device() { return rt().audio(); }

    // An effect in group "general" playing snd_get_coin_01, looping forever, with the extra fields.
    void add(const Value& key, std::initializer_list<std::pair<Value, Value>> extra = {},
             const char* file = "snd_get_coin_01.mp3") {
        auto entry = Table::record({{"file", std::string("assets/Sounds/") + file},
                                    {"groups", Table::list({"general"})},
                                    {"loops", -1}});
        // The extra fields go in last and replace the defaults above, so passing "groups" gives
        // the sound those groups instead of "general".
        for (const auto& [k, v] : extra) entry->set(k, v);
        catalogue->set(key, entry);
    }
    // Plays the list n times and gives the keys picked, stopping each play at once (which keeps picks).
    std::vector<std::string> picks(const TableRef& list, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            auto played = audio()->playSound(list);
            // A failed play ends the loop, and the caller then gets fewer than n keys.
            if (!played || !played->channel) {
                ADD_FAILURE() << "play " << i << " failed";
                break;
            }
            // The key is read before the stop, because stopping a channel clears its key.
            out.push_back(audio()->channelKey(played->channel).asString());
            (void)audio()->stopChannels({played->channel});
        }
        return out;
    }
    TableRef settingsOnDisk() { return document(vxlibrary::VXSettingsFile::kFileName); }

    TableRef catalogue;
    platform::log::Capture log;
};

TEST_F(VXAudioTest, RandomVariantsNeverRepeatTheLastPickAndFollowTheSeed) {
    for (const char* k : {"a", "b", "c", "d"}) add(k);
    // Loading up front keeps the "was not loaded" warning away, which the empty log at the end of
    // the test depends on.
    for (const char* k : {"a", "b", "c", "d"}) (void)audio()->loadSound(k);

    rt().random().seed(7);
    auto four = picks(Table::list({"a", "b", "c", "d"}), 60);
    ASSERT_EQ(four.size(), 60u);
    for (std::size_t i = 1; i < four.size(); ++i) EXPECT_NE(four[i], four[i - 1]) << i;
    EXPECT_EQ(std::set<std::string>(four.begin(), four.end()).size(), 4u);
    // The same seed gives the same picks for a fresh list.
    rt().random().seed(7);
    EXPECT_EQ(picks(Table::list({"a", "b", "c", "d"}), 60), four);

    // With two variants and no repeats, only the first pick is left to chance; the other eight
    // must alternate.
    auto two = picks(Table::list({"a", "b"}), 9);
    for (std::size_t i = 1; i < two.size(); ++i) EXPECT_NE(two[i], two[i - 1]);
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(VXAudioTest, SequentialLoopPlaysInTurnAndStoppingRestartsIt) {
    for (const char* k : {"a", "b", "c"}) add(k);
    auto list = Table::list({"a", "b", "c"});
    // The mode is a named field on the list itself, beside its numbered entries.
    list->set("mode", "sequentialLoop");
    EXPECT_EQ(picks(list, 5), (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    (void)audio()->stopSound(list);
    EXPECT_EQ(picks(list, 2), (std::vector<std::string>{"a", "b"}));
    // A plain key that the list picked clears the list's pick too.
    (void)audio()->stopSound("b");
    // The last pick was "b", so without the reset this play would give "c".
    EXPECT_EQ(picks(list, 1), std::vector<std::string>{"a"});
}

TEST_F(VXAudioTest, MusicListKeepsItsLoopingTrackUntilTheListIsStopped) {
    for (const char* k : {"m1", "m2", "m3"}) add(k, {{"isBackground", true}});
    auto list = Table::list({"m1", "m2", "m3"});
    auto first = picks(list, 4);
    // Each play was stopped by its channel and the track still stayed the same: stopping a channel
    // does not end the list's choice, while stopping the list does.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 1u);
    (void)audio()->stopSound(list);
    rt().random().seed(3);
    // The new choice may be any of the three tracks, the former one included. What matters is that
    // it is kept in its turn.
    auto next = picks(list, 3);
    EXPECT_EQ(std::set<std::string>(next.begin(), next.end()).size(), 1u);
}

TEST_F(VXAudioTest, MuteWinsOverPlayForEveryGroupOfTheKey) {
    // The sound is in two groups, and muting either of them is enough to silence it.
    add("voice", {{"groups", Table::list({"general", "pet"})}});
    auto played = audio()->playSound("voice");
    ASSERT_TRUE(played && played->channel);
    audio()->muteGroup("pet");  // stops the group's keys first
    EXPECT_FALSE(device().isChannelActive(played->channel));
    EXPECT_EQ(audio()->channelKey(played->channel), Value());
    EXPECT_FALSE(audio()->playSound("voice"));  // "general" is not muted, "pet" is
    audio()->unmuteGroup("pet");
    played = audio()->playSound("voice");
    ASSERT_TRUE(played && played->channel);
    audio()->muteGroup("general", true);  // dontStop: what plays goes on, nothing new starts
    EXPECT_TRUE(device().isChannelActive(played->channel));
    EXPECT_FALSE(audio()->playSound("voice"));
    EXPECT_TRUE(audio()->isGroupMuted("general"));
}

TEST_F(VXAudioTest, SwitchesPersistAndSwitchingOffStopsWhatTheyGovern) {
    add("fx");
    add("music", {{"isBackground", true}}, "snd_bgm_house.mp3");
    EXPECT_TRUE(audio()->getEnableSfx());  // a fresh install: both on
    EXPECT_TRUE(audio()->getEnableBgm());
    auto fx = audio()->playSound("fx");
    auto music = audio()->playSound("music");
    ASSERT_TRUE(fx && fx->channel && music && music->channel);

    // The effects switch governs sounds without isBackground, so the music must keep playing.
    audio()->setEnableSfx(false);
    EXPECT_FALSE(device().isChannelActive(fx->channel));
    EXPECT_TRUE(device().isChannelActive(music->channel));
    EXPECT_FALSE(audio()->playSound("fx"));
    EXPECT_EQ((*settingsOnDisk())[VXAudio::kSfxSetting], Value(false));

    // Without a change and without force nothing is written; force writes.
    writeFile(documentPath(vxlibrary::VXSettingsFile::kFileName), R"({"marker": 1})");
    audio()->setEnableSfx(false);
    // The marker would be gone if the document had been rewritten. The forced call below then has
    // to put back the setting, which the marker document does not hold.
    EXPECT_EQ((*settingsOnDisk())["marker"], Value(1));
    audio()->setEnableSfx(false, true);
    EXPECT_EQ((*settingsOnDisk())[VXAudio::kSfxSetting], Value(false));

    audio()->setEnableBgm(false);
    EXPECT_FALSE(device().isChannelActive(music->channel));
    EXPECT_FALSE(audio()->playSound("music"));

    // Both switches were stored as off, so the new service must read them from disk and not fall
    // back to the defaults.
    restart();
    EXPECT_FALSE(audio()->getEnableSfx());
    EXPECT_FALSE(audio()->getEnableBgm());
    audio()->setEnableBgm(true);
    EXPECT_EQ((*settingsOnDisk())[VXAudio::kBgmSetting], Value(true));
    // The restart gave the test an empty catalogue, so the entry is added once more.
    add("music", {{"isBackground", true}}, "snd_bgm_house.mp3");
    EXPECT_TRUE(audio()->playSound("music")->channel);
}

TEST_F(VXAudioTest, ChannelsOfTheEntryVolumesAndFadesOut) {
    add("busy", {{"channel", 2}});
    // A list of channels is tried in order: 2 is taken by "busy", so the first play gets 3 and the
    // second finds nothing free.
    add("listed", {{"channel", Table::list({2, 3})}});
    ASSERT_EQ(audio()->playSound("busy")->channel, 2);
    EXPECT_EQ(audio()->playSound("listed")->channel, 3);  // 2 is busy
    // A play that finds no channel still returns a result, with channel 0 and a warning. A muted,
    // switched-off or unknown sound returns no result at all.
    EXPECT_EQ(audio()->playSound("listed")->channel, 0);  // both are
    EXPECT_TRUE(log.contains("WARNING : VXAudio : playSound - the platform could not play 'listed'!"));
    // The failed play leaves no trace in the service's record of channels.
    EXPECT_EQ(audio()->channelsOf("listed"), std::vector<int>{3});

    add("soft");
    const int soft = audio()->playSound("soft", 0.5)->channel;
    audio()->setSoundVolume("soft", 0.9);
    EXPECT_DOUBLE_EQ(device().volume(soft), 0.9);
    EXPECT_DOUBLE_EQ(device().maxVolume(soft), 0.5);  // never above the play's volume

    add("fading", {{"fadeout", 400}});
    const int fading = audio()->playSound("fading")->channel;
    // The second argument asks for the sound to be disposed of. The entry's fadeout of 400 makes
    // this stop begin a fade, so no channel counts as stopped yet and the disposal is put off.
    auto stopped = audio()->stopSound("fading", true);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->count, 0);
    EXPECT_TRUE(audio()->soundIsLoaded("fading"));  // still fading: kept
    // The service forgets the channel as soon as the fade begins. This is why the second stop
    // finds no user of the sound and can dispose of it.
    EXPECT_EQ(audio()->channelKey(fading), Value());
    (void)audio()->stopSound("fading", true);  // no channel of the service plays it any more
    EXPECT_FALSE(audio()->soundIsLoaded("fading"));

    auto all = audio()->stopAll();
    // The fading sound is not counted, since its channel lost its key when the fade began.
    EXPECT_EQ(all.count, 3);  // busy, listed, soft
    EXPECT_TRUE(all.success);
    EXPECT_EQ(device().freeChannels(), device().totalChannels());
}

TEST_F(VXAudioTest, GroupsLoadPauseResumeAndStopTogether) {
    add("g1", {{"groups", Table::list({"games"})}});
    // "g2" is in both groups and "other" only in "general", so acting on "games" must reach the
    // first two sounds and leave the third alone.
    add("g2", {{"groups", Table::list({"games", "general"})}});
    add("other");
    catalogue->set("disableMixMode", false);  // a flag of the catalogue, not an entry
    audio()->loadSoundGroup("games");
    EXPECT_TRUE(audio()->soundIsLoaded("g1") && audio()->soundIsLoaded("g2"));
    EXPECT_FALSE(audio()->soundIsLoaded("other"));
    // Null is also what a failed load returns, so a caller that needs to tell the two apart has to
    // ask soundIsLoaded.
    EXPECT_EQ(audio()->loadSound("g1"), nullptr);  // loaded already
    const int c1 = audio()->playSound("g1")->channel, c2 = audio()->playSound("g2")->channel;
    const int c3 = audio()->playSound("other")->channel;
    EXPECT_TRUE(log.contains("playing sound was not loaded (will load sound title: 'other')"));
    // The group load covered "g1" and "g2", which leaves a single late load to warn about.
    EXPECT_EQ(log.count("was not loaded"), 1u);

    audio()->pauseGroup("games");
    EXPECT_TRUE(device().isChannelPaused(c1) && device().isChannelPaused(c2));
    EXPECT_TRUE(device().isChannelPlaying(c3));
    audio()->resumeGroup("games");
    EXPECT_TRUE(device().isChannelPlaying(c1) && device().isChannelPlaying(c2));
    audio()->stopGroup("games", true);
    EXPECT_FALSE(device().isChannelActive(c1) || device().isChannelActive(c2));
    EXPECT_FALSE(audio()->soundIsLoaded("g1"));  // disposed: the next play loads again
    EXPECT_TRUE(device().isChannelActive(c3));

    // Channel 30 carries no sound of the service, so it adds nothing to the count and raises no
    // error.
    EXPECT_EQ(audio()->pauseChannels({c3, 30}).count, 1);
    EXPECT_EQ(audio()->resumeChannels({c3}).count, 1);
    EXPECT_EQ(audio()->stopChannels({c3}).count, 1);
    EXPECT_EQ(audio()->channelKey(c3), Value());
}

// Files examined ahead load as they would have been looked for at the load: the same sounds, the
// same lengths, and the same warning for one that is not there.
TEST_F(VXAudioTest, GroupsExaminedAheadLoadTheSameSounds) {
    add("coin", {{"groups", Table::list({"games"})}});
    add("check", {{"groups", Table::list({"games"})}}, "snd_achievement_check.mp3");
    add("gone", {{"groups", Table::list({"games"})}}, "snd_not_there.mp3");
    // A group that no entry belongs to is accepted and changes nothing.
    audio()->examineGroupsAhead({"games", "none such"});
    audio()->loadSoundGroup("games");
    EXPECT_TRUE(audio()->soundIsLoaded("coin") && audio()->soundIsLoaded("check"));
    EXPECT_FALSE(audio()->soundIsLoaded("gone"));
    // Kept before any sound is played, so that it holds only what the group load printed.
    const std::string warned = log.text();
    ASSERT_NE(warned.find("snd_not_there"), std::string::npos) << warned;
    // The catalogue names ".mp3" files while the generated sounds are ".wav". Each length is
    // therefore compared with the same ".wav" loaded straight from the device.
    for (const auto& [key, file] :
         {std::pair{"coin", "snd_get_coin_01.wav"}, {"check", "snd_achievement_check.wav"}}) {
        auto played = audio()->playSound(key);
        ASSERT_TRUE(played && played->source) << key;
        auto plain =
            device().loadSound(std::filesystem::path(ZUU_TEST_RESOURCE_DIR) / "assets/Sounds" / file);
        ASSERT_TRUE(plain) << file;
        // Without this check two lengths of zero would pass as equal.
        EXPECT_GT(plain->durationMs(), 0) << file;
        EXPECT_DOUBLE_EQ(played->source->durationMs(), plain->durationMs()) << key;
    }

    // Without it, the same warning.
    restart();
    add("gone", {{"groups", Table::list({"games"})}}, "snd_not_there.mp3");
    audio()->loadSoundGroup("games");
    // Whole logs are compared, and this run has just the missing sound. The earlier run must
    // therefore have printed nothing for "coin" and "check".
    EXPECT_EQ(log.text(), warned);
}

TEST_F(VXAudioTest, ProgrammingErrorsRaiseAndUnknownKeysWarn) {
    catalogue->set("notARecord", 5);
    catalogue->set("noFile", Table::make());
    add("fx");
    // Turns the error into its message. A call that raises nothing gives a text that matches no
    // expected message, and an exception of another type escapes and fails the test.
    auto raised = [&](auto call) {
        try {
            call();
        } catch (const platform::LibraryError& e) {
            return std::string(e.what());
        }
        return std::string("<nothing raised>");
    };
    EXPECT_EQ(raised([&] { (void)audio()->loadSound("notARecord"); }),
              "ERROR : VXAudio : loadSound - soundInfo is not a table!");
    EXPECT_EQ(raised([&] { (void)audio()->loadSound("noFile"); }),
              "ERROR : VXAudio : loadSound - sound.file not found!");
    // The time argument is checked even though "fx" has never been played and there is nothing to
    // fade.
    EXPECT_EQ(raised([&] { (void)audio()->stopWithFadeOut("fx", Value("soon")); }),
              "ERROR : VXAudio : fadeOutSound - number expected got string instead in 'time' argument!");

    EXPECT_FALSE(audio()->playSound("missing"));
    // The comparison covers the whole log, so the three calls that raised must have printed
    // nothing.
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "WARNING : VXAudio : playSound - sound not found for title 'missing'!"});
    EXPECT_FALSE(audio()->stopSound("missing"));  // silently

    add("gone", {}, "snd_no_such_sound.mp3");
    EXPECT_EQ(audio()->loadSound("gone"), nullptr);
    EXPECT_FALSE(audio()->soundIsLoaded("gone"));  // not remembered: the next play tries again

    // The service is already loaded in this runtime, so a new one is needed to see load itself
    // meet the missing catalogue.
    restart();
    vxlibrary::publish("configVXAudio", Value());
    EXPECT_EQ(raised([&] { (void)VXAudio::load(); }), "ERROR : VXAudio - configVXAudio not found!");
}

}  // namespace
