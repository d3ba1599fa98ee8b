#include "Galleries/WidgetGalleryMaps.hpp"

#include <memory>
#include <string>

#include "platform/Runtime.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXBigMapScroll.hpp"
#include "vxlibrary/VXGroupManager.hpp"
#include "vxlibrary/VXMapScroll.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Galleries::WidgetGalleryMaps {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Group;

namespace {

// Borrowed from the effects page until the maps have art of their own.
constexpr const char* kImageSheet = "assets/WidgetGallery/Effects-sheet.png";
constexpr const char* kSheetInfo = "assets.WidgetGallery.Effects-sheet";

// The frame stretched over the rectangle, or nothing when the sheet lacks it.
platform::display::DisplayObjectRef picture(const char* frame, double left, double top, double w, double h) {
    auto loaded = vxlibrary::VXUtil::newImageSheet(Value(kImageSheet), Value(kSheetInfo));
    auto img = vxlibrary::VXUtil::imageFromImageSheet(loaded.sheet, Value(kSheetInfo), Value(frame));
    if (!img) return nullptr;
    img->setReferencePoint(platform::display::ReferencePoint::TopLeft);
    img->setScale(w / img->width(), h / img->height());
    img->setPosition(left, top);
    return img;
}

constexpr int kAutoFocusFrames = 45;      // a new focus glide every 1.5 s while the page moves by itself
constexpr int kColumns = 20, kRows = 15;  // the big map's elements

// The map's window inside the page area, leaving room for the bars and the controls below.
vxlibrary::MapScrollBorders windowOf(const WidgetGalleryArea& area) {
    return {area.left, area.top, area.right() - 18, area.bottom() - 48};
}

class MapPage : public Group {
  public:
    void build(const WidgetGalleryArea& area, bool moving) {
        auto& rt = platform::Runtime::current();
        rt.input().setMultitouch(true);
        const auto w = windowOf(area);
        const double mw = (w.xMax - w.xMin) * 3, mh = (w.yMax - w.yMin) * 3;
        map_ = Group::create();
        map_->setName("map");
        insert(map_);
        auto ground = platform::display::Rect::create(w.xMin, w.yMin, mw, mh);
        ground->setFillColor(120, 180, 110);
        map_->insert(ground);
        if (auto sky = picture("sky", w.xMin, w.yMin, mw, mh / 3)) map_->insert(sky);
        if (auto hills = picture("hills", w.xMin, w.yMin + mh * 2 / 3, mw, mh / 3)) map_->insert(hills);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                if ((r + c) % 2) continue;
                auto tile =
                    platform::display::Rect::create(w.xMin + c * mw / 6, w.yMin + r * mh / 6, mw / 6, mh / 6);
                tile->setFillColor(100, 160, 95);
                map_->insert(tile);
            }
        std::weak_ptr<MapPage> weak = std::static_pointer_cast<MapPage>(self());
        for (int i = 0; i < 12; ++i) {
            auto spot = platform::display::Circle::create(w.xMin + (i % 4 + 0.5) * mw / 4,
                                                          w.yMin + (i / 4 + 0.5) * mh / 3, 22);
            spot->setName("spot" + std::to_string(i + 1));
            spot->setFillColor(230, 90, 70);
            map_->insert(spot);
            std::weak_ptr<platform::display::DisplayObject> ws = spot;
            taps_.push_back(spot->addEventListener("tap", [ws](const TableRef&) {
                if (auto s = ws.lock()) s->setFillColor(s->fillColor().r > 200 ? 250 : 230, 200, 60);
                return true;
            }));
            spots_.push_back(spot);
        }
        scroll_ = vxlibrary::VXMapScroll::addMapScrolling(map_, w, Value(), nullptr, Value(2.0), true);
        scroll_->enableBarControl();
        if (moving) {
            frames_ = rt.events().addEventListener("enterFrame", [weak](const TableRef&) {
                auto self = weak.lock();
                if (!self || self->frame_++ % kAutoFocusFrames) return false;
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
    void build(const WidgetGalleryArea& area, bool moving) {
        auto& rt = platform::Runtime::current();
        rt.input().setMultitouch(true);
        const auto w = windowOf(area);
        std::weak_ptr<BigMapPage> weak = std::static_pointer_cast<BigMapPage>(self());
        if (auto sky = picture("sky", w.xMin, w.yMin, w.xMax - w.xMin, w.yMax - w.yMin)) insert(sky);
        auto elements = Table::list({});
        const double cell = 70;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int n = r * kColumns + c;
                auto e = Table::record({{"x", w.xMin + c * cell},
                                        {"y", w.yMin + r * cell},
                                        {"width", cell - 6},
                                        {"height", cell - 6},
                                        {"isForeground", n % 7 == 0}});
                e->set("create", platform::makeFunction([n, cell](const Values&) -> Value {
                           auto o = platform::display::Rect::create(0, 0, cell - 6, cell - 6);
                           o->setReferencePoint(platform::display::ReferencePoint::TopLeft);
                           o->setName("element" + std::to_string(n + 1));
                           if (n % 7 == 0)
                               o->setFillColor(240, 170, 60);
                           else
                               o->setFillColor(80 + (n * 37) % 120, 120 + (n * 53) % 100, 200);
                           return Value(o);
                       }));
                e->set("destroy", platform::makeFunction([weak, n](const Values&) {
                           auto self = weak.lock();
                           if (!self || !self->manager_) return;
                           for (std::size_t i = 0; i < self->manager_->numChildren(); ++i)
                               if (self->manager_->child(i)->name() == "element" + std::to_string(n + 1)) {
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
        auto call = [wm, weak](bool (vxlibrary::VXGroupManager::*op)(const TableRef&)) {
            return Value(platform::makeFunction([wm, weak, op](const Values& a) -> Value {
                auto m = wm.lock();
                if (!m) return Value(false);
                const bool yes = ((*m).*op)(a.empty() || !a[0].isTable() ? nullptr : a[0].asTable());
                if (auto self = weak.lock()) self->showCount();
                return Value(yes);
            }));
        };
        scroll_ = vxlibrary::VXBigMapScroll::addMapScrolling(
            manager_, w, Table::record({}), nullptr, 2.0, call(&vxlibrary::VXGroupManager::onStartMoving),
            Value(Table::record({})), call(&vxlibrary::VXGroupManager::onMoving), Value(Table::record({})),
            call(&vxlibrary::VXGroupManager::onStopMoving), Value(Table::record({})));
        scroll_->setSize([wm] { return wm.lock() ? wm.lock()->getWidth() : 0.0; },
                         [wm] { return wm.lock() ? wm.lock()->getHeight() : 0.0; });

        count_ = platform::display::Text::create("", "", 12);
        count_->setName("liveCount");
        count_->setPosition(area.left + 60, area.bottom() - 18);
        insert(count_);
        auto button = platform::display::Rect::create(area.right() - 110, area.bottom() - 32, 104, 28);
        button->setName("focusButton");
        button->setFillColor(240, 170, 60);
        insert(button);
        auto label = platform::display::Text::create("Focus 150", "", 12);
        label->setPosition(area.right() - 58, area.bottom() - 18);
        insert(label);
        buttonTap_ = button->addEventListener("tap", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->focusOn(150);
            return true;
        });
        showCount();
        if (moving) {
            frames_ = rt.events().addEventListener("enterFrame", [weak](const TableRef&) {
                auto self = weak.lock();
                if (!self || self->frame_++ % kAutoFocusFrames) return false;
                self->focusOn((self->next_ += 97) % (kColumns * kRows));
                return false;
            });
        }
    }

  private:
    void focusOn(int index) {
        const double cell = 70;
        auto p =
            manager_->localToContent({scroll_->scrollBorders().xMin + (index % kColumns) * cell + cell / 2,
                                      scroll_->scrollBorders().yMin + (index / kColumns) * cell + cell / 2});
        scroll_->focusOnPoint(p.x, p.y);
    }
    void showCount() {
        if (count_ && manager_) count_->setText("live: " + std::to_string(manager_->liveCount()));
    }

    std::shared_ptr<vxlibrary::VXGroupManager> manager_;
    std::shared_ptr<vxlibrary::BigMapScrolling> scroll_;
    std::shared_ptr<platform::display::Text> count_;
    platform::Subscription frames_, buttonTap_;
    int frame_ = 0, next_ = 0;
};

}  // namespace

WidgetGalleryPage mapPage() {
    WidgetGalleryPage p;
    p.name = "map scroll";
    p.title = "Map scroll: drag, flick, pinch, bars";
    p.build = [](Group& into, const WidgetGalleryArea& area, bool moving) {
        auto page = std::make_shared<MapPage>();
        into.insert(page);
        page->build(area, moving);
    };
    p.images = {{kImageSheet, kSheetInfo, "sky"}, {kImageSheet, kSheetInfo, "hills"}};
    return p;
}

WidgetGalleryPage bigMapPage() {
    WidgetGalleryPage p;
    p.name = "big map";
    p.title = "Big map scroll over a group manager";
    p.build = [](Group& into, const WidgetGalleryArea& area, bool moving) {
        auto page = std::make_shared<BigMapPage>();
        into.insert(page);
        page->build(area, moving);
    };
    p.images = {{kImageSheet, kSheetInfo, "sky"}};
    return p;
}

}  // namespace Galleries::WidgetGalleryMaps
