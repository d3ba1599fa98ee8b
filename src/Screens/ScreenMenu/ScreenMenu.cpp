/*
 * Builds the menu once on creation, then wires its outside hooks when it enters and unhooks them
 * when it leaves. The paged list calls back into the screen for each page, and the page's buttons
 * route their entry id to one dispatcher that opens an overlay, shares or calls a plug-in.
 * Callbacks that need the screen hold it weakly and do nothing once it is gone. The function
 * objects registered on entry are kept as members, because leaving has to hand the same ones back.
 */
#include "Screens/ScreenMenu/ScreenMenu.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Navigation/SceneFiles.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMenu {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "ScreenMenu";
constexpr std::int64_t kPerPage = 6;

// Reads a published screen constant; the fallback applies when the constant holds no number, so
// layout code always has a value to work with.
double metric(const ::Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

std::string upper(std::string text) {
    // The characters go through unsigned char because std::toupper is undefined for negative
    // values, which a plain char can hold for bytes above 127. The conversion is byte by byte.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void showOverlay(const ::Game::Context& context, const char* screenName, const TableRef& params) {
    context.scenes().showOverlay(Navigation::sceneFile(screenName),
                                 Table::record({{"effect", ""}, {"params", params}}));
}

}  // namespace

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. The ids are the strings pressEntry compares against; changing one here needs the same
// change there.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {{"Tutorial", "tutorial", "icon_tutorial"},
                                            {"Facebook", "share", "icon_facebook"},
                                            {"Settings", "options", "icon_options"},
                                            {"MoreGames", "more games", "icon_moregames"}};
    return list;
}

void ScreenMenu::onCreate(const TableRef&) {
    auto group = view();
    group->setName("Menu");
    group->insert(newMenusBackdrop());
    auto& style = *context().style();
    // A strong pointer in these callbacks would form a cycle, since the screen owns the list and
    // the buttons that hold them.
    std::weak_ptr<ScreenMenu> weak = std::static_pointer_cast<ScreenMenu>(shared_from_this());
    // Rounds up so a partly filled page still counts: 4 entries at 6 per page give 1 page, 7 would
    // give 2. The casts matter, as integer division would drop the remainder before ceil sees it.
    const auto pages = static_cast<std::int64_t>(
        std::ceil(static_cast<double>(entries().size()) / static_cast<double>(kPerPage)));
    tableView_ = style.newTableView(Table::record(
        {{"style", 3},
         {"numItems", static_cast<double>(pages)},
         {"disableFocus", true},
         // The list centres its page on (x, y): the view's middle, 44 units lower.
         {"x", metric(context(), "centerX", 160)},
         {"y", metric(context(), "centerY", 240) + 44},
         {"itemCallback", platform::makeFunction([weak](const Values& args) -> Value {
              auto s = weak.lock();
              // Page numbers start at 1, which is also the value used when the argument is missing
              // or not a number.
              const auto page = args.empty() ? 1 : static_cast<std::int64_t>(args[0].numberOr(1));
              return s ? Value(s->buildPage(page)) : Value();
          })}}));
    tableView_->setName("menuPages");
    group->insert(tableView_);

    auto closeButton = style.newButton(
        {.id = "close", .style = 6, .onRelease = platform::makeFunction([weak](const Values&) {
                                        if (auto s = weak.lock()) s->close();
                                    })});
    // The position is worked out from the button's finished size, so its right edge ends 3 units
    // inside the screen and its top 59 below the screen's top. At the fallback metrics a 40 x 40
    // button gets its centre at (297, 79).
    const auto b = closeButton->localBounds();
    closeButton->setPosition(metric(context(), "screenRight", 320) - 3 - b.width() / 2,
                             metric(context(), "screenTop", 0) + 59 + b.height() / 2);
    group->insert(closeButton);
}

// Makes one page for the list, with the page's slice of the entries laid out row by row. A page
// number past the last one gives a page with the touch area alone. The buttons are also appended
// to buttons_, so their order there follows the order in which pages are built.
DisplayObjectRef ScreenMenu::buildPage(std::int64_t page) {
    auto& style = *context().style();
    auto group = platform::display::Group::create();
    group->setName("menuPage");
    // The page's whole area, two columns and three rows of 128 x 112 cells with gaps of 4 about its
    // centre, so the list centres the page whatever number of entries it holds and its touches reach it.
    auto area = platform::display::Rect::create(-130, -172, 260, 344);
    area->setFillColor(0, 0, 0, 0);
    area->setHitTestable(true);
    group->insert(area);
    std::weak_ptr<ScreenMenu> weak = std::static_pointer_cast<ScreenMenu>(shared_from_this());
    const auto& list = entries();
    // Page 1 starts at entry 0 and page 2 at entry 6; the loop stops at the end of the list or
    // after six entries.
    const auto first = static_cast<std::size_t>((page - 1) * kPerPage);
    for (std::size_t i = first; i < list.size() && i < first + kPerPage; ++i) {
        const Entry& entry = list[i];
        const auto k = static_cast<double>(i - first);
        // The column is k modulo 2 and the row is k / 2 rounded down, with a step of one cell plus
        // its gap. Entry k = 3 lands in column 1, row 1, at x = 68, y = 6.
        const double x = -64 + 132 * std::fmod(k, 2.0);
        const double y = -110 + 116 * std::floor(k / 2);
        const std::string id = entry.id;
        auto button = style.newButton({.id = entry.id,
                                       .style = 7,
                                       .label = upper(entry.name),
                                       .onRelease = platform::makeFunction([weak, id](const Values&) {
                                           if (auto s = weak.lock()) s->pressEntry(id);
                                       })});
        button->setPosition(x, y);
        group->insert(button);
        auto icon = style.newImage(sheetFrame("screenMenuResourcesFolder", "screenMenuResourcesPath",
                                              "ScreenMenu-sheet", entry.icon));
        icon->setPosition(x, y - 2);
        // The icons are drawn for a 128-wide cell; a smaller button face shrinks them with it, so
        // the label below stays in sight.
        if (const double w = button->localBounds().width(); w > 0 && w < 128)
            icon->setScale(w / 128, w / 128);
        // The icon lies over the button and lets its touches through.
        icon->setHitTestable(false);
        group->insert(icon);
        buttons_.push_back(button);
    }
    // A touch that ends on the page asks for the page's focus (none while focus is off).
    std::weak_ptr<platform::display::Group> weakPage = group;
    // The listener belongs to the page, so it refers to the page and the list weakly rather than
    // keeping either alive.
    std::weak_ptr<platform::display::DisplayObject> weakList = tableView_;
    group
        ->addEventListener("touch",
                           [weakPage, weakList](const TableRef& e) {
                               const std::string phase = (*e)["phase"].stringOr("");
                               auto list = std::dynamic_pointer_cast<vxlibrary::ScrollList>(weakList.lock());
                               auto p = weakPage.lock();
                               // The page may have left the list by the time the touch ends, so
                               // focus is requested only while the list still knows its index.
                               if (phase == "ended" && list && p && list->listGroup()->itemIndex(*p))
                                   list->listGroup()->focusOnItem(p, true);
                               return false;
                           })
        .release();
    return group;
}

// The sound plays for any id; one that matches no branch does nothing more.
void ScreenMenu::pressEntry(const std::string& id) {
    playSound("kSFXButton1");
    if (id == "Tutorial") {
        // The tutorial replaces this menu, so the callback that reopens it cannot rely on the
        // screen. It keeps the context instead, weakly, and opens a fresh menu if the context
        // still exists.
        std::weak_ptr<::Game::Context> kept = contextRef();
        auto reopen = platform::makeFunction([kept](const Values&) {
            if (auto context = kept.lock()) showOverlay(*context, "menuScreen", Table::make());
        });
        showOverlay(context(), "tutorialScreen", Table::record({{"callback", Value(reopen)}}));
    } else if (id == "Facebook") {
        logEvent("FacebookShare", Table::record({{"from", "ScreenMenu"}}));
        TableRef config = context().constant("configVXFB").tableOr();
        // Without the configuration table, or without shareInfo in it, share is null; the post is
        // still attempted with that.
        TableRef share = config ? (*config)["shareInfo"].tableOr() : nullptr;
        if (auto fb = context().loaded<vxlibrary::VXFB>())
            fb->postToWall(share);
        else
            platform::warn(kModule, "postToWall", "VXFB is not loaded");
    } else if (id == "Settings") {
        showOverlay(context(), "settingsScreen", Table::make());
    } else if (id == "MoreGames") {
        logEvent("MoreGames", Table::record({{"from", "ScreenMenu"}}));
        (void)callService(kModule, "VXMoreGames", "open", {});
    }
}

// Shared by the close button and the back key, so both leave with the same sounds and slide.
void ScreenMenu::close() {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    context().scenes().hideOverlay("slideDown", 400);
}

void ScreenMenu::showPlusOne() {
    // The size and annotation are the module's own constants.
    TableRef plusOne = context().constant("VXGooglePlus").tableOr();
    // Without the module's table there are no size and annotation values to pass, so the button is
    // left out.
    if (!plusOne) return;
    (void)callService(
        kModule, "VXGooglePlus", "newPlusOneButton",
        {Value(metric(context(), "screenLeft", 0) + 8), Value(metric(context(), "screenTop", 0) + 60),
         (*plusOne)["ButtonSizeTall"], (*plusOne)["AnnotationTypeBubble"]},
        true);
}

// Runs the set-up that must last only while the menu is on screen; onExit undoes it, so anything
// added here needs its counterpart there.
void ScreenMenu::onEnter() {
    logEvent("Navigation", Table::record({{"screenName", "ScreenMenu"}}));
    showPlusOne();
    std::weak_ptr<ScreenMenu> weak = std::static_pointer_cast<ScreenMenu>(shared_from_this());
    onMoreGamesClosed_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->showPlusOne();
    });
    onMoreGamesOpened_ = platform::makeFunction(
        [](const Values&) { (void)callService(kModule, "VXGooglePlus", "removePlusOneButton", {}, true); });
    auto centre = context().notifications();
    // The view serves as the registration's owner; onExit passes the same name, view and function
    // to take it off again.
    centre->registerHandler(kMoreGamesClosedNotification, Value(view()), onMoreGamesClosed_);
    centre->registerHandler(kMoreGamesOpenedNotification, Value(view()), onMoreGamesOpened_);
    post("enterScene", nullptr);
    backKey_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->close();
    });
    context().backKeys()->addBackKeyListener(backKey_);
}

// The +1 button is not part of the view's group, so it has to be removed by its own call.
void ScreenMenu::onExit() {
    (void)callService(kModule, "VXGooglePlus", "removePlusOneButton", {}, true);
    auto centre = context().notifications();
    centre->deregister(kMoreGamesClosedNotification, Value(view()), onMoreGamesClosed_);
    centre->deregister(kMoreGamesOpenedNotification, Value(view()), onMoreGamesOpened_);
    post("exitScene", nullptr);
    // backKey_ is null if the screen leaves without having entered, and then there is no listener
    // to remove.
    if (backKey_) context().backKeys()->removeBackKeyListener(backKey_);
}

// The factory holds the context by shared pointer for as long as it stays registered. Screens must
// come from make_shared, because onCreate, buildPage and onEnter call shared_from_this.
void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenMenu>(context); });
}

}  // namespace Screens::ScreenMenu
