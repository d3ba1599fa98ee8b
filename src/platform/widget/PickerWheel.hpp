#pragma once

// A picker wheel of the control library: side-by-side columns of rows (texts) that a vertical drag
// turns; a flick carries a column on with friction, and every column comes to rest with one row
// centred in the selection band. Its look comes from the theme's `pickerWheel` record, which the
// parameters may override field by field:
//   width, height (the wheel), bgWidth, selectionTop, selectionHeight (the band), font, fontSize,
//   fontColor, columnColor (the rows' ground), maskFile, bgImage, overlayImage (+ overlayWidth,
//   overlayHeight), separator (+ separatorWidth), baseDir (the folder the files lie in; the
//   resource folder when absent).
// Parameters of its own: `left`, `top` (the top-left corner, 0, 0), `rowHeight` (32), and
// `columns`, a list of {labels = {texts}, width (a share of what the others leave when absent),
// startIndex (1), alignment ("center", "left", "right")}.
//
// Children, bottom to top: the backdrop, the masked group of columns (each a ground and its rows),
// the separators between columns, the overlay.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"

namespace platform::widget {

class PickerWheel : public display::Group {
  public:
    // theme: the `pickerWheel` record of the control library's theme (may be empty). Raises
    // "ERROR : widget : newPickerWheel - ..." for columns that are not a list of records with labels.
    static std::shared_ptr<PickerWheel> create(const TableRef& params, const TableRef& theme);
    ~PickerWheel() override;

    std::size_t columnCount() const { return columns_.size(); }
    // The row at rest in the band (from 1), or the row nearest to it while a column turns.
    std::size_t selectedIndex(std::size_t column) const;
    std::string selectedLabel(std::size_t column) const;
    // One record a column: {value = the label, index = the row from 1}.
    TableRef getValues() const;
    // Turns the column at once so that the row (from 1, clamped) stands in the band.
    void selectRow(std::size_t column, std::size_t index);
    // Whether a column follows a finger, glides or settles.
    bool isMoving() const;

    double wheelWidth() const { return width_; }
    double wheelHeight() const { return height_; }
    double rowHeight() const { return rowHeight_; }
    // The centre of the selection band, from the wheel's top.
    double bandCentre() const { return bandCentre_; }
    const display::GroupRef& rowsOf(std::size_t column) const;

  protected:
    PickerWheel() = default;

  private:
    struct Column {
        display::GroupRef group, rows;
        std::vector<std::string> labels;
        double left = 0, width = 0;
        double velocity = 0;  // units per ms while gliding
        bool gliding = false, settling = false;
        double settleFrom = 0, settleTo = 0, settleStart = 0;
    };

    bool onTouch(const TableRef& event);
    void onFrame();
    double offsetFor(const Column& c, std::size_t index) const;
    double topOffset(const Column& c) const { return offsetFor(c, 0); }
    double bottomOffset(const Column& c) const { return offsetFor(c, c.labels.size() - 1); }
    std::size_t nearestIndex(const Column& c) const;
    void settle(Column& c);
    void listenToFrames();

    std::vector<Column> columns_;
    double width_ = 0, height_ = 0, rowHeight_ = 32, bandCentre_ = 0;
    double lastFrame_ = 0;

    struct Sample {
        double ms, y;
    };
    struct Drag {
        int touch = 0;
        std::size_t column = 0;
        double grabY = 0, grabOffset = 0;
        std::vector<Sample> samples;
    };
    std::optional<Drag> drag_;
    Subscription touchListener_, frameListener_;
};

}  // namespace platform::widget
