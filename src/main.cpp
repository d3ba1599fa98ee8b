// The entry: parses the launch arguments and starts the game.

#include <cstdio>
#include <cstring>
#include <string>

#include "Version.hpp"

namespace {

void printHelp() {
    std::puts(
        "Usage: zuu [options]\n"
        "  --help                 show this text\n"
        "  --version              show the version\n"
        "  --headless             run without a window, on virtual time\n"
        "  --script FILE          headless: the script of commands to run\n"
        "  --screenshots DIR      headless: where screenshot NAME writes NAME.png\n"
        "  --data-dir DIR         the documents folder (default $XDG_DATA_HOME/zuu or ~/.local/share/zuu)\n"
        "  --seed N               the random seed\n"
        "  --clock UNIX_SECONDS   headless: the wall clock at start\n"
        "  --scale 1|2|4          headless: the content scale of screenshots");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts(zuu::versionText());
            return 0;
        }
    }
    std::fprintf(stderr, "zuu: the game is not built yet; try --help\n");
    return 1;
}
