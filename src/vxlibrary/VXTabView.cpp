/*
 * Builds a tab bar from a params table and switches its content. newTabView places a content group
 * and a button group, creates a state button per tab and ends by choosing the initial tab. From
 * then on a tab's release action leads to setContentIndex, which asks the content callback first
 * and, once it has a display object, updates the buttons and swaps the content. Button positions
 * in buttons_ stay in tab order, and tab indexes count from 1.
 */
#include "vxlibrary/VXTabView.hpp"

#include <algorithm>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::GroupRef;
using platform::display::ReferencePoint;

namespace {

constexpr const char* kModule = "VXTabView";

// TabView's constructor is protected, and the friendship of VXTabView does not extend to
// std::make_shared; this derived struct has a public constructor it can call.
struct MadeTabView : TabView {};

double numberIn(const TableRef& t, const char* key, double fallback = 0) {
    return t ? t->get(key).numberOr(fallback) : fallback;
}

// A view at its x and y, inserted among the tab view's children at its zIndex (from 1).
void placeView(Group& into, const GroupRef& view, const TableRef& p) {
    view->setPosition(numberIn(p, "x"), numberIn(p, "y"));
    // zIndex counts from 1 and insert from 0, so 2 becomes 1. Values below 1 are raised to 1,
    // which keeps the subtraction on the unsigned type from wrapping.
    const double z = std::max(1.0, numberIn(p, "zIndex", 1));
    into.insert(static_cast<std::size_t>(z) - 1, view);
    if (Value image = p ? p->get("backgroundImage") : Value(); !image.isNil()) {
        auto background = VXStyle::current()->newImage(image);
        if (!background) platform::raise(kModule, "new", "backgroundImage is not an image description");
        background->setReferencePoint(ReferencePoint::TopLeft);
        background->setPosition(0, 0);
        // Goes in before the buttons or content, so those come later in the child order.
        view->insert(background);
    }
}

}  // namespace

std::shared_ptr<VXTabView> VXTabView::load() {
    if (auto existing = global(kModule).asObjectOf<VXTabView>()) return existing;
    auto module = std::make_shared<VXTabView>();
    publish(kModule, module);
    return module;
}

std::shared_ptr<TabView> VXTabView::newTabView(const TableRef& params) {
    if (!params) platform::raise(kModule, "new", "expected a table of params");
    VXTable::insertDefaultKeys(
        params, Table::record({{"buttons", Table::make()},
                               {"buttonOffset", Table::record({{"x", 0}, {"y", 0}})},
                               {"buttonViewParams", Table::record({{"x", 0}, {"y", 0}, {"zIndex", 2}})},
                               {"contentViewParams", Table::record({{"x", 0}, {"y", 0}, {"zIndex", 1}})},
                               {"initialContentIndex", 1},
                               {"ignoreReferencePoint", false}}));
    const Value callback = params->get("contentCallback");
    if (!callback.isNil() && !callback.isFunction())
        platform::raise(kModule, "new", "contentCallback expected a function");

    auto view = std::make_shared<MadeTabView>();
    view->contentView_ = Group::create();
    placeView(*view, view->contentView_, params->get("contentViewParams").tableOr());
    view->buttonView_ = Group::create();
    placeView(*view, view->buttonView_, params->get("buttonViewParams").tableOr());
    view->contentCallback_ = callback;
    view->ignoreReferencePoint_ = params->get("ignoreReferencePoint").truthy();

    const auto initial = static_cast<std::int64_t>(params->get("initialContentIndex").numberOr(1));
    const TableRef offset = params->get("buttonOffset").tableOr();
    const TableRef tabs = params->get("buttons").tableOr(Table::make());
    // The release actions belong to buttons inside this view. A strong reference would let the
    // view keep itself alive through them.
    std::weak_ptr<TabView> weak = std::static_pointer_cast<TabView>(view->self());
    auto style = VXStyle::current();
    double x = 0, y = 0;
    for (std::size_t i = 1; i <= tabs->length(); ++i) {
        const TableRef tab = tabs->at(static_cast<std::int64_t>(i)).tableOr(Table::make());
        const Value sound = tab->get("sound");
        const auto index = static_cast<std::int64_t>(i);
        auto release = platform::makeFunction([weak, sound, index](const platform::Values&) {
            // Without the audio module loaded a tab is silent.
            if (!sound.isNil() && hasGlobal("VXAudio")) (void)VXAudio::current()->playSound(sound);
            if (auto self = weak.lock()) self->setContentIndex(index);
            return Value(true);
        });
        auto states = Table::list(
            {Table::record({{"state", false},
                            {"style", tab->get("defaultStyle")},
                            {"label", tab->get("label")},
                            {"onRelease", release}}),
             Table::record(
                 {{"state", true}, {"style", tab->get("selectedStyle")}, {"label", tab->get("label")}})});
        auto button =
            style->newStateButton(Table::record({{"states", states}, {"initialState", index == initial}}));
        button->setReferencePoint(ReferencePoint::TopLeft);
        button->setPosition(x, y);
        view->buttonView_->insert(button);
        view->buttons_.push_back(button);
        // The next tab starts after this button's real width plus the offset: a width of 80 and an
        // x offset of 5 put the second tab at 85. y grows by its offset alone.
        x += button->contentBounds().width() + numberIn(offset, "x");
        y += numberIn(offset, "y");
    }
    // Has to wait until the loop has filled buttons_, which the selection walks. Without a
    // callback this does nothing, and the initial tab shows selected through its initialState.
    view->setContentIndex(initial);
    return view;
}

void TabView::setContentIndex(std::int64_t index) {
    if (!contentCallback_.isFunction()) return;
    // The callback decides before anything changes: no result, or one that is not a display
    // object, leaves the old tab selected and the old content in place.
    const auto results = (*contentCallback_.asFunction())({Value(static_cast<double>(index))});
    auto content = results.empty() ? nullptr : results[0].asObjectOf<platform::display::DisplayObject>();
    if (!content) return;
    selectButton(index);
    insertTabViewContent(content);
}

void TabView::selectButton(std::int64_t index) {
    deselectAllButtons(index);
}

void TabView::deselectAllButtons(std::int64_t index) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // An index that matches no tab, such as 0, sets every button to unselected. toFront
        // changes the order in the group but not in buttons_, so i + 1 remains the tab's index.
        const bool selected = static_cast<std::int64_t>(i + 1) == index;
        buttons_[i]->setState(Value(selected));
        if (selected) buttons_[i]->toFront();
    }
}

void TabView::insertTabViewContent(const DisplayObjectRef& content) {
    // The old content leaves before content_ is overwritten, since that field is the reference
    // used to remove it.
    removeTabViewContent();
    if (!ignoreReferencePoint_) content->setReferencePoint(ReferencePoint::TopLeft);
    content->setPosition(0, 0);
    contentView_->insert(content);
    content_ = content;
}

void TabView::removeTabViewContent() {
    if (content_) content_->removeSelf();
    content_ = nullptr;
}

}  // namespace vxlibrary
