/*
 * Builds a pet from the drawn slot and runs the controller's status rules on it through a
 * short-lived adapter, which passes their inputs on to the character. The level is set first, then
 * the statuses, then scale and shadow. With no care service, manager or slot the copy is still
 * made, from default parameters.
 */
#include "Screens/MinigamePetCopy.hpp"

#include "Care/CarePet.hpp"
#include "Care/CharacterManager.hpp"
#include "Care/CharacterPet.hpp"
#include "Care/Services.hpp"
#include "Character/Character.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens {

using platform::TableRef;
using platform::Value;

namespace {

// The copy as the controller's status rules see a pet: they only give it inputs.
class CopyAsCarePet : public Care::CarePet {
  public:
    // Keeps a plain reference with no share of ownership, so the adapter must not outlive the
    // character it wraps.
    explicit CopyAsCarePet(::Character::Character& pet) : pet_(pet) {}
    bool isTarget(const Value& target) const override {
        // Compares identity, not content: another pet built from the same slot is not the target.
        return target.asObjectOf<::Character::Character>().get() == &pet_;
    }
    void transitionWithInput(const std::string& input) override { pet_.transitionWithInput(input); }
    void poop(bool animated) override { pet_.poop(animated); }
    bool isSleeping() override { return pet_.isSleeping(); }
    ScreenCircle screenCircle() override {
        const auto origin = pet_.localToContent({0, 0});
        const auto bounds = pet_.contentBounds();
        // The radius is half the width: bounds from x 40 to x 100 give 30, and empty bounds give 0
        // without reading their edges.
        return {origin.x, origin.y, bounds.empty ? 0 : (bounds.xMax - bounds.xMin) / 2};
    }
    std::string dropType(const Value&) const override { return "normal"; }
    std::optional<double> getCharacterSizeLevel() override { return pet_.getCharacterSizeLevel(); }
    std::optional<double> getGrowLevel(double level) override {
        return ::Character::Character::getGrowLevel(level);
    }
    std::optional<double> getNextGrowLevel(double level) override {
        return ::Character::Character::getNextGrowLevel(level);
    }
    std::optional<double> getPreviousGrowLevel(double level) override {
        return ::Character::Character::getPreviousGrowLevel(level);
    }
    void setCharacterSizeLevel(double level) override { pet_.setCharacterSizeLevel(level); }

  private:
    ::Character::Character& pet_;
};

}  // namespace

std::shared_ptr<::Character::Character> newMinigamePetCopy(const ::Game::Context& context, double scale) {
    auto app = context.care();
    auto manager = app ? app->characterManager() : nullptr;
    TableRef slot = manager ? manager->randomSlotCharacterConfiguration() : nullptr;
    auto pet = ::Character::Character::create(slot ? Care::CharacterPet::paramsFrom(slot)
                                                   : ::Character::CharacterParams{});
    if (manager && manager->levelManager()) pet->setLevel(manager->levelManager()->getLevel());
    if (app) {
        // The adapter exists just for this call and goes at the end of the block, while the pet
        // lives on.
        CopyAsCarePet care(*pet);
        app->updateCharacterStatuses(care);
    }
    pet->setScale(scale, scale);
    pet->setShadowVisible(false);
    return pet;
}

}  // namespace Screens
