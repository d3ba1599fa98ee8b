#pragma once

// The pet's identity card: a tag, a still copy of the pet and three fields, NAME and PLACE OF
// BIRTH (editable, 10 characters at most) and DATE OF BIRTH. The name is written to the pet's
// document at every change; the place waits for the pet's next save. The editable fields end, and
// their text input closes, at kTeardownNotification.

#include <functional>
#include <memory>
#include <string>

#include "Character/Character.hpp"
#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXTextField.hpp"

namespace Screens::ScreenIdentification {

inline constexpr const char* kIdCardFileName = "PIC_MYZUU_ID.jpg";
inline constexpr std::size_t kMaxInfoLength = 10;

// "%b %d %Y" of the local date record (English month names), upper-cased: "JAN 05 2013". The record
// is normalised as a local time first (day 32 of January is February 1); "" for a record without
// a usable year, month and day.
std::string formatDateOfBirth(const platform::Value& record);

class InfoField : public platform::display::Group, public vxlibrary::GameObject {
  public:
    using SaveRule = std::function<void(const std::string& text)>;
    static std::shared_ptr<InfoField> create(const ::Game::Context& context, const std::string& title,
                                             const std::string& value, SaveRule rule);
    std::string typeName() const override { return "group"; }

    void setEditable(bool editable);
    const std::shared_ptr<vxlibrary::VXTextField>& textField() const { return textField_; }
    const platform::display::DisplayObjectRef& editImage() const { return editImage_; }

  protected:
    InfoField();

  private:
    static vxlibrary::GameObjectCallbacks callbacks();
    std::shared_ptr<vxlibrary::VXTextField> textField_;
    platform::display::DisplayObjectRef editImage_;
};

class DateField : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static std::shared_ptr<DateField> create(const ::Game::Context& context, const std::string& title,
                                             const platform::Value& date);
    std::string typeName() const override { return "group"; }
    const std::string& valueText() const { return value_; }

  protected:
    DateField() = default;

  private:
    std::string value_;
};

class IdCard : public platform::display::Group {
  public:
    // pet: the shared pet whose identity the card shows and edits (null: the defaults, nothing saved).
    static std::shared_ptr<IdCard> create(const ::Game::ContextRef& context,
                                          const std::shared_ptr<Character::Character>& pet);
    ~IdCard() override;
    std::string typeName() const override { return "group"; }

    // Writes the card's image to kIdCardFileName in the temporary folder, without the pencils;
    // the file name.
    std::string save();

    const std::shared_ptr<InfoField>& nameInfoField() const { return name_; }
    const std::shared_ptr<InfoField>& placeOfBirthInfoField() const { return place_; }
    const std::shared_ptr<DateField>& dateOfBirthField() const { return date_; }
    const std::shared_ptr<Character::Character>& petCopy() const { return copy_; }

  protected:
    IdCard() = default;

  private:
    ::Game::ContextRef context_;
    std::shared_ptr<InfoField> name_, place_;
    std::shared_ptr<DateField> date_;
    std::shared_ptr<Character::Character> copy_;
};

}  // namespace Screens::ScreenIdentification
