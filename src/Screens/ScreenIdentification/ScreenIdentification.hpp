#pragma once

// The identification overlay: the pet's identity card in a box with a speech balloon, a close
// button (and a back button when the opener gives one). Closing runs the opener's callback and
// slides the overlay down unless the callback answered true (it opened another overlay instead).
// The header bar treats it as the main menu: every scene event but createScene is reported with
// the menu's scene file.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/ScreenIdentification/IdCard.hpp"
#include "Screens/ScreenPicture/PicturePopUp.hpp"
#include "platform/scenes/Scene.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenIdentification {

inline constexpr const char* kSceneFile = "Screens.ScreenIdentification.ScreenIdentification";

class ScreenIdentification : public platform::scenes::Scene, public Game::WithContext {
  public:
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);
    explicit ScreenIdentification(::Game::ContextRef context) : WithContext(std::move(context)) {}

    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;
    void didExitScene(const platform::TableRef& event) override;
    void destroyScene(const platform::TableRef& event) override;
    void overlayBegan(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;

    // The close button and the back key.
    void onClose();
    // Uploads the card's image to the player's album; no control offers it.
    void share();

    const std::shared_ptr<IdCard>& idCard() const { return card_; }
    const platform::FunctionRef& callback() const { return callback_; }
    const platform::display::DisplayObjectRef& closeButton() const { return close_; }
    const platform::display::DisplayObjectRef& backButton() const { return back_; }
    const std::shared_ptr<ScreenPicture::PopUpPresentation>& presentation() const { return presentation_; }

  private:
    void post(const char* phase, const platform::TableRef& event);

    platform::FunctionRef callback_, backButtonOnRelease_, backKey_;
    std::shared_ptr<IdCard> card_;
    platform::display::DisplayObjectRef close_, back_;
    std::shared_ptr<ScreenPicture::PopUpPresentation> presentation_;
};

}  // namespace Screens::ScreenIdentification
