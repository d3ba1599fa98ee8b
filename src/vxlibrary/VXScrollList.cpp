/*
 * Builds horizontal and vertical scrolling lists of display objects. A fixed outer group carries
 * the mask, and the list group inside it moves until the focused item sits at a given centre.
 * build() gets the items from callbacks, lays them out with a running cursor, adds the header
 * group and an invisible touch area, and sets the first focus. Inserting and removing shift the
 * later children and then bring tags, cached positions and touch area back in line. Lazy lists
 * start with the items that fill the screen and load more, one by one, as the focus moves.
 */
#include "vxlibrary/VXScrollList.hpp"

#include "vxlibrary/VXStyle.hpp"

#include <cmath>
#include <limits>

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransition.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Bounds;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::ReferencePoint;

namespace {

constexpr const char* kModule = "VXScrollList";
constexpr const char* kMissingArguments = "Error: missing input arguments!";
constexpr const char* kOutOfBounds = " Index out of bounds";
// How far beyond each screen edge items are made ready.
constexpr double kLazyMargin = 100;
constexpr double kFocusMoveMs = 100;
constexpr double kShiftMs = 250;

// A derived struct gets a public implicit constructor, so std::make_shared can build the groups
// even where the base's own constructor is not public.
struct MakeListGroup : ScrollListGroup {};
struct MakeScrollList : ScrollList {};

// Read at each use rather than kept. These are the globals VXScreenDimensions publishes, so that
// module has to be loaded before a lazy list is built.
double screenEdge(const char* name) {
    return requireGlobal(name).numberOr(0);
}

// Keeps "not given" apart from 0. The borders need that: a border at 0 aligns the list, an absent
// one leaves it alone.
std::optional<double> optionalNumber(const TableRef& params, const char* key) {
    Value v = params->get(key);
    if (v.isNil()) return std::nullopt;
    if (!v.isNumber())
        platform::raise(kModule, "new",
                        std::string(key) + " expected a number, got " + VXUtil::injectiveToString(v));
    return v.asNumber();
}

double number(const TableRef& params, const char* key) {
    return optionalNumber(params, key).value_or(0);
}

// A count or an index: a whole, finite number (a fraction counts its whole part, as a loop would).
int wholeNumber(const Value& v, const char* op, const std::string& what) {
    // The bound of 1e9 keeps the cast to int in range, and the finite check keeps NaN out of it.
    if (!v.isNumber() || !std::isfinite(v.asNumber()) || std::fabs(v.asNumber()) > 1e9)
        platform::raise(kModule, op, what + " expected a whole number, got " + VXUtil::injectiveToString(v));
    return static_cast<int>(std::floor(v.asNumber()));
}

FunctionRef optionalFunction(const TableRef& params, const char* key) {
    Value v = params->get(key);
    if (v.isNil()) return nullptr;
    if (!v.isFunction())
        platform::raise(kModule, "new",
                        std::string(key) + " expected a function, got " + VXUtil::injectiveToString(v));
    return v.asFunction();
}

DisplayObjectRef displayObjectFrom(const Values& results, const char* op, int number) {
    DisplayObjectRef o = results.empty() ? nullptr : results[0].asObjectOf<DisplayObject>();
    if (!o)
        platform::raise(kModule, op,
                        "expected a display object for " + std::to_string(number) + ", got " +
                            VXUtil::injectiveToString(results.empty() ? Value() : results[0]));
    return o;
}

}  // namespace

// ---------------------------------------------------------------- list group: structure

ScrollListGroup::~ScrollListGroup() = default;

// The children have a fixed order: the items first, then the header group, then the hit area.
// Positions in this class are counted from 1 and child indexes from 0, and both rely on the items
// coming first.
int ScrollListGroup::loadedItemCount() const {
    const int children = static_cast<int>(numChildren());
    // Until the header group and the hit area are in, every child is an item.
    return hitArea_ ? children - 2 : children;
}

DisplayObjectRef ScrollListGroup::itemAt(int position) const {
    if (position < 1 || position > loadedItemCount()) return nullptr;
    return child(static_cast<std::size_t>(position - 1));
}

// Tags are keyed by address and can outlast an item's stay in the list. The parent check keeps an
// item that was moved to another group from still counting as a member.
std::optional<int> ScrollListGroup::itemIndex(const DisplayObject& item) const {
    auto it = tags_.find(&item);
    if (it == tags_.end() || item.parent().get() != this) return std::nullopt;
    return it->second.index;
}

std::optional<int> ScrollListGroup::itemSection(const DisplayObject& item) const {
    auto it = tags_.find(&item);
    if (it == tags_.end() || item.parent().get() != this) return std::nullopt;
    return it->second.section;
}

double ScrollListGroup::sizeAlong(const DisplayObject& o) const {
    return axis(o.width(), o.height());
}

// The room an item takes up: its size plus the gap in front of it. Later items move by this amount
// when it is inserted or removed.
double ScrollListGroup::extentOf(const DisplayObject& o) const {
    return axis(o.width() + xOffset_, o.height() + yOffset_);
}

DisplayObjectRef ScrollListGroup::makeItem(int index, int section) const {
    return displayObjectFrom((*itemCallback_)({Value(index), Value(section)}), "itemCallback", index);
}

// The orientation is (1, 0) or (0, 1), so the products pick the axis: along 70 and across 5 become
// (70, 5) in a horizontal list and (5, 70) in a vertical one.
void ScrollListGroup::placeAt(DisplayObject& o, double along, double across) const {
    o.setReferencePoint(ReferencePoint::Center);
    o.setPosition(along * orientation_.x + across * orientation_.y,
                  along * orientation_.y + across * orientation_.x);
}

// The cursor stands at the far edge of what is already laid out. From 0, with a gap of 10 and a
// size of 40, the item's centre goes to 30 and the cursor to 50. The gap comes before each item,
// the first included.
void ScrollListGroup::layOut(const DisplayObjectRef& item, double& cursor) {
    const double size = sizeAlong(*item);
    cursor += offsetAlong() + size / 2;
    placeAt(*item, cursor, 0);
    cursor += size / 2;
}

DisplayObjectRef ScrollListGroup::headerOf(int section) const {
    for (const auto& header : headerGroup_->children())
        if (auto it = headerSections_.find(header.get());
            it != headerSections_.end() && it->second == section)
            return header;
    return nullptr;
}

void ScrollListGroup::tag(const DisplayObject& item, int index, int section) {
    tags_[&item] = {index, section};
}

// getClosestItem reads these lists instead of the items. They must be rebuilt when the items stand
// at their final places, so after an animated shift and not during it.
void ScrollListGroup::rebuildPositions() {
    itemsXPositions_.clear();
    itemsYPositions_.clear();
    for (int p = 1; p <= loadedItemCount(); ++p) {
        auto item = itemAt(p);
        itemsXPositions_.push_back(item->x());
        itemsYPositions_.push_back(item->y());
    }
}

void ScrollListGroup::dispatchFocus(const DisplayObjectRef& item, const char* phase) {
    item->events().dispatchEvent(platform::makeEvent("focus", {{"phase", phase}, {"target", Value(item)}}));
}

// The moves of one shift share a counter and a final step. Each animated move adds one to the
// counter, and the tween that ends last runs the step. Moves without animation are not counted, so
// the counter stays 0 and the caller has to run the step itself.
void ScrollListGroup::moveAlong(const DisplayObjectRef& o, double delta, bool animated,
                                const std::shared_ptr<int>& pending,
                                const std::shared_ptr<std::function<void()>>& done) {
    const double x = o->x() + delta * orientation_.x, y = o->y() + delta * orientation_.y;
    if (!animated) {
        o->setPosition(x, y);
        return;
    }
    platform::TweenParams params;
    params.values = {{"x", x}, {"y", y}};
    params.time = kShiftMs;
    ++*pending;
    params.onComplete = [pending, done](const DisplayObjectRef&) {
        // The step is cleared before it runs, so it cannot run a second time.
        if (--*pending == 0 && *done) std::exchange(*done, nullptr)();
    };
    (void)libraryTweenTo(o, std::move(params));
}

// Grows or shrinks the touch area at one end and leaves the other edge where it was. The position
// is the centre, so it moves by half: 50 more at the far end shifts it by +25, at the near end by
// -25. A negative amount shrinks it.
void ScrollListGroup::resizeHitArea(double amount, bool atNearEnd) {
    auto& h = *hitArea_;
    h.setSize(std::max(0.0, h.width() + amount * orientation_.x),
              std::max(0.0, h.height() + amount * orientation_.y));
    const double shift = (atNearEnd ? -amount : amount) / 2;
    h.setPosition(h.x() + shift * orientation_.x, h.y() + shift * orientation_.y);
}

// ---------------------------------------------------------------- lazy loading

bool ScrollListGroup::lazyLoad(double dx, double dy) {
    if (!lazy_) return false;
    // Once the number loaded reaches the target, lazy loading goes off and later calls return at
    // once.
    lazy_ = numItemsLoaded_ < targetNumItems_;
    if (!lazy_) return false;
    const Bounds b = contentBounds();
    // dx and dy say how far the list is about to move towards its later items. With the screen's
    // right edge at 320, a list ending at 430 and dx 30, the end would come to 400, which is below
    // 420, so the next item is needed.
    const bool nextNeeded = (dx != 0 && b.xMax - dx < screenEdge("screenRight") + kLazyMargin) ||
                            (dy != 0 && b.yMax - dy < screenEdge("screenBottom") + kLazyMargin);
    if (nextNeeded && lowestItemLoaded_ + numItemsLoaded_ <= targetNumItems_) {
        // The loaded items form one unbroken run: with 5 as the lowest and 3 loaded, they are 5 to
        // 7 and the next is 8. Each call loads at most one item and returns true if it did, so
        // callers repeat it until it returns false.
        const int n = lowestItemLoaded_ + numItemsLoaded_;
        auto item = makeItem(n, 1);
        ++numItemsLoaded_;
        insertItem(item, n, 1, false, false, std::nullopt, nullptr);
        return true;
    }
    const bool previousNeeded = (dx != 0 && b.xMin - dx > screenEdge("screenLeft") - kLazyMargin) ||
                                (dy != 0 && b.yMin - dy > screenEdge("screenTop") - kLazyMargin);
    if (previousNeeded && lowestItemLoaded_ > 1) {
        --lowestItemLoaded_;
        auto item = makeItem(lowestItemLoaded_, 1);
        ++numItemsLoaded_;
        prependItem(item, lowestItemLoaded_);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- focus

void ScrollListGroup::focusOnItem(int target, bool animated, bool absolute) {
    const int bound = lazy_ ? targetNumItems_ : loadedItemCount();
    if (target < 1 || target > bound) platform::raiseText(kOutOfBounds);
    int index = target;
    if (!absolute && lazy_) index = target + lowestItemLoaded_ - 1;
    // An infinite distance makes lazyLoad find the next item needed however far the list reaches.
    // On the other axis 0 times infinity is NaN, which does differ from 0, but comparisons with it
    // are false, so that axis asks for nothing.
    const double inf = std::numeric_limits<double>::infinity();
    const double ox = orientation_.x != 0 ? 1 : 0, oy = orientation_.y != 0 ? 1 : 0;
    while (lazy_ && lowestItemLoaded_ + numItemsLoaded_ <= index)
        if (!lazyLoad(ox * inf, oy * inf)) break;
    while (lazy_ && index < lowestItemLoaded_)
        if (!lazyLoad(-ox * inf, -oy * inf)) break;
    const int position = lazy_ ? index - lowestItemLoaded_ + 1 : target;
    auto item = itemAt(position);
    // Items inserted or removed by hand can leave a position without an item.
    if (!item) platform::raiseText(kOutOfBounds);
    focusOnItem(item, animated);
}

// Focusing the item that already has the focus does nothing: no move and no events. Otherwise the
// old item hears "lost" before the move starts and the new one hears "got" after it was started,
// which for an animated move is before it has ended.
void ScrollListGroup::focusOnItem(const DisplayObjectRef& item, bool animated) {
    if (!item || !itemIndex(*item)) platform::raise(kModule, "focusOnItem", "the item is not in this list");
    if (focusedItem_) {
        if (focusedItem_ == item) return;
        // The focus is cleared before the event goes out, so during "lost" the list has no focused
        // item and lastFocus_ already names the old one.
        auto old = std::exchange(focusedItem_, nullptr);
        lastFocus_ = old;
        dispatchFocus(old, "lost");
    }
    // The item's position is relative to the list, so the list must go to the centre minus that
    // position: with the centre at 160 and an item at 300, it moves to -140. Loading adds items at
    // either end without shifting those in between, so the destination stays right while the loop
    // runs.
    const double destX = centerX_ - item->x(), destY = centerY_ - item->y();
    while (lazyLoad((x() - destX) * orientation_.x, (y() - destY) * orientation_.y)) {
    }
    moveTo(destX, destY, animated);
    focusedItem_ = item;
    dispatchFocus(item, "got");
}

void ScrollListGroup::moveTo(double x, double y, bool animated) {
    // One move at a time: an older one would pull the list back to its own destination.
    if (focusTween_) libraryCancelTween(std::exchange(focusTween_, nullptr));
    if (!animated) {
        setPosition(x, y);
        return;
    }
    platform::TweenParams params;
    params.values = {{"x", x}, {"y", y}};
    params.time = kFocusMoveMs;
    focusTween_ = libraryTweenTo(self(), std::move(params));
}

// Returns a position counted from 1, or 0 for an empty list. With items at 30, 80 and 130, the
// list at 100 and the centre at 160, the shift is -60 and the distances are 30, 20 and 70, so the
// result is 2.
int ScrollListGroup::getClosestItem() const {
    const bool horizontal = orientation_.x != 0;
    const auto& positions = horizontal ? itemsXPositions_ : itemsYPositions_;
    const double shift = horizontal ? x() - centerX_ : y() - centerY_;
    if (positions.empty()) return 0;
    int best = 1;
    double bestDistance = std::fabs(positions[0] + shift);
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const double d = std::fabs(positions[i] + shift);
        // The positions rise along the axis, so the distances fall and then grow, and the search
        // can end at the first larger one. On a tie the later item wins.
        if (d > bestDistance) break;
        best = static_cast<int>(i) + 1;
        bestDistance = d;
    }
    return best;
}

int ScrollListGroup::lockOnClosestItem() {
    const int p = getClosestItem();
    if (p >= 1) focusOnItem(p, true, false);
    return p;
}

// At either end of the loaded items nothing happens and the focus stays as it is.
void ScrollListGroup::lockOnNextItem(int position, bool forward) {
    if (forward && position < loadedItemCount()) {
        focusOnItem(position + 1, true, false);
    } else if (!forward && position > 1) {
        focusOnItem(position - 1, true, false);
    }
}

DisplayObjectRef ScrollListGroup::getItemUnderEvent(const TableRef& event) const {
    if (!event) return nullptr;
    const platform::display::Point p{event->get("x").numberOr(NAN), event->get("y").numberOr(NAN)};
    // Items are tried before headers, so an item wins where the two overlap.
    for (int i = 1; i <= loadedItemCount(); ++i)
        if (auto item = itemAt(i); item->contentBounds().contains(p)) return item;
    for (const auto& header : headerGroup_->children())
        if (header->contentBounds().contains(p)) return header;
    return nullptr;
}

// ---------------------------------------------------------------- inserting and removing

std::optional<int> ScrollListGroup::placeFor(int index, int section) const {
    const int n = loadedItemCount();
    auto tagAt = [&](int p) { return tags_.count(itemAt(p).get()) ? tags_.at(itemAt(p).get()) : Tag{0, 0}; };
    for (int p = 1; p <= n; ++p)
        if (auto t = tagAt(p); t.index == index && t.section == section) return p;
    for (int p = 1; p <= n; ++p)
        if (auto t = tagAt(p); t.index == 1 && t.section == section + 1) return p;
    if (lazy_ && index <= lowestItemLoaded_)
        for (int p = 1; p <= n; ++p)
            if (tagAt(p).section == section) return p;
    return std::nullopt;
}

// Places the item, makes it a child, tags it, shifts what follows by its extent and leaves the
// bookkeeping to a final step that runs when the shift is over. Without a place the item is
// appended.
void ScrollListGroup::insertItem(const DisplayObjectRef& item, int index, int section, bool animated,
                                 bool renumber, std::optional<int> place, std::function<void()> then) {
    bool tookSameIndex = false;
    std::size_t childPosition = 0;
    if (place) {
        auto there = itemAt(*place);
        const Tag t = tagOf(*there);
        tookSameIndex = t.index == index && t.section == section;
        item->setReferencePoint(ReferencePoint::Center);
        // Lines up the near edges, not the centres: where an item of width 40 is centred at 100,
        // its edge is at 80, and a new one of width 60 is centred at 110 to start at 80 as well.
        item->setPosition(there->x() + (item->width() - there->width()) / 2,
                          there->y() + (item->height() - there->height()) / 2);
        // An item that closes its section goes before the next section's header, which then moves
        // on with the later items; in that header's place it would lie under it.
        if (auto header = headerOf(t.section); header && t.section != section) {
            const double near =
                axis(header->x(), header->y()) - sizeAlong(*header) / 2 - headerPreviousOffSet_;
            const double along = near + offsetAlong() + sizeAlong(*item) / 2;
            placeAt(*item, along, axis(item->y(), item->x()));
        }
        childPosition = static_cast<std::size_t>(*place - 1);
    } else {
        const int n = loadedItemCount();
        if (auto last = itemAt(n)) {
            // Half of the last item, the gap and half of the new one separate the two centres:
            // after an item of size 40 at 30, with a gap of 10, an item of size 20 goes to 70.
            const double along =
                axis(last->x(), last->y()) + sizeAlong(*last) / 2 + offsetAlong() + sizeAlong(*item) / 2;
            placeAt(*item, along, axis(last->y(), last->x()));
        } else {
            placeAt(*item, offsetAlong() + sizeAlong(*item) / 2, 0);
        }
        // The index just behind the last item, which keeps the new one in front of the header
        // group and the hit area, as loadedItemCount requires.
        childPosition = static_cast<std::size_t>(n);
    }
    insert(childPosition, item);
    tag(*item, index, section);

    const double extent = extentOf(*item);
    auto pending = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>();
    // This range includes the header group, which moves on as a whole. The hit area is left out
    // because resizeHitArea adjusts it in the final step.
    for (std::size_t c = childPosition + 1; c < numChildren(); ++c)
        if (auto later = child(c); later != hitArea_) moveAlong(later, extent, animated, pending, done);
    // Undoes the group's move for the headers that should stay. After an insertion into section 1,
    // its own header goes back by the extent, while those of sections 2 and 3 keep the shift.
    for (const auto& header : headerGroup_->children())
        if (headerSections_[header.get()] <= section) moveAlong(header, -extent, animated, pending, done);

    // The final step holds weak references, so a list or an item destroyed during the animation is
    // not kept alive and the step then does nothing.
    std::weak_ptr<ScrollListGroup> weak = std::static_pointer_cast<ScrollListGroup>(self());
    std::weak_ptr<DisplayObject> weakItem = item;
    *done = [weak, weakItem, index, section, extent, tookSameIndex, renumber, then = std::move(then)] {
        auto self = weak.lock();
        auto item = weakItem.lock();
        if (!self || !item) return;
        // Inserting at index 2 among 1, 2 and 3 turns the old 2 and 3 into 3 and 4. Lazy loading
        // passes renumber as false, since its items arrive with their final numbers. In an
        // animated insertion the old tags stay until the shift has ended.
        if (renumber && tookSameIndex) {
            for (int p = 1; p <= self->loadedItemCount(); ++p) {
                auto other = self->itemAt(p);
                auto& t = self->tagOf(*other);
                if (other != item && t.section == section && t.index >= index) ++t.index;
            }
        }
        self->resizeHitArea(extent, false);
        self->rebuildPositions();
        if (then) then();
    };
    // No tween was started, because there was nothing to shift or no animation was wanted, so
    // nobody else would run the step.
    if (*pending == 0) std::exchange(*done, nullptr)();
}

// Puts the item in front of the first one without moving any other, so coordinates may become
// negative. With the first item of size 40 at 30, a new one of size 20 and a gap of 10, it lands
// at -10 and ends at 0, which leaves the gap before the first item's edge at 10.
void ScrollListGroup::prependItem(const DisplayObjectRef& item, int index) {
    auto first = itemAt(1);
    if (!first) {
        insertItem(item, index, 1, false, false, std::nullopt, nullptr);
        return;
    }
    const double extent = extentOf(*item);
    item->setReferencePoint(ReferencePoint::Center);
    item->setPosition(first->x() + (item->width() - first->width()) / 2 - extent * orientation_.x,
                      first->y() + (item->height() - first->height()) / 2 - extent * orientation_.y);
    insert(0, item);
    tag(*item, index, 1);
    // The list grew at its near end here, unlike in insertItem, so the hit area extends backwards.
    resizeHitArea(extent, true);
    rebuildPositions();
}

// An index and section that no loaded item carries are ignored. An item that has the focus loses
// it without a "lost" event. When animated, the item first shrinks in place and removalStep closes
// the gap afterwards; without animation a given shrink function is not used.
void ScrollListGroup::removeItem(int index, int section, bool animated, const ShrinkFunction& shrink) {
    DisplayObjectRef item;
    for (int p = 1; p <= loadedItemCount() && !item; ++p) {
        auto candidate = itemAt(p);
        const Tag t = tagOf(*candidate);
        if (t.index == index && t.section == section) item = candidate;
    }
    if (!item) return;
    if (focusedItem_ == item) focusedItem_ = nullptr;
    if (!animated) {
        removalStep(item, false);
        return;
    }
    std::weak_ptr<ScrollListGroup> weak = std::static_pointer_cast<ScrollListGroup>(self());
    // The callback holds the item strongly, so it survives until it is taken out, but the list
    // only weakly. The shared flag lets the caller's shrink function call it more than once. If
    // that function never calls it, the item stays in the list.
    auto onDone = [weak, item, called = std::make_shared<bool>(false)] {
        if (std::exchange(*called, true)) return;
        if (auto self = weak.lock()) self->removalStep(item, true);
    };
    if (shrink) {
        shrink(item, onDone);
        return;
    }
    platform::TweenParams params;
    params.values = {{"xScale", 0}, {"yScale", 0}};
    params.time = kShiftMs;
    params.onComplete = [onDone](const DisplayObjectRef&) { onDone(); };
    (void)libraryTweenTo(item, std::move(params));
}

void ScrollListGroup::removalStep(const DisplayObjectRef& item, bool animated) {
    // Checked again because the item may have left the list while it was shrinking.
    auto at = itemIndex(*item) ? indexOf(*item) : std::nullopt;
    if (!at) return;
    const std::size_t position = *at;
    // The tag and the extent are read before the removal; the loops below need both. The tag is
    // then erased, since a later object could be created at the same address.
    const Tag removed = tagOf(*item);
    const double extent = extentOf(*item);
    (void)removeAt(position);
    tags_.erase(item.get());

    auto pending = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>();
    // After the removal the following item has moved into the freed child index, which counted
    // from 1 is position + 1. Later items of the same section count down by one; other sections
    // keep their numbers.
    for (int p = static_cast<int>(position) + 1; p <= loadedItemCount(); ++p) {
        auto later = itemAt(p);
        moveAlong(later, -extent, animated, pending, done);
        auto& t = tagOf(*later);
        if (t.section == removed.section && t.index >= removed.index) --t.index;
    }
    // The header group itself stays put here, so only the headers of later sections are moved, one
    // by one.
    for (const auto& header : headerGroup_->children())
        if (headerSections_[header.get()] > removed.section)
            moveAlong(header, -extent, animated, pending, done);

    // The cached positions are corrected by calculation, because animated items have not arrived
    // yet. Removing the second of 30, 80 and 130 with an extent of 50 leaves 30 and 80.
    if (position < itemsXPositions_.size()) {
        itemsXPositions_.erase(itemsXPositions_.begin() + static_cast<std::ptrdiff_t>(position));
        itemsYPositions_.erase(itemsYPositions_.begin() + static_cast<std::ptrdiff_t>(position));
        auto& axisList = orientation_.x != 0 ? itemsXPositions_ : itemsYPositions_;
        for (std::size_t i = position; i < axisList.size(); ++i) axisList[i] -= extent;
    }
    resizeHitArea(-extent, false);

    std::weak_ptr<ScrollListGroup> weak = std::static_pointer_cast<ScrollListGroup>(self());
    *done = [weak] {
        // Closing the gap can leave the centre between items, so the list settles on the nearest
        // one. An emptied list gets no focus.
        if (auto self = weak.lock()) self->lockOnClosestItem();
    };
    if (*pending == 0) std::exchange(*done, nullptr)();
}

// ---------------------------------------------------------------- outer group

void ScrollList::focusOnItem(int index, bool animated) {
    // A lazy list takes the index as a number in the whole list, another one as a position across
    // its sections: with sections of 3 and 2 items, 4 is the first item of section 2.
    list_->focusOnItem(index, animated, list_->lazy());
}

// Unless the list is a glide list, the new item gets the focus, but not before the shift has
// ended. By then the item may have been taken out again, hence the membership check.
void ScrollList::addItemToList(int index, int section, const DisplayObjectRef& item, bool animated) {
    if (!item) platform::raise(kModule, "addItemToList", "the item is nil");
    std::weak_ptr<ScrollListGroup> weak = list_;
    std::weak_ptr<DisplayObject> weakItem = item;
    std::function<void()> then;
    if (!list_->isGlideList()) {
        then = [weak, weakItem] {
            auto list = weak.lock();
            auto item = weakItem.lock();
            if (list && item && list->itemIndex(*item)) list->focusOnItem(item, false);
        };
    }
    list_->insertItem(item, index, section, animated, true, list_->placeFor(index, section), std::move(then));
}

void ScrollList::addItemToList(int index, const DisplayObjectRef& item, bool animated) {
    addItemToList(index, 1, item, animated);
}

void ScrollList::removeItemFromList(int index, int section, bool animated, ShrinkFunction shrink) {
    list_->removeItem(index, section, animated, shrink);
}

void ScrollList::removeItemFromList(int index, bool animated, ShrinkFunction shrink) {
    list_->removeItem(index, 1, animated, shrink);
}

// Moves the list so that its near edge meets the border: with a left border of 20 and the edge at
// -35, x grows by 55. An axis without a border is left alone.
void ScrollList::alignWithMinBorder() {
    const Bounds b = list_->contentBounds();
    if (b.empty) return;
    if (list_->leftBorder_) list_->setX(list_->x() + *list_->leftBorder_ - b.xMin);
    if (list_->topBorder_) list_->setY(list_->y() + *list_->topBorder_ - b.yMin);
}

// The same for the far edge: with a right border of 300 and the edge at 250, x grows by 50.
void ScrollList::alignWithMaxBorder() {
    const Bounds b = list_->contentBounds();
    if (b.empty) return;
    if (list_->rightBorder_) list_->setX(list_->x() + *list_->rightBorder_ - b.xMax);
    if (list_->bottomBorder_) list_->setY(list_->y() + *list_->bottomBorder_ - b.yMax);
}

// A snapshot in list order, without headers. In a lazy list it holds the items loaded so far, not
// the full number.
std::vector<DisplayObjectRef> ScrollList::getItems() const {
    std::vector<DisplayObjectRef> items;
    for (int p = 1; p <= list_->loadedItemCount(); ++p) items.push_back(list_->itemAt(p));
    return items;
}

// ---------------------------------------------------------------- module

std::shared_ptr<VXScrollList> VXScrollList::load() {
    // A second load returns the published module, so the builder is not set again.
    if (auto existing = global("VXScrollList").asObjectOf<VXScrollList>()) return existing;
    auto module = std::make_shared<VXScrollList>();
    publish("VXScrollList", module);
    // The style sheet's table views are these lists.
    if (auto style = global("VXStyle").asObjectOf<VXStyle>())
        style->setScrollListBuilder([](const std::string& orientation, const TableRef& params) {
            // Anything other than "horizontal" gives a vertical list.
            return std::static_pointer_cast<platform::display::DisplayObject>(
                orientation == "horizontal" ? newHorizontalScrollList(params)
                                            : newVerticalScrollList(params));
        });
    return module;
}

std::shared_ptr<ScrollList> VXScrollList::newHorizontalScrollList(const TableRef& params) {
    return build(params, {1, 0});
}

std::shared_ptr<ScrollList> VXScrollList::newVerticalScrollList(const TableRef& params) {
    return build(params, {0, 1});
}

namespace {

// The values given one by one overwrite the same keys in params, and a table passed in is changed.
// centerX and centerY have no argument of their own, so without them in params build() raises.
TableRef positionalParams(const Value& numItems, const Value& itemCallback, const Value& scrollMaskFile,
                          TableRef params, const Value& disableFocus) {
    if (!params) params = Table::make();
    params->set("numItems", numItems);
    params->set("itemCallback", itemCallback);
    params->set("scrollMaskFile", scrollMaskFile);
    params->set("disableFocus", disableFocus);
    return params;
}

}  // namespace

std::shared_ptr<ScrollList> VXScrollList::newHorizontalScrollList(const Value& numItems,
                                                                  const Value& itemCallback,
                                                                  const Value& scrollMaskFile,
                                                                  TableRef params,
                                                                  const Value& disableFocus) {
    return build(positionalParams(numItems, itemCallback, scrollMaskFile, std::move(params), disableFocus),
                 {1, 0});
}

std::shared_ptr<ScrollList> VXScrollList::newVerticalScrollList(const Value& numItems,
                                                                const Value& itemCallback,
                                                                const Value& scrollMaskFile, TableRef params,
                                                                const Value& disableFocus) {
    return build(positionalParams(numItems, itemCallback, scrollMaskFile, std::move(params), disableFocus),
                 {0, 1});
}

// Writes the orientation and the defaults into the caller's own table and then reads the settings
// from it. The order of the steps matters: items, positions, header group, hit area and last the
// focus, each relying on those before it.
std::shared_ptr<ScrollList> VXScrollList::build(const TableRef& params, ScrollOrientation orientation) {
    if (!params) platform::raiseText(kMissingArguments);
    params->set("orientation", Table::record({{"x", orientation.x}, {"y", orientation.y}}));
    for (const char* key : {"numItems", "itemCallback", "centerX", "centerY"})
        if (!params->has(key)) platform::raiseText(kMissingArguments);
    VXTable::insertDefaultKeys(params, Table::record({{"initialFocus", 1},
                                                      {"disableFocus", false},
                                                      {"disableLazy", false},
                                                      {"headerPreviousOffSet", 0},
                                                      {"headerNextOffSet", 0},
                                                      {"xOffset", 0},
                                                      {"yOffset", 0}}));

    // With both section callbacks in use, this is the number of sections; otherwise it is the
    // number of items.
    const int numItems = wholeNumber(params->get("numItems"), "new", "numItems");
    if (numItems < 0) platform::raise(kModule, "new", "numItems must not be negative");
    const int initialFocus = wholeNumber(params->get("initialFocus"), "new", "initialFocus");
    const FunctionRef sectionHeader = optionalFunction(params, "sectionHeaderCallback");
    const FunctionRef sectionSize = optionalFunction(params, "sectionSizeCallback");
    const double headerPrevious = number(params, "headerPreviousOffSet");
    const double headerNext = number(params, "headerNextOffSet");

    auto outer = std::make_shared<MakeScrollList>();
    auto list = std::make_shared<MakeListGroup>();
    outer->insert(list);
    outer->list_ = list;
    list->itemCallback_ = optionalFunction(params, "itemCallback");
    if (!list->itemCallback_) platform::raiseText(kMissingArguments);
    list->centerX_ = number(params, "centerX");
    list->centerY_ = number(params, "centerY");
    list->orientation_ = orientation;
    list->numItemsLoaded_ = numItems;
    list->targetNumItems_ = numItems;
    list->lowestItemLoaded_ = 1;
    // Lazy loading is on unless disableLazy is set, and it takes precedence: the section callbacks
    // have an effect only in a list that is not lazy.
    list->lazy_ = !params->get("disableLazy").truthy();
    list->disableFocus_ = params->get("disableFocus").truthy();
    list->xOffset_ = number(params, "xOffset");
    list->yOffset_ = number(params, "yOffset");
    list->leftBorder_ = optionalNumber(params, "leftBorder");
    list->rightBorder_ = optionalNumber(params, "rightBorder");
    list->topBorder_ = optionalNumber(params, "topBorder");
    list->bottomBorder_ = optionalNumber(params, "bottomBorder");
    // Created even when there are no headers, because loadedItemCount subtracts it and other
    // methods go through its children.
    list->headerGroup_ = Group::create();
    list->headerPreviousOffSet_ = headerPrevious;

    double cursor = 0;
    if (list->lazy_) {
        list->numItemsLoaded_ = 0;
        const double right = screenEdge("screenRight"), bottom = screenEdge("screenBottom");
        // Starts at the initial focus, not at 1. Items before it are made later by lazyLoad, which
        // puts them in front. The loop ends with the first item that reaches past the right or
        // bottom edge of the screen.
        for (int i = initialFocus; i <= numItems; ++i) {
            auto item = list->makeItem(i, 1);
            list->insert(item);
            list->layOut(item, cursor);
            list->tag(*item, i, 1);
            ++list->numItemsLoaded_;
            const Bounds b = list->contentBounds();
            if (b.xMax > right || b.yMax > bottom) break;
        }
        list->lowestItemLoaded_ = initialFocus;
    } else if (sectionHeader && sectionSize) {
        for (int s = 1; s <= numItems; ++s) {
            auto header = displayObjectFrom((*sectionHeader)({Value(s)}), "sectionHeaderCallback", s);
            list->headerGroup_->insert(header);
            list->headerSections_[header.get()] = s;
            const double size = list->sizeAlong(*header);
            list->placeAt(*header, cursor + headerPrevious + size / 2, 0);
            cursor += size + headerNext;
            const Values count = (*sectionSize)({Value(s)});
            const int n =
                wholeNumber(count.empty() ? Value() : count[0], "sectionSizeCallback", "the section size");
            // Item numbers start at 1 again in each section, so an item is known by its index and
            // section together. A size of 0 leaves just the header.
            for (int i = 1; i <= n; ++i) {
                auto item = list->makeItem(i, s);
                list->insert(item);
                list->layOut(item, cursor);
                list->tag(*item, i, s);
            }
        }
    } else {
        for (int i = 1; i <= numItems; ++i) {
            auto item = list->makeItem(i, 1);
            list->insert(item);
            list->layOut(item, cursor);
            list->tag(*item, i, 1);
        }
    }
    // This has to come before the header group is inserted: as long as there is no hit area,
    // loadedItemCount takes each child for an item.
    list->rebuildPositions();

    list->insert(list->headerGroup_);
    const Bounds b = list->localBounds();
    list->hitArea_ = platform::display::Rect::create(b.xMin, b.yMin, b.width(), b.height());
    // Invisible but open to touches, so a drag that begins in a gap between items still reaches
    // the list.
    list->hitArea_->setVisible(false);
    list->hitArea_->setHitTestable(true);
    list->insert(list->hitArea_);
    // The list owns the hit area and with it the listener; a strong reference back would keep the
    // list alive for good.
    std::weak_ptr<ScrollListGroup> weak = list;
    list->hitAreaTouch_ = list->hitArea_->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self && self->touch(event);
    });

    list->setPosition(list->centerX_, list->centerY_);
    // A mask that cannot be found gives a warning and the list is built without one. It is set on
    // the outer group, so it stays in place while the list moves behind it.
    if (Value mask = params->get("scrollMaskFile"); !mask.isNil()) {
        auto path = mask.isString()
                        ? Runtime::current().files().pathFor(mask.asString(), platform::Folder::Resource)
                        : std::nullopt;
        if (!path) {
            platform::warn(kModule, "new",
                           "the mask file " + VXUtil::injectiveToString(mask) + " is not a resource file");
        } else if (outer->setMaskFile(*path)) {
            outer->setMaskPosition(list->centerX_, list->centerY_);
        }
    }
    // Focusing can load further items and resize the hit area, so it needs the finished structure.
    // initialFocus counts in the whole list and must name an existing item, or this raises. The
    // "got" event goes out before the caller has the list, so listeners that the item callback
    // added can hear it.
    list->focusOnItem(initialFocus, false, true);
    return outer;
}

}  // namespace vxlibrary
