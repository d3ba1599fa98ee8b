/*
 * Keeps an ordered list of children and two links in step: the group owns a child through a shared
 * pointer, and the child points back weakly. Inserting first takes the child out of its old group,
 * and every way of removing one clears its back link. Bounds, name search and drawing walk the
 * list from the bottom up and go down into nested groups.
 */
#include "platform/display/Group.hpp"

#include <algorithm>

#include "platform/LibraryError.hpp"

namespace platform::display {

namespace {
// Group's constructor is protected, so make_shared needs a derived type it can construct.
struct MakeGroup : Group {};
}  // namespace

std::shared_ptr<Group> Group::create() {
    return std::make_shared<MakeGroup>();
}

Group::~Group() {
    for (auto& c : children_) c->parent_.reset();
}

// Climbs from the object through its parents, so the cost grows with the depth and not with the
// number of objects below this group.
bool Group::holds(const DisplayObject& object) const {
    for (const DisplayObject* o = &object; o;) {
        if (o == this) return true;
        auto p = o->parent_.lock();
        o = p.get();
    }
    return false;
}

void Group::detach(const DisplayObjectRef& child) {
    if (auto old = child->parent()) {
        auto& v = old->children_;
        v.erase(std::remove(v.begin(), v.end(), child), v.end());
    }
    child->parent_.reset();
}

void Group::insert(DisplayObjectRef child) {
    insert(children_.size() + 1, std::move(child));
}

void Group::insert(std::size_t position, DisplayObjectRef child) {
    if (!child) raise("Group", "insert", "the object to insert is nil");
    // Without this check the parent links could form a loop: holds would not end, and groups
    // owning each other would not be freed.
    if (auto* g = dynamic_cast<Group*>(child.get()); g && g->holds(*this))
        raise("Group", "insert", "a group cannot be inserted into itself or into one of its children");
    // The position counts the list without the child, so detach comes before the clamp. In [A, B,
    // C], insert(3, A) first leaves [B, C], then 3 becomes 2 and the result is [B, C, A].
    detach(child);
    position = std::min(position, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(position), child);
    child->parent_ = selfGroup();
}

bool Group::remove(const DisplayObject& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return false;
    DisplayObjectRef keep = *it;  // the child may go with the erase
    children_.erase(it);
    keep->parent_.reset();
    return true;
}

DisplayObjectRef Group::removeAt(std::size_t position) {
    if (position >= children_.size()) return nullptr;
    DisplayObjectRef c = children_[position];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(position));
    c->parent_.reset();
    return c;
}

void Group::removeAll() {
    // old keeps the children until the function ends, so one that dies here does so when the group
    // is already empty.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_.reset();
}

std::size_t Group::removeWhere(const std::function<bool(const DisplayObject&)>& take) {
    std::vector<DisplayObjectRef> gone;  // kept until the children are in order again
    auto kept = children_.begin();
    for (auto& c : children_) {
        // Earlier slots may already be null at this point, so take must judge by the object it is
        // given and not by the group's list.
        if (take(*c)) {
            gone.push_back(std::move(c));
        } else {
            // Kept children slide down over the gaps: when B goes from [A, B, C], C moves into its
            // slot and the erase below drops the last one.
            if (&*kept != &c) *kept = std::move(c);
            ++kept;
        }
    }
    children_.erase(kept, children_.end());
    for (auto& c : gone) c->parent_.reset();
    return gone.size();
}

DisplayObjectRef Group::child(std::size_t position) const {
    return position < children_.size() ? children_[position] : nullptr;
}

std::optional<std::size_t> Group::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return i;
    return std::nullopt;
}

// This group's own name is not tested. A nested group is searched to its end before the next
// sibling is looked at.
DisplayObjectRef Group::findByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c;
        if (auto* g = dynamic_cast<const Group*>(c.get())) {
            if (auto found = g->findByName(name)) return found;
        }
    }
    return nullptr;
}

Bounds Group::localBounds() const {
    Bounds b;
    for (const auto& c : children_) b.add(c->drawnBounds(c->localMatrix()));
    return b;
}

Bounds Group::drawnBounds(const Matrix& toContent) const {
    Bounds b;
    // The child's matrix applies first, then the group's. Transforming localBounds instead would
    // put a box around a box, which comes out too large under a rotation.
    for (const auto& c : children_) b.add(c->drawnBounds(toContent * c->localMatrix()));
    return b;
}

void Group::drawSelf(Canvas& canvas, const DrawState& state) const {
    // Children live apart on the heap and a large group (particles) outgrows the cache: the ones a
    // few places on are asked for while these draw (512 bytes: what an image's draw reads).
    constexpr std::size_t kAhead = 4;
    const std::size_t n = children_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The last four children have nothing left to ask for. A prefetch is only a hint and does
        // not fault, so an object shorter than 512 bytes does no harm.
        if (i + kAhead < n) {
            const auto* next = reinterpret_cast<const char*>(children_[i + kAhead].get());
            for (int line = 0; line < 512; line += 64) __builtin_prefetch(next + line);
        }
        children_[i]->draw(canvas, state);
    }
}

}  // namespace platform::display
