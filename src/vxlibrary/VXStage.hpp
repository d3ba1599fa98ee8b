#pragma once

// The scrolling stage: streams the items of a level larger than the screen. It keeps a buffer of
// item records (cheap descriptions of items and of the point where each is to appear) and on every
// update makes the items whose trigger rectangle has come into its insert frame and removes those
// that have left both its insert frame and its remove frame. The frames stay fixed in content
// coordinates; the stage's owner moves the stage's group, which is what brings records in and items
// out. Each change is announced as {name = "stage", phase = "add" | "remove" | "didRemove" |
// "lowBuffer", target = the stage, item} on the stage's group and then on the runtime's dispatcher.
//
// The stage calls its operations through itself (they are virtual), so a specialisation that
// replaces one (a tile grid replaces addItem, removeItem and update and builds itself with setUp;
// a game replaces finish) changes every path that uses it. Items are display objects; one that
// is not to be drawn (a placeholder) is an invisible display object whose bounds are what the
// removal test reads.
//
// Item records are tables: triggerX, triggerY (the trigger point in the group's coordinates),
// triggerWidth, triggerHeight (0 when absent), triggerTick (updates to wait once in the insert
// frame), startingTick (set by the stage), isRemovable, newItem (record -> display object, used by
// the default addItem) and whatever the item maker reads. Buffer positions count from 0 here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXMath.hpp"

namespace vxlibrary {

class ScrollingStage;

inline constexpr const char* kStageEvent = "stage";

// Called with the stage: the refill when the buffer runs low, the owner's part of finish.
using StageHook = std::function<void(ScrollingStage& stage)>;

class ScrollingStage : public platform::Object {
  public:
    ~ScrollingStage() override;
    std::string typeName() const override { return "stage"; }

    const platform::display::GroupRef& group() const { return group_; }
    // The live items, the most recently added first.
    const std::vector<platform::display::DisplayObjectRef>& items() const { return items_; }
    const std::vector<platform::display::DisplayObjectRef>& itemsToRemove() const { return itemsToRemove_; }
    // The records not yet made into items, the most recently added first.
    const std::vector<platform::TableRef>& itemParamsBuffer() const { return buffer_; }
    double tick() const { return tick_; }
    bool shouldAddItemOnUpdate() const { return shouldAddItemOnUpdate_; }
    double minimumBufferSize() const { return minimumBufferSize_; }
    double maximumBufferSize() const { return maximumBufferSize_; }
    double stageOffsetLeft() const { return insert_.left; }
    double stageOffsetRight() const { return insert_.right; }
    double stageOffsetTop() const { return insert_.top; }
    double stageOffsetBottom() const { return insert_.bottom; }
    const std::optional<double>& stageExitOffsetLeft() const { return exitLeft_; }
    const std::optional<double>& stageExitOffsetRight() const { return exitRight_; }
    const std::optional<double>& stageExitOffsetTop() const { return exitTop_; }
    const std::optional<double>& stageExitOffsetBottom() const { return exitBottom_; }
    void setAddNewItemParamsToBuffer(StageHook hook) { addNewItemParamsToBuffer_ = std::move(hook); }
    void setOnFinish(StageHook hook) { onFinish_ = std::move(hook); }
    // A configuration key the stage has no field of its own for (settings the owner reads back).
    platform::Value field(std::string_view key) const;

    // Empties the buffer, takes every key of the configuration (known ones into the stage's fields,
    // a function under addNewItemParamsToBuffer or onFinish as that hook, the rest as fields), then
    // runs updateBuffer. A known key with a value of the wrong kind raises.
    virtual void setConfiguration(const platform::TableRef& configuration);
    // One streaming pass: removals (queued, then those out of frame), the low-buffer check, then
    // insertions. Without a tick the tick goes up by 1.
    virtual void update(std::optional<double> tick = std::nullopt);
    virtual void init();
    // onFinish, then every item removed with its events and the buffer emptied; the tick stays.
    virtual void finish();
    virtual void clearBuffer();
    virtual void addParamsToBuffer(const platform::TableRef& record);
    // Nothing for a position past the end or a record that is not in the buffer.
    virtual void removeParamsFromBuffer(std::size_t position);
    virtual void removeParamsFromBuffer(const platform::TableRef& record);
    // Below minimumBufferSize records: "lowBuffer", then the refill hook.
    virtual void updateBuffer();
    // The record's newItem made with the record and put on top of the group.
    virtual platform::display::DisplayObjectRef addItem(const platform::TableRef& record);
    virtual void addItemToStage(const platform::TableRef& record);
    virtual void addItemFromBuffer(std::size_t position);
    // Asks the item to leave the display.
    virtual void removeItem(const platform::display::DisplayObjectRef& item);
    // Nothing (and no event) for an item that is not on the stage.
    virtual void removeItemFromStage(const platform::display::DisplayObjectRef& item);
    virtual void removeItemsFromStage(std::vector<platform::display::DisplayObjectRef> items);
    virtual void removeAllItemsFromStage();
    virtual void removeItemOnUpdate(const platform::display::DisplayObjectRef& item);
    // The earliest and the most recently added live items; nothing when there is none.
    virtual platform::display::DisplayObjectRef firstItem() const;
    virtual platform::display::DisplayObjectRef lastItem() const;

    // Rectangles; an infinite edge leaves the frame unbounded on that side.
    virtual VXMath::Rect getItemParamsRect(const platform::TableRef& record) const;
    virtual VXMath::Rect getInsertFrameAbsolute() const;
    virtual VXMath::Rect getInsertFrame() const;
    virtual VXMath::Rect getRemoveFrameAbsolute() const;
    virtual VXMath::Rect getRemoveFrame() const;
    virtual bool rectIsInFrame(const VXMath::Rect& rect) const;
    virtual bool rectIsOutOfFrame(const VXMath::Rect& rect) const;
    virtual bool shouldInsertItemWithParams(const platform::TableRef& record);
    virtual bool shouldRemoveItemParams(const platform::TableRef& record) const;
    virtual bool shouldRemoveItem(const platform::display::DisplayObjectRef& item) const;
    // The group's local coordinates of the content origin.
    virtual platform::display::Point getStageOffset() const;

    virtual void dispatchStageEvent(const platform::TableRef& event);
    virtual void dispatchAddItemStageEvent(const platform::display::DisplayObjectRef& item);
    virtual void dispatchRemoveItemStageEvent(const platform::display::DisplayObjectRef& item);
    virtual void dispatchDidRemoveItemStageEvent(const platform::display::DisplayObjectRef& item);
    virtual void dispatchLowBufferItemStageEvent();

  protected:
    ScrollingStage() = default;
    // What `new` does, for the stage and its specialisations once made: params {group (required),
    // configuration}; the configuration (a new one when absent, stored in params) is completed in
    // place with the module's defaults and a copy of it goes to setConfiguration.
    void setUp(const platform::TableRef& params);

  private:
    friend class VXStage;
    void dispatchItemEvent(const char* phase, const platform::display::DisplayObjectRef& item);
    VXMath::Rect toContent(const VXMath::Rect& local) const;
    VXMath::Rect toLocal(const VXMath::Rect& content) const;

    platform::display::GroupRef group_;
    std::vector<platform::display::DisplayObjectRef> items_;
    std::vector<platform::display::DisplayObjectRef> itemsToRemove_;
    std::vector<platform::TableRef> buffer_;
    double tick_ = 0;
    bool shouldAddItemOnUpdate_ = true;
    double minimumBufferSize_ = 0;
    double maximumBufferSize_ = 20;
    VXMath::Rect insert_;
    std::optional<double> exitLeft_, exitRight_, exitTop_, exitBottom_;
    StageHook addNewItemParamsToBuffer_, onFinish_;
    platform::TableRef fields_ = platform::Table::make();
};

// The module, published as the global VXStage.
class VXStage : public platform::Object {
  public:
    // The first load takes the screen's edges (the screen globals) for the default insert frame.
    static std::shared_ptr<VXStage> load();
    std::string typeName() const override { return "VXStage"; }

    // `new` of the module (the published VXStage must be loaded).
    static std::shared_ptr<ScrollingStage> newStage(const platform::TableRef& params);
    // A fresh record of the configuration defaults: shouldAddItemOnUpdate true, minimumBufferSize 0,
    // maximumBufferSize 20, the insert frame 30 units beyond each screen edge.
    platform::TableRef defaultConfiguration() const;

  private:
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

}  // namespace vxlibrary
