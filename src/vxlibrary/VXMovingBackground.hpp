#pragma once

// An endless background scrolling along one axis: a chain of images taken cyclically from `images`
// moves by `velocity` along `sense` at every moveBackground (its owner calls it, typically once a
// frame); an image is made behind the last one as soon as that one has come in, and dropped once it
// lies entirely off the screen. Each image may carry offsetX / offsetY (a number, or {min, max} drawn
// afresh for every image from the runtime's generator): along the axis the gap to the image made behind
// it, across the axis the shift of that image.
//
// Params of newBackground: images (a non-empty list of infos, extended in place by whole cycles),
// sense {x, y} with exactly one of them 0 (normalised in place and given norm () and normalize ()),
// velocity. An info is {file, width, height}, {imageSheet, sheetInfo, imageName} or {newImage = a
// function given the info that returns a display object}, tried in that order.
//
// An image off the screen on the side the images come from stays until it comes in (it is not dropped
// and made again), so the screen stays covered at every step in both directions.
//
// Refused (the set-up would never end, or images would pile up): an image of zero width or height, an
// offset that puts an image on or before its neighbour. A first velocity below 0 feeds images from the
// side they move away from, as a reversal does.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace vxlibrary {

class MovingBackground : public platform::display::Group {
  public:
    // The velocity first when given (0 included), then one step.
    void moveBackground(std::optional<double> velocity = std::nullopt);
    // A change of sign (from the last non-zero velocity) turns the feed direction.
    void setVelocity(double v);
    // Makes the image of the info at position p (from 1), records it in slot p, places it as the set-up
    // does and adds it; true when it lies entirely off the screen.
    bool infoToImage(std::size_t p);
    // The set-up; newBackground runs it.
    void initialize();

    double velocity() const { return velocity_; }
    int feedDirection() const { return d_; }
    bool vertical() const { return vertical_; }
    // The number of slots (the length of images) and the image of slot p (from 1), or null.
    std::size_t slotCount() const { return slots_.size(); }
    platform::display::DisplayObjectRef slotImage(std::size_t p) const;
    // The offsets drawn for the image of slot p (0 without an image).
    double slotOffsetX(std::size_t p) const;
    double slotOffsetY(std::size_t p) const;
    const platform::TableRef& images() const { return images_; }

  protected:
    MovingBackground() = default;
    friend struct MovingBackgroundMaker;

  private:
    struct Slot {
        platform::display::DisplayObjectRef image;
        double offsetX = 0, offsetY = 0;
    };
    struct Screen {
        double centerX = 0, centerY = 0, left = 0, right = 0, top = 0, bottom = 0;
    };

    Slot make(std::size_t p);
    bool offScreen(const Slot& slot) const;
    bool comeIn(const Slot& slot) const;
    bool waitsToComeIn(const Slot& slot) const;
    double along(const Slot& slot) const;  // w (horizontal) or h (vertical)
    double offsetAlong(const Slot& slot) const;
    void checkGap(double gap) const;
    void syncSlots();
    double offsetValue(const platform::Value& offset);

    platform::TableRef images_, sense_;
    double senseX_ = 0, senseY_ = 0;
    bool vertical_ = false;
    double velocity_ = 0;
    double lastSign_ = 1;  // of the last non-zero velocity; the set-up feeds as for a positive one
    int d_ = 1;
    std::vector<Slot> slots_;
    Screen screen_;
};

class VXMovingBackground : public platform::Object {
  public:
    // The module vxlibrary.VXMovingBackground, also published as the global of that name.
    static std::shared_ptr<VXMovingBackground> load();
    std::string typeName() const override { return "VXMovingBackground"; }

    // Raises "... - list of images is empty", "... - Sense must be either vertical or horizontal",
    // "ERROR: VXMovingBackground - Images info not provided correctly", and the refusals above.
    static std::shared_ptr<MovingBackground> newBackground(const platform::TableRef& params);
};

}  // namespace vxlibrary
