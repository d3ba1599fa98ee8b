#include "Screens/ScreenScene.hpp"

#include "Utils/Utils.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

void swallowTouches(const platform::display::DisplayObjectRef& object) {
    object->setHitTestable(true);
    // The listeners go with the object's own dispatcher.
    object->addEventListener("touch", [](const TableRef&) { return true; }).release();
    object->addEventListener("tap", [](const TableRef&) { return true; }).release();
}

}  // namespace

void ScreenScene::post(const std::string& phase, const TableRef& event) {
    Utils::dispatchScreenNotification(Value(view()), phase, sceneName(), event ? event : lastEvent_);
}

// The screen is built before createScene is reported, so the header finds its name.
void ScreenScene::createScene(const TableRef& event) {
    lastEvent_ = event;
    onCreate(paramsOf(event));
    post("createScene", event);
}

void ScreenScene::willEnterScene(const TableRef& event) {
    post("willEnterScene", event);
}

void ScreenScene::enterScene(const TableRef& event) {
    lastEvent_ = event;
    onEnter();
}

void ScreenScene::exitScene(const TableRef& event) {
    lastEvent_ = event;
    onExit();
}

void ScreenScene::didExitScene(const TableRef& event) {
    post("didExitScene", event);
}

void ScreenScene::destroyScene(const TableRef& event) {
    post("destroyScene", event);
}

void ScreenScene::overlayBegan(const TableRef& event) {
    post("overlayBegan", event);
}

void ScreenScene::overlayEnded(const TableRef& event) {
    post("overlayEnded", event);
}

TableRef paramsOf(const TableRef& event) {
    TableRef params = event ? (*event)["params"].tableOr() : nullptr;
    return params ? params : Table::make();
}

TableRef sheetFrame(const char* folderGlobal, const char* pathGlobal, const std::string& sheet,
                    const std::string& frame) {
    const std::string folder = vxlibrary::requireGlobal(folderGlobal).asString();
    const std::string path = vxlibrary::requireGlobal(pathGlobal).asString();
    return Table::record(
        {{"name", frame}, {"imageSheet", folder + sheet + ".png"}, {"sheetInfo", path + sheet}});
}

platform::display::DisplayObjectRef menuBackdrop() {
    auto image = vxlibrary::VXStyle::current()->newImage(
        Value(sheetFrame("generalResourcesFolder", "generalResourcesPath", "Tiles-sheet", "bg_menus")));
    const auto b = image->localBounds();
    const double w = screen("screenWidth", 320), h = screen("screenHeight", 480);
    image->setScale(b.width() > 0 ? w / b.width() : 1, b.height() > 0 ? h / b.height() : 1);
    image->setPosition(screen("centerX", 160), screen("centerY", 240));
    swallowTouches(image);
    return image;
}

platform::display::DisplayObjectRef touchSwallower() {
    auto layer = platform::display::Rect::create(screen("screenLeft", 0), screen("screenTop", 0),
                                                 screen("screenWidth", 320), screen("screenHeight", 480));
    layer->setName("touchBlocker");
    layer->setFillColor(0, 0, 0, 0);
    swallowTouches(layer);
    return layer;
}

void playSound(const char* name) {
    // The global of that name holds the catalogue's key for it.
    const Value key = vxlibrary::global(name);
    if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
        (void)audio->playSound(key.isNil() ? Value(name) : key);
}

void logEvent(const std::string& name, const TableRef& params) {
    if (auto analytics = vxlibrary::global("VXAnalytics").asObjectOf<vxlibrary::VXAnalytics>())
        analytics->logEvent(name, params);
}

bool callService(const char* caller, const char* name, const char* operation, const platform::Values& args,
                 bool quiet) {
    TableRef module = vxlibrary::global(name).tableOr();
    const Value op = module ? (*module)[operation] : Value();
    platform::FunctionRef f = op.isFunction() ? op.asFunction() : nullptr;
    if (!f) {
        if (!quiet) platform::warn(caller, operation, std::string(name) + " is not loaded");
        return false;
    }
    (void)(*f)(args);
    return true;
}

TableRef readResource(const char* caller, const std::string& name) {
    auto path = platform::Runtime::current().files().pathFor(name, platform::Folder::Resource);
    auto text = path ? platform::Files::read(*path) : std::nullopt;
    if (!text) {
        platform::warn(caller, "read", "File " + name + " does not exist.");
        return nullptr;
    }
    auto decoded = platform::json::decode(*text);
    if (!decoded.ok() || !decoded.value.isTable()) {
        platform::warn(caller, "read", "File " + name + " does not decode.");
        return nullptr;
    }
    return decoded.value.asTable();
}

}  // namespace Screens
