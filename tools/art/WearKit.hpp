#pragma once

// Helpers of the wearable painters (PaintersWearables.cpp, PaintersGarments.cpp); not part of the
// art library's interface.

#include <functional>
#include <string>
#include <vector>

#include "art/PaintKit.hpp"

namespace art::kit::wear {

constexpr double kPi = 3.14159265358979323846;

// The shape stretched so that its actual extent (found by sampling) fills the box: a design drawn
// loosely in the box then touches all four sides of the frame, as a trimmed picture must.
Shape fit(const Shape& s, const Box& to);

// The shape's distances stored at the raster's pixel centres: a design of many parts is then cheap
// to fill, grow and outline again and again. Points off the raster ask the shape itself.
Shape sampled(const Shape& s, const Raster& r);
// fit, then sampled on the job's raster.
Shape fitted(const PaintJob& j, const Shape& design, const Box& to);

// A left piece and its mirror image about the box's middle column (ears, feet, hands, wings).
Shape pair(const Shape& left, const Box& b);
// The left part of the box, `width` units wide.
Box leftPart(const Box& b, double width);

// A stroke along the points whose width runs from w0 to w1 (horns, tails, mustache ends).
Shape taper(const std::vector<Vec>& spine, double w0, double w1);
// A cubic curve from a to d with the control points b and c.
std::vector<Vec> cubic(Vec a, Vec b, Vec c, Vec d, int steps = 24);

// Horizontal stripes and a grid of dots over the box.
Shape stripes(const Box& b, int count, double fill);
Shape dots(const Box& b, double radius, double step);
// Bumps along the bottom edge of the box (hems, fringes, scallops).
Shape scallops(const Box& b, int count);

// A picture that the game fills with an item's colour: a light body with soft shading and a rim.
// `tone` darkens it (1 white, 0.8 a light grey).
void tintable(PaintJob& j, const Shape& s, double tone = 1.0);
// A layer drawn over a tintable body: the shape in a mid tone, clipped to `within`, with the rim of
// `within` so the layer keeps the body's outline (and its bounds).
void layer(PaintJob& j, const Shape& within, const Shape& pattern, Colour colour);
// A rim width that suits the frame's size.
double rimFor(const Box& b);

// The side of the canvas the frame lies on: 1 right of the middle column, -1 left, 0 across it.
int sideOf(const PaintJob& j);

}  // namespace art::kit::wear
