#pragma once

// The one log sink for prints, warnings and errors. Standard output by default; tests capture it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Print, Warning, Error };

void print(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);
void write(Level level, std::string_view line);

// While a Capture lives, every line goes to it instead of the standard streams.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    friend void write(Level, std::string_view);
    std::vector<std::string> lines_;
    Capture* previous_ = nullptr;
};

}  // namespace platform::log
