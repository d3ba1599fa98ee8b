/*
 * Common helpers for overlays: sprite frames from shared sheets, touch-blocking layers, sounds and
 * analytics, pictures written to temporary files, photo posting and share links. The work is done
 * in the functions that take a Game::Context; the overloads without one fetch it from the current
 * runtime and forward. Sounds and events are dropped when their module is not loaded, while
 * picture and photo failures are reported to the caller. A typical photo path is
 * renderToTemporaryFile, then postPhotoToUserAlbum with the same file name, then isErrorAnswer on
 * the reply.
 */
#include "Screens/OverlaySupport.hpp"

#include <cmath>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/SocialNetwork.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// The runtime's context, for the callers that are not handed it yet.
const Game::Context& ambient() {
    // Needs a current runtime that already has its context, as the result is dereferenced at once.
    return *Game::Context::of(platform::Runtime::current());
}

}  // namespace

double screen(const Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

vxlibrary::ImageParams sheetFrame(const Game::Context& context, const char* folderGlobal,
                                  const char* pathGlobal, const std::string& sheet,
                                  const std::string& frame) {
    // Folder and path are joined to the sheet as they are, so both globals must end in their own
    // separator: "a/" and "Tiles-sheet" give "a/Tiles-sheet.png". A missing global leaves just the
    // sheet's name.
    const std::string folder = context.constant(folderGlobal).stringOr("");
    const std::string path = context.constant(pathGlobal).stringOr("");
    return {.name = frame, .imageSheet = folder + sheet + ".png", .sheetInfo = path + sheet};
}

vxlibrary::ImageParams generalFrame(const Game::Context& context, const std::string& frame) {
    return sheetFrame(context, "generalResourcesFolder", "generalResourcesPath", "General-sheet", frame);
}

vxlibrary::ImageParams tilesFrame(const Game::Context& context, const std::string& frame) {
    return sheetFrame(context, "generalResourcesFolder", "generalResourcesPath", "Tiles-sheet", frame);
}

void playSounds(const Game::Context& context, std::initializer_list<const char*> keys) {
    auto audio = context.loaded<vxlibrary::VXAudio>();
    if (!audio) return;
    // Each name is a global holding its catalogue key (a number unless debug keys are on).
    for (const char* name : keys) {
        // A name with no global behind it is passed on as the key itself.
        const Value key = context.constant(name);
        (void)audio->playSound(key.isNil() ? Value(name) : key);
    }
}

void logEvent(const Game::Context& context, const std::string& name, const TableRef& params) {
    if (auto analytics = context.loaded<vxlibrary::VXAnalytics>()) analytics->logEvent(name, params);
}

// Both handlers return true, which marks the event as handled and keeps it from objects
// underneath. Touch and tap are separate events, so blocking one would still let the other
// through.
void swallowTouches(const platform::display::DisplayObjectRef& object) {
    // Needed for layers such as the one newTouchSwallower makes, whose fill is fully transparent
    // and which must still be hit.
    object->setHitTestable(true);
    object->addEventListener("touch", [](const TableRef&) { return true; }).release();
    object->addEventListener("tap", [](const TableRef&) { return true; }).release();
}

platform::display::DisplayObjectRef newTouchSwallower(const Game::Context& context) {
    auto layer = platform::display::Rect::create(
        screen(context, "screenLeft", 0), screen(context, "screenTop", 0),
        screen(context, "screenWidth", 320), screen(context, "screenHeight", 480));
    layer->setName("touchBlocker");
    layer->setFillColor(0, 0, 0, 0);
    swallowTouches(layer);
    return layer;
}

platform::display::DisplayObjectRef newMenusBackdrop(const Game::Context& context) {
    auto style = context.style();
    auto image = style->newImage(tilesFrame(context, "bg_menus"));
    // Without the picture a transparent blocker takes its place, so callers still get a layer that
    // stops touches.
    if (!image) return newTouchSwallower(context);
    const double w = screen(context, "screenWidth", 320), h = screen(context, "screenHeight", 480);
    // The axes are scaled separately to fill the screen, so a picture of other proportions is
    // stretched: 640 by 480 on a 320 by 480 screen gets 0.5 and 1. The size check avoids dividing
    // by zero.
    if (image->width() > 0 && image->height() > 0) image->setScale(w / image->width(), h / image->height());
    image->setPosition(screen(context, "centerX", 160), screen(context, "centerY", 240));
    swallowTouches(image);
    return image;
}

// Only composes the path; no file is created or checked here.
std::filesystem::path temporaryFile(const Game::Context& context, const std::string& name) {
    return context.files().folder(platform::Folder::Temporary) / name;
}

// Draws the object and writes it under the temporary folder, either whole or cut to localCrop,
// which is given in the object's own coordinates. Each failure logs a warning under module and
// returns false, so a caller should go on to use the file only after true.
bool renderToTemporaryFile(const Game::Context& context, const platform::display::DisplayObject& object,
                           const std::string& fileName, const char* module,
                           std::optional<platform::display::Bounds> localCrop) {
    platform::Renderer* renderer = context.renderer();
    if (!renderer) {
        platform::warn(module, "save", "no renderer to draw " + fileName);
        return false;
    }
    if (localCrop) {
        // The whole object is drawn first and the crop is then copied out of that bitmap, so the
        // crop must be converted from local units to the bitmap's pixels.
        auto drawn = renderer->renderObject(context.stage(), object);
        const auto bounds = object.contentBounds();
        // The width must be above zero because the pixel scale below divides by it.
        if (!drawn || bounds.empty || bounds.width() <= 0) {
            platform::warn(module, "save", "nothing to draw into " + fileName);
            return false;
        }
        // Pixels per content unit, taken from the width and used for both axes. A 640 pixel bitmap
        // of an object 320 units wide gives 2, so a crop from 10 to 110 units right of the
        // object's left edge starts at pixel 20 and is 200 wide.
        const double ppu = drawn->width() / bounds.width();
        const auto a = object.localToContent({localCrop->xMin, localCrop->yMin});
        const auto b = object.localToContent({localCrop->xMax, localCrop->yMax});
        // The smaller corner is the origin and the sizes are absolute, so a mirrored object, whose
        // corners change sides, still gives a valid rectangle. Subtracting the bounds' minimum
        // makes it relative to the bitmap.
        const int x0 = static_cast<int>(std::lround((std::min(a.x, b.x) - bounds.xMin) * ppu));
        const int y0 = static_cast<int>(std::lround((std::min(a.y, b.y) - bounds.yMin) * ppu));
        const int w = static_cast<int>(std::lround(std::abs(b.x - a.x) * ppu));
        const int h = static_cast<int>(std::lround(std::abs(b.y - a.y) * ppu));
        // A very thin crop can round to 0 pixels, and the upper limit keeps a huge one from
        // allocating an enormous bitmap.
        if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
            platform::warn(module, "save", "no picture to write into " + fileName);
            return false;
        }
        platform::display::Bitmap cropped(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = x0 + x, sy = y0 + y;
                // A crop may reach beyond the drawn picture; pixels there are not copied and stay
                // as the new bitmap has them.
                if (sx >= 0 && sy >= 0 && sx < drawn->width() && sy < drawn->height())
                    cropped.setPixel(x, y, drawn->pixel(sx, sy));
            }
        if (!cropped.saveFile(temporaryFile(context, fileName))) {
            platform::warn(module, "save", "could not write " + fileName);
            return false;
        }
        return true;
    }
    if (!renderer->saveObject(context.stage(), object, temporaryFile(context, fileName))) {
        platform::warn(module, "save", "could not write " + fileName);
        return false;
    }
    return true;
}

bool isErrorAnswer(const TableRef& answer) {
    // A missing answer counts as an error, and so does an error field with any value but nil, even
    // false.
    return !answer || (*answer)["isError"].truthy() || !(*answer)["error"].isNil();
}

void postPhotoToUserAlbum(const Game::Context& context, const std::string& message, platform::Folder folder,
                          const std::string& fileName, std::function<void(const TableRef& answer)> callback) {
    auto fb = context.loaded<vxlibrary::VXFB>();
    if (!fb) {
        // This callback runs before the function returns, so callers must have their state ready
        // before they call. Its table sets isError, which isErrorAnswer recognises.
        if (callback) callback(Table::record({{"isError", true}, {"response", "VXFB is not loaded"}}));
        return;
    }
    // A result that is not a table (a bare JSON value) still ends the wait, as a success.
    fb->postPhotoToUserAlbum(message, folder, fileName,
                             [callback = std::move(callback)](const Value& result) {
                                 // The empty table has neither isError nor error, so isErrorAnswer
                                 // takes it as a success.
                                 if (callback) callback(result.isTable() ? result.asTable() : Table::make());
                             });
}

// Each link depends on its own setting, so one can be empty while the others are filled; callers
// should test the one they use. A missing table is treated like a missing value.
ShareLinks shareLinks(const Game::Context& context) {
    TableRef vx = context.constant("configVX").tableOr();
    TableRef fb = context.constant("configVXFB").tableOr();
    TableRef info = fb ? (*fb)["shareInfo"].tableOr() : nullptr;
    const std::string ios = vx ? (*vx)["appstoreID"].stringOr("") : "";
    const std::string android = vx ? (*vx)["androidBundle"].stringOr("") : "";
    ShareLinks links;
    if (!ios.empty()) links.iosStore = "https://apps.apple.com/app/id" + ios;
    if (!android.empty()) links.androidStore = "https://play.google.com/store/apps/details?id=" + android;
    links.facebookPage = info ? (*info)["link"].stringOr("") : "";
    return links;
}

// The overloads from here on look up the context on each call, so they follow whichever runtime is
// current at that moment.
double screen(const char* name, double fallback) {
    return screen(ambient(), name, fallback);
}
vxlibrary::ImageParams sheetFrame(const char* folderGlobal, const char* pathGlobal, const std::string& sheet,
                                  const std::string& frame) {
    return sheetFrame(ambient(), folderGlobal, pathGlobal, sheet, frame);
}
vxlibrary::ImageParams generalFrame(const std::string& frame) {
    return generalFrame(ambient(), frame);
}
void playSounds(std::initializer_list<const char*> keys) {
    playSounds(ambient(), keys);
}
void logEvent(const std::string& name, const TableRef& params) {
    logEvent(ambient(), name, params);
}
platform::display::DisplayObjectRef newTouchSwallower() {
    return newTouchSwallower(ambient());
}
platform::display::DisplayObjectRef newMenusBackdrop() {
    return newMenusBackdrop(ambient());
}
std::filesystem::path temporaryFile(const std::string& name) {
    return temporaryFile(ambient(), name);
}
bool renderToTemporaryFile(const platform::display::DisplayObject& object, const std::string& fileName,
                           const char* module, std::optional<platform::display::Bounds> localCrop) {
    return renderToTemporaryFile(ambient(), object, fileName, module, localCrop);
}
// The callback is moved along and keeps the same timing: at once when VXFB is not loaded,
// otherwise when the post reports its result.
void postPhotoToUserAlbum(const std::string& message, platform::Folder folder, const std::string& fileName,
                          std::function<void(const TableRef& answer)> callback) {
    postPhotoToUserAlbum(ambient(), message, folder, fileName, std::move(callback));
}
ShareLinks shareLinks() {
    return shareLinks(ambient());
}

}  // namespace Screens
