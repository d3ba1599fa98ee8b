/*
 * Builds the selector's item for one activity record and switches it between its two looks. The
 * create function makes a state button from two rows keyed true and false, and starts it in the
 * true row. Player events reach the caller's handler only through that row. Later, setLocked
 * changes the row, the tint and the badge together, so the three stay in step.
 */
#include "Screens/ScreenRoom1/ActivityItem.hpp"

#include "Utils/Utils.hpp"
#include "platform/Format.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

vxlibrary::ImageParams general(const ::Game::Context& context, const char* frame) {
    const std::string folder = context.constant("generalResourcesFolder").stringOr("assets/General/");
    const std::string path = context.constant("generalResourcesPath").stringOr("assets.General.");
    return {.name = frame, .imageSheet = folder + "General-sheet.png", .sheetInfo = path + "General-sheet"};
}

}  // namespace

std::shared_ptr<ActivityItem> ActivityItem::create(const ::Game::Context& context, const TableRef& record,
                                                   Handler onActivityEvent) {
    auto item = std::make_shared<ActivityItem>(Private{});
    item->params_ = record;
    item->setName((*record)["name"].stringOr(""));
    auto style = context.style();

    auto enabled =
        platform::makeFunction([handler = std::move(onActivityEvent)](const Values& args) -> Value {
            // An event that is missing or not a table counts as handled and reaches neither the
            // handler nor the eye focus.
            TableRef event = args.empty() ? nullptr : args[0].tableOr();
            if (!event) return Value(true);
            // An empty handler makes the enabled state behave like the disabled one.
            return Value(handler ? handler(event) : Utils::dispatchEyeFocusOnButtonEvent(event));
        });
    auto disabled = platform::makeFunction([](const Values& args) -> Value {
        TableRef event = args.empty() ? nullptr : args[0].tableOr();
        return Value(event ? Utils::dispatchEyeFocusOnButtonEvent(event) : true);
    });
    auto states = Table::list(
        {Table::record({{"state", true}, {"style", (*record)["enabledButtonStyle"]}, {"onEvent", enabled}}),
         Table::record(
             {{"state", false}, {"style", (*record)["disabledButtonStyle"]}, {"onEvent", disabled}})});
    item->button_ = style->newStateButton(Table::record({{"states", states}, {"initialState", true}}));
    item->insert(item->button_);

    // Without a numeric level there is no badge and unlockLevelGroup_ stays null, which setLocked
    // allows for.
    if (Value level = (*record)["unlockLevel"]; level.isNumber()) {
        auto badge = platform::display::Group::create();
        badge->setName("unlockLevelGroup");
        const auto bounds = item->button_->contentBounds();
        const double w = bounds.xMax - bounds.xMin, h = bounds.yMax - bounds.yMin;
        if (auto icon = style->newImage(general(context, "icon_mini_level"))) badge->insert(icon);
        badge->insert(style->newText({.style = 11, .label = platform::format("%d", {level})}));
        // Offsets count from the item's origin, taking the button as centred there: a 100 by 80
        // button puts the badge at (42, -32).
        badge->setPosition(w / 2 - 8, -h / 2 + 8);
        item->unlockLevelGroup_ = badge;
        item->insert(badge);
    }
    return item;
}

void ActivityItem::setLocked(bool locked) {
    locked_ = locked;
    // The rows are keyed by "enabled", hence the negation: locked selects the false row.
    button_->setState(Value(!locked));
    const double shade = locked ? 180 : 255;
    Utils::setGroupFillColor(button_, shade, shade, shade, 255);
    if (unlockLevelGroup_) unlockLevelGroup_->setVisible(locked);
}

}  // namespace Screens::ScreenRoom1
