/*
 * Builds a rectangle leaf: missing sizes are written into the parameter table, the shape is
 * created from them, and the shared appliers finish it.
 */
#include "Avatar/AvatarElementRect.hpp"

#include "Avatar/AvatarElementCommon.hpp"
#include "platform/display/Rect.hpp"

namespace Avatar::AvatarElementRect {

platform::display::DisplayObjectRef create(platform::TableRef params) {
    params = detail::completeLeafParams(std::move(params));
    if (params->get("width").isNil()) params->set("width", 0);
    if (params->get("height").isNil()) params->set("height", 0);
    const double w = params->get("width").numberOr(0);
    const double h = params->get("height").numberOr(0);
    // Starting half the size before the origin centres it: 100 by 40 starts at -50, -20.
    auto rect = platform::display::Rect::create(-w / 2, -h / 2, w, h);
    detail::applyReference(*rect, params);
    detail::applyScaleAndPosition(*rect, params);
    detail::applyColor(*rect, params);
    detail::applyAlpha(*rect, params);
    return rect;
}

}  // namespace Avatar::AvatarElementRect
