#pragma once

// The platform's control library: push buttons, scroll views and picker wheels made from parameter
// records, and the theme record that sets the look of its controls. The game reaches it as the
// module "widget" (redirected to its older version, the one the style sheet was written against)
// and the global of that name.
//
// Colours in parameter records are lists {r, g, b, a}, each 0 to 255 (a may be left out). Reference
// points are named "topLeft", "topCenter", "topRight", "centerLeft", "center", "centerRight",
// "bottomLeft", "bottomCenter" and "bottomRight".

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/ImageSheet.hpp"

namespace platform::widget {

class Button;
class PickerWheel;
class ScrollView;

// A loaded image sheet carried in a Value (a button's `sheet`, a style's `imageSheet`).
class SheetValue : public Object {
  public:
    explicit SheetValue(display::ImageSheetRef sheet) : sheet_(std::move(sheet)) {}
    std::string typeName() const override { return "imageSheet"; }
    const display::ImageSheetRef& sheet() const { return sheet_; }

    static Value of(display::ImageSheetRef sheet);
    // The sheet a value carries, or null.
    static display::ImageSheetRef from(const Value& value);

  private:
    display::ImageSheetRef sheet_;
};

// A colour from a list of three or four numbers; nothing for any other value.
std::optional<display::Color> colorOf(const Value& value);
Value colorValue(const display::Color& color);
std::optional<display::ReferencePoint> referencePointNamed(std::string_view name);
std::optional<display::ReferencePoint> referencePointOf(const Value& value);
const char* referencePointName(display::ReferencePoint point);

class Widget : public Object {
  public:
    std::string typeName() const override { return "widget"; }

    // See Button.hpp and ScrollView.hpp for the parameters; the record is read, not kept.
    std::shared_ptr<Button> newButton(const TableRef& params) const;
    std::shared_ptr<ScrollView> newScrollView(const TableRef& params) const;
    // Looks as the theme's `pickerWheel` record says, field by field unless params give the field
    // (PickerWheel.hpp).
    std::shared_ptr<PickerWheel> newPickerWheel(const TableRef& params) const;

    // A record, or a module path loaded through the runtime's module load; anything else raises.
    void setTheme(const Value& themeOrPath);
    // Empty until a theme is set.
    const TableRef& theme() const { return theme_; }

  private:
    TableRef theme_ = Table::make();
};

}  // namespace platform::widget
