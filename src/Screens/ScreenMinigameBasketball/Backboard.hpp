#pragma once

// A row's backboard and its hoop. The backboard ("basket_aim") carries the two dunk sensors: a solid
// pet that meets the upper one and then the lower one has fallen through the hoop from above and
// scores 100, 200 and then 300 for its first, second and further hoops. The hoop sprite plays
// "kSequenceIdle", "kSequenceDunk" or "kSequenceBounce"; its body carries the two rims (which throw
// a solid pet off and, outside a dunk, bounce and sound), the side sensor that the walls send back
// and a centre dot. Two pistons at the hoop's centre hold the nearly massless backboard to the hoop,
// whose velocity the game sets. The backboard is a game object on the minigame's pause, resume and
// teardown names; the game inserts both, places them and starts the backboard with play.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Joint.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens::ScreenMinigameBasketball {

class Character;

class Backboard : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static constexpr const char* kSequenceIdle = "kSequenceIdle";
    static constexpr const char* kSequenceDunk = "kSequenceDunk";
    static constexpr const char* kSequenceBounce = "kSequenceBounce";
    // The untrimmed height of "basket_aim" and the hoop's frames.
    static constexpr double kHeight = 112;

    using IncreaseScore = std::function<void(double points)>;
    // The backboard (its hoop sprite in hoop()); both bodies are made inactive.
    static std::shared_ptr<Backboard> create(IncreaseScore gameIncreaseScore);
    ~Backboard() override;

    const char* bodyId() const { return "kBodyBackboard"; }
    const std::shared_ptr<platform::display::Sprite>& hoop() const { return hoop_; }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    const std::shared_ptr<platform::physics::Body>& hoopBody() const { return hoopBody_; }
    // Puts the backboard and the hoop with their bodies at a point of their (shared) parent.
    void placeAt(double x, double y);
    // Plays the dunk, counts the pet's combo, scores and shows the points.
    void dunk(Character& pet);
    // The pets that have met the upper sensor and not yet scored, still alive.
    std::size_t waitingCharacters() const;
    void removeBodies();

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;

  private:
    void onCollision(const platform::physics::CollisionEvent& event);
    void onHoopCollision(const platform::physics::CollisionEvent& event);
    void play(const char* sequence);

    IncreaseScore gameIncreaseScore_;
    std::shared_ptr<platform::display::Sprite> hoop_;
    std::shared_ptr<platform::physics::Body> body_, hoopBody_;
    std::vector<std::shared_ptr<platform::physics::PistonJoint>> pistons_;
    std::vector<std::weak_ptr<Character>> currentCharacters_;
    platform::Subscription collisions_, hoopCollisions_, hoopSprite_;
};

}  // namespace Screens::ScreenMinigameBasketball
