#pragma once

// A wrapped gift box standing for a waiting prize, and the spawner group that holds the boxes.
// A new box flies in from the side opposite its place and bounces onto it; a closed box shakes
// now and then; a tap opens it in a puff of smoke, posting kGiftNotification "willOpen" before
// the smoke and "didOpen" after it.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// How large the box is drawn against the sheet's picture.
inline constexpr double kGiftBoxScale = 0.6;

class Gift : public platform::display::Group, public vxlibrary::GameObject, public vxlibrary::StateMachine {
  public:
    // prize is kept as the box's data, the very table; it gains style 1 when it has none.
    static std::shared_ptr<Gift> create(const platform::TableRef& prize);
    std::string typeName() const override { return "Gift"; }

    const platform::TableRef& data() const { return data_; }
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }
    // The touch handler: a touch that began on the box is the box's, and lifting that finger opens
    // a closed box; a touch that began elsewhere and slides over the box passes through it.
    bool touch(const platform::TableRef& event);
    // Called when the box has landed after its arrival.
    std::function<void(Gift&)> landed;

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
    std::set<int> touchesBegun_;  // ids of the touches that began on the box
    // The running landing squash (its steps call one another).
    std::shared_ptr<std::function<void(int)>> squashStep_;
};

class GiftSpawner : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static std::shared_ptr<GiftSpawner> create();
    std::string typeName() const override { return "GiftSpawner"; }

    GiftSpawner();

    // Content areas a box must not meet: the pet's body and the controls around it. Asked at every
    // placing, so it may follow the pet and the room.
    using KeepClear = std::function<std::vector<platform::display::Bounds>()>;
    void setKeepClear(KeepClear keepClear) { keepClear_ = std::move(keepClear); }
    // Moves every closed box that meets an area to a free place (a room with other controls).
    void clearAreas();

    // Places the box on the arc below the pet, away from the kept-clear areas, starts it and keeps
    // the boxes in depth order.
    std::shared_ptr<Gift> addGift(const platform::TableRef& prize, bool notAnimated = false);
    void removeGift(const std::shared_ptr<Gift>& gift);
    void sortGifts();

    const std::set<std::shared_ptr<Gift>>& gifts() const { return gifts_; }
    int giftCount() const { return giftCount_; }

  private:
    void place(Gift& gift, const std::vector<platform::display::Bounds>& areas);

    KeepClear keepClear_;
    std::set<std::shared_ptr<Gift>> gifts_;
    int giftCount_ = 0;
};

}  // namespace Sprites
