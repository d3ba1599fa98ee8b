/*
 * Shows the widget gallery: a title, a counter, two arrows and one page at a time out of a fixed
 * list. Starting it checks the requested page name, runs the start-up, publishes the gallery
 * object and lets it build its frame. Arrow buttons, page keys and the outside call to turn pages
 * all end in the same show() step, which clears the holder and has the page's record build its
 * content anew. The remaining functions give pages a shared button look and a full-screen
 * background.
 */
#include "Galleries/WidgetGallery.hpp"

#include <algorithm>
#include <exception>

#include "Galleries/PageKeys.hpp"
#include "Galleries/WidgetGalleryAchievements.hpp"
#include "Galleries/WidgetGalleryControls.hpp"
#include "Galleries/WidgetGalleryDatabase.hpp"
#include "Galleries/WidgetGalleryDeveloper.hpp"
#include "Galleries/WidgetGalleryEffects.hpp"
#include "Galleries/WidgetGalleryLevelEditor.hpp"
#include "Galleries/WidgetGalleryLevels.hpp"
#include "Galleries/WidgetGalleryLists.hpp"
#include "Galleries/WidgetGalleryMaps.hpp"
#include "Galleries/WidgetGallerySkeleton.hpp"
#include "Startup.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Galleries {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::GroupRef;
using platform::display::Text;

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The order here sets both the turning order and the numbers in the counter.
const std::vector<WidgetGalleryPage>& widgetGalleryPages() {
    static const std::vector<WidgetGalleryPage> pages = {
        WidgetGalleryLists::page(),
        WidgetGalleryControls::page(),
        WidgetGalleryLevels::page(),
        WidgetGalleryDatabase::page(),
        WidgetGalleryMaps::mapPage(),
        WidgetGalleryMaps::bigMapPage(),
        WidgetGalleryDeveloper::page(),
        WidgetGalleryLevelEditor::page(),
        WidgetGalleryAchievements::page(),
        WidgetGallerySkeleton::page(),
        // Last: its end-to-end test reaches it with one "key left".
        WidgetGalleryEffects::page(),
    };
    return pages;
}

namespace {

constexpr const char* kButtonSheet = "assets/WidgetGallery/Effects-sheet.png";
constexpr const char* kButtonSheetInfo = "assets.WidgetGallery.Effects-sheet";
// The two margins are taken off the page's height: a screen 480 high leaves 480 - 26 - 56 = 398
// for the content.
constexpr double kTop = 26;     // below the page title
constexpr double kBottom = 56;  // above the arrows
constexpr int kPreviousStyle = 8, kNextStyle = 9;

class Gallery : public platform::Object, public ::Game::WithContext {
  public:
    explicit Gallery(::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "widgetGallery"; }

    // Separate from the constructor because it uses shared_from_this(), which needs an owning
    // shared_ptr to exist already.
    void build(platform::Runtime& rt, std::size_t first, bool moving) {
        moving_ = moving;
        // Read before the first page is built, since a page may change it; show() restores this
        // value.
        multitouch_ = context().input().multitouch();
        auto& ca = context().contentArea();
        screen_ = {ca.screenOriginX(), ca.screenOriginY(), ca.visibleWidth(), ca.visibleHeight()};
        auto style = context().style();
        root_ = Group::create();
        root_->setName("widgetGallery");
        context().stage().root()->insert(root_);
        auto background =
            platform::display::Rect::create(screen_.left, screen_.top, screen_.width, screen_.height);
        background->setFillColor(236, 232, 244);
        root_->insert(background);
        // Comes after the background and before the title and arrows, so that page content lies
        // between them.
        pageHolder_ = Group::create();
        root_->insert(pageHolder_);
        title_ = Text::create("", "", 11);
        title_->setFillColor(40, 30, 70);
        root_->insert(title_);
        counter_ = Text::create("", "", 9);
        counter_->setFillColor(60, 60, 80);
        root_->insert(counter_);

        // The callbacks hold the gallery weakly because it owns, through root_ and keys_, the
        // things that hold them.
        auto weak = std::weak_ptr<Gallery>(std::static_pointer_cast<Gallery>(shared_from_this()));
        auto turn = [weak](int by) {
            return platform::makeFunction([weak, by](const platform::Values&) {
                if (auto self = weak.lock()) self->show(self->page_ + by);
            });
        };
        const double y = screen_.bottom() - 28;
        auto previous = style->newButton(
            {.style = kPreviousStyle, .x = screen_.left + 36, .y = y, .onRelease = turn(-1)});
        auto next =
            style->newButton({.style = kNextStyle, .x = screen_.right() - 36, .y = y, .onRelease = turn(1)});
        previous->setName("previousPage");
        next->setName("nextPage");
        root_->insert(previous);
        root_->insert(next);
        // Keeping the subscription in a member ties the keys to the gallery's life.
        keys_ = addPageKeys(rt, [weak](int by) {
            if (auto self = weak.lock()) self->show(self->page_ + by);
        });
        show(static_cast<int>(first));
    }

    void turn(int by) { show(page_ + by); }

  private:
    // Accepts a page number outside the list and wraps it, so callers can simply add or subtract.
    void show(int page) {
        const auto& pages = widgetGalleryPages();
        const int n = static_cast<int>(pages.size());
        // The remainder of a negative number is negative in C++, hence the added n: with 11 pages,
        // -1 gives (-1 + 11) % 11 = 10, the last page, and 11 gives 0.
        page_ = ((page % n) + n) % n;
        // The old page is removed before the new one is built, so the two don't exist in the
        // holder together, and returning to a page starts it afresh.
        pageHolder_->removeAll();
        // Every page begins with the input as the gallery found it (the map pages turn on
        // multi-touch for their pinch).
        context().input().setMultitouch(multitouch_);
        const auto& record = pages[static_cast<std::size_t>(page_)];
        auto g = Group::create();
        g->setName(record.name);
        pageHolder_->insert(g);
        record.build(
            contextRef(), *g,
            {screen_.left + 6, screen_.top + kTop, screen_.width - 12, screen_.height - kTop - kBottom},
            moving_);
        title_->setText(record.title);
        title_->setPosition(screen_.cx(), screen_.top + 12);
        counter_->setText(std::to_string(page_ + 1) + " / " + std::to_string(n));
        counter_->setPosition(screen_.cx(), screen_.bottom() - 28);
    }

    WidgetGalleryArea screen_{};
    GroupRef root_, pageHolder_;
    std::shared_ptr<Text> title_, counter_;
    int page_ = 0;
    bool moving_ = false;
    bool multitouch_ = false;
    platform::Subscription keys_;
};

}  // namespace

// Makes a button in the gallery's own look from two frames of the effects sheet. The handler is
// moved into the button; an empty one is allowed and a release then just returns true.
std::shared_ptr<platform::widget::Button> widgetGalleryButton(const ::Game::Context& context,
                                                              const std::string& name,
                                                              const std::string& label, double x, double y,
                                                              std::function<void()> onRelease,
                                                              double fontSize) {
    auto b = context.style()->newButton(
        {.style = Table::record({{"imageSheet", kButtonSheet},
                                 {"sheetInfo", kButtonSheetInfo},
                                 {"defaultImage", "button_notpressed"},
                                 {"overImage", "button_pressed"},
                                 {"fontSize", fontSize}}),
         .label = label,
         .x = x,
         .y = y,
         .onRelease = platform::makeFunction([onRelease = std::move(onRelease)](const platform::Values&) {
             if (onRelease) onRelease();
             return Value(true);
         })});
    b->setName(name);
    return b;
}

// Puts the new group on the stage's root and not in the gallery's page holder, so turning pages
// doesn't remove it. Whoever calls this has to take it down through the returned reference.
platform::display::GroupRef newGalleryPage(const ::Game::Context& context, const std::string& name,
                                           double red, double green, double blue) {
    const auto& area = context.contentArea();
    auto page = platform::display::Group::create();
    page->setName(name);
    context.stage().root()->insert(page);
    auto background = platform::display::Rect::create(area.screenOriginX(), area.screenOriginY(),
                                                      area.visibleWidth(), area.visibleHeight());
    background->setFillColor(red, green, blue);
    page->insert(background);
    return page;
}

// Lists the same two frames that widgetGalleryButton() uses; keep them in step.
std::vector<WidgetGalleryImage> widgetGalleryButtonImages() {
    return {{kButtonSheet, kButtonSheetInfo, "button_notpressed"},
            {kButtonSheet, kButtonSheetInfo, "button_pressed"}};
}

// Finds the gallery under the name it was published with, and returns false when there is none.
bool turnWidgetGallery(const ::Game::Context& context, int by) {
    auto gallery = context.constant("widgetGallery").asObjectOf<Gallery>();
    if (!gallery) return false;
    gallery->turn(by);
    return true;
}

// The styles of the two arrows, taken from the same constants the gallery builds them with.
std::vector<Value> widgetGalleryButtonStyles() {
    return {Value(kPreviousStyle), Value(kNextStyle)};
}

// An empty page name means the first page. An unknown name is reported before the start-up runs,
// so a typing error costs nothing.
bool showWidgetGallery(platform::Runtime& runtime, const std::string& firstPage, bool moving) {
    try {
        const auto& pages = widgetGalleryPages();
        std::size_t first = 0;
        if (!firstPage.empty()) {
            auto it =
                std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.name == firstPage; });
            if (it == pages.end()) {
                platform::log::error("zuu: the widget gallery has no page '" + firstPage + "'");
                return false;
            }
            first = static_cast<std::size_t>(it - pages.begin());
        }
        // Must come before the gallery is made, whose build() takes its style and stage from the
        // context.
        zuu::startupThrough(runtime, "widget");
        auto gallery = std::make_shared<Gallery>(::Game::Context::of(runtime));
        // The gallery's callbacks hold it weakly and the local pointer ends with this function, so
        // the published reference is what keeps it alive. Publishing before build() also lets
        // turnWidgetGallery() find it while the first page is being built.
        vxlibrary::publish("widgetGallery", gallery);
        gallery->build(runtime, first, moving);
    } catch (const std::exception& e) {
        // Exceptions from the start-up or from building the first page end here as a printed error
        // and a false result.
        platform::log::error(std::string("zuu: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace Galleries
