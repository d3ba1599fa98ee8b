/*
 * Turns the food-sets document into randomly chosen pictures. The first call to state() reads and
 * filters the document, and the result stays in the runtime's cache together with the current set.
 * usableSets hands back at least one set, and each set's order lists at least one food with an
 * image. The draws in loadFoodSet and create rely on both rules, since they pick from 1 to n
 * without checking for an empty list.
 */
#include "Screens/ScreenMinigameJump/SpritePlatform.hpp"

#include "Screens/ScreenScene.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameJump::SpritePlatform {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "SpritePlatform";

struct State {
    bool read = false;
    std::vector<TableRef> sets;
    TableRef current;
};

// Each frame name serves as the key in info and as the entry in order. With the default folders,
// "roll_egg" gets the sheet "assets/Food/RollEgg-sheet.png" and the sheet info
// "assets.Food.RollEgg-sheet".
TableRef fallbackSet() {
    const std::string folder = vxlibrary::global("foodResourcesFolder").stringOr("assets/Food/");
    const std::string path = vxlibrary::global("foodResourcesPath").stringOr("assets.Food.");
    auto info = Table::make();
    auto order = Table::make();
    for (const auto& food : kFallbackFoods) {
        const std::string sheet = std::string(food.sheet) + "-sheet";
        info->set(food.frame, Table::record({{"image", Table::record({{"name", food.frame},
                                                                      {"imageSheet", folder + sheet + ".png"},
                                                                      {"sheetInfo", path + sheet}})}}));
        order->append(food.frame);
    }
    return Table::record({{"info", info}, {"order", order}});
}

// The set with its order cut to the keys whose info entry has an image; null when none is left.
TableRef usable(const TableRef& set) {
    TableRef info = set ? set->get("info").tableOr() : nullptr;
    TableRef order = set ? set->get("order").tableOr() : nullptr;
    if (!info || !order) return nullptr;
    // The kept keys go into a new list, so the document's own order is not changed. A key listed
    // twice is kept twice and is then twice as likely to be drawn.
    auto kept = Table::make();
    for (const Value& key : order->listPart()) {
        TableRef entry = info->get(key).tableOr();
        if (entry && entry->get("image").isTable()) kept->append(key);
    }
    if (kept->length() == 0) return nullptr;
    return Table::record({{"info", info}, {"order", kept}});
}

State& state() {
    auto& s = *platform::Runtime::current().cache<State>();
    if (s.read) return s;
    s.read = true;
    s.sets = usableSets(Screens::readResource(kModule, kFoodSetsFile));
    return s;
}

}  // namespace

std::vector<TableRef> usableSets(const TableRef& document) {
    std::vector<TableRef> sets;
    if (document)
        for (const Value& set : document->listPart())
            if (TableRef ok = usable(set.tableOr())) sets.push_back(ok);
    // A null document and one without a usable set end in the same fallback; only the warning text
    // differs.
    if (sets.empty()) {
        platform::warn(
            kModule, "loadFoodSet",
            document ? std::string(kFoodSetsFile) + " holds no food set with a food; the food art is used"
                     : std::string("no food sets; the food art is used"));
        sets.push_back(fallbackSet());
    }
    return sets;
}

const std::vector<TableRef>& foodSets() {
    return state().sets;
}

void loadFoodSet() {
    State& s = state();
    const auto n = static_cast<std::int64_t>(s.sets.size());
    // The draw counts from 1 and the vector from 0: with three sets, draws of 1 to 3 give the
    // indexes 0 to 2.
    s.current = s.sets[static_cast<std::size_t>(platform::Runtime::current().random().range(1, n) - 1)];
}

TableRef currentFoodSet() {
    // Once drawn, the set stays current until loadFoodSet is called again.
    if (!state().current) loadFoodSet();
    return state().current;
}

platform::display::DisplayObjectRef create() {
    TableRef set = currentFoodSet();
    TableRef order = set->get("order").asTable();
    const auto n = static_cast<std::int64_t>(order->length());
    // Table lists count from 1, so the draw is used as it is, unlike the vector index in
    // loadFoodSet.
    const Value key = order->at(platform::Runtime::current().random().range(1, n));
    const Value image = set->get("info").asTable()->get(key).asTable()->get("image");
    auto picture = vxlibrary::VXStyle::current()->newImage(image);
    if (!picture) platform::raise(kModule, "new", "the food " + key.toString() + " has no picture");
    const double w = picture->width(), h = picture->height();
    // Width and height are scaled apart, so a picture that is not square is stretched: 100 x 200
    // gets the scales 0.5 and 0.25. A picture with a zero side keeps its scale, which avoids
    // dividing by zero.
    if (w > 0 && h > 0) picture->setScale(kPictureSize / w, kPictureSize / h);
    return picture;
}

}  // namespace Screens::ScreenMinigameJump::SpritePlatform
