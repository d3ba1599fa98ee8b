#pragma once

// The laboratory: the pet-slot selector shows a copy of every other pet (half size, in its picture
// pose, with its level badge, or the "new" mark for a pet never loaded) and, while the slots are
// below their maximum, the "new zuu" entry. Releasing a pet's cell writes the current pet's
// document and switches to that slot; releasing "new zuu" creates a slot when the level rule allows
// it. The ID button opens the identity card; the name label under it shows the pet's name.
//
// The copies are built from each slot's saved document and never saved, so showing them never
// changes the live pet or any document.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/RoomFrame.hpp"
#include "Utils/Selector.hpp"
#include "vxlibrary/VXText.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenRoom5 {

class ScreenRoom5 : public RoomFrame {
  public:
    explicit ScreenRoom5(::Game::ContextRef context) : RoomFrame(std::move(context), 5) {}
    static void registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

    std::string typeName() const override { return "ScreenRoom5"; }

    // ---- parts
    const std::shared_ptr<Utils::Selector>& selector() const { return selector_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& selectorLabel() const { return selectorLabel_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& currentIdLabel() const { return currentIdLabel_; }
    const platform::display::DisplayObjectRef& idButton() const { return idButton_; }
    const platform::display::GroupRef& characterInnerGroup() const { return characterInnerGroup_; }
    // The pet the room holds: the shared pet from entering (or the last reload) to exiting.
    const platform::display::DisplayObjectRef& shownCharacter() const { return character_; }
    double itemPositionX() const { return itemX_; }
    double itemPositionY() const { return itemY_; }

    // ---- what the entries are
    // N, or N - 1 at the maximum number of slots.
    int entryCount() const;
    // The slot of entry index (entries before the last count from the slot after the current one);
    // 0 for the new-pet entry.
    int slotOfEntry(int index) const;

    // ---- behaviour
    void updateSelectorItem();
    void switchToSlot(int slot);
    void newPetReleased();
    void idReleased();
    void reloadCharacter();
    void updateNameLabel();

  protected:
    void buildRoom(const platform::TableRef& event) override;
    void roomEntered(const platform::TableRef& event) override;
    void addRoomListeners() override;
    void removeRoomListeners() override;
    void roomExiting(const platform::TableRef& event) override;
    void setCaptureHidden(bool hidden) override;
    std::vector<platform::display::DisplayObjectRef> roomControls() const override {
        return {selector_, selectorLabel_, idButton_, currentIdLabel_};
    }

  private:
    platform::Value entryOfIndex(int index);
    platform::display::GroupRef newPetCell(int slot);
    platform::display::DisplayObjectRef newPetEntry();
    void takeCharacter(const platform::display::DisplayObjectRef& pet);

    std::shared_ptr<Utils::Selector> selector_;
    std::shared_ptr<vxlibrary::VXText::StyledText> selectorLabel_, currentIdLabel_;
    platform::display::DisplayObjectRef idButton_;
    platform::display::GroupRef characterInnerGroup_;
    platform::display::DisplayObjectRef character_;
    double itemX_ = 0, itemY_ = 0;
};

}  // namespace Screens::ScreenRoom5
