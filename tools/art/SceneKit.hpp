#pragma once

// Drawings shared by the painters of the rooms, foods, screens, minigames and tutorials (private to
// this folder). Every drawing fills the box it is given: its picture reaches the box's four sides,
// so a trimmed frame drawn with it touches the sides of its rectangle.

#include <string>

#include "art/PaintKit.hpp"

namespace art::kit::scene {

Colour darker(Colour c, double k);
Colour lighter(Colour c, double k);

// A cloud: round lobes on a flat base, touching the box's four sides.
Shape cloudShape(const Box& b);
// A star whose points reach the box's four sides.
Shape starIn(const Box& b, double innerRatio, int points);
// A stroke from one point to another with an arrow head at the end.
Shape arrowShape(Vec from, Vec to, double width);

// The pet as a round blob with eyes and a mouth ("smile", "open", "sleep", "wow"), tinted.
void drawPet(Raster& r, const Box& b, Colour body, const std::string& mood);
// A pointing hand whose finger tip is at the top of the box; press 0..1 bends it down.
void drawHand(Raster& r, const Box& b, double press);
// A food or drink by its item name ("apple", "juice", ...); throws for an unknown item.
void drawFood(Raster& r, const std::string& item, const Box& b, Colour c1, Colour c2, bool flag);
// A small illustration ("sofa", "drinks", "gear", "mg_bee", ...); false for an unknown name.
bool drawArt(Raster& r, const std::string& art, const Box& b);
// Extra icons for buttons and pictures ("ball", "gamepad", "save", ...); false for an unknown name.
bool sceneIcon(Raster& r, const std::string& name, const Box& b, Colour c);

void registerRoomPainters(Registry& registry);
void registerFoodPainters(Registry& registry);
void registerScreenPainters(Registry& registry);

}  // namespace art::kit::scene
