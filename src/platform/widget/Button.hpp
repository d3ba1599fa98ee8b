#pragma once

// A push button of the control library. Its look at rest and while pressed is one of:
// - two frames of an image sheet: `sheet` (a SheetValue), `defaultIndex`, `overIndex`;
// - two image files: `defaultFile`, `overFile` (resource paths) shown at `width` x `height`;
// - a drawn rounded rectangle of `width` x `height` (100 x 40 unless given), `cornerRadius` 8,
//   filled with `defaultColor` / `overColor`, outlined in `strokeColor` `strokeWidth` wide.
// The label: `label` in `font` at `fontSize` (14), wrapped at `labelWidth` when given, coloured
// `labelColor` (a colour, or {default = colour, over = colour}), its centre at (`xOffset`,
// `yOffset`); `emboss` adds a highlight and a shadow copy. The button's origin is its centre; `x`,
// `y` place it.
//
// Handlers (function values, called with one event record {name = "buttonEvent", phase, id,
// target, x, y, xStart, yStart}): `onPress` ("press"), `onDrag` ("moved"), `onRelease`
// ("release", lifted on the button), `onReleaseOutside` ("releaseOutside", lifted elsewhere), and
// `onEvent` for every one of them after the handler of the phase. A press takes the touch's focus;
// a touch whose focus was taken away (depressButton) ends without a handler.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"

namespace platform::widget {

class Button : public display::Group {
  public:
    static std::shared_ptr<Button> create(const TableRef& params);
    ~Button() override;

    std::string typeName() const override { return "group"; }

    const Value& id() const { return id_; }
    // The label's text object (empty text when none was given).
    const std::shared_ptr<display::Text>& label() const { return label_; }
    // Sets the label's text; the label keeps its anchor (its reference point's place).
    void setLabel(const std::string& text);
    // Moves the label's reference point and then puts the label back at the position it had, so
    // that the new anchor stands where the centre stood; later texts grow from it.
    void setLabelReferencePoint(display::ReferencePoint point);

    // The pressed look, as while a finger is on the button.
    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);
    // A disabled button ignores touches (they pass to what lies below).
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The touch the button follows, while one does.
    std::optional<int> touchId() const { return touch_; }

    // C++ handlers beside the record's function values; called first.
    using Handler = std::function<void(const TableRef& event)>;
    void setHandler(const std::string& phase, Handler handler);
    // Drops the press, drag and release handlers (the record's and the C++ ones).
    void removePressDragRelease();

  protected:
    Button() = default;

  private:
    bool onTouch(const TableRef& event);
    bool holdsFocus(int id) const;
    void fire(const char* phase, const TableRef& touch);
    void placeLabelCopies();

    Value id_;
    std::shared_ptr<display::DisplayObject> default_, over_;
    std::shared_ptr<display::Text> label_, highlight_, shadow_;
    display::ReferencePoint labelAnchor_ = display::ReferencePoint::Center;
    display::Color labelDefault_{0, 0, 0, 255}, labelOver_{0, 0, 0, 255};
    FunctionRef onPress_, onDrag_, onRelease_, onReleaseOutside_, onEvent_;
    Handler press_, drag_, release_, releaseOutside_;
    std::optional<int> touch_;
    bool pressed_ = false;
    bool enabled_ = true;
    Subscription touchListener_;
};

}  // namespace platform::widget
