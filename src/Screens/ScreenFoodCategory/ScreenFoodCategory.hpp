#pragma once

// The first level of the kitchen's shop: the six food categories on one page of two columns and
// three rows. A tap on a category reads the food document afresh and opens the food list with that
// category's foods, sorted by unlock level, then coin price, then id; a finger that slides off a
// category opens nothing. The close button and the back key slide the shop down.

#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreenScene.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenFoodCategory {

inline constexpr const char* kSceneFile = "Screens.ScreenFoodCategory.ScreenFoodCategory";
inline constexpr const char* kFoodFile = "assets/Data/Food.json";

struct Category {
    const char* constant;  // also the foods' `category`
    const char* name;
    const char* icon;
};
// In grid order: left to right, then top to bottom.
const std::vector<Category>& categories();

// The ids of the entries sorted by unlock level (absent: 0), then the coin price of the product
// named by the id (none: 0, with a warning), then id.
std::vector<std::string> sortedIds(const ::Game::Context& context, const platform::TableRef& entries);

class ScreenFoodCategory : public ScreenScene {
  public:
    using ScreenScene::ScreenScene;
    std::string typeName() const override { return "ScreenFoodCategory"; }

    const platform::TableRef& overlayEndedCallbacksReference() const { return overlayEndedCallbacks_; }
    // The page descriptions, and the pages built from them.
    const platform::TableRef& tableViewItems() const { return tableViewItems_; }
    const std::vector<platform::display::DisplayObjectRef>& cells() const { return cells_; }
    const platform::display::DisplayObjectRef& tableView() const { return tableView_; }
    const platform::display::DisplayObjectRef& closeButton() const { return closeButton_; }
    // The category buttons in grid order, once their page is built.
    const std::vector<platform::display::DisplayObjectRef>& buttons() const { return buttons_; }

    // The resource document the foods are read from (tests point it elsewhere).
    void setFoodFile(std::string name) { foodFile_ = std::move(name); }

    void openCategory(const Category& category);
    void close();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void onEnter() override;
    void onExit() override;

  private:
    platform::display::DisplayObjectRef buildPage(int page);
    void onDrag(const platform::TableRef& event);

    platform::TableRef overlayEndedCallbacks_, tableViewItems_;
    std::vector<platform::display::DisplayObjectRef> cells_, buttons_;
    platform::display::DisplayObjectRef tableView_, closeButton_;
    platform::FunctionRef backKey_;
    std::string foodFile_ = kFoodFile;
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenFoodCategory
