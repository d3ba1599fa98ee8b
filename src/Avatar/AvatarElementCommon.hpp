#pragma once

// What the four leaf builders share: the common parameters and their defaults. Private to Avatar/.

#include <optional>

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Avatar::detail {

// A missing table counts as empty; the table given is completed in place.
platform::TableRef completeLeafParams(platform::TableRef params);
// The fill colour of `color`: red, green, blue and optionally alpha, 0 to 255; nothing when absent.
std::optional<platform::display::Color> colorOf(const platform::Value& color);
void applyReference(platform::display::DisplayObject& element, const platform::TableRef& params);
void applyScaleAndPosition(platform::display::DisplayObject& element, const platform::TableRef& params);
void applyColor(platform::display::DisplayObject& element, const platform::TableRef& params);
void applyAlpha(platform::display::DisplayObject& element, const platform::TableRef& params);
// The params record of a kind that must have one field (image, tiledImage): raises when it is absent.
platform::TableRef requireField(const platform::TableRef& params, const char* field, const char* module);

}  // namespace Avatar::detail
