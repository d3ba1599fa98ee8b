#pragma once

// A wrapped gift box standing for a waiting prize, and the spawner group that holds the boxes.
// A new box flies in from the side opposite its place and bounces onto it; a closed box shakes
// now and then; a tap opens it in a puff of smoke, posting kGiftNotification "willOpen" before
// the smoke and "didOpen" after it.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Sprites {

inline constexpr const char* kGiftNotification = "kGiftNotification";
inline constexpr const char* kGiftIdleSequence = "kGiftIdleSequence";
inline constexpr const char* kGiftOpenSequence = "kGiftOpenSequence";
inline constexpr const char* kGiftStateInitial = "kGiftStateInitial";
inline constexpr const char* kGiftStateClosed = "kGiftStateClosed";
inline constexpr const char* kGiftStateOpen = "kGiftStateOpen";

class Gift : public platform::display::Group, public vxlibrary::GameObject, public vxlibrary::StateMachine {
  public:
    // prize is kept as the box's data, the very table; it gains style 1 when it has none.
    static std::shared_ptr<Gift> create(const platform::TableRef& prize);
    std::string typeName() const override { return "Gift"; }

    const platform::TableRef& data() const { return data_; }
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }
    // The touch handler: every touch is the box's; lifting the finger opens a closed box.
    bool touch(const platform::TableRef& event);

    Gift();

  private:
    void arrive();
    void squash();
    void shake();
    void startOpening();
    void endOpening();
    void post(const char* phase);

    platform::TableRef data_;
    std::shared_ptr<platform::display::Sprite> sprite_;
    platform::Subscription touches_;
    platform::Subscription smoke_;
    // The running landing squash (its steps call one another).
    std::shared_ptr<std::function<void(int)>> squashStep_;
};

class GiftSpawner : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static std::shared_ptr<GiftSpawner> create();
    std::string typeName() const override { return "GiftSpawner"; }

    GiftSpawner();

    // Places the box on the arc below the pet, starts it and keeps the boxes in depth order.
    std::shared_ptr<Gift> addGift(const platform::TableRef& prize, bool notAnimated = false);
    void removeGift(const std::shared_ptr<Gift>& gift);
    void sortGifts();

    const std::set<std::shared_ptr<Gift>>& gifts() const { return gifts_; }
    int giftCount() const { return giftCount_; }

  private:
    std::set<std::shared_ptr<Gift>> gifts_;
    int giftCount_ = 0;
};

}  // namespace Sprites
