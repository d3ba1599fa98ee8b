#pragma once

// The live pet seen by the care rules: a CarePet over the pet object itself. Building it is the
// display part of a pet load: the pet from its construction parameters, placed in a group, its
// droppings restored, its eyes listening to the eye-focus notifications and its document saved
// on suspend and exit.

#include <memory>

#include "Care/CarePet.hpp"
#include "Character/Character.hpp"
#include "Utils/Utils.hpp"
#include "platform/display/Group.hpp"

namespace Care {

class CharacterPet : public CarePet, public Utils::SavesOnSystemExit, public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit CharacterPet(Private) {}
    ~CharacterPet() override;

    // params: the slot manager's construction record {assembleFileName, assembleFileDirectory,
    // saveFileName, defaultFile {fileName, directory}}; directories are "resource" or "documents".
    static std::shared_ptr<CharacterPet> create(Game::ContextRef context, const platform::TableRef& params,
                                                const platform::display::GroupRef& parent, double x,
                                                double y);
    static Character::CharacterParams paramsFrom(const platform::TableRef& params);

    std::string typeName() const override { return "CharacterPet"; }
    const std::shared_ptr<Character::Character>& character() const { return pet_; }

    bool isTarget(const platform::Value& target) const override;
    void transitionWithInput(const std::string& input) override { pet_->transitionWithInput(input); }
    void poop(bool animated) override { pet_->poop(animated); }
    bool isSleeping() override { return pet_->isSleeping(); }
    ScreenCircle screenCircle() override;
    bool touchesBody(double x, double y) override;
    std::string dropType(const platform::Value& poop) const override;
    std::optional<double> getCharacterSizeLevel() override { return pet_->getCharacterSizeLevel(); }
    std::optional<double> getGrowLevel(double level) override {
        return Character::Character::getGrowLevel(level);
    }
    std::optional<double> getNextGrowLevel(double level) override {
        return Character::Character::getNextGrowLevel(level);
    }
    std::optional<double> getPreviousGrowLevel(double level) override {
        return Character::Character::getPreviousGrowLevel(level);
    }
    void setCharacterSizeLevel(double level) override {
        pet_->setCharacterSizeLevel(level);
        fitBody();
    }
    void updateInputs() override { pet_->updateInputs(); }
    void setLevel(double level) override {
        pet_->setLevel(level);
        fitBody();
    }
    void detach() override;
    bool isGrowUpLevel(double level) override { return pet_->isGrowUpLevel(level); }
    platform::TableRef equipedItems() override { return pet_->equipedItems(); }
    bool equipItem(const platform::TableRef& item) override { return pet_->equipItem(item, false); }

    void save() override { (void)pet_->save(); }

    // Gives the pet (again) the physics body the foods, potions and the sponge touch, shaped to the
    // body as it is drawn now; nothing while the world is not running.
    void fitBody();

  private:
    std::shared_ptr<Character::Character> pet_;
    platform::FunctionRef setEyeFocus_, resetEyeFocus_;
    bool attached_ = false;
};

}  // namespace Care
