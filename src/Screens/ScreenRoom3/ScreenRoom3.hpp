#pragma once

// The kitchen: an arrow selector shows one owned food at a time with its name and the number owned;
// the player drags it onto the pet, whose mouth opens when the food touches its body, and lets go
// there to feed it: one unit leaves the wallet and the controller performs the feed action. A food
// let go anywhere else, refused, or whose drag the system cancels flies back to the selector. The
// buy button opens the food shop; while the pet is hungry the current food, or with no food the buy
// button, pulses.

#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreenRoom3/Food.hpp"
#include "Screens/ShelfRoom.hpp"
#include "platform/Subscription.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenRoom3 {

class ScreenRoom3 : public ShelfRoom {
  public:
    explicit ScreenRoom3(::Game::ContextRef context) : ShelfRoom(std::move(context), 3, {"kStatusHungry"}) {}
    static void registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

    std::string typeName() const override { return "ScreenRoom3"; }

    // ---- parts
    const std::vector<std::string>& foodList() const { return ownedIds(); }
    const platform::display::GroupRef& particleGroup() const { return particleGroup_; }
    bool foodOnCharacter() const { return foodOnCharacter_; }
    std::shared_ptr<Food> currentFood() const { return currentItemAs<Food>(); }

    // ---- behaviour
    bool onDrag(const platform::display::DisplayObjectRef& object, const std::string& phase, double x,
                double y) override;
    void onContact(bool began);
    void consumeFood(const std::shared_ptr<Food>& food);
    void addFoodParticles(const std::shared_ptr<Food>& food);

  protected:
    void buildRoom(const platform::TableRef& event) override;
    void roomEntered(const platform::TableRef& event) override;
    void roomExiting(const platform::TableRef& event) override;
    std::string shopScene() const override;

  private:
    platform::display::GroupRef particleGroup_;
    platform::Subscription contact_;
    bool foodOnCharacter_ = false;
};

}  // namespace Screens::ScreenRoom3
