/*
 * Sends every line through write, which picks the newest living Capture if there is one and a
 * standard stream otherwise.
 */
#include "platform/Log.hpp"

#include <cstdio>

namespace platform::log {

namespace {
Capture* gCapture = nullptr;
}

void write(Level level, std::string_view line) {
    if (gCapture) {
        // The level is not kept, so a captured warning looks the same as a print.
        gCapture->lines_.emplace_back(line);
        return;
    }
    FILE* out = level == Level::Print ? stdout : stderr;
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void print(std::string_view line) {
    write(Level::Print, line);
}
void warning(std::string_view line) {
    write(Level::Warning, line);
}
void error(std::string_view line) {
    write(Level::Error, line);
}

Capture::Capture() : previous_(gCapture) {
    gCapture = this;
}
// Restores the outer capture, so nested captures must end in reverse order of their making.
Capture::~Capture() {
    gCapture = previous_;
}

std::string Capture::text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

bool Capture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

std::size_t Capture::count(std::string_view fragment) const {
    std::size_t n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace platform::log
