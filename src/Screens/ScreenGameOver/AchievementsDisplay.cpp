/*
 * Builds the whole display up front with its marks hidden, then reveals them on timers. create
 * fills in the parameters, makes the title and lays out one cell per list entry; start sets one
 * timer per cell, and each timer calls complete, which decides whether that cell has a mark to
 * pop. The display owns the timers and each cell its own tweens, so stop has to clear both.
 */
#include "Screens/ScreenGameOver/AchievementsDisplay.hpp"

#include <utility>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenGameOver {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::ReferencePoint;

namespace {

constexpr const char* kModule = "AchievementsDisplay";

// Carries nothing but its type name; it gives the loader an object to return.
class Module final : public platform::Object {
  public:
    std::string typeName() const override { return kModule; }
};

// Nil becomes a null image, so callers can insert only what exists and leave the rest of the cell
// as it is.
DisplayObjectRef imageOf(const Value& descriptor) {
    if (descriptor.isNil()) return nullptr;
    return vxlibrary::VXStyle::current()->newImage(descriptor);
}

// A cell style given as a record is used as it is; anything else names one of the sheet's.
TableRef cellStyleOf(const Value& cellStyle) {
    if (cellStyle.isNil()) return nullptr;
    if (const TableRef record = cellStyle.tableOr()) return record;
    return vxlibrary::VXStyle::current()->getCellStyle(cellStyle, {});
}

}  // namespace

Value loadAchievementsDisplay() {
    return Value(std::make_shared<Module>());
}

// Returns without calling onComplete when the entry is not completed or the cell has no mark, so a
// caller must not wait on it for every cell.
void AchievementCell::complete(std::function<void()> onComplete) {
    if (!achievement_ || !(*achievement_)["completed"].truthy() || !completedImage_) return;
    completedImage_->setVisible(true);
    // Set before the tween starts, since the tween names only its end scale and runs from the
    // current one; a repeated call pops again from 0.2.
    completedImage_->setScale(0.2, 0.2);
    vxlibrary::TweenParams pop;
    pop.xScale = 1;
    pop.yScale = 1;
    pop.time = 500;
    pop.transition = "outElastic";
    if (onComplete) pop.onComplete = [onComplete = std::move(onComplete)](const Value&) { onComplete(); };
    // Started through the cell's transition controls so that cancelAllTransitions can find it when
    // the display stops.
    startTransition(vxlibrary::VXTransitionImproved::shared()->to(Value(completedImage_), std::move(pop)));
    // Sound is optional: without an audio object in the global the mark still pops.
    if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
        (void)audio->playSound(vxlibrary::global("kSFXAchievementCheck"), 0.5);
}

// Null params are allowed and give a display with the default title and no cells.
std::shared_ptr<AchievementsDisplay> AchievementsDisplay::create(const TableRef& given) {
    const TableRef params = given ? given : Table::make();
    vxlibrary::VXTable::insertDefaultKeys(params,
                                          Table::record({{"titleLabel", "COMPLETED OBJECTIVE!"},
                                                         {"achievements", Table::make()},
                                                         {"x", vxlibrary::global("centerX").numberOr(160)},
                                                         {"y", vxlibrary::global("centerY").numberOr(240)}}));
    // A missing list was replaced by an empty one above, so this fails only for a value that was
    // given and is not a table.
    const TableRef achievements = params->get("achievements").tableOr();
    if (!achievements)
        platform::raise(kModule, "new",
                        "achievements expected a list, got " +
                            vxlibrary::VXUtil::injectiveToString(params->get("achievements")));
    const TableRef style = params->get("style").tableOr();
    auto& vxstyle = *vxlibrary::VXStyle::current();

    auto display = std::make_shared<AchievementsDisplay>(Private{});
    const std::size_t count = achievements->length();
    Value label = params->get("titleLabel");
    // The singular wins only for exactly one achievement. Otherwise a plural label replaces
    // titleLabel, also for an empty list and for a single achievement without a singular label.
    if (count == 1 && params->get("titleLabelSingular").isString())
        label = params->get("titleLabelSingular");
    else if (params->get("titleLabelPlural").isString())
        label = params->get("titleLabelPlural");
    auto titleParams = Table::record({{"label", label}, {"x", 0}, {"y", 0}});
    if (style && !style->get("titleStyle").isNil()) titleParams->set("style", style->get("titleStyle"));
    if (Value w = params->get("titleWidth"); w.isNumber()) titleParams->set("width", w);
    if (Value h = params->get("titleHeight"); h.isNumber()) titleParams->set("height", h);
    display->title_ = vxstyle.newText(titleParams);
    display->insert(display->title_);

    // Without a style the cells have no background or mark and, with both offsets 0, all stand on
    // the same spot.
    const TableRef cellStyle = style ? cellStyleOf(style->get("cellStyle")) : nullptr;
    const double xOffset = style ? style->get("xOffset").numberOr(0) : 0;
    const double yOffset = style ? style->get("yOffset").numberOr(0) : 0;
    auto cellsGroup = platform::display::Group::create();
    for (std::size_t k = 0; k < count; ++k) {
        auto cell = std::make_shared<AchievementCell>(AchievementCell::Private{});
        // The list counts from 1 while k counts from 0. An entry that is not a table still gets a
        // cell, which keeps the positions and timing of those after it.
        cell->achievement_ = achievements->get(static_cast<double>(k + 1)).tableOr();
        if (cellStyle)
            if (auto background = imageOf(cellStyle->get("backgroundImage"))) cell->insert(background);
        if (cell->achievement_)
            if (const TableRef info = (*cell->achievement_)["info"].tableOr())
                if (auto picture = imageOf(info->get("image"))) cell->insert(picture);
        if (cellStyle) cell->completedImage_ = imageOf(cellStyle->get("completedImage"));
        if (cell->completedImage_) {
            // Hidden until complete shows it, and inserted after the background and picture so it
            // follows them in the child order.
            cell->completedImage_->setVisible(false);
            cell->insert(cell->completedImage_);
        }
        // With an xOffset of 60 and a yOffset of 0, three cells stand at x 0, 60 and 120.
        cell->setPosition(static_cast<double>(k) * xOffset, static_cast<double>(k) * yOffset);
        cellsGroup->insert(cell);
        display->cells_.push_back(std::move(cell));
    }
    // Centring makes the position below apply to the middle of the row, however many cells it has.
    // An empty group has no content to take a centre from.
    if (cellsGroup->numChildren() > 0) cellsGroup->setReferencePoint(ReferencePoint::Center);
    cellsGroup->setPosition(0, 45);
    display->insert(cellsGroup);

    // Comes after the title and cells are inserted, so the centre placed at x and y is that of the
    // finished display.
    display->setReferencePoint(ReferencePoint::Center);
    display->setPosition(params->get("x").numberOr(0), params->get("y").numberOr(0));
    return display;
}

void AchievementsDisplay::start() {
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        std::weak_ptr<AchievementCell> cell = cells_[k];
        // With the delay of 100, three cells fire at 100, 200 and 300 ms, so their 500 ms pops
        // overlap. Cells that are not completed use up their turn too, leaving a gap.
        startTimer(static_cast<double>(k + 1) * delay_,
                   vxlibrary::TimerCallback([cell](const vxlibrary::TimerEvent&) {
                       // The weak pointer lets a timer outlive its cell: if the cell is gone,
                       // nothing happens.
                       if (auto c = cell.lock()) c->complete();
                   }));
    }
}

void AchievementsDisplay::stop() {
    // Timers go first so that no waiting cell starts a new tween after the running ones are
    // cancelled. Marks whose turn had not come stay hidden.
    stopAllTimers();
    for (const auto& cell : cells_) cell->cancelAllTransitions();
}

}  // namespace Screens::ScreenGameOver
