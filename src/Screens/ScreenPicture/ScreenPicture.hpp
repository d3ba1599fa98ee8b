#pragma once

// The picture overlay: the room's capture of the pet in a photo frame with its name and level,
// written to "PIC_MYZUU.jpg" in the temporary folder at every opening (each opening counts as a
// picture action), and four actions on that file: the mail composer, the photo album, the player's
// album on the social network and a change of the pet's name through the identity card, which comes
// back here with the same capture.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/ScreenPicture/PictureFrame.hpp"
#include "Screens/ScreenPicture/PicturePopUp.hpp"
#include "platform/Subscription.hpp"
#include "platform/scenes/Scene.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenPicture {

inline constexpr const char* kSceneFile = "Screens.ScreenPicture.ScreenPicture";
inline constexpr const char* kPictureFileName = "PIC_MYZUU.jpg";

class ScreenPicture : public platform::scenes::Scene,
                      public Game::WithContext,
                      public vxlibrary::ImprovedTransitionControls {
  public:
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);
    explicit ScreenPicture(::Game::ContextRef context) : WithContext(std::move(context)) {}
    ~ScreenPicture() override;

    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;
    void didExitScene(const platform::TableRef& event) override;
    void destroyScene(const platform::TableRef& event) override;
    void overlayBegan(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;

    // Sets the frame to the largest scale that fits the screen, writes the container to the file,
    // performs the picture action and gives the frame its scale back. The file name.
    std::string savePicture();

    void onClose();
    void onMail();
    void onSaveToAlbum();
    void onShare();
    void onChangeName();

    const platform::TableRef& params() const { return params_; }
    const std::shared_ptr<PictureFrame>& pictureFrame() const { return frame_; }
    const platform::display::GroupRef& pictureFrameContainer() const { return container_; }
    const std::string& pictureFrameFileName() const { return fileName_; }
    const std::shared_ptr<PopUpPresentation>& presentation() const { return presentation_; }
    const platform::display::DisplayObjectRef& shareButton() const { return share_; }
    const platform::display::DisplayObjectRef& shareHint() const { return hint_; }

  private:
    void post(const char* phase, const platform::TableRef& event);
    platform::display::DisplayObjectRef button(const platform::Value& style, const char* id,
                                               const char* label, void (ScreenPicture::*action)());

    platform::TableRef params_;
    std::shared_ptr<PictureFrame> frame_;
    platform::display::GroupRef container_;
    std::string fileName_;
    std::shared_ptr<PopUpPresentation> presentation_;
    platform::display::DisplayObjectRef close_, save_, mail_, share_, rename_, hint_;
    platform::Subscription systemEvents_;
};

}  // namespace Screens::ScreenPicture
