/*
 * Runs a room where the player looks through the pets of the other slots, switches to one of them
 * or starts a new one. Selector indices are turned into slots relative to the current slot, so
 * switching or creating a slot changes what the same index shows. The selector pulls its entries
 * through callbacks; button releases and notifications come back as calls on the room, which then
 * sets the selector index or takes the pet again. Callbacks hold the room weakly and do nothing
 * once it is gone. The live pet is only borrowed, from entering or a reload until exiting.
 */
#include "Screens/ScreenRoom5/ScreenRoom5.hpp"

#include <algorithm>
#include <cctype>

#include "Care/CharacterManager.hpp"
#include "Care/CharacterPet.hpp"
#include "Care/Services.hpp"
#include "Character/Character.hpp"
#include "Hud/Hud.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Utils/Utils.hpp"
#include "config/Constants.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom5 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::GroupRef;

namespace {

constexpr double kCopyScale = 0.5;
constexpr double kBadgeScale = 0.8;
// Offset from the cell's centre, where the copy stands: up and to the left.
constexpr double kBadgeX = -34, kBadgeY = -30;
constexpr const char* kNewPetTitle = "new zuu";

// Null when the care service or its manager is absent; the counting methods then report no entries
// and no slot.
std::shared_ptr<Care::CharacterManager> slots(const ::Game::Context& context) {
    auto app = context.care();
    return app ? app->characterManager() : nullptr;
}

// The notification handlers are shared by all instances, so the room has to come from the first
// argument. Empty arguments give null and the handler does nothing.
std::shared_ptr<ScreenRoom5> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<ScreenRoom5>();
}

const platform::FunctionRef& loadHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        if (auto room = ownerOf(args)) room->reloadCharacter();
        return Value();
    });
    return handler;
}

const platform::FunctionRef& slotHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        if (auto room = ownerOf(args)) room->updateSelectorItem();
        return Value();
    });
    return handler;
}

// The unsigned char parameter matters: tolower is undefined for a negative char, which bytes above
// 127 can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string nameOf(const DisplayObjectRef& pet) {
    auto character = std::dynamic_pointer_cast<Character::Character>(pet);
    return character ? character->getInfo("name").stringOr("") : "";
}

// A styled button whose release runs the step while the room exists.
DisplayObjectRef newButton(const ::Game::Context& context, const Value& style,
                           const std::weak_ptr<ScreenRoom5>& weak, void (ScreenRoom5::*step)(),
                           const char* label = nullptr) {
    // The room keeps the button and the button keeps this function, so a strong pointer here would
    // keep the room alive through its own button. Every path returns true, also for a missing
    // event or a phase other than release.
    auto onEvent = platform::makeFunction([weak, step](const Values& args) -> Value {
        TableRef event = args.empty() ? nullptr : args[0].tableOr();
        if (!event) return Value(true);
        (void)Utils::dispatchEyeFocusOnButtonEvent(event);
        if ((*event)["phase"] == Value("release"))
            if (auto room = weak.lock()) ((*room).*step)();
        return Value(true);
    });
    vxlibrary::ButtonParams params{.style = style, .onEvent = onEvent};
    if (label) params.label = label;
    return context.style()->newButton(params);
}

}  // namespace

void ScreenRoom5::registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, config::Constants::sceneFileValue("screenRoom5LuaFile"),
                                    [context] { return std::make_shared<ScreenRoom5>(context); });
}

int ScreenRoom5::entryCount() const {
    auto manager = slots(context());
    if (!manager) return 0;
    // Of n slots, n - 1 belong to other pets, and the new-pet entry brings the count back to n. At
    // the maximum that entry goes: 4 slots give 4 entries while more can be made, else 3.
    const int n = manager->getSlotCount();
    return manager->getIsMaxed() ? n - 1 : n;
}

int ScreenRoom5::slotOfEntry(int index) const {
    auto manager = slots(context());
    if (!manager) return 0;
    const int n = manager->getSlotCount(), c = manager->getCurrentSlot();
    // Index n is the new-pet entry and has no slot, so valid pet entries run from 1 to n - 1. With
    // a single slot every index gives 0.
    if (index < 1 || index >= n) return 0;
    // Slots count from 1 and wrap past the last one, never reaching the current slot. With n = 4
    // and c = 3, indices 1, 2 and 3 give slots 4, 1 and 2.
    return 1 + (c + index - 1) % n;
}

void ScreenRoom5::buildRoom(const TableRef& event) {
    auto style = context().style();
    auto view = roomView();
    const double cx = context().constant("centerX").numberOr(160),
                 bottom = context().constant("screenBottom").numberOr(480);
    const double left = context().constant("screenLeft").numberOr(0);
    // With the fallback centre 160 and bottom 480, entries stand at (230, 412), the selector at
    // (230, 417) and the name at (230, 468).
    itemX_ = cx + 70;
    // The buttons stand high enough that the names under them are not cut by them.
    itemY_ = bottom - 68;
    std::weak_ptr<ScreenRoom5> weak = std::static_pointer_cast<ScreenRoom5>(shared_from_this());

    characterInnerGroup_ = platform::display::Group::create();
    characterInnerGroup_->setName("characterInnerGroup");
    characterGroup()->insert(characterInnerGroup_);

    idButton_ = newButton(context(), Value("idButton"), weak, &ScreenRoom5::idReleased);
    idButton_->setName("idButton");
    idButton_->setPosition(left + 68, bottom - 63);
    bottomGroup()->insert(idButton_);
    currentIdLabel_ = style->newText({.style = 12, .label = ""});
    currentIdLabel_->setName("currentIdLabel");
    currentIdLabel_->setPosition(left + 68, bottom - 12);
    bottomGroup()->insert(currentIdLabel_);
    // The name can be shown before the room is entered, since the scene's params may already carry
    // the pet. Without params the label stays empty until takeCharacter fills it.
    TableRef params = event ? (*event)["params"].tableOr() : nullptr;
    if (params)
        currentIdLabel_->setText(
            nameOf((*params)["character"].asObjectOf<platform::display::DisplayObject>()));

    // Made before the selector, whose show callback writes into this label.
    selectorLabel_ = style->newText({.style = 12, .label = ""});
    selectorLabel_->setName("selectorLabel");
    selectorLabel_->setPosition(cx + 70, bottom - 12);
    view->insert(selectorLabel_);

    Utils::Selector::Params p;
    p.width = 80;
    p.leftButtonStyle = Value("laboratorySelectorLeft");
    p.rightButtonStyle = Value("laboratorySelectorRight");
    p.rangeOfItems = [weak] {
        auto room = weak.lock();
        return room ? room->entryCount() : 0;
    };
    p.getItemOfIndex = [weak](int index) {
        auto room = weak.lock();
        return room ? room->entryOfIndex(index) : Value();
    };
    // Every entry stands at the same point, so the index is ignored.
    p.getItemOffsetOfIndex = [weak](int) {
        auto room = weak.lock();
        return room ? std::pair{room->itemX_, room->itemY_} : std::pair{0.0, 0.0};
    };
    p.onShowItemOfIndex = [weak](const Value& item, int) {
        auto room = weak.lock();
        auto object = item.asObjectOf<platform::display::DisplayObject>();
        // The entry's object name is the displayed text: newPetCell sets the pet's name in lower
        // case and newPetEntry sets the fixed title.
        if (room && room->selectorLabel_ && object) room->selectorLabel_->setText(object->name());
    };
    p.onHideItemOfIndex = [](const Value& item, int) {
        // A pet cell's copy stands in its picture pose and runs no timers; it only leaves.
        if (auto object = item.asObjectOf<platform::display::DisplayObject>()) object->removeSelf();
    };
    p.insertionGroup = view;
    p.startingIndex = startingIndex();
    selector_ = Utils::Selector::create(std::move(p));
    selector_->setName("selector");
    selector_->setPosition(cx + 70, bottom - 63);
    view->insert(selector_);
    // The name in front of the selector's pictures.
    selectorLabel_->toFront();
}

Value ScreenRoom5::entryOfIndex(int index) {
    // Both tests are needed. At the maximum the last index is still a pet: with 4 slots, index 3
    // equals the count but has a slot, so it gets a cell.
    if (index == entryCount() && slotOfEntry(index) == 0) return Value(newPetEntry());
    const int slot = slotOfEntry(index);
    return slot > 0 ? Value(newPetCell(slot)) : Value();
}

// Needs a slot above 0 as slotOfEntry returns it, which also means the manager exists; it is not
// checked again here.
GroupRef ScreenRoom5::newPetCell(int slot) {
    auto manager = slots(context());
    auto cell = platform::display::Group::create();
    // Built from the slot's saved document, never saved and never told to follow a point.
    auto copy = Character::Character::create(
        contextRef(), Care::CharacterPet::paramsFrom(manager->characterConfigurationForSlot(slot)));
    // The level comes from the slot's own level manager and serves both the copy and the badge, so
    // the two agree.
    auto level = manager->levelManagerForSlot(slot);
    copy->setLevel(level->getLevel());
    copy->transitionWithInput("kInputPicture");
    copy->setShadowVisible(false);
    copy->setScale(kCopyScale, kCopyScale);
    copy->setName("copy");
    cell->insert(copy);

    auto badge =
        Hud::Hud::newLevelBar(context(), level->getLevel(), Hud::Hud::levelPercent(*level), level->isMaxed());
    badge->setName("levelBar");
    badge->setScale(kBadgeScale, kBadgeScale);
    badge->setPosition(kBadgeX, kBadgeY);
    cell->insert(badge);

    // A nil answer counts as not loaded. The badge is still created and inserted, but hidden, so
    // the mark stands in its place.
    if (!manager->getWasLoadedForSlotIndex(slot).truthy()) {
        const std::string folder = context().constant("generalResourcesFolder").stringOr("assets/General/");
        const std::string path = context().constant("generalResourcesPath").stringOr("assets.General.");
        auto mark = context().style()->newImage({.name = "box_item_new",
                                                 .imageSheet = folder + "General-sheet.png",
                                                 .sheetInfo = path + "General-sheet"});
        mark->setName("newMark");
        cell->insert(mark);
        badge->setVisible(false);
    }

    std::weak_ptr<ScreenRoom5> weak = std::static_pointer_cast<ScreenRoom5>(shared_from_this());
    // The slot is captured, not the selector index, because the index would mean another pet once
    // the current slot changes.
    auto onEvent = platform::makeFunction([weak, slot](const Values& args) -> Value {
        TableRef event = args.empty() ? nullptr : args[0].tableOr();
        if (event && (*event)["phase"] == Value("release"))
            if (auto room = weak.lock()) room->switchToSlot(slot);
        return Value(true);
    });
    // Inserted last, so it lies over the copy, the badge and the mark and the whole cell acts as
    // one button.
    auto hidden = context().style()->newButton({.style = "hiddenButton", .onEvent = onEvent});
    hidden->setName("cellButton");
    hidden->setPosition(0, 0);  // at the cell's centre, whatever the style places it at
    cell->insert(hidden);
    cell->setName(lower(copy->getInfo("name").stringOr("")));
    return cell;
}

DisplayObjectRef ScreenRoom5::newPetEntry() {
    std::weak_ptr<ScreenRoom5> weak = std::static_pointer_cast<ScreenRoom5>(shared_from_this());
    auto entry = newButton(context(), Value("newCharacter"), weak, &ScreenRoom5::newPetReleased);
    entry->setName(kNewPetTitle);
    return entry;
}

void ScreenRoom5::updateSelectorItem() {
    if (!selector_) return;
    // Keeps the index between 1 and the entry count, with 1 winning when there are no entries. The
    // call is made even if the number stays the same, since its entry may differ: with slot 1
    // current, growing from 2 to 3 slots turns index 2 from the new-pet entry into slot 3.
    selector_->setIndex(std::max(1, std::min(entryCount(), selector_->currentIndex)));
}

void ScreenRoom5::switchToSlot(int slot) {
    auto app = care();
    // Without a manager nothing happens, not even the sound.
    if (!app || !app->characterManager()) return;
    playSound("kSFXNewZuuButton");
    // The pet's document first: the slot switch reloads the pet from it.
    if (auto pet = std::dynamic_pointer_cast<Care::CharacterPet>(app->character())) pet->save();
    app->characterManager()->setCurrentSlot(slot);
    // Indices are relative to the current slot, so the old one would now point at another pet.
    // After switching to slot 4 of 4, index 1 is slot 1.
    if (selector_) selector_->setIndex(1);
    if (auto analytics = context().loaded<vxlibrary::VXAnalytics>()) analytics->logEvent("ChangedZuu");
}

void ScreenRoom5::newPetReleased() {
    auto manager = slots(context());
    // No slot (the level rule not met): no sound, no message, the selector unchanged.
    if (manager && manager->createNewSlotIfAble()) updateSelectorItem();
}

void ScreenRoom5::idReleased() {
    playSound("kSFXButton1");
    std::weak_ptr<ScreenRoom5> weak = std::static_pointer_cast<ScreenRoom5>(shared_from_this());
    // The overlay may call back after the room has gone, hence the weak pointer. The label is read
    // again because the name may have changed on the card.
    auto callback = platform::makeFunction([weak](const Values&) -> Value {
        if (auto room = weak.lock()) room->updateNameLabel();
        return Value();
    });
    context().scenes().showOverlay(
        Navigation::sceneFile("identificationScreen"),
        Table::record({{"effect", "fromBottom"},
                       {"time", 400},
                       {"params", Table::record({{"callback", Value(callback)}})}}));
}

// Places the pet in the room's inner group and remembers it. A null pet returns early and leaves
// the held pet and the label as they were.
void ScreenRoom5::takeCharacter(const DisplayObjectRef& pet) {
    if (!pet) return;
    pet->setPosition(context().constant("centerX").numberOr(160),
                     context().constant("centerY").numberOr(240) + kPetYOffset);
    characterInnerGroup_->insert(pet);
    character_ = pet;
    updateNameLabel();
}

void ScreenRoom5::reloadCharacter() {
    if (character_) {
        // The pet is taken off the display only while it still stands in this room's group; if
        // another group holds it by now, just the reference is dropped.
        if (character_->parent() == characterInnerGroup_) character_->removeSelf();
        character_.reset();
    }
    auto app = care();
    // Asks the care service again instead of using the old pointer, since a load may have put
    // another pet object in its place.
    auto pet = app ? std::dynamic_pointer_cast<Care::CharacterPet>(app->character()) : nullptr;
    takeCharacter(pet ? pet->character() : nullptr);
}

void ScreenRoom5::updateNameLabel() {
    // Before entering and after exiting the room holds no pet, so the name then comes from the
    // base class's pet.
    if (currentIdLabel_) currentIdLabel_->setText(nameOf(character_ ? character_ : character()));
}

void ScreenRoom5::roomEntered(const TableRef&) {
    takeCharacter(character());
}

void ScreenRoom5::addRoomListeners() {
    auto centre = context().notifications();
    // The owner is what the handlers cast back to the room, and together with the name it is the
    // key for removal. Each registration here needs its match in removeRoomListeners.
    const Value owner(shared_from_this());
    centre->registerHandler(Care::kLoadCharacterNotification, owner, loadHandler());
    centre->registerHandler(Care::CharacterManager::kDidCreateSlotNotification, owner, slotHandler());
}

void ScreenRoom5::removeRoomListeners() {
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->deregister(Care::kLoadCharacterNotification, owner);
    centre->deregister(Care::CharacterManager::kDidCreateSlotNotification, owner);
}

void ScreenRoom5::roomExiting(const TableRef&) {
    // Only the reference is released; the pet itself is neither removed from its group nor
    // destroyed here.
    character_.reset();
}

void ScreenRoom5::setCaptureHidden(bool hidden) {
    RoomFrame::setCaptureHidden(hidden);
    if (selector_) selector_->setVisible(!hidden);
    // The entry stands in the view, not in the selector.
    if (auto item =
            selector_ ? selector_->currentItem.asObjectOf<platform::display::DisplayObject>() : nullptr)
        item->setVisible(!hidden);
}

}  // namespace Screens::ScreenRoom5
