#pragma once

// A vertical list of rows for a touch screen that keeps only as many row objects as fit into its
// view plus two and re-fills them as the list scrolls: a row leaving one end is filled with the next
// entry and moved to the other end. Dragging scrolls, a flick glides on with friction, the ends
// spring back, a touched row highlights after 100 ms and a tap calls onRelease. Published as the
// global VXTableView.
//
// One list scrolls at a time: the module keeps the current list (the last made by newList) and all
// the motion state. A newer list, or the current list leaving the stage, stops the per-frame steps
// and the settle tween of the old one.
//
// Positions: the list group stands at y = top; its child listItems carries the scroll offset as its
// y (0 at the start, negative toward the end). Entries stand at their own yInit inside listItems
// and have their own height (rowSize for data rows, kHeaderHeight for category headers).
//
// newList params (completed in place): data (list), default and over (a row's normal and
// highlighted background: an image file path, or a sheet frame {name, imageSheet, sheetInfo}),
// onRelease (function(touch event), required), top 20, bottom 48, offsetX 0, rowSize 60, bgWidth
// (the visible width), bgHeight (rowSize), backgroundColor {r, g, b}, callback (function(element)
// -> display object; default: the element as white bold text), cat (the element field that names
// its category), order (list of categories, extended in place), categoryBackground (unused).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformTweens.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace vxlibrary {

class VXTableView;
class TableList;

inline constexpr double kTableHeaderHeight = 24;

struct TableEntry {
    platform::Value objectData;
    std::string typeData = "data";  // "data" or "header"
    double xInit = 0, yInit = 0;
    double height = 0;
};

class TableRow : public platform::display::Group {
  public:
    std::int64_t id() const { return id_; }
    const platform::display::DisplayObjectRef& defaultImage() const { return default_; }
    const platform::display::DisplayObjectRef& overImage() const { return over_; }
    // The row callback's display object (the last child).
    platform::display::DisplayObjectRef content() const;
    bool isFocus() const { return isFocus_; }
    double top() const { return top_; }
    double bottom() const { return bottom_; }
    double offsetX() const { return offsetX_; }

  protected:
    TableRow() = default;
    friend class VXTableView;

  private:
    std::int64_t id_ = 0;
    platform::display::DisplayObjectRef default_, over_;
    platform::FunctionRef onRelease_;
    double top_ = 0, bottom_ = 0, offsetX_ = 0;
    bool isFocus_ = false;
    std::weak_ptr<TableList> list_;
    platform::Subscription touch_;
};

class TableList : public platform::display::Group {
  public:
    double top() const { return top_; }
    double bottom() const { return bottom_; }
    double rowSize() const { return rowSize_; }
    double viewSize() const { return viewSize_; }
    std::size_t numRender() const { return numRender_; }
    const std::vector<TableEntry>& itemData() const { return itemData_; }
    const platform::TableRef& renderParams() const { return renderParams_; }
    // The content group: its children are the rows, topmost first.
    const platform::display::GroupRef& listItems() const { return listItems_; }
    double listItemsYInit() const { return yInit_; }
    // The sticky category headers, in category order.
    const std::vector<platform::display::DisplayObjectRef>& c() const { return c_; }
    const platform::TweenRef& tween() const { return tween_; }
    double yVal() const { return yVal_; }
    std::shared_ptr<TableRow> row(std::size_t position) const;  // from 1
    // Total height of the entries.
    double total() const;

    // Glides to the start, then the top spring settles there; time has no effect.
    void scrollTo(double y = 0, double time = 400);
    // Selected mode for this list and every later one: a highlighted row stays highlighted.
    void enableSelected();
    // Stops the per-frame steps and the settle tween, then removes the children, last first.
    void cleanUp();

  protected:
    TableList() = default;
    friend class VXTableView;

  private:
    double top_ = 20, bottom_ = 48, rowSize_ = 60, viewSize_ = 0, yInit_ = 0, yVal_ = 0;
    std::size_t numRender_ = 0;
    std::vector<TableEntry> itemData_;
    platform::TableRef renderParams_;
    platform::display::GroupRef listItems_, headerLayer_;
    std::vector<platform::display::DisplayObjectRef> c_;
    std::vector<double> headerYInit_;
    platform::TweenRef tween_;
    std::weak_ptr<VXTableView> module_;
};

class VXTableView : public platform::Object {
  public:
    static std::shared_ptr<VXTableView> load();
    std::string typeName() const override { return "VXTableView"; }

    std::shared_ptr<TableList> newList(const platform::TableRef& params);
    // data, default, over, bgWidth, bgHeight, onRelease, top, bottom, backgroundColor, callback,
    // offsetX, id.
    std::shared_ptr<TableRow> newListItem(const platform::TableRef& params);
    // Without a row makes one from the current list's renderParams; with one, replaces only its
    // content child and its id.
    std::shared_ptr<TableRow> render(std::shared_ptr<TableRow> row, const TableEntry& entry, std::int64_t id);
    void createRender();
    void updateRender();
    void moveCat();
    static bool in_table(const platform::Value& value, const platform::TableRef& list);

    std::shared_ptr<TableList> current() const { return list_.lock(); }
    bool selectedMode() const { return selected_; }
    double velocity() const { return velocity_; }
    // Which per-frame steps run now.
    bool gliding() const { return scrollStep_.active(); }
    bool tracking() const { return trackStep_.active(); }
    bool highlighting() const { return highlightStep_.active(); }
    bool movingCategories() const { return moveCatStep_.active(); }

  private:
    friend class TableList;
    bool rowTouch(const std::shared_ptr<TableRow>& row, const platform::TableRef& event);
    void startStep(platform::Subscription& step, bool (VXTableView::*frame)(double));
    void stopSteps();
    bool scrollList(double now);
    bool trackVelocity(double now);
    bool showHighlight(double now);
    bool moveCatStep(double now);
    // The current list, when it is still on the stage; otherwise every step stops.
    std::shared_ptr<TableList> live();
    void startGlide(double now);
    void settle(TableList& list, double to);
    void cancelSettle(TableList& list);
    void refill(TableList& list, const std::shared_ptr<TableRow>& row, std::size_t entry);
    static void showOver(const platform::display::DisplayObjectRef& def,
                         const platform::display::DisplayObjectRef& over, bool on);

    std::weak_ptr<TableList> list_;
    double velocity_ = 0;
    double lastGlideTime_ = 0;
    std::optional<double> prevSampleOffset_;
    double prevSampleTime_ = 0;
    double touchStart_ = 0;
    std::weak_ptr<platform::display::DisplayObject> pendingDefault_, pendingOver_;
    std::weak_ptr<platform::display::DisplayObject> markedDefault_, markedOver_;
    bool selected_ = false;
    double startPos_ = 0, prevPos_ = 0, delta_ = 0;
    platform::Subscription moveCatStep_, scrollStep_, highlightStep_, trackStep_;
};

}  // namespace vxlibrary
