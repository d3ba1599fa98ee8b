/*
 * Makes a row of markers from a params table and shows a level on it. newDiscreteIndicator works
 * out the step between markers and stacks two images in each; setLevel then picks which of the two
 * is seen. The markers must be in place before the first setLevel, which takes its upper limit
 * from their number.
 */
#include "vxlibrary/VXLevelIndicator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXLevelIndicator";

// The base constructors are protected; these derived types have public ones, which
// std::make_shared needs.
struct MadeMarker : LevelMarker {};
struct MadeIndicator : LevelIndicator {};

}  // namespace

// Exactly one image is left visible, and isFull reads its answer back from that visibility. Both
// images must be set first.
void LevelMarker::setFull(bool full) {
    full_->setVisible(full);
    empty_->setVisible(!full);
}

// With 5 markers, 2.7 is kept as 2.7 but fills markers 1 and 2, and 9 becomes 5. NaN would pass
// through std::clamp unchanged, so it is turned into 0 first.
void LevelIndicator::setLevel(double level) {
    if (std::isnan(level)) level = 0;
    level_ = std::clamp(level, 0.0, static_cast<double>(markers_.size()));
    // A level between two whole numbers fills only its whole part.
    const double whole = std::floor(level_);
    for (std::size_t i = 0; i < markers_.size(); ++i)
        markers_[i]->setFull(static_cast<double>(i + 1) <= whole);
}

std::shared_ptr<VXLevelIndicator> VXLevelIndicator::load() {
    if (auto existing = global(kModule).asObjectOf<VXLevelIndicator>()) return existing;
    auto module = std::make_shared<VXLevelIndicator>();
    publish(kModule, module);
    return module;
}

std::shared_ptr<LevelIndicator> VXLevelIndicator::newDiscreteIndicator(const TableRef& params) {
    if (!params) platform::raise(kModule, "newDiscreteIndicator", "expected a table of params");
    VXTable::insertDefaultKeys(params, Table::record({{"levels", Table::make()},
                                                      {"offset", Table::record({{"x", 0}, {"y", 0}})},
                                                      {"initialLevel", 1}}));
    const TableRef levels = params->get("levels").tableOr(Table::make());
    const TableRef offset = params->get("offset").tableOr(Table::make());
    const std::size_t n = levels->length();
    // Counts the gaps between markers, at least 1 so that the divisions below hold for one marker
    // or none. A width of 100 over 5 levels gives a step of 25: markers at 0, 25, 50, 75 and 100.
    const double spread = static_cast<double>(std::max<std::size_t>(1, n > 0 ? n - 1 : 0));
    double dx = offset->get("x").numberOr(0), dy = offset->get("y").numberOr(0);
    if (Value w = offset->get("width"); w.isNumber()) dx = w.asNumber() / spread;
    if (Value h = offset->get("height"); h.isNumber()) dy = h.asNumber() / spread;

    auto indicator = std::make_shared<MadeIndicator>();
    auto style = VXStyle::current();
    for (std::size_t i = 1; i <= n; ++i) {
        const TableRef level = levels->at(static_cast<std::int64_t>(i)).tableOr();
        auto image = [&](const char* key) {
            auto made = level ? style->newImage(level->get(key)) : nullptr;
            if (!made)
                platform::raise(kModule, "newDiscreteIndicator",
                                std::string("level ") + std::to_string(i) + " has no " + key);
            return made;
        };
        auto marker = std::make_shared<MadeMarker>();
        marker->empty_ = image("emptyImage");
        marker->full_ = image("fullImage");
        marker->insert(marker->empty_);
        marker->insert(marker->full_);
        marker->setPosition(static_cast<double>(i - 1) * dx, static_cast<double>(i - 1) * dy);
        indicator->insert(marker);
        indicator->markers_.push_back(marker);
    }
    // Comes after the loop: with no markers yet the level would be clamped to 0.
    indicator->setLevel(params->get("initialLevel").numberOr(1));
    return indicator;
}

}  // namespace vxlibrary
