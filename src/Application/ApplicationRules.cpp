// The controller's wiring of the condition rules (a service of its own, src/Care/CareRules.*): the
// clock tick, and the pet's notifications turned into rules, grants and the reward effects.

#include "Application/Application.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Character/CharacterNotification.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

namespace CharacterNotification = Character::CharacterNotification;

using platform::TableRef;
using platform::Value;

void Application::onCharacterNotification(const TableRef& payload) {
    const auto& pet = character();
    if (!pet || !pet->isTarget((*payload)["target"])) return;
    const std::string phase = (*payload)["phase"].stringOr("");
    if (phase == CharacterNotification::kPhaseAddPoop) {
        rules_->onPoopAdded();
    } else if (phase == CharacterNotification::kPhaseShowerComplete) {
        if (performAction(kActionTakeShower).truthy()) coinsOverPet();
        rules_->endDirty();
    } else if (phase == CharacterNotification::kPhaseRemovePoop) {
        const Value poop = (*payload)["poop"];
        if (performAction(kActionCollectPoop, {poop}).truthy() && animations_) {
            // Where the dropping lay, 60 higher; a special one pays double and shows a larger coin.
            if (auto dropping = poop.asObjectOf<platform::display::DisplayObject>()) {
                const auto at = dropping->localToContent({0, 0});
                const double scale = character()->dropType(poop) == "special" ? 1.3 : 1;
                animations_->playCoinsAnimation(nullptr, at.x, at.y - 60, scale, scale);
            }
        }
    } else if (phase == CharacterNotification::kPhaseDidTrick) {
        if (performAction(kActionTrick).truthy()) coinsOverPet();
    }
}

void Application::coinsOverPet() {
    const auto& pet = character();
    if (!animations_ || !pet) return;
    const auto at = pet->screenCircle();
    animations_->playCoinsAnimation(nullptr, at.x, at.y - 70);
}

void Application::clockTick() {
    rules_->clockTick();
    if (prizeManager_) prizeManager_->update();
}

}  // namespace Application
