/*
 * Builds two pages that scroll a map inside a masked window. The first moves one group, three
 * times the window's size, that holds a picture and spots to tap. The second scrolls a grid of
 * elements which a group manager creates and destroys through functions stored with each element,
 * and the scroller reports its movement to that manager through wrapped callbacks. Both take their
 * window from windowOf() and their mask from maskOf(), and both can glide from target to target by
 * a frame counter. In each, the page is inserted first and built after, and the scroller is made
 * once the group it moves exists.
 */
#include "Galleries/WidgetGalleryMaps.hpp"

#include <memory>
#include <string>

#include "platform/ContentArea.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXBigMapScroll.hpp"
#include "vxlibrary/VXGroupManager.hpp"
#include "vxlibrary/VXMapScroll.hpp"

namespace Galleries::WidgetGalleryMaps {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Group;

namespace {

// The pages' own pictures (assets/art/WidgetGallery/Maps.json).
constexpr const char* kMap = "assets/WidgetGallery/Maps/map.png";
constexpr const char* kMask = "assets/WidgetGallery/Maps/map_mask.png";
// The tracks and the arrow are used by barsOf(), which serves the big map; the first page does not
// list them among its files.
constexpr const char* kTrackBottom = "assets/WidgetGallery/Maps/bar_track_bottom.png";
constexpr const char* kTrackSide = "assets/WidgetGallery/Maps/bar_track_side.png";
constexpr const char* kArrow = "assets/WidgetGallery/Maps/bar_arrow.png";
constexpr double kArrowSize = 16, kTrackThickness = 10;

// The picture stretched over the rectangle, or nothing when it is missing.
platform::display::DisplayObjectRef picture(const ::Game::Context& context, const char* file, double left,
                                            double top, double w, double h) {
    auto path = context.files().pathFor(file, platform::Folder::Resource);
    if (!path) return nullptr;
    // The picture is stretched to w by h whatever its own proportions are.
    auto img = platform::display::Image::create(
        platform::display::ImageSheet::pictureFor(*path, context.contentArea().scale()), w, h);
    // Set before the position, so that left and top mean the picture's upper left corner.
    img->setReferencePoint(platform::display::ReferencePoint::TopLeft);
    img->setPosition(left, top);
    return img;
}

constexpr int kAutoFocusFrames = 45;      // a new focus glide every 1.5 s while the page moves by itself
// 20 * 15 = 300 elements, numbered from 0 to 299 row by row.
constexpr int kColumns = 20, kRows = 15;  // the big map's elements
// Element numbers from 0. With 20 columns, 150 is column 10 in row 7 and 30 is column 10 in row 1,
// so the glide between them runs straight up or down over six rows.
constexpr int kFocusTargets[] = {150, 30};

// The map's window inside the page area, leaving room for the bars and the controls below.
vxlibrary::MapScrollBorders windowOf(const WidgetGalleryArea& area) {
    // Leaves 18 free on the right and 48 below: an area of 320 by 400 gives a window of 302 by
    // 352. The big map's texts and buttons are placed within those lower 48.
    return {area.left, area.top, area.right() - 18, area.bottom() - 48};
}

// Tracks of the pages' own art under both bars, and the round arrow on each slider.
TableRef barsOf(const vxlibrary::MapScrollBorders& w) {
    // Each track is as long as the window's side it runs along, so the bars follow a change in
    // windowOf().
    return Table::record(
        {{"customArrow", Table::record({{"file", kArrow}, {"width", kArrowSize}, {"height", kArrowSize}})},
         {"bottomBarBG",
          Table::record({{"file", kTrackBottom}, {"width", w.xMax - w.xMin}, {"height", kTrackThickness}})},
         {"sideBarBG",
          Table::record({{"file", kTrackSide}, {"width", kTrackThickness}, {"height", w.yMax - w.yMin}})}});
}

// The window has rounded corners: the map is masked to it.
TableRef maskOf(const vxlibrary::MapScrollBorders& w) {
    // The mask is placed by its centre, the midpoint of the window: borders 0 and 302 give 151.
    return Table::record(
        {{"maskFile", kMask}, {"centerX", (w.xMin + w.xMax) / 2}, {"centerY", (w.yMin + w.yMax) / 2}});
}

class MapPage : public Group {
  public:
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        // Pinching takes two touches at once, so multitouch has to be on.
        context->input().setMultitouch(true);
        const auto w = windowOf(area);
        // The map is three times the window both ways, so a window of 302 by 352 gets a map of 906
        // by 1056.
        const double mw = (w.xMax - w.xMin) * 3, mh = (w.yMax - w.yMin) * 3;
        map_ = Group::create();
        map_->setName("map");
        insert(map_);
        // Lies under the picture and fills the same rectangle, so the map keeps its size and a
        // ground colour when the picture cannot be found.
        auto ground = platform::display::Rect::create(w.xMin, w.yMin, mw, mh);
        ground->setFillColor(120, 180, 110);
        map_->insert(ground);
        if (auto land = picture(*context, kMap, w.xMin, w.yMin, mw, mh)) map_->insert(land);
        std::weak_ptr<MapPage> weak = std::static_pointer_cast<MapPage>(self());
        for (int i = 0; i < 12; ++i) {
            // Four columns by three rows, each spot in the middle of its field. i / 4 is an
            // integer division, so i = 6 is column 2, row 1; on a map of 906 by 1056 it stands
            // 566.25 right of and 528 below the corner.
            auto spot = platform::display::Circle::create(w.xMin + (i % 4 + 0.5) * mw / 4,
                                                          w.yMin + (i / 4 + 0.5) * mh / 3, 22);
            spot->setName("spot" + std::to_string(i + 1));
            spot->setFillColor(230, 90, 70);
            map_->insert(spot);
            // The listener sits on the spot itself; a shared pointer in it would make the spot
            // keep itself alive.
            std::weak_ptr<platform::display::DisplayObject> ws = spot;
            taps_.push_back(spot->addEventListener("tap", [ws](const TableRef&) {
                if (auto s = ws.lock()) s->setFillColor(s->fillColor().r > 200 ? 250 : 230, 200, 60);
                return true;
            }));
            spots_.push_back(spot);
        }
        // Comes after the map is filled, and before the frame listener, which uses scroll_ without
        // a test.
        scroll_ = vxlibrary::VXMapScroll::addMapScrolling(map_, w, Value(), maskOf(w), Value(2.0), true);
        scroll_->enableBarControl();
        if (moving) {
            frames_ = context->events().addEventListener("enterFrame", [weak](const TableRef&) {
                auto self = weak.lock();
                // The counter is raised after it is read, so the first glide starts on the very
                // first frame and the next ones on frames 45, 90 and so on.
                if (!self || self->frame_++ % kAutoFocusFrames) return false;
                // next_ keeps growing and is wrapped here: after the twelfth spot the thirteenth
                // glide goes to the first again.
                const auto& spot =
                    self->spots_[static_cast<std::size_t>(self->next_++) % self->spots_.size()];
                self->scroll_->focusOnItem(*spot);
                return false;
            });
        }
    }

  private:
    std::shared_ptr<Group> map_;
    std::vector<platform::display::DisplayObjectRef> spots_;
    std::shared_ptr<vxlibrary::MapScrolling> scroll_;
    std::vector<platform::Subscription> taps_;
    platform::Subscription frames_;
    int frame_ = 0, next_ = 0;
};

class BigMapPage : public Group {
  public:
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context->input().setMultitouch(true);
        const auto w = windowOf(area);
        std::weak_ptr<BigMapPage> weak = std::static_pointer_cast<BigMapPage>(self());
        // Inserted into the page and not into the manager, so it lies still behind the elements
        // while they scroll over it.
        if (auto land = picture(*context, kMap, w.xMin, w.yMin, w.xMax - w.xMin, w.yMax - w.yMin))
            insert(land);
        auto elements = Table::list({});
        // The pitch of the grid, with 6 of it left as a gap, so an element is 64 wide. focusOn()
        // has its own copy of this number, and the two must agree or the focus lands beside the
        // element.
        const double cell = 70;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Row 7, column 10 gives 7 * 20 + 10 = 150; focusOn() takes the number apart the
                // same way.
                const int n = r * kColumns + c;
                auto e = Table::record({{"x", w.xMin + c * cell},
                                        {"y", w.yMin + r * cell},
                                        {"width", cell - 6},
                                        {"height", cell - 6},
                                        {"isForeground", n % 7 == 0}});
                e->set("create", platform::makeFunction([n, cell](const Values&) -> Value {
                           // Made at 0, 0 without regard to the grid; the place is in the record's
                           // x and y, which count from the cell's upper left corner like the
                           // reference point set next.
                           auto o = platform::display::Rect::create(0, 0, cell - 6, cell - 6);
                           o->setReferencePoint(platform::display::ReferencePoint::TopLeft);
                           // Names count from 1, so number 150 is called element151. The destroy
                           // function finds the object by this name, so both must form it alike.
                           o->setName("element" + std::to_string(n + 1));
                           // The elements marked isForeground, every seventh from 0, are orange.
                           // The others take their colour from n alone, so one that is made again
                           // looks as before: n = 10 gives 80 + 370 % 120 = 90 and 120 + 530 % 100
                           // = 150.
                           if (n % 7 == 0)
                               o->setFillColor(240, 170, 60);
                           else
                               o->setFillColor(80 + (n * 37) % 120, 120 + (n * 53) % 100, 200);
                           return Value(o);
                       }));
                e->set("destroy", platform::makeFunction([weak, n](const Values&) {
                           auto self = weak.lock();
                           // manager_ is set once create() has returned, so a call during that
                           // time finds it null and does nothing.
                           if (!self || !self->manager_) return;
                           for (std::size_t i = 0; i < self->manager_->numChildren(); ++i)
                               if (self->manager_->child(i)->name() == "element" + std::to_string(n + 1)) {
                                   // The loop has to end here, as the removal changes the children
                                   // it is walking through.
                                   self->manager_->child(i)->removeSelf();
                                   return;
                               }
                       }));
                elements->append(Value(e));
            }
        manager_ = vxlibrary::VXGroupManager::create(Table::record({{"elements", elements}}));
        manager_->setName("groupManager");
        insert(manager_);
        std::weak_ptr<vxlibrary::VXGroupManager> wm = manager_;
        // Wraps one of the manager's three movement methods as a function value for the scroller.
        // It holds weak pointers, since the page owns the scroller and the manager, and a shared
        // one would lead back to its owner.
        auto call = [wm, weak](bool (vxlibrary::VXGroupManager::*op)(const TableRef&)) {
            return Value(platform::makeFunction([wm, weak, op](const Values& a) -> Value {
                auto m = wm.lock();
                if (!m) return Value(false);
                // While held, the moving step answers nothing, and the map stays where it is.
                if (auto self = weak.lock();
                    self && self->held_ && op == &vxlibrary::VXGroupManager::onMoving)
                    return Value();
                // The method gets the first argument if it is a table, otherwise null.
                const bool yes = ((*m).*op)(a.empty() || !a[0].isTable() ? nullptr : a[0].asTable());
                // The manager may have made or dropped elements in this step, so the count is
                // written anew after each one.
                if (auto self = weak.lock()) self->showCount();
                return Value(yes);
            }));
        };
        // The callbacks go in as start, moving and stop, each followed by its own empty parameter
        // table.
        scroll_ = vxlibrary::VXBigMapScroll::addMapScrolling(
            manager_, w, barsOf(w), maskOf(w), 2.0, call(&vxlibrary::VXGroupManager::onStartMoving),
            Value(Table::record({})), call(&vxlibrary::VXGroupManager::onMoving), Value(Table::record({})),
            call(&vxlibrary::VXGroupManager::onStopMoving), Value(Table::record({})));
        // Given as functions and not as numbers, so the size is read from the manager when it is
        // asked for; without a manager it is 0.
        scroll_->setSize([wm] { return wm.lock() ? wm.lock()->getWidth() : 0.0; },
                         [wm] { return wm.lock() ? wm.lock()->getHeight() : 0.0; });

        count_ = platform::display::Text::create("", "", 12);
        count_->setFillColor(40, 30, 70);
        count_->setName("liveCount");
        count_->setPosition(area.left + 60, area.bottom() - 18);
        insert(count_);
        auto button = platform::display::Rect::create(area.right() - 110, area.bottom() - 32, 104, 28);
        button->setName("focusButton");
        button->setFillColor(240, 170, 60);
        insert(button);
        focusLabel_ = platform::display::Text::create("", "", 12);
        // The middle of the button: it is 104 wide from right - 110, so its centre is at right -
        // 58, and 28 high from bottom - 32, so at bottom - 18. The label of the hold button is
        // centred in the same way.
        focusLabel_->setPosition(area.right() - 58, area.bottom() - 18);
        insert(focusLabel_);
        focusStatus_ = platform::display::Text::create("", "", 10);
        focusStatus_->setName("focusStatus");
        focusStatus_->setFillColor(40, 30, 70);
        focusStatus_->setPosition(area.cx(), area.bottom() - 40);
        insert(focusStatus_);
        // Has to follow the creation of focusLabel_, which it uses without a test.
        showFocusTarget();
        // Each tap glides to the next of two elements; a tap during a glide cancels it.
        buttonTap_ = button->addEventListener("tap", [weak](const TableRef&) {
            if (auto self = weak.lock()) {
                // The turn is raised before the label is written, so the label names the next
                // target: the first tap glides to 150 and the label changes to "Focus 30".
                const int target = kFocusTargets[self->focusTurn_++ % 2];
                self->showFocusTarget();
                self->focusOn(target, true);
            }
            return true;
        });
        auto hold = platform::display::Rect::create(area.right() - 170, area.bottom() - 32, 54, 28);
        hold->setName("holdButton");
        hold->setFillColor(150, 150, 170);
        insert(hold);
        holdLabel_ = platform::display::Text::create("Hold", "", 12);
        holdLabel_->setPosition(area.right() - 143, area.bottom() - 18);
        insert(holdLabel_);
        holdTap_ = hold->addEventListener("tap", [weak](const TableRef&) {
            if (auto self = weak.lock()) {
                // Holding stops the moving step alone; start and stop still reach the manager.
                self->held_ = !self->held_;
                self->holdLabel_->setText(self->held_ ? "Held" : "Hold");
            }
            return true;
        });
        showCount();
        if (moving) {
            frames_ = context->events().addEventListener("enterFrame", [weak](const TableRef&) {
                auto self = weak.lock();
                if (!self || self->frame_++ % kAutoFocusFrames) return false;
                // 97 and 300 have no common factor, so the glides go 97, 194, 291, 88 and reach
                // all 300 elements before one comes up again.
                self->focusOn((self->next_ += 97) % (kColumns * kRows));
                return false;
            });
        }
    }

  private:
    // Turns an element's number into the middle of its cell and glides there. Number 150 gives 10
    // * 70 + 35 = 735 and 7 * 70 + 35 = 525 from the window's corner. That point is in the
    // manager's own coordinates, so it is converted to content coordinates, which take in how far
    // the map has been moved.
    void focusOn(int index, bool reported = false) {
        const double cell = 70;
        auto p =
            manager_->localToContent({scroll_->scrollBorders().xMin + (index % kColumns) * cell + cell / 2,
                                      scroll_->scrollBorders().yMin + (index / kColumns) * cell + cell / 2});
        // Stays empty for the glides the page starts by itself, so these leave the status text
        // untouched.
        vxlibrary::MapScrolling::FocusCallback done;
        if (reported) {
            std::weak_ptr<platform::display::Text> status = focusStatus_;
            // Written before the glide is started, so that the closing message can never be
            // overwritten by this one.
            focusStatus_->setText("Focus on " + std::to_string(index) + " under way");
            done = [status, index](const TableRef& result) {
                if (auto s = status.lock())
                    s->setText("Focus on " + std::to_string(index) +
                               (result && result->get("cancelled").truthy() ? " cancelled" : " ended"));
            };
        }
        scroll_->focusOnPoint(p.x, p.y, std::move(done));
    }
    void showFocusTarget() { focusLabel_->setText("Focus " + std::to_string(kFocusTargets[focusTurn_ % 2])); }
    void showCount() {
        // The scroller gets callbacks that lead here before the label is made, hence the test for
        // count_.
        if (count_ && manager_) count_->setText("live: " + std::to_string(manager_->liveCount()));
    }

    std::shared_ptr<vxlibrary::VXGroupManager> manager_;
    std::shared_ptr<vxlibrary::BigMapScrolling> scroll_;
    std::shared_ptr<platform::display::Text> count_, holdLabel_, focusLabel_, focusStatus_;
    // Counts the taps on the focus button; its remainder by 2 is the target that the label names
    // and the next tap takes.
    int focusTurn_ = 0;
    platform::Subscription frames_, buttonTap_, holdTap_;
    // Switched by the hold button and read by the wrapper around onMoving.
    bool held_ = false;
    int frame_ = 0, next_ = 0;
};

}  // namespace

WidgetGalleryPage mapPage() {
    WidgetGalleryPage p;
    p.name = "map scroll";
    p.title = "Map scroll: drag, flick, pinch, bars";
    // The local pointer ends with the call, and the group it was inserted into keeps the page.
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto page = std::make_shared<MapPage>();
        into.insert(page);
        page->build(context, area, moving);
    };
    p.files = {kMap, kMask};
    return p;
}

WidgetGalleryPage bigMapPage() {
    WidgetGalleryPage p;
    p.name = "big map";
    p.title = "Big map scroll over a group manager";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto page = std::make_shared<BigMapPage>();
        into.insert(page);
        page->build(context, area, moving);
    };
    // Three files more than the first page, for the tracks and the arrow that barsOf() names.
    p.files = {kMap, kMask, kTrackBottom, kTrackSide, kArrow};
    return p;
}

}  // namespace Galleries::WidgetGalleryMaps
