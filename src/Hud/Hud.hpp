#pragma once

// The header bar over the house: the screen's title, the pet's level with its experience, the
// three needs as vertical bars and the coin balance, with the camera, edit-background and room
// arrow buttons. It never changes the scene: its controls post notifications that the room on
// screen answers, and its listeners keep the bars, level and coins current. It moves parts of
// itself out of the way while catalogue and menu overlays are up.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Game/HeaderBar.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXLoadingBar.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXText.hpp"

namespace Care {
class Services;
}

namespace Hud {

inline constexpr const char* kGoToSceneNotification = "kGoToSceneNotification";
inline constexpr const char* kGoToNextSceneNotification = "kGoToNextSceneNotification";
inline constexpr const char* kGoToPreviousSceneNotification = "kGoToPreviousSceneNotification";
inline constexpr const char* kCameraNotification = "kCameraNotification";
inline constexpr const char* kEditBackgroundNotification = "kEditBackgroundNotification";
inline constexpr const char* kLevelUpRewardNotification = "kLevelUpRewardNotification";

// The level badge: a loading bar, the two max images and the level as two digits.
class LevelBar : public platform::display::Group {
  public:
    void setValue(double level, double percent, bool isMax);
    const std::shared_ptr<vxlibrary::LoadingBar>& bar() const { return bar_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& label() const { return label_; }
    const platform::display::DisplayObjectRef& maxLevelImage() const { return max1_; }
    const platform::display::DisplayObjectRef& maxLevelImage2() const { return max2_; }

  private:
    friend class Hud;
    std::shared_ptr<vxlibrary::LoadingBar> bar_;
    std::shared_ptr<vxlibrary::VXText::StyledText> label_;
    platform::display::DisplayObjectRef max1_, max2_;
};

// A coin turning slowly beside the balance, which counts to a new value in five steps.
class CoinsHolder : public platform::display::Group {
  public:
    void setValue(double coins);
    const std::shared_ptr<vxlibrary::VXText::UpdatableText>& label() const { return label_; }
    const std::shared_ptr<platform::display::Sprite>& coin() const { return coin_; }

  private:
    friend class Hud;
    std::shared_ptr<platform::display::Sprite> coin_;
    std::shared_ptr<vxlibrary::VXText::UpdatableText> label_;
};

class Hud : public platform::display::Group,
            public vxlibrary::ImprovedTransitionControls,
            public Game::HeaderBar,
            public Game::WithContext {
  public:
    explicit Hud(Game::ContextRef context) : WithContext(std::move(context)) {}
    // levelManager: the level manager of the pet slot in use (may be null: level 1, empty bar).
    // Registers no listener.
    static std::shared_ptr<Hud> create(Game::ContextRef context,
                                       const std::shared_ptr<vxlibrary::VXPlayerLevelManager>& levelManager);
    ~Hud() override;
    std::string typeName() const override { return "Hud"; }

    static std::shared_ptr<LevelBar> newLevelBar(const Game::Context& context, double level, double percent,
                                                 bool isMax);
    // 100 at the maximum level, else the share of the experience towards the next level.
    static double levelPercent(const vxlibrary::VXPlayerLevelManager& manager);

    void updateCoinsHolder();
    // Where the header, its bars and buttons and the two room arrows (at their resting places) take
    // the touches, on the content area: a gift box or a dropping there could not be reached.
    std::vector<platform::display::Bounds> controlAreas() const override;
    void goToDestinationScene(const std::string& sceneFile);
    void hideNavigationButtons();
    void showNavigationButtons();
    void addEventListeners();
    void removeEventListeners();
    // The care services whose slot's level and session the HUD reads.
    void setCare(std::weak_ptr<Care::Services> care) { care_ = std::move(care); }

    // Parts, for the rooms and the tests.
    const platform::display::GroupRef& topGroup() const { return topGroup_; }
    const platform::display::GroupRef& headerGroup() const { return headerGroup_; }
    const platform::display::GroupRef& headerButtons() const { return buttons_; }
    const std::shared_ptr<vxlibrary::StyledHeader>& header() const { return header_; }
    const std::string& title() const { return title_; }
    const std::shared_ptr<LevelBar>& levelBar() const { return levelBar_; }
    const std::shared_ptr<CoinsHolder>& coinsHolder() const { return coinsHolder_; }
    // By credit name (kCreditFood, kCreditEnergy, kCreditLove); null for another.
    std::shared_ptr<vxlibrary::LoadingBar> statusBar(const std::string& credit) const;
    const platform::display::DisplayObjectRef& cameraButton() const { return camera_; }
    const platform::display::DisplayObjectRef& editBackgroundButton() const { return edit_; }
    const platform::display::DisplayObjectRef& leftButton() const { return left_; }
    const platform::display::DisplayObjectRef& rightButton() const { return right_; }

  private:
    void build(const std::shared_ptr<vxlibrary::VXPlayerLevelManager>& levelManager);
    void setTitle(const platform::Value& view);
    void onAttributes(const platform::TableRef& payload);
    void onStatus(const platform::TableRef& payload);
    void onScreen(const platform::TableRef& payload);
    void onCapture(const platform::TableRef& payload);
    void onLoadCharacter();
    void moveY(const platform::display::DisplayObjectRef& part, const std::string& name, double y);
    void pulse(const std::string& credit, bool on);

    platform::display::GroupRef topGroup_, headerGroup_, buttons_, barsGroup_;
    std::shared_ptr<vxlibrary::StyledHeader> header_;
    std::string title_;
    std::shared_ptr<LevelBar> levelBar_;
    std::shared_ptr<CoinsHolder> coinsHolder_;
    std::map<std::string, std::shared_ptr<vxlibrary::LoadingBar>> statusBars_;
    std::map<std::string, std::string> destinations_;  // credit -> scene file
    platform::display::DisplayObjectRef camera_, edit_, left_, right_;
    platform::Subscription levelEvents_;
    std::vector<platform::Subscription> touchEvents_;
    std::weak_ptr<Care::Services> care_;
    bool listening_ = false;
};

}  // namespace Hud
