#pragma once

// One cell of the slide-puzzle board: a group holding an invisible 47 x 47 square centred on its
// origin (scaled by the board to fill a cell), at most one element standing on its bottom edge and at
// most one star, which lives in the board's star layer rather than in the cell.

#include <memory>

#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"
#include "platform/display/Group.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

class Block : public platform::display::Group {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Block(Private) {}
    std::string typeName() const override { return "SlidePuzzleBlock"; }

    static std::shared_ptr<Block> create(int column, int row);

    // Nothing for kElementTypeNothing or a kind that builds nothing; otherwise the element, anchored
    // at the middle of its bottom edge on the cell's bottom edge, in its initial state.
    void addElementToBlock(int elementType);
    // Replaces the cell's star: built with the colour, at the cell's centre raised by 5 (board
    // coordinates), in the group given, in its initial state. False when no star could be built.
    bool addSpawn(const platform::display::GroupRef& group, const ColorRef& color);
    void removeSpawn();

    int col = 0, row = 0;
    const ElementRef& element() const { return element_; }
    const ElementRef& spawn() const { return spawn_; }

  private:
    ElementRef element_, spawn_;
};

using BlockRef = std::shared_ptr<Block>;

}  // namespace Screens::ScreenMinigameSlidePuzzle
