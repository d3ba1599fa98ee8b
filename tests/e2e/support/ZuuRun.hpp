#pragma once

// Runs the zuu program with arguments and gathers what it printed and its exit status.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "platform/Value.hpp"
#include "platform/display/Bitmap.hpp"

namespace test {

struct ZuuRun {
    int status = -1;
    std::string output;
};

// House adverts stay off unless the run is about them (withAdverts).
inline ZuuRun runZuu(const std::string& arguments, bool withAdverts = false) {
    ZuuRun run;
    std::string command =
        std::string("'") + ZUU_BINARY + "' " + (withAdverts ? "" : "--no-adverts ") + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Runs DIR/script.txt headless at scale 2, screenshots into DIR/shots and documents in DIR/data, with
// the further options given (the screen to show: "--pet-viewer", "--widget-gallery", ...).
inline ZuuRun runScriptAtScale2(const std::filesystem::path& dir, const std::string& options,
                                bool withAdverts = false) {
    return runZuu("--headless --scale 2 --script '" + (dir / "script.txt").string() + "' --screenshots '" +
                      (dir / "shots").string() + "' --data-dir '" + (dir / "data").string() + "' " + options,
                  withAdverts);
}

// The documents that print-doc printed, in order (each a JSON line of its own).
inline std::vector<platform::TableRef> printedDocuments(const std::string& output) {
    std::vector<platform::TableRef> docs;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        auto decoded = platform::json::decode(line);
        if (decoded.ok() && decoded.value.isTable()) docs.push_back(decoded.value.asTable());
    }
    return docs;
}

// The trees that dump-tree printed, in order, each from its "stage" line on.
inline std::vector<std::string> printedTrees(const std::string& output) {
    std::vector<std::string> trees;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("stage ", 0) == 0) trees.emplace_back();
        if (!trees.empty()) trees.back() += line + "\n";
    }
    return trees;
}

inline std::size_t colours(const platform::display::Bitmap& b) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2) {
            auto p = b.pixel(x, y);
            seen.insert(p.r << 16 | p.g << 8 | p.b);
        }
    return seen.size();
}

}  // namespace test
