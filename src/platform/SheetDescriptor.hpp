#pragma once

// The descriptor of one image sheet: where each named frame lies in the sheet image and, for a
// trimmed frame, where its stored rectangle sat inside the untrimmed picture (its canvas).
// Descriptors are generated with the sheet images at build time and read from the resource
// folder; they are constant once loaded. All numbers are whole pixels of the image they describe
// (base content units for a base descriptor).

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SheetFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // All four source fields or none: a frame without them is drawn at its stored size.
    bool hasSource = false;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;

    friend bool operator==(const SheetFrame&, const SheetFrame&) = default;
};

struct Sheet {
    std::vector<SheetFrame> frames;  // frames[k - 1] is the frame of index k
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;
};

class SheetDescriptor {
  public:
    // names[k] names sheet.frames[k]; throws LibraryError when the two disagree in length, a name
    // repeats or is empty, or a frame has a negative value or an empty rectangle.
    SheetDescriptor(std::string modulePath, std::vector<std::string> names, Sheet sheet);

    // Reads the generated file form ({"sheet": {...}, "frameIndex": {name: index}}); throws
    // LibraryError naming the module for text that is not a well-formed descriptor.
    static SheetDescriptor decode(std::string_view text, std::string modulePath);
    // The file form, frames in list order, integers only.
    std::string encode() const;

    const std::string& modulePath() const { return modulePath_; }
    // The same record on every call.
    const Sheet& getSheet() const { return sheet_; }
    // The frame's place in the frame list, counted from 1; nothing for a name the sheet does not
    // hold. Names match exactly.
    std::optional<int> getFrameIndex(std::string_view name) const;
    // The frame of an index from 1, or nullptr outside 1..frameCount().
    const SheetFrame* frame(int index) const;
    const std::string& frameName(int index) const;
    std::size_t frameCount() const { return sheet_.frames.size(); }
    const std::vector<std::string>& frameNames() const { return names_; }

  private:
    std::string modulePath_;
    std::vector<std::string> names_;
    Sheet sheet_;
    std::map<std::string, int, std::less<>> frameIndex_;
};

// "assets.Avatar.Body-sheet" -> "assets/Avatar/Body-sheet.json"; nothing for a path that is not a
// dotted list of plain names (letters, digits, "_" and "-"), so that no module path can reach
// outside the resource folder.
std::optional<std::string> sheetDescriptorFile(std::string_view modulePath);

// Loads descriptor modules from one resource folder, each at most once: a second load of a path
// gives the very same descriptor.
class SheetDescriptorLoader {
  public:
    explicit SheetDescriptorLoader(std::filesystem::path resourceFolder);

    // Throws LibraryError "module 'PATH' not found" for a path that names no descriptor (an unsafe
    // path included) and "error loading module 'PATH': ..." for a file that does not decode.
    std::shared_ptr<const SheetDescriptor> load(std::string_view modulePath);
    const std::filesystem::path& resourceFolder() const { return resourceFolder_; }

  private:
    std::filesystem::path resourceFolder_;
    std::map<std::string, std::shared_ptr<const SheetDescriptor>, std::less<>> cache_;
};

// Loads a descriptor module from the current runtime's resource folder, once per folder and path.
std::shared_ptr<const SheetDescriptor> loadSheetDescriptor(std::string_view modulePath);

}  // namespace platform
