/*
 * Reads an element's parameter table and applies it to a display object. completeLeafParams fills
 * in missing defaults, the apply functions each set one aspect, and requireField raises an error
 * when a needed table is absent. Scale, position and alpha have their own fallbacks, so they also
 * work on a table that was not completed.
 */
#include "Avatar/AvatarElementCommon.hpp"

#include "platform/LibraryError.hpp"

namespace Avatar::detail {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Only nil is filled, so an alpha of 0 given by the caller stays 0.
void setDefault(const TableRef& t, const char* key, double value) {
    if (t->get(key).isNil()) t->set(key, value);
}

double number(const TableRef& t, const char* key, double fallback) {
    return t->get(key).numberOr(fallback);
}

}  // namespace

// A table passed in is completed in place; only a null one is replaced by a new table.
TableRef completeLeafParams(TableRef params) {
    if (!params) params = Table::make();
    setDefault(params, "x", 0);
    setDefault(params, "y", 0);
    setDefault(params, "xScale", 1);
    setDefault(params, "yScale", 1);
    setDefault(params, "alpha", 1);
    return params;
}

std::optional<platform::display::Color> colorOf(const Value& color) {
    auto list = color.tableOr();
    // Three channels suffice and alpha then becomes 255; a shorter list is no colour, and
    // applyColor leaves the fill untouched.
    if (!list || list->length() < 3) return std::nullopt;
    // An entry beyond the fourth is not a channel (the pet's colour carries a blend-mode name there).
    return platform::display::Color::rgba(list->at(1).numberOr(0), list->at(2).numberOr(0),
                                          list->at(3).numberOr(0), list->at(4).numberOr(255));
}

void applyReference(platform::display::DisplayObject& element, const TableRef& params) {
    Value xr = params->get("xReference");
    Value yr = params->get("yReference");
    // Each axis is set on its own, with the element's present value passed for the other, so
    // giving one reference does not reset the second.
    if (xr.isNumber()) element.setReference(xr.asNumber(), element.yReference());
    if (yr.isNumber()) element.setReference(element.xReference(), yr.asNumber());
}

void applyScaleAndPosition(platform::display::DisplayObject& element, const TableRef& params) {
    element.setScale(number(params, "xScale", 1), number(params, "yScale", 1));
    element.setPosition(number(params, "x", 0), number(params, "y", 0));
}

void applyColor(platform::display::DisplayObject& element, const TableRef& params) {
    if (auto c = colorOf(params->get("color"))) element.setFillColor(*c);
}

void applyAlpha(platform::display::DisplayObject& element, const TableRef& params) {
    element.setAlpha(number(params, "alpha", 1));
}

TableRef requireField(const TableRef& params, const char* field, const char* module) {
    auto value = params->get(field).tableOr();
    if (!value) platform::raise(module, "new", std::string("params need a table ") + field);
    return value;
}

}  // namespace Avatar::detail
