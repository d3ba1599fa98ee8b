#pragma once

// The basketball wave table: four waves in the order of play, the last of two variants. A variant is
// {scoreToNextWave (points scored within the wave before the next begins), backboardSpeeds (the
// horizontal speeds of the bottom, middle and top hoop), clockTimeInterval (the least and the
// greatest wait before the next clock, ms)}. The last wave repeats without end.

#include <functional>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBasketball::GameWaves {

// A fresh table each call.
platform::TableRef waves();
// The frame's iterator over the table, variants as they stand.
std::function<platform::TableRef()> newIterator();

}  // namespace Screens::ScreenMinigameBasketball::GameWaves
