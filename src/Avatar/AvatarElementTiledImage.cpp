/*
 * Builds a tiled image leaf: the current style makes it from the nested tiledImage record, and the
 * shared appliers then finish it from the outer parameters.
 */
#include "Avatar/AvatarElementTiledImage.hpp"

#include "Avatar/AvatarElementCommon.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Avatar::AvatarElementTiledImage {

platform::display::DisplayObjectRef create(platform::TableRef params) {
    params = detail::completeLeafParams(std::move(params));
    // A missing tiledImage raises while the argument is evaluated, before newTiledImage runs.
    auto tiled = vxlibrary::VXStyle::current()->newTiledImage(
        detail::requireField(params, "tiledImage", "AvatarElementTiledImage"));
    detail::applyReference(*tiled, params);
    detail::applyScaleAndPosition(*tiled, params);
    // The tiled image's own fill reaches every tile.
    detail::applyColor(*tiled, params);
    detail::applyAlpha(*tiled, params);
    return tiled;
}

}  // namespace Avatar::AvatarElementTiledImage
