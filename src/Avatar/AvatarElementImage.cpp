/*
 * Builds an image leaf: the parameters are completed first, the descriptor is read from the
 * completed table, and the shared appliers finish whatever image the current style makes.
 */
#include "Avatar/AvatarElementImage.hpp"

#include "Avatar/AvatarElementCommon.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Avatar::AvatarElementImage {

platform::display::DisplayObjectRef create(platform::TableRef params) {
    params = detail::completeLeafParams(std::move(params));
    auto descriptor = detail::requireField(params, "image", "AvatarElementImage");
    auto image = vxlibrary::VXStyle::current()->newImage(descriptor);
    // Checked before the appliers dereference the image, so the caller gets a finished element or
    // an error.
    if (!image)
        platform::raise(
            "AvatarElementImage", "new",
            "image is neither a sheet frame nor an image file: " + platform::Value(descriptor).toString());
    detail::applyReference(*image, params);
    detail::applyScaleAndPosition(*image, params);
    detail::applyColor(*image, params);
    detail::applyAlpha(*image, params);
    return image;
}

}  // namespace Avatar::AvatarElementImage
