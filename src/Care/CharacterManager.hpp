#pragma once

// The pet slots: up to maxSlots pets, each with its own pet document, level record, need values
// and status records; the wallet's coins and items are shared. The slot data is the very table the
// settings document holds under kSaveKey, so every change is part of that document in memory and
// reaches the file whenever the document is written. One slot is loaded at a time: its need
// values sit in the wallet and its status records are statuses(). A pet at level 50 or above
// unlocks one further slot. A slot-level analytics session is logged on the system events.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"

namespace Care {

// Posted at every pet load, after the new pet has its statuses (target: the controller).
inline constexpr const char* kLoadCharacterNotification = "kLoadCharacterNotification";

class CharacterManager : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kDidLoadNotification = "kCharacterManagerDidLoadNotification";
    static constexpr const char* kDidCreateSlotNotification = "kCharacterManagerDidCreateSlotNotification";
    static constexpr const char* kSaveKey = "kCharacterManagerSaveKey";
    static constexpr int kLevelToUnlockNewSlot = 50;
    // A session younger than this goes on rather than being reported.
    static constexpr double kSessionThreshold = 30;

    explicit CharacterManager(Private) {}

    // Reads the slot data (or starts it), loads the current slot quietly and listens to the
    // system events and to "playerLevel".
    static std::shared_ptr<CharacterManager> create(platform::TableRef configuration);

    std::string typeName() const override { return "CharacterManager"; }
    const platform::TableRef& data() const { return data_; }
    const platform::TableRef& configuration() const { return configuration_; }
    const platform::TableRef& characterParams() const { return characterParams_; }
    const std::shared_ptr<vxlibrary::VXPlayerLevelManager>& levelManager() const { return levelManager_; }
    const platform::TableRef& statuses() const { return statuses_; }
    // The record of status in statuses(), made and stored when absent.
    platform::TableRef statusRecord(const std::string& status) const;

    platform::TableRef characterConfigurationForSlot(int slot) const;
    // A new manager over a copy of the configuration's level record; the record itself lives in
    // the settings document.
    std::shared_ptr<vxlibrary::VXPlayerLevelManager> levelManagerForSlot(int slot) const;
    platform::TableRef randomSlotCharacterConfiguration() const;

    int getSlotCount() const;
    int getCurrentSlot() const;
    int getMaxSlots() const;
    bool getIsMaxed() const { return getSlotCount() >= getMaxSlots(); }
    int getLevelToUnlockNewSlot() const { return kLevelToUnlockNewSlot; }
    double getHighestLevel() const;
    // wasLoaded of the slot; nil when the slot does not exist.
    platform::Value getWasLoadedForSlotIndex(int slot) const;
    int countUsedSlot() const;
    bool checkIsNewLevel() const;

    platform::TableRef createSlot(int slot);
    std::pair<int, platform::TableRef> createNewSlot();
    std::optional<std::pair<int, platform::TableRef>> createNewSlotIfAble();

    void loadSlot(int slot, bool quiet = false);
    void loadCurrentSlot(bool quiet = false) { loadSlot(getCurrentSlot(), quiet); }
    void saveSlot(int slot);
    void saveCurrentSlot() { saveSlot(getCurrentSlot()); }
    // Saves the loaded slot, then loads slot (not quietly); the settings file is written at the
    // next save.
    void setCurrentSlot(int slot);
    // Saves the loaded slot and writes the settings document.
    void save();

    void levelManagerEventListener(const platform::TableRef& event);
    void systemEventListener(const std::string& type);

  private:
    platform::TableRef slots() const;
    platform::TableRef slotRecord(int slot) const;
    platform::TableRef figures(bool close) const;
    platform::TableRef newSession() const;

    platform::TableRef data_;
    platform::TableRef configuration_;
    platform::TableRef characterParams_;
    std::shared_ptr<vxlibrary::VXPlayerLevelManager> levelManager_;
    platform::TableRef statuses_;
    platform::Subscription systemEvents_;
    platform::Subscription levelEvents_;
};

}  // namespace Care
