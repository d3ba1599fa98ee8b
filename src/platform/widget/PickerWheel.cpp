/*
 * Builds a wheel of label columns that turn by dragging, glide after a flick and settle on a row.
 * The selection is not stored: it is worked out from the y of a column's rows group, so whatever
 * moves that group also changes the selected row. onTouch drags one column at a time through drag_
 * and, on release, starts a glide or a settle. listenToFrames then lets onFrame move the columns
 * until isMoving is false, when the frame listener is dropped. selectedIndex and selectRow count
 * rows from 1, while offsetFor and nearestIndex count from 0.
 */
#include "platform/widget/PickerWheel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Widget.hpp"

namespace platform::widget {

namespace {

// Lets std::make_shared construct the wheel through a public implicit constructor.
struct MakePickerWheel : PickerWheel {};

// The gap between a column's edge and a left or right aligned label.
constexpr double kLabelInset = 8;
constexpr double kFlickSpeed = 0.25;  // units per ms: a faster release glides on
constexpr double kMaxSpeed = 4;       // units per ms
constexpr double kStopSpeed = 0.03;   // a glide slower than this settles
// The share of its speed a glide keeps per millisecond: after a 16 ms frame about 0.94 is left.
// From kMaxSpeed down to kStopSpeed takes about 1.2 seconds.
constexpr double kFrictionPerMs = 0.996;
constexpr double kSampleWindowMs = 100;  // the release speed is measured over the last moves
// A settle takes this long whatever the distance.
constexpr double kSettleMs = 150;

// Drag samples, frame steps and settle times all use this clock, so they can be subtracted from
// one another.
double now() {
    return Runtime::current().clock().nowMs();
}

// A field of the parameters, else of the theme.
Value field(const TableRef& params, const TableRef& theme, const char* key) {
    Value v = params->get(key);
    // Only nil falls back to the theme; a false or 0 in the parameters is kept. The theme may be
    // null.
    return v.isNil() && theme ? theme->get(key) : v;
}

// A file of the theme: below its baseDir when it gives one, else in the resource folder, in the
// variant that suits the screen.
std::shared_ptr<display::Image> themeImage(const Value& file, const Value& baseDir, double w, double h) {
    // Null here makes create leave the picture out; a missing theme picture is not an error.
    if (!file.isString() || !Files::isSafeRelativePath(file.asString())) return nullptr;
    auto& rt = Runtime::current();
    std::filesystem::path path;
    if (baseDir.isString() && !baseDir.asString().empty()) {
        path = std::filesystem::path(baseDir.asString()) / file.asString();
    } else if (auto p = rt.files().pathFor(file.asString(), Folder::Resource)) {
        path = *p;
    } else {
        return nullptr;
    }
    auto image =
        display::Image::create(display::ImageSheet::pictureFor(path, rt.contentArea().scale()), w, h);
    return image;
}

// The same lookup as themeImage, but the path is returned as found, without picking a variant for
// the screen scale.
std::optional<std::filesystem::path> themeFile(const Value& file, const Value& baseDir) {
    if (!file.isString() || !Files::isSafeRelativePath(file.asString())) return std::nullopt;
    if (baseDir.isString() && !baseDir.asString().empty())
        return std::filesystem::path(baseDir.asString()) / file.asString();
    return Runtime::current().files().pathFor(file.asString(), Folder::Resource);
}

}  // namespace

std::shared_ptr<PickerWheel> PickerWheel::create(const TableRef& params, const TableRef& theme) {
    // Without parameters the empty table fails the columns check below, so the caller gets that
    // error rather than a null access.
    auto p = params ? params : Table::make();
    // Looks and sizes go through get and may come from the theme; columns, left and top are read
    // from the parameters alone.
    auto get = [&](const char* key) { return field(p, theme, key); };
    auto columnsValue = p->get("columns");
    if (!columnsValue.isTable()) raise("widget", "newPickerWheel", "columns is not a list of columns");
    const auto& columns = columnsValue.asTable();
    // All columns are checked before anything is built, so the loops below can use asTable without
    // testing again.
    for (std::size_t i = 1; i <= columns->length(); ++i) {
        Value c = columns->at(static_cast<std::int64_t>(i));
        if (!c.isTable() || !c.asTable()->get("labels").isTable())
            raise("widget", "newPickerWheel", "column " + std::to_string(i) + " has no list of labels");
    }

    auto w = std::make_shared<MakePickerWheel>();
    w->width_ = std::max(1.0, get("width").numberOr(296));
    w->height_ = std::max(1.0, get("height").numberOr(222));
    // At least 1, because nearestIndex divides by it.
    w->rowHeight_ = std::max(1.0, get("rowHeight").numberOr(32));
    const double bandTop = get("selectionTop").numberOr(90), bandHeight = get("selectionHeight").numberOr(46);
    // The y on which the selected row is centred: 90 + 46 / 2 = 113 with the default values.
    w->bandCentre_ = bandTop + bandHeight / 2;
    const Value baseDir = get("baseDir");

    if (auto bg = themeImage(get("bgImage"), baseDir, get("bgWidth").numberOr(w->width_), w->height_)) {
        bg->setPosition(get("bgWidth").numberOr(w->width_) / 2, w->height_ / 2);
        w->insert(bg);
    }

    // Holds just the columns, so the mask or clip cuts them and leaves the background, separators
    // and overlay whole.
    auto wheel = display::Group::create();
    w->insert(wheel);
    bool masked = false;
    if (auto mask = themeFile(get("maskFile"), baseDir); mask && wheel->setMaskFile(*mask)) {
        wheel->setMaskPosition(w->width_ / 2, w->height_ / 2);
        masked = true;
    }
    // The plain rectangle stands in when no mask is given or it cannot be set; without either,
    // rows would show above and below the wheel.
    if (!masked) wheel->setClip(display::Bounds::of(0, 0, w->width_, w->height_));

    // Widths: those given, the rest shared out among the columns without one.
    const std::size_t n = columns->length();
    const double sepWidth = get("separatorWidth").numberOr(4);
    double given = 0;
    std::size_t open = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        Value cw = columns->at(static_cast<std::int64_t>(i)).asTable()->get("width");
        if (cw.isNumber() && cw.asNumber() > 0)
            given += cw.asNumber();
        else
            ++open;
    }
    // For a width of 296, separators of 4 and three columns of which one asks for 100, the other
    // two get (296 - 8 - 100) / 2 = 94 each. When the given widths already fill the wheel the
    // share is 0. The test of n keeps n - 1 from wrapping round for an empty list.
    const double share =
        open ? std::max(0.0, w->width_ - sepWidth * double(n ? n - 1 : 0) - given) / double(open) : 0;

    const std::string font = get("font").stringOr("");
    const double fontSize = get("fontSize").numberOr(14);
    const display::Color fontColor = colorOf(get("fontColor")).value_or(display::Color::rgba(0, 0, 0, 255));
    const display::Color ground =
        colorOf(get("columnColor")).value_or(display::Color::rgba(255, 255, 255, 255));
    double x = 0;
    std::vector<double> separators;
    for (std::size_t i = 1; i <= n; ++i) {
        const TableRef column = columns->at(static_cast<std::int64_t>(i)).asTable();
        Column c;
        Value cw = column->get("width");
        c.left = x;
        // The same test as in the counting loop above; if the two differed, the shares would no
        // longer add up to the wheel's width.
        c.width = cw.isNumber() && cw.asNumber() > 0 ? cw.asNumber() : share;
        const TableRef labels = column->get("labels").asTable();
        for (std::size_t r = 1; r <= labels->length(); ++r)
            c.labels.push_back(labels->at(static_cast<std::int64_t>(r)).toString());
        c.group = display::Group::create();
        // The ground belongs to the column's group and not to rows, so it stays still while the
        // labels scroll over it.
        auto rect = display::Rect::create(c.left, 0, c.width, w->height_);
        rect->setFillColor(ground);
        c.group->insert(rect);
        c.rows = display::Group::create();
        const std::string align = column->get("alignment").stringOr("center");
        for (std::size_t r = 0; r < c.labels.size(); ++r) {
            auto t = display::Text::create(c.labels[r], font, fontSize);
            t->setFillColor(fontColor);
            // The centre of row r within rows: 16, 48, 80 for a row height of 32. offsetFor relies
            // on this same layout.
            const double y = (double(r) + 0.5) * w->rowHeight_;
            if (align == "left") {
                // The anchor is set before the position, so that the position places the label's
                // edge and not its centre.
                t->setReferencePoint(display::ReferencePoint::CenterLeft);
                t->setPosition(c.left + kLabelInset, y);
            } else if (align == "right") {
                t->setReferencePoint(display::ReferencePoint::CenterRight);
                t->setPosition(c.left + c.width - kLabelInset, y);
            } else {
                t->setPosition(c.left + c.width / 2, y);
            }
            c.rows->insert(t);
        }
        c.group->insert(c.rows);
        wheel->insert(c.group);
        // The column must be in columns_ before selectRow looks it up. c is moved from here, which
        // is why its width is read back from columns_ below.
        w->columns_.push_back(std::move(c));
        // Raised to 1 while still a double, since converting a negative double to an unsigned type
        // is undefined; selectRow limits the upper end.
        const std::size_t start =
            static_cast<std::size_t>(std::max(1.0, column->get("startIndex").numberOr(1)));
        w->selectRow(i, start);
        x += w->columns_.back().width;
        // Separators stand between columns, so the last column adds none, matching the n - 1 in
        // the share above.
        if (i < n) {
            separators.push_back(x);
            x += sepWidth;
        }
    }
    // Inserted after the wheel group is complete and outside it, so they neither scroll nor get
    // masked.
    for (double sx : separators)
        if (auto sep = themeImage(get("separator"), baseDir, sepWidth, w->height_)) {
            sep->setPosition(sx + sepWidth / 2, w->height_ / 2);
            w->insert(sep);
        }
    const double ow = get("overlayWidth").numberOr(w->width_), oh = get("overlayHeight").numberOr(w->height_);
    if (auto overlay = themeImage(get("overlayImage"), baseDir, ow, oh)) {
        overlay->setPosition(w->width_ / 2, w->height_ / 2);
        w->insert(overlay);
    }
    w->setPosition(p->get("left").numberOr(0), p->get("top").numberOr(0));

    // The wheel owns the listener, so a strong pointer in it would form a cycle and the wheel
    // would never be freed.
    std::weak_ptr<PickerWheel> weak = w;
    w->touchListener_ = w->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self && self->onTouch(event);
    });
    return w;
}

PickerWheel::~PickerWheel() = default;

// Takes a column number from 1 and raises when it is out of range; selectedIndex and selectRow
// call it for this check alone.
const display::GroupRef& PickerWheel::rowsOf(std::size_t column) const {
    if (column < 1 || column > columns_.size())
        raise("widget", "pickerWheel", "no column " + std::to_string(column));
    return columns_[column - 1].rows;
}

// The y of rows that brings row index (from 0) to the band's centre. With a centre of 113 and rows
// of 32, row 0 needs 97 and row 1 needs 65: later rows need smaller offsets.
double PickerWheel::offsetFor(const Column&, std::size_t index) const {
    return bandCentre_ - (double(index) + 0.5) * rowHeight_;
}

std::size_t PickerWheel::nearestIndex(const Column& c) const {
    if (c.labels.empty()) return 0;
    // offsetFor solved for the index: at y = 70, (113 - 16 - 70) / 32 is 0.84, which rounds to row
    // 1. The clamp below gives the first or last row when the column is pulled past an end.
    const double at = std::round((bandCentre_ - rowHeight_ / 2 - c.rows->y()) / rowHeight_);
    return static_cast<std::size_t>(std::clamp(at, 0.0, double(c.labels.size() - 1)));
}

// 0 means a column without labels. While the column moves, this is the row nearest the band at
// that moment.
std::size_t PickerWheel::selectedIndex(std::size_t column) const {
    rowsOf(column);
    const auto& c = columns_[column - 1];
    return c.labels.empty() ? 0 : nearestIndex(c) + 1;
}

std::string PickerWheel::selectedLabel(std::size_t column) const {
    const std::size_t i = selectedIndex(column);
    return i ? columns_[column - 1].labels[i - 1] : std::string();
}

TableRef PickerWheel::getValues() const {
    auto out = Table::make();
    for (std::size_t i = 1; i <= columns_.size(); ++i) {
        const std::size_t index = selectedIndex(i);
        // A column without labels still adds an empty record, so the positions in the list match
        // the column numbers.
        auto record = Table::make();
        if (index) {
            record->set("value", selectedLabel(i));
            record->set("index", double(index));
        }
        out->append(Value(record));
    }
    return out;
}

// Jumps to the row without easing and stops any glide or settle. The index is clamped: with five
// labels, 0 selects the first and 9 the fifth.
void PickerWheel::selectRow(std::size_t column, std::size_t index) {
    rowsOf(column);
    auto& c = columns_[column - 1];
    c.gliding = c.settling = false;
    c.velocity = 0;
    if (c.labels.empty()) return;
    index = std::clamp<std::size_t>(index, 1, c.labels.size());
    c.rows->setY(offsetFor(c, index - 1));
}

bool PickerWheel::isMoving() const {
    // A held column counts as moving even when the finger rests, which keeps a running frame
    // listener alive until the release.
    if (drag_) return true;
    return std::any_of(columns_.begin(), columns_.end(),
                       [](const Column& c) { return c.gliding || c.settling; });
}

// Picks the row nearest to where the column is now and sets up the easing that onFrame carries
// out. A column already in place is put exactly there and does not count as moving.
void PickerWheel::settle(Column& c) {
    c.gliding = false;
    c.velocity = 0;
    if (c.labels.empty()) return;
    c.settleFrom = c.rows->y();
    c.settleTo = offsetFor(c, nearestIndex(c));
    c.settleStart = now();
    c.settling = std::fabs(c.settleTo - c.settleFrom) > 1e-9;
    if (!c.settling) c.rows->setY(c.settleTo);
}

void PickerWheel::listenToFrames() {
    if (frameListener_.active()) return;
    // Set when listening starts, so the first step covers the time since then and not the whole
    // rest before it, which would throw a glide far ahead.
    lastFrame_ = now();
    std::weak_ptr<PickerWheel> weak = std::static_pointer_cast<PickerWheel>(self());
    frameListener_ = Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef&) {
        if (auto self = weak.lock()) self->onFrame();
        return false;
    });
}

void PickerWheel::onFrame() {
    // Frames in a window come as they come: glide by the time that has passed.
    const double t = now();
    const double dt = std::max(0.0, t - lastFrame_);
    lastFrame_ = t;
    for (auto& c : columns_) {
        if (c.gliding) {
            double y = c.rows->y() + c.velocity * dt;
            // The power makes the slowing depend on time and not on the number of frames: two
            // steps of 8 ms slow a glide as much as one of 16.
            c.velocity *= std::pow(kFrictionPerMs, dt);
            const double lo = bottomOffset(c), hi = topOffset(c);
            // A glide that reaches an end is stopped there and settles, without bouncing past it.
            if (y <= lo || y >= hi) {
                c.rows->setY(std::clamp(y, lo, hi));
                settle(c);
            } else {
                c.rows->setY(y);
                if (std::fabs(c.velocity) < kStopSpeed) settle(c);
            }
        } else if (c.settling) {
            const double k = std::clamp((t - c.settleStart) / kSettleMs, 0.0, 1.0);
            // Quick at first and slowing to the end: halfway through the time, three quarters of
            // the distance is done.
            const double eased = 1 - (1 - k) * (1 - k);
            c.rows->setY(c.settleFrom + (c.settleTo - c.settleFrom) * eased);
            if (k >= 1) {
                // Sets the exact target, as the sum above may miss it by a rounding error.
                c.rows->setY(c.settleTo);
                c.settling = false;
            }
        }
    }
    // A wheel at rest does no work per frame; the next release starts listening again.
    if (!isMoving()) frameListener_.reset();
}

bool PickerWheel::onTouch(const TableRef& event) {
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(1));
    // The touch is taken into the wheel's own coordinates, in which columns, rows and offsets are
    // measured.
    const auto local = contentToLocal({event->get("x").numberOr(0), event->get("y").numberOr(0)});
    auto& input = Runtime::current().input();
    if (phase == "began") {
        if (!local || drag_ || local->x < 0 || local->y < 0 || local->x > width_ || local->y > height_)
            return false;
        std::size_t column = 0;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (local->x >= columns_[i].left && local->x <= columns_[i].left + columns_[i].width)
                column = i + 1;
        // A touch on a separator hits no column and is left to others.
        if (!column) return false;
        auto& c = columns_[column - 1];
        // Touching a turning column stops it where it is, and the drag goes on from there.
        c.gliding = c.settling = false;
        c.velocity = 0;
        // Keeps where the finger and the column started. Moves are worked out from these fixed
        // values, so the halved pace past an end does not add up from move to move.
        drag_ = Drag{id, column, local->y, c.rows->y(), {{now(), local->y}}};
        input.setFocus(self(), id);
        return true;
    }
    if (!drag_ || drag_->touch != id) return false;
    auto& c = columns_[drag_->column - 1];
    // Without a local point the last known y is used. samples is not empty: began puts one in, and
    // the trimming below stops at the sample just added.
    const double y = local ? local->y : drag_->samples.back().y;
    const double t = now();
    if (phase == "moved") {
        double offset = drag_->grabOffset + (y - drag_->grabY);
        // Past either end the column follows at half the finger's pace.
        const double lo = bottomOffset(c), hi = topOffset(c);
        // Pulled 20 past the end, the column goes 10.
        if (offset > hi) offset = hi + (offset - hi) / 2;
        if (offset < lo) offset = lo + (offset - lo) / 2;
        c.rows->setY(offset);
        drag_->samples.push_back({t, y});
        while (t - drag_->samples.front().ms > kSampleWindowMs) drag_->samples.erase(drag_->samples.begin());
        return true;
    }
    // Ended or cancelled: a quick flick glides on, anything else settles on the nearest row.
    // The speed over the moves of the last moment: a finger that stood still before lifting has none.
    double speed = 0;
    // Uses the oldest sample within the window: 40 units in 80 ms give 0.5, which is above
    // kFlickSpeed and glides. Samples of the same instant are passed over, as they would divide by
    // zero. A cancelled touch keeps speed 0 and settles.
    if (phase == "ended")
        for (const auto& s : drag_->samples)
            if (t > s.ms && t - s.ms <= kSampleWindowMs) {
                speed = std::clamp((y - s.y) / (t - s.ms), -kMaxSpeed, kMaxSpeed);
                break;
            }
    input.setFocus(nullptr, id);
    // c refers into columns_, not into drag_, so it stays valid after this.
    drag_.reset();
    // A column released beyond an end goes back by settling, even after a fast flick.
    const bool inside = c.rows->y() <= topOffset(c) && c.rows->y() >= bottomOffset(c);
    if (std::fabs(speed) >= kFlickSpeed && inside) {
        c.gliding = true;
        c.velocity = speed;
    } else {
        settle(c);
    }
    // Needed for a glide and a settle alike, as onFrame does the moving. If settle had nothing to
    // do, the first frame drops the listener again.
    listenToFrames();
    return true;
}

}  // namespace platform::widget
