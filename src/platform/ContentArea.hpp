#pragma once

// The content area: 320 x 480 content units, letterboxed and centred in the window's pixels.

namespace platform {

struct ContentArea {
    double contentWidth = 320;
    double contentHeight = 480;
    double pixelWidth = 480;  // the window (or headless surface) in pixels
    double pixelHeight = 720;

    // Pixels per content unit: the content fits whole inside the window.
    double scale() const;
    // The window in content units: origin of its top-left corner and its size. On a wider window
    // the visible area reaches left of 0 and right of contentWidth; on a taller one above and below.
    double screenOriginX() const;
    double screenOriginY() const;
    double visibleWidth() const;
    double visibleHeight() const;

    // Content units to window pixels and back.
    double toPixelX(double x) const { return (x - screenOriginX()) * scale(); }
    double toPixelY(double y) const { return (y - screenOriginY()) * scale(); }
    double toContentX(double px) const { return px / scale() + screenOriginX(); }
    double toContentY(double py) const { return py / scale() + screenOriginY(); }
};

}  // namespace platform
