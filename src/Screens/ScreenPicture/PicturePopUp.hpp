#pragma once

// The message pop-up of the picture, identity-card and gift overlays (a speech balloon with the
// message, the hipster pet and an OK button in a box) and the way those overlays present it: a
// dimming layer over everything the overlay shows, faded in and out at 0.002 alpha a millisecond,
// and the pop-up rising from below the screen and sinking back, one slide and one fade at a time.

#include <functional>
#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace Screens::ScreenPicture {

class PicturePopUp : public platform::display::Group {
  public:
    // message "" by default; the OK button's release runs buttonCallback (none: nothing).
    static std::shared_ptr<PicturePopUp> create(const ::Game::Context& context,
                                                const std::string& message = "",
                                                std::function<void()> buttonCallback = {});
    std::string typeName() const override { return "group"; }

    void setMessage(const std::string& text);
    const std::shared_ptr<Utils::UtilsText::LineSpacedText>& messageText() const { return text_; }
    const platform::display::DisplayObjectRef& okButton() const { return ok_; }

  protected:
    PicturePopUp() = default;

  private:
    void placeText();
    std::shared_ptr<Utils::UtilsText::LineSpacedText> text_;
    platform::display::DisplayObjectRef ok_;
    double balloonY_ = 0;
};

class PopUpPresentation : public platform::Object, public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kMoveTransition = "movePopUpTransition";
    static constexpr const char* kAlphaTransition = "alphaOverlayTransition";

    PopUpPresentation(Private, ::Game::ContextRef context) : context_(std::move(context)) {}
    // The layer and the pop-up go on top of view when first made.
    static std::shared_ptr<PopUpPresentation> create(::Game::ContextRef context,
                                                     const platform::display::GroupRef& view);
    // The same with the runtime's context, for the overlays that do not hand theirs yet.
    static std::shared_ptr<PopUpPresentation> create(const platform::display::GroupRef& view);
    std::string typeName() const override { return "PopUpPresentation"; }

    void showOverlay();
    void hideOverlay();
    // Nothing while a pop-up shows.
    void showPopUp(const std::string& message);
    void hidePopUp();
    // The OK button's handler: the click, then the pop-up and the layer go.
    void onOk();

    bool showingPopUp() const { return showingPopUp_; }
    const platform::display::DisplayObjectRef& overlay() const { return overlay_; }
    const std::shared_ptr<PicturePopUp>& popUp() const { return popUp_; }

  private:
    double hiddenY() const;
    double metric(const char* name, double fallback) const;
    ::Game::ContextRef context_;
    std::weak_ptr<platform::display::Group> view_;
    platform::display::DisplayObjectRef overlay_;
    std::shared_ptr<PicturePopUp> popUp_;
    bool showingPopUp_ = false;
};

}  // namespace Screens::ScreenPicture
