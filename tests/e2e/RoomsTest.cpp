// The five rooms walked by the header's arrows, the bedroom's lamp switched off and on, and the pet
// fed in the kitchen by a drag, as the program runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

using platform::Value;

// The right arrow is tapped five times, which closes the ring of five rooms, so the last tree and
// the last document come from the room where the walk began.
TEST(RoomsRun, WalksTheFiveRoomsSleepsByTheLampAndFeedsByADrag) {
    const auto dir = test::freshFolder("rooms");
    std::filesystem::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    // The order of the commands carries the checks. The settings are printed between the two lamp
    // taps, while the room is still dark, and the second tap puts the light back on before the
    // walk goes on. The three print-doc commands also fix the order in which the documents are
    // read below.
    std::ofstream(dir / "script.txt") << "wait 1000\n"
                                         "screenshot room1\n"
                                         "tap 298 238\n"  // the header's right arrow
                                         "wait 1000\n"
                                         "dump-tree\n"
                                         "tap 160 425\n"  // the lamp
                                         "wait 800\n"
                                         "screenshot room2-dark\n"
                                         "suspend\n"
                                         "print-doc VXSettingsFile.json\n"
                                         "resume\n"
                                         "tap 160 425\n"
                                         "wait 800\n"
                                         "tap 298 238\n"
                                         "wait 1200\n"
                                         "screenshot room3\n"
                                         "drag 220 420 160 230 600\n"  // the bread onto the pet
                                         "wait 400\n"
                                         "screenshot room3-fed\n"
                                         "print-doc VXCreditsFile.json\n"
                                         "tap 298 238\n"
                                         "wait 1000\n"
                                         "screenshot room4\n"
                                         "tap 298 238\n"
                                         "wait 1000\n"
                                         "screenshot room5\n"
                                         "tap 298 238\n"
                                         "wait 1000\n"
                                         "dump-tree\n"
                                         "suspend\n"
                                         "print-doc ApplicationData.json\n"
                                         "exit\n";
    // The fixed clock keeps the run independent of the time of day on the machine.
    auto run = test::runScriptAtScale2(dir, "--clock 1767225600");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("sound not found"), std::string::npos) << run.output;
    // file_size throws when the file does not exist, so a screenshot that was not taken fails the
    // test just as a nearly empty one does.
    for (const char* shot : {"room1", "room2-dark", "room3", "room3-fed", "room4", "room5"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;
    // These searches cover the whole output, which holds both dumped trees, so they show that a
    // room was visited but not when. The order is settled by lastScreen further down.
    EXPECT_NE(run.output.find("group name=\"Bedroom\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("text=\"BEDROOM\""), std::string::npos);
    EXPECT_NE(run.output.find("group name=\"Game Room\""), std::string::npos);

    auto docs = test::printedDocuments(run.output);
    // The documents come in print order: settings, credits, application data. The assertion stops
    // the test before a missing one is indexed.
    ASSERT_EQ(docs.size(), 3u) << run.output;
    // In the dark the sleep status holds.
    auto slots = (*docs[0])["kCharacterManagerSaveKey"].asTable();
    auto slot = (*slots)["slots"].asTable()->at(1).asTable();
    EXPECT_EQ((*(*(*slot)["statuses"].asTable())["kStatusSleep"].asTable())["isActive"], Value(true));
    // One bread spent.
    EXPECT_EQ((*docs[1])["kFoodBread"], Value(2));
    // Back in the game room after the ring, having slept once and eaten once.
    EXPECT_EQ((*docs[2])["lastScreen"], Value("Screens.ScreenRoom1.ScreenRoom1"));
    auto counts = (*(*docs[2])["session"].asTable())["actionCount"].asTable();
    EXPECT_EQ((*counts)["kActionFeed"], Value(1));
    // The lamp was tapped twice, off and on again, yet only one sleep is counted.
    EXPECT_EQ((*counts)["kActionSleep"], Value(1));
}

}  // namespace
