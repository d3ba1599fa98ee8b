/*
 * Turns the shipped food document into things the kitchen can show and the pet can eat.
 * readFoodData gives the whole decoded table, which the kitchen hands to its shelf; Food::create
 * then makes one item from one record, and item() packs the fields into a plain table again once
 * the food is dropped on the pet.
 */
#include "Screens/ScreenRoom3/Food.hpp"

#include "Utils/DisplayObjectTarget.hpp"
#include "assets/ApplicationShapes.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom3 {

using platform::Table;
using platform::TableRef;

TableRef readFoodData() {
    auto path = platform::Runtime::current().files().pathFor(kFoodFile, platform::Folder::Resource);
    auto text = path ? platform::Files::read(*path) : std::nullopt;
    // No path, no text, bad JSON and a top level that is not a table all end in the same null. The
    // empty result merely stands in when there is no text.
    auto decoded = text ? platform::json::decode(*text) : platform::json::DecodeResult{};
    if (!text || !decoded.ok() || !decoded.value.isTable()) {
        platform::warn("Food", "read", std::string("could not read ") + kFoodFile);
        return nullptr;
    }
    return decoded.value.asTable();
}

std::shared_ptr<Food> Food::create(const TableRef& record) {
    if (!record || !(*record)["id"].isString()) platform::raise("Food", "new", "a food record needs an id");
    struct Made : Food {};
    std::shared_ptr<Food> food = std::make_shared<Made>();
    food->id = (*record)["id"].asString();
    // Only the id is required: a record with just the id "apple" gets the name "apple", no
    // category, hence no particles, and feeds 0.
    food->name = (*record)["name"].stringOr(food->id);
    food->category = (*record)["category"].stringOr("");
    food->food = (*record)["food"].numberOr(0);
    food->love = (*record)["love"].numberOr(0);
    food->setName(food->id);
    if (auto style = vxlibrary::VXStyle::current()) food->insert(style->newImage((*record)["image"]));
    auto fixtures = assets::ApplicationShapes::fixtures((*record)["shapeName"].stringOr(""));
    if (fixtures.empty()) platform::warn("Food", "new", "food " + food->id + " has no shape");
    auto body = Utils::addBody(food, {platform::physics::BodyType::Dynamic, std::move(fixtures)});
    body->setGravityScale(0);
    return food;
}

TableRef Food::item() const {
    return Table::record(
        {{"id", id}, {"name", name}, {"category", category}, {"food", food}, {"love", love}});
}

}  // namespace Screens::ScreenRoom3
