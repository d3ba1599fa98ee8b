/*
 * Gives the inherited jump game its own pattern stage, its own floor and its own answer to a
 * platform contact. The stage supplies this folder's platforms, and platformContact accepts no
 * others. When a contact begins, it gathers positions and speed into a CatchReading and lets
 * catchesFromAbove decide. An accepted catch counts the jump, bounces the pet and then sends the
 * platform's state machine the touched input.
 */
#include "Screens/ScreenMinigameJump2/Game.hpp"

#include <algorithm>
#include <cmath>

#include "Character/Character.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameJump/Character.hpp"
#include "Screens/ScreenMinigameJump/GameShapes.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump2/PatternStage.hpp"
#include "Screens/ScreenMinigameJump2/Platform.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameJump2 {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace jump = Screens::ScreenMinigameJump;
namespace physics = platform::physics;

namespace {

constexpr double kTile = 128;

}  // namespace

// y grows downward. For a platform at x 160, y 400 with height 50, the top edge is at 375 and a
// pet centre down to 387 is caught; sideways the centre may lie from 92 to 228.
bool catchesFromAbove(const CatchReading& r) {
    if (r.ignoring) return false;
    // A small upward speed, up to 2, still passes, so a pet almost at rest can be caught.
    if (r.vy < -2) return false;
    if (r.py - 10 > r.y - r.h / 2 + 2) return false;
    // The reach to either side is measured with the half height, as the game always has.
    if (r.px + 45 < r.x - r.h / 2 + 2 || r.px - 45 > r.x + r.h / 2 - 2) return false;
    return true;
}

std::shared_ptr<Game> Game::create(::Game::ContextRef context, const TableRef& configuration) {
    auto game = std::make_shared<Game>(Tag{}, std::move(context));
    // Set before build, which runs on the finished object so that its virtual calls reach this
    // class's overrides.
    game->configuration_ = configuration;
    game->build();
    return game;
}

std::shared_ptr<jump::PatternStage> Game::newPatternStage(const TableRef& params) {
    return PatternStage::create(contextRef(), params);
}

void Game::buildFloor() {
    // Rounded up so the tiles cover the full width: 320 / 128 gives 3 tiles, 384 wide.
    const double n = std::ceil(screen(context(), "screenWidth", 320) / kTile);
    const std::string folder = context().constant("generalResourcesFolder").stringOr("assets/General/");
    const std::string path = context().constant("generalResourcesPath").stringOr("assets.General.");
    auto image = Table::record({{"name", "bg_bot_minigame"},
                                {"imageSheet", folder + "Tiles-sheet.png"},
                                {"sheetInfo", path + "Tiles-sheet"}});
    floor_ = context().style()->newTiledImage(Table::record({{"image", image},
                                                             {"tileOffsetX", 0},
                                                             {"tileOffsetY", 0},
                                                             {"width", n * kTile},
                                                             {"height", kTile},
                                                             {"horizontalTiles", n},
                                                             {"verticalTiles", 1}}));
    floor_->setName("table");
    // 64 is half a tile, so the floor's lower edge meets the bottom of the screen: centred at 416,
    // it spans 352 to 480.
    floor_->setPosition(screen(context(), "centerX", 160), screen(context(), "screenBottom", 480) - 64);
    cameraGroup_->insert(1, floor_);
    context().physics().start();
    floorBody_ = Utils::addBody(floor_, {physics::BodyType::Static, jump::GameShapes::fixtures("table")});
}

void Game::platformContact(const std::shared_ptr<jump::Platform>& touched) {
    auto p = std::dynamic_pointer_cast<Platform>(touched);
    if (!p) return;
    const auto& body = character_->body();
    const double vy = body->linearVelocity().y;
    // The values are matched by position, so their order must follow the fields of CatchReading.
    const CatchReading reading{character_->x(),    character_->y(),         vy, p->x(), p->y(),
                               p->contentHeight(), p->isIgnoringCollision()};
    if (!catchesFromAbove(reading)) return;
    Screens::playSoundNamed("kSFXJumpCollect");
    // Counted before the bounce, which divides by this number.
    ++numberOfJumps_;
    lastJumpTime_ = context().clock().nowMs();
    character_->sprite()->playSquishAnimation();
    // Upward speeds are negative, so the minimum is the stronger throw. At the first catch, with
    // vy 200 and a jump of -700, the second term is 200 - 300 = -100 and the platform's -700 wins.
    bounce(std::min(p->jump(), vy - 300.0 / numberOfJumps_));
    p->transitionWithInput(Value(jump::kPlatformInputTouched));
}

void Game::changeBallVelocity(std::optional<physics::Vec> target) {
    const auto& body = character_->body();
    if (!body) return;
    const physics::Vec v = body->linearVelocity();
    // The easing factor is 1 up to a downward speed of 75 and drops to 0.75 from 100 on; at 90 it
    // is 0.85.
    const double r = std::min(1.0, std::max(0.75, 1.75 - v.y / 100));
    const double tx = std::clamp(target ? target->x : ballMaximumVelocity_.x, -300.0, 300.0);
    const double last = lastVelocity_.x;
    const double x = last + r * 0.1 * (tx - last);
    // Stored without the added velocity, so that an extra push does not build up from one call to
    // the next.
    lastVelocity_ = {x, v.y};
    const physics::Vec added = addedVelocity_.value_or(physics::Vec{0, 0});
    body->setLinearVelocity(x + added.x, v.y);
}

}  // namespace Screens::ScreenMinigameJump2
