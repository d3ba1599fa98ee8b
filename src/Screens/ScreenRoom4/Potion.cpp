/*
 * Reads the potion document, builds potions from its records and judges whether a potion would do
 * anything. Potion::create keeps the effect fields of a record in fields_, where has, isUsable and
 * item find them. currentPotionFacts gathers the state of needs, level, sickness and size at the
 * moment of asking, and isUsable matches the fields against it, so the facts must be taken anew
 * for each use.
 */
#include "Screens/ScreenRoom4/Potion.hpp"

#include "Care/AttributesManager.hpp"
#include "Care/CarePet.hpp"
#include "Care/CharacterManager.hpp"
#include "Care/Services.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "assets/ApplicationShapes.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom4 {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kEffectFields[] = {"food", "love", "energy", "levelUp", "heals", "shrinks", "grows"};

// Present and not false; any number counts, zero included.
bool counts(const Value& v) {
    return v.truthy();
}

}  // namespace

TableRef readPotionData() {
    auto path = platform::Runtime::current().files().pathFor(kPotionFile, platform::Folder::Resource);
    auto text = path ? platform::Files::read(*path) : std::nullopt;
    auto decoded = text ? platform::json::decode(*text) : platform::json::DecodeResult{};
    if (!text || !decoded.ok() || !decoded.value.isTable()) {
        platform::warn("Potion", "read", std::string("could not read ") + kPotionFile);
        return nullptr;
    }
    return decoded.value.asTable();
}

PotionFacts currentPotionFacts(const ::Game::Context& context) {
    // These starting facts make isUsable false for any potion, so without a controller or a
    // character manager nothing is spent.
    PotionFacts facts{true, true, true, true, false, false, false};
    auto app = context.care();
    if (!app || !app->characterManager()) return facts;
    auto full = [&app](const char* status) {
        // A need with no manager or no trials counts as full: a potion cannot help a need that is
        // not tracked.
        auto it = app->statusManagers().find(status);
        return it == app->statusManagers().end() || !it->second->trials() || it->second->trials()->isMaxed();
    };
    facts.hungerFull = full("kStatusHungry");
    facts.loveFull = full("kStatusSad");
    facts.energyFull = full("kStatusTired");
    auto level = app->characterManager()->levelManager();
    facts.levelMaxed = !level || level->isMaxed();
    TableRef sick = app->statusRecord("kStatusSick");
    facts.sick = sick && (*sick)["isActive"].truthy();
    if (auto pet = app->character()) {
        // The reference is the pet's own size level if it has one, else the level manager's level,
        // else 1. If no step fits it, both size facts stay false.
        const double reference = pet->getCharacterSizeLevel().value_or(level ? level->getLevel() : 1);
        // The step the pet stands on, as the size actions read it.
        if (auto step = pet->getGrowLevel(reference)) {
            facts.canShrink = pet->getPreviousGrowLevel(*step).has_value();
            facts.canGrow = pet->getNextGrowLevel(*step).has_value();
        }
    }
    return facts;
}

std::shared_ptr<Potion> Potion::create(const TableRef& record) {
    if (!record || !(*record)["id"].isString())
        platform::raise("Potion", "new", "a potion record needs an id");
    struct Made : Potion {};
    std::shared_ptr<Potion> potion = std::make_shared<Made>();
    potion->id = (*record)["id"].asString();
    potion->name = (*record)["name"].stringOr(potion->id);
    potion->description = (*record)["description"].stringOr("");
    // Fields that are missing or false are not copied: a record with food 0 and heals false keeps
    // food alone.
    for (const char* field : kEffectFields)
        if (counts((*record)[field])) potion->fields_->set(field, (*record)[field]);
    potion->setName(potion->id);
    if (auto style = vxlibrary::VXStyle::current(); style && (*record)["image"].isTable())
        if (auto image = style->newImage((*record)["image"])) potion->insert(image);
    auto fixtures = assets::ApplicationShapes::fixtures((*record)["shapeName"].stringOr(""));
    if (fixtures.empty()) {
        // Its drag controls give it their small default body instead.
        platform::warn("Potion", "new", "potion " + potion->id + " has no shape");
        return potion;
    }
    auto body = Utils::addBody(potion, {platform::physics::BodyType::Dynamic, std::move(fixtures)});
    body->setGravityScale(0);
    return potion;
}

bool Potion::has(const char* field) const {
    return counts((*fields_)[field]);
}

// One effect that lands is enough. A potion with food and energy is usable for a fully fed but
// tired pet, while one that only heals is not usable unless the pet is sick.
bool Potion::isUsable(const PotionFacts& f) const {
    return (has("food") && !f.hungerFull) || (has("love") && !f.loveFull) ||
           (has("energy") && !f.energyFull) || (has("levelUp") && !f.levelMaxed) ||
           (has("heals") && f.sick) || (has("shrinks") && f.canShrink) || (has("grows") && f.canGrow);
}

TableRef Potion::item() const {
    TableRef item = Table::record({{"id", id}, {"name", name}, {"description", description}});
    // Carries over just the effects the record had, with their values unchanged, so that a missing
    // key means no such effect.
    for (const char* field : kEffectFields)
        if (has(field)) item->set(field, (*fields_)[field]);
    return item;
}

}  // namespace Screens::ScreenRoom4
