/*
 * Shows the theme's styles and widgets as pages, one at a time, with a title, a counter and two
 * arrows. build fills a list that pairs each page title with a function that draws the page; the
 * number of button and border pages follows from the keys in the style sheet. Arrows and page keys
 * both lead to show, which wraps the index, empties the page holder and lets the chosen function
 * draw into a new group, so a page is built anew on each visit. Startup has to run before the
 * gallery is made.
 */
#include "Galleries/StyleGallery.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Galleries/PageKeys.hpp"
#include "Galleries/StyleGalleryControls.hpp"
#include "Galleries/StyleGalleryMinigames.hpp"
#include "Startup.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/widget/PickerWheel.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUI.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Galleries {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Color;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::GroupRef;
using platform::display::Rect;
using platform::display::Text;

namespace {

constexpr double kTop = 26;     // below the page title
constexpr double kBottom = 56;  // above the arrows

// The room a page function is given, in content units. The right and bottom edges are computed
// from the stored four numbers, so they cannot disagree with them.
struct Area {
    double left, top, width, height;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    double cx() const { return left + width / 2; }
};

std::string keyText(const Value& key) {
    return key.isString() ? key.asString() : key.toString();
}

// Scales the object down (never up) to fit the box and centres it there.
void fitInto(const DisplayObjectRef& o, double cx, double cy, double w, double h) {
    // Measures the object without its own scale, because the scale set below replaces the old one.
    // The minimum of 1 keeps an object that draws nothing from causing a division by zero.
    const auto b = o->localBounds();
    const double bw = std::max(b.width(), 1.0), bh = std::max(b.height(), 1.0);
    // The 1.0 in the list is what forbids enlarging: a 200 by 50 object in a 100 by 40 box gets
    // min(1, 0.5, 0.8) = 0.5.
    const double s = std::min({1.0, w / bw, h / bh});
    // Only the sign of the old scale survives, so a mirrored object stays mirrored.
    o->setScale(s * (o->xScale() < 0 ? -1 : 1), s * (o->yScale() < 0 ? -1 : 1));
    // Centre what it draws on the box, wherever its own origin lies.
    o->setPosition(cx, cy);
    const auto drawn = o->contentBounds();
    // The object must already be in its group, since the drawn bounds are in content units and
    // have to be converted to the parent's. If it is placed at 100 and its picture turns out to be
    // centred on 130, it moves to 70. Without a parent, or with nothing drawn, its origin simply
    // stays on the middle of the box.
    if (auto parent = o->parent(); parent && !drawn.empty) {
        const auto at =
            parent->contentToLocal({(drawn.xMin + drawn.xMax) / 2, (drawn.yMin + drawn.yMax) / 2});
        if (at) o->setPosition(o->x() + cx - at->x, o->y() + cy - at->y);
    }
}

std::shared_ptr<Text> caption(const std::string& s, double size = 7) {
    auto t = Text::create(s, "", size);
    t->setFillColor(60, 60, 80);
    return t;
}

// Takes the middle of the card, while Rect::create is given the top left corner, hence the half
// sizes.
std::shared_ptr<Rect> card(double cx, double cy, double w, double h,
                           const Color& c = Color::rgba(255, 255, 255)) {
    auto r = Rect::create(cx - w / 2, cy - h / 2, w, h);
    r->setFillColor(c);
    r->setStrokeColor(190, 185, 205);
    r->setStrokeWidth(1);
    return r;
}

// The keys of a category in a fixed order: numbers first (ascending), then texts (by name).
std::vector<Value> keysOf(const TableRef& category) {
    auto keys = category->keys();
    // The text pages pick keys by their index, so the order must not depend on how the table lists
    // them. Splitting numbers from the rest first means that `<` is not asked to compare a number
    // with a text.
    std::sort(keys.begin(), keys.end(), [](const Value& a, const Value& b) {
        if (a.isNumber() != b.isNumber()) return a.isNumber();
        return a < b;
    });
    return keys;
}

// Has to be owned by a shared_ptr before build is called, because build uses shared_from_this.
// Until build has run there are no pages, so show must not be called earlier.
class Gallery : public platform::Object, public ::Game::WithContext {
  public:
    explicit Gallery(::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "styleGallery"; }

    void build(platform::Runtime& rt) {
        auto& ca = context().contentArea();
        screen_ = {ca.screenOriginX(), ca.screenOriginY(), ca.visibleWidth(), ca.visibleHeight()};
        // Needed before the page list is made, as category reads the style sheets through it.
        style_ = context().style();
        root_ = Group::create();
        root_->setName("styleGallery");
        context().stage().root()->insert(root_);
        auto background = Rect::create(screen_.left, screen_.top, screen_.width, screen_.height);
        background->setFillColor(236, 232, 244);
        root_->insert(background);
        // Sits between the background and the title for good. show changes only what is inside it,
        // so the order of the layers stays the same from page to page.
        pageHolder_ = Group::create();
        root_->insert(pageHolder_);
        title_ = Text::create("", "", 11);
        title_->setFillColor(40, 30, 70);
        root_->insert(title_);
        counter_ = caption("", 9);
        root_->insert(counter_);

        // The text ranges are half open indexes into the sorted keys, so 0 to 11 means the first
        // eleven. texts cuts them to the keys there are, and a key sorted after the first 60 would
        // need a further entry here. The functions capture a bare `this`, which holds because the
        // list is a member and only show calls it.
        makers_ = {
            {"Text styles 1 to 12", [this](Group& g, Area a) { texts(g, a, 0, 11); }},
            {"Text styles 13 to 21 and the HUD's", [this](Group& g, Area a) { texts(g, a, 11, 23); }},
            {"Named text styles (1)", [this](Group& g, Area a) { texts(g, a, 23, 37); }},
            {"Named text styles (2)", [this](Group& g, Area a) { texts(g, a, 37, 60); }},
        };
        const auto buttons = keysOf(category("buttons"));
        // Twelve keys fill the six rows of two in buttonPage. With 30 keys, from takes the values
        // 0, 12 and 24, and the last page ends at 30. The key list is captured by value because
        // this local is gone when the page is drawn.
        for (std::size_t from = 0; from < buttons.size(); from += 12) {
            const std::size_t to = std::min(buttons.size(), from + 12);
            makers_.push_back(
                {"Buttons at rest and pressed (" + std::to_string(from / 12 + 1) + ")",
                 [this, buttons, from, to](Group& g, Area a) { buttonPage(g, a, buttons, from, to); }});
        }
        makers_.push_back({"State buttons in each state", [this](Group& g, Area a) { stateButtons(g, a); }});
        const auto borders = keysOf(category("border"));
        // Two borders, each at half the screen's width, fill a page side by side. An odd last one
        // gets a page to itself.
        for (std::size_t from = 0; from < borders.size(); from += 2) {
            const std::size_t to = std::min(borders.size(), from + 2);
            makers_.push_back(
                {"Borders on the whole screen (" + std::to_string(from / 2 + 1) + ")",
                 [this, borders, from, to](Group& g, Area a) { borderPage(g, a, borders, from, to); }});
        }
        makers_.push_back({"Boxes", [this](Group& g, Area a) { boxes(g, a); }});
        makers_.push_back({"Backgrounds and gradients", [this](Group& g, Area a) { backgrounds(g, a); }});
        makers_.push_back(
            {"Header, holder, page marker, level bar", [this](Group& g, Area a) { composites(g, a); }});
        makers_.push_back({"Bubble Pop's player controls: pad and tilt", [this](Group& g, Area a) {
                               buildGameControlsPage(context(), g, a.left, a.top, a.width, a.height);
                           }});
        makers_.push_back({"Minigame kits: power bar, timed button, objectives", [this](Group& g, Area a) {
                               buildMinigameKitsPage(context(), g, a.left, a.top, a.width, a.height);
                           }});
        makers_.push_back({"Small minigame pets (tap one)", [](Group& g, Area a) {
                               buildSmallPetsPage(g, a.left, a.top, a.width, a.height);
                           }});
        makers_.push_back(
            {"Picker wheel and bitmap-font texts", [this](Group& g, Area a) { pickerAndCandy(g, a); }});

        // The gallery owns the buttons and the key subscription, so a strong pointer in their
        // handlers would form a cycle and keep it alive for good.
        auto weak = std::weak_ptr<Gallery>(std::static_pointer_cast<Gallery>(shared_from_this()));
        // Makes a release handler for one step. page_ is read when the button is released, so the
        // step starts from the page shown at that moment.
        auto turn = [weak](int by) {
            return platform::makeFunction([weak, by](const platform::Values&) {
                if (auto self = weak.lock()) self->show(self->page_ + by);
            });
        };
        // The middle of the 56 units that kBottom keeps free under the page; the counter is put at
        // the same height.
        const double y = screen_.bottom() - 28;
        previous_ = style_->newButton({.style = 8, .x = screen_.left + 36, .y = y, .onRelease = turn(-1)});
        next_ = style_->newButton({.style = 9, .x = screen_.right() - 36, .y = y, .onRelease = turn(1)});
        previous_->setName("previousPage");
        next_->setName("nextPage");
        root_->insert(previous_);
        root_->insert(next_);
        keys_ = addPageKeys(rt, [weak](int by) {
            if (auto self = weak.lock()) self->show(self->page_ + by);
        });
        // Comes last, since it needs the page list, the title and the counter.
        show(0);
    }

  private:
    TableRef category(const char* name) { return style_->getStyleSheet({}, name); }

    void show(int page) {
        const int n = static_cast<int>(makers_.size());
        // Wraps round at both ends: with 20 pages, -1 gives (-1 + 20) % 20 = 19. build adds
        // several pages unconditionally, so n is not zero here.
        page_ = ((page % n) + n) % n;
        pageHolder_->removeAll();
        auto g = Group::create();
        g->setName("page" + std::to_string(page_ + 1));
        // Inserted before the page is drawn, because fitInto measures in content units and
        // converts to the parent's, which depends on where the group hangs.
        pageHolder_->insert(g);
        // A screen of 320 by 480 leaves the page 308 by 398 units: 6 off each side, 26 at the top
        // and 56 at the bottom.
        makers_[static_cast<std::size_t>(page_)].second(
            *g, {screen_.left + 6, screen_.top + kTop, screen_.width - 12, screen_.height - kTop - kBottom});
        title_->setText(makers_[static_cast<std::size_t>(page_)].first);
        title_->setPosition(screen_.cx(), screen_.top + 12);
        counter_->setText(std::to_string(page_ + 1) + " / " + std::to_string(n));
        counter_->setPosition(screen_.cx(), screen_.bottom() - 28);
    }

    // ------------------------------------------------------------ pages

    void texts(Group& g, Area a, std::size_t from, std::size_t to) {
        auto keys = keysOf(category("text"));
        // Fewer keys than the range asks for give a shorter page, or an empty one if from is
        // already past the end.
        to = std::min(to, keys.size());
        // What the first pass measures and the second places. Two passes are needed because the
        // common factor is known only once all heights are added up.
        struct Row {
            std::shared_ptr<vxlibrary::VXText::StyledText> sample;
            std::shared_ptr<Text> caption;
            double height = 0;
        };
        // A sample wider than the room its caption leaves is made smaller; rows taller than the page
        // are all made smaller together, so every sample stays on screen and off its caption.
        std::vector<Row> rows;
        double total = 0;
        for (std::size_t i = from; i < to; ++i) {
            const Value key = keys[i];
            Row r;
            r.sample = style_->newText({.style = key, .label = "Zuu " + keyText(key) + " 0123"});
            r.caption = caption(keyText(key));
            // The 16 units are the sample's left margin of 6, the caption's right margin of 4, and
            // a gap of 6 between them.
            const double room = a.width - 16 - r.caption->width();
            if (r.sample->width() > room)
                r.sample->setScale(room / r.sample->width(), room / r.sample->width());
            // height() is multiplied by the scale to get the height after a wide sample was
            // shrunk. The 4 is padding inside the card, the 2 added to the total is the gap to the
            // next one.
            r.height = r.sample->height() * r.sample->yScale() + 4;
            total += r.height + 2;
            rows.push_back(std::move(r));
        }
        // Rows adding up to 500 on a page of 398 give 0.796. Samples, cards and gaps all take this
        // factor, otherwise the last rows would run off the page.
        const double fit = total > a.height ? a.height / total : 1.0;
        double y = a.top + 2;
        for (auto& r : rows) {
            const auto c = r.sample->fillColor();
            // The mean of the three channels decides the card's colour, so that light text stays
            // readable: (255, 255, 0) has a mean of 170 and gets the dark card.
            const bool light = (c.r + c.g + c.b) / 3 > 150;
            const double h = r.height * fit;
            if (fit < 1) r.sample->setScale(r.sample->xScale() * fit, r.sample->yScale() * fit);
            g.insert(card(a.cx(), y + h / 2, a.width, h,
                          light ? Color::rgba(90, 70, 60) : Color::rgba(255, 255, 255)));
            // With the left middle as reference point, samples of any width start on the same
            // margin; captions do the same from the right.
            r.sample->setReferencePoint(platform::display::ReferencePoint::CenterLeft);
            r.sample->setPosition(a.left + 6, y + h / 2);
            g.insert(r.sample);
            r.caption->setReferencePoint(platform::display::ReferencePoint::CenterRight);
            r.caption->setPosition(a.right() - 4, y + h / 2);
            r.caption->setFillColor(light ? Color::rgba(230, 230, 230) : Color::rgba(90, 90, 110));
            g.insert(r.caption);
            y += h + 2 * fit;
        }
    }

    // w and h are the whole cell. The card is 2 units smaller, and the object gets 8 less in width
    // and 18 less in height and sits 5 above the middle, which frees a strip for the caption. The
    // object is inserted before it is fitted because fitInto needs its parent.
    void cell(Group& g, const DisplayObjectRef& o, const std::string& label, double cx, double cy, double w,
              double h) {
        g.insert(card(cx, cy, w - 2, h - 2));
        g.insert(o);
        fitInto(o, cx, cy - 5, w - 8, h - 18);
        auto t = caption(label, 5);
        // A long key's caption shrinks to its card, so neighbouring captions never run together.
        if (const double room = w - 8; t->width() > room && t->width() > 0)
            t->setScale(room / t->width(), room / t->width());
        t->setPosition(cx, cy + h / 2 - 7);
        g.insert(t);
    }

    void buttonPage(Group& g, Area a, const std::vector<Value>& keys, std::size_t from, std::size_t to) {
        // Fits a range of at most 12 keys; more would run on below the sixth row.
        const int columns = 4, rows = 6;
        const double w = a.width / columns, h = a.height / rows;
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t k = i - from;
            const double cy = a.top + (static_cast<double>(k / 2) + 0.5) * h;
            for (int pressed = 0; pressed < 2; ++pressed) {
                // Each key takes two neighbouring columns, at rest and then pressed. The sixth
                // key, k = 5, lands in row 2, columns 2 and 3, all counted from 0.
                const double cx = a.left + (static_cast<double>((k % 2) * 2 + pressed) + 0.5) * w;
                auto b = style_->newButton({.style = keys[i], .label = labelFor(keys[i])});
                // Sets the state directly, so the pressed look shows without a touch.
                b->setPressed(pressed == 1);
                cell(g, b, keyText(keys[i]) + (pressed ? " pressed" : ""), cx, cy, w, h);
            }
        }
    }

    static std::string labelFor(const Value& key) {
        // The buttons that carry a label in the game get one here.
        if (key == Value(1) || key == Value("warningConfirmButton")) return "OK";
        if (key == Value(7)) return "FOOD";
        if (key == Value(14) || key == Value(15) || key == Value(26)) return "120";
        if (key == Value("shareButton")) return "SHARE";
        return "";
    }

    void stateButtons(Group& g, Area a) {
        // first and second are the values of the two states, firstStyle and secondStyle the button
        // styles that show them.
        struct Pair {
            const char* name;
            Value first, second, firstStyle, secondStyle;
        };
        const Pair pairs[] = {
            {"switch (3 on, 4 off)", true, false, 3, 4},
            {"unlocked / locked (22, 23)", true, false, 22, 23},
            {"unselected / selected (24, 25)", false, true, 24, 25},
            {"for sale / locked (26, 26.1)", true, false, 26, 26.1},
        };
        // The row height and the loop below are written for exactly four pairs; another pair means
        // changing both.
        const double rowH = a.height / 4, w = a.width / 2;
        for (int r = 0; r < 4; ++r) {
            const auto& p = pairs[r];
            for (int shown = 0; shown < 2; ++shown) {
                // Both columns get the same two states and differ only in the initial one, so each
                // state can be seen at rest. Only the last pair has a label, and only on its first
                // state.
                auto states = Table::list(
                    {Table::record(
                         {{"style", p.firstStyle}, {"state", p.first}, {"label", r == 3 ? "120" : ""}}),
                     Table::record({{"style", p.secondStyle}, {"state", p.second}})});
                auto sb = style_->newStateButton(
                    Table::record({{"states", states}, {"initialState", shown == 0 ? p.first : p.second}}));
                const double cx = a.left + (shown + 0.5) * w, cy = a.top + (r + 0.5) * rowH;
                // The caption reads the state back from the button instead of from the table, so
                // it shows what the button actually holds.
                cell(g, sb, std::string(p.name) + " - state " + sb->currentState().toString(), cx, cy, w,
                     rowH);
            }
        }
    }

    // Two borders a page at half size, so that at a scale of 2 every unit is a whole pixel, as
    // on the game's own screens.
    void borderPage(Group& g, Area a, const std::vector<Value>& keys, std::size_t from, std::size_t to) {
        const double scale = 0.5;
        const double w = screen_.width * scale, h = screen_.height * scale;
        for (std::size_t i = from; i < to; ++i) {
            // Rounded so that the middle falls on a whole unit. On a screen 320 wide starting at
            // 0, the two borders are centred on 80 and 240.
            const double cx = std::round(screen_.left + (static_cast<double>(i - from) + 0.5) * w);
            const double cy = std::round(a.top + 4 + h / 2);
            auto holder = Group::create();
            // Drawn at full screen size around 0, 0, the point where the border is placed too, so
            // that scaling the holder shrinks both towards the same middle.
            auto mock = Rect::create(-screen_.width / 2, -screen_.height / 2, screen_.width, screen_.height);
            mock->setFillColor(150, 200, 235);
            holder->insert(mock);
            auto border = style_->newBorder({.style = keys[i], .x = 0, .y = 0});
            holder->insert(border);
            holder->setScale(scale, scale);
            holder->setPosition(cx, cy);
            g.insert(holder);
            auto t = caption("border " + keyText(keys[i]), 9);
            t->setPosition(cx, cy + h / 2 + 10);
            g.insert(t);
        }
    }

    void boxes(Group& g, Area a) {
        const Value keys[] = {1, 2, 3, "pictureFrameBox"};
        const double w = a.width / 2, h = a.height / 2;
        for (int k = 0; k < 4; ++k) {
            // k / 2 is a whole-number division, so the four boxes fall into rows 0, 0, 1, 1 before
            // the half is added.
            const double cx = a.left + (k % 2 + 0.5) * w, cy = a.top + (k / 2 + 0.5) * h;
            // Being 24 units lower than the cell and 6 above its middle leaves the bottom strip to
            // the caption.
            auto box = style_->newBox(Table::record(
                {{"style", keys[k]}, {"x", cx}, {"y", cy - 6}, {"width", w - 10}, {"height", h - 24}}));
            g.insert(box);
            auto t = caption("box " + keyText(keys[k]), 7);
            t->setPosition(cx, cy + h / 2 - 8);
            g.insert(t);
        }
    }

    void backgrounds(Group& g, Area a) {
        auto keys = keysOf(category("background"));
        const int columns = 3;
        // The row height is fixed and not taken from the area, because the gradients follow below
        // the last row.
        const double w = a.width / columns, h = 62;
        std::size_t k = 0;
        for (const auto& key : keys) {
            const double cx = a.left + (static_cast<double>(k % columns) + 0.5) * w;
            const double cy = a.top + (static_cast<double>(k / columns) + 0.5) * h;
            auto tiled = category("background")->get(key).asTable()->get("tiled").truthy();
            // The tiled ones at the screen's width (one row), the others at a swatch's size.
            auto bg = tiled ? style_->newBackground(Table::record({{"style", key}}))
                            : style_->newBackground(
                                  Table::record({{"style", key}, {"width", w - 10}, {"height", h - 20}}));
            g.insert(card(cx, cy, w - 2, h - 2, Color::rgba(255, 255, 255)));
            // A style that yields no background still gets its card and caption, so the gap can be
            // seen and the other swatches keep their places.
            if (bg) {
                g.insert(bg);
                // Brings a tiled background, made at its own width, down to the swatch.
                fitInto(bg, cx, cy - 5, w - 10, h - 20);
            }
            auto t = caption(keyText(key), 6);
            if (const double room = w - 8; t->width() > room && t->width() > 0)
                t->setScale(room / t->width(), room / t->width());
            t->setPosition(cx, cy + h / 2 - 7);
            g.insert(t);
            ++k;
        }
        // k now holds the number of backgrounds. Seven of them in three columns fill ceil(7 / 3) =
        // 3 rows, so the gradients start 3 * 62 + 4 = 190 units below the top of the area.
        double y = a.top + std::ceil(static_cast<double>(k) / columns) * h + 4;
        // Quarters of the width give room for four gradients in the single row.
        const double gw = a.width / 4;
        int i = 0;
        for (const auto& key : keysOf(category("gradient"))) {
            const double cx = a.left + (i + 0.5) * gw;
            auto rect =
                style_->newGradient(Table::record({{"style", key}, {"width", gw - 8}, {"height", 70}}));
            g.insert(card(cx, y + 44, gw - 2, 88));
            rect->setPosition(cx, y + 40);
            g.insert(rect);
            // Cuts the first 17 characters off, so "giftShareGradient3" is shown as "3". Every key
            // in this category has to be at least that long, as substr throws when the start lies
            // past the end.
            auto t = caption(keyText(key).substr(std::string("giftShareGradient").size()), 6);
            t->setPosition(cx, y + 82);
            g.insert(t);
            ++i;
        }
    }

    // Each widget sits at a fixed distance below the top of the area, whatever its height. The
    // same distances are repeated in ys for the captions.
    void composites(Group& g, Area a) {
        auto header = style_->newHeader(Table::record(
            {{"style", "hudTitleHeader"}, {"label", "Kitchen"}, {"x", a.cx()}, {"y", a.top + 40}}));
        g.insert(header);
        auto holder =
            style_->newHolder(Table::record({{"label", "1,250"}, {"x", a.cx()}, {"y", a.top + 110}}));
        g.insert(holder);
        auto marker =
            style_->newPageMarker(Table::record({{"pageNumber", 5}, {"x", a.cx()}, {"y", a.top + 150}}));
        // Has to agree with the caption "page 3 of 5" below, which is plain text and not read from
        // the marker.
        marker->setIndex(3);
        g.insert(marker);
        auto bar = style_->newLevelBar(Table::record({{"initialLevel", 7},
                                                      {"initialPercent", 60},
                                                      {"minX", -60},
                                                      {"maxX", 0},
                                                      {"x", a.cx()},
                                                      {"y", a.top + 190}}));
        g.insert(bar);
        auto counter = style_->newUpdatableText(
            Table::record({{"style", 20}, {"value", 1234}, {"x", a.cx()}, {"y", a.top + 235}}));
        g.insert(counter);
        auto tiles = style_->newTiledImage(
            Table::record({{"image", Table::record({{"name", "coin1"},
                                                    {"imageSheet", "assets/General/General-sheet.png"},
                                                    {"sheetInfo", "assets.General.General-sheet"}})},
                           {"horizontalTiles", 4},
                           {"tileOffsetX", -10},
                           {"constrainScale", true}}));
        tiles->setPosition(a.cx(), a.top + 290);
        g.insert(tiles);
        // Maps each state's name to a frame of the sheet; initialState below is one of these
        // names, not a frame name.
        auto states = Table::make();
        states->set("front", "coin1");
        states->set("edge", "coin4");
        auto image = style_->newStateImage(Table::record({{"imageSheet", "assets/General/General-sheet.png"},
                                                          {"sheetInfo", "assets.General.General-sheet"},
                                                          {"states", states},
                                                          {"initialState", "edge"}}));
        image->setPosition(a.cx(), a.top + 345);
        g.insert(image);
        // Matched by index with ys and in the order of the widgets above. Moving a widget means
        // changing its number in ys, and adding one means extending both arrays and the loop's
        // count of 7.
        const char* notes[] = {"header hudTitleHeader",    "holder 1",
                               "page marker, page 3 of 5", "level bar at 60 %",
                               "updatable text, style 20", "tiled image, 4 tiles overlapping by 10",
                               "state image \"edge\""};
        const double ys[] = {40, 110, 150, 190, 235, 290, 345};
        for (int i = 0; i < 7; ++i) {
            auto t = caption(notes[i], 6);
            t->setReferencePoint(platform::display::ReferencePoint::CenterLeft);
            // Each caption is 22 units below its widget's own y and starts at the left edge.
            t->setPosition(a.left + 2, a.top + ys[i] + 22);
            g.insert(t);
        }
    }

    // The theme's picker wheel as a date picker (drag a column), and texts of the bitmap fonts.
    void pickerAndCandy(Group& g, Area a) {
        auto widget = vxlibrary::requireGlobalObject<platform::widget::Widget>("widget");
        auto months = Table::list({"January", "February", "March", "April", "May", "June", "July", "August",
                                   "September", "October", "November", "December"});
        // The days run to 31 whichever month is chosen, since the columns are filled independently
        // of each other.
        auto days = Table::make(), years = Table::make();
        for (int d = 1; d <= 31; ++d) days->append(Value(std::to_string(d)));
        for (int y = 2000; y <= 2030; ++y) years->append(Value(std::to_string(y)));
        // A width of 0 leaves the key out of the column's table altogether, as for the years,
        // instead of asking for a column without width.
        auto column = [](const TableRef& labels, double width, double start, const char* alignment) {
            auto c = Table::record({{"labels", labels}, {"startIndex", start}, {"alignment", alignment}});
            if (width > 0) c->set("width", width);
            return Value(c);
        };
        auto picker = widget->newPickerWheel(Table::record(
            {{"left", a.cx() - 148},
             {"top", a.top + 6},
             {"columns", Table::list({column(months, 130, 6, "left"), column(days, 60, 15, "center"),
                                      column(years, 0, 27, "center")})}}));
        picker->setName("pickerWheel");
        g.insert(picker);
        auto note = caption("picker wheel of the theme: drag or flick a column", 6);
        note->setPosition(a.cx(), a.top + 236);
        g.insert(note);

        // The fonts are 24 pixels high; shown smaller here to fit the page.
        auto ui = vxlibrary::requireGlobalObject<vxlibrary::VXUI::Module>("VXUI");
        auto candy = [&](const char* font, const std::string& text, double y, const Color& colour) {
            auto t = ui->createTextCandy(
                Table::record({{"fontName", font}, {"x", a.cx()}, {"y", y}, {"text", text}}));
            // Multiplies the scale the text came with, so anything createTextCandy has set is kept
            // in proportion.
            t->setScale(t->xScale() * 0.6, t->yScale() * 0.6);
            t->setFillColor(colour);
            g.insert(t);
        };
        // The two escaped bytes are the UTF-8 form of é, which tries a character outside ASCII.
        // The "!" also ends the second escape; a digit or a letter from a to f there would be read
        // as part of it.
        candy("kronika", "kronika: Zuu 0123 \xc3\xa9!", a.top + 256, Color::rgba(60, 40, 110));
        candy("systemBold", "systemBold: Zuu 0123 \xc3\xa9!", a.top + 276, Color::rgba(60, 40, 110));
        candy("kronika", "two lines\nof bitmap text", a.top + 306, Color::rgba(176, 51, 0));
        // Starts at minus half its size, so its middle lies on its own origin, before it is handed
        // to the button as its picture.
        auto plate = Rect::create(-60, -16, 120, 32);
        plate->setFillColor(70, 110, 190);
        plate->setStrokeColor(30, 50, 110);
        plate->setStrokeWidth(2);
        auto button = ui->newButton(Table::record({{"defaultSrc", Value(plate)},
                                                   {"text", "Bitmap button"},
                                                   {"isBitmapFont", true},
                                                   {"font", "kronika"},
                                                   {"fontScale", 0.55},
                                                   {"x", a.cx()},
                                                   {"y", a.top + 352}}));
        button->setName("bitmapButton");
        g.insert(button);
        auto candyNote = caption("bitmap texts (kronika, systemBold, two lines) and a bitmap-font button", 6);
        candyNote->setPosition(a.cx(), a.top + 378);
        g.insert(candyNote);
    }

    // Read once in build, so the layout does not follow a later change of the visible area.
    Area screen_{};
    std::shared_ptr<vxlibrary::VXStyle> style_;
    GroupRef root_, pageHolder_;
    std::shared_ptr<Text> title_, counter_;
    std::shared_ptr<platform::widget::Button> previous_, next_;
    // The title and drawing function of each page, in page order. Filled in build and only read
    // afterwards, so page numbers stay the same.
    std::vector<std::pair<std::string, std::function<void(Group&, Area)>>> makers_;
    // Index from 0; names and the counter show it plus one.
    int page_ = 0;
    platform::Subscription keys_;
};

}  // namespace

bool showStyleGallery(platform::Runtime& runtime) {
    try {
        // Comes before the gallery is made, because build takes the style from the context and the
        // last page fetches the globals "widget" and "VXUI".
        zuu::startupThrough(runtime, "widget");
        auto gallery = std::make_shared<Gallery>(::Game::Context::of(runtime));
        // Done before build; the handlers hold the gallery weakly, so it is not they that keep it
        // alive after this function returns.
        vxlibrary::publish("styleGallery", gallery);
        gallery->build(runtime);
    } catch (const std::exception& e) {
        // Covers startup, build and the first page. Later pages are drawn from the button and key
        // handlers, outside this try.
        platform::log::error(std::string("zuu: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace Galleries
