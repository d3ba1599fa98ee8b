#pragma once

// The food pictures of the jumping platforms (`SpritePlatform`): a food set drawn at random from the
// shipped document "assets/Data/FoodSets.json" (a list of {info = {key = {image = descriptor}},
// order = {keys}}), and pictures of its foods shown at 50 x 50. The document is read once per
// runtime; a missing or empty document, or a set whose order names no food of its info, falls back
// with a warning to the eight foods of the food art (kFallbackFoods), so a platform always shows
// a picture.

#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Screens::ScreenMinigameJump::SpritePlatform {

inline constexpr const char* kFoodSetsFile = "assets/Data/FoodSets.json";
inline constexpr double kPictureSize = 50;

// {frame name, sheet stem} of the food art the fallback set is made of.
struct FallbackFood {
    const char* frame;
    const char* sheet;
};
inline constexpr FallbackFood kFallbackFoods[] = {
    {"watermelon", "Watermelon"},  {"broccoli", "Broccoli"}, {"bread", "Bread"},
    {"roll_egg", "RollEgg"},       {"egg", "Egg"},           {"juice_strawberry", "JuiceStrawberry"},
    {"apple_green", "AppleGreen"}, {"banana", "Banana"}};

// The usable sets of a food-sets document (each order cut to the keys whose info has an image;
// sets with none dropped); the fallback set alone, with a warning, when none is usable.
std::vector<platform::TableRef> usableSets(const platform::TableRef& document);

// The usable sets of the document (each order cut to the keys its info holds; sets with none
// dropped), read on first use; the fallback set alone when none is usable.
const std::vector<platform::TableRef>& foodSets();

// Draws one set, each equally likely, and makes it current.
void loadFoodSet();

// The current set {info, order}; the first call draws one.
platform::TableRef currentFoodSet();

// A picture of a food of the current set, drawn at random, scaled to exactly 50 x 50.
platform::display::DisplayObjectRef create();

}  // namespace Screens::ScreenMinigameJump::SpritePlatform
