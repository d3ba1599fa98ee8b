#pragma once

// The picture that stands for a wardrobe or decoration item on a tile (the level-up overlay's
// unlocked items, a gift's prize). An item with a catalogue icon (an icon element, or an icon
// avatar wearing the piece) shows that. Any other piece is shown where it goes: on a small pet in
// its base look, or on a patch of the first room's wall and floor, framed on the piece with a
// little of what is around it. A lash, a rug or a picture frame drawn alone at the tile's size
// reads as a twig, a bar or a ring; worn or hung, it reads as what it is.
//
// Item records are plain tables (id, category, insertPaths, occupiesPaths, elementInfo,
// iconElementInfo, iconAvatar).

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Screens {

// The picture fitted into width x height about its origin; nothing for an item without an element.
// What lies outside the frame is cut away and not counted in the picture's bounds.
platform::display::DisplayObjectRef newItemTileIcon(const platform::TableRef& item, double width,
                                                    double height);

}  // namespace Screens
