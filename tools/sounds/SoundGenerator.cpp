// Synthesises the sound of every file the sound catalogue names into the resource folder:
//   zuu_soundgen --out build/.../resources
// Writes assets/Sounds/NAME.wav for each and, last, sound-files.txt listing them.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "Screens/MinigameRegistry.hpp"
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
    // Each minigame adds its table's entries when it loads: the registry lists their files.
    for (const auto* table : Screens::MinigameRegistry::kSoundTables) {
        Screens::MinigameSoundTable::FileList minigame;
        Screens::MinigameSoundTable::addFiles(*table, minigame);
        for (const auto file : minigame) files.push_back({std::string(file)});
    }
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
