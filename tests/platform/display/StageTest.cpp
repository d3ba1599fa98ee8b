/*
 * Checks what Stage reports about the tree under its root: which objects a point hits, and how the
 * tree prints as text. The tests build small scenes of named shapes, so a hit list can be compared
 * as plain names, topmost first. A group is listed after those of its children that were hit and
 * is absent when none was. The root itself does not appear in the lists.
 */
#include "platform/display/Stage.hpp"

#include <gtest/gtest.h>

#include "platform/display/Circle.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Text.hpp"

using namespace platform::display;

namespace {

// Keeps the order of the hit list, so a comparison checks the stacking as well as the members.
std::vector<std::string> names(const std::vector<DisplayObjectRef>& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o->name());
    return out;
}

// Hands back the same pointer under its own type, so a shape can be named as it is created and
// still take calls such as setStrokeWidth.
template <typename T>
std::shared_ptr<T> named(std::shared_ptr<T> o, const char* name) {
    o->setName(name);
    return o;
}

}  // namespace

TEST(Stage, HitTestsFollowTransformedGroupsTopmostFirst) {
    Stage stage;
    auto back = named(Rect::create(0, 0, 320, 480), "back");
    stage.root()->insert(back);
    // A group turned by 45 degrees and doubled in size about (160, 240).
    auto turned = named(Group::create(), "turned");
    turned->setPosition(160, 240);
    turned->setRotation(45);
    turned->setScale(2, 2);
    stage.root()->insert(turned);
    auto box = named(Rect::create(-10, -10, 20, 20), "box");  // 40 x 40 on screen, a diamond
    turned->insert(box);
    auto dot = named(Circle::create(0, 0, 4), "dot");  // on top of the box
    turned->insert(dot);

    // Points are in stage units, the shapes in the group's: the dot's radius of 4 is 8 on screen.
    EXPECT_EQ(names(stage.hitTest(160, 240)), (std::vector<std::string>{"dot", "box", "turned", "back"}));
    // 20 units right of the centre lies inside the diamond (its tips reach 28.3) but outside the dot.
    EXPECT_EQ(names(stage.hitTest(180, 240)), (std::vector<std::string>{"box", "turned", "back"}));
    // The corner of the diamond's bounding box is not on the diamond.
    EXPECT_EQ(names(stage.hitTest(178, 222)), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(stage.hitTest(-5, -5).empty());

    turned->setXScale(0);  // flattened: nothing in it can be hit
    EXPECT_EQ(names(stage.hitTest(160, 240)), (std::vector<std::string>{"back"}));
}

TEST(Stage, InvisibleObjectsAreHitOnlyWhenTheyAskToBe) {
    Stage stage;
    auto group = named(Group::create(), "group");
    stage.root()->insert(group);
    auto hidden = named(Rect::create(0, 0, 100, 100), "hidden");
    hidden->setVisible(false);
    auto clear = named(Rect::create(0, 0, 100, 100), "clear");
    clear->setAlpha(0);
    group->insert(hidden);
    group->insert(clear);
    // With neither child hit, the group has nothing to be listed for.
    EXPECT_TRUE(stage.hitTest(50, 50).empty());

    hidden->setHitTestable(true);
    clear->setHitTestable(true);
    // clear went in last, so it lies above hidden and comes first.
    EXPECT_EQ(names(stage.hitTest(50, 50)), (std::vector<std::string>{"clear", "hidden", "group"}));

    // A hidden group hides what it holds from touches too, unless it asks to be hit.
    hidden->setVisible(true);
    group->setVisible(false);
    EXPECT_TRUE(stage.hitTest(50, 50).empty());
    group->setHitTestable(true);
    EXPECT_EQ(names(stage.hitTest(50, 50)), (std::vector<std::string>{"clear", "hidden", "group"}));
}

// The points that miss lie inside the shapes' bounding boxes, so a test by box alone would fail
// here.
TEST(Stage, HitShapesAreExact) {
    Stage stage;
    auto round = named(RoundedRect::create(0, 0, 100, 100, 40), "round");
    auto ring = named(Circle::create(200, 50, 30), "circle");
    auto line = named(Line::create(0, 200, 100, 300), "line");
    line->setStrokeWidth(6);
    for (const auto& o : std::vector<DisplayObjectRef>{round, ring, line}) stage.root()->insert(o);
    EXPECT_EQ(names(stage.hitTest(50, 2)), (std::vector<std::string>{"round"}));
    // The corner's arc has its centre at (40, 40) and a radius of 40; (3, 3) is about 52.3 away
    // from it.
    EXPECT_TRUE(stage.hitTest(3, 3).empty());  // cut off by the corner
    // (220, 70) is about 28.3 from the centre, within the radius of 30; (225, 75) is about 35.4
    // away.
    EXPECT_EQ(names(stage.hitTest(220, 70)), (std::vector<std::string>{"circle"}));
    EXPECT_TRUE(stage.hitTest(225, 75).empty());
    // At y = 250 the line passes x = 50. Measured square to it, x = 52 is about 1.4 away, within
    // half the stroke width, 3; x = 60 is about 7.1 away.
    EXPECT_EQ(names(stage.hitTest(52, 250)), (std::vector<std::string>{"line"}));
    EXPECT_TRUE(stage.hitTest(60, 250).empty());
}

TEST(Stage, DumpTreePrintsOneObjectALine) {
    Stage stage;
    auto sky = named(Rect::create(0, 0, 320, 480), "sky");
    stage.root()->insert(sky);
    auto pet = named(Group::create(), "pet");
    pet->setPosition(160.5, 300.25);
    pet->setVisible(false);
    stage.root()->insert(pet);
    // The group's printed size of 20 by 20 comes from this circle, and -2.004 prints as -2.
    pet->insert(Circle::create(0, -2.004, 10));
    auto label = Text::create("Say \"hi\"", "", 12);
    label->setPosition(160, 240);
    stage.root()->insert(label);
    const std::string tree = stage.dumpTree();
    // A rect made from its top left corner prints its centre, so (0, 0) with 320 x 480 gives (160,
    // 240). Unnamed objects print no name.
    EXPECT_EQ(tree.substr(0, tree.find("  text")),
              "stage x=0 y=0 width=320 height=480 visible\n"
              "  rect name=\"sky\" x=160 y=240 width=320 height=480 visible\n"
              "  group name=\"pet\" x=160.5 y=300.25 width=20 height=20 hidden\n"
              "    circle x=0 y=-2 width=20 height=20 visible\n");
    // The text's size depends on the font, so only what stands before and after it is compared.
    const std::string last = tree.substr(tree.find("  text"));
    EXPECT_EQ(last.substr(0, 23), "  text x=160 y=240 widt") << last;
    EXPECT_TRUE(last.ends_with(" visible text=\"Say \\\"hi\\\"\"\n")) << last;
}
