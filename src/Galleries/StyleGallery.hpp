#pragma once

// A review screen for the style sheet: every text style, button (at rest and pressed), state
// button in each state, border, box, background, gradient and the composite elements, page by
// page. Reached as `zuu --style-gallery`; the arrows at the bottom (or the keys "right" and "left")
// turn the pages.

namespace platform {
class Runtime;
}

namespace Galleries {

// Runs the start-up up to the control library and shows the first page; false (with a printed
// error) when that fails.
bool showStyleGallery(platform::Runtime& runtime);

}  // namespace Galleries
