#pragma once

// The photo album. The desktop stand-in saves pictures (PNG or JPEG) into a pictures folder
// (default Files::defaultPicturesFolder()), never replacing one that is there.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/SavedFile.hpp"

namespace platform::services {

class PhotoAlbum {
  public:
    virtual ~PhotoAlbum() = default;
    // name: a base name such as "PIC_MYZUU.png"; its extension follows the bytes' own kind.
    virtual SavedFile saveImage(std::string_view bytes, const std::string& name) = 0;
    virtual SavedFile saveImageFile(const std::filesystem::path& file) = 0;
};

class DesktopPhotoAlbum : public PhotoAlbum {
  public:
    explicit DesktopPhotoAlbum(std::filesystem::path picturesFolder);
    SavedFile saveImage(std::string_view bytes, const std::string& name) override;
    SavedFile saveImageFile(const std::filesystem::path& file) override;

  private:
    std::filesystem::path folder_;
};

// ".png" or ".jpg" by the bytes' signature, or empty for anything else.
std::string imageExtension(std::string_view bytes);

}  // namespace platform::services
