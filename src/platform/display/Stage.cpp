/*
 * Walks the display tree from the root for hit tests, drawing and a text dump. Hit testing carries
 * the combined matrix down and collects objects on the way back up, so the root, if hit, ends the
 * list and is removed there. The dump recurses parent first, in child order.
 */
#include "platform/display/Stage.hpp"

#include <cmath>
#include <cstdio>

#include "platform/display/BitmapText.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Text.hpp"

namespace platform::display {

namespace {

bool collectHits(const DisplayObjectRef& object, const Matrix& parent, Point content,
                 std::vector<DisplayObjectRef>& out) {
    // The flags are the object's own: below a hidden but hit-testable group, children are still
    // judged by their own visibility and alpha.
    const bool shown = object->isVisible() && object->alpha() > 0;
    if (!shown && !object->isHitTestable()) return false;
    const Matrix m = parent * object->localMatrix();
    // Tested before descending, so a miss cuts off the whole subtree. A matrix with no inverse,
    // such as one of zero scale, is a miss too.
    if (object->mask() || object->clip()) {
        auto inverse = m.inverted();
        if (!inverse || !object->passesMaskAndClip(inverse->apply(content))) return false;
    }
    if (auto* group = dynamic_cast<const Group*>(object.get())) {
        bool any = false;
        const auto& children = group->children();
        // Back to front, as later children lie on top. The call stands before "|| any" so that a
        // hit does not short-circuit the search of the remaining siblings.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            any = collectHits(*it, m, content, out) || any;
        if (any) out.push_back(object);
        return any;
    }
    auto inverse = m.inverted();
    if (!inverse) return false;
    if (!object->containsLocal(inverse->apply(content))) return false;
    out.push_back(object);
    return true;
}

std::string number(double v) {
    // Without this, -0.004 would print as "-0.00" and be trimmed to "-0".
    if (std::abs(v) < 0.005) v = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Zeros stop at the point, so 12.50 gives "12.5" and 100.00 gives "100." and then "100".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Escaping newlines keeps each dumped object on one line.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void dump(const DisplayObject& o, int depth, bool isRoot, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += isRoot ? std::string("stage") : o.typeName();
    if (!o.name().empty()) out += " name=" + quoted(o.name());
    out += " x=" + number(o.x()) + " y=" + number(o.y());
    out += " width=" + number(o.width()) + " height=" + number(o.height());
    out += o.isVisible() ? " visible" : " hidden";
    if (auto* t = dynamic_cast<const Text*>(&o)) out += " text=" + quoted(t->text());
    if (auto* t = dynamic_cast<const BitmapText*>(&o)) out += " text=" + quoted(t->text());
    if (auto* s = dynamic_cast<const Sprite*>(&o))
        out += " sequence=" + quoted(s->sequence()) + " frame=" + std::to_string(s->frame()) +
               (s->isPlaying() ? " playing" : " paused");
    if (o.mask()) out += " masked";
    out += '\n';
    if (auto* g = dynamic_cast<const Group*>(&o))
        for (const auto& c : g->children()) dump(*c, depth + 1, false, out);
}

}  // namespace

Stage::Stage() : root_(Group::create()) {}

// Members are destroyed after this body, so factory_ still exists while the root is emptied.
Stage::~Stage() {
    root_->removeAll();
}

std::vector<DisplayObjectRef> Stage::hitTest(double x, double y) const {
    std::vector<DisplayObjectRef> out;
    collectHits(root_, Matrix{}, {x, y}, out);
    if (!out.empty() && out.back() == root_) out.pop_back();
    return out;
}

void Stage::draw(Canvas& canvas) const {
    root_->draw(canvas, DrawState{});
}

std::string Stage::dumpTree() const {
    std::string out;
    dump(*root_, 0, true, out);
    return out;
}

}  // namespace platform::display
