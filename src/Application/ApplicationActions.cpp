// The touch layer's tricks; the care actions themselves are a service of their own
// (src/Care/ActionGrants.*).

#include "Application/Application.hpp"
#include "Character/CharacterConstants.hpp"
#include "Utils/Utils.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXMath.hpp"

namespace Application {

namespace CharacterConstants = Character::CharacterConstants;

using platform::TableRef;
using platform::Value;

// Needs session_, which loadModule makes; a call before that would dereference a null pointer.
void Application::addCoinsToAnalyticsSession(double coins) {
    session_->addCoins(coins);
}

const char* Application::drawTrick() const {
    // Weights out of 120: the first two tricks about 29 % each, the other five about 8 % each.
    static const char* const tricks[] = {CharacterConstants::kInputTrick1, CharacterConstants::kInputTrick2,
                                         CharacterConstants::kInputTrick3, CharacterConstants::kInputTrick4,
                                         CharacterConstants::kInputTrick5, CharacterConstants::kInputTrick6,
                                         CharacterConstants::kInputTrick7};
    // Built once, on the first call, and shared by later ones. Each entry's number is its index
    // into tricks, so the weights, the list size of 7 and the tricks array must stay in step:
    // entry 2 has weight 10 and stands for kInputTrick3.
    static const std::vector<vxlibrary::VXMath::DistributionEntry> entries = [] {
        const double weights[] = {35, 35, 10, 10, 10, 10, 10};
        std::vector<vxlibrary::VXMath::DistributionEntry> list(7);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].number = static_cast<double>(i);
            list[i].freq = weights[i];
        }
        return list;
    }();
    Value drawn = vxlibrary::VXMath::drawNumberFromDistribution(entries);
    // A draw that yields no number falls back to index 0, the first trick.
    return tricks[static_cast<int>(drawn.numberOr(0))];
}

bool Application::touchLayerTouch(const TableRef& event) {
    // Runs ahead of the pet checks, so the eye focus is dispatched even with no pet or a sleeping
    // one.
    Utils::dispatchEyeFocusOnTouchEvent(event);
    if (!character() || character()->isSleeping()) return false;
    const std::string phase = (*event)["phase"].stringOr("");
    const int id = static_cast<int>((*event)["id"].numberOr(0));
    const bool onPet = character()->touchesBody((*event)["x"].numberOr(0), (*event)["y"].numberOr(0));
    auto& input = platform::Runtime::current().input();
    if (phase == "began") {
        if (!onPet) return false;
        // Focus is set per touch id, so other fingers are not affected; the slide-off and end
        // branches clear it with the same id.
        input.setFocus(touchLayer_, id);
        character()->transitionWithInput(CharacterConstants::kInputPrepareTrick);
        return true;
    }
    if (phase == "moved") {
        if (!onPet) {
            input.setFocus(nullptr, id);
            character()->transitionWithInput(drawTrick());
        }
        return false;
    }
    if (phase == "ended" || phase == "cancelled") {
        // A cancelled touch counts as a lifted one. Off the body no trick is drawn here, since
        // sliding off has already performed one in the moved branch.
        character()->transitionWithInput(onPet ? drawTrick() : CharacterConstants::kInputOutOfTemporaryState);
        input.setFocus(nullptr, id);
        return true;
    }
    return false;
}

}  // namespace Application
