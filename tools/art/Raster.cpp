/*
 * Paints anti-aliased shapes into a float pixel buffer. A shape is a function giving the signed
 * distance from a point to its edge, negative inside, together with a box that limits where it is
 * sampled; the combinators wrap such functions in new ones. Raster::fill turns the distance at
 * each pixel centre into coverage, asks the fill for a colour and blends it over what is there, so
 * the order of calls is the order of layers. The buffer holds colour premultiplied by alpha until
 * rgba8 converts it to straight 8-bit values.
 */
#include "art/Raster.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

double len(double x, double y) {
    return std::sqrt(x * x + y * y);
}

Box unionBox(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Needs at least one point, as the box starts from pts[0]; pad widens it on all four sides, for
// instance by half a stroke's width.
Box boundsOf(const std::vector<Vec>& pts, double pad) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const auto& p : pts) b = unionBox(b, {p.x, p.y, p.x, p.y});
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

// Projects the point on the line through a and b and clamps the result to the segment. With a
// (0,0), b (10,0) and the point (13,4), t is 1.3, clamped to 1, and the distance is len(3,4) = 5.
// When a equals b, t stays 0 and this is the distance to a point, which single dots rely on.
double segmentDistance(double px, double py, Vec a, Vec b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return len(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

// t is not clamped here, so the gradients below clamp it before they call. Alpha is mixed like the
// other channels.
Colour Colour::mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Takes #rrggbb or #rrggbbaa in either case and throws on anything else. Without the last pair
// alpha is 1; with it, "#ff000080" gives red 1 and alpha 128 / 255, about 0.5.
Colour parseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::invalid_argument("bad colour " + text);
    auto hex = [&](std::size_t i) {
        int v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = text[k];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) throw std::invalid_argument("bad colour " + text);
            v = v * 16 + d;
        }
        return v / 255.0;
    };
    return {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0};
}

namespace shape {

Shape ellipse(const Box& b) {
    return superellipse(b, 2);
}

// The half axes are used as divisors, so the box must have a width and a height above zero. A
// larger n gives squarer corners.
Shape superellipse(const Box& b, double n) {
    const double cx = b.cx(), cy = b.cy(), ax = b.width() / 2, ay = b.height() / 2;
    if (n == 2) {
        // The same distance as below without pow, which dominates the painting time.
        return {[=](double x, double y) {
                    double u = std::fabs(x - cx) / ax, v = std::fabs(y - cy) / ay;
                    double q = std::sqrt(u * u + v * v);
                    // At the centre the gradient would divide by zero, so the depth there is given
                    // directly as the shorter half axis.
                    if (q < 1e-9) return -std::min(ax, ay);
                    // Dividing q - 1 by the gradient's length turns it into units. With ax 10 and
                    // a point 20 to the right of the centre, q is 2 and g is 0.1, which gives 10,
                    // the true distance to the edge.
                    double gx = u / q / ax, gy = v / q / ay;
                    double g = len(gx, gy);
                    return g > 1e-12 ? (q - 1) / g : (q - 1) * std::min(ax, ay);
                },
                b};
    }
    return {[=](double x, double y) {
                double u = std::fabs(x - cx) / ax, v = std::fabs(y - cy) / ay;
                if (n == 2) {
                    // The ellipse without pow: the same estimate, many times faster.
                    double q = std::sqrt(u * u + v * v);
                    if (q < 1e-9) return -std::min(ax, ay);
                    double g = len(u / ax, v / ay) / q;
                    return g > 1e-12 ? (q - 1) / g : (q - 1) * std::min(ax, ay);
                }
                double su = std::pow(u, n), sv = std::pow(v, n);
                double q = std::pow(su + sv, 1.0 / n);
                if (q < 1e-9) return -std::min(ax, ay);
                // Distance to the edge from the implicit function and its gradient: exact on the axes,
                // close enough everywhere for a pixel-wide edge.
                double k = std::pow(q, 1 - n);
                // The test for zero matters for n below 1, where pow(0, n - 1) would be infinite.
                double gx = k * (u > 0 ? std::pow(u, n - 1) : 0) / ax;
                double gy = k * (v > 0 ? std::pow(v, n - 1) : 0) / ay;
                double g = len(gx, gy);
                return g > 1e-12 ? (q - 1) / g : (q - 1) * std::min(ax, ay);
            },
            b};
}

Shape circle(double cx, double cy, double r) {
    return {[=](double x, double y) { return len(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape roundRect(const Box& b, double radius) {
    const double cx = b.cx(), cy = b.cy();
    // The radius cannot exceed half the shorter side: a 40 x 10 box with radius 8 gets 5 and so
    // has semicircular ends.
    const double r = std::min({radius, b.width() / 2, b.height() / 2});
    const double hx = b.width() / 2 - r, hy = b.height() / 2 - r;
    return {[=](double x, double y) {
                // qx and qy measure how far the point lies beyond the inner core that remains once
                // r is taken off each side. The first term is the distance outside that core, the
                // second the negative depth within it, and r moves the edge out again. For the 40
                // x 10 box with r 5, the middle of the right side has qx 5 and qy 0, hence 0; the
                // centre gives -5.
                double qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
                return len(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
            },
            b};
}

// Both ends are round and reach half the width past a and b, because the distance is measured to
// the bare line.
Shape segment(Vec a, Vec b, double width) {
    const double h = width / 2;
    return {[=](double x, double y) { return segmentDistance(x, y, a, b) - h; }, boundsOf({a, b}, h)};
}

// An open line: the last point is not joined to the first. It needs at least one point, and a
// single one gives a round dot, since the distance starts from pts[0] alone.
Shape polyline(const std::vector<Vec>& points, double width) {
    const double h = width / 2;
    auto pts = points;
    return {[pts, h](double x, double y) {
                double d = segmentDistance(x, y, pts[0], pts[0]);
                for (std::size_t i = 1; i < pts.size(); ++i)
                    d = std::min(d, segmentDistance(x, y, pts[i - 1], pts[i]));
                return d - h;
            },
            boundsOf(points, h)};
}

Shape polygon(const std::vector<Vec>& points) {
    auto v = points;
    return {[v](double x, double y) {
                // Distance to the nearest edge, negative inside by the even-odd rule.
                double d = std::numeric_limits<double>::max();
                bool inside = false;
                // j trails i by one and starts at the last point, so the closing edge is included
                // without repeating the first point.
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    d = std::min(d, segmentDistance(x, y, v[j], v[i]));
                    // Counts the edges that a ray towards larger x crosses. The strict comparison
                    // on both ends counts a corner shared by two edges consistently, and it skips
                    // horizontal edges, for which the division would be by zero.
                    if ((v[i].y > y) != (v[j].y > y) &&
                        x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            boundsOf(points, 0)};
}

Shape star(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        // Subtracting a quarter turn puts the first outer tip at the top, as y grows downwards.
        // Five points give ten corners, 36 degrees apart, alternating between the two radii.
        double t = rotation - kPi / 2 + i * kPi / points;
        v.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return polygon(v);
}

// Samples a parametric curve at 96 points, with y negated because it grows downwards here, then
// stretches the curve's own bounds to fill the box exactly.
Shape heart(const Box& b) {
    std::vector<Vec> v;
    for (int i = 0; i < 96; ++i) {
        double t = 2 * kPi * i / 96;
        double s = std::sin(t);
        v.push_back({16 * s * s * s,
                     -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))});
    }
    Box raw = boundsOf(v, 0);
    for (auto& p : v) {
        p.x = b.x0 + (p.x - raw.x0) / raw.width() * b.width();
        p.y = b.y0 + (p.y - raw.y0) / raw.height() * b.height();
    }
    return polygon(v);
}

Shape unite(const Shape& a, const Shape& b) {
    return {[a, b](double x, double y) { return std::min(a(x, y), b(x, y)); }, unionBox(a.bounds, b.bounds)};
}

// The larger distance is negative only where both shapes are. For shapes that do not meet, the box
// is collapsed to zero size instead of being left inverted.
Shape intersect(const Shape& a, const Shape& b) {
    Box i{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
          std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    if (i.x1 < i.x0) i.x1 = i.x0;
    if (i.y1 < i.y0) i.y1 = i.y0;
    return {[a, b](double x, double y) { return std::max(a(x, y), b(x, y)); }, i};
}

// Negating b's distance swaps its inside and outside. The result lies within a, so a's bounds are
// enough.
Shape subtract(const Shape& a, const Shape& b) {
    return {[a, b](double x, double y) { return std::max(a(x, y), -b(x, y)); }, a.bounds};
}

// A negative amount shrinks the shape but keeps the old bounds, which only costs some extra
// samples; a positive one must widen them or fill would cut the new rim off.
Shape grow(const Shape& s, double by) {
    Box g = s.bounds;
    if (by > 0) g = g.inset(-by);
    return {[s, by](double x, double y) { return s(x, y) - by; }, g};
}

// A band centred on the edge of s: a width of 1.5 reaches 0.75 inwards and 0.75 outwards, hence
// the wider bounds.
Shape ring(const Shape& s, double width) {
    const double h = width / 2;
    return {[s, h](double x, double y) { return std::fabs(s(x, y)) - h; }, s.bounds.inset(-h)};
}

// inverse maps a point of the result back into the space of s, and scale turns the distance found
// there into result units. To draw s at twice its size, inverse halves the coordinates and scale
// is 2. The bounds are taken as given and must enclose the result, since fill does not look beyond
// them.
Shape transformed(const Shape& s, std::function<Vec(double, double)> inverse, double scale, Box bounds) {
    return {[s, inverse, scale](double x, double y) {
                Vec p = inverse(x, y);
                return s(p.x, p.y) * scale;
            },
            bounds};
}

// The two sides trade places: bounds from 10 to 30 mirrored at 50 become 70 to 90.
Shape mirrorX(const Shape& s, double axis) {
    Box b{2 * axis - s.bounds.x1, s.bounds.y0, 2 * axis - s.bounds.x0, s.bounds.y1};
    return {[s, axis](double x, double y) { return s(2 * axis - x, y); }, b};
}

Shape rotated(const Shape& s, double cx, double cy, double radians) {
    const double c = std::cos(radians), sn = std::sin(radians);
    // The bounds of the rotated bounds' corners.
    std::vector<Vec> corners;
    for (auto [x, y] : {std::pair{s.bounds.x0, s.bounds.y0},
                        {s.bounds.x1, s.bounds.y0},
                        {s.bounds.x0, s.bounds.y1},
                        {s.bounds.x1, s.bounds.y1}})
        corners.push_back({cx + (x - cx) * c - (y - cy) * sn, cy + (x - cx) * sn + (y - cy) * c});
    // The corners above were turned forwards; a sample is turned backwards by the same angle, into
    // the space of s. Rotation keeps lengths, so the distance needs no scaling.
    return {[s, cx, cy, c, sn](double x, double y) {
                double dx = x - cx, dy = y - cy;
                return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
            },
            boundsOf(corners, 0)};
}

}  // namespace shape

Fill solid(Colour c) {
    return [c](double, double) { return c; };
}

// Outside y0 to y1 the nearer end colour continues. From 0 to 80, y = 20 gives a quarter of the
// way to the bottom colour.
Fill vertical(Colour top, Colour bottom, double y0, double y1) {
    return [=](double, double y) { return top.mix(bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)); };
}

Fill horizontal(Colour left, Colour right, double x0, double x1) {
    return [=](double x, double) { return left.mix(right, std::clamp((x - x0) / (x1 - x0), 0.0, 1.0)); };
}

// The edge colour is reached on the ellipse with radii rx and ry and continues beyond it.
Fill radial(Colour centre, Colour edge, double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        double t = len((x - cx) / rx, (y - cy) / ry);
        return centre.mix(edge, std::clamp(t, 0.0, 1.0));
    };
}

// scale is pixels per unit and the origin is the point at the outer corner of the first pixel. The
// buffer starts fully transparent.
Raster::Raster(int pixelWidth, int pixelHeight, double scale, double originX, double originY)
    : w_(pixelWidth),
      h_(pixelHeight),
      scale_(scale),
      ox_(originX),
      oy_(originY),
      px_(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4, 0.0f) {}

void Raster::fill(const Shape& s, const Fill& paint) {
    // Pixels that the shape's bounds touch, one pixel of edge softness around them.
    int i0 = std::max(0, static_cast<int>(std::floor((s.bounds.x0 - ox_) * scale_)) - 1);
    int j0 = std::max(0, static_cast<int>(std::floor((s.bounds.y0 - oy_) * scale_)) - 1);
    int i1 = std::min(w_, static_cast<int>(std::ceil((s.bounds.x1 - ox_) * scale_)) + 1);
    int j1 = std::min(h_, static_cast<int>(std::ceil((s.bounds.y1 - oy_) * scale_)) + 1);
    for (int j = j0; j < j1; ++j) {
        // The half moves the sample to the pixel's centre; fill and shape both work in units, not
        // pixels.
        double y = oy_ + (j + 0.5) / scale_;
        for (int i = i0; i < i1; ++i) {
            double x = ox_ + (i + 0.5) / scale_;
            // The distance in pixels becomes coverage over a ramp one pixel wide: 0.5 on the edge
            // itself, 1 from half a pixel inside, 0 from half a pixel outside. At scale 2, a
            // centre 0.1 units inside gets 0.7.
            double cover = std::clamp(0.5 - s(x, y) * scale_, 0.0, 1.0);
            if (cover <= 0) continue;
            Colour c = paint(x, y);
            double a = std::clamp(c.a, 0.0, 1.0) * cover;
            if (a <= 0) continue;
            float* p = &px_[(static_cast<std::size_t>(j) * w_ + i) * 4];
            // Source-over blending on premultiplied values. Opaque white at half coverage on an
            // empty pixel leaves 0.5 in all four channels; the same again gives 0.5 + 0.5 * 0.5 =
            // 0.75.
            double keep = 1 - a;
            p[0] = static_cast<float>(std::clamp(c.r, 0.0, 1.0) * a + p[0] * keep);
            p[1] = static_cast<float>(std::clamp(c.g, 0.0, 1.0) * a + p[1] * keep);
            p[2] = static_cast<float>(std::clamp(c.b, 0.0, 1.0) * a + p[2] * keep);
            p[3] = static_cast<float>(a + p[3] * keep);
        }
    }
}

std::vector<std::uint8_t> Raster::rgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3];
        // A trace of coverage still counts as picture: the frame's edge pixels must not vanish.
        int a8 = a <= 0 ? 0 : std::max(1, static_cast<int>(std::lround(a * 255)));
        out[i + 3] = static_cast<std::uint8_t>(std::min(a8, 255));
        for (int k = 0; k < 3; ++k) {
            // Divides the alpha out again: 0.5 stored at alpha 0.5 is full intensity, 255. Empty
            // pixels become black and are kept away from the division.
            double v = a > 0 ? px_[i + k] / a : 0;
            out[i + k] = static_cast<std::uint8_t>(std::clamp<long>(std::lround(v * 255), 0, 255));
        }
    }
    return out;
}

namespace {

// Glyphs on a 4 x 6 grid, y downwards: each a list of strokes.
using Glyph = std::vector<std::vector<Vec>>;

// Built once, on the first call. There are capitals but no lower case. A dot is a stroke whose two
// points coincide, and the space has an entry without strokes so that label accepts it.
const std::map<char, Glyph>& font() {
    static const std::map<char, Glyph> glyphs = {
        {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}}},
        {'B',
         {{{0, 3},
           {0, 0},
           {3, 0},
           {4, 0.8},
           {4, 2.2},
           {3, 3},
           {0, 3},
           {0, 6},
           {3, 6},
           {4, 5.2},
           {4, 3.8},
           {3, 3}}}},
        {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {'D', {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
        {'G', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2, 3}}}},
        {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'J', {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.6}}, {{1.4, 2.6}, {4, 6}}}},
        {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {'Q',
         {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.6, 4.6}, {4, 6}}}},
        {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
        {'S',
         {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
        {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
        {'W', {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}}},
        {'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
        {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
        {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
        {'0',
         {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
          {{3.4, 1.2}, {0.6, 4.8}}}},
        {'1', {{{0.8, 1.2}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {'3',
         {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1.5, 3}},
          {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {'5', {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}},
        {'6', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
        {'7', {{{0, 0}, {4, 0}, {1.5, 6}}}},
        {'8',
         {{{1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}},
          {{1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}}},
        {'9', {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'+', {{{0, 3}, {4, 3}}, {{2, 1}, {2, 5}}}},
        {'-', {{{0.5, 3}, {3.5, 3}}}},
        {'!', {{{2, 0}, {2, 4}}, {{2, 6}, {2, 6}}}},
        {'?', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {2, 3.4}, {2, 4.2}}, {{2, 6}, {2, 6}}}},
        {' ', {}},
    };
    return glyphs;
}

}  // namespace

// Sets the text in one line, as large as fits the box with its proportions kept, and centres it.
// weight is the stroke thickness as a fraction of the glyph height; a character without a glyph
// throws.
Shape label(const std::string& text, const Box& box, double weight) {
    constexpr double advance = 5.6;  // glyph width 4 and spacing
    const auto& glyphs = font();
    std::vector<std::vector<Vec>> strokes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto it = glyphs.find(text[i]);
        if (it == glyphs.end())
            throw std::invalid_argument(std::string("the label font has no '") + text[i] + "'");
        for (const auto& stroke : it->second) {
            auto s = stroke;
            for (auto& p : s) p.x += advance * static_cast<double>(i);
            strokes.push_back(std::move(s));
        }
    }
    // The last glyph has no spacing after it: two characters are 5.6 * 2 - 1.6 = 9.6 wide.
    const double skeletonW = advance * static_cast<double>(text.size()) - (advance - 4);
    const double sw = weight * 6;
    // The stroke's thickness counts towards the size, as half of it sticks out on each side. Two
    // characters at weight 0.1 take 10.2 x 6.6 grid units, so a box of 102 x 33 gives the smaller
    // of 10 and 5.
    const double k = std::min(box.width() / (skeletonW + sw), box.height() / (6 + sw));
    const double ox = box.cx() - skeletonW * k / 2, oy = box.cy() - 3 * k;
    for (auto& s : strokes)
        for (auto& p : s) p = {ox + p.x * k, oy + p.y * k};
    const double half = sw * k / 2;
    // Starts as a point at the centre, so text made only of spaces still has valid bounds; its
    // distance stays at the maximum and nothing is painted.
    Box bounds{box.cx(), box.cy(), box.cx(), box.cy()};
    for (const auto& s : strokes) bounds = unionBox(bounds, boundsOf(s, half));
    return {[strokes, half](double x, double y) {
                double d = std::numeric_limits<double>::max();
                for (const auto& s : strokes) {
                    d = std::min(d, segmentDistance(x, y, s[0], s[0]));
                    for (std::size_t i = 1; i < s.size(); ++i)
                        d = std::min(d, segmentDistance(x, y, s[i - 1], s[i]));
                }
                return d - half;
            },
            bounds};
}

}  // namespace art
