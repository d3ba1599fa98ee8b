#include "Screens/ScreenRoom1/ScreenMinigames.hpp"

#include <cmath>

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Utils/Utils.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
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

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

std::shared_ptr<vxlibrary::VXBackKeyListeners> backKeys() {
    return vxlibrary::global("VXBackKeyListeners").asObjectOf<vxlibrary::VXBackKeyListeners>();
}

TableRef minigamesFrame(const char* name) {
    const std::string folder = vxlibrary::global("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.");
    return Table::record({{"name", name},
                          {"imageSheet", folder + "Minigames-sheet.png"},
                          {"sheetInfo", path + "Minigames-sheet"}});
}

}  // namespace

void ScreenMinigames::createScene(const TableRef& event) {
    TableRef params = (*event)["params"].tableOr(Table::make());
    callbacks_ = (*params)["overlayEndedCallbacksReference"].tableOr();
    // The header bar shows the view's name as its title.
    view()->setName("Minigames");
    data_ = MinigamesData::load();
    auto style = vxlibrary::VXStyle::current();
    const double cx = screen("centerX", 160), cy = screen("centerY", 240);
    const double sw = screen("screenWidth", 320), sh = screen("screenHeight", 480);
    const double top = screen("screenTop", 0), right = screen("screenRight", 320);

    const std::string folder = vxlibrary::global("generalResourcesFolder").stringOr("assets/General/");
    const std::string path = vxlibrary::global("generalResourcesPath").stringOr("assets.General.");
    auto background = style->newImage(Value(Table::record({{"name", "bg_menus"},
                                                           {"imageSheet", folder + "Tiles-sheet.png"},
                                                           {"sheetInfo", path + "Tiles-sheet"}})));
    background->setScale(sw / background->width(), sh / background->height());
    background->setPosition(cx, cy);
    view()->insert(background);

    const auto& entries = data_->minigamesSelectionData();
    const std::size_t pages = (entries.size() + kPerPage - 1) / kPerPage;
    for (std::size_t p = 0; p < pages; ++p) {
        PageDescription page{2, 1, 200, 230, 128, 112, -64, 4, -110, 4, {}};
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
    // The first page stands under the header bar and the close button; the list runs down from it.
    tableView_ = style->newTableView(Table::record({{"style", 3},
                                                    {"numItems", static_cast<double>(pages_.size())},
                                                    {"itemCallback", Value(itemCallback)},
                                                    {"disableFocus", true},
                                                    {"x", cx},
                                                    {"y", top + 100 + 230 / 2}}));
    view()->insert(tableView_);

    close_ = style->newButton(
        Table::record({{"style", 6}, {"onRelease", platform::makeFunction([weak](const Values&) {
                                          if (auto s = weak.lock()) s->closeButtonEvent();
                                          return Value(true);
                                      })}}));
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
    auto style = vxlibrary::VXStyle::current();
    // The page's own size from the top of its first row, so pages stand a page apart whatever their
    // buttons cover.
    auto frame = platform::display::Rect::create(-page.width / 2, page.yInitial - page.itemHeight / 2,
                                                 page.width, page.height);
    frame->setVisible(false);
    group->insert(frame);
    std::weak_ptr<ScreenMinigames> weak = std::static_pointer_cast<ScreenMinigames>(selfScene());
    for (std::size_t k = 0; k < page.items.size(); ++k) {
        const MinigameSelectionEntry* entry = page.items[k];
        const double row = std::floor(static_cast<double>(k) / page.columns);
        const double column = std::fmod(static_cast<double>(k), page.columns);
        const double x = page.xInitial + column * (page.itemWidth + page.xOffset);
        const double y = page.yInitial + row * (page.itemHeight + page.yOffset);
        auto button = style->newButton(
            Table::record({{"style", 7},
                           {"label", entry->name},
                           {"x", x},
                           {"y", y},
                           {"onRelease", platform::makeFunction([weak, chosen = *entry](const Values&) {
                                if (auto s = weak.lock()) s->minigameButtonEvent(chosen);
                                return Value(true);
                            })},
                           {"onDrag", platform::makeFunction([weak](const Values& args) {
                                if (auto s = weak.lock(); s && !args.empty()) s->onDrag(args[0].tableOr());
                                return Value(true);
                            })}}));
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
            auto marker = style->newImage(Value(minigamesFrame("icon_new_minigame")));
            marker->setPosition(x, y);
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
    platform::Runtime::current().scenes().hideOverlay("slideDown", 400);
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
    auto& rt = platform::Runtime::current();
    const double below = button->contentBounds().yMax + screen("screenHeight", 480);
    (void)button->events().dispatchUntilHandled(platform::makeEvent(
        "touch", {{"phase", "ended"}, {"x", 0}, {"y", below}, {"id", id}, {"target", button}}));
    if (rt.input().focus(id) == button) rt.input().setFocus(nullptr, id);
    auto page = button->parent();
    auto list = page ? std::dynamic_pointer_cast<vxlibrary::ScrollListGroup>(page->parent()) : nullptr;
    if (list)
        (void)list->touch(platform::makeEvent(
            "touch", {{"phase", "began"}, {"x", x}, {"y", y}, {"id", id}, {"time", rt.clock().nowMs()}}));
}

void ScreenMinigames::report(const char* phase, const TableRef& event) {
    Utils::dispatchScreenNotification(Value(view()), phase, Navigation::sceneFile("minigamesScreen"), event);
}

void ScreenMinigames::willEnterScene(const TableRef& event) {
    report(platform::scenes::kWillEnterScene, event);
}

void ScreenMinigames::enterScene(const TableRef& event) {
    report(platform::scenes::kEnterScene, event);
    if (auto keys = backKeys()) keys->addBackKeyListener(backKeyListener_);
}

void ScreenMinigames::exitScene(const TableRef& event) {
    report(platform::scenes::kExitScene, event);
    if (auto keys = backKeys()) keys->removeBackKeyListener(backKeyListener_);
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
