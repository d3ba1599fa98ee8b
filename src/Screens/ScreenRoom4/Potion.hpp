#pragma once

// A potion the bathroom shows and the player drags onto the pet: the potion's picture with the
// fields of its record, and a dynamic body of its shape that gravity does not move (it touches only
// the pet's body). A potion is used only when one of its fields would change something.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/RoomShelf.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenRoom4 {

inline constexpr const char* kPotionFile = "assets/Data/Potion.json";

// The shipped potion document {order, info}, read from the resource folder; null, with a warning,
// when it cannot be read.
platform::TableRef readPotionData();

// What decides whether a potion changes anything, as the controller and the pet stand now.
struct PotionFacts {
    bool hungerFull = false;
    bool loveFull = false;
    bool energyFull = false;
    bool levelMaxed = false;
    bool sick = false;
    bool canShrink = false;  // a size step below the pet's reference level exists
    bool canGrow = false;    // a size step above it exists
};

// The facts of the live pet and the loaded slot; everything "full" without a controller.
PotionFacts currentPotionFacts(const ::Game::Context& context);

class Potion : public ShelfItem {
  public:
    // The picture of record.image, the body of record.shapeName (scale 0.25, gravity scale 0); the
    // physics world must be started. Raises for a record without id; a shape unknown is warned of
    // and leaves the potion without a body.
    static std::shared_ptr<Potion> create(const platform::TableRef& record);

    std::string description;

    // A field counts when present and not false (0 counts).
    bool has(const char* field) const;
    // Whether at least one of the fields would change something.
    bool isUsable(const PotionFacts& facts) const;
    // The fields the use-item action reads: id, name, description and the effect fields carried.
    platform::TableRef item() const override;

  private:
    platform::TableRef fields_ = platform::Table::make();
};

}  // namespace Screens::ScreenRoom4
