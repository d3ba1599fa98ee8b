#include "art/Packer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace art {

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool contains(const Rect& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
    bool intersects(const Rect& o) const {
        return o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
};

enum class Heuristic { ShortSide, LongSide, Area, TopLeft, Contact };
constexpr Heuristic kHeuristics[] = {Heuristic::ShortSide, Heuristic::TopLeft, Heuristic::Area,
                                     Heuristic::LongSide};
// Densest first for nearly full images: the spot touching most of the edges and the placed frames.
constexpr Heuristic kDenseHeuristics[] = {Heuristic::Contact, Heuristic::ShortSide, Heuristic::TopLeft};

long overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// Maximal free rectangles: every spot an item may take lies wholly in one of them.
class MaxRects {
  public:
    MaxRects(int w, int h) : w_(w), h_(h) { free_.push_back({0, 0, w, h}); }

    bool occupy(const Rect& r) {
        bool inside = false;
        for (const auto& f : free_) inside = inside || f.contains(r);
        if (!inside) return false;
        split(r);
        used_.push_back(r);
        return true;
    }

    std::optional<Rect> insert(int w, int h, Heuristic heuristic) {
        const Rect* best = nullptr;
        long s1 = std::numeric_limits<long>::max(), s2 = s1;
        for (const auto& f : free_) {
            if (w > f.w || h > f.h) continue;
            long a = 0, b = 0;
            long dw = f.w - w, dh = f.h - h;
            switch (heuristic) {
                case Heuristic::ShortSide:
                    a = std::min(dw, dh), b = std::max(dw, dh);
                    break;
                case Heuristic::LongSide:
                    a = std::max(dw, dh), b = std::min(dw, dh);
                    break;
                case Heuristic::Area:
                    a = long(f.w) * f.h - long(w) * h, b = std::min(dw, dh);
                    break;
                case Heuristic::TopLeft:
                    a = f.y + h, b = f.x;
                    break;
                case Heuristic::Contact:
                    a = -contact(Rect{f.x, f.y, w, h}), b = f.y;
                    break;
            }
            // Ties go to the higher, then the lefter spot, so the result never depends on list order.
            if (a < s1 || (a == s1 && b < s2) ||
                (a == s1 && b == s2 && best && (f.y < best->y || (f.y == best->y && f.x < best->x)))) {
                best = &f, s1 = a, s2 = b;
            }
        }
        if (!best) return std::nullopt;
        Rect r{best->x, best->y, w, h};
        split(r);
        used_.push_back(r);
        return r;
    }

  private:
    // Length of the rectangle's sides that lie on the bin's edges or on placed rectangles.
    long contact(const Rect& r) const {
        long c = 0;
        if (r.x == 0 || r.right() == w_) c += r.h;
        if (r.y == 0 || r.bottom() == h_) c += r.w;
        for (const auto& u : used_) {
            if (u.x == r.right() || u.right() == r.x) c += overlap(u.y, u.bottom(), r.y, r.bottom());
            if (u.y == r.bottom() || u.bottom() == r.y) c += overlap(u.x, u.right(), r.x, r.right());
        }
        return c;
    }

    void split(const Rect& r) {
        std::vector<Rect> next;
        next.reserve(free_.size() + 4);
        for (const auto& f : free_) {
            if (!f.intersects(r)) {
                next.push_back(f);
                continue;
            }
            if (r.x > f.x) next.push_back({f.x, f.y, r.x - f.x, f.h});
            if (r.right() < f.right()) next.push_back({r.right(), f.y, f.right() - r.right(), f.h});
            if (r.y > f.y) next.push_back({f.x, f.y, f.w, r.y - f.y});
            if (r.bottom() < f.bottom()) next.push_back({f.x, r.bottom(), f.w, f.bottom() - r.bottom()});
        }
        free_.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool covered = false;
            for (std::size_t j = 0; j < next.size() && !covered; ++j) {
                if (i == j || !next[j].contains(next[i])) continue;
                // Of two equal rectangles keep the first.
                covered = !next[i].contains(next[j]) || j < i;
            }
            if (!covered) free_.push_back(next[i]);
        }
    }

    int w_, h_;
    std::vector<Rect> free_;
    std::vector<Rect> used_;
};

// A small fixed generator: the packing must not change with the standard library's distributions.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

int roundUp(int v, int grid) {
    return (v + grid - 1) / grid * grid;
}

struct Attempt {
    std::vector<Point> places;
    int width = 0, height = 0;  // bounding box of the real rectangles
};

// One pass in a bin of binW x binH (sizes inflated by the gap): pinned items first, then the others
// in the given order.
std::optional<Attempt> tryOrder(const PackRequest& req, const std::vector<std::size_t>& order, int binW,
                                int binH, Heuristic heuristic) {
    MaxRects bin(binW, binH);
    Attempt a;
    a.places.resize(req.items.size());
    for (std::size_t i = 0; i < req.items.size(); ++i) {
        const auto& it = req.items[i];
        if (!it.at) continue;
        Rect r{it.at->x, it.at->y, roundUp(it.size.width + req.gap, req.grid),
               roundUp(it.size.height + req.gap, req.grid)};
        if (!bin.occupy(r)) return std::nullopt;
        a.places[i] = *it.at;
    }
    for (std::size_t i : order) {
        const auto& it = req.items[i];
        auto r = bin.insert(roundUp(it.size.width + req.gap, req.grid),
                            roundUp(it.size.height + req.gap, req.grid), heuristic);
        if (!r) return std::nullopt;
        a.places[i] = {r->x, r->y};
    }
    for (std::size_t i = 0; i < req.items.size(); ++i) {
        a.width = std::max(a.width, a.places[i].x + req.items[i].size.width);
        a.height = std::max(a.height, a.places[i].y + req.items[i].size.height);
    }
    return a;
}

std::vector<std::vector<std::size_t>> baseOrders(const PackRequest& req) {
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < req.items.size(); ++i)
        if (!req.items[i].at) free.push_back(i);
    auto by = [&](auto key) {
        auto o = free;
        std::stable_sort(o.begin(), o.end(), [&](std::size_t a, std::size_t b) { return key(a) > key(b); });
        return o;
    };
    auto w = [&](std::size_t i) { return req.items[i].size.width; };
    auto h = [&](std::size_t i) { return req.items[i].size.height; };
    return {
        by([&](std::size_t i) { return long(w(i)) * h(i); }),
        by([&](std::size_t i) { return long(h(i)) * 100000 + w(i); }),
        by([&](std::size_t i) { return long(w(i)) * 100000 + h(i); }),
        by([&](std::size_t i) { return long(std::max(w(i), h(i))) * 100000 + std::min(w(i), h(i)); }),
        by([&](std::size_t i) { return long(w(i) + h(i)); }),
    };
}

// Moves the outermost movable frames onto the image's edges, so that the bounding box is the
// content size and starts at (0, 0). A frame with the largest right edge can always slide right:
// whatever shares its rows lies wholly to its left.
bool tighten(const PackRequest& req, Attempt& a, Size content) {
    const auto n = req.items.size();
    auto extreme = [&](auto better) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i)
            if (best == n || better(i, best)) best = i;
        return best;
    };
    auto& p = a.places;
    const auto& items = req.items;
    std::size_t r = extreme([&](std::size_t i, std::size_t b) {
        return p[i].x + items[i].size.width > p[b].x + items[b].size.width;
    });
    if (p[r].x + items[r].size.width < content.width) {
        if (items[r].at) return false;
        p[r].x = content.width - items[r].size.width;
    }
    std::size_t d = extreme([&](std::size_t i, std::size_t b) {
        return p[i].y + items[i].size.height > p[b].y + items[b].size.height;
    });
    if (p[d].y + items[d].size.height < content.height) {
        if (items[d].at) return false;
        p[d].y = content.height - items[d].size.height;
    }
    a.width = content.width;
    a.height = content.height;
    return true;
}

// Orders tried with the plain heuristics before the local search takes over.
constexpr int kPlainRounds = 200;

// How much of the frames' area one order places (frames that do not fit are left out).
long placedArea(const PackRequest& req, const std::vector<std::size_t>& order, int binW, int binH,
                Heuristic heuristic) {
    MaxRects bin(binW, binH);
    long placed = 0;
    for (const auto& it : req.items) {
        if (!it.at) continue;
        Rect r{it.at->x, it.at->y, roundUp(it.size.width + req.gap, req.grid),
               roundUp(it.size.height + req.gap, req.grid)};
        if (!bin.occupy(r)) return -1;
    }
    for (std::size_t i : order) {
        const auto& it = req.items[i];
        const int w = roundUp(it.size.width + req.gap, req.grid),
                  h = roundUp(it.size.height + req.gap, req.grid);
        if (bin.insert(w, h, heuristic)) placed += long(w) * h;
    }
    return placed;
}

std::optional<PackResult> packFixed(const PackRequest& req) {
    const Size content = *req.content;
    const int binW = content.width + req.gap, binH = content.height + req.gap;
    long area = 0;
    for (const auto& it : req.items)
        area +=
            long(roundUp(it.size.width + req.gap, req.grid)) * roundUp(it.size.height + req.gap, req.grid);
    // No order can help when the frames and their gaps outgrow the image.
    if (area > long(binW) * binH) return std::nullopt;
    std::vector<std::vector<std::size_t>> orders = baseOrders(req);
    SplitMix rng{req.seed};
    int attempts = 0;
    auto accept = [&](const std::vector<std::size_t>& order, Heuristic h) -> std::optional<PackResult> {
        ++attempts;
        auto a = tryOrder(req, order, binW, binH, h);
        if (!a || a->width > content.width || a->height > content.height) return std::nullopt;
        if (req.tight && !tighten(req, *a, content)) return std::nullopt;
        return PackResult{std::move(a->places), content, attempts};
    };
    // Restarts in new orders: sheets that fit easily keep the layouts they always had.
    for (int round = 0; round < kPlainRounds && attempts < req.maxAttempts; ++round) {
        std::vector<std::size_t> order;
        if (round < static_cast<int>(orders.size())) {
            order = orders[static_cast<std::size_t>(round)];
        } else {
            order = orders[0];
            for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.next() % i]);
        }
        for (Heuristic h : kHeuristics)
            if (auto r = accept(order, h)) return r;
    }
    // A nearly full image: a local search over the order, keeping any change that places as much
    // of the frames' area as before, with the densest heuristics.
    for (Heuristic h : kDenseHeuristics) {
        std::vector<std::size_t> order = orders[0];
        if (order.size() < 2) break;
        long best = placedArea(req, order, binW, binH, h);
        for (int step = 0; step < req.maxAttempts / 4 && attempts < req.maxAttempts; ++step) {
            std::vector<std::size_t> next = order;
            const std::size_t a = rng.next() % next.size(), b = rng.next() % next.size();
            if (rng.next() % 2) {
                std::swap(next[a], next[b]);
            } else {
                auto v = next[a];
                next.erase(next.begin() + static_cast<long>(a));
                next.insert(next.begin() + static_cast<long>(b), v);
            }
            ++attempts;
            const long score = placedArea(req, next, binW, binH, h);
            if (score < best) continue;
            order = std::move(next);
            best = score;
            if (best == area)
                if (auto r = accept(order, h)) return r;
        }
    }
    return std::nullopt;
}

std::optional<PackResult> packFree(const PackRequest& req) {
    long area = 0;
    int widest = 0, sumWidth = 0, sumHeight = 0;
    for (const auto& it : req.items) {
        int w = roundUp(it.size.width + req.gap, req.grid), h = roundUp(it.size.height + req.gap, req.grid);
        area += long(w) * h;
        int reach = w + (it.at ? it.at->x : 0);
        widest = std::max(widest, reach);
        sumWidth += reach;
        sumHeight += h + (it.at ? it.at->y : 0);
    }
    // Candidate widths from the widest frame to one row of all, denser around a square image.
    std::vector<int> widths;
    const int square = static_cast<int>(std::sqrt(static_cast<double>(area)));
    for (int k = 0; k <= 48; ++k) {
        double t = k / 48.0;
        widths.push_back(roundUp(widest + static_cast<int>((sumWidth - widest) * t * t), req.grid));
    }
    for (int k = -8; k <= 8; ++k)
        widths.push_back(roundUp(std::clamp(square + k * square / 16, widest, sumWidth), req.grid));
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());

    std::optional<Attempt> best;
    int attempts = 0;
    auto orders = baseOrders(req);
    for (int w : widths) {
        for (const auto& order : orders) {
            for (Heuristic h : kHeuristics) {
                ++attempts;
                auto a = tryOrder(req, order, std::max(w, widest), sumHeight, h);
                if (!a) continue;
                auto key = [](const Attempt& x) {
                    return std::make_tuple(long(x.width) * x.height, std::max(x.width, x.height), x.width);
                };
                if (!best || key(*a) < key(*best)) best = std::move(a);
            }
        }
    }
    if (!best) return std::nullopt;
    return PackResult{std::move(best->places), {best->width, best->height}, attempts};
}

}  // namespace

std::optional<PackResult> pack(const PackRequest& request) {
    if (request.items.empty() || request.grid < 1) return std::nullopt;
    auto result = request.content ? packFixed(request) : packFree(request);
    if (!result) return std::nullopt;
    if (request.tight) {
        // Nothing may stand off the top or left edge.
        int minX = std::numeric_limits<int>::max(), minY = minX;
        for (const auto& p : result->places) minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        if (minX != 0 || minY != 0) return std::nullopt;
    }
    return result;
}

}  // namespace art
