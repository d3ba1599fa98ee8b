#pragma once

// The skeleton the five rooms share: the scene handlers, the pet group (the decorable background,
// then the room's own group, then from entering the shared pet and the gift group), the bottom bar,
// the answers to the header bar's camera, edit-background, next, previous and go-to-room
// notifications and to the background ping, the pet-group shift under catalogue overlays, the
// status pulses, the room's selector record in the settings document, and a screen notification
// at the end of every scene handler. A room is a RoomFrame subclass that adds its own steps; a room
// whose own controls are not built yet is the frame alone (RoomFrame::create).
//
// The room never changes the scene: it posts kNavigationNotification and the controller answers.
// Its listeners and the background's save on suspend and exit are live from enterScene to
// exitScene only, so a room off screen answers nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreensBackground.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/scenes/Scene.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace platform {
class ModuleRegistry;
}
namespace Care {
class Services;
}

namespace Screens {

inline constexpr const char* kPingBackgroundNotification = "kPingBackgroundNotification";

// One row of the house's room table.
struct RoomInfo {
    int number = 1;
    const char* screen = "";  // the scene-file global's stem: screenRoom1 ... screenRoom5
    const char* name = "";    // the header's title
    const char* backgroundFile = "";
    const char* selectorKey = nullptr;  // the settings key of the selector record; nullptr: none
    bool writesSelector = false;        // the laboratory only reads its record
    int next = 1, previous = 1;
    const char* screenName = "";  // logged with "Navigation"
    platform::Value borderStyle;  // of the bottom bar
};

// Rooms 1 to 5; anything else raises.
const RoomInfo& roomInfo(int number);
// The scene file of the room (its global "screenRoomNLuaFile").
std::string roomSceneFile(int number);

class RoomFrame : public platform::scenes::Scene,
                  public Game::WithContext,
                  public vxlibrary::TimerControls,
                  public vxlibrary::ImprovedTransitionControls {
  public:
    RoomFrame(::Game::ContextRef context, int number);
    ~RoomFrame() override;

    // A room built from the frame alone.
    static std::shared_ptr<RoomFrame> create(::Game::ContextRef context, int number);
    // Registers the frame alone as the scene module of room number.
    static void registerPlainRoom(platform::ModuleRegistry& registry, const ::Game::ContextRef& context,
                                  int number);

    std::string typeName() const override { return "RoomFrame"; }

    void createScene(const platform::TableRef& event) final;
    void willEnterScene(const platform::TableRef& event) final;
    void enterScene(const platform::TableRef& event) final;
    void exitScene(const platform::TableRef& event) final;
    void didExitScene(const platform::TableRef& event) final;
    void destroyScene(const platform::TableRef& event) final;
    void overlayBegan(const platform::TableRef& event) final;
    void overlayEnded(const platform::TableRef& event) final;

    // ---- parts
    const RoomInfo& info() const { return *info_; }
    std::string ownSceneFile() const { return roomSceneFile(info_->number); }
    const platform::display::GroupRef& characterGroup() const { return characterGroup_; }
    const ScreensBackgroundRef& background() const { return background_; }
    const platform::display::GroupRef& bottomGroup() const { return bottomGroup_; }
    // The shared pet from enterScene to exitScene, else null.
    const platform::display::DisplayObjectRef& character() const { return character_; }
    // The selector record {lastIndex} (rooms with a selector key), else null.
    const platform::TableRef& data() const { return data_; }
    // The index the selector starts at: the record's lastIndex, else 1.
    int startingIndex() const;
    void storeSelectorIndex(int index);
    // The room's list of continuations run (by the game room) when one of its overlays has ended.
    const platform::TableRef& overlayEndedCallbacks() const { return overlayEndedCallbacks_; }

    // Where the header, the arrows and the room's own controls take the touches (content areas):
    // gift boxes and droppings are kept out of them.
    std::vector<platform::display::Bounds> controlAreas() const;

    // ---- answers (public so that rooms and tests can drive them)
    void answerGoToScene(const std::string& sceneFile);
    void answerGoToNextScene();
    void answerGoToPreviousScene();
    void takePicture();
    void editBackground();
    platform::Value pingBackground() const;
    // Pulse feedback: scale 1, then an endless bounce to 0.9 in 200 ms each way; stopping tweens
    // the scale back to 1 in 200 ms. Each under its own transition name.
    void startPulse(const platform::display::DisplayObjectRef& object, const std::string& transition);
    void stopPulse(const platform::display::DisplayObjectRef& object, const std::string& transition);

    static constexpr double kPetYOffset = 30;
    static constexpr double kShiftY = -90;

  protected:
    // ---- the room's own steps, each at its place in the frame's handlers
    // createScene: after the pet group, background and bottom group are made.
    virtual void buildRoom(const platform::TableRef& /*event*/) {}
    // enterScene: the room's first feedback, after the pet and the gift group are placed.
    virtual void roomEntered(const platform::TableRef& /*event*/) {}
    // enterScene: the room's own listeners, registered with the frame's.
    virtual void addRoomListeners() {}
    // exitScene: the room's own teardown, before the pet is released.
    virtual void roomExiting(const platform::TableRef& /*event*/) {}
    virtual void removeRoomListeners() {}
    // didExitScene, before its post.
    virtual void roomDidExit(const platform::TableRef& /*event*/) {}
    // A status change of the status the room watches (kStatusNotification).
    virtual void statusChanged(const std::string& /*status*/, bool /*active*/) {}
    // Screen capture: hides (true) or shows again the controls that no picture shows.
    virtual void setCaptureHidden(bool hidden);
    // The room's own controls (selector, buttons, the shelf): nothing may lie under them.
    virtual std::vector<platform::display::DisplayObjectRef> roomControls() const { return {}; }
    // The step before every navigation request; continuation posts the request.
    virtual void beforeNavigation(std::function<void()> continuation) { continuation(); }
    // True: a go-to of the room's own scene file is ignored before that step (the game room).
    virtual bool ignoresOwnGoToFirst() const { return false; }
    // enterScene, after its screen notification and before "Navigation" is logged (the game room
    // runs params.callback here).
    virtual void afterEnterScene(const platform::TableRef& /*event*/) {}
    // overlayEnded, before and after its screen notification.
    virtual void beforeOverlayEnded(const platform::TableRef& /*event*/) {}
    virtual void afterOverlayEnded(const platform::TableRef& /*event*/) {}

    // ---- the care services, as the rooms ask them (each does nothing without them)
    std::shared_ptr<Care::Services> care() const { return context().care(); }
    // isActive of the loaded slot's status record.
    bool statusActive(const std::string& status) const;
    // The need manager of the status is at its maximum.
    bool needMaxed(const std::string& status) const;
    // An input to the live pet.
    void petInput(const std::string& input) const;
    platform::Value performAction(const std::string& action, const platform::Values& arguments = {}) const;
    void playSound(const char* key) const;

    // The view as the room's own parent group.
    platform::display::GroupRef roomView() const { return view(); }
    void post(const char* phase, const platform::TableRef& event);
    // A continuation that runs only while this room exists.
    std::function<void()> whileAlive(std::function<void(RoomFrame&)> step);

  public:
    // The frame's notification answers (called by its handlers).
    void dispatchScreen(const platform::TableRef& payload);
    void dispatchCapture(const platform::TableRef& payload);
    void dispatchStatus(const platform::TableRef& payload);

  private:
    void registerListeners();
    void deregisterListeners();
    void navigate(const std::string& sceneFile, const platform::TableRef& options);
    // Hands the gift boxes and the pet's droppings the areas they keep out of, and moves those
    // that lie in them now.
    void keepFloorReachable(const platform::display::DisplayObjectRef& gifts);

    const RoomInfo* info_;
    platform::display::GroupRef characterGroup_, bottomGroup_;
    ScreensBackgroundRef background_;
    platform::display::DisplayObjectRef character_;
    platform::TableRef data_;
    platform::TableRef overlayEndedCallbacks_ = platform::Table::make();
    bool listening_ = false;
};

}  // namespace Screens
