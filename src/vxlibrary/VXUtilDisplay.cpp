// The display part of VXUtil: image sheets from descriptors, frames, sprites, backgrounds, buttons.

#include <cmath>

#include "platform/Format.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Button.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUI.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary::VXUtil {

using platform::SheetDescriptor;
using platform::display::Image;
using platform::display::ImageSheetRef;
using platform::widget::SheetValue;

namespace {

constexpr const char* kModule = "VXUtil";
using DescriptorRef = std::shared_ptr<const SheetDescriptor>;

// Looked up at each call and not kept, so a global that changes takes effect with the next
// background or press.
double screen(const char* name) {
    return requireGlobal(name).asNumber();
}

// A descriptor from a value of one of the three forms; null for a path that does not load (after
// printing why) and for a value of another kind.
DescriptorRef descriptorOf(const Value& d, bool& otherKind) {
    // Cleared first, because two outcomes below give null: a path that does not load leaves this
    // false, a value of an unsupported kind sets it.
    otherKind = false;
    if (d.isString()) {
        try {
            return platform::loadSheetDescriptor(d.asString());
        } catch (const platform::LibraryError& e) {
            // The failure ends here as a log line and a null result. The callers in this file turn
            // that null into an error of their own, so the log is where the real cause can be
            // read.
            platform::log::error(e.what());
            return nullptr;
        }
    }
    if (auto held = d.asObjectOf<SheetInfoValue>()) return held->descriptor();
    if (d.isTable()) {
        // A table is written out as JSON and decoded again on each call, giving a new descriptor
        // every time. Code that takes many frames from one table should build the descriptor once.
        // Unlike the path case, an error raised while decoding passes on to the caller.
        return std::make_shared<const SheetDescriptor>(
            SheetDescriptor::decode(platform::json::encode(d), "(descriptor table)"));
    }
    otherKind = true;
    return nullptr;
}

// getSheetInfoAndIndex: the descriptor and the frame's position (0 when the frame is unknown).
std::pair<DescriptorRef, int> sheetInfoAndIndex(const Value& descriptor, const Value& frame) {
    bool otherKind = false;
    auto info = descriptorOf(descriptor, otherKind);
    if (!info) platform::raiseText("VXUtil : getSheetInfoAndIndex - Incorrect sheetNameOrSheetInfo!");
    // Position 0 stands for no frame here, and imageFromImageSheet relies on that to give null
    // instead of an image.
    if (frame.isString()) return {info, info->getFrameIndex(frame.asString()).value_or(0)};
    if (frame.isNumber()) {
        const double n = frame.asNumber();
        // The whole-number test comes before the cast, which would otherwise turn 2.5 into frame
        // 2. With it, 2.5 differs from its floor 2, the lookup is skipped and the position becomes
        // 0. A NaN fails the same comparison.
        const bool known = n == std::floor(n) && info->frame(static_cast<int>(n)) != nullptr;
        return {info, known ? static_cast<int>(n) : 0};
    }
    platform::raiseText("VXUtil : getSheetInfoAndIndex - Incorrect imageNameOrIndex!");
}

// The operation name only goes into the error text, so a refused path is reported under the
// function the caller used.
std::filesystem::path resourcePath(std::string_view path, const char* operation) {
    auto file = platform::Runtime::current().files().pathFor(path, platform::Folder::Resource);
    if (!file) platform::raise(kModule, operation, "unsafe file name " + injectiveToString(Value(path)));
    return *file;
}

}  // namespace

// A null descriptor becomes nil, so a SheetInfoValue made here holds a descriptor that
// descriptorOf can hand out unchecked.
Value SheetInfoValue::of(std::shared_ptr<const platform::SheetDescriptor> descriptor) {
    if (!descriptor) return {};
    return Value(std::make_shared<SheetInfoValue>(std::move(descriptor)));
}

LoadedSheet newImageSheet(const Value& image, const Value& descriptor) {
    bool otherKind = false;
    LoadedSheet out;
    // The descriptor has to be resolved before the image, since loading from a path cuts the
    // picture by its frames.
    out.info = descriptorOf(descriptor, otherKind);
    if (!out.info) platform::raise(kModule, "newImageSheet", "sheetInfo could not be created");
    if (image.isString()) {
        out.sheet = platform::display::ImageSheet::load(resourcePath(image.asString(), "newImageSheet"),
                                                        platform::display::framesOf(*out.info));
    } else {
        // An image that is not a path must already be a sheet. Its frames stay as they are; the
        // descriptor is only returned beside it.
        out.sheet = SheetValue::from(image);
    }
    // One check serves both branches: a picture that did not load and a value that holds no sheet.
    if (!out.sheet) platform::raise(kModule, "newImageSheet", "imageSheet could not be created");
    return out;
}

void readImageSheetAhead(std::string_view image) {
    platform::display::ImageSheet::readAhead(resourcePath(image, "readImageSheetAhead"));
}

std::shared_ptr<const SheetDescriptor> scaledImageSheet(std::string_view path) {
    return platform::loadSheetDescriptor(path);
}

std::shared_ptr<Image> imageFromImageSheet(const ImageSheetRef& sheet, const Value& descriptor,
                                           const Value& frame, bool plain) {
    // Missing input raises, while a frame the descriptor does not know gives null below. Callers
    // have to check the result for the second case.
    if (!sheet || descriptor.isNil() || frame.isNil())
        platform::raise(kModule, "imageFromImageSheet", "missing input ");
    auto [info, index] = sheetInfoAndIndex(descriptor, frame);
    if (index == 0) return nullptr;
    return Image::fromSheet(sheet, index, plain);
}

// The size is read from the descriptor alone, so it can be asked for before a picture is loaded.
std::optional<std::pair<double, double>> imageFromImageSheetSize(const Value&, const Value& descriptor,
                                                                 const Value& frameName) {
    bool otherKind = false;
    auto info = descriptorOf(descriptor, otherKind);
    if (!info) platform::raiseText("VXUtil : imageFromImageSheetSize - Incorrect sheetNameOrSheetInfo!");
    std::optional<int> index;
    if (frameName.isString()) index = info->getFrameIndex(frameName.asString());
    if (frameName.isNumber()) index = static_cast<int>(frameName.asNumber());
    const platform::SheetFrame* f = index ? info->frame(*index) : nullptr;
    if (!f) return std::nullopt;
    // The source size wins where the frame carries one. A frame of 40 by 30 with a source of 64 by
    // 64 reports 64 by 64.
    if (f->hasSource) return std::pair<double, double>{f->sourceWidth, f->sourceHeight};
    return std::pair<double, double>{f->width, f->height};
}

std::shared_ptr<Image> bgImageFromImageSheet(const ImageSheetRef& sheet, const Value& descriptor,
                                             const Value& frame) {
    auto image = imageFromImageSheet(sheet, descriptor, frame);
    if (!image) return nullptr;
    // One factor is used for both axes, so the picture keeps its proportions. It is computed from
    // the image's own size, which is why the image is made first.
    const double s =
        fillProportion(screen("screenWidth"), screen("screenHeight"), image->width(), image->height());
    image->setScale(s, s);
    return image;
}

std::shared_ptr<Image> bgImageFromImageName(std::string_view path) {
    auto content = requireGlobalTable("application")->get("content").tableOr();
    // Each side falls back by itself: with bgWidth set to 600 and no bgHeight, the background
    // counts as 600 by 384.
    const double w = content ? content->get("bgWidth").numberOr(512) : 512;
    const double h = content ? content->get("bgHeight").numberOr(384) : 384;
    const double s = fillProportion(screen("screenWidth"), screen("screenHeight"), w, h);
    auto& rt = platform::Runtime::current();
    auto file = platform::display::ImageSheet::pictureFor(resourcePath(path, "bgImageFromImageName"),
                                                          rt.contentArea().scale());
    // The drawn size comes from the configured background size times the factor, not from the
    // file, so pictures of different resolution cover the same area.
    auto image = Image::create(file, w * s, h * s);
    if (image) image->setPosition(screen("centerX"), screen("centerY"));
    return image;
}

std::vector<int> frameIndexesFromImageSheetByName(const Value& descriptor, const Value& nameOrNames) {
    bool otherKind = false;
    auto info = descriptorOf(descriptor, otherKind);
    if (!info) platform::raiseText("VXUtil : getSheetInfoAndIndex - Incorrect sheetNameOrSheetInfo!");
    std::vector<int> out;
    // Values that are not strings and names the sheet lacks are dropped without an error. The
    // result keeps the order and the repeats of the input but can be shorter, so its positions
    // need not match those of the names.
    auto add = [&](const Value& name) {
        if (!name.isString()) return;
        if (auto i = info->getFrameIndex(name.asString())) out.push_back(*i);
    };
    if (nameOrNames.isTable()) {
        for (const Value& name : nameOrNames.asTable()->listPart()) add(name);
    } else {
        add(nameOrNames);
    }
    return out;
}

std::vector<std::string> numberedImageNames(std::string_view format, double first, double last, double step) {
    std::vector<std::string> out;
    // A step of 0 would never move the counter and the loop below would not end.
    if (step == 0 || !std::isfinite(step)) return out;
    // The sign of the step picks the end test, and the last number is included when it is hit.
    // From 1 to 5 by 2 gives 1, 3, 5; from 3 to 1 by -1 gives 3, 2, 1; from 3 to 1 by 1 gives
    // nothing.
    for (double n = first; step > 0 ? n <= last : n >= last; n += step)
        out.push_back(platform::format(format, {Value(n)}));
    return out;
}

std::vector<int> frameIndexesFromImageSheetByFormat(const Value& descriptor, std::string_view format,
                                                    double first, double last, double step) {
    auto names = platform::Table::make();
    // Numbers without a matching frame may be generated here; the lookup by name leaves them out.
    for (auto& name : numberedImageNames(format, first, last, step)) names->append(name);
    return frameIndexesFromImageSheetByName(descriptor, Value(names));
}

std::shared_ptr<platform::display::Sprite> newSprite(
    const ImageSheetRef& sheet, std::vector<platform::display::SpriteSequence> sequences) {
    return platform::display::Sprite::create(sheet, std::move(sequences));
}

void addSelfRemoveToSprite(const std::shared_ptr<platform::display::Sprite>& sprite, std::string_view phase,
                           SpriteEventHandler handler) {
    if (!sprite) platform::raise("VXUtil", "addSelfRemoveToSprite", "no sprite");
    // The sprite owns the listener; a weak reference keeps the two from holding each other.
    std::weak_ptr<platform::display::Sprite> weak = sprite;
    sprite
        ->addEventListener(
            "sprite",
            [weak, phase = std::string(phase), handler = std::move(handler)](const TableRef& event) {
                // The caller's handler runs first and for every phase, so on the removing phase it
                // still finds the sprite in place. The handler may itself let the sprite go, hence
                // the lock afterwards.
                if (handler) handler(event);
                if (event->get("phase") == Value(phase))
                    if (auto s = weak.lock()) s->removeSelf();
                return false;
            })
        .release();
}

void addSelfRemoveToSprite(const std::shared_ptr<platform::display::Sprite>& sprite,
                           SpriteEventHandler handler) {
    addSelfRemoveToSprite(sprite, "loop", std::move(handler));
}

bool isDisplayObject(const Value& value) {
    return value.asObjectOf<platform::display::DisplayObject>() != nullptr;
}

void depressButton(const Value& button, std::string_view phase) {
    auto object = button.asObjectOf<platform::display::DisplayObject>();
    if (!object) return;
    std::vector<platform::display::DisplayObjectRef> buttons;
    // A collection stands for its buttons, each of which gets its own event; another object is
    // treated as a single button.
    if (auto collection = std::dynamic_pointer_cast<ButtonCollection>(object)) {
        buttons = collection->buttonList();
    } else {
        buttons.push_back(object);
    }
    auto& input = platform::Runtime::current().input();
    const double height = screen("screenHeight");
    for (const auto& b : buttons) {
        if (!b) continue;
        std::optional<int> id;
        // The event should carry the touch the button is being held by, if it reports one. Touch 1
        // is the fallback.
        if (auto push = std::dynamic_pointer_cast<platform::widget::Button>(b)) id = push->touchId();
        if (auto image = std::dynamic_pointer_cast<VXUI::ImageButton>(b)) id = image->touchId();
        const int touch = id.value_or(1);
        // The point lies a full screen height past the button's lower bound, so it is outside the
        // button wherever that sits. With yMax 300 and a height of 480, y is 780.
        auto event = platform::makeEvent("touch", {{"id", touch},
                                                   {"phase", std::string(phase)},
                                                   {"x", 0},
                                                   {"y", b->contentBounds().yMax + height},
                                                   {"target", Value(b)}});
        b->events().dispatchUntilHandled(event);
        // Focus is given up only if this button still has it after the event, so a handler that
        // passed the touch to another object is not undone.
        if (input.focus(touch) == b) input.setFocus(nullptr, touch);
    }
}

}  // namespace vxlibrary::VXUtil
