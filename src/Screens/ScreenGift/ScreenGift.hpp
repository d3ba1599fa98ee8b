#pragma once

// The gift overlay: what an opened gift box held (coins, a food, a wardrobe item or a decoration),
// grown out of the box's place with a spinning light, with USE IT for items (put on the pet, or on
// the room's background found through kPingBackgroundNotification), LATER or OK, and a share of
// the gift's card "PIC_MYZUU_GIFT.jpg", made when the overlay is built. It grants nothing itself.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/ScreenPicture/PicturePopUp.hpp"
#include "platform/scenes/Scene.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenGift {

inline constexpr const char* kSceneFile = "Screens.ScreenGift.ScreenGift";
inline constexpr const char* kShareFileName = "PIC_MYZUU_GIFT.jpg";
inline constexpr const char* kPingBackgroundNotification = "kPingBackgroundNotification";
inline constexpr const char* kSkinIconAvatarConfigurations = "assets/Data/SkinIconAvatarConfigurations.json";

// The icon of an item as the gift and level-up overlays show it: its icon element (else its
// element) inside the avatar of its iconAvatar entry at each of its insert paths, or alone; shrunk
// to fit 80 x 80, never enlarged. Null for an unknown item.
platform::display::DisplayObjectRef newItemIcon(const ::Game::Context& context, const std::string& itemId);

class ScreenGift : public platform::scenes::Scene,
                   public Game::WithContext,
                   public vxlibrary::ImprovedTransitionControls {
  public:
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);
    explicit ScreenGift(::Game::ContextRef context) : WithContext(std::move(context)) {}
    ~ScreenGift() override;

    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;
    void didExitScene(const platform::TableRef& event) override;
    void destroyScene(const platform::TableRef& event) override;
    void overlayBegan(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;

    void onUseIt();
    void onLater();
    void onShare();
    // The box drops out of sight, then the overlay fades away; every touch is taken from its start.
    void exit();

    const std::string& type() const { return type_; }
    bool hasUseIt() const { return static_cast<bool>(useIt_); }
    const platform::display::GroupRef& box() const { return box_; }
    const platform::display::GroupRef& contentGroup() const { return content_; }
    const platform::display::DisplayObjectRef& pulsingPart() const { return pulsing_; }
    const platform::display::DisplayObjectRef& useItButton() const { return useIt_; }
    const platform::display::DisplayObjectRef& cancelButton() const { return cancel_; }
    const platform::display::DisplayObjectRef& shareButton() const { return share_; }
    const platform::display::DisplayObjectRef& shareTag() const { return tag_; }
    const std::string& shareFileName() const { return shareFile_; }
    const std::shared_ptr<ScreenPicture::PopUpPresentation>& presentation() const { return presentation_; }

  private:
    void post(const char* phase, const platform::TableRef& event);
    platform::display::DisplayObjectRef makeContent(const platform::TableRef& prize);
    platform::display::DisplayObjectRef button(const char* id, const char* style, const char* label,
                                               void (ScreenGift::*action)());
    void makeSharePicture();
    void startShareTagTweens();

    platform::TableRef prize_;
    std::string type_;
    std::weak_ptr<platform::display::DisplayObject> character_, gift_;
    platform::display::DisplayObjectRef dim_, light_, pulsing_, useIt_, cancel_, share_, tag_;
    platform::display::GroupRef box_, content_;
    std::string shareFile_;
    bool exiting_ = false;
    std::shared_ptr<ScreenPicture::PopUpPresentation> presentation_;
};

}  // namespace Screens::ScreenGift
