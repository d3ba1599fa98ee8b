#include "support/LayoutCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/display/BitmapText.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"
#include "platform/widget/Button.hpp"
#include "platform/widget/ScrollView.hpp"
#include "vxlibrary/VXScrollList.hpp"

namespace test::layout {

namespace display = platform::display;
using display::Bounds;

namespace {

// How far below the text's parent's parent its frame may lie.
constexpr int kFrameDepth = 3;

struct Node {
    display::DisplayObjectRef object;
    int parent = -1;
    // What of it is drawn, in content units: a group's is the union of its drawn children.
    Bounds bounds;
    // What its clips and masks (its own and its parents') let show; nothing for no limit.
    std::optional<Bounds> region;
    std::string text;
    bool isText = false, isControl = false, isFrame = false;
    // Paint order: a node is drawn after every node of a lower index; what it holds are the nodes
    // from it up to `end`, not included.
    int order = 0, end = 0;
    // It takes touches itself (a listener of its own).
    bool listens = false;
    // It lies in a scrolling list, whose rows pass the screen's edges as it scrolls.
    bool scrolls = false;
    int depth = 0;
};

Bounds intersect(const Bounds& a, const Bounds& b) {
    if (a.empty || b.empty) return {};
    const double x0 = std::max(a.xMin, b.xMin), y0 = std::max(a.yMin, b.yMin);
    const double x1 = std::min(a.xMax, b.xMax), y1 = std::min(a.yMax, b.yMax);
    if (x0 >= x1 || y0 >= y1) return {};
    return Bounds::of(x0, y0, x1, y1);
}

std::optional<Bounds> limit(const std::optional<Bounds>& region, const Bounds& by) {
    return region ? intersect(*region, by) : by;
}

bool looksLikeButton(const display::DisplayObject& o) {
    if (dynamic_cast<const platform::widget::Button*>(&o)) return true;
    std::string type = o.typeName();
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type.find("button") != std::string::npos;
}

std::string label(const display::DisplayObject& o) {
    std::string s = o.typeName();
    if (!o.name().empty()) s += " \"" + o.name() + "\"";
    return s;
}

std::string number(double v) {
    char buf[32];
    if (std::abs(v) < 0.05) v = 0;  // no "-0.0"
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string box(const Bounds& b) {
    return "(" + number(b.xMin) + ", " + number(b.yMin) + ")-(" + number(b.xMax) + ", " + number(b.yMax) +
           ")";
}

class Walk {
  public:
    Walk(display::Stage& stage, const Options& options) : stage_(stage), options_(options) {
        const auto& area = stage.contentArea();
        screen_ =
            Bounds::of(area.screenOriginX(), area.screenOriginY(), area.screenOriginX() + area.visibleWidth(),
                       area.screenOriginY() + area.visibleHeight());
    }

    std::vector<Problem> run() {
        const auto& root = stage_.root();
        for (const auto& c : root->children()) visit(c, -1, display::Matrix{}, std::nullopt);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (nodes_[i].isText) checkText(static_cast<int>(i));
            if (nodes_[i].isControl) checkControl(static_cast<int>(i));
        }
        checkOverlaps();
        checkDoubledTexts();
        return std::move(problems_);
    }

  private:
    // Adds the object and what it holds when drawn; its drawn bounds (empty when nothing is).
    Bounds visit(const display::DisplayObjectRef& o, int parent, const display::Matrix& toContent,
                 std::optional<Bounds> region) {
        if (!o->isVisible() || o->alpha() <= 0) return {};
        const display::Matrix m = toContent * o->localMatrix();
        if (o->clip()) region = limit(region, o->clip()->transformed(m));
        if (o->mask()) {
            const auto& mask = *o->mask();
            const auto inMask = Bounds::of(0, 0, mask.width(), mask.height());
            region = limit(region, inMask.transformed(m * o->maskPlacement().toLocal(mask)));
        }
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back({});
        {
            Node& n = nodes_.back();
            n.object = o;
            n.parent = parent;
            n.region = region;
            n.order = index;
            n.isControl = looksLikeButton(*o) && !insideControl(parent);
            const Node* up = parent >= 0 ? &nodes_[static_cast<std::size_t>(parent)] : nullptr;
            n.depth = up ? up->depth + 1 : 0;
            n.scrolls = (up && up->scrolls) || dynamic_cast<const vxlibrary::ScrollListGroup*>(o.get()) ||
                        dynamic_cast<const platform::widget::ScrollView*>(o.get());
        }
        Bounds drawn;
        if (auto* g = dynamic_cast<display::Group*>(o.get())) {
            for (const auto& c : g->children()) drawn.add(visit(c, index, m, region));
        } else {
            drawn = o->drawnBounds(m);
            Node& n = nodes_[static_cast<std::size_t>(index)];
            if (auto* t = dynamic_cast<display::Text*>(o.get())) {
                n.text = t->text();
            } else if (auto* bt = dynamic_cast<display::BitmapText*>(o.get())) {
                n.text = bt->text();
            } else if (o->typeName() != "line") {
                n.isFrame = true;
            }
            n.isText = n.text.find_first_not_of(" \t\n") != std::string::npos;
        }
        Node& n = nodes_[static_cast<std::size_t>(index)];
        n.bounds = n.isText ? glyphs(*o, m, drawn) : drawn;
        n.end = static_cast<int>(nodes_.size());
        n.listens = o->events().hasListeners("touch") || o->events().hasListeners("tap");
        return drawn;
    }

    // A text given a wrap width is as wide as that box; its letters may take less of it, placed as
    // it aligns them.
    static Bounds glyphs(const display::DisplayObject& o, const display::Matrix& m, const Bounds& drawn) {
        const auto* t = dynamic_cast<const display::Text*>(&o);
        if (!t || t->wrapWidth() <= 0 || t->text().find('\n') != std::string::npos) return drawn;
        const double natural = display::Text::create(t->text(), t->font(), t->size())->width();
        const Bounds box = t->localBounds();
        if (natural >= box.width()) return drawn;
        double x0 = box.xMin;
        if (t->align() == display::TextAlign::Center) x0 = (box.xMin + box.xMax - natural) / 2;
        if (t->align() == display::TextAlign::Right) x0 = box.xMax - natural;
        return Bounds::of(x0, box.yMin, x0 + natural, box.yMax).transformed(m);
    }

    bool insideControl(int i) const {
        for (; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent)
            if (nodes_[static_cast<std::size_t>(i)].isControl) return true;
        return false;
    }

    bool isWithin(int i, int ancestor) const {
        for (; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent)
            if (i == ancestor) return true;
        return false;
    }

    // The part that shows; empty when a clip hides it all.
    static Bounds shown(const Node& n) { return n.region ? intersect(n.bounds, *n.region) : n.bounds; }

    std::string path(int i) const {
        std::vector<std::string> parts;
        for (; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent)
            parts.push_back(label(*nodes_[static_cast<std::size_t>(i)].object));
        std::string out;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += (out.empty() ? "" : " > ") + *it;
        return out;
    }

    std::string subject(const Node& n) const {
        return n.isText ? "text \"" + n.text + "\"" : label(*n.object);
    }

    void report(int i, std::string message) { problems_.push_back({path(i), std::move(message)}); }

    // How far the shown part passes each edge of the outer box, when it does by more than allowed.
    std::string pastEdges(const Bounds& b, const Bounds& outer, double tx, double ty) const {
        std::string out;
        auto edge = [&](double by, double allowed, const char* side) {
            if (by > allowed) out += std::string(out.empty() ? "" : ", ") + side + " by " + number(by);
        };
        edge(outer.xMin - b.xMin, tx, "left");
        edge(b.xMax - outer.xMax, tx, "right");
        edge(outer.yMin - b.yMin, ty, "top");
        edge(b.yMax - outer.yMax, ty, "bottom");
        return out;
    }

    void checkText(int i) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        const Bounds b = shown(n);
        // Wholly out of sight (slid away, or a clip hides it): nothing to read.
        if (b.empty || intersect(b, screen_).empty) return;
        const double tx = options_.tolerance;
        const double ty = std::max(options_.tolerance, options_.verticalShare * n.bounds.height());
        // A control's label goes with its control, which is reported itself.
        if (!insideControl(n.parent))
            if (auto past = pastEdges(b, screen_, tx, ty); !past.empty())
                report(i, subject(n) + " " + box(b) + " runs past the screen " + box(screen_) + ": " + past);
        const int frame = frameOf(i);
        if (frame < 0) return;
        const Node& f = nodes_[static_cast<std::size_t>(frame)];
        // A frame of pieces (a box's corners and edges side by side) is the whole of its pieces.
        Bounds whole;
        int pieces = 0;
        for (const Node& k : nodes_)
            if (f.parent >= 0 && k.parent == f.parent && k.isFrame) {
                whole.add(k.bounds);
                ++pieces;
            }
        const Bounds outer = pieces >= 2 ? whole : f.bounds;
        if (auto past = pastEdges(b, outer, tx, ty); !past.empty())
            report(i, subject(n) + " " + box(b) + " runs past its frame " + path(frame) + " " + box(outer) +
                          ": " + past);
    }

    // The frame a text sits on, or -1.
    int frameOf(int i) const {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        int scope = n.parent;
        for (int up = 0; up < 1 && scope >= 0; ++up) scope = nodes_[static_cast<std::size_t>(scope)].parent;
        const display::Point centre{(n.bounds.xMin + n.bounds.xMax) / 2, (n.bounds.yMin + n.bounds.yMax) / 2};
        int best = -1;
        double bestArea = 0;
        for (int j = i - 1; j >= 0; --j) {
            const Node& candidate = nodes_[static_cast<std::size_t>(j)];
            if (!candidate.isFrame || (scope >= 0 && !isWithin(j, scope))) continue;
            // Deeper down lies content the text floats over (a map, a board), not its frame.
            if (candidate.depth - (scope >= 0 ? nodes_[static_cast<std::size_t>(scope)].depth : -1) >
                kFrameDepth)
                continue;
            const int whole = wholePicture(j, scope);
            const Node& f = nodes_[static_cast<std::size_t>(whole)];
            const double a = f.bounds.width() * f.bounds.height();
            // A frame is about as tall as the text or taller; a smaller picture under it is an icon.
            if (f.bounds.height() < 0.8 * n.bounds.height() || !f.bounds.contains(centre)) continue;
            // A backdrop as large as the screen frames nothing the screen does not.
            if (f.bounds.width() >= screen_.width() && f.bounds.height() >= screen_.height()) continue;
            if (best < 0 || a < bestArea) {
                best = whole;
                bestArea = a;
            }
        }
        return best;
    }

    // A picture drawn in pieces (a border's tiled edges and corners) frames as a whole: the highest
    // group below the scope that holds pictures only.
    int wholePicture(int j, int scope) const {
        int k = j;
        for (int p = nodes_[static_cast<std::size_t>(k)].parent; p >= 0 && p != scope;
             p = nodes_[static_cast<std::size_t>(p)].parent) {
            const Node& g = nodes_[static_cast<std::size_t>(p)];
            bool picturesOnly = true;
            for (int q = p + 1; q < g.end && picturesOnly; ++q) {
                const Node& d = nodes_[static_cast<std::size_t>(q)];
                picturesOnly = !d.isText && !d.isControl;
            }
            if (!picturesOnly) break;
            k = p;
        }
        return k;
    }

    void checkControl(int i) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        const Bounds b = shown(n);
        // Wholly out of sight: slid away on purpose, as the header's buttons under an overlay. A
        // scrolling list's rows pass the edges as it scrolls.
        if (b.empty || intersect(b, screen_).empty || n.scrolls) return;
        const double t = options_.controlTolerance;
        if (auto past = pastEdges(b, screen_, t, t); !past.empty())
            report(i, subject(n) + " " + box(b) + " is cut by the screen " + box(screen_) + ": " + past);
    }

    // Whether an object drawn over the control, outside it and outside every other control, takes
    // the touches at its centre (a modal overlay's shade).
    bool covered(int i) const {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        const Bounds b = shown(n);
        const display::Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        for (std::size_t j = static_cast<std::size_t>(n.end); j < nodes_.size(); ++j) {
            const Node& o = nodes_[j];
            if (o.isControl || insideControl(o.parent) || !shown(o).contains(centre)) continue;
            // A shade or backdrop over the whole screen hides what lies under it, touches or not.
            const bool backdrop = o.isFrame && o.bounds.width() >= screen_.width() - 1 &&
                                  o.bounds.height() >= screen_.height() - 1;
            if (o.listens || backdrop) return true;
        }
        return false;
    }

    void checkOverlaps() {
        std::vector<int> live;
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].isControl && !shown(nodes_[i]).empty && !covered(static_cast<int>(i)))
                live.push_back(static_cast<int>(i));
        for (std::size_t a = 0; a < live.size(); ++a)
            for (std::size_t b = a + 1; b < live.size(); ++b) {
                const Node& p = nodes_[static_cast<std::size_t>(live[a])];
                const Node& q = nodes_[static_cast<std::size_t>(live[b])];
                const Bounds both = intersect(shown(p), shown(q));
                if (both.width() > options_.overlap && both.height() > options_.overlap)
                    report(live[b], subject(q) + " " + box(shown(q)) + " overlaps " + path(live[a]) + " " +
                                        box(shown(p)));
            }
    }

    // The same words twice, one over the other, at sizes that differ: a shadow copy of another
    // size, which smears the text.
    void checkDoubledTexts() {
        for (std::size_t a = 0; a < nodes_.size(); ++a) {
            const Node& p = nodes_[a];
            if (!p.isText) continue;
            for (std::size_t b = a + 1; b < nodes_.size(); ++b) {
                const Node& q = nodes_[b];
                if (!q.isText || q.text != p.text) continue;
                if (intersect(p.bounds, q.bounds).empty) continue;
                const double hp = p.bounds.height(), hq = q.bounds.height();
                if (std::abs(hp - hq) > 0.04 * std::max(hp, hq))
                    report(static_cast<int>(b), subject(q) + " " + box(q.bounds) +
                                                    " is drawn over a copy of another size " +
                                                    path(static_cast<int>(a)) + " " + box(p.bounds));
            }
        }
    }

    display::Stage& stage_;
    Options options_;
    Bounds screen_;
    std::vector<Node> nodes_;
    std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> check(display::Stage& stage, const Options& options) {
    return Walk(stage, options).run();
}

std::string describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += p.object + ": " + p.message + "\n";
    return out;
}

}  // namespace test::layout
