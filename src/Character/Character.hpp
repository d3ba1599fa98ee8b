#pragma once

// The pet: an avatar assembled from the shipped avatar configuration, six state machines that give it
// its looks, an input protocol that keeps its lasting conditions (the sticky inputs), an equip protocol
// for the items it wears, a size that follows the level or a chosen size level, eyes that follow a
// point, and an identity record. What belongs to one pet lives in its save document, one per slot.
//
// Items are item records as tables (ItemsManager::Item::toPlainTable gives one): id, category,
// insertPaths, occupiesPaths, elementInfo. Notifications go out under kCharacterNotification with the
// pet as target.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Avatar/AvatarFactory.hpp"
#include "Avatar/ItemWearer.hpp"
#include "Game/Context.hpp"
#include "platform/Files.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Geometry.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Character {

class Character;
class Poop;

// One of the pet's machines; character leads back to the pet.
class CharacterStateMachine : public vxlibrary::StateMachine {
  public:
    std::weak_ptr<Character> character;
};

// Where a pet's documents are. The defaults are those of slot 1.
struct CharacterParams {
    std::string assembleFileName = "assets/Data/CharacterAvatarConfiguration.json";
    platform::Folder assembleFileDirectory = platform::Folder::Resource;
    std::string saveFileName = "CharacterConfiguration.json";
    platform::Folder saveFileDirectory = platform::Folder::Documents;
    vxlibrary::VXTableToFile::DefaultDocument defaultFile{"assets/Data/Defaults/CharacterConfiguration.json",
                                                          platform::Folder::Resource};
    // The item record of an id, or null; empty: the items table of the global ItemDBManager.
    std::function<platform::TableRef(const std::string& id)> itemForID;

    // "CharacterConfiguration.json" for slot 1, "CharacterConfiguration%s.json" with the number from 2.
    static CharacterParams forSlot(int slot);
};

// One row of the size table.
struct SizeRow {
    double threshold = 0;
    double scale = 1;
    double faceX = 0, faceY = 0;
};

class Character : public Avatar::AvatarLevel,
                  public Avatar::ItemWearer,
                  public vxlibrary::TimerControls,
                  public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Character(Private) : ItemWearer("Character", "avatar") {}
    ~Character() override;

    // Reads the configuration (raises when it is missing or unreadable) and the save document (the
    // default is copied into its place when it is missing; a document that does not decode is kept
    // aside first), builds the avatar, the machines, puts on every worn item and fills the identity.
    static std::shared_ptr<Character> create(Game::ContextRef context, const CharacterParams& params = {});
    // Begins decoding the avatar configuration (every slot's pet has the same) on a worker, for
    // the pet the start makes a little later.
    static void readConfigurationAhead(const Game::Context& context, const CharacterParams& params = {});
    // For a caller that is not handed the game context: the runtime's own.
    static std::shared_ptr<Character> create(const CharacterParams& params = {});

    // What the pet and its parts (animations, sounds, machines, droppings) use.
    const Game::Context& context() const { return *context_; }
    const Game::ContextRef& contextRef() const { return context_; }

    std::string typeName() const override { return "group"; }

    // ---------------------------------------------------------------- data
    const std::string& fileName() const { return fileName_; }
    const platform::TableRef& data() const { return data_; }
    const platform::TableRef& paths() const { return paths_; }
    const platform::TableRef& poopConfigurations() const { return poopConfigurations_; }
    // The same table as items of data.
    const platform::TableRef& equipedItems() const { return equipedItems_; }
    // The same list as poopsData of data.
    const platform::TableRef& poopsData() const { return poopsData_; }
    // id -> item record.
    const platform::TableRef& previewedItems() const { return previewedItems_; }
    // The sticky input set, in the order the inputs came.
    const std::vector<std::string>& inputList() const { return inputList_; }
    // The element path of a name of paths, or null.
    platform::TableRef pathNamed(std::string_view name) const;
    // The element at the path of a name of paths, or null.
    platform::display::DisplayObjectRef elementAt(std::string_view pathName);

    CharacterStateMachine& mouthStateMachine() { return *machines_[0]; }
    CharacterStateMachine& eyeLidStateMachine() { return *machines_[1]; }
    CharacterStateMachine& eyeStateMachine() { return *machines_[2]; }
    CharacterStateMachine& bodyStateMachine() { return *machines_[3]; }
    CharacterStateMachine& darkCirclesStateMachine() { return *machines_[4]; }
    CharacterStateMachine& dirtStateMachine() { return *machines_[5]; }

    // Writes data as JSON to the save document (atomically); false, with a warning, when it cannot.
    bool save();

    // ---------------------------------------------------------------- identity
    void initInfo();
    platform::Value getInfo(const std::string& key) const;
    void setInfo(const std::string& key, platform::Value value);

    // ---------------------------------------------------------------- colour
    // Every leaf below the Body element and below both eyelids takes the fill (and the blend mode).
    void setCharacterColor(double red, double green, double blue, double alpha = 255,
                           std::optional<std::string> blendMode = std::nullopt);
    // {red, green, blue, alpha[, blend mode]}, or null before a colour was set.
    const platform::TableRef& getCharacterColor() const { return color_; }

    // ---------------------------------------------------------------- size
    static const std::vector<SizeRow>& sizeTable();
    void setBodyScale(double scale);
    void setFacePosition(double x, double y);
    // The row of the greatest threshold not above level; nothing below 0.
    static std::optional<SizeRow> getLevelInfo(double level);
    // The row of the stored size level when there is one, else of level; stores nothing.
    void setLevel(double level);
    // Applies the row of level and stores level as sizeLevel.
    void setCharacterSizeLevel(double level);
    std::optional<double> getCharacterSizeLevel() const;
    bool isGrowUpLevel(double level) const;
    static std::optional<double> getGrowLevel(double level);
    static std::optional<double> getPreviousGrowLevel(double level);
    static std::optional<double> getNextGrowLevel(double level);

    // ---------------------------------------------------------------- eyes
    // Points both pupils at the content point.
    void setEyeFocus(double x, double y);
    // Tweens both pupils back to their rest positions in 250 ms.
    void resetEyeFocus();
    // The handler of kSetEyeFocusNotification: the payload's x and y.
    void setEyeFocusEventListener(const platform::TableRef& payload);
    // Iris and shine sequence 1 (normal) or 2 (hungry), played.
    void showNormalEyes();
    void showHungryEyes();
    // Both dark circles shown or hidden; the dirt at alpha 1 and shown, or at alpha 0 and hidden.
    void showDarkCircles();
    void hideDarkCircles();
    void showDirt();
    void hideDirt();

    // ---------------------------------------------------------------- eating, shower, sleep
    bool canEatFood(const platform::Value& food) const;
    // kInputAcceptFood or kInputRefuseFood with {food}; the result of canEatFood.
    bool eatFood(const platform::Value& food);
    void onStartShower();
    void onStopShower();
    bool isSleeping() const;
    void onSleep();
    void onWakeUp();

    void setShadowVisible(bool visible);
    // One squash of body and head and a bob of the face as the pet lands (320 ms); a second call while
    // one runs does nothing.
    void playSquishAnimation();
    // Stops the pet for good: timers, tweens, the face sprites; tells the droppings.
    void stop();

    // ---------------------------------------------------------------- droppings
    static constexpr std::size_t kMaximumPoops = 25;
    // Animated: kInputPoopStart (squeeze, then the drop adds the dropping); else addPoop at once.
    void poop(bool animated);
    // One dropping of a drawn type unless the maximum lies already; posts "addPoop" in every case.
    std::shared_ptr<Poop> addPoop();
    // Creates, places and shows one dropping; poopsData and notifications are left alone.
    std::shared_ptr<Poop> addPoopForType(const std::string& type = "normal");
    void removePoop(const std::shared_ptr<Poop>& dropping);
    std::size_t getPoopCount();
    // Shows the droppings of poopsData again (entries that are not texts become "normal").
    void restorePoop();
    // Content areas where a dropping could not be touched (the header, the arrows, the selector, the
    // room's buttons, the gift boxes); a new dropping is placed away from them.
    using KeepClear = std::function<std::vector<platform::display::Bounds>()>;
    void setPoopKeepClear(KeepClear keepClear) { poopKeepClear_ = std::move(keepClear); }
    // Moves every lying dropping that meets an area to a free place on the floor (another room).
    void clearPoopAreas();

    // Where the pet's body and head (with what it wears) are drawn on the content area; its shadow
    // and droppings are not part of it.
    platform::display::Bounds bodyBounds();
    // Where the droppings that still lie are drawn.
    std::vector<platform::display::Bounds> poopAreas();

    // ---------------------------------------------------------------- input protocol
    void transitionWithInput(const std::string& input, const platform::Value& params = {});
    void applyInput(const std::string& input, const platform::Value& params = {});
    void updateInputs();
    void resetAndUpdateEyeStateMachine();

    // ---------------------------------------------------------------- equip protocol
    // The wearer's (Avatar::ItemWearer): equipItem, unequipItem (the eye colour and the body stay on
    // without force), previewItem, unpreviewItem and the path operations. An equip with save writes
    // the document; every equip sets the eyes' machine again.
    static bool canUnequipItem(const platform::TableRef& item);
    void restoreItems();

    platform::display::DisplayObjectRef addElementToPath(const platform::TableRef& elementDescription,
                                                         const platform::TableRef& path) override;
    void onAddingElementToPath(const platform::TableRef& elementDescription, const platform::TableRef& path);
    // The face sprites' end handlers by "handler name/path name"; dropping an entry detaches it.
    std::unordered_map<std::string, platform::Subscription>& spriteEndHandlers() {
        return spriteEndHandlers_;
    }

  private:
    std::shared_ptr<Character> selfCharacter();
    platform::Value selfValue();
    std::shared_ptr<Avatar::AvatarLevel> levelAt(const platform::TableRef& path) override;
    platform::TableRef pathForName(const std::string& name) const override { return pathNamed(name); }
    bool mayUnequip(const platform::TableRef& item) const override { return canUnequipItem(item); }
    void announce(Change change, const platform::TableRef& item) override;
    void equipped(bool save) override;
    platform::Value previewEntry(const platform::TableRef& item) const override {
        return platform::Value(item);
    }
    platform::TableRef lookUpItem(const std::string& id) const;
    void applySizeRow(const SizeRow& row);
    void playEyeSequences(const char* sequence);
    bool poopTouch(const std::shared_ptr<Poop>& dropping, const platform::TableRef& event);
    // A place in the Poop level for a new dropping, drawn on the half ellipse below the feet.
    platform::display::Point drawPoopPlace();
    void placePoop(Poop& dropping, const std::vector<platform::display::Bounds>& areas);

    Game::ContextRef context_;
    std::string fileName_;
    platform::Folder saveFileDirectory_ = platform::Folder::Documents;
    platform::TableRef data_, paths_, poopConfigurations_, poopsData_;
    std::vector<std::string> inputList_;
    platform::TableRef color_;
    std::vector<std::unique_ptr<CharacterStateMachine>> machines_;
    std::function<platform::TableRef(const std::string&)> itemForID_;
    bool canSquish_ = true;
    KeepClear poopKeepClear_;
    std::unordered_map<std::string, platform::Subscription> spriteEndHandlers_;
};

using CharacterRef = std::shared_ptr<Character>;

}  // namespace Character
