/*
 * Builds the pet's display object from a parameter table, connects it to physics, to the eye-focus
 * notifications and to saving at system exit, and takes it down again. create does the connecting
 * and marks the wrapper attached; detach undoes it and has to be called when the pet is retired,
 * since the destructor does none of it. The other public queries tell the care code whether a
 * value is this pet, where the pet is on screen and what type a dropping has.
 */
#include "Application/CharacterPet.hpp"

#include "Character/Poop.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "assets/ApplicationShapes.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Application {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kSetEyeFocusNotification = "kSetEyeFocusNotification";
constexpr const char* kResetEyeFocusNotification = "kResetEyeFocusNotification";

// The fallback covers a missing name and an unknown word alike, so a bad setting leaves the
// directory as it was.
platform::Folder folderNamed(const Value& name, platform::Folder fallback) {
    const std::string text = name.stringOr("");
    if (text == "resource") return platform::Folder::Resource;
    if (text == "documents") return platform::Folder::Documents;
    if (text == "temporary") return platform::Folder::Temporary;
    return fallback;
}

}  // namespace

// Each field starts from its CharacterParams default and is replaced where the table gives a
// usable value, so a null or partial table still yields complete parameters.
Character::CharacterParams CharacterPet::paramsFrom(const TableRef& params) {
    Character::CharacterParams p;
    if (!params) return p;
    p.assembleFileName = (*params)["assembleFileName"].stringOr(p.assembleFileName);
    p.assembleFileDirectory = folderNamed((*params)["assembleFileDirectory"], p.assembleFileDirectory);
    p.saveFileName = (*params)["saveFileName"].stringOr(p.saveFileName);
    p.saveFileDirectory = folderNamed((*params)["saveFileDirectory"], p.saveFileDirectory);
    if (TableRef defaults = (*params)["defaultFile"].tableOr()) {
        p.defaultFile.fileName = (*defaults)["fileName"].stringOr(p.defaultFile.fileName);
        p.defaultFile.directory = folderNamed((*defaults)["directory"], p.defaultFile.directory);
    }
    return p;
}

std::shared_ptr<CharacterPet> CharacterPet::create(const TableRef& params,
                                                   const platform::display::GroupRef& parent, double x,
                                                   double y) {
    auto wrapper = std::make_shared<CharacterPet>(Private{});
    wrapper->pet_ = Character::Character::create(paramsFrom(params));
    wrapper->pet_->setPosition(x, y);
    if (parent) parent->insert(wrapper->pet_);
    // The body the foods, potions and the sponge touch; it follows the pet wherever it is shown.
    if (auto& world = platform::Runtime::current().physics(); world.isStarted())
        (void)Utils::addBody(wrapper->pet_, {platform::physics::BodyType::Static,
                                             assets::ApplicationShapes::fixtures("body")});
    wrapper->pet_->restorePoop();

    // The eye-focus handlers hold the pet weakly and are registered with the wrapper as owner.
    std::weak_ptr<Character::Character> weak = wrapper->pet_;
    // Both functions are kept as members because detach needs the same objects to take their
    // entries out of the centre.
    wrapper->setEyeFocus_ = platform::makeFunction([weak](const Values& args) {
        auto pet = weak.lock();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (pet && payload) pet->setEyeFocusEventListener(payload);
    });
    wrapper->resetEyeFocus_ = platform::makeFunction([weak](const Values&) {
        if (auto pet = weak.lock()) pet->resetEyeFocus();
    });
    auto centre = vxlibrary::VXNotification::shared();
    Value owner(std::static_pointer_cast<platform::Object>(wrapper));
    centre->registerHandler(kSetEyeFocusNotification, owner, wrapper->setEyeFocus_);
    centre->registerHandler(kResetEyeFocusNotification, owner, wrapper->resetEyeFocus_);
    Utils::addSaveOnSystemExit(wrapper);
    wrapper->attached_ = true;
    return wrapper;
}

// Nothing here reaches the globals: the wrapper may go with them at the end of the run. The pet
// leaves through detach; the eye-focus handlers hold it weakly and the save listener goes with the
// wrapper.
CharacterPet::~CharacterPet() = default;

void CharacterPet::detach() {
    // A second call returns here, so the pet is stopped and removed once. pet_ itself is kept, and
    // the queries below can still use it.
    if (!attached_) return;
    attached_ = false;
    pet_->stop();
    pet_->removeSelf();
    auto centre = vxlibrary::VXNotification::shared();
    // No owner is given here; the stored function tells which entry goes.
    centre->deregister(kSetEyeFocusNotification, Value(), setEyeFocus_);
    centre->deregister(kResetEyeFocusNotification, Value(), resetEyeFocus_);
    Utils::removeSaveOnSystemExit(*this);
}

bool CharacterPet::isTarget(const Value& target) const {
    return target.asObjectOf<Character::Character>() == pet_;
}

CarePet::ScreenCircle CharacterPet::screenCircle() {
    const auto origin = pet_->localToContent({0, 0});
    const auto bounds = pet_->contentBounds();
    // The centre is the pet's own origin, not the middle of its bounds, and the radius is half the
    // width: bounds from 100 to 220 give 60, empty bounds give 0.
    return {origin.x, origin.y, bounds.empty ? 0 : (bounds.xMax - bounds.xMin) / 2};
}

std::string CharacterPet::dropType(const Value& poop) const {
    if (auto dropping = poop.asObjectOf<Character::Poop>()) return dropping->type();
    return "normal";
}

}  // namespace Application
