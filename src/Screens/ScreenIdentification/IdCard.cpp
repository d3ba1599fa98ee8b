/*
 * Builds the identity card as a display group and renders it to an image file on request. The card
 * gathers a frame, a tag, a separate still copy of the pet and three fields; the editable fields
 * pass each new text through a save rule to the shared pet. That pet is held only weakly by the
 * rules, while the card owns its still copy and stops it at the end. Each field is built
 * completely before its game object is started, and an editable field loses its text input when
 * that game object stops.
 */
#include "Screens/ScreenIdentification/IdCard.hpp"

#include <cmath>
#include <ctime>
#include <stdexcept>

#include "Care/CharacterManager.hpp"
#include "Care/CharacterPet.hpp"
#include "Care/Services.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Utf8.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenIdentification {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "IdCard";
// Positions on the card count from its centre, so x runs from -135 to 135 and y from -85 to 85.
constexpr double kWidth = 270, kHeight = 170;
constexpr double kFieldWidth = 120;
constexpr double kPetScale = 0.42;

vxlibrary::ImageParams identificationFrame(const ::Game::Context& context, const char* frame) {
    return sheetFrame(context, "screenIdentificationFolder", "screenIdentificationPath",
                      "ScreenIdentification-sheet", frame);
}

platform::display::DisplayObjectRef image(const ::Game::Context& context, const char* frame) {
    return context.style()->newImage(identificationFrame(context, frame));
}

platform::display::DisplayObjectRef titleText(const ::Game::Context& context, const std::string& title) {
    auto text = context.style()->newText(
        {.style = "identificationInfoFieldTitle", .label = title, .width = kFieldWidth, .align = "left"});
    return text;
}

// A whole number of the record within [low, high], or nothing.
std::optional<int> field(const TableRef& record, const char* key, double low, double high) {
    // A missing key and a value of another type both end here as "nothing", which lets the caller
    // choose between giving up and a default.
    const Value v = (*record)[key];
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    // The range is checked before the cast, since turning an infinite, NaN or too large double
    // into an int is undefined. The test sees the unrounded number: 5.7 passes for 0 to 23 and
    // becomes 5, while -0.5 is refused.
    if (!std::isfinite(n) || n < low || n > high) return std::nullopt;
    return static_cast<int>(std::floor(n));
}

// std::make_shared needs a public constructor, and those of the three classes are protected. These
// local types supply one, so outside code still has to go through create().
struct MakeInfoField : InfoField {};
struct MakeDateField : DateField {};
struct MakeIdCard : IdCard {};

}  // namespace

std::string formatDateOfBirth(const Value& value) {
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    TableRef record = value.tableOr();
    if (!record) return "";
    // Wide enough for a normalised date, narrow enough for every int on the way.
    const auto year = field(record, "year", 1, 9999);
    const auto month = field(record, "month", -1200, 1200);
    const auto day = field(record, "day", -40000, 40000);
    if (!year || !month || !day) return "";
    // std::tm counts years from 1900 and months from 0. A record of year 2012, month 13, day 5
    // becomes 112, 12 and 5, which mktime carries over into the next year, giving "JAN 05 2013".
    std::tm tm{};
    tm.tm_year = *year - 1900;
    tm.tm_mon = *month - 1;
    tm.tm_mday = *day;
    // A record without an hour is taken at noon, so a clock change of an hour cannot push the
    // result into a neighbouring day.
    tm.tm_hour = field(record, "hour", 0, 23).value_or(12);
    tm.tm_min = field(record, "min", 0, 59).value_or(0);
    tm.tm_sec = field(record, "sec", 0, 61).value_or(0);
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return "";
    std::tm local{};
    // The month is checked because it indexes the table of names below.
    if (!localtime_r(&t, &local) || local.tm_mon < 0 || local.tm_mon > 11) return "";
    char day2[8];
    std::snprintf(day2, sizeof day2, "%02d", local.tm_mday);
    return std::string(kMonths[local.tm_mon]) + " " + day2 + " " + std::to_string(local.tm_year + 1900);
}

// ---- fields

vxlibrary::GameObjectCallbacks InfoField::callbacks() {
    // This runs while the base class is being constructed, before the field's own members exist.
    // It is therefore static, and the handler finds its field through the object it is given.
    // Resetting the pointer makes a second stop do nothing.
    vxlibrary::GameObjectCallbacks c;
    c.onStop = [](vxlibrary::GameObject& object, const platform::Values&) {
        if (auto* f = dynamic_cast<InfoField*>(&object); f && f->textField_) {
            f->textField_->remove();
            f->textField_.reset();
        }
    };
    return c;
}

InfoField::InfoField()
    : vxlibrary::GameObject(callbacks(),
                            vxlibrary::GameObjectNotifications{.teardown = kTeardownNotification}) {}

std::shared_ptr<InfoField> InfoField::create(const ::Game::Context& context, const std::string& title,
                                             const std::string& value, SaveRule rule) {
    // The order matters: heading, text input, line and pencil are all in place before
    // gameObject_start() at the end, so a stop can only meet a finished field.
    std::shared_ptr<InfoField> f = std::make_shared<MakeInfoField>();
    auto heading = titleText(context, title);
    heading->setPosition(0, 0);
    f->insert(heading);
    // The text lives in a group of its own: the field holds its group, which must not be this one.
    auto textGroup = platform::display::Group::create();
    f->insert(textGroup);
    vxlibrary::VXTextField::Params p;
    p.group = textGroup;
    // This comes to -15, while the pencil further down stands at 60 - 14 = 46.
    p.x = -kFieldWidth / 2 + 45;
    p.y = 18;
    p.font = "kronika";
    // A name of the longest length (ten letters) on one line, clear of the pencil.
    p.size = 14;
    p.width = 96;
    p.align = platform::display::TextAlign::Left;
    p.color = platform::display::Color::rgba(35, 190, 255, 255);
    p.backgroundColor = platform::display::Color::rgba(0, 0, 0, 0);
    p.maxLength = kMaxInfoLength;
    // A stored value is shown as valid UTF-8 (a damaged document may hold stray bytes).
    p.text = platform::utf8::valid(value);
    // The rule moves into the callback and lives as long as it does. Calling an empty
    // std::function would throw, so a field without a rule can be edited but stores nothing.
    p.callback = [rule = std::move(rule)](const std::string& text) {
        if (rule) rule(text);
    };
    f->textField_ = vxlibrary::VXTextField::create(std::move(p));
    if (auto line = image(context, "underscore_gray")) {
        line->setPosition(0, 30);
        f->insert(line);
    }
    if ((f->editImage_ = image(context, "pencil"))) {
        f->editImage_->setScale(0.9, 0.9);
        f->editImage_->setPosition(kFieldWidth / 2 - 14, 16);
        f->editImage_->setName("pencil");
        // The pencil hands its touches to the text's touch area.
        std::weak_ptr<vxlibrary::VXTextField> text = f->textField_;
        // The listener holds the text field weakly, so the pencil does not keep it alive after the
        // stop handler has dropped it.
        f->editImage_->setHitTestable(true);
        f->editImage_
            ->addEventListener(
                "touch",
                [text](const TableRef& e) {
                    // With the text field or its touch area gone, the touch is reported as not
                    // handled.
                    auto t = text.lock();
                    return t && t->touchArea() ? t->touchArea()->events().dispatchUntilHandled(e) : false;
                })
            .release();
        f->insert(f->editImage_);
    }
    f->gameObject_start();
    return f;
}

// Only the pencil is shown or hidden; the text field itself is left as it is. IdCard::save()
// relies on this to keep the pencils out of the picture.
void InfoField::setEditable(bool editable) {
    if (editImage_) editImage_->setVisible(editable);
}

std::shared_ptr<DateField> DateField::create(const ::Game::Context& context, const std::string& title,
                                             const Value& date) {
    std::shared_ptr<DateField> f = std::make_shared<MakeDateField>();
    f->insert(titleText(context, title));
    // The date is formatted once, when the field is made. A record that cannot be used gives an
    // empty value above the line.
    f->value_ = formatDateOfBirth(date);
    auto value = context.style()->newText(
        {.style = "identificationInfoFieldValue", .label = f->value_, .width = kFieldWidth, .align = "left"});
    value->setName("dateOfBirth");
    value->setPosition(0, 18);
    f->insert(value);
    if (auto line = image(context, "underscore_gray")) {
        line->setPosition(0, 30);
        f->insert(line);
    }
    f->gameObject_start();
    return f;
}

// ---- the card

std::shared_ptr<IdCard> IdCard::create(const ::Game::ContextRef& contextRef,
                                       const std::shared_ptr<Character::Character>& pet) {
    // The context is required, unlike the pet, which may be null.
    if (!contextRef) throw std::invalid_argument("an identity card needs the game context, got none");
    const ::Game::Context& context = *contextRef;
    auto style = context.style();
    std::shared_ptr<IdCard> card = std::make_shared<MakeIdCard>();
    card->context_ = contextRef;
    card->insert(style->newBox(Table::record(
        {{"style", "pictureFrameBox"}, {"x", 0}, {"y", 0}, {"width", kWidth}, {"height", kHeight}})));

    // -135 + 16 + 56 = -63, the centre line shared by the tag, the shadow and the pet's picture.
    const double leftX = -kWidth / 2 + 16 + 56;
    if (auto tag = image(context, "yellowtag")) {
        tag->setPosition(leftX, -kHeight / 2 + 14 + 17);
        card->insert(tag);
    }
    auto tagText = Utils::UtilsText::newLineSpacedText(Table::record({{"style", "identificationTagText"},
                                                                      {"label", "ZUU ID\nCARD"},
                                                                      {"width", 96},
                                                                      {"align", "left"},
                                                                      {"lineSpacing", 15}}));
    tagText->setPosition(leftX, -kHeight / 2 + 14 + 17 - 7.5);
    card->insert(tagText);

    const double pictureY = 22;
    if (auto shadow = image(context, "shadowtag")) {
        shadow->setPosition(leftX, pictureY);
        card->insert(shadow);
    }
    // A still copy of the current pet, never saved.
    auto app = context.care();
    auto manager = app ? app->characterManager() : nullptr;
    // The picture is made from the care manager's parameters and not from the pet argument, so a
    // card without a manager still has its fields but no picture.
    if (manager) {
        try {
            // The picture is optional: an exception here is logged and the card is completed
            // without it.
            card->copy_ = Character::Character::create(
                contextRef, Care::CharacterPet::paramsFrom(manager->characterParams()));
        } catch (const std::exception& e) {
            platform::warn(kModule, "new", std::string("no picture of the pet: ") + e.what());
        }
    }
    if (card->copy_) {
        if (auto levels = manager->levelManager()) card->copy_->setLevel(levels->getLevel());
        card->copy_->transitionWithInput("kInputPicture");
        card->copy_->setShadowVisible(false);
        card->copy_->setScale(kPetScale, kPetScale);
        card->copy_->setPosition(leftX, pictureY + 44);
        card->copy_->setName("petPicture");
        card->insert(card->copy_);
    }

    // The fallback serves both a missing pet and a pet without a text under that key.
    auto info = [&](const char* key, const char* fallback) {
        return pet ? pet->getInfo(key).stringOr(fallback) : std::string(fallback);
    };
    // The save rules can outlive the pet. Holding it weakly means a late edit is dropped instead
    // of keeping the pet alive or touching a dead one.
    std::weak_ptr<Character::Character> weak = pet;
    // 135 - 12 - 60 = 63, the mirror image of the left column's -63.
    const double fieldX = kWidth / 2 - 12 - kFieldWidth / 2;
    card->name_ = InfoField::create(context, "NAME", info("name", "ZUU"), [weak](const std::string& text) {
        if (auto p = weak.lock()) {
            p->setInfo("name", Value(text));
            (void)p->save();
        }
    });
    // The rows start at -85 + 18 = -67; the place follows at -21 and the date at 25.
    card->name_->setPosition(fieldX, -kHeight / 2 + 18);
    card->insert(card->name_);
    card->place_ = InfoField::create(context, "PLACE OF BIRTH", info("placeOfBirth", "ZUULAND"),
                                     [weak](const std::string& text) {
                                         if (auto p = weak.lock()) p->setInfo("placeOfBirth", Value(text));
                                     });
    card->place_->setPosition(fieldX, -kHeight / 2 + 64);
    card->insert(card->place_);
    card->date_ = DateField::create(context, "DATE OF BIRTH", pet ? pet->getInfo("dateOfBirth") : Value());
    // Rows 46 apart: the last value and its line stay above the card's inner frame.
    card->date_->setPosition(fieldX, -kHeight / 2 + 110);
    card->insert(card->date_);
    return card;
}

// The copy is a character of its own, made for this card, so the card has to stop it; the shared
// pet is not touched.
IdCard::~IdCard() {
    if (copy_) copy_->stop();
}

// The pencils are hidden just for the rendering and shown again afterwards. The file name is
// fixed, so each save goes to the same name, and the result of the rendering is not passed on to
// the caller.
std::string IdCard::save() {
    for (const auto& f : {name_, place_}) f->setEditable(false);
    (void)renderToTemporaryFile(*context_, *this, kIdCardFileName, kModule);
    for (const auto& f : {name_, place_}) f->setEditable(true);
    return kIdCardFileName;
}

}  // namespace Screens::ScreenIdentification
