#pragma once

// The stage: the root group of what is shown, the content area it is shown in, hit tests and the
// text form of the display tree. The root sits at the content origin; its children are placed in
// content units (320 x 480 by default).

#include <memory>
#include <string>
#include <vector>

#include "platform/ContentArea.hpp"
#include "platform/display/Factory.hpp"
#include "platform/display/Group.hpp"

namespace platform::display {

class Stage {
  public:
    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const GroupRef& root() const { return root_; }
    // The content size and the pixels of the window or surface it is letterboxed into.
    ContentArea& contentArea() { return area_; }
    const ContentArea& contentArea() const { return area_; }

    // The display-object factory of this stage's runtime (Factory.hpp).
    Factory& factory() { return *factory_; }

    // Whether the object is the root or lies below it.
    bool holds(const DisplayObject& object) const { return root_->holds(object); }

    // The objects under a content point, topmost first; a group follows the children through
    // which it was hit. Hidden or fully transparent objects are skipped with all they hold,
    // unless they are hit-testable; a mask or clip limits where an object and what it holds are
    // hit. The root itself is not listed.
    std::vector<DisplayObjectRef> hitTest(double x, double y) const;

    // Draws the tree; the canvas maps content units to its pixels.
    void draw(Canvas& canvas) const;

    // One line per object, depth by indentation: type, name (when set), position, size, visibility;
    // texts and bitmap texts add their text, sprites their sequence, frame and whether they play, masked
    // objects "masked". The root is the first line, "stage".
    std::string dumpTree() const;

  private:
    GroupRef root_;
    ContentArea area_;
    std::shared_ptr<Factory> factory_ = std::make_shared<Factory>();
};

}  // namespace platform::display
