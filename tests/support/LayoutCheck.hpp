#pragma once

// What a player would see as a broken layout in the display tree as it stands: a text that runs
// past the screen or past the frame it sits on (the button, ribbon or panel under it), a text drawn
// twice at different sizes (a shadow copy of another size smears it), a control cut by the screen's
// edge, and two controls that overlap. Only what is drawn counts: hidden or fully transparent
// objects are skipped with all they hold, what a clip cuts away (a scrolled list's rows) is not
// looked at, and neither is what lies wholly off the screen (slid out of sight on purpose).
//
// A text's frame is the smallest picture or shape drawn before it, near it in the tree (at most
// three levels below the text's parent's parent), at least about as tall as the text and holding
// the text's centre; a frame of pieces side by side in one group (a box's corners and edges) is
// the whole of them. A text with a wrap width is measured by its letters, not its box. Controls in
// a scrolling list are not held to the screen's edges. A control is a push button of the control library or
// an object whose type names a button; one under a blocker (an object drawn over it that takes the touches at
// its centre, as a modal overlay's shade) is not compared with others.

#include <string>
#include <vector>

#include "platform/display/Stage.hpp"

namespace test::layout {

struct Options {
    // How far, in content units, a text or control may pass an edge before it counts.
    double tolerance = 1;
    // The same upwards and downwards for texts, as a share of the text's height: a line's box is
    // taller than its letters.
    double verticalShare = 0.2;
    // The same for controls: a button's picture often has a transparent margin.
    double controlTolerance = 3;
    // The overlap, in content units each way, from which two controls count as overlapping.
    double overlap = 2;
};

struct Problem {
    // The object, as a path of names (or types) from the stage.
    std::string object;
    std::string message;
};

// Every problem of the stage's tree; none when the layout is sound.
std::vector<Problem> check(platform::display::Stage& stage, const Options& options = {});

// One problem a line, "object: message".
std::string describe(const std::vector<Problem>& problems);

}  // namespace test::layout
