/*
 * Turns a sheet descriptor into the frame list that ImageSheet takes, and loads a module's picture
 * from the resource folder with those frames.
 */
#include "platform/display/SheetModule.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace platform::display {

SheetFrames framesOf(const SheetDescriptor& descriptor) {
    SheetFrames out;
    const Sheet& sheet = descriptor.getSheet();
    out.sheetContentWidth = sheet.sheetContentWidth;
    out.sheetContentHeight = sheet.sheetContentHeight;
    out.frames.reserve(sheet.frames.size());
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const auto& f = sheet.frames[i];
        SheetFrame frame;
        // Names pair with frames by position, so frameNames() must hold an entry for each frame,
        // in the same order.
        frame.name = descriptor.frameNames()[i];
        frame.x = f.x;
        frame.y = f.y;
        frame.width = f.width;
        frame.height = f.height;
        // Without hasSource the four source fields are not read and frame.source stays as
        // SheetFrame initialises it.
        if (f.hasSource)
            frame.source = SheetFrame::Source{double(f.sourceX), double(f.sourceY), double(f.sourceWidth),
                                              double(f.sourceHeight)};
        out.frames.push_back(std::move(frame));
    }
    return out;
}

std::shared_ptr<const ImageSheet> loadSheetModule(std::string_view modulePath) {
    auto descriptor = loadSheetDescriptor(modulePath);
    auto file = sheetDescriptorFile(modulePath);
    // Has to precede the *file below, which needs a value.
    if (!file) raiseText("module '" + std::string(modulePath) + "' not found");
    auto image = Runtime::current().files().folder(Folder::Resource) / *file;
    // Swaps just the last extension, so the picture must share the descriptor's folder and base
    // name.
    image.replace_extension(".png");
    return ImageSheet::load(image, framesOf(*descriptor));
}

}  // namespace platform::display
