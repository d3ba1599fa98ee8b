/*
 * Builds a page that tries out two game controls: a direction pad with an A button, and a tilt
 * control that moves a marker. The builder hangs both controls and a text line under one holder
 * group, then subscribes to three control events. An event comes back through a shared reporting
 * closure, which logs a line, shows it on the page and, for tilt, moves the marker. The holder
 * owns the subscriptions while the closures hold it weakly, so the reporting ends with the page.
 */
#include "Galleries/StyleGalleryControls.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "Screens/ScreenMinigameBubble/GameControl.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/display/Text.hpp"

namespace Galleries {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace control = Screens::ScreenMinigameBubble::GameControl;

namespace {

constexpr const char* kSheetInfo = "assets.WidgetGallery.Controls-sheet";

// Picture names are derived from the direction: "left" gives arrow_left at rest and
// arrow_left_pressed when pressed, so the sheet needs both frames. Callers pass an offset of 48
// along one axis, which spreads the four arrows around the centre picture.
TableRef arrow(const char* direction, const char* id, double x, double y) {
    const std::string rest = std::string("arrow_") + direction;
    return Table::record({{"sheetInfo", kSheetInfo},
                          {"defaultImageName", rest},
                          {"overImageName", rest + "_pressed"},
                          {"xButtonOffset", x},
                          {"yButtonOffset", y},
                          {"id", id}});
}

// A value that isn't a number becomes a dash, so the printed line keeps its shape; 12.34 becomes
// 12.3.
std::string number(const Value& v) {
    return v.isNumber() ? platform::format("%.1f", {v}) : std::string("-");
}

// The page's own group: it holds what listens for the controls' events, so they stop with the page.
class ControlsPage : public platform::display::Group {
  public:
    // Kept as a member because the subscriptions must outlive the builder that makes them.
    std::vector<platform::Subscription> listeners;
    std::shared_ptr<platform::display::Text> last;
    // Stays null when the sheet or its marker frame can't be had, so it is tested before use.
    platform::display::DisplayObjectRef marker;
};

}  // namespace

void buildGameControlsPage(const ::Game::Context& context, platform::display::Group& page, double left,
                           double top, double width, double height) {
    auto holder = std::make_shared<ControlsPage>();
    holder->setName("gameControlsPage");
    page.insert(holder);
    const double cx = left + width / 2;

    auto title = platform::display::Text::create("Pad, A button and tilt (arrow keys)", "systemBold", 13);
    title->setFillColor(40, 40, 70);
    title->setPosition(cx, top + 14);
    holder->insert(title);

    // The pad is centred 50 left of the middle and the A button 90 right of it. The right arrow's
    // centre thus falls at cx - 2, clear of the button's left edge at cx + 62.
    auto pad =
        Table::record({{"x", cx - 50},
                       {"y", top + 130},
                       {"holdDelayTime", 400},
                       {"holdRefreshTime", 200},
                       {"center", Table::record({{"sheetInfo", kSheetInfo}, {"imageName", "dpad_center"}})},
                       {"buttons", Table::record({{"left", arrow("left", control::kDPadLeft, -48, 0)},
                                                  {"up", arrow("up", control::kDPadUp, 0, -48)},
                                                  {"right", arrow("right", control::kDPadRight, 48, 0)},
                                                  {"down", arrow("down", control::kDPadDown, 0, 48)}})}});
    // The corner radius of 28 is half the side of 56, which makes the button round.
    auto a = Table::record({{"id", control::kAButton},
                            {"label", "A"},
                            {"width", 56},
                            {"height", 56},
                            {"cornerRadius", 28},
                            {"fontSize", 22},
                            {"x", cx + 90},
                            {"y", top + 130},
                            {"defaultColor", Table::list({Value(230), Value(90), Value(80), Value(255)})},
                            {"overColor", Table::list({Value(180), Value(60), Value(50), Value(255)})}});
    // An owner has one control: the pad has a group of its own, the tilt the page.
    auto padOwner = platform::display::Group::create();
    padOwner->setName("padOwner");
    holder->insert(padOwner);
    (void)control::addControl(padOwner, Value(Table::record({{"type", control::kControlTypeDPadAndButtons},
                                                             {"x", 0},
                                                             {"y", 0},
                                                             {"dPad", pad},
                                                             {"buttons", Table::list({Value(a)})}})));

    if (auto sheet = platform::display::loadSheetModule(kSheetInfo))
        holder->marker = platform::display::Image::fromSheet(sheet, "marker");
    // The marker starts inside the range given to the tilt control below: with a height of 400 it
    // stands at top + 280, between top + 220 and top + 360.
    if (holder->marker) {
        holder->marker->setName("tiltMarker");
        holder->marker->setPosition(cx, top + height * 0.7);
        holder->insert(holder->marker);
    }
    (void)control::addControl(holder, Value(Table::record({{"type", control::kControlTypeAccelerometer},
                                                           {"xMin", left + 20},
                                                           {"xMax", left + width - 20},
                                                           {"yMin", top + height * 0.55},
                                                           {"yMax", top + height - 40}})));

    // Must be set before the listeners are added, because the reporting closure uses it without a
    // null test.
    holder->last = platform::display::Text::create("no event yet", "system", 12);
    holder->last->setName("lastEvent");
    holder->last->setFillColor(40, 40, 70);
    holder->last->setPosition(cx, top + height * 0.5);
    holder->insert(holder->last);

    // A strong reference here would form a cycle: the holder owns the listeners, and they would
    // own the holder.
    std::weak_ptr<ControlsPage> weak = holder;
    // Makes the listener for one kind of event. The kind is captured as a bare pointer, which
    // holds because the callers pass string literals.
    auto report = [weak](const char* kind) {
        return [weak, kind](const TableRef& e) {
            auto page = weak.lock();
            if (!page) return false;
            std::string line = std::string("GameControl: ") + kind;
            // Wrapped in a string so that the text is compared and not the pointer. This kind
            // carries a position; the other two carry a phase and a button, with "release" and
            // "none" as fallbacks.
            if (std::string(kind) == "control") {
                line += " x " + number((*e)["x"]) + " y " + number((*e)["y"]);
                // Without a numeric x the marker stays put; without a numeric y it moves sideways
                // at its present height.
                if (page->marker && (*e)["x"].isNumber())
                    page->marker->setPosition((*e)["x"].asNumber(), (*e)["y"].numberOr(page->marker->y()));
            } else {
                line += " " + (*e)["phase"].stringOr("release") + " " + (*e)["button"].stringOr("none");
            }
            platform::log::print(line);
            // Cuts off the prefix "GameControl: ", which is 13 characters long; change the two
            // together.
            page->last->setText(line.substr(13));
            return false;
        };
    };
    auto& events = context.events();
    holder->listeners.push_back(events.addEventListener(control::kDPadEvent, report("dPad")));
    holder->listeners.push_back(
        events.addEventListener(control::kDPadAndButtonsEvent, report("dPadAndButtons")));
    holder->listeners.push_back(events.addEventListener(control::kControlEvent, report("control")));
}

}  // namespace Galleries
