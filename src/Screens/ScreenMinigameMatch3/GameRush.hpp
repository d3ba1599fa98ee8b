#pragma once

// The rules of a round of "Matching": a 3-2-1 countdown under a touch swallower while the board is
// prepared, a 50-second clock, group scores, the bonus bar (every collected figure counts, a full
// bar adds 10 s, a tap on a group too small takes kSpellCastBlocksMissPenalty off), the shuffle and
// extra-time banners, pause, resume, restart through the pre-game screen and the end of the round
// (score stored, coins paid, kGameOverNotification 500 ms later). Meets the HUD and the scene only
// through notifications and the platform-global "chronometer" event.

#include <functional>
#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameMatch3/BlockGrid.hpp"
#include "Screens/ScreenMinigameMatch3/GameConfiguration.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXChronometer.hpp"

namespace Screens::ScreenMinigameMatch3 {

class GameRush : public MinigameGame,
                 public vxlibrary::TimerControls,
                 public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kBannerTime = 840;  // ms
    static constexpr double kExperience = 40;

    static std::shared_ptr<GameRush> create(::Game::ContextRef context, GameConfiguration configuration);
    GameRush(Private, ::Game::ContextRef context) : MinigameGame(std::move(context)) {}
    std::string typeName() const override { return "GameRush"; }

    void init();
    void addEventListeners();
    void removeEventListeners() override;
    void addGameEventListeners();
    void removeGameEventListeners() override;
    void pause();
    void resume();
    void finish() override;
    bool finished() const override { return finished_; }
    bool initiated() const { return initiated_; }
    void resetVariables();
    void increaseScore(double points = 1);
    void restart();

    void gridEventListener(const std::string& phase, const platform::TableRef& data);
    void bonusTimeListener();
    void spellCastMissListener();
    void spellCastUsedListener();
    void startShuffleAnimation();
    void startExtraTimeAnimation();
    // The points of a group: the first figure's points for one or two, else P + (n - 3) (I + E).
    static double groupPoints(const std::vector<std::shared_ptr<Block>>& group);

    void setFrontmostGroup(std::shared_ptr<platform::display::Group> g) { frontmostGroup_ = std::move(g); }
    const GameConfiguration& configuration() const { return configuration_; }
    const std::shared_ptr<BlockGrid>& grid() const { return grid_; }
    const std::shared_ptr<platform::display::Group>& cameraGroup() const { return cameraGroup_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const std::shared_ptr<platform::display::Rect>& touchSwallower() const { return touchSwallower_; }
    double scoreCurrent() const { return scoreCurrent_; }
    double spellCastBlocks() const { return spellCastBlocks_; }
    double numberOfBlocksToSpellCast() const { return numberOfBlocksToSpellCast_; }
    int combo() const { return combo_; }

  private:
    void build();
    void startCountdownAnimation(std::function<void()> onComplete);
    void countdownStep(std::size_t index, std::function<void()> onComplete);
    void onCompleteInitAnimation();
    void showTouchSwallower();
    void removeTouchSwallower();
    std::shared_ptr<platform::display::Image> bannerImage(const char* frame);
    void fadeBanner(const std::shared_ptr<platform::display::DisplayObject>& image, const std::string& name,
                    std::function<void()> onComplete, double delay = 0, double time = kBannerTime);
    void showPointsLabel(const std::shared_ptr<Block>& figure, double points);
    void postSpellCastFraction();
    void sceneFileRestart();

    GameConfiguration configuration_;
    MinigameVariant variant_;
    std::shared_ptr<platform::display::Group> cameraGroup_;
    std::shared_ptr<platform::display::Group> frontmostGroup_;
    std::shared_ptr<BlockGrid> grid_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    std::shared_ptr<platform::display::Rect> touchSwallower_;
    platform::display::ImageSheetRef sheet_;
    platform::Subscription frames_, chronometerEvents_, swallowerTouches_, swallowerTaps_;
    double scoreCurrent_ = 0, spellCastBlocks_ = 0, numberOfBlocksToSpellCast_ = 140;
    double extraMatchPoints_ = 0, blocksInMatch_ = 0;
    int combo_ = 1;
    bool initiated_ = false, finished_ = false, gameListeners_ = false;
};

}  // namespace Screens::ScreenMinigameMatch3
