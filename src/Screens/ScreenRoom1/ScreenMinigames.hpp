#pragma once

// The minigame list, an overlay over the game room: the twelve minigames of the catalogue as
// labelled buttons with icons, two to a page in a vertical scroll list, and a close button. A tap on
// a minigame queues its start on the room's overlayEndedCallbacksReference and closes the list;
// every further touch is blocked while it slides away. Dragging off a button hands the touch to the
// list, which scrolls instead.
//
// Params: overlayEndedCallbacksReference, the room's list of calls to run when an overlay over it ends.

#include <memory>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/MinigamesData.hpp"
#include "platform/Value.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/widget/Button.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenRoom1 {

// A page: the values of the list's pages and the defaults a missing key takes.
struct PageDescription {
    double columns = 5, rows = 3;
    double width = 300, height = 200;
    double itemWidth = 30, itemHeight = 30;
    double xInitial = 0, xOffset = 0, yInitial = 0, yOffset = 0;
    std::vector<const MinigameSelectionEntry*> items;
};

class ScreenMinigames : public platform::scenes::Scene, public Game::WithContext, public MinigameListView {
  public:
    explicit ScreenMinigames(::Game::ContextRef context) : WithContext(std::move(context)) {}
    static constexpr int kPerPage = 2;

    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;
    void didExitScene(const platform::TableRef& event) override;
    void destroyScene(const platform::TableRef& event) override;
    void overlayBegan(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;

    platform::TableRef overlayEndedCallbacksReference() const override { return callbacks_; }

    // The minigame action of a list entry, and the close action.
    void minigameButtonEvent(const MinigameSelectionEntry& entry);
    void closeButtonEvent();

    // Builds page n (from 1), as the list asks for it.
    platform::display::DisplayObjectRef newTableViewItem(int page);

    const std::vector<PageDescription>& tableViewItems() const { return pages_; }
    const std::vector<platform::display::DisplayObjectRef>& cells() const { return cells_; }
    const platform::display::DisplayObjectRef& tableView() const { return tableView_; }
    const std::shared_ptr<platform::widget::Button>& closeButton() const { return close_; }
    // The minigame buttons of the pages built so far, in the order built.
    const std::vector<std::shared_ptr<platform::widget::Button>>& buttons() const { return buttons_; }

  private:
    void report(const char* phase, const platform::TableRef& event);
    void onDrag(const platform::TableRef& event);

    platform::TableRef callbacks_;
    std::shared_ptr<MinigamesData> data_;
    std::vector<PageDescription> pages_;
    std::vector<platform::display::DisplayObjectRef> cells_;
    std::vector<std::shared_ptr<platform::widget::Button>> buttons_;
    platform::display::DisplayObjectRef tableView_;
    std::shared_ptr<platform::widget::Button> close_;
    platform::FunctionRef backKeyListener_;
};

// Named apart from the game room's own registration in the same folder.
void registerMinigamesScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenRoom1
