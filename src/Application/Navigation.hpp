#pragma once

// Scene changes and the controller's overlay chains. Screens post kNavigationNotification and only
// this answers: every room gets the one shared pet and the gift spawner in its params; a minigame
// is reached through the pre-game screen with the care clock paused, and the pet, the gift group
// and the header bar are rescued onto the stage before the scene they were in is purged. It also
// remembers the last room, runs the first-run chain (tutorial, identity card, new-pet offer) before
// the clock starts, opens the level-up overlay, turns new prizes into gift boxes and grants a
// prize when its box opens.

#include <functional>
#include <memory>
#include <string>

#include "Care/PrizeManager.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Sprites/Gift.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace Application {

using Care::PrizeManager;

class Application;

using Navigation::kNavigationNotification;
using Navigation::kScreenNotification;
using Navigation::sceneFile;

class Navigation : public platform::Object, public vxlibrary::TimerControls {
  public:
    struct Parts {
        std::weak_ptr<Application> application;
        platform::display::DisplayObjectRef character;
        std::shared_ptr<Sprites::GiftSpawner> gifts;
        platform::display::DisplayObjectRef hud;
        std::shared_ptr<PrizeManager> prizeManager;
    };
    static std::shared_ptr<Navigation> create(Parts parts);
    ~Navigation() override;
    std::string typeName() const override { return "Navigation"; }

    void goToScene(const platform::TableRef& payload);
    void goToMinigame(const platform::TableRef& payload);

    // The first-run chain; continuation runs once it has ended (at once when nothing is shown).
    void runFirstRunChain(std::function<void()> continuation);
    // Opens the level-up overlay of the current level; continuation (when given) becomes its callback.
    bool openLevelUp(std::function<void()> continuation = {});
    // Grants the prize of an opened box by its type and retrieves it. False when nothing was given.
    bool grantGift(const std::shared_ptr<Sprites::Gift>& gift);

    const Parts& parts() const { return parts_; }
    void setCharacter(platform::display::DisplayObjectRef character) {
        parts_.character = std::move(character);
    }
    void setHud(platform::display::DisplayObjectRef hud) { parts_.hud = std::move(hud); }

  private:
    void onNavigation(const platform::TableRef& payload);
    void onScreen(const platform::TableRef& payload);
    void rescue();
    void tutorialStep();
    bool identificationStep();
    platform::Value newSlotStep();
    platform::TableRef grantFood(const platform::TableRef& prize);
    double currentLevel() const;

    Parts parts_;
    std::function<void()> continuation_;
    bool rescueRegistered_ = false;
    // Between the first run's tutorial opening and its continuation (or its leaving).
    bool tutorialPending_ = false;
    bool listening_ = false;
    platform::Subscription levelEvents_;
};

}  // namespace Application
