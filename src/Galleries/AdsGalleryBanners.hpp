#pragma once

// The ads gallery's banner page: show and hide the house banner through VXAds, put it at each of
// the nine anchors of the visible screen, and cycle it every kFastCyclingSeconds instead of the
// document's period. A line tells what the rotator does.

#include <functional>
#include <memory>

#include "Game/Context.hpp"
#include "platform/display/Group.hpp"

namespace Galleries {

inline constexpr double kFastCyclingSeconds = 5;

// The page, inserted on the stage; back is called by its Back button (after the page has gone).
std::shared_ptr<platform::Object> showBannerPage(const ::Game::ContextRef& context,
                                                 std::function<void()> back);

}  // namespace Galleries
