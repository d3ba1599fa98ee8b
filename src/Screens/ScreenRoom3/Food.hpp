#pragma once

// A food the kitchen shows and the player drags onto the pet: the food's picture with the fields of
// its record that feeding reads, and a dynamic body of its shape that gravity does not move (it
// touches only the pet's body). No energy, level or heal field: feeding never changes energy.

#include <memory>
#include <string>

#include "Screens/RoomShelf.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenRoom3 {

inline constexpr const char* kFoodFile = "assets/Data/Food.json";

// The shipped food document {order, info}, read from the resource folder; null, with a warning, when
// it cannot be read.
platform::TableRef readFoodData();

class Food : public ShelfItem {
  public:
    // The picture of record.image, the body of record.shapeName (at the game's scale, gravity scale
    // 0); the physics world must be started. Raises for a record without id.
    static std::shared_ptr<Food> create(const platform::TableRef& record);

    std::string category;
    double food = 0, love = 0;

    // {id, name, category, food, love}: what the feed action is given.
    platform::TableRef item() const override;
};

}  // namespace Screens::ScreenRoom3
