/*
 * Turns a frame description into pixels: its kind is looked up in a table of painters built on
 * first use, and the one found draws into a raster made to the frame's size. The random source
 * handed to it is seeded from the frame's name alone, so renaming a frame changes its scattered
 * details.
 */
#include "art/Painters.hpp"

#include <stdexcept>

#include "art/PaintKit.hpp"
#include "art/SceneKit.hpp"

namespace art {

// Unsigned arithmetic wraps by definition, so the sequence is the same everywhere; changing a
// constant redraws the pictures that use it.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform(double lo, double hi) {
    // The top 53 bits divided by 2^53 give a fraction below 1 that a double holds exactly.
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t hashText(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading unsigned bytes makes those above 127 hash alike on every platform.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

namespace {

const kit::Registry& registry() {
    static const kit::Registry painters = [] {
        kit::Registry r;
        r["empty"] = [](PaintJob&) {};
        kit::registerAvatarPainters(r);
        kit::registerInterfacePainters(r);
        kit::scene::registerRoomPainters(r);
        kit::scene::registerFoodPainters(r);
        kit::scene::registerScreenPainters(r);
        kit::registerWearablePainters(r);
        kit::registerGarmentPainters(r);
        kit::registerWidgetPainters(r);
        kit::registerGalleryPainters(r);
        kit::registerControlsPainters(r);
        kit::registerLaunchPainters(r);
        kit::registerAdvertPainters(r);
        return r;
    }();
    return painters;
}

}  // namespace

const Painter* findPainter(const std::string& kind) {
    const auto& r = registry();
    auto it = r.find(kind);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> painterKinds() {
    std::vector<std::string> kinds;
    for (const auto& [k, v] : registry()) kinds.push_back(k);
    return kinds;
}

Raster paintFrame(const FrameSpec& frame, int grid, int scale) {
    const Painter* painter = findPainter(frame.kind);
    if (!painter)
        throw std::runtime_error("frame " + frame.name + ": no picture kind \"" + frame.kind + "\"");
    Box rect{0, 0, double(frame.size.width), double(frame.size.height)};
    Box canvas = rect;
    if (frame.canvas) {
        Point o = frame.offsetOnCanvas(grid);
        rect = {double(o.x), double(o.y), double(o.x + frame.size.width), double(o.y + frame.size.height)};
        canvas = {0, 0, double(frame.canvas->base.width), double(frame.canvas->base.height)};
    }
    // The raster's origin is the rectangle's corner: with offset (10, 20) and scale 2, canvas
    // point (10, 20) is pixel (0, 0), so painters need no shift of their own.
    Raster raster(frame.size.width * scale, frame.size.height * scale, scale, rect.x0, rect.y0);
    PaintJob job{frame, frame.params, rect, canvas, raster, Rng(hashText(frame.name))};
    try {
        (*painter)(job);
    } catch (const std::exception& e) {
        throw std::runtime_error("frame " + frame.name + " (" + frame.kind + "): " + e.what());
    }
    return raster;
}

}  // namespace art
