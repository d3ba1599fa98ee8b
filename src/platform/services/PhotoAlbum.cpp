/*
 * Writes picture bytes to a folder under a free name, with the extension chosen from the bytes and
 * not from the name given. saveImageFile() reads a file and goes through saveImage(), so both
 * share the same checks.
 */
#include "platform/services/PhotoAlbum.hpp"

#include "platform/Files.hpp"

namespace platform::services {

std::filesystem::path freePath(const std::filesystem::path& folder, const std::string& stem,
                               const std::string& ext) {
    auto candidate = folder / (stem + ext);
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = folder / (stem + "-" + std::to_string(n) + ext);
    return candidate;
}

std::string imageExtension(std::string_view bytes) {
    // Input shorter than the signature gives a shorter substr, compares unequal and falls through
    // to the empty result.
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return ".png";
    if (bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return ".jpg";
    return {};
}

DesktopPhotoAlbum::DesktopPhotoAlbum(std::filesystem::path picturesFolder)
    : folder_(std::move(picturesFolder)) {}

SavedFile DesktopPhotoAlbum::saveImage(std::string_view bytes, const std::string& name) {
    const std::string ext = imageExtension(bytes);
    if (ext.empty()) return {false, {}, "the bytes are not a PNG or JPEG picture"};
    const std::string base = name.empty() ? std::string("Zuu") : name;
    if (!Files::isBaseName(base)) return {false, {}, "the picture's name must be a plain file name"};
    // Only the stem is kept: JPEG bytes named "PIC.png" become PIC.jpg, or PIC-2.jpg when that is
    // taken.
    const std::string stem = std::filesystem::path(base).stem().string();
    const auto path = freePath(folder_, stem.empty() ? "Zuu" : stem, ext);
    if (!Files::writeAtomic(path, bytes))
        return {false, {}, "the picture cannot be written to " + folder_.string()};
    return {true, path, {}};
}

SavedFile DesktopPhotoAlbum::saveImageFile(const std::filesystem::path& file) {
    auto bytes = Files::read(file);
    if (!bytes) return {false, {}, "there is no picture at " + file.string()};
    return saveImage(*bytes, file.filename().string());
}

}  // namespace platform::services
