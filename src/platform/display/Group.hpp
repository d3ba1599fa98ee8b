#pragma once

// A display object that holds others. Children draw in order: the first lowest, the last on top.
// A child has one group at a time; inserting it elsewhere takes it out of its old group.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform::display {

class Group : public DisplayObject {
  public:
    static std::shared_ptr<Group> create();
    ~Group() override;

    std::string typeName() const override { return "group"; }

    // On top of the others. Inserting a group into itself or into one of its own children raises.
    void insert(DisplayObjectRef child);
    // At a position from 0 (the bottom); positions past the end put it on top.
    void insert(std::size_t position, DisplayObjectRef child);
    // false when the object is not a child of this group.
    bool remove(const DisplayObject& child);
    // Removes and returns the child at a position; nothing past the end.
    DisplayObjectRef removeAt(std::size_t position);
    void removeAll();
    // Takes out, in one pass over the children, every child for which take(child) is true; the
    // others keep their order. Returns how many went. take must not change the group.
    std::size_t removeWhere(const std::function<bool(const DisplayObject&)>& take);

    std::size_t numChildren() const { return children_.size(); }
    // The child at a position, or nothing past the end.
    DisplayObjectRef child(std::size_t position) const;
    const std::vector<DisplayObjectRef>& children() const { return children_; }
    std::optional<std::size_t> indexOf(const DisplayObject& child) const;
    // The first object of that name in this group or below (depth first, bottom to top).
    DisplayObjectRef findByName(std::string_view name) const;
    // Whether the object is this group or lies anywhere below it.
    bool holds(const DisplayObject& object) const;

    Bounds localBounds() const override;
    Bounds drawnBounds(const Matrix& toContent) const override;
    // A group is never hit itself; hit tests walk its children.
    bool containsLocal(Point) const override { return false; }

    std::shared_ptr<Group> selfGroup() { return std::static_pointer_cast<Group>(shared_from_this()); }

  protected:
    Group() = default;
    void drawSelf(Canvas& canvas, const DrawState& state) const override;

  private:
    void detach(const DisplayObjectRef& child);
    std::vector<DisplayObjectRef> children_;
};

using GroupRef = std::shared_ptr<Group>;

}  // namespace platform::display
