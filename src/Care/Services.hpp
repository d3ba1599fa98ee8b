#pragma once

// What the screens, the header bar and the pet ask of the care simulation, handed to them through
// the game context (Game::Context::care()). The composition root builds the services and sets them
// on the context; until then, and in tests that build none, care() is null.

#include <map>
#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace ItemsManager {
class ItemsManager;
}

namespace Care {

class AttributesManager;
class CarePet;
class CharacterManager;
class PrizeManager;

class Services {
  public:
    virtual ~Services() = default;

    // ---- care state
    // The pet slots and their levels (from the controller's load on).
    virtual const std::shared_ptr<CharacterManager>& characterManager() const = 0;
    // From init on.
    virtual const std::shared_ptr<ItemsManager::ItemsManager>& itemsManager() const = 0;
    virtual const std::shared_ptr<PrizeManager>& prizeManager() const = 0;
    // The controller's document (ApplicationData.json): the session record, the last room, the
    // action counts. Null before init.
    virtual const platform::TableRef& data() const = 0;

    // ---- the live pet and its needs
    virtual const std::shared_ptr<CarePet>& character() const = 0;
    // The live pet's display object (null for a pet that is not drawn).
    virtual platform::display::DisplayObjectRef petDisplay() const = 0;
    virtual const std::map<std::string, std::shared_ptr<AttributesManager>>& statusManagers() const = 0;
    virtual platform::TableRef statusRecord(const std::string& status) const = 0;
    virtual void updateStatus(const std::string& status) = 0;
    virtual void updateCharacterStatuses(CarePet& pet) = 0;

    // ---- actions, the analytics session, reminders
    // Looks up the action's record and runs its handler; true when granted, nil otherwise.
    virtual platform::Value performAction(const platform::Value& action,
                                          const platform::Values& arguments = {}) = 0;
    virtual void addCoinsToAnalyticsSession(double coins) = 0;
    virtual void reconfigureLocalNotifications() = 0;
};

}  // namespace Care
