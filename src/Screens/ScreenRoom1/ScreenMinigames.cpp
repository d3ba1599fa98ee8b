#include "Screens/ScreenRoom1/ScreenMinigames.hpp"

#include <algorithm>
#include <cmath>

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Utils/Utils.hpp"
#include "platform/Clock.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

// Small enough that the tallest icon stays clear of the label under it.
constexpr double kIconScale = 0.72;
// The list's buttons stand 132 apart in a row (128 wide cells, 4 apart). A page is one row: its
// buttons' height and what the gap between their faces leaves after the list's own gap, so the rows
// stand as far apart as the columns and no empty band parts them.
constexpr double kCellWidth = 128, kCellGap = 4;
// The style sheet's own gap between a vertical list's items (its table view style 3).
constexpr double kListGap = 10;
// Where the list shows from: the title ribbon's and the close button's lower edge.
constexpr double kListTop = 112;
// The first row's centre, far enough under the title ribbon that its NEW badges stay clear of it.
constexpr double kFirstRowY = 170;
// The NEW picture is a 150 x 125 canvas drawn about its centre with its 42 x 30 badge 104 units in
// and 4 down. The badge is set over the button's upper right corner, 6 units out to the right and
// 12 up, as a sticker, clear of the label.
constexpr double kBadgeOut = 6, kBadgeUp = 12;
constexpr double kBadgeWidth = 42, kBadgeLeft = 104, kBadgeTop = 4, kCanvasWidth = 150, kCanvasHeight = 125;

double screen(const ::Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

vxlibrary::ImageParams minigamesFrame(const ::Game::Context& context, const char* name) {
    const std::string folder = context.constant("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = context.constant("minigamesResourcesPath").stringOr("assets.Minigames.");
    return {
        .name = name, .imageSheet = folder + "Minigames-sheet.png", .sheetInfo = path + "Minigames-sheet"};
}

}  // namespace

void ScreenMinigames::createScene(const TableRef& event) {
    TableRef params = (*event)["params"].tableOr(Table::make());
    callbacks_ = (*params)["overlayEndedCallbacksReference"].tableOr();
    // The header bar shows the view's name as its title.
    view()->setName("Minigames");
    data_ = MinigamesData::load();
    auto style = context().style();
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);
    const double sw = screen(context(), "screenWidth", 320), sh = screen(context(), "screenHeight", 480);
    const double top = screen(context(), "screenTop", 0), right = screen(context(), "screenRight", 320);

    const std::string folder = context().constant("generalResourcesFolder").stringOr("assets/General/");
    const std::string path = context().constant("generalResourcesPath").stringOr("assets.General.");
    auto background = style->newImage(
        {.name = "bg_menus", .imageSheet = folder + "Tiles-sheet.png", .sheetInfo = path + "Tiles-sheet"});
    background->setScale(sw / background->width(), sh / background->height());
    background->setPosition(cx, cy);
    view()->insert(background);

    const auto& entries = data_->minigamesSelectionData();
    const std::size_t pages = (entries.size() + kPerPage - 1) / kPerPage;
    // The buttons' face, as the style sheet draws it.
    const auto face = style->newButton({.style = 7, .label = ""})->contentBounds();
    const double buttonWidth = face.empty ? kCellWidth : face.width();
    const double buttonHeight = face.empty ? 112 : face.height();
    const double rowGap = std::max(0.0, kCellWidth + kCellGap - buttonWidth);
    for (std::size_t p = 0; p < pages; ++p) {
        PageDescription page{2,
                             1,
                             2 * (kCellWidth + kCellGap),
                             buttonHeight + std::max(0.0, rowGap - kListGap),
                             kCellWidth,
                             buttonHeight,
                             -64,
                             kCellGap,
                             0,
                             kCellGap,
                             {}};
        for (std::size_t i = p * kPerPage; i < std::min(entries.size(), (p + 1) * kPerPage); ++i)
            page.items.push_back(&entries[i]);
        pages_.push_back(std::move(page));
    }

    // The list module's lists are what the style sheet's table views build.
    (void)vxlibrary::VXScrollList::load();
    std::weak_ptr<ScreenMinigames> weak = std::static_pointer_cast<ScreenMinigames>(selfScene());
    auto itemCallback = platform::makeFunction([weak](const Values& args) -> Value {
        auto s = weak.lock();
        if (!s || args.empty()) return Value();
        return Value(s->newTableViewItem(static_cast<int>(args[0].numberOr(1))));
    });
    // The list centres its first page on (x, y): it stands under the header bar and the close button
    // and the list runs down from it.
    tableView_ = style->newTableView(Table::record({{"style", 3},
                                                    {"numItems", static_cast<double>(pages_.size())},
                                                    {"itemCallback", Value(itemCallback)},
                                                    {"disableFocus", true},
                                                    {"x", cx},
                                                    {"y", top + kFirstRowY}}));
    // Rows scrolled up are cut below the header's title ribbon and the close button beside it.
    auto clip = platform::display::Group::create();
    clip->setName("listClip");
    clip->setClip(
        platform::display::Bounds::of(screen(context(), "screenLeft", 0), top + kListTop, right, top + sh));
    clip->insert(tableView_);
    view()->insert(clip);

    close_ = style->newButton({.style = 6, .onRelease = platform::makeFunction([weak](const Values&) {
                                               if (auto s = weak.lock()) s->closeButtonEvent();
                                               return Value(true);
                                           })});
    close_->setPosition(right - close_->width() / 2 - 3, top + close_->height() / 2 + 59);
    view()->insert(close_);
    backKeyListener_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->closeButtonEvent();
    });
}

DisplayObjectRef ScreenMinigames::newTableViewItem(int n) {
    auto group = platform::display::Group::create();
    if (n < 1 || n > static_cast<int>(pages_.size())) return group;
    const PageDescription& page = pages_[static_cast<std::size_t>(n - 1)];
    auto style = context().style();
    // The page's own size about its rows and columns, so pages stand a page apart and in line
    // whatever their icons and badges cover (the list places a page by the middle of its bounds).
    const double across = page.xInitial + (page.columns - 1) * (page.itemWidth + page.xOffset) / 2;
    const double rows = page.rows * page.itemHeight + (page.rows - 1) * page.yOffset;
    const double down = page.yInitial - page.itemHeight / 2 + rows / 2;
    auto frame = platform::display::Rect::create(across - page.width / 2, down - page.height / 2, page.width,
                                                 page.height);
    frame->setVisible(false);
    group->insert(frame);
    std::weak_ptr<ScreenMinigames> weak = std::static_pointer_cast<ScreenMinigames>(selfScene());
    for (std::size_t k = 0; k < page.items.size(); ++k) {
        const MinigameSelectionEntry* entry = page.items[k];
        const double row = std::floor(static_cast<double>(k) / page.columns);
        const double column = std::fmod(static_cast<double>(k), page.columns);
        const double x = page.xInitial + column * (page.itemWidth + page.xOffset);
        const double y = page.yInitial + row * (page.itemHeight + page.yOffset);
        auto button =
            style->newButton({.style = 7,
                              .label = entry->name,
                              .x = x,
                              .y = y,
                              .onRelease = platform::makeFunction([weak, chosen = *entry](const Values&) {
                                  if (auto s = weak.lock()) s->minigameButtonEvent(chosen);
                                  return Value(true);
                              }),
                              .onDrag = platform::makeFunction([weak](const Values& args) {
                                  if (auto s = weak.lock(); s && !args.empty()) s->onDrag(args[0].tableOr());
                                  return Value(true);
                              })});
        group->insert(button);
        buttons_.push_back(button);
        auto icon = style->newImage(Value(entry->icon));
        icon->setPosition(x, y - 12);
        // The icon pictures stand as high as the button; smaller, they leave its label free.
        icon->setScale(kIconScale, kIconScale);
        // The icon and the marker take no touch: the button under them does.
        icon->setHitTestable(false);
        group->insert(icon);
        if (entry->hasNewMarker) {
            auto marker = style->newImage(minigamesFrame(context(), "icon_new_minigame"));
            marker->setName("newMarker");
            const auto b = button->contentBounds();
            const double right = b.empty ? x : x + b.width() / 2, upper = b.empty ? y : y - b.height() / 2;
            marker->setPosition(right + kBadgeOut - kBadgeWidth - kBadgeLeft + kCanvasWidth / 2,
                                upper - kBadgeUp - kBadgeTop + kCanvasHeight / 2);
            marker->setHitTestable(false);
            group->insert(marker);
        }
    }
    cells_.push_back(group);
    return group;
}

void ScreenMinigames::minigameButtonEvent(const MinigameSelectionEntry& entry) {
    if (entry.buttonCallback) (*entry.buttonCallback)({Value(selfScene())});
    Utils::disableUI(view());
    logEvent("MinigameSelection", Table::record({{"name", entry.name}}));
}

void ScreenMinigames::closeButtonEvent() {
    playSoundNamed("kSFXButton1");
    playSoundNamed("kSFXButton3");
    context().scenes().hideOverlay("slideDown", 400);
}

// Once the finger leaves the button, the button lets the touch go without firing and the list
// takes it from there, as if it had begun on the list.
void ScreenMinigames::onDrag(const TableRef& event) {
    if (!event) return;
    auto button = (*event)["target"].asObjectOf<platform::widget::Button>();
    if (!button) return;
    const double x = (*event)["x"].numberOr(0), y = (*event)["y"].numberOr(0);
    if (button->contentBounds().contains({x, y})) return;
    const int id = button->touchId().value_or(1);
    const auto& ctx = context();
    const double below = button->contentBounds().yMax + screen(context(), "screenHeight", 480);
    (void)button->events().dispatchUntilHandled(platform::makeEvent(
        "touch", {{"phase", "ended"}, {"x", 0}, {"y", below}, {"id", id}, {"target", button}}));
    if (ctx.input().focus(id) == button) ctx.input().setFocus(nullptr, id);
    auto page = button->parent();
    auto list = page ? std::dynamic_pointer_cast<vxlibrary::ScrollListGroup>(page->parent()) : nullptr;
    if (list)
        (void)list->touch(platform::makeEvent(
            "touch", {{"phase", "began"}, {"x", x}, {"y", y}, {"id", id}, {"time", ctx.clock().nowMs()}}));
}

void ScreenMinigames::report(const char* phase, const TableRef& event) {
    Utils::dispatchScreenNotification(Value(view()), phase, Navigation::sceneFile("minigamesScreen"), event);
}

void ScreenMinigames::willEnterScene(const TableRef& event) {
    report(platform::scenes::kWillEnterScene, event);
}

void ScreenMinigames::enterScene(const TableRef& event) {
    report(platform::scenes::kEnterScene, event);
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->addBackKeyListener(backKeyListener_);
}

void ScreenMinigames::exitScene(const TableRef& event) {
    report(platform::scenes::kExitScene, event);
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->removeBackKeyListener(backKeyListener_);
}

void ScreenMinigames::didExitScene(const TableRef& event) {
    report(platform::scenes::kDidExitScene, event);
}

void ScreenMinigames::destroyScene(const TableRef& event) {
    report(platform::scenes::kDestroyScene, event);
}

void ScreenMinigames::overlayBegan(const TableRef& event) {
    report(platform::scenes::kOverlayBegan, event);
}

void ScreenMinigames::overlayEnded(const TableRef& event) {
    report(platform::scenes::kOverlayEnded, event);
}

void registerMinigamesScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, "Screens.ScreenRoom1.ScreenMinigames",
                                    [context] { return std::make_shared<ScreenMinigames>(context); });
}

}  // namespace Screens::ScreenRoom1
