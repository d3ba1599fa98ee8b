/*
 * Builds scrolling lists in which a limited set of row objects is re-used for the entries coming
 * into view. newList turns params into entries with fixed y positions and makes the rows, plus
 * pinned headers when a category key is given. A touch drags the listItems_ group while
 * trackVelocity samples its speed; on release scrollList glides on until friction ends it or
 * settle springs the group back to an end. After that group moves, updateRender must re-use rows
 * and moveCat must place the headers. One shared module holds the touch state and a weak reference
 * to the current list, so the frame steps serve one list at a time.
 */
#include "vxlibrary/VXTableView.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;
using platform::display::Group;

namespace {

constexpr const char* kModule = "VXTableView";
constexpr double kHighlightDelayMs = 100;
constexpr double kTapSlop = 10;
// Applied once per frame, not per millisecond: a speed of 1 falls below kStopSpeed after 44
// frames, whatever their length.
constexpr double kFriction = 0.9;
constexpr double kStopSpeed = 0.01;  // units per ms
constexpr double kSettleMs = 400;
constexpr double kScrollToSpeed = 100;  // units per ms, toward the start

struct MadeRow : TableRow {};
struct MadeList : TableList {};

// The cast is unchecked, so nothing but rows may be inserted into listItems_. The index counts
// from 0 and must be in range.
std::shared_ptr<TableRow> rowAt(const Group& items, std::size_t i) {
    return std::static_pointer_cast<TableRow>(items.children()[i]);
}

// A row background: an image file of the resources, or a sheet frame, stretched to w x h.
DisplayObjectRef background(const Value& source, double w, double h) {
    DisplayObjectRef image;
    if (source.isString()) {
        auto file = Runtime::current().files().pathFor(source.asString(), platform::Folder::Resource);
        if (!file) platform::raise(kModule, "newListItem", "cant find image " + source.asString());
        image = platform::display::Image::create(*file, w, h);
    } else {
        image = VXStyle::current()->newImage(source);
        if (!image) platform::raise(kModule, "newListItem", "expected an image path or a sheet frame");
        // The scale is target size over natural size: a 100 x 50 frame for a 320 x 60 row gets 3.2
        // and 1.2. A side of 0 would divide by zero, so such an image stays unscaled.
        if (image->width() > 0 && image->height() > 0)
            image->setScale(w / image->width(), h / image->height());
    }
    image->setPosition(w / 2, 0);
    return image;
}

// The row callback's display object for an element, or the element as white bold text.
DisplayObjectRef makeContent(const Value& callback, const Value& data) {
    if (callback.isFunction()) {
        // Just the first result counts; no result, or one that is not a display object, raises.
        const auto results = (*callback.asFunction())({data});
        DisplayObjectRef content;
        if (!results.empty()) content = results[0].asObjectOf<DisplayObject>();
        if (!content) platform::raise(kModule, "newListItem", "callback returned no display object");
        return content;
    }
    auto text = platform::display::Text::create(data.isString() ? data.asString() : data.toString(),
                                                "systemBold", 16);
    text->setFillColor(255, 255, 255);
    // The x grows with the text's width, so that texts of different lengths line up on the left: a
    // width of 75 gives 37 + 20 = 57.
    text->setPosition(std::floor(text->width() / 2) + 20, 24);
    return text;
}

}  // namespace

// ---------------------------------------------------------------- rows and lists

DisplayObjectRef TableRow::content() const {
    // Relies on the content being the last child: newListItem inserts it after both backgrounds
    // and puts the colour rectangle at index 0. Anything inserted later at the end would be taken
    // for the content.
    return children().empty() ? nullptr : children().back();
}

// The position counts from 1 among the row objects, not among the entries. After scrolling, row 1
// may show entry 5; id_ tells which entry a row shows.
std::shared_ptr<TableRow> TableList::row(std::size_t position) const {
    if (position < 1 || position > listItems_->numChildren()) return nullptr;
    return rowAt(*listItems_, position - 1);
}

// Entries are stacked without gaps, so the end of the last one is the height of everything,
// headers included.
double TableList::total() const {
    if (itemData_.empty()) return 0;
    return itemData_.back().yInit + itemData_.back().height;
}

void TableList::scrollTo(double y, double /*time*/) {
    auto module = module_.lock();
    if (!module) return;
    yVal_ = y;
    // scrollList moves whatever list_ refers to, so this list must become the current one before
    // the glide starts, and the steps of the former list must end.
    if (module->list_.lock().get() != this) {
        module->stopSteps();
        module->list_ = std::static_pointer_cast<TableList>(self());
    }
    module->cancelSettle(*this);
    // A positive speed moves the rows down, toward the start. With frames of 16 ms the first one
    // moves them 100 * 0.9 * 16 = 1440 units; scrollList ends the glide with a settle once the
    // first entry is past the top.
    module->velocity_ = kScrollToSpeed;
    module->startGlide(Runtime::current().clock().nowMs());
}

void TableList::enableSelected() {
    // The flag belongs to the shared module, so marks stay after a move or a release in its other
    // lists too.
    if (auto module = module_.lock()) module->selected_ = true;
}

void TableList::cleanUp() {
    // The steps are shared, so a list that is no longer current must not stop those of its
    // successor.
    if (auto module = module_.lock(); module && module->list_.lock().get() == this) module->stopSteps();
    if (tween_) libraryCancelTween(std::exchange(tween_, nullptr));
    while (numChildren() > 0) (void)removeAt(numChildren() - 1);
}

// ---------------------------------------------------------------- module

std::shared_ptr<VXTableView> VXTableView::load() {
    // Later calls in the same runtime get the same module, and with it the same current list,
    // marks and selected_ flag.
    if (auto existing = global(kModule).asObjectOf<VXTableView>()) return existing;
    auto module = std::make_shared<VXTableView>();
    publish(kModule, module);
    return module;
}

bool VXTableView::in_table(const Value& value, const TableRef& list) {
    // Searches the list part by value equality; named fields are not looked at, and an absent list
    // holds nothing.
    if (!list) return false;
    const auto& items = list->listPart();
    return std::find(items.begin(), items.end(), value) != items.end();
}

std::shared_ptr<TableList> VXTableView::newList(const TableRef& params) {
    if (!params) platform::raise(kModule, "newList", "expected a table of params");
    auto& area = Runtime::current().contentArea();
    // The caller's own table is filled in, so the defaults are visible in params afterwards.
    // bgHeight has to wait for the second filling because its default is the checked rowSize.
    VXTable::insertDefaultKeys(params, Table::record({{"data", Table::make()},
                                                      {"top", 20},
                                                      {"bottom", 48},
                                                      {"offsetX", 0},
                                                      {"rowSize", 60},
                                                      {"order", Table::make()}}));
    if (!params->get("onRelease").isFunction())
        platform::raise(kModule, "newList", "onRelease expected a function");
    const TableRef data = params->get("data").tableOr(Table::make());
    const double rowSize = params->get("rowSize").numberOr(60);
    // Written as a negation so that NaN is refused as well. The row count below divides by the
    // shortest height, which must not be zero.
    if (!(rowSize > 0)) platform::raise(kModule, "newList", "rowSize must be greater than 0");
    VXTable::insertDefaultKeys(params,
                               Table::record({{"bgWidth", area.visibleWidth()}, {"bgHeight", rowSize}}));

    auto list = std::make_shared<MadeList>();
    // List and module refer to each other weakly. The caller has to keep the returned list and put
    // it on the stage, or live() stops its steps.
    list->module_ = std::static_pointer_cast<VXTableView>(shared_from_this());
    list->top_ = params->get("top").numberOr(20);
    list->bottom_ = params->get("bottom").numberOr(48);
    list->rowSize_ = rowSize;

    const Value cat = params->get("cat");
    if (cat.isNil()) {
        double y = 0;
        for (const Value& element : data->listPart()) {
            list->itemData_.push_back({element, "data", 0, y, rowSize});
            y += rowSize;
        }
    } else {
        // Categories in data order, each new one appended to the caller's order.
        const TableRef order = params->get("order").tableOr(Table::make());
        params->set("order", order);
        // An element that is not a table has the nil category, like a table without the key.
        auto categoryOf = [&cat](const Value& element) {
            auto t = element.tableOr();
            return t ? t->get(cat) : Value();
        };
        Value previous(0);
        for (const Value& element : data->listPart()) {
            const Value c = categoryOf(element);
            if (c != previous && !in_table(c, order)) order->append(c);
            previous = c;
        }
        // A header stands below the end of the entry before it (the first at 24), so that no header
        // covers the last row of the category above.
        double y = kTableHeaderHeight;
        // With headers of 24, rows of 60 and two elements in the first category, the headers stand
        // at 24 and 168 and the rows at 48, 108 and 192. A category from the caller's order gets
        // its header even when no element belongs to it.
        for (const Value& category : order->listPart()) {
            list->itemData_.push_back({category, "header", 0, y, kTableHeaderHeight});
            list->headerYInit_.push_back(y);
            y += kTableHeaderHeight;
            // Scans the whole data for each category, so elements need not be grouped there;
            // inside a category they keep their data order.
            for (const Value& element : data->listPart())
                if (categoryOf(element) == category) {
                    list->itemData_.push_back({element, "data", 0, y, rowSize});
                    y += rowSize;
                }
        }
    }

    list->setPosition(0, list->top_);
    list->listItems_ = Group::create();
    list->insert(list->listItems_);
    // Inserted after the rows, so that the pinned headers are drawn over them.
    list->headerLayer_ = Group::create();
    list->insert(list->headerLayer_);
    list->viewSize_ = area.visibleHeight() - list->top_ - list->bottom_;
    // Rows are re-used only while they cover the view: count with the shortest entry.
    double shortest = rowSize;
    for (const auto& e : list->itemData_) shortest = std::min(shortest, e.height);
    // Two rows more than fit, because rows can be cut at both edges and updateRender keeps a spare
    // one below. A view of 412 with rows of 60 gives 7 + 2 = 9; with headers of 24 among the
    // entries it gives 18 + 2 = 20. A negative view size counts as 0.
    const double fit = std::ceil(std::max(0.0, list->viewSize_) / shortest) + 2;
    list->numRender_ = std::min(list->itemData_.size(), static_cast<std::size_t>(fit));

    auto rp = Table::make();
    for (const char* key : {"default", "over", "onRelease", "top", "bgWidth", "bgHeight", "bottom", "offsetX",
                            "backgroundColor", "callback"})
        rp->set(key, params->get(key));
    list->renderParams_ = rp;

    // A newer list takes over: the old one's steps and settle stop.
    if (auto old = list_.lock()) cancelSettle(*old);
    stopSteps();
    // Must be set before createRender, which fills the current list, and after stopSteps, so that
    // no old step acts on the new list.
    list_ = list;
    createRender();

    // Header entries also have ordinary rows; these are the copies that moveCat pins. They are
    // made in entry order, so c_[i] belongs to headerYInit_[i].
    for (const auto& e : list->itemData_) {
        if (e.typeData != "header") continue;
        auto header = makeContent(list->renderParams_->get("callback"), e.objectData);
        // Lets touches through to the row beneath, so a drag can start on a pinned header.
        header->setHitTestable(false);
        list->headerLayer_->insert(header);
        list->c_.push_back(header);
    }
    moveCat();
    return list;
}

std::shared_ptr<TableRow> VXTableView::newListItem(const TableRef& p) {
    auto row = std::make_shared<MadeRow>();
    const double offsetX = p->get("offsetX").numberOr(0);
    const double w = p->get("bgWidth").numberOr(Runtime::current().contentArea().visibleWidth());
    const double h = p->get("bgHeight").numberOr(60);
    if (Value d = p->get("default"); !d.isNil()) {
        row->default_ = background(d, w, h);
        row->default_->setX(row->default_->x() + offsetX);
        row->insert(row->default_);
    }
    if (Value o = p->get("over"); !o.isNil()) {
        row->over_ = background(o, w, h);
        row->over_->setX(row->over_->x() + offsetX);
        // Hidden until showOver swaps it with the default background.
        row->over_->setVisible(false);
        row->insert(row->over_);
    }
    row->id_ = static_cast<std::int64_t>(p->get("id").numberOr(0));
    row->onRelease_ = p->get("onRelease").isFunction() ? p->get("onRelease").asFunction() : nullptr;
    row->top_ = p->get("top").numberOr(0);
    row->bottom_ = p->get("bottom").numberOr(0);
    row->offsetX_ = offsetX;

    auto content = makeContent(p->get("callback"), p->get("data"));
    row->insert(content);

    // The row owns this listener, so a strong reference to the row in it would keep the row alive
    // for good.
    std::weak_ptr<VXTableView> weakModule = std::static_pointer_cast<VXTableView>(shared_from_this());
    std::weak_ptr<TableRow> weakRow = row;
    row->touch_ = row->addEventListener("touch", [weakModule, weakRow](const TableRef& event) {
        auto module = weakModule.lock();
        auto r = weakRow.lock();
        return module && r && module->rowTouch(r, event);
    });

    if (Value colour = p->get("backgroundColor"); colour.isTable()) {
        // Measured once the content is in, so the rectangle reaches to the right and bottom edge
        // of everything in the row.
        const auto b = row->localBounds();
        auto rect = platform::display::Rect::create(0, 0, b.empty ? 0 : b.xMax, b.empty ? 0 : b.yMax);
        auto c = colour.asTable();
        rect->setFillColor(c->at(1).numberOr(0), c->at(2).numberOr(0), c->at(3).numberOr(0),
                           c->at(4).numberOr(255));
        row->insert(0, rect);
    }
    return row;
}

std::shared_ptr<TableRow> VXTableView::render(std::shared_ptr<TableRow> row, const TableEntry& entry,
                                              std::int64_t id) {
    auto list = list_.lock();
    if (!list) platform::raise(kModule, "render", "no list");
    if (!row) {
        auto p = Table::make();
        // Copied, so that the data and id of one row do not end up in the parameters shared by the
        // list.
        list->renderParams_->forEach([&p](const Value& k, const Value& v) { p->set(k, v); });
        p->set("data", entry.objectData);
        p->set("id", static_cast<double>(id));
        return newListItem(p);
    }
    // Only the content is made again; the backgrounds and the x stay.
    auto content = makeContent(list->renderParams_->get("callback"), entry.objectData);
    // In a row whose last child is a background, content() returns that background, which must
    // stay.
    if (auto old = row->content(); old && old != row->default_ && old != row->over_) old->removeSelf();
    row->insert(content);
    row->id_ = id;
    return row;
}

void VXTableView::createRender() {
    auto list = list_.lock();
    if (!list) return;
    for (std::size_t i = 0; i < list->numRender_; ++i) {
        const auto& e = list->itemData_[i];
        // Ids count entries from 1, so the entry of a row is itemData_[id_ - 1].
        auto row = render(nullptr, e, static_cast<std::int64_t>(i + 1));
        row->list_ = list;
        list->listItems_->insert(row);
        row->setPosition(e.xInit, e.yInit);
    }
    // The resting y to which scrollList settles a list pulled past its start or too short to
    // scroll.
    list->yInit_ = list->listItems_->y();
}

void VXTableView::refill(TableList& list, const std::shared_ptr<TableRow>& row, std::size_t entry) {
    const auto& e = list.itemData_[entry - 1];
    render(row, e, static_cast<std::int64_t>(entry));
    row->setY(e.yInit);
}

void VXTableView::updateRender() {
    auto list = list_.lock();
    if (!list) return;
    // The rows show consecutive entries in child order. Both loops below depend on this and keep
    // it by moving a row from one end to the other.
    auto& items = *list->listItems_;
    const std::size_t k = items.numChildren();
    const std::size_t n = list->itemData_.size();
    // With fewer than two rows there is nothing to re-use (and no second-to-last row to read).
    if (k < 2 || k >= n) return;
    // Turns the view's edges into the rows' coordinates: at offset -300 a view of 412 shows 300 to
    // 712.
    const double offset = items.y();
    const double bottomEdge = list->viewSize_ - offset, topEdge = -offset;
    auto endOf = [&](const std::shared_ptr<TableRow>& r) {
        return r->y() + list->itemData_[r->id_ - 1].height;
    };
    // Tests the second-to-last row, so that one spare row stays below the view. With nine rows of
    // 60 and a bottom edge of 512, row 8 ends at 480, so the first row becomes entry 10 at 540;
    // entry 9 then ends at 540 and the loop stops.
    if (endOf(rowAt(items, k - 2)) < bottomEdge) {
        while (endOf(rowAt(items, k - 2)) < bottomEdge &&
               rowAt(items, k - 1)->id_ < static_cast<std::int64_t>(n)) {
            // This reference keeps the row alive while it is in no group.
            auto first = rowAt(items, 0);
            const auto next = static_cast<std::size_t>(rowAt(items, k - 1)->id_ + 1);
            (void)items.removeAt(0);
            items.insert(first);
            refill(*list, first, next);
        }
    } else if (rowAt(items, 0)->y() > topEdge) {
        // The mirror case, a gap at the top: with a top edge of 100 and entry 3 first at 120, the
        // last row becomes entry 2 at 60. Looping covers moves of several rows in one frame.
        while (rowAt(items, 0)->y() > topEdge && rowAt(items, 0)->id_ > 1) {
            auto last = rowAt(items, k - 1);
            const auto previous = static_cast<std::size_t>(rowAt(items, 0)->id_ - 1);
            (void)items.removeAt(k - 1);
            items.insert(0, last);
            refill(*list, last, previous);
        }
    }
}

void VXTableView::moveCat() {
    auto list = list_.lock();
    if (!list || list->c_.empty()) return;
    const double offset = list->listItems_->y();
    list->headerLayer_->setY(offset);
    for (std::size_t i = 0; i < list->c_.size(); ++i) {
        const double yInit = list->headerYInit_[i];
        auto& header = list->c_[i];
        // The layer moves with the rows, so -offset pins a header to the list's top, and the next
        // header pushes it up. For headers at 24 and 168 and offset -150, the first is pinned at
        // 150; as 168 is less than 150 + 24, it moves to 144, 6 units above the top.
        header->setY(offset > -yInit ? yInit : -offset);
        if (i > 0) {
            auto& previous = list->c_[i - 1];
            if (header->y() < previous->y() + kTableHeaderHeight)
                previous->setY(header->y() - kTableHeaderHeight);
        }
    }
}

// ---------------------------------------------------------------- touches

void VXTableView::showOver(const DisplayObjectRef& def, const DisplayObjectRef& over, bool on) {
    // Either image may be missing; the other is still switched.
    if (def) def->setVisible(!on);
    if (over) over->setVisible(on);
}

bool VXTableView::rowTouch(const std::shared_ptr<TableRow>& row, const TableRef& event) {
    auto list = row->list_.lock();
    if (!list) return false;
    auto& input = Runtime::current().input();
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    const double time = event->get("time").numberOr(Runtime::current().clock().nowMs());

    if (phase == "began") {
        // The steps started below act on list_, so the touched list has to become the current one
        // first.
        if (list_.lock() != list) {
            if (auto old = list_.lock()) cancelSettle(*old);
            stopSteps();
            list_ = list;
        }
        input.setFocus(row, id);
        row->isFocus_ = true;
        startPos_ = prevPos_ = y;
        delta_ = 0;
        velocity_ = 0;
        // A touch catches a moving list: both the settle and the glide would otherwise go on
        // changing y against the finger.
        cancelSettle(*list);
        scrollStep_.reset();
        startStep(moveCatStep_, &VXTableView::moveCatStep);
        startStep(trackStep_, &VXTableView::trackVelocity);
        if (row->over_) {
            pendingDefault_ = row->default_;
            pendingOver_ = row->over_;
            touchStart_ = time;
            startStep(highlightStep_, &VXTableView::showHighlight);
        }
        return true;
    }
    if (!row->isFocus_) return true;
    if (phase == "moved") {
        // Moving before the delay has passed means scrolling, so the waiting highlight is dropped.
        highlightStep_.reset();
        if (!selected_ && row->over_) showOver(row->default_, row->over_, false);
        delta_ = y - prevPos_;
        prevPos_ = y;
        auto& items = *list->listItems_;
        const double offset = items.y();
        const auto first = rowAt(items, 0), last = rowAt(items, items.numChildren() - 1);
        const bool atStart = first->id_ == 1 && offset > list->top_;
        const bool atEnd =
            last->id_ == static_cast<std::int64_t>(list->itemData_.size()) && offset < list->bottom_;
        // When atStart or atEnd holds, the rows follow with resistance: a finger move of 10 shifts
        // them by 5.
        items.setY(offset + (atStart || atEnd ? delta_ / 2 : delta_));
        updateRender();
        return true;
    }
    if (phase != "ended" && phase != "cancelled") return true;

    lastGlideTime_ = time;
    // scrollList places the headers itself, and sampling during the glide would overwrite the
    // speed that friction is reducing.
    moveCatStep_.reset();
    trackStep_.reset();
    // Started before onRelease runs, so that a scrollTo or newList called from there replaces this
    // glide and is not replaced by it.
    startGlide(time);
    Value result(true);
    const auto b = row->contentBounds();
    const bool inside = !b.empty && x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
    // A tap is judged by the net vertical distance: from 200, ending at 209 is one and at 210 is
    // not. A cancelled touch never calls onRelease.
    if (phase == "ended" && inside && y - startPos_ > -kTapSlop && y - startPos_ < kTapSlop) {
        auto markedOver = markedOver_.lock();
        if (markedOver && markedOver != row->over_) {
            showOver(row->default_, row->over_, true);
            showOver(markedDefault_.lock(), markedOver, false);
            markedDefault_ = row->default_;
            markedOver_ = row->over_;
        }
        event->set("target", Value(std::static_pointer_cast<platform::Object>(row)));
        if (row->onRelease_) {
            const auto results = (*row->onRelease_)({Value(event)});
            // The callback's first result decides what the touch listener returns; a callback
            // without results counts as false.
            result = results.empty() ? Value() : results[0];
        }
    }
    if (!selected_ && row->over_) showOver(row->default_, row->over_, false);
    highlightStep_.reset();
    input.setFocus(nullptr, id);
    row->isFocus_ = false;
    return result.truthy();
}

// ---------------------------------------------------------------- per-frame steps

void VXTableView::startStep(platform::Subscription& step, bool (VXTableView::*frame)(double)) {
    // A weak reference, so a running step does not keep the module alive. Each step has its own
    // subscription, and starting it again replaces that one.
    std::weak_ptr<VXTableView> weak = std::static_pointer_cast<VXTableView>(shared_from_this());
    step = Runtime::current().events().addEventListener("enterFrame", [weak, frame](const TableRef& event) {
        auto self = weak.lock();
        if (!self) return false;
        const Value t = event->get("time");
        return ((*self).*frame)(t.isNumber() ? t.asNumber() : Runtime::current().clock().nowMs());
    });
}

// The settle tween is not among these steps; callers that need it stopped call cancelSettle as
// well.
void VXTableView::stopSteps() {
    moveCatStep_.reset();
    scrollStep_.reset();
    highlightStep_.reset();
    trackStep_.reset();
}

std::shared_ptr<TableList> VXTableView::live() {
    auto list = list_.lock();
    // Being alive is not enough: a list taken off the stage may still be referenced elsewhere, and
    // its steps must end then too.
    if (list && Runtime::current().stage().holds(*list)) return list;
    // The list has gone: nothing of it keeps running.
    stopSteps();
    if (list) cancelSettle(*list);
    return nullptr;
}

void VXTableView::startGlide(double now) {
    // Sets the base for the first time difference; otherwise the first frame would move the rows
    // by all the time since the previous glide.
    lastGlideTime_ = now;
    startStep(scrollStep_, &VXTableView::scrollList);
}

void VXTableView::cancelSettle(TableList& list) {
    if (list.tween_) libraryCancelTween(list.tween_);
}

void VXTableView::settle(TableList& list, double to) {
    velocity_ = 0;
    // The glide must not write y while the tween does. The moveCat step takes over, because it
    // also runs updateRender as the tween moves the rows.
    scrollStep_.reset();
    startStep(moveCatStep_, &VXTableView::moveCatStep);
    cancelSettle(list);
    platform::TweenParams params;
    params.values = {{"y", to}};
    params.time = kSettleMs;
    params.easing = platform::easing::outQuad;
    list.tween_ = libraryTweenTo(list.listItems_, std::move(params));
}

bool VXTableView::scrollList(double now) {
    auto list = live();
    if (!list) return false;
    bool last = false;
    if (std::fabs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        // The last pass still runs the end checks below, so a list that stops beyond an end is
        // settled before the step goes.
        last = true;
    }
    const double dt = now - lastGlideTime_;
    lastGlideTime_ = now;
    velocity_ *= kFriction;
    auto& items = *list->listItems_;
    // Keeps y on whole units: a speed of -2 becomes -1.8, and over 16 ms the rows go from 0 to
    // -29.
    items.setY(std::floor(items.y() + velocity_ * dt));
    moveCat();
    updateRender();

    const double offset = items.y();
    const std::size_t n = list->itemData_.size();
    // Without entries there are no rows for rowAt to read.
    if (n == 0) {
        settle(*list, list->yInit_);
        return true;
    }
    const auto first = rowAt(items, 0), lastRow = rowAt(items, items.numChildren() - 1);
    if (first->id_ == 1 && offset > 0) {
        settle(*list, list->yInit_);
    } else if (lastRow->id_ == static_cast<std::int64_t>(n) && offset < 0) {
        // Half a row of overshoot is allowed at the end: with a total of 600, a view of 412 and
        // rows of 60, the list springs back to -188 once it is past -218.
        const double total = list->total();
        // Rows that fill the view exactly spring back to the start, as shorter lists do.
        if (total > list->viewSize_ && offset < list->viewSize_ - total - list->rowSize_ / 2)
            settle(*list, std::ceil(list->viewSize_ - total));
        else if (total <= list->viewSize_)
            settle(*list, list->yInit_);
    }
    if (last) scrollStep_.reset();
    return true;
}

bool VXTableView::trackVelocity(double now) {
    auto list = live();
    if (!list) return false;
    const double offset = list->listItems_->y();
    const double dt = now - prevSampleTime_;
    if (prevSampleOffset_) {
        // A sample over no time would give an infinite speed.
        if (dt <= 0) return false;
        // Speed over the last frame, in units per ms: 32 units in 16 ms give 2. A finger held
        // still brings it to 0, so letting go then starts no fling.
        velocity_ = (offset - *prevSampleOffset_) / dt;
    }
    prevSampleOffset_ = offset;
    prevSampleTime_ = now;
    return false;
}

bool VXTableView::showHighlight(double now) {
    if (!live()) return false;
    if (now - touchStart_ <= kHighlightDelayMs) return false;
    // The old mark goes first: when the same row is marked again, the reverse order would leave it
    // unmarked.
    showOver(markedDefault_.lock(), markedOver_.lock(), false);
    auto def = pendingDefault_.lock();
    auto over = pendingOver_.lock();
    showOver(def, over, true);
    markedDefault_ = def;
    markedOver_ = over;
    // Runs once per touch; the next began starts it again.
    highlightStep_.reset();
    return false;
}

bool VXTableView::moveCatStep(double) {
    if (!live()) return false;
    moveCat();
    // A settle moves the rows too: keep them covering the view.
    updateRender();
    return false;
}

}  // namespace vxlibrary
