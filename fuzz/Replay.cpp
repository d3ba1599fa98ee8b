// Replays every file of a corpus folder through one reader's fuzz entry:
//   zuu_fuzz_replay NAME FOLDER
// An entry aborts on a finding; otherwise this prints how many files passed.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "FuzzEntries.hpp"
#include "platform/Files.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME FOLDER\n", argv[0]);
        return 2;
    }
    fuzz::Entry entry = nullptr;
    for (const auto& t : fuzz::targets())
        if (std::strcmp(t.name, argv[1]) == 0) entry = t.entry;
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry %s\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(argv[2], ec))
        if (e.is_regular_file()) files.push_back(e.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "no corpus in %s\n", argv[2]);
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        auto text = platform::Files::read(f);
        if (!text) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 1;
        }
        entry(*text);
    }
    std::printf("%zu corpus files of %s replayed\n", files.size(), argv[1]);
    return 0;
}
