#pragma once

// What the care rules and actions ask of the live pet: its inputs, its droppings, its size steps
// and whether it sleeps. The controller holds the live pet through this view, so the rules do
// not depend on how the pet is drawn.

#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace Care {

class CarePet {
  public:
    // Where the pet stands on the screen (its origin) and half its width on the screen.
    struct ScreenCircle {
        double x = 0;
        double y = 0;
        double radius = 0;
    };

    virtual ~CarePet() = default;

    // Whether a notification's target is this pet (notifications of pet copies are ignored).
    virtual bool isTarget(const platform::Value& target) const = 0;
    virtual void transitionWithInput(const std::string& input) = 0;
    // Animated: the squeeze plays first and the dropping is added (and "addPoop" posted) at its
    // end; else the dropping is added, and "addPoop" posted, before the call returns.
    virtual void poop(bool animated) = 0;
    virtual bool isSleeping() = 0;
    virtual ScreenCircle screenCircle() = 0;
    // Whether a content point lies on the pet as it is drawn (where a finger taps it). By default
    // strictly inside the screen circle.
    virtual bool touchesBody(double x, double y) {
        const auto c = screenCircle();
        return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) < c.radius * c.radius;
    }
    // The type of one of the pet's droppings ("normal" or "special").
    virtual std::string dropType(const platform::Value& poop) const = 0;

    // The stored size level, or nothing when the pet has none yet.
    virtual std::optional<double> getCharacterSizeLevel() = 0;
    virtual std::optional<double> getGrowLevel(double level) = 0;
    virtual std::optional<double> getNextGrowLevel(double level) = 0;
    virtual std::optional<double> getPreviousGrowLevel(double level) = 0;
    virtual void setCharacterSizeLevel(double level) = 0;

    // Re-applies the lasting inputs; sets the size of a level (start, resume and pet load).
    virtual void updateInputs() {}
    virtual void setLevel(double /*level*/) {}
    // The pet leaves: it stops, leaves the display and stops listening and saving.
    virtual void detach() {}

    // What the level-up overlay asks: whether level is one of the pet's grow-up levels, the worn
    // items (item id to true) and putting on an item record without saving it at once.
    virtual bool isGrowUpLevel(double /*level*/) { return false; }
    virtual platform::TableRef equipedItems() { return nullptr; }
    virtual bool equipItem(const platform::TableRef& /*item*/) { return false; }
};

}  // namespace Care
