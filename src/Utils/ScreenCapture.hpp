#pragma once

// Captures a rectangle of the screen into an image, announcing it before and after with
// kScreenCaptureNotification ({phase = "willCapture"}, then {phase = "didCapture", capture = the
// image}) so that controls can hide while the picture is taken.

#include <memory>

#include "platform/display/Image.hpp"

namespace Utils::ScreenCapture {

// Content coordinates.
struct CaptureBounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The stage is drawn again after "willCapture" and the part of the content area inside bounds
// becomes an image on the stage, centred where it was taken; the caller saves or shares it and
// removes it. Nothing (after a warning, and a "didCapture" without capture, so that hidden controls
// come back) when the runtime has no renderer or bounds hold no pixel of the content area.
std::shared_ptr<platform::display::Image> captureBounds(const CaptureBounds& bounds);

}  // namespace Utils::ScreenCapture
