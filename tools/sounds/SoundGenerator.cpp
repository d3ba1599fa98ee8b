// Synthesises the sound of every file the sound catalogue names into the resource folder:
//   zuu_soundgen --out build/.../resources
// Writes assets/Sounds/NAME.wav for each and, last, sound-files.txt listing them.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "Screens/ScreenMinigameBalloon/BalloonSounds.hpp"
#include "Screens/ScreenMinigameBasketball/BasketballSounds.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "Screens/ScreenMinigameDucks/DucksSounds.hpp"
#include "Screens/ScreenMinigameJump/JumpSounds.hpp"
#include "Screens/ScreenMinigameMatch3/AudioConfigMatch3.hpp"
#include "Screens/ScreenMinigameMemory/MemorySounds.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"
#include "Screens/ScreenMinigameSort/SortSounds.hpp"
#include "Screens/ScreenMinigameWhack/WhackSounds.hpp"
#include "Screens/ScreenRoom1/ActivitySounds.hpp"
#include "config/VXAudioConfig.hpp"
#include "platform/Files.hpp"
#include "sounds/Synth.hpp"

// soundsResourcesFolder of the constants; the tests check that the catalogue finds these files.
constexpr const char* kSoundsFolder = "assets/Sounds";

int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i + 1 < argc; i += 2)
        if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out DIR\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string list;
    std::size_t bytes = 0;
    auto files = config::VXAudioConfig::soundFiles();
    // The game-room activities add their entries to the catalogue when they load.
    for (const auto* activity : Screens::ScreenRoom1::ActivitySounds::kAllLists)
        for (std::size_t i = 0; i < activity->count; ++i)
            files.push_back({std::string(activity->sounds[i].file)});
    // Sorting adds its entries when its scene loads.
    for (const auto& entry : Screens::ScreenMinigameSort::SortSounds::kEntries)
        for (std::size_t i = 0; i < entry.count; ++i) files.push_back({std::string(entry.sounds[i].file)});
    // Memory's sounds, added when its scene module loads.
    for (const auto* key : Screens::ScreenMinigameMemory::MemorySounds::kAllKeys)
        for (std::size_t i = 0; i < key->count; ++i) files.push_back({std::string(key->sounds[i].file)});
    // Matching adds its entries when its sound module loads.
    for (const auto& s : Screens::ScreenMinigameMatch3::AudioConfigMatch3::kExplodeSounds)
        files.push_back({std::string(s.file)});
    for (const auto& s : Screens::ScreenMinigameMatch3::AudioConfigMatch3::kSounds)
        files.push_back({std::string(s.file)});
    // The jumping minigames add theirs when AudioConfigJump loads.
    for (const auto* list : Screens::ScreenMinigameJump::JumpSounds::kAllLists)
        for (std::size_t i = 0; i < list->count; ++i) files.push_back({std::string(list->sounds[i].file)});
    // So do the minigames' sound tables when their scenes are made.
    for (const auto* list : Screens::ScreenMinigameWhack::WhackSounds::kAllLists)
        for (std::size_t i = 0; i < list->count; ++i) files.push_back({std::string(list->sounds[i].file)});
    for (const auto file : Screens::ScreenMinigameOddOneOut::OddOneOutSounds::kAllFiles)
        files.push_back({std::string(file)});
    // Bowling adds its entries when its scene is made.
    for (const auto& entry : Screens::ScreenMinigameDucks::DucksSounds::kEntries)
        for (std::size_t i = 0; i < entry.count; ++i) files.push_back({std::string(entry.sounds[i].file)});
    for (const auto* list : Screens::ScreenMinigameBasketball::BasketballSounds::kAllLists)
        for (std::size_t i = 0; i < list->count; ++i) files.push_back({std::string(list->sounds[i].file)});
    for (const auto file : Screens::ScreenMinigameBalloon::BalloonSounds::kAllFiles)
        files.push_back({std::string(file)});
    for (const auto file : Screens::ScreenMinigameSlidePuzzle::SlidePuzzleSounds::kAllFiles)
        files.push_back({std::string(file)});
    // Bubble Pop's, added when its scene module loads.
    for (const auto& entry : Screens::ScreenMinigameBubble::BubbleSounds::kEntries)
        for (std::size_t i = 0; i < entry.count; ++i) files.push_back({std::string(entry.sounds[i].file)});
    // Several minigames share the generic files (start, end, ticks): each is made once.
    std::set<std::string> made;
    for (const auto& file : files) {
        if (!made.insert(file.name).second) continue;
        const std::string relative = std::string(kSoundsFolder) + "/" + sounds::storedName(file.name);
        const std::string wav = sounds::wavBytes(sounds::synthesise(file.name, file.music));
        if (!platform::Files::writeAtomic(out / relative, wav)) {
            std::fprintf(stderr, "sounds: cannot write %s\n", (out / relative).c_str());
            return 1;
        }
        bytes += wav.size();
        list += relative + "\n";
    }
    if (!platform::Files::writeAtomic(out / "sound-files.txt", list)) {
        std::fprintf(stderr, "sounds: cannot write the list\n");
        return 1;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::printf("sounds: %zu files, %zu bytes in %lld ms\n", made.size(), bytes, static_cast<long long>(ms));
    return 0;
}
