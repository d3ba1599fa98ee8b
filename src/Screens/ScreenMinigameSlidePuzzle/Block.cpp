/*
 * Builds a board cell and gives it its element and star; the element becomes a child of the cell,
 * while the star goes into another group and is tied to the cell by spawn_.
 */
#include "Screens/ScreenMinigameSlidePuzzle/Block.hpp"

#include "platform/display/Rect.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

std::shared_ptr<Block> Block::create(int column, int row) {
    auto b = std::make_shared<Block>(Private{});
    b->col = column;
    b->row = row;
    auto square = platform::display::Rect::create(-kTileSide / 2, -kTileSide / 2, kTileSide, kTileSide);
    square->setVisible(false);
    b->insert(square);
    return b;
}

void Block::addElementToBlock(int elementType) {
    if (elementType == kElementTypeNothing) return;
    auto e = Element::create(elementType);
    if (!e) return;
    // Anchored at the middle of its bottom edge (its top edge when mirrored upside down).
    const auto bounds = e->localBounds();
    const double anchorY = e->yScale() < 0 ? bounds.yMin : bounds.yMax;
    const double anchorX = (bounds.xMin + bounds.xMax) / 2;
    // Shifting the children puts the anchor at the element's origin: with yMax 30, a child at y 10
    // goes to -20 and the bottom edge to 0.
    for (const auto& child : e->children()) child->setPosition(child->x() - anchorX, child->y() - anchorY);
    e->setPosition(0, kTileSide / 2 + e->offsetY().value_or(0));
    insert(e);
    e->resetState();
    element_ = std::move(e);
}

bool Block::addSpawn(const platform::display::GroupRef& group, const ColorRef& color) {
    // The old star goes first, so a failed build leaves the cell without one.
    removeSpawn();
    auto star = Element::create(kElementTypeSpawn, color);
    if (!star || !group) return false;
    star->setPosition(x(), y() - 5);
    group->insert(star);
    star->resetState();
    spawn_ = std::move(star);
    return true;
}

// Taking the cell off the board would leave its star behind, so clearing must call this too.
void Block::removeSpawn() {
    if (!spawn_) return;
    spawn_->removeSelf();
    spawn_.reset();
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
