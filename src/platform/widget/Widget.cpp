/*
 * Translates between the values found in parameter records and the display library's types, and
 * makes the controls. The readers answer with nothing or null for a value that does not fit, which
 * leaves the choice of a default to the caller. The factories replace a null record by an empty
 * one; of the three, only the picker wheel is handed a part of the theme, read at the moment of
 * the call, so setTheme has to come first.
 */
#include "platform/widget/Widget.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/widget/Button.hpp"
#include "platform/widget/PickerWheel.hpp"
#include "platform/widget/ScrollView.hpp"

namespace platform::widget {

using display::ReferencePoint;

// A null sheet becomes nil, not a wrapper around null.
Value SheetValue::of(display::ImageSheetRef sheet) {
    if (!sheet) return {};
    return Value(std::make_shared<SheetValue>(std::move(sheet)));
}

display::ImageSheetRef SheetValue::from(const Value& value) {
    auto held = value.asObjectOf<SheetValue>();
    return held ? held->sheet() : nullptr;
}

std::optional<display::Color> colorOf(const Value& value) {
    if (!value.isTable()) return std::nullopt;
    const auto& t = value.asTable();
    if (t->length() < 3) return std::nullopt;
    // A fourth entry, when present, must be a number too: {255, 0, 0} is opaque red, {255, 0, 0,
    // "x"} is no colour. Entries past the fourth are ignored.
    for (std::int64_t i = 1; i <= static_cast<std::int64_t>(t->length()) && i <= 4; ++i)
        if (!t->at(i).isNumber()) return std::nullopt;
    return display::Color::rgba(t->at(1).asNumber(), t->at(2).asNumber(), t->at(3).asNumber(),
                                t->at(4).numberOr(255));
}

Value colorValue(const display::Color& c) {
    return Value(Table::list({c.r, c.g, c.b, c.a}));
}

namespace {
struct NamedPoint {
    const char* name;
    ReferencePoint point;
};
// Both lookups below read this table, so a point added here is known by name and by value at once.
// Names match exactly, including case.
constexpr NamedPoint kPoints[] = {
    {"topLeft", ReferencePoint::TopLeft},         {"topCenter", ReferencePoint::TopCenter},
    {"topRight", ReferencePoint::TopRight},       {"centerLeft", ReferencePoint::CenterLeft},
    {"center", ReferencePoint::Center},           {"centerRight", ReferencePoint::CenterRight},
    {"bottomLeft", ReferencePoint::BottomLeft},   {"bottomCenter", ReferencePoint::BottomCenter},
    {"bottomRight", ReferencePoint::BottomRight},
};
}  // namespace

std::optional<ReferencePoint> referencePointNamed(std::string_view name) {
    for (const auto& p : kPoints)
        if (name == p.name) return p.point;
    return std::nullopt;
}

std::optional<ReferencePoint> referencePointOf(const Value& value) {
    return value.isString() ? referencePointNamed(value.asString()) : std::nullopt;
}

// The result points to a string literal, so it need not be copied or freed. A point outside the
// table reads as "center".
const char* referencePointName(ReferencePoint point) {
    for (const auto& p : kPoints)
        if (p.point == point) return p.name;
    return "center";
}

std::shared_ptr<Button> Widget::newButton(const TableRef& params) const {
    return Button::create(params ? params : Table::make());
}

std::shared_ptr<ScrollView> Widget::newScrollView(const TableRef& params) const {
    return ScrollView::create(params ? params : Table::make());
}

std::shared_ptr<PickerWheel> Widget::newPickerWheel(const TableRef& params) const {
    return PickerWheel::create(params ? params : Table::make(), theme_->get("pickerWheel").tableOr());
}

void Widget::setTheme(const Value& themeOrPath) {
    Value theme = themeOrPath;
    // A loaded module's result passes the same table test as a record given directly. The raise
    // comes before the assignment, so a refused theme leaves the former one in place.
    if (theme.isString()) theme = Runtime::current().modules().require(theme.asString());
    if (!theme.isTable())
        raise("widget", "setTheme", "expected a theme record or a module path, got " + theme.toString());
    theme_ = theme.asTable();
}

}  // namespace platform::widget
