/*
 * Keeps a group filled with the items near the visible area: records wait in a buffer, become
 * display objects when their trigger area enters the insert frame, and are removed once they leave
 * the remove frame. update is the pass that drives this: it works off queued removals, drops items
 * that are out of frame, asks for more records if the buffer is low, then walks the buffer. Frames
 * are compared in content coordinates, so moving the group is what scrolls items in and out. Stage
 * events go out around these changes and their listeners may alter the lists, which is why loops
 * use snapshots and positions are looked up again. VXStage supplies the default configuration and
 * makes the stages.
 */
#include "vxlibrary/VXStage.hpp"

#include <algorithm>
#include <cmath>

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::Matrix;
using platform::display::Point;
using VXMath::Rect;

namespace {

constexpr const char* kModule = "VXStage";
// The default insert frame reaches this far beyond each screen edge.
constexpr double kFrameMargin = 30;

struct MakeStage : ScrollingStage {};

// Fills the edges and the corners together so that they agree. The corners run round from the top
// left by way of the top right.
Rect rect(double left, double top, double right, double bottom) {
    Rect r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    r.corners = {VXMath::Point{left, top}, VXMath::Point{right, top}, VXMath::Point{right, bottom},
                 VXMath::Point{left, bottom}};
    return r;
}

// A frame edge may be infinite; a zero coefficient must not turn it into 0 * inf.
Point apply(const Matrix& m, Point p) {
    // 0 times infinity is NaN, which would spoil the whole sum. With a = 1 and c = 0, an infinite
    // p.y leaves x at p.x + tx.
    auto term = [](double k, double v) { return k == 0 ? 0.0 : k * v; };
    return {term(m.a, p.x) + term(m.c, p.y) + m.tx, term(m.b, p.x) + term(m.d, p.y) + m.ty};
}

double numberOf(const TableRef& record, const char* key) {
    return record->get(key).numberOr(0);
}

}  // namespace

ScrollingStage::~ScrollingStage() = default;

// Reads the configuration entries that setConfiguration did not recognise and kept as they were.
Value ScrollingStage::field(std::string_view key) const {
    return fields_->get(Value(key));
}

// ---------------------------------------------------------------- configuration

void ScrollingStage::setUp(const TableRef& params) {
    if (!params) platform::raise(kModule, "new", "the parameters are nil; a group is required");
    group_ = params->get("group").asObjectOf<Group>();
    if (!group_)
        platform::raise(kModule, "new",
                        "a group is required, got " + VXUtil::injectiveToString(params->get("group")));
    TableRef configuration = params->get("configuration").tableOr();
    // A missing configuration is put into the caller's params, so the table filled with defaults
    // below is the one the caller can see there afterwards. The stage itself is configured from a
    // copy.
    if (!configuration) {
        configuration = Table::make();
        params->set("configuration", configuration);
    }
    VXTable::insertDefaultKeys(configuration,
                               requireGlobalObject<VXStage>("VXStage")->defaultConfiguration());
    setConfiguration(VXTable::copy(configuration));
}

// Empties the buffer, then applies the keys that are present; a setting without a key keeps its
// value. A null table therefore only empties the buffer and runs the low-buffer check. A wrong
// type raises at its key, when the keys visited before it have already been applied.
void ScrollingStage::setConfiguration(const TableRef& configuration) {
    buffer_.clear();
    if (configuration) {
        auto numberFor = [](const std::string& key, const Value& v) {
            if (!v.isNumber())
                platform::raise(kModule, "setConfiguration",
                                key + " expected a number, got " + VXUtil::injectiveToString(v));
            return v.asNumber();
        };
        auto hookFor = [](const std::string& key, const Value& v) -> StageHook {
            if (!v.isFunction())
                platform::raise(kModule, "setConfiguration",
                                key + " expected a function, got " + VXUtil::injectiveToString(v));
            // The hook holds only the function and is handed the stage at each call, so storing it
            // in the stage creates no cycle of ownership.
            return [fn = v.asFunction()](ScrollingStage& stage) { (*fn)({Value(stage.shared_from_this())}); };
        };
        for (const Value& k : configuration->keys()) {
            const Value v = configuration->get(k);
            // A key that is not a text becomes "", matches none of the names and ends up in
            // fields_ under its real key.
            const std::string key = k.isString() ? k.asString() : "";
            if (key == "shouldAddItemOnUpdate") {
                shouldAddItemOnUpdate_ = v.truthy();
            } else if (key == "minimumBufferSize") {
                minimumBufferSize_ = numberFor(key, v);
            } else if (key == "maximumBufferSize") {
                maximumBufferSize_ = numberFor(key, v);
            } else if (key == "stageOffsetLeft") {
                insert_.left = numberFor(key, v);
            } else if (key == "stageOffsetRight") {
                insert_.right = numberFor(key, v);
            } else if (key == "stageOffsetTop") {
                insert_.top = numberFor(key, v);
            } else if (key == "stageOffsetBottom") {
                insert_.bottom = numberFor(key, v);
            } else if (key == "stageExitOffsetLeft") {
                exitLeft_ = numberFor(key, v);
            } else if (key == "stageExitOffsetRight") {
                exitRight_ = numberFor(key, v);
            } else if (key == "stageExitOffsetTop") {
                exitTop_ = numberFor(key, v);
            } else if (key == "stageExitOffsetBottom") {
                exitBottom_ = numberFor(key, v);
            } else if (key == "addNewItemParamsToBuffer") {
                addNewItemParamsToBuffer_ = hookFor(key, v);
            } else if (key == "onFinish") {
                onFinish_ = hookFor(key, v);
            } else {
                fields_->set(k, v);
            }
        }
    }
    // Waits until the loop is over, since the minimum size and the hook that fills the buffer may
    // come in any order.
    updateBuffer();
}

// ---------------------------------------------------------------- the pass

void ScrollingStage::update(std::optional<double> tick) {
    tick_ = tick ? *tick : tick_ + 1;

    // Entries queued while the queue is worked off wait for the next pass.
    auto queued = std::exchange(itemsToRemove_, {});
    // Records, items and the removal queue are walked from the back. New records and items go in
    // at the front, so for those two this means oldest first. The queue grows at its end, so its
    // latest entry goes first.
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) removeItemFromStage(*it);

    // Removal erases from items_ and its listeners may do more, so the loop runs on a copy. An
    // item that has gone in the meantime is ignored by removeItemFromStage.
    const auto live = items_;
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (shouldRemoveItem(*it)) removeItemFromStage(*it);

    updateBuffer();

    // Listeners may change the buffer: walk a snapshot and find each record again.
    const auto records = buffer_;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        auto at = std::find(buffer_.begin(), buffer_.end(), *it);
        if (at == buffer_.end()) continue;
        // With adding switched off the second test is not run at all, so no startingTick is
        // written and the waits do not begin. Records can still be dropped by the branch below.
        if (shouldAddItemOnUpdate_ && shouldInsertItemWithParams(*it)) {
            addItemFromBuffer(static_cast<std::size_t>(at - buffer_.begin()));
        } else if (shouldRemoveItemParams(*it)) {
            removeParamsFromBuffer(*it);
        }
    }
}

// An ordinary pass, so it also moves the tick on by 1.
void ScrollingStage::init() {
    update();
}

// The hook runs first, while the items are still on the stage and can be inspected.
void ScrollingStage::finish() {
    if (onFinish_) onFinish_(*this);
    removeAllItemsFromStage();
}

// ---------------------------------------------------------------- the buffer

void ScrollingStage::clearBuffer() {
    buffer_.clear();
}

// Puts the record in front. After adding A and then B the buffer is {B, A}, and the backward walk
// in update reaches A first.
void ScrollingStage::addParamsToBuffer(const TableRef& record) {
    if (!record) platform::raise(kModule, "addParamsToBuffer", "the item record is nil");
    buffer_.insert(buffer_.begin(), record);
}

// A position past the end is ignored.
void ScrollingStage::removeParamsFromBuffer(std::size_t position) {
    if (position < buffer_.size()) buffer_.erase(buffer_.begin() + static_cast<std::ptrdiff_t>(position));
}

// Finds the record by comparing references and removes one entry at most. A record that is not
// there is ignored.
void ScrollingStage::removeParamsFromBuffer(const TableRef& record) {
    auto at = std::find(buffer_.begin(), buffer_.end(), record);
    if (at != buffer_.end()) buffer_.erase(at);
}

// Asks once per call and does not loop until the minimum is met: a hook that adds one record at a
// time gains one per pass. With a minimum of 0, the default, even an empty buffer is enough, and
// neither the event nor the hook fires.
void ScrollingStage::updateBuffer() {
    if (static_cast<double>(buffer_.size()) >= minimumBufferSize_) return;
    dispatchLowBufferItemStageEvent();
    if (addNewItemParamsToBuffer_) addNewItemParamsToBuffer_(*this);
}

// ---------------------------------------------------------------- items

DisplayObjectRef ScrollingStage::addItem(const TableRef& record) {
    Value maker = record ? record->get("newItem") : Value();
    if (!maker.isFunction())
        platform::raise(kModule, "addItem",
                        "the item record has no newItem, got " + VXUtil::injectiveToString(maker));
    const auto results = (*maker.asFunction())({Value(record)});
    DisplayObjectRef item = results.empty() ? nullptr : results[0].asObjectOf<DisplayObject>();
    if (!item)
        platform::raise(kModule, "addItem",
                        "newItem gave no display object, got " +
                            VXUtil::injectiveToString(results.empty() ? Value() : results[0]));
    group_->insert(item);
    return item;
}

void ScrollingStage::addItemToStage(const TableRef& record) {
    auto item = addItem(record);
    // Entered before the "add" event goes out, so a listener already finds the item through
    // lastItem or can remove it.
    items_.insert(items_.begin(), item);
    dispatchAddItemStageEvent(item);
}

void ScrollingStage::addItemFromBuffer(std::size_t position) {
    if (position >= buffer_.size()) return;
    // A copy of the reference, because listeners may change buffer_ during the call and a
    // reference into it could dangle. If newItem raises, the record is still in the buffer.
    const TableRef record = buffer_[position];
    addItemToStage(record);
    // The "add" listeners may have moved the buffer's records about.
    removeParamsFromBuffer(record);
}

void ScrollingStage::removeItem(const DisplayObjectRef& item) {
    if (item) item->removeSelf();
}

// Sends "remove" while the item is still listed and in the group, and "didRemove" when it is
// neither. An item that is not listed is ignored, so queueing one twice has no further effect.
void ScrollingStage::removeItemFromStage(const DisplayObjectRef& item) {
    if (!item || std::find(items_.begin(), items_.end(), item) == items_.end()) return;
    dispatchRemoveItemStageEvent(item);
    // Searched again, since the listeners just called may have moved or erased entries and an
    // earlier iterator would be invalid.
    if (auto at = std::find(items_.begin(), items_.end(), item); at != items_.end()) items_.erase(at);
    removeItem(item);
    dispatchDidRemoveItemStageEvent(item);
}

// Takes the list by value: removeAllItemsFromStage passes items_ itself, which shrinks with each
// removal.
void ScrollingStage::removeItemsFromStage(std::vector<DisplayObjectRef> items) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) removeItemFromStage(*it);
}

// Goes through the normal removal so that each item's events are sent, then drops the waiting
// records and the queued removals as well.
void ScrollingStage::removeAllItemsFromStage() {
    removeItemsFromStage(items_);
    items_.clear();
    itemsToRemove_.clear();
    buffer_.clear();
}

// Puts the removal off until the start of the next pass, for callers who are in the middle of one
// or still need the item. Null is ignored.
void ScrollingStage::removeItemOnUpdate(const DisplayObjectRef& item) {
    if (item) itemsToRemove_.push_back(item);
}

// Items go in at the front, so the first one added sits at the back and the last one added at the
// front. Both getters give null on an empty stage.
DisplayObjectRef ScrollingStage::firstItem() const {
    return items_.empty() ? nullptr : items_.back();
}

DisplayObjectRef ScrollingStage::lastItem() const {
    return items_.empty() ? nullptr : items_.front();
}

// ---------------------------------------------------------------- frames

Rect ScrollingStage::toContent(const Rect& local) const {
    const Matrix m = group_->contentMatrix();
    const Point tl = apply(m, {local.left, local.top}), br = apply(m, {local.right, local.bottom});
    return rect(tl.x, tl.y, br.x, br.y);
}

Rect ScrollingStage::toLocal(const Rect& content) const {
    // A group flattened by a scale of 0 has no local coordinates: the frame stays as it is.
    const auto inverse = group_->contentMatrix().inverted();
    if (!inverse) return content;
    const Point tl = apply(*inverse, {content.left, content.top}),
                br = apply(*inverse, {content.right, content.bottom});
    return rect(tl.x, tl.y, br.x, br.y);
}

// The trigger point is the centre of the area and is local to the group. With triggerX 500 and
// triggerWidth 40 the area runs from 480 to 520; in an unscaled group moved to x = -100 that is
// 380 to 420 in content coordinates. Missing numbers count as 0, so a record without a size is
// tested as a point.
Rect ScrollingStage::getItemParamsRect(const TableRef& record) const {
    const double x = numberOf(record, "triggerX"), y = numberOf(record, "triggerY");
    const double w = numberOf(record, "triggerWidth") / 2, h = numberOf(record, "triggerHeight") / 2;
    return toContent(rect(x - w, y - h, x + w, y + h));
}

Rect ScrollingStage::getInsertFrameAbsolute() const {
    return rect(insert_.left, insert_.top, insert_.right, insert_.bottom);
}

Rect ScrollingStage::getInsertFrame() const {
    return toLocal(getInsertFrameAbsolute());
}

// Each edge falls back by itself to the insert frame's, so a configuration may widen only the side
// where items leave.
Rect ScrollingStage::getRemoveFrameAbsolute() const {
    return rect(exitLeft_.value_or(insert_.left), exitTop_.value_or(insert_.top),
                exitRight_.value_or(insert_.right), exitBottom_.value_or(insert_.bottom));
}

Rect ScrollingStage::getRemoveFrame() const {
    return toLocal(getRemoveFrameAbsolute());
}

bool ScrollingStage::rectIsInFrame(const Rect& r) const {
    return VXMath::rectIntersectsRect(r, getInsertFrameAbsolute());
}

// Being clear of the remove frame is not enough: the insert frame must be missed too. An exit edge
// set inside the insert frame therefore cannot throw out what was just inserted. With a right
// insert edge of 350 and a right exit edge of 500, an area from 400 to 420 is neither inserted nor
// removed.
bool ScrollingStage::rectIsOutOfFrame(const Rect& r) const {
    return !VXMath::rectIntersectsRect(r, getRemoveFrameAbsolute()) && !rectIsInFrame(r);
}

bool ScrollingStage::shouldInsertItemWithParams(const TableRef& record) {
    if (!rectIsInFrame(getItemParamsRect(record))) return false;
    const Value wait = record->get("triggerTick");
    if (wait.isNil()) return true;
    // The wait starts at the first pass that finds the area in frame, and the mark is written into
    // the record itself. With triggerTick 5 and a first sight at tick 10, the item comes at tick
    // 15. Leaving the frame does not reset the mark, and a startingTick already in the record is
    // respected.
    if (!record->has("startingTick")) record->set("startingTick", tick_);
    return tick_ - numberOf(record, "startingTick") >= wait.numberOr(0);
}

// A record without isRemovable stays in the buffer however far away its area is.
bool ScrollingStage::shouldRemoveItemParams(const TableRef& record) const {
    if (!record->get("isRemovable").truthy()) return false;
    return rectIsOutOfFrame(getItemParamsRect(record));
}

bool ScrollingStage::shouldRemoveItem(const DisplayObjectRef& item) const {
    auto b = item->contentBounds();
    // Something that draws nothing stands for its position.
    if (b.empty) {
        // The position becomes a rectangle of no size, so it goes through the same frame test as
        // the drawn bounds.
        const Point p = item->localToContent({0, 0});
        return rectIsOutOfFrame(rect(p.x, p.y, p.x, p.y));
    }
    return rectIsOutOfFrame(rect(b.xMin, b.yMin, b.xMax, b.yMax));
}

// The content origin in the group's coordinates: a group moved to x = -100 without scaling gives x
// = 100. If the conversion has no answer, the offset is 0, 0.
Point ScrollingStage::getStageOffset() const {
    return group_->contentToLocal({0, 0}).value_or(Point{0, 0});
}

// ---------------------------------------------------------------- events

void ScrollingStage::dispatchStageEvent(const TableRef& event) {
    event->set("name", kStageEvent);
    event->set("target", Value(shared_from_this()));
    group_->events().dispatchEvent(event);
    platform::Runtime::current().events().dispatchEvent(event);
}

void ScrollingStage::dispatchItemEvent(const char* phase, const DisplayObjectRef& item) {
    dispatchStageEvent(platform::makeEvent(kStageEvent, {{"phase", phase}, {"item", Value(item)}}));
}

void ScrollingStage::dispatchAddItemStageEvent(const DisplayObjectRef& item) {
    dispatchItemEvent("add", item);
}

void ScrollingStage::dispatchRemoveItemStageEvent(const DisplayObjectRef& item) {
    dispatchItemEvent("remove", item);
}

void ScrollingStage::dispatchDidRemoveItemStageEvent(const DisplayObjectRef& item) {
    dispatchItemEvent("didRemove", item);
}

void ScrollingStage::dispatchLowBufferItemStageEvent() {
    dispatchStageEvent(platform::makeEvent(kStageEvent, {{"phase", "lowBuffer"}}));
}

// ---------------------------------------------------------------- module

std::shared_ptr<VXStage> VXStage::load() {
    // Returns the module already published, so the screen edges are read only when it is first
    // made; later changes to those globals do not reach the defaults.
    if (auto existing = global("VXStage").asObjectOf<VXStage>()) return existing;
    auto module = std::make_shared<VXStage>();
    module->left_ = requireGlobal("screenLeft").numberOr(0);
    module->right_ = requireGlobal("screenRight").numberOr(0);
    module->top_ = requireGlobal("screenTop").numberOr(0);
    module->bottom_ = requireGlobal("screenBottom").numberOr(0);
    publish("VXStage", module);
    return module;
}

// Builds a new table on each call, so a caller may change the result freely. With screen edges at
// 0 and 320 the horizontal insert frame runs from -30 to 350. No exit offsets are given, so the
// remove frame starts out equal to the insert frame.
TableRef VXStage::defaultConfiguration() const {
    return Table::record({{"shouldAddItemOnUpdate", true},
                          {"minimumBufferSize", 0},
                          {"maximumBufferSize", 20},
                          {"stageOffsetLeft", left_ - kFrameMargin},
                          {"stageOffsetRight", right_ + kFrameMargin},
                          {"stageOffsetTop", top_ - kFrameMargin},
                          {"stageOffsetBottom", bottom_ + kFrameMargin}});
}

// Creation and set-up are separate because setUp relies on shared_from_this, which works only once
// make_shared has finished. If setUp raises, the stage is dropped and the caller gets none.
std::shared_ptr<ScrollingStage> VXStage::newStage(const TableRef& params) {
    auto stage = std::make_shared<MakeStage>();
    stage->setUp(params);
    return stage;
}

}  // namespace vxlibrary
