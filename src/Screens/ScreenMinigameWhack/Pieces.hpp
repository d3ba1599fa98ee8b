#pragma once

// The pieces a chimney and the board are made of: the lid, the glass bubble, the pet sprite, the
// bomb sprite and the hammer. All pictures are frames of the minigame's "Game-sheet", read once per
// runtime. The lid, pet, bomb and bubble are driven by their target; the hammer is a game object of
// its own on the minigame's pause, resume and teardown names.

#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens::ScreenMinigameWhack {

// The runtime's "Game-sheet" of the minigame.
platform::display::ImageSheetRef gameSheet();
// A frame of it as an image ("ERROR" through VXStyle's own lookup when it is missing).
std::shared_ptr<platform::display::Image> gameImage(const std::string& frame);

// Closed ("chimney1") or open ("chimney2"); each a one-frame sequence of 160 ms played once.
class Lid : public platform::display::Group {
  public:
    static std::shared_ptr<Lid> create();
    void open();
    void close();
    bool isOpen() const { return isOpen_; }
    // Always true, as the lid has always answered.
    bool isMidAnimation() const { return true; }
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }

  private:
    std::shared_ptr<platform::display::Sprite> sprite_;
    bool isOpen_ = false;
};

// The glass bubble: "bubble1" at 1.4 in every state, shown only for an unbroken glass pet.
class Ball : public platform::display::Group {
  public:
    static std::shared_ptr<Ball> create();
    static void setBallType(Ball& ball, const std::string& type);
    const std::string& state() const { return state_; }
    const std::shared_ptr<platform::display::Image>& image() const { return image_; }

  private:
    std::shared_ptr<platform::display::Image> image_;
    std::string state_;
};

// The whack pet: a sprite at 1.4 with fall, hit (100 ms, once) and run (400 ms, looping) sequences
// for each pet type, all of the type's one frame.
class Character : public platform::display::Group {
  public:
    static std::shared_ptr<Character> create();
    void setCharacter(const std::string& type);
    // The fall or hit sequence of the stored type.
    void setCharacterSequence(const std::string& name);
    const std::string& charID() const { return charID_; }
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }

  private:
    std::shared_ptr<platform::display::Sprite> sprite_;
    std::string charID_;
};

// "bomb1" and "bomb2", 150 ms a cycle, looping, playing from creation.
class Bomb : public platform::display::Group {
  public:
    static std::shared_ptr<Bomb> create();
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }

  private:
    std::shared_ptr<platform::display::Sprite> sprite_;
};

// The touch mark: "touch1", "touch2", "touch3", "touch3" in 200 ms, once; built hidden on its last
// frame and started at once.
class Hammer : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static constexpr const char* kDisappearTransition = "kDisappearTransition";
    static std::shared_ptr<Hammer> create();
    // The strike from its first frame where the hammer stands, then the fade.
    void smash();
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }

  private:
    bool onLastFrame() const;
    std::shared_ptr<platform::display::Sprite> sprite_;
};

}  // namespace Screens::ScreenMinigameWhack
