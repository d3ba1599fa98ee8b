// The game started headless plays its catalogue's sounds on the silent device, and what the
// reminders service schedules is what `zuu --list-notifications` shows.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Startup.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXLocalNotifications.hpp"

using platform::Value;

namespace {

// Plays sounds inside the test process, then has a second process report the reminders that were
// scheduled. The test starts the game in the fixture's runtime, checks which channel each sound
// gets, and registers two kinds of reminder. The helper then runs the built program on the same
// data folder, so the folder is all that links the two sides: a reminder is listed only if it
// reached the disk. Error output is merged into the returned text, and a pipe that can't be opened
// gives an empty string, which fails the searches.
std::string listNotifications(const std::filesystem::path& dataDir) {
    const std::string command =
        std::string("'") + ZUU_BINARY + "' --list-notifications --data-dir '" + dataDir.string() + "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    // Reads to the end of the output before closing the pipe, adding exactly n bytes each time
    // because the buffer is not null-terminated.
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

class SoundAndRemindersTest : public test::RuntimeFixture {
  protected:
    platform::log::Capture log;
};

TEST_F(SoundAndRemindersTest, TheStartedGamePlaysItsSoundsAndListsWhatItScheduled) {
    // Start-up has to come first, since it starts the music that the channel 32 checks rely on.
    zuu::startup(rt());
    auto audio = vxlibrary::VXAudio::current();
    log.clear();

    audio->loadSoundGroup(vxlibrary::requireGlobal("kGeneralSoundGroup").asString());
    auto button = audio->playSound(vxlibrary::requireGlobal("kSFXButton1"));
    ASSERT_TRUE(button);
    EXPECT_GE(button->channel, 2);  // channel 1 is reserved
    auto poop = audio->playSound(vxlibrary::requireGlobal("kSFXPoop"));
    ASSERT_TRUE(poop);
    EXPECT_EQ(poop->channel, 1);  // the one entry that names it
    // The first room started the house music on its channel.
    EXPECT_EQ(audio->channelKey(32), vxlibrary::requireGlobal("kBGMGame"));
    EXPECT_EQ(audio->playSound(vxlibrary::requireGlobal("kBGMGame"))->channel, 0);  // never heard twice
    EXPECT_TRUE(rt().audio().isChannelActive(32));
    for (int i = 0; i < 5; ++i) rt().stepFrame();
    // A count of 1 confirms that the repeated request above added no second music channel.
    EXPECT_EQ(audio->stopBgm().count, 1);

    auto reminders = vxlibrary::VXLocalNotifications::current();
    // First after 3600 s, then 2 repeats 1800 s apart: 01:00, 01:30 and 02:00 on a clock standing
    // at midnight. With the single reminder a day later that makes the 4 expected below.
    reminders->registerNotification("FoodLocalNotification", 3600, 2, 1800);
    reminders->registerIfEnabled("Reminder1LocalNotification", 86400);
    const std::string listed = listNotifications(dataDir());
    EXPECT_NE(listed.find("4 local notifications scheduled; badge 0"), std::string::npos) << listed;
    EXPECT_NE(listed.find("2026-01-01T01:00:00Z  badge 0  sound snd_localnotification_hungry.caf  "
                          "\"Zumnomnom. I'm hungry, is it time to eat?\""),
              std::string::npos)
        << listed;
    EXPECT_NE(listed.find("2026-01-01T02:00:00Z"), std::string::npos) << listed;
    EXPECT_NE(listed.find("2026-01-02T00:00:00Z  badge 0  sound snd_localnotification_energy.caf  "
                          "\"Zuu-zuu! Let's play together!\""),
              std::string::npos)
        << listed;
}

}  // namespace
