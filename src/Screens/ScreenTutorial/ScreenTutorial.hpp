#pragma once

// The tutorial overlay: the pages of configVXTutorial one after another in a box, turned by NEXT.
// Passing the last page writes "didShowTutorial" and hands over to the caller's continuation (which
// hides or replaces the overlay), or closes the overlay when there is none. The back key closes it
// at any page without the continuation and without writing the setting.
//
// params: callback (optional), the continuation.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/ScreenScene.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenTutorial {

inline constexpr const char* kSceneFile = "Screens.ScreenTutorial.ScreenTutorial";
inline constexpr const char* kDidShowTutorial = "didShowTutorial";

class ScreenTutorial;

// The page machine: states 1 to N are the pages, N + 1 the end; kInputNext moves one on.
class Pages : public vxlibrary::StateMachine {
  public:
    std::weak_ptr<ScreenTutorial> screen;
};

class ScreenTutorial : public ScreenScene {
  public:
    using ScreenScene::ScreenScene;
    std::string typeName() const override { return "ScreenTutorial"; }

    std::int64_t pageCount() const { return pageCount_; }
    const Pages& pages() const { return pages_; }
    // The image of the page shown (null in the end state).
    const platform::display::DisplayObjectRef& pageImage() const { return pageImage_; }

    void pressNext();
    // The back key's close: a touch blocker (once), the click and a 500 ms cross-fade out.
    void close();
    // The page machine's handlers: page n's image (0: none), and the end state's work.
    void showPage(std::int64_t page);
    void end();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void onEnter() override;
    void onExit() override;

  private:
    platform::FunctionRef callback_;
    platform::TableRef pageList_;
    std::int64_t pageCount_ = 0;
    Pages pages_;
    platform::display::GroupRef box_;
    platform::display::DisplayObjectRef pageImage_, blocker_;
    platform::FunctionRef backKey_;
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenTutorial
