#include "Care/CharacterPet.hpp"

#include <algorithm>

#include "Character/Poop.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "assets/ApplicationShapes.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Care {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kSetEyeFocusNotification = "kSetEyeFocusNotification";
constexpr const char* kResetEyeFocusNotification = "kResetEyeFocusNotification";

platform::Folder folderNamed(const Value& name, platform::Folder fallback) {
    const std::string text = name.stringOr("");
    if (text == "resource") return platform::Folder::Resource;
    if (text == "documents") return platform::Folder::Documents;
    if (text == "temporary") return platform::Folder::Temporary;
    return fallback;
}

}  // namespace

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

std::shared_ptr<CharacterPet> CharacterPet::create(Game::ContextRef context, const TableRef& params,
                                                   const platform::display::GroupRef& parent, double x,
                                                   double y) {
    auto wrapper = std::make_shared<CharacterPet>(Private{});
    wrapper->pet_ = Character::Character::create(std::move(context), paramsFrom(params));
    wrapper->pet_->setPosition(x, y);
    if (parent) parent->insert(wrapper->pet_);
    wrapper->fitBody();
    wrapper->pet_->restorePoop();

    // The eye-focus handlers hold the pet weakly and are registered with the wrapper as owner.
    std::weak_ptr<Character::Character> weak = wrapper->pet_;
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

// The stored circle sits on the pet's origin, which is its feet, and keeps one size whatever the pet's
// size level: it is moved to the middle of the drawn body and head and given their size, so that a
// food or the sponge meets the pet where the player sees it. It only reports the contacts: a solid
// pet would push the sponge and the food it meets out to its rim, away from the face they are
// rubbed or fed over. The body follows the pet wherever it is shown.
void CharacterPet::fitBody() {
    if (!platform::Runtime::current().physics().isStarted()) return;
    auto fixtures = assets::ApplicationShapes::fixtures("body");
    const auto b = pet_->bodyBounds();
    if (!b.empty && b.width() > 0 && b.height() > 0) {
        const auto origin = pet_->localToContent({0, 0});
        for (auto& f : fixtures) {
            f.isSensor = true;
            if (f.radius <= 0) continue;
            f.radius = std::min(b.width(), b.height()) / 2;
            f.centre = {(b.xMin + b.xMax) / 2 - origin.x, (b.yMin + b.yMax) / 2 - origin.y};
        }
    }
    (void)Utils::addBody(pet_, {platform::physics::BodyType::Static, std::move(fixtures)});
}

// Nothing here reaches the globals: the wrapper may go with them at the end of the run. The pet
// leaves through detach; the eye-focus handlers hold it weakly and the save listener goes with the
// wrapper.
CharacterPet::~CharacterPet() = default;

void CharacterPet::detach() {
    if (!attached_) return;
    attached_ = false;
    pet_->stop();
    pet_->removeSelf();
    auto centre = vxlibrary::VXNotification::shared();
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
    return {origin.x, origin.y, bounds.empty ? 0 : (bounds.xMax - bounds.xMin) / 2};
}

// The body and head are round: the ellipse inside their drawn bounds, so that a tap on the head
// counts and one on the floor beside the feet does not.
bool CharacterPet::touchesBody(double x, double y) {
    const auto b = pet_->bodyBounds();
    if (b.empty || b.width() <= 0 || b.height() <= 0) return false;
    const double dx = (x - (b.xMin + b.xMax) / 2) / (b.width() / 2);
    const double dy = (y - (b.yMin + b.yMax) / 2) / (b.height() / 2);
    return dx * dx + dy * dy < 1;
}

std::string CharacterPet::dropType(const Value& poop) const {
    if (auto dropping = poop.asObjectOf<Character::Poop>()) return dropping->type();
    return "normal";
}

}  // namespace Care
