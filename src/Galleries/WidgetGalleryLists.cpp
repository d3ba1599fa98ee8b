/*
 * Puts a page together from vxlibrary widgets that act on one another through callbacks held by
 * the page. page() hands out a build function, which makes a ListsPage, inserts it and then fills
 * it. The tab bar asks makeList() for its content, and the list made last is remembered in list_
 * so that the row taps and the button can reach it. A chosen radio button sets the level of the
 * indicator, and most actions also write to one shared status line. When the page is to move by
 * itself, an enterFrame listener feeds made-up touches to the input, so the list scrolls as it
 * would under a finger.
 */
#include "Galleries/WidgetGalleryLists.hpp"

#include <cmath>
#include <string>

#include "platform/ContentArea.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXLevelIndicator.hpp"
#include "vxlibrary/VXRadioButtons.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTabView.hpp"
#include "vxlibrary/VXTableView.hpp"

namespace Galleries::WidgetGalleryLists {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::GroupRef;
using platform::display::ReferencePoint;
using platform::display::Text;

namespace {

constexpr const char* kImageSheet = "assets/WidgetGallery/Lists-sheet.png";
constexpr const char* kSheetInfo = "assets.WidgetGallery.Lists-sheet";
// These are the frames that frame() and buttonStyle() are given further down. page() turns the
// array into the page's image list, so a name used below but left out here would be missing from
// that list.
constexpr const char* kFrames[] = {"row_default", "row_over",     "row_header", "tab_notpressed",
                                   "tab_pressed", "tab_selected", "radio_off",  "radio_off_pressed",
                                   "radio_on",    "marker_empty", "marker_full"};
constexpr int kLongEntries = 300;
// A row takes 48 and its background 44, which leaves a gap of 4 between two backgrounds, 2 above
// and 2 below each.
constexpr double kRowSize = 48, kRowHeight = 44;
// Sets the number of buttons and of indicator markers alike, so a button's index is also a level;
// the start value 3 below has to stay within 1 to 5.
constexpr int kRadioButtons = 5;
constexpr int kFlickId = 7;
// The touch itself takes frames 0 to 4 of the 45; the other 40 are left for the list to run out.
constexpr int kFlickFrames = 45;  // one flick, then its glide

TableRef frame(const char* name) {
    return Table::record({{"name", name}, {"imageSheet", kImageSheet}, {"sheetInfo", kSheetInfo}});
}

// The label has the same colour at rest and pressed, so a press shows in the image alone.
TableRef buttonStyle(const char* rest, const char* down, double fontSize, double grey) {
    return Table::record({{"imageSheet", kImageSheet},
                          {"sheetInfo", kSheetInfo},
                          {"defaultImage", rest},
                          {"overImage", down},
                          {"fontSize", fontSize},
                          {"labelColor", Table::record({{"default", Table::list({grey, grey, grey, 255})},
                                                        {"over", Table::list({grey, grey, grey, 255})}})}});
}

// Blue is set 20 above red and green: the default grey of 50 gives 50, 50, 70.
std::shared_ptr<Text> text(const std::string& s, double size, double grey = 50) {
    auto t = Text::create(s, "systemBold", size);
    t->setFillColor(grey, grey, grey + 20);
    return t;
}

class ListsPage : public Group {
  public:
    // The page must already be held by a shared pointer, since self() is turned into the weak
    // pointer for the callbacks. context_ and area_ are set first because setStatus() and
    // makeList() read them.
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        area_ = area;
        vxlibrary::VXTableView::load();
        vxlibrary::VXTabView::load();
        vxlibrary::VXRadioButtons::load();
        vxlibrary::VXLevelIndicator::load();
        // The callbacks go to widgets that the page itself owns. A shared pointer kept in one of
        // them would close a cycle and keep the page alive, so each locks this one and does
        // nothing for a page that is gone.
        std::weak_ptr<ListsPage> weak = std::static_pointer_cast<ListsPage>(self());

        // Made before the widgets, because setStatus() uses status_ without a test and their
        // callbacks call it.
        status_ = text("", 9);
        insert(status_);
        setStatus("Tap, hold or flick a row");

        auto tabs = Table::make();
        for (const char* label : {"Long list", "Groups", "Empty"})
            tabs->append(
                Table::record({{"label", label},
                               {"defaultStyle", buttonStyle("tab_notpressed", "tab_pressed", 12, 255)},
                               {"selectedStyle", buttonStyle("tab_selected", "tab_selected", 12, 255)}}));
        tabView_ = vxlibrary::VXTabView::newTabView(Table::record(
            {{"buttons", tabs},
             {"buttonOffset", Table::record({{"x", 4}, {"y", 0}})},
             {"buttonViewParams", Table::record({{"x", area.left + 4}, {"y", area.top + 2}, {"zIndex", 2}})},
             {"ignoreReferencePoint", true},
             {"contentCallback", platform::makeFunction([weak](const platform::Values& a) -> Value {
                  auto self = weak.lock();
                  // Tabs count from 1. A missing argument gives 0, which ends in the long list
                  // just as 1 does; 2 asks for the categories and 3 gets an empty value.
                  const auto index = a.empty() ? 0 : a[0].numberOr(0);
                  if (!self || index == 3) return {};
                  return Value(self->makeList(index == 2));
              })}}));
        tabView_->setName("tabView");
        insert(tabView_);

        // lowY is the height at which setStatus() puts the message, so button and message share
        // one line.
        const double keepX = area.right() - 50, lowY = area.top + 366;
        auto keep =
            context->style()->newButton({.style = buttonStyle("tab_notpressed", "tab_pressed", 10, 255),
                                         .label = "Keep mark",
                                         .x = keepX,
                                         .y = lowY,
                                         .onRelease = platform::makeFunction([weak](const platform::Values&) {
                                             auto self = weak.lock();
                                             if (!self) return Value(true);
                                             // The mode goes to the list that exists at this
                                             // moment; makeList() does not set it on the lists it
                                             // makes later.
                                             if (auto list = self->list_.lock()) list->enableSelected();
                                             self->setStatus("Selected mode on: a tapped row stays marked");
                                             return Value(true);
                                         })});
        keep->setName("selectedMode");
        insert(keep);

        auto buttons = Table::make();
        for (int i = 1; i <= kRadioButtons; ++i) {
            const std::string label = std::to_string(i);
            // Two looks for one button under the same label: the radio_on frames come first, the
            // radio_off frames second.
            buttons->append(Table::list(
                {Table::record({{"style", buttonStyle("radio_on", "radio_on", 13, 255)}, {"label", label}}),
                 Table::record(
                     {{"style", buttonStyle("radio_off", "radio_off_pressed", 13, 80)}, {"label", label}})}));
        }
        radio_ = vxlibrary::VXRadioButtons::newRadioButtons(
            Table::record({{"buttonsParams", buttons},
                           {"buttonOffset", Table::record({{"x", 56}, {"y", 0}})},
                           {"initialIndex", 3},
                           {"onSelectButton", platform::makeFunction([weak](const platform::Values& a) {
                                auto self = weak.lock();
                                // The index is the second argument; without it the level becomes
                                // 0.
                                const double index = a.size() > 1 ? a[1].numberOr(0) : 0;
                                // The radio buttons are made before the indicator, so a call that
                                // came during their construction would find indicator_ null and is
                                // passed over.
                                if (self && self->indicator_) {
                                    self->indicator_->setLevel(index);
                                    // The cast drops the decimals: to_string on the double 3 would
                                    // write 3.000000.
                                    self->setStatus("Level " + std::to_string(static_cast<int>(index)));
                                }
                            })}}));
        radio_->setName("radioButtons");
        radio_->setPosition(area.left + 42, area.top + 286);
        insert(radio_);

        auto levels = Table::make();
        for (int i = 0; i < kRadioButtons; ++i)
            levels->append(
                Table::record({{"emptyImage", frame("marker_empty")}, {"fullImage", frame("marker_full")}}));
        // The width is 56 * 4 = 224, four gaps of the radio buttons' own offset of 56, and both
        // rows start at left + 42. The start level of 3 repeats the buttons' initialIndex, so the
        // two agree before any tap.
        indicator_ = vxlibrary::VXLevelIndicator::newDiscreteIndicator(
            Table::record({{"levels", levels},
                           {"offset", Table::record({{"width", 56.0 * (kRadioButtons - 1)}})},
                           {"initialLevel", 3}}));
        indicator_->setName("levelIndicator");
        indicator_->setPosition(area.left + 42, area.top + 328);
        insert(indicator_);

        if (moving) keepFlicking();
    }

  private:
    // The anchor is the left edge, so messages of different lengths start at the same x. It needs
    // status_ and area_ to be set.
    void setStatus(const std::string& s) {
        status_->setText(s);
        status_->setReferencePoint(ReferencePoint::CenterLeft);
        status_->setPosition(area_.left + 4, area_.top + 366);
    }

    // The long list, or the list with categories, inside a clip that shows the rows of the view.
    DisplayObjectRef makeList(bool categories) {
        std::weak_ptr<ListsPage> weak = std::static_pointer_cast<ListsPage>(self());
        auto& area = context_->contentArea();
        // The view is 224 high, which shows a little over four and a half rows of 48.
        const double viewTop = area_.top + 42, viewBottom = area_.top + 266;
        auto data = Table::make();
        if (categories) {
            const char* groups[] = {"Fruit", "Toys", "Hats", "Fruit", "Plants"};
            // Five groups of eight: i = 25 gives group 25 / 8 = 3, the second "Fruit", and the
            // name "Fruit 2". The two Fruit groups are not neighbours, so their names occur twice
            // in the data.
            for (int i = 0; i < 40; ++i)
                data->append(
                    Table::record({{"name", std::string(groups[i / 8]) + " " + std::to_string(i % 8 + 1)},
                                   {"group", groups[i / 8]}}));
        } else {
            for (int i = 1; i <= kLongEntries; ++i)
                data->append(Table::record({{"name", "Entry " + std::to_string(i)}}));
        }
        // The long list's backgrounds stand centred on each row's y, as the table view places them;
        // the category list draws its own, from each row's top.
        const double shift = categories ? 0 : kRowHeight / 2 + 2;
        // The shift is 24 for the long list, half a row, and 0 for the categories.
        const double top = viewTop + shift;
        // "bottom" is a distance from the lower screen edge, chosen so that top + 224 + bottom is
        // the visible height. With a height of 480 and viewTop 82, the long list gets top 106 and
        // bottom 480 - 106 - 224 = 150. The shift thus moves the list's span without changing its
        // length.
        auto params = Table::record(
            {{"data", data},
             {"rowSize", kRowSize},
             {"top", top},
             {"bottom", area.visibleHeight() - top - (viewBottom - viewTop)},
             {"bgWidth", 300},
             {"bgHeight", kRowHeight},
             {"offsetX", area_.left + 4},
             {"callback", platform::makeFunction([context = context_, this_x = area_.left,
                                                  categories](const platform::Values& a) {
                  // The context and the left edge are captured by value, so a row can be built
                  // without reaching for the page.
                  return Value(rowContent(*context, a.empty() ? Value() : a[0], this_x, categories));
              })},
             {"onRelease", platform::makeFunction([weak](const platform::Values& a) {
                  auto self = weak.lock();
                  auto event = a.empty() ? nullptr : a[0].tableOr();
                  auto row = event ? event->get("target").asObjectOf<vxlibrary::TableRow>() : nullptr;
                  auto list = self ? self->list_.lock() : nullptr;
                  // With the page, the row or the list missing, the release is still answered with
                  // true, but no tap is counted.
                  if (!self || !row || !list) return Value(true);
                  // The count lives in the page and not in the list, so it runs on when a tab
                  // change makes a new list.
                  ++self->taps_;
                  // Row ids count from 1, the item data from 0.
                  const auto& entry = list->itemData()[static_cast<std::size_t>(row->id() - 1)];
                  // An entry is either a record with a name or a bare value, as a category header
                  // is; the bare value is reported by its own text.
                  const auto record = entry.objectData.tableOr();
                  const std::string name =
                      record ? record->get("name").stringOr("") : entry.objectData.toString();
                  self->setStatus("Tapped " + name + " (" + std::to_string(self->taps_) + " taps)");
                  return Value(true);
              })}});
        if (!categories) {
            params->set("default", frame("row_default"));
            params->set("over", frame("row_over"));
        } else {
            // Names the field of the records above that holds the group.
            params->set("cat", "group");
        }
        auto list = vxlibrary::VXTableView::load()->newList(params);
        list->setName(categories ? "categoryList" : "longList");
        // The list belongs to the clip that is returned. Once the clip is dropped, list_ locks to
        // null and the callbacks leave it alone.
        list_ = list;
        auto clip = Group::create();
        clip->setName("listClip");
        // The clip starts at viewTop and not at the shifted top: the long list's first background
        // is centred 24 below viewTop and reaches from 2 to 46, so it shows whole.
        clip->setClip(platform::display::Bounds::of(area_.left, viewTop, area_.right(), viewBottom));
        clip->insert(list);
        return clip;
    }

    // Builds one row around its own origin, which is the row's middle in the long list and the
    // row's top in the category list. An element that is not a table is taken for a category
    // header.
    static DisplayObjectRef rowContent(const ::Game::Context& context, const Value& element, double left,
                                       bool categories) {
        auto g = Group::create();
        const auto record = element.tableOr();
        // Clear, so that a touch between two backgrounds still lands on a row.
        const double height = record ? kRowSize : vxlibrary::kTableHeaderHeight;
        // In the long list the area runs from -24 to 24, in the category list from 0 to 48, so
        // neighbouring rows meet without a gap.
        auto hit = platform::display::Rect::create(left + 4, categories ? 0 : -height / 2, 300, height);
        hit->setFillColor(0, 0, 0, 0);
        g->insert(hit);
        if (!record) {
            // A category header: a strip from the row's top.
            auto strip = context.style()->newImage(frame("row_header"));
            // The position is that of the strip's centre, so half its width is added to bring its
            // left edge to left + 4.
            strip->setPosition(left + 4 + strip->width() / 2, strip->height() / 2);
            g->insert(strip);
            auto t = text(element.toString(), 11, 255);
            t->setReferencePoint(ReferencePoint::CenterLeft);
            t->setPosition(left + 14, strip->height() / 2);
            g->insert(t);
            return g;
        }
        // The middle line of the text: 0 where the row is centred on its origin, otherwise the
        // middle of the background drawn here. An image 44 high gives 2 + 22 = 24, the middle of a
        // row of 48.
        double y = 0;
        if (categories) {
            auto back = context.style()->newImage(frame("row_default"));
            back->setPosition(left + 4 + back->width() / 2, 2 + back->height() / 2);
            g->insert(back);
            y = 2 + back->height() / 2;
        }
        auto t = text(record->get("name").stringOr(""), 12);
        t->setReferencePoint(ReferencePoint::CenterLeft);
        t->setPosition(left + 16, y);
        g->insert(t);
        return g;
    }

    // For the frame benchmark: four flicks toward the end, four back, over and over.
    void keepFlicking() {
        std::weak_ptr<ListsPage> weak = std::static_pointer_cast<ListsPage>(self());
        flicks_ = context_->events().addEventListener("enterFrame", [weak](const TableRef&) {
            auto self = weak.lock();
            if (!self) return false;
            auto& input = self->context_->input();
            // step is the frame within the present flick, and the number of the flick picks the
            // direction. Frame 100 is step 10 of flick 2, toward the end; frame 200 is step 20 of
            // flick 4, going back.
            const int step = self->frames_ % kFlickFrames;
            const bool down = (self->frames_ / kFlickFrames) % 8 >= 4;
            // A flick toward the end runs from 200 up to 80, one back from 90 down to 210. Both
            // stay within the view, which spans 42 to 266 below the area's top.
            const double x = self->area_.cx(), y0 = self->area_.top + (down ? 90 : 200);
            const double dy = down ? 40 : -40;
            using platform::input::Phase;
            if (step == 0) (void)input.touch(kFlickId, Phase::Began, x, y0);
            if (step >= 1 && step <= 3) (void)input.touch(kFlickId, Phase::Moved, x, y0 + dy * step);
            // The finger lifts where the last move left it, so the release adds no distance of its
            // own. The id is the same from Began to Ended, which makes the calls one touch.
            if (step == 4) (void)input.touch(kFlickId, Phase::Ended, x, y0 + dy * 3);
            ++self->frames_;
            return false;
        });
    }

    ::Game::ContextRef context_;
    WidgetGalleryArea area_{};
    std::shared_ptr<vxlibrary::TabView> tabView_;
    std::shared_ptr<vxlibrary::RadioButtons> radio_;
    std::shared_ptr<vxlibrary::LevelIndicator> indicator_;
    std::shared_ptr<Text> status_;
    // Weak because the clip owns the list; this follows whichever list was made last.
    std::weak_ptr<vxlibrary::TableList> list_;
    int taps_ = 0;
    long frames_ = 0;
    // Stays empty unless the page was built to move by itself.
    platform::Subscription flicks_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "lists";
    p.title = "Table view, tab view, radio buttons, level indicator";
    // The page is inserted before it is built; after the call it lives on through the group it was
    // put into. Each call makes a fresh page with its own counters.
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto lists = std::make_shared<ListsPage>();
        into.insert(lists);
        lists->build(context, area, moving);
    };
    for (const char* f : kFrames) p.images.push_back({kImageSheet, kSheetInfo, f});
    return p;
}

}  // namespace Galleries::WidgetGalleryLists
