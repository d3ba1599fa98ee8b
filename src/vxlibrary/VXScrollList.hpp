#pragma once

// Scroll lists: a row (horizontal) or a column (vertical) of item display objects that the player
// drags along the list's axis. A focus list (the default) always comes to rest with one item, the
// focused item, centred on its rest point, and tells its items with a "focus" event
// ({name = "focus", phase = "got" | "lost", target = item}, on the item's own dispatcher); a glide
// list (disableFocus) stays where the finger leaves it and glides on with friction between borders.
// Items are made on demand (lazily) as they come within 100 units of the screen.
//
// A list is two nested groups: the outer group (ScrollList, what the constructors return; it carries
// the mask) and the list group (ScrollListGroup) whose children are the loaded items in display order,
// then the header group (section headers), then the hit area, an invisible hit-testable rectangle
// that takes the touches. Callers holding an item reach the list group as the item's parent.
//
// Items and headers are placed by their centre: the list moves each one's reference point to the
// centre of its bounds when it takes it. Sizes along the axis are the untransformed widths and
// heights. Child positions and item indexes count from 1, as the list's own numbers do.
//
// Construction parameters (one record, completed in place): numItems, itemCallback (index, section)
// -> display object, centerX, centerY (all four required), initialFocus 1, disableFocus false,
// disableLazy false, sectionHeaderCallback (section) -> display object and sectionSizeCallback
// (section) -> number (sections, only when both are given and the list is not lazy),
// headerPreviousOffSet 0, headerNextOffSet 0, xOffset 0, yOffset 0, scrollMaskFile (a resource file),
// leftBorder, rightBorder, topBorder, bottomBorder (content coordinates), orientation (set by the
// constructor).
//
// Inserting and removing items leave lowestItemLoaded, numItemsLoaded and targetNumItems as they
// are: the next item a lazy list makes is the one itemCallback gives for the index they name.
//
// Index bounds: a lazy list checks numeric focus targets against numItems; a list that is not lazy
// (built whole, or lazy and loaded whole) against the number of items it holds, so that a list that
// has gained or lost items, or one built in sections (where numItems counts sections), is bounded by
// what it shows.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PlatformTweens.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/VXScrollListGestures.hpp"

namespace vxlibrary {

class ScrollList;

// (item, onDone): the disappearing animation of a removed item; onDone must be called once.
using ShrinkFunction =
    std::function<void(const platform::display::DisplayObjectRef& item, std::function<void()> onDone)>;

struct ScrollOrientation {
    double x = 1, y = 0;  // (1, 0) horizontal, (0, 1) vertical
};

class ScrollListGroup : public platform::display::Group {
  public:
    ~ScrollListGroup() override;

    double centerX() const { return centerX_; }
    double centerY() const { return centerY_; }
    const ScrollOrientation& orientation() const { return orientation_; }
    bool lazy() const { return lazy_; }
    int lowestItemLoaded() const { return lowestItemLoaded_; }
    int numItemsLoaded() const { return numItemsLoaded_; }
    int targetNumItems() const { return targetNumItems_; }
    const std::vector<double>& itemsXPositions() const { return itemsXPositions_; }
    const std::vector<double>& itemsYPositions() const { return itemsYPositions_; }
    double xOffset() const { return xOffset_; }
    double yOffset() const { return yOffset_; }
    const platform::display::DisplayObjectRef& focusedItem() const { return focusedItem_; }
    const platform::display::DisplayObjectRef& lastFocus() const { return lastFocus_; }
    bool isGlideList() const { return disableFocus_; }
    const platform::display::GroupRef& headerGroup() const { return headerGroup_; }
    const std::shared_ptr<platform::display::Rect>& hitArea() const { return hitArea_; }

    // The children before the header group.
    int loadedItemCount() const;
    // The loaded item at a child position (1 to loadedItemCount), or nothing.
    platform::display::DisplayObjectRef itemAt(int position) const;
    // The index and section the list gave a loaded item (index in its section; in a lazy list the
    // absolute index), or nothing for an object that is not one of its items.
    std::optional<int> itemIndex(const platform::display::DisplayObject& item) const;
    std::optional<int> itemSection(const platform::display::DisplayObject& item) const;

    // target: an index (absolute, or a position among the loaded items of a lazy list unless
    // absolute is set). Raises " Index out of bounds" for a number outside the list.
    void focusOnItem(int target, bool animated, bool absolute);
    // A loaded item of this list.
    void focusOnItem(const platform::display::DisplayObjectRef& item, bool animated);
    // (dx, dy): the coming movement. Creates at most one item; true when it did.
    bool lazyLoad(double dx, double dy);
    // The child position of the loaded item nearest the rest point (a tie goes to the later one);
    // 0 without items.
    int getClosestItem() const;
    // Focuses that item, animated, and returns its position.
    int lockOnClosestItem();
    void lockOnNextItem(int position, bool forward);
    // The loaded item whose content bounds hold the event's point (x, y), else the header that does.
    platform::display::DisplayObjectRef getItemUnderEvent(const platform::TableRef& event) const;

    // The hit area's touch handler; true once the touch has become a drag (it is then consumed).
    bool touch(const platform::TableRef& event);
    // Glide lists only (others raise): a glide in units per frame, its stop, one step of it.
    void startMovementWithSpeed(double vx, double vy, std::optional<double> minBorder,
                                std::optional<double> maxBorder);
    void stopMovementWithSpeed();
    void moveGroup(double vx, double vy, std::optional<double> minBorder, std::optional<double> maxBorder);
    bool gliding() const { return glide_.frame.active(); }

  protected:
    ScrollListGroup() = default;

  private:
    friend class ScrollList;
    friend class VXScrollList;
    struct Tag {
        int index = 1;
        int section = 1;
    };

    double axis(double x, double y) const { return x * orientation_.x + y * orientation_.y; }
    double sizeAlong(const platform::display::DisplayObject& o) const;
    double extentOf(const platform::display::DisplayObject& o) const;
    double offsetAlong() const { return axis(xOffset_, yOffset_); }
    platform::display::DisplayObjectRef makeItem(int index, int section) const;
    void placeAt(platform::display::DisplayObject& o, double along, double across) const;
    // The layout rule from the cursor; the cursor advances past the item.
    void layOut(const platform::display::DisplayObjectRef& item, double& cursor);
    void tag(const platform::display::DisplayObject& item, int index, int section);
    Tag& tagOf(const platform::display::DisplayObject& item) { return tags_[&item]; }
    platform::display::DisplayObjectRef headerOf(int section) const;
    void rebuildPositions();
    void dispatchFocus(const platform::display::DisplayObjectRef& item, const char* phase);
    void moveAlong(const platform::display::DisplayObjectRef& o, double delta, bool animated,
                   const std::shared_ptr<int>& pending, const std::shared_ptr<std::function<void()>>& done);
    // Grows (or shrinks, for a negative amount) the hit area at its near or far end along the axis.
    void resizeHitArea(double amount, bool atNearEnd);
    std::optional<int> placeFor(int index, int section) const;
    // The insertion routine: place, insert, move the later children; then (done or animated)
    // renumber, grow the hit area and rebuild the positions, and run then.
    // place: the child position of the item whose place it takes, else after the last item.
    void insertItem(const platform::display::DisplayObjectRef& item, int index, int section, bool animated,
                    bool renumber, std::optional<int> place, std::function<void()> then);
    void prependItem(const platform::display::DisplayObjectRef& item, int index);
    void removeItem(int index, int section, bool animated, const ShrinkFunction& shrink);
    void removalStep(const platform::display::DisplayObjectRef& item, bool animated);
    void moveTo(double x, double y, bool animated);

    double centerX_ = 0, centerY_ = 0;
    ScrollOrientation orientation_;
    bool lazy_ = true;
    int lowestItemLoaded_ = 1;
    int numItemsLoaded_ = 0;
    int targetNumItems_ = 0;
    std::vector<double> itemsXPositions_, itemsYPositions_;
    double xOffset_ = 0, yOffset_ = 0;
    double headerPreviousOffSet_ = 0;
    platform::display::DisplayObjectRef focusedItem_, lastFocus_;

    bool disableFocus_ = false;
    std::optional<double> leftBorder_, rightBorder_, topBorder_, bottomBorder_;
    platform::FunctionRef itemCallback_;
    platform::display::GroupRef headerGroup_;
    std::shared_ptr<platform::display::Rect> hitArea_;
    platform::Subscription hitAreaTouch_;
    std::unordered_map<const platform::display::DisplayObject*, Tag> tags_;
    std::unordered_map<const platform::display::DisplayObject*, int> headerSections_;
    platform::TweenRef focusTween_;

    scroll_gestures::TouchState touch_;
    scroll_gestures::Glide glide_;
};

// The outer group: the list's public operations.
class ScrollList : public platform::display::Group {
  public:
    const std::shared_ptr<ScrollListGroup>& listGroup() const { return list_; }

    // The item of that absolute index (a position among the loaded items once the list is loaded
    // whole).
    void focusOnItem(int index, bool animated = false);
    // The new item takes the place of the loaded item of that index and section (or the first of
    // the next section, or goes after the last); later children move by its extent. A focus list
    // then focuses it.
    void addItemToList(int index, int section, const platform::display::DisplayObjectRef& item,
                       bool animated = false);
    void addItemToList(int index, const platform::display::DisplayObjectRef& item, bool animated = false);
    // Nothing when no loaded item has that index and section. shrink defaults to scaling the item to
    // 0 in 250 ms.
    void removeItemFromList(int index, int section, bool animated = false, ShrinkFunction shrink = {});
    void removeItemFromList(int index, bool animated = false, ShrinkFunction shrink = {});
    // The content's left and top edges to leftBorder and topBorder (those given); the right and
    // bottom edges to rightBorder and bottomBorder.
    void alignWithMinBorder();
    void alignWithMaxBorder();
    // The loaded items in display order.
    std::vector<platform::display::DisplayObjectRef> getItems() const;
    platform::display::DisplayObjectRef getFocusedItem() const { return list_->focusedItem(); }

  protected:
    ScrollList() = default;

  private:
    friend class VXScrollList;
    std::shared_ptr<ScrollListGroup> list_;
};

// The module, published as the global VXScrollList.
class VXScrollList : public platform::Object {
  public:
    static std::shared_ptr<VXScrollList> load();
    std::string typeName() const override { return "VXScrollList"; }

    // Set orientation in the record to (1, 0) or (0, 1) and build the list. A missing numItems,
    // itemCallback, centerX or centerY raises "Error: missing input arguments!".
    static std::shared_ptr<ScrollList> newHorizontalScrollList(const platform::TableRef& params);
    static std::shared_ptr<ScrollList> newVerticalScrollList(const platform::TableRef& params);
    // The positional form: the four values go into params (a new record when null) under numItems,
    // itemCallback, scrollMaskFile and disableFocus, and that record is used.
    static std::shared_ptr<ScrollList> newHorizontalScrollList(const platform::Value& numItems,
                                                               const platform::Value& itemCallback,
                                                               const platform::Value& scrollMaskFile,
                                                               platform::TableRef params,
                                                               const platform::Value& disableFocus = {});
    static std::shared_ptr<ScrollList> newVerticalScrollList(const platform::Value& numItems,
                                                             const platform::Value& itemCallback,
                                                             const platform::Value& scrollMaskFile,
                                                             platform::TableRef params,
                                                             const platform::Value& disableFocus = {});

  private:
    static std::shared_ptr<ScrollList> build(const platform::TableRef& params, ScrollOrientation orientation);
};

}  // namespace vxlibrary
