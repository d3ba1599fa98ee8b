#pragma once

// 8-bit RGBA PNG files (straight alpha), written and read with libpng.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace art {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    std::uint8_t alpha(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
    }
};

// Writes atomically (a temporary file renamed over the target); false with `error` set on failure.
[[nodiscard]] bool writePng(const std::filesystem::path& path, const Image& image, std::string& error);
std::optional<Image> readPng(const std::filesystem::path& path, std::string& error);

}  // namespace art
