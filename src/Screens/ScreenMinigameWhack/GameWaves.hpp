#pragma once

// The whack wave table: waves in the order of play, each a list of variants, a variant a record
// {waveDuration (ms), spawnDelayInterval {min, max} (ms), spawnAmountProb {count -> weight},
// spawnTypeProb {type -> weight}, spawnDuration (ms)}. The last wave repeats without end.

#include <functional>
#include <string>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameWhack::GameWaves {

// The shipped table, checked (a fresh table each call).
platform::TableRef waves();
// Refuses, with "ERROR : GameWaves : load - ...", a table without waves, a wave without variants,
// a last wave under two variants, a variant whose fields are missing or out of range, and a weight
// table without a positive weight: the draws would have nothing to draw from.
void checkWaves(const platform::TableRef& table);
// Gives each weight table its `index` (keys in a fixed order) and `total`, and the variant
// isSetUp = true; nothing on a variant already set up.
void prepareVariant(const platform::TableRef& variant);
// Weighted draw over a prepared weight table: r uniform in [0, total), the first key whose running
// sum exceeds r; the last key of `index` when none does.
platform::Value draw(const platform::TableRef& weights, double r);
// Over the shipped table, each variant prepared on its first serving.
std::function<platform::TableRef()> newIterator();
// The same over another table (checked first).
std::function<platform::TableRef()> newIterator(platform::TableRef table);

}  // namespace Screens::ScreenMinigameWhack::GameWaves
