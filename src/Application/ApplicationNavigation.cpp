#include "Application/Application.hpp"

#include "Care/CharacterPet.hpp"

#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

// The prize manager before the gift spawner, which starts with the waiting prizes (no arrival);
// then the controller's reward effects and the navigation that answers every scene request.
void Application::initNavigation() {
    prizeManager_ = PrizeManager::create();
    giftSpawner_ = Sprites::GiftSpawner::create();
    platform::Runtime::current().stage().root()->insert(giftSpawner_);
    giftSpawner_->gameObject_start(
        {platform::Value(platform::Table::record({{"gifts", prizeManager_->prizes()}}))});
    hud_ = Hud::Hud::create(context_, characterManager_ ? characterManager_->levelManager() : nullptr);
    hud_->setCare(std::static_pointer_cast<Application>(shared_from_this()));
    context_->setHeader(hud_);
    platform::Runtime::current().stage().root()->insert(hud_);
    animations_ = Sprites::Animations::create();
    navigation_ = Navigation::create({std::static_pointer_cast<Application>(shared_from_this()), petDisplay(),
                                      giftSpawner_, hud_, prizeManager_});
}

void Application::goToFirstRoom() {
    if (!navigation_) return;
    const platform::TableRef& data = document_->data();
    std::string room = data ? (*data)["lastScreen"].stringOr("") : "";
    auto& modules = platform::Runtime::current().modules();
    // A stored room this build does not have falls back to the game room.
    if (room.empty() || !modules.hasFactory(room)) room = sceneFile("screenRoom1");
    if (room.empty() || !modules.hasFactory(room)) return;
    navigation_->goToScene(platform::Table::record({{"phase", "goToScene"}, {"screenFile", room}}));
}

platform::display::DisplayObjectRef Application::petDisplay() const {
    auto pet = std::dynamic_pointer_cast<CharacterPet>(character());
    return pet ? pet->character() : nullptr;
}

}  // namespace Application
