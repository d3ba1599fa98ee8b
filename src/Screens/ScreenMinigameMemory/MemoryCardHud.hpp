#pragma once

// A HUD for Memory that no module loads and the live game never builds (the scene draws its own bar
// and pause button): a coin holder from the folder's own "Game-sheet" with a score label, and a pause
// button that opens the pause overlay itself before posting kPauseNotification. It follows
// kScoreChangedNotification, which the game never posts, and pauses and resumes its own timers and
// tweens with the minigame.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameMemory {

// The folder's own sheet, which holds "coin_holder".
inline constexpr const char* kGameSheetPath = "assets.Minigames.MinigameMemory.Game-sheet";
inline constexpr const char* kGameSheetImage = "assets/Minigames/MinigameMemory/Game-sheet.png";

class MemoryCardHud : public MinigameHud,
                      public ::Game::WithContext,
                      public vxlibrary::TimerControls,
                      public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    // `new`: the configuration is not read. Builds and calls addEventListeners.
    static std::shared_ptr<MemoryCardHud> create(::Game::ContextRef context,
                                                 const platform::TableRef& configuration);
    MemoryCardHud(Private, ::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "MemoryCardHud"; }

    void addEventListeners();
    void removeEventListeners() override;
    // kButtonSound1, the pause overlay (crossFade, 400 ms, modal), then kPauseNotification.
    void pauseGame();

    const platform::display::DisplayObjectRef& coinHolder() const { return coinHolder_; }
    const platform::display::GroupRef& scoreTextGroup() const { return scoreTextGroup_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pauseButton_; }

  private:
    void build();

    platform::display::DisplayObjectRef coinHolder_;
    platform::display::GroupRef scoreTextGroup_;
    std::shared_ptr<vxlibrary::VXText::StyledText> scoreText_;
    std::shared_ptr<platform::widget::Button> pauseButton_;
    platform::Subscription clockEvents_;
};

}  // namespace Screens::ScreenMinigameMemory
