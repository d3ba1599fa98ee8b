/*
 * Builds a wall corner from one of two frames, mirrored where needed, and records which sides of
 * the cell it closes.
 */
#include "Screens/ScreenMinigameSlidePuzzle/ElementsType/ElementWall.hpp"

#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::ElementWall {

ElementRef create(int kind) {
    auto e = Element::make(kind);
    const char* frame = nullptr;
    double xScale = 1;
    switch (kind) {
        case kElementTypeCornerTopLeft:
            frame = "wall_topleft";
            break;
        case kElementTypeCornerTopRight:
            frame = "wall_topleft", xScale = -1;
            break;
        case kElementTypeCornerBottomRight:
            frame = "wall_botright";
            break;
        case kElementTypeCornerBottomLeft:
            frame = "wall_botright", xScale = -1;
            break;
        default:
            return e;
    }
    auto image = vxlibrary::VXStyle::current()->newImage(gameFrame(frame));
    // A missing image leaves the corner unseen, but its sides are still closed below.
    if (image) {
        image->setName(frame);
        e->insert(image);
    }
    // Mirroring changes only the picture. The closed sides come from the kind, so frame, scale and
    // blockedSidesOf must be changed together.
    e->setXScale(xScale);
    e->setBlockedSides(blockedSidesOf(kind));
    return e;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle::ElementWall
