/*
 * Keeps the screen covered along one axis by treating the info list as a ring: slot p holds the
 * image made from info p, or nothing. newBackground checks the parameters, then runs setUp,
 * initialize and setVelocity; initialize needs the list, axis and screen edges that setUp stores.
 * Each moveBackground pass fills an empty slot once its neighbour is on the screen, empties a slot
 * whose image has left, and shifts the images held. Going up the ring leads left or up, so d_
 * picks the neighbour: p - 1 when images come from the left or top, p + 1 otherwise.
 */
#include "vxlibrary/VXMovingBackground.hpp"

#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "VXMovingBackground";
constexpr std::size_t kMostSetUpImages = 4096;

// Positions are treated as centres, so callers halve this scaled size to reach an edge.
double extent(const DisplayObject& o, bool vertical) {
    return vertical ? o.height() * o.yScale() : o.width() * o.xScale();
}

}  // namespace

// std::make_shared cannot call the protected constructor of MovingBackground; this derived struct
// has a public one, and as a friend it may fill the private fields.
struct MovingBackgroundMaker : MovingBackground {
    void setUp(TableRef images, TableRef sense) {
        images_ = std::move(images);
        sense_ = std::move(sense);
        // The movement reads these copies, so later changes to the sense table do not alter it.
        senseX_ = sense_->get("x").numberOr(0);
        senseY_ = sense_->get("y").numberOr(0);
        vertical_ = senseX_ == 0;
        // Assumes a positive velocity, as lastSign_ does at first: sense {0, -1} gives -1, and new
        // images go below their neighbour.
        d_ = (senseX_ < 0 || senseY_ < 0) ? -1 : 1;
        auto& area = platform::Runtime::current().contentArea();
        auto number = [](const char* name, double fallback) { return global(name).numberOr(fallback); };
        screen_.centerX = number("centerX", area.contentWidth / 2);
        screen_.centerY = number("centerY", area.contentHeight / 2);
        screen_.left = number("screenLeft", 0);
        screen_.top = number("screenTop", 0);
        screen_.right = number("screenRight", area.contentWidth);
        screen_.bottom = number("screenBottom", area.contentHeight);
    }
};

// Positions count from 1; 0, a position past the end and an empty slot all give null.
DisplayObjectRef MovingBackground::slotImage(std::size_t p) const {
    return p >= 1 && p <= slots_.size() ? slots_[p - 1].image : nullptr;
}
double MovingBackground::slotOffsetX(std::size_t p) const {
    return p >= 1 && p <= slots_.size() && slots_[p - 1].image ? slots_[p - 1].offsetX : 0;
}
double MovingBackground::slotOffsetY(std::size_t p) const {
    return p >= 1 && p <= slots_.size() && slots_[p - 1].image ? slots_[p - 1].offsetY : 0;
}

double MovingBackground::offsetValue(const Value& offset) {
    if (offset.isNumber()) return offset.asNumber();
    // A missing bound counts as 0. With min 10 and max 30 a draw of 0.25 gives 10 + 0.25 * 20 =
    // 15.
    if (TableRef range = offset.tableOr()) {
        const double lo = range->get("min").numberOr(0), hi = range->get("max").numberOr(0);
        return lo + platform::Runtime::current().random().uniform() * (hi - lo);
    }
    return 0;
}

// Builds the image and draws its offsets but leaves placing and storing to the caller. The first
// set of keys present decides the source: an info with file, width and height that yields no image
// raises and does not fall through to imageSheet or newImage.
MovingBackground::Slot MovingBackground::make(std::size_t p) {
    TableRef info = images_->get(static_cast<double>(p)).tableOr();
    DisplayObjectRef image;
    if (info && info->has("file") && info->has("width") && info->has("height")) {
        auto& rt = platform::Runtime::current();
        const Value file = info->get("file");
        std::optional<std::filesystem::path> path;
        if (file.isString()) path = rt.files().pathFor(file.asString(), platform::Folder::Resource);
        if (path && info->get("width").isNumber() && info->get("height").isNumber())
            image = platform::display::Image::create(
                platform::display::ImageSheet::pictureFor(*path, rt.contentArea().scale()),
                info->get("width").asNumber(), info->get("height").asNumber());
        if (!image) platform::raise(kModule, "infoToImage", "cannot make the image of " + file.toString());
    } else if (info && info->has("imageSheet") && info->has("sheetInfo") && info->has("imageName")) {
        auto loaded = VXUtil::newImageSheet(info->get("imageSheet"), info->get("sheetInfo"));
        image = VXUtil::imageFromImageSheet(loaded.sheet, VXUtil::SheetInfoValue::of(loaded.info),
                                            info->get("imageName"));
        if (!image) platform::raise(kModule, "infoToImage", "no frame " + info->get("imageName").toString());
    } else if (info && info->get("newImage").isFunction()) {
        auto out = (*info->get("newImage").asFunction())({Value(info)});
        if (!out.empty()) image = out.front().asObjectOf<DisplayObject>();
        if (!image) platform::raise(kModule, "infoToImage", "newImage gave no display object");
    } else {
        platform::raiseText("ERROR: VXMovingBackground - Images info not provided correctly");
    }
    const double w = image->width() * image->xScale(), h = image->height() * image->yScale();
    // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        platform::raise(kModule, "infoToImage", "an image has zero width or height");
    // Drawn once and kept with the image, because the offset along the axis is needed later, when
    // the next image is placed against this one.
    Slot slot{image, offsetValue(info->get("offsetX")), offsetValue(info->get("offsetY"))};
    return slot;
}

double MovingBackground::along(const Slot& slot) const {
    return extent(*slot.image, vertical_);
}
double MovingBackground::offsetAlong(const Slot& slot) const {
    return vertical_ ? slot.offsetY : slot.offsetX;
}

// The gap is the distance between two centres. Two images 100 long with an offset of -20 give 80,
// an allowed overlap; an offset of -100 gives 0 and is refused. NaN is refused too.
void MovingBackground::checkGap(double gap) const {
    if (!(gap > 0))
        platform::raise(kModule, "moveBackground", "an offset puts an image on or before its neighbour");
}

// Adds the group's own position, as the images' coordinates are relative to it. Touching an edge
// from outside counts as off: with the left edge at 0, an image 100 wide is off from x = -50
// downwards.
bool MovingBackground::offScreen(const Slot& slot) const {
    const auto& o = *slot.image;
    const double x = o.x() + this->x(), y = o.y() + this->y();
    const double w = o.width() * o.xScale(), h = o.height() * o.yScale();
    return x >= screen_.right + w / 2 || x <= screen_.left - w / 2 || y <= screen_.top - h / 2 ||
           y >= screen_.bottom + h / 2;
}

bool MovingBackground::waitsToComeIn(const Slot& slot) const {
    // Off the screen on the side the images come from: it will come in; dropping it now and making it
    // again at a later step would leave the screen uncovered for that step.
    const auto& o = *slot.image;
    const double x = o.x() + this->x(), y = o.y() + this->y();
    const double w = o.width() * o.xScale(), h = o.height() * o.yScale();
    // The actual direction of travel: sense {1, 0} with a negative velocity gives mx = -1, so
    // images wait beyond the right edge.
    const double mx = lastSign_ * senseX_, my = lastSign_ * senseY_;
    if (mx > 0) return x <= screen_.left - w / 2;
    if (mx < 0) return x >= screen_.right + w / 2;
    if (my > 0) return y <= screen_.top - h / 2;
    // Reached with my below 0, since newBackground lets exactly one part of sense be non-zero.
    return y >= screen_.bottom + h / 2;
}

bool MovingBackground::comeIn(const Slot& slot) const {
    const auto& o = *slot.image;
    const double w = o.width() * o.xScale(), h = o.height() * o.yScale();
    if (senseX_ > 0) return o.x() + w / 2 >= screen_.left;
    if (senseX_ < 0) return o.x() - w / 2 <= screen_.right;
    if (senseY_ > 0) return o.y() + h / 2 >= screen_.top;
    return o.y() - h / 2 <= screen_.bottom;
}

// Only grows, so images keep their slots and new slots start empty. The resize may move the slots,
// so take pointers into slots_ after this call.
void MovingBackground::syncSlots() {
    if (slots_.size() < images_->length()) slots_.resize(images_->length());
}

// Builds the chain leftwards or upwards whatever d_ is: against the previous slot if that holds an
// image, else flush with the right or bottom edge. Across the axis the image is centred, with no
// offset applied.
bool MovingBackground::infoToImage(std::size_t p) {
    syncSlots();
    if (p < 1 || p > slots_.size()) platform::raise(kModule, "infoToImage", "no image info at that position");
    Slot slot = make(p);
    const double size = along(slot);
    const Slot* q = p >= 2 && slots_[p - 2].image ? &slots_[p - 2] : nullptr;
    if (vertical_) {
        double y = screen_.bottom - size / 2;
        if (q) {
            const double gap = offsetAlong(*q) + along(*q) / 2 + size / 2;
            checkGap(gap);
            y = q->image->y() - gap;
        }
        slot.image->setPosition(screen_.centerX, y);
    } else {
        double x = screen_.right - size / 2;
        if (q) {
            // For a neighbour 200 wide at x = 380 with offset 10 and a new image 100 wide, the gap
            // is 10 + 100 + 50 = 160 and x is 220, which leaves 10 between their edges.
            const double gap = offsetAlong(*q) + along(*q) / 2 + size / 2;
            checkGap(gap);
            x = q->image->x() - gap;
        }
        slot.image->setPosition(x, screen_.centerY);
    }
    insert(slot.image);
    slots_[p - 1] = std::move(slot);
    return offScreen(slots_[p - 1]);
}

// The list must not be empty, as k % n divides by its length. Example: 3 infos, a screen from 0 to
// 480, images 200 wide without offsets. Slot 4 has no image before it and goes to x = 380, slots 5
// to 7 go to 180, -20 and -220, and the last is off the screen, which ends the loop. Slots 1 to 3
// stay empty.
void MovingBackground::initialize() {
    const std::size_t n = images_->length();
    std::size_t k = 1;
    bool off = false;
    while (!off) {
        // Sizes and gaps above 0 end the chain; a gap of a hair would still take forever.
        if (images_->length() > n + kMostSetUpImages)
            platform::raise(kModule, "new", "the images are too small to cover the screen");
        images_->append(images_->get(static_cast<double>(k)));
        const std::size_t m = images_->length();
        k = k % n + 1;
        off = infoToImage(m);
    }
    // k is the info due next. Completing its cycle makes the length a multiple of n, so the order
    // of images holds where the ring closes. In the example k is 2, infos 2 and 3 are added, and
    // the list ends at 9 entries.
    if (k == 1) {
        for (std::size_t i = 1; i <= n; ++i) images_->append(images_->get(static_cast<double>(i)));
    } else {
        for (std::size_t i = k; i <= n; ++i) images_->append(images_->get(static_cast<double>(i)));
    }
    syncSlots();
}

void MovingBackground::setVelocity(double v) {
    if (!std::isfinite(v)) platform::raise(kModule, "setVelocity", "velocity must be a finite number");
    if (v != 0) {
        const double sign = v > 0 ? 1 : -1;
        // Zero never gets here, so a pause is not a reversal: 3, 0, 5 keeps d_, while 3, 0, -2
        // flips it once.
        if (sign != lastSign_) d_ = -d_;
        lastSign_ = sign;
    }
    velocity_ = v;
}

void MovingBackground::moveBackground(std::optional<double> velocity) {
    if (velocity) setVelocity(*velocity);
    // The list is the caller's own table and may have grown since the last step.
    syncSlots();
    const std::size_t L = slots_.size();
    for (std::size_t p = 1; p <= L; ++p) {
        Slot& slot = slots_[p - 1];
        if (!slot.image) {
            // The ring closes here: with L = 9, slot 1 follows slot 9 when d_ is 1, and slot 9
            // follows slot 1 when d_ is -1.
            std::size_t q = d_ > 0 ? (p == 1 ? L : p - 1) : (p == L ? 1 : p + 1);
            const Slot& neighbour = slots_[q - 1];
            // Without the screen test each new image would serve as neighbour for the next slot,
            // and the ring would soon fill with images nobody sees.
            if (neighbour.image && !offScreen(neighbour) && comeIn(neighbour)) {
                Slot made = make(p);
                const double gap = offsetAlong(neighbour) + along(neighbour) / 2 + along(made) / 2;
                // Checked before insert, so a refused image does not join the group and the slot
                // stays empty.
                checkGap(gap);
                if (vertical_) {
                    // The shift across the axis is the one drawn with the neighbour; the new
                    // image's own offsets apply to the image made after it.
                    made.image->setPosition(screen_.centerX + neighbour.offsetX,
                                            neighbour.image->y() - d_ * gap);
                } else {
                    made.image->setPosition(neighbour.image->x() - d_ * gap,
                                            screen_.centerY + neighbour.offsetY);
                }
                insert(made.image);
                slot = std::move(made);
            }
        } else if (offScreen(slot) && !waitsToComeIn(slot)) {
            slot.image->removeSelf();
            // Emptying the slot lets a later pass make the image again from the same info, with
            // new offsets.
            slot = Slot{};
        }
        if (slot.image)
            slot.image->setPosition(slot.image->x() + velocity_ * senseX_,
                                    slot.image->y() + velocity_ * senseY_);
    }
}

std::shared_ptr<VXMovingBackground> VXMovingBackground::load() {
    auto module = std::make_shared<VXMovingBackground>();
    publish("VXMovingBackground", Value(module));
    return module;
}

std::shared_ptr<MovingBackground> VXMovingBackground::newBackground(const TableRef& params) {
    if (!params) platform::raise(kModule, "new", "params expected");
    TableRef images = params->get("images").tableOr();
    if (!images || images->length() == 0) platform::raise(kModule, "new", "list of images is empty");
    TableRef sense = params->get("sense").tableOr();
    const double sx = sense ? sense->get("x").numberOr(0) : 0, sy = sense ? sense->get("y").numberOr(0) : 0;
    // The two comparisons agree when both parts are zero or neither is, so {0, 0} and {1, 1} are
    // refused while {0, -4} passes.
    if (!sense || !std::isfinite(sx) || !std::isfinite(sy) || (sx == 0) == (sy == 0))
        platform::raise(kModule, "new", "Sense must be either vertical or horizontal");
    std::weak_ptr<Table> weakSense = sense;  // the functions live in the table they read
    auto norm = [weakSense]() -> double {
        auto s = weakSense.lock();
        if (!s) return 0;
        return std::hypot(s->get("x").numberOr(0), s->get("y").numberOr(0));
    };
    sense->set("norm", platform::makeFunction([norm](const platform::Values&) { return Value(norm()); }));
    // Turns {0, -4} into {0, -1}, so that velocity alone sets the distance moved per step. A zero
    // length is left as it is, which avoids dividing by zero.
    sense->set("normalize", platform::makeFunction([weakSense, norm](const platform::Values&) {
                   auto s = weakSense.lock();
                   const double length = norm();
                   if (!s || length == 0) return;
                   s->set("x", s->get("x").numberOr(0) / length);
                   s->set("y", s->get("y").numberOr(0) / length);
               }));
    (*sense->get("normalize").asFunction())({});

    auto bg = std::make_shared<MovingBackgroundMaker>();
    bg->setUp(images, sense);
    bg->initialize();
    const Value velocity = params->get("velocity");
    // Anything but a number is ignored and the background stands still until a velocity is set.
    if (velocity.isNumber()) bg->setVelocity(velocity.asNumber());
    return bg;
}

}  // namespace vxlibrary
