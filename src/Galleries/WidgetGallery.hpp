#pragma once

// A review screen for the library's widget modules, one page each, reached as
// `zuu --widget-gallery`. The arrows at the bottom (or the keys "right" and "left") turn the pages.
// A module joins with a page record of its own and one line in widgetGalleryPages().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/widget/Button.hpp"

namespace platform {
class Runtime;
}  // namespace platform

namespace Galleries {

struct WidgetGalleryArea {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    double cx() const { return left + width / 2; }
};

// A frame of a sheet that a page shows.
struct WidgetGalleryImage {
    std::string imageSheet;  // "assets/WidgetGallery/Lists-sheet.png"
    std::string sheetInfo;   // "assets.WidgetGallery.Lists-sheet"
    std::string frame;
};

struct WidgetGalleryPage {
    std::string name;   // the page group's name, and what --widget-gallery's page choice matches
    std::string title;  // shown at the top
    // Builds the page into its group with the gallery's context. moving: keep the page in motion by
    // itself (for the frame benchmark), as a player's hands would.
    std::function<void(const ::Game::ContextRef& context, platform::display::Group& page,
                       const WidgetGalleryArea& area, bool moving)>
        build;
    // Every frame and button style the page uses, for the test that they exist.
    std::vector<WidgetGalleryImage> images;
    // Pictures of their own (resource paths), likewise.
    std::vector<std::string> files;
    std::vector<platform::Value> buttonStyles;
};

const std::vector<WidgetGalleryPage>& widgetGalleryPages();
// A button in the gallery's own style (the effects sheet's), named, centred at x, y; onRelease runs
// when it is released.
std::shared_ptr<platform::widget::Button> widgetGalleryButton(const ::Game::Context& context,
                                                              const std::string& name,
                                                              const std::string& label, double x, double y,
                                                              std::function<void()> onRelease,
                                                              double fontSize = 10);
// A gallery page of its own: a group named name, put on the stage, holding a backdrop of the colour
// over the whole visible screen.
platform::display::GroupRef newGalleryPage(const ::Game::Context& context, const std::string& name,
                                           double red, double green, double blue);
// The frames that button shows, for a page's image list.
std::vector<WidgetGalleryImage> widgetGalleryButtonImages();
// Button styles of the gallery's own arrows.
std::vector<platform::Value> widgetGalleryButtonStyles();

// Runs the start-up up to the control library and shows the page named firstPage (the first when
// empty); false (with a printed error) when that fails or no page has that name.
bool showWidgetGallery(platform::Runtime& runtime, const std::string& firstPage = "", bool moving = false);
// Turns the gallery the context's runtime shows by that many pages; false when none shows.
bool turnWidgetGallery(const ::Game::Context& context, int by);

}  // namespace Galleries
