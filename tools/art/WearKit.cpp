/*
 * Builds shapes as distance functions, negative inside, each carrying its bounds, and paints them
 * onto a job's raster. A design drawn in any coordinates is first measured and stretched onto a
 * target box, then sampled at the raster's pixel centres so later evaluations are cheap lookups.
 * The stroke and pattern builders return plain shapes made by union, which the two painting
 * functions shade, clip and rim. The rim width comes from a shape's bounds, so bounds that are too
 * loose also change how it is painted.
 */
#include "art/WearKit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace art::kit::wear {

using namespace shape;

Shape fit(const Shape& s, const Box& to) {
    // The extent from a grid of samples, each side refined by bisection where a row or a column
    // of the grid leaves the shape (distances inside are estimates, so they cannot be trusted).
    const Box b = s.bounds;
    constexpr int n = 128;
    const double dx = b.width() / n, dy = b.height() / n;
    auto X = [&](int i) { return b.x0 + (i + 0.5) * dx; };
    auto Y = [&](int j) { return b.y0 + (j + 0.5) * dy; };
    // One flag per cell centre. A part thinner than a cell can fall between the centres and go
    // unmeasured.
    std::vector<char> in(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) in[static_cast<std::size_t>(j) * n + i] = s(X(i), Y(j)) < 0;
    auto inside = [&](int i, int j) { return in[static_cast<std::size_t>(j) * n + i] != 0; };
    // The crossing between an inside point and an outside one.
    auto edge = [&](double inX, double inY, double outX, double outY) {
        // Twelve halvings cut the gap to 1/4096: for a design 64 units wide the half-unit cell
        // ends at about 0.0001.
        for (int k = 0; k < 12; ++k) {
            const double mx = (inX + outX) / 2, my = (inY + outY) / 2;
            if (s(mx, my) < 0)
                inX = mx, inY = my;
            else
                outX = mx, outY = my;
        }
        return Vec{(inX + outX) / 2, (inY + outY) / 2};
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (int j = 0; j < n; ++j) {
        int lo = -1, hi = -1;
        for (int i = 0; i < n; ++i)
            if (inside(i, j)) hi = i, lo = lo < 0 ? i : lo;
        if (lo < 0) continue;
        // With no outside sample beside the crossing, the bounds' own edge takes that role. If the
        // shape reaches it, the bisection simply converges on that edge.
        x0 = std::min(x0, edge(X(lo), Y(j), lo > 0 ? X(lo - 1) : b.x0, Y(j)).x);
        x1 = std::max(x1, edge(X(hi), Y(j), hi + 1 < n ? X(hi + 1) : b.x1, Y(j)).x);
    }
    for (int i = 0; i < n; ++i) {
        int lo = -1, hi = -1;
        for (int j = 0; j < n; ++j)
            if (inside(i, j)) hi = j, lo = lo < 0 ? j : lo;
        if (lo < 0) continue;
        y0 = std::min(y0, edge(X(i), Y(lo), X(i), lo > 0 ? Y(lo - 1) : b.y0).y);
        y1 = std::max(y1, edge(X(i), Y(hi), X(i), hi + 1 < n ? Y(hi + 1) : b.y1).y);
    }
    // When no sample was inside, the limits are still infinite and reversed, so this test also
    // catches an empty design.
    if (!(x0 < x1) || !(y0 < y1)) throw std::invalid_argument("the design has no area");
    const Box e{x0, y0, x1, y1};
    // A quarter unit past the box: the edge pixels are surely covered, and the clipped rest is
    // too thin to see.
    const Box t = to.inset(-0.25);
    // Width and height get separate factors, so the design's proportions are not kept.
    const double sx = t.width() / e.width(), sy = t.height() / e.height();
    // The mapping runs backwards, from a point in the target to one in the design: t.x0 goes to
    // e.x0 and t.x1 to e.x1.
    return transformed(
        s,
        [e, t, sx, sy](double x, double y) {
            return Vec{e.x0 + (x - t.x0) / sx, e.y0 + (y - t.y0) / sy};
        },
        std::min(sx, sy), t);
}

Shape sampled(const Shape& s, const Raster& r) {
    const Box a = r.area();
    const double k = r.scale();
    const int w = r.width(), h = r.height();
    auto grid =
        std::make_shared<std::vector<float>>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            (*grid)[static_cast<std::size_t>(j) * w + i] =
                static_cast<float>(s(a.x0 + (i + 0.5) / k, a.y0 + (j + 0.5) / k));
    // The closure shares ownership of the grid and copies the area and scale, so the shape does
    // not depend on the raster staying alive.
    return {[s, grid, a, k, w, h](double x, double y) {
                // Position in samples, where whole numbers are pixel centres: at scale 2 with the
                // area starting at 0, x = 0.75 gives 1, exactly sample 1.
                const double fx = (x - a.x0) * k - 0.5, fy = (y - a.y0) * k - 0.5;
                // Outside the outermost centres there is nothing to interpolate between, so the
                // exact shape answers.
                if (fx < 0 || fy < 0 || fx > w - 1 || fy > h - 1) return s(x, y);
                // Stopping one short of the last sample keeps a right-hand neighbour: fx = w - 1
                // becomes i = w - 2 with u = 1. A single column falls back to 0.
                const int i = std::min(static_cast<int>(fx), w - 2 < 0 ? 0 : w - 2);
                const int j = std::min(static_cast<int>(fy), h - 2 < 0 ? 0 : h - 2);
                const double u = std::clamp(fx - i, 0.0, 1.0), v = std::clamp(fy - j, 0.0, 1.0);
                auto at = [&](int di, int dj) {
                    const int ii = std::min(i + di, w - 1), jj = std::min(j + dj, h - 1);
                    return static_cast<double>((*grid)[static_cast<std::size_t>(jj) * w + ii]);
                };
                return (at(0, 0) * (1 - u) + at(1, 0) * u) * (1 - v) +
                       (at(0, 1) * (1 - u) + at(1, 1) * u) * v;
            },
            s.bounds};
}

Shape fitted(const PaintJob& j, const Shape& design, const Box& to) {
    return sampled(fit(design, to), j.raster);
}

Shape pair(const Shape& left, const Box& b) {
    return unite(left, mirrorX(left, b.cx()));
}

// The cap at half the box keeps a part from crossing the centre line where its mirrored twin
// begins: a width of 60 in a box of 100 becomes 50.
Box leftPart(const Box& b, double width) {
    return {b.x0, b.y0, b.x0 + std::min(width, b.width() / 2), b.y1};
}

Shape taper(const std::vector<Vec>& spine, double w0, double w1) {
    if (spine.size() < 2) throw std::invalid_argument("a tapered stroke needs two points");
    std::vector<Vec> left, right;
    const std::size_t n = spine.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs between its two neighbours; at either end the point itself
        // replaces the missing one.
        const Vec a = spine[i == 0 ? 0 : i - 1], c = spine[i + 1 < n ? i + 1 : n - 1];
        double dx = c.x - a.x, dy = c.y - a.y;
        // The floor avoids dividing by zero when the neighbours coincide; both sides then meet on
        // the spine point.
        const double l = std::max(1e-9, std::sqrt(dx * dx + dy * dy));
        dx /= l, dy /= l;
        // Half the width, changing evenly by index and not by length along the spine: from 8 to 4
        // over five points, the middle one gets 3 on each side.
        const double w = (w0 + (w1 - w0) * static_cast<double>(i) / static_cast<double>(n - 1)) / 2;
        left.push_back({spine[i].x - dy * w, spine[i].y + dx * w});
        right.push_back({spine[i].x + dy * w, spine[i].y - dx * w});
    }
    // Out along the left side and back along the right, so that the outline is one loop that does
    // not cross over at the end.
    std::vector<Vec> outline = left;
    outline.insert(outline.end(), right.rbegin(), right.rend());
    // Far from its bounds a stroke's distance is only needed as "far": the distance to the bounds
    // stands in for the exact one, which costs a pass over every edge.
    const Shape exact = polygon(outline);
    const Box bb = exact.bounds;
    const Shape body{[exact, bb](double x, double y) {
                         const double dx = std::max({bb.x0 - x, x - bb.x1, 0.0}),
                                      dy = std::max({bb.y0 - y, y - bb.y1, 0.0});
                         return dx > 8 || dy > 8 ? std::sqrt(dx * dx + dy * dy) : exact(x, y);
                     },
                     bb};
    // Round ends: the stroke's caps.
    return unite(body, unite(circle(spine.front().x, spine.front().y, w0 / 2),
                             circle(spine.back().x, spine.back().y, w1 / 2)));
}

// Returns steps + 1 points including both ends; steps is a divisor and must be at least 1.
std::vector<Vec> cubic(Vec a, Vec b, Vec c, Vec d, int steps) {
    std::vector<Vec> pts;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        pts.push_back({u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                       u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y});
    }
    return pts;
}

// Fill is the painted share of each step: height 40, count 4 and fill 0.5 give bands 5 high, 10
// apart. They overrun the sides by one unit, so clip them to the garment.
Shape stripes(const Box& b, int count, double fill) {
    const double step = b.height() / count;
    Shape s = roundRect(Box{b.x0 - 1, b.y0, b.x1 + 1, b.y0 + step * fill}, 0);
    for (int k = 1; k < count; ++k)
        s = unite(s, roundRect(Box{b.x0 - 1, b.y0 + step * k, b.x1 + 1, b.y0 + step * (k + fill)}, 0));
    return s;
}

// Odd rows shift by half a step. Dots may overrun the right and bottom edges, and the step must be
// positive for the loops to end.
Shape dots(const Box& b, double radius, double step) {
    Shape s = circle(b.x0 + step / 2, b.y0 + step / 2, radius);
    int row = 0;
    for (double y = b.y0 + step / 2; y < b.y1 + radius; y += step, ++row)
        for (double x = b.x0 + (row % 2 ? step : step / 2); x < b.x1 + radius; x += step)
            s = unite(s, circle(x, y, radius));
    return s;
}

// The straight part stops half a scallop above the bottom, where the circles are centred: width 60
// and count 6 give radius 5, just reaching b.y1.
Shape scallops(const Box& b, int count) {
    const double w = b.width() / count;
    Shape s = roundRect(Box{b.x0, b.y0, b.x1, b.y1 - w * 0.5}, 0);
    for (int k = 0; k < count; ++k) s = unite(s, circle(b.x0 + w * (k + 0.5), b.y1 - w * 0.5, w * 0.5));
    return s;
}

// Seven percent of the shorter side within limits: 20 gives 1.4, 10 gives 0.9 and 40 gives 2.2.
double rimFor(const Box& b) {
    return std::clamp(std::min(b.width(), b.height()) * 0.07, 0.9, 2.2);
}

// The tone scales only the fill's two greys; the rim keeps its own.
void tintable(PaintJob& j, const Shape& s, double tone) {
    const Box b = s.bounds;
    const Colour top = hex("#ffffff").scaled(tone), bottom = hex("#d2d2d2").scaled(tone);
    outlined(j.raster, s, vertical(top, bottom, b.y0, b.y1), hex("#5c5c5c"), rimFor(b));
    sheen(j.raster, s, 0.35);
}

void layer(PaintJob& j, const Shape& within, const Shape& pattern, Colour colour) {
    const double rim = rimFor(within.bounds);
    j.raster.fill(intersect(pattern, grow(within, -rim / 2)), colour);
    // The rim follows the same inset contour that clips the pattern and is painted last, so the
    // pattern cannot cover it.
    j.raster.fill(ring(grow(within, -rim / 2), rim), hex("#5c5c5c"));
}

// Touching the middle still counts as one side: on a canvas from 0 to 100, 50 to 80 gives 1, 20 to
// 50 gives -1 and 40 to 60 gives 0.
int sideOf(const PaintJob& j) {
    const double mid = j.canvas.cx();
    if (j.rect.x0 >= mid) return 1;
    if (j.rect.x1 <= mid) return -1;
    return 0;
}

}  // namespace art::kit::wear
