// Headless runs through the bathroom and the laboratory: a pet left alone for days comes back dirty
// and sick; the sponge scrubs it clean (the shower paid once) and the remedy dragged onto it heals
// it. A second run with the pet at level 50 creates a second pet in the laboratory and switches to
// it, the first pet's document written before the switch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

using platform::TableRef;
using platform::Value;

constexpr double kStart = 1767225600;
constexpr double kAway = 500000;

test::ZuuRun run(const std::filesystem::path& dir, const std::string& script, double clock) {
    std::ofstream(dir / "script.txt") << script;
    return test::runZuu("--headless --script '" + (dir / "script.txt").string() + "' --screenshots '" +
                        (dir / "shots").string() + "' --data-dir '" + (dir / "data").string() + "' --clock " +
                        std::to_string(static_cast<long long>(clock)));
}

TableRef slotStatuses(const TableRef& settings) {
    TableRef slots = (*settings)["kCharacterManagerSaveKey"].asTable();
    TableRef slot = (*slots)["slots"].asTable()->get(1).asTable();
    return (*slot)["statuses"].asTable();
}

bool active(const TableRef& statuses, const char* status) {
    TableRef record = (*statuses)[status].tableOr();
    return record && (*record)["isActive"].truthy();
}

TEST(BathroomLaboratoryRun, WashesADirtyPetHealsASickOneAndSwitchesBetweenTwoPets) {
    const auto dir = test::freshFolder("bathroom-laboratory");
    std::filesystem::create_directories(dir / "shots");
    std::filesystem::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");

    // Away for days: hungry, dirty and sick; then from the game room two rooms back to the bathroom.
    std::ostringstream bath;
    bath << "wait 3000\nsuspend\nclock +300000\nresume\nwait 3000\nclock +200000\nwait 3000\n"
            "tap 20 240\nwait 1500\ntap 20 240\nwait 1500\n"
            "suspend\nprint-doc VXSettingsFile.json\nresume\n"
            "screenshot bathroom-dirty\n";
    // The sponge from its place onto the pet, then scrubbed for 3.5 s with a move every frame.
    bath << "touch 1 began 272 425\nwait 20\n";
    for (int i = 1; i <= 10; ++i)
        bath << "touch 1 moved " << 272 - 11 * i << " " << 425 - 17 * i << "\nwait 16\n";
    for (int i = 0; i < 210; ++i) bath << "touch 1 moved " << 140 + (i % 20) * 2 << " 255\nwait 16\n";
    bath << "screenshot bathroom-scrubbing\ntouch 1 ended 178 255\nwait 1500\nscreenshot bathroom-clean\n";
    // The left arrow wraps to the last potion owned, the remedy, which goes onto the pet.
    bath << "tap 110 425\nwait 500\ndrag 163 420 160 250 600\nwait 1500\nscreenshot bathroom-healed\n"
            "suspend\nprint-doc VXSettingsFile.json\nprint-doc VXCreditsFile.json\nprint-doc "
            "ApplicationData.json\n"
            "exit\n";
    auto first = run(dir, bath.str(), kStart);
    ASSERT_EQ(first.status, 0) << first.output;
    auto docs = test::printedDocuments(first.output);
    ASSERT_EQ(docs.size(), 4u) << first.output;
    EXPECT_TRUE(active(slotStatuses(docs[0]), "kStatusDirty"));
    EXPECT_TRUE(active(slotStatuses(docs[0]), "kStatusSick"));
    EXPECT_FALSE(active(slotStatuses(docs[1]), "kStatusDirty")) << "washed clean";
    EXPECT_FALSE(active(slotStatuses(docs[1]), "kStatusSick")) << "healed";
    EXPECT_EQ((*docs[2])["kPotionRemedy"], Value(0));
    TableRef actions = (*docs[3])["actions"].asTable();
    EXPECT_EQ((*(*actions)["kActionTakeShower"].asTable())["currentCount"], Value(1));
    for (const char* shot : {"bathroom-dirty", "bathroom-scrubbing", "bathroom-clean", "bathroom-healed"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;

    // The pet reaches level 50 while the game is closed (the level record in the settings).
    const auto settingsPath = dir / "data" / "VXSettingsFile.json";
    auto text = platform::Files::read(settingsPath);
    ASSERT_TRUE(text);
    auto settings = platform::json::decode(*text).value.asTable();
    (*settings)["playerLevelManager"].asTable()->set("currentLevel", 50);
    std::ofstream(settingsPath) << platform::json::encode(Value(settings));
    std::filesystem::remove(dir / "data" / "CharacterConfiguration.json");

    // Next to the laboratory; "new zuu" creates slot 2, whose cell then switches to it.
    auto second = run(dir,
                      "wait 3000\ntap 300 240\nwait 1500\nscreenshot laboratory\n"
                      "tap 230 420\nwait 500\nscreenshot laboratory-new-pet\n"
                      "tap 230 420\nwait 1000\nscreenshot laboratory-switched\n"
                      "suspend\nprint-doc VXSettingsFile.json\nexit\n",
                      kStart + kAway + 60);
    ASSERT_EQ(second.status, 0) << second.output;
    docs = test::printedDocuments(second.output);
    ASSERT_EQ(docs.size(), 1u) << second.output;
    TableRef slots = (*docs[0])["kCharacterManagerSaveKey"].asTable();
    EXPECT_EQ((*slots)["currentSlot"], Value(2));
    EXPECT_EQ((*slots)["slots"].asTable()->length(), 2u);
    EXPECT_TRUE(platform::Files::exists(dir / "data" / "CharacterConfiguration.json"))
        << "the first pet's document is written before the switch";
    EXPECT_TRUE(platform::Files::exists(dir / "data" / "CharacterConfiguration2.json"));
    for (const char* shot : {"laboratory", "laboratory-new-pet", "laboratory-switched"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
