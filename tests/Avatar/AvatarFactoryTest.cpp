/*
 * Builds avatars from JSON descriptions and checks the display tree that results. A description is
 * decoded to a table, the factory fills in its missing values and creates one display object per
 * element, and the tests then reach those objects by child index, name or path. Because the
 * factory completes the caller's own table, several tests read the description again after the
 * build. Each test makes its own level, so none depends on another. Tables and insert positions
 * count from 1, while child() counts from 0.
 */
#include "Avatar/AvatarFactory.hpp"

#include <gtest/gtest.h>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
namespace AF = Avatar::AvatarFactory;

namespace {

// Text that does not parse is reported with the decoder's message but does not stop the test here,
// since a fatal gtest assertion cannot be used in a function that returns a value.
TableRef json(const std::string& text) {
    auto r = platform::json::decode(text);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value.asTable();
}

// Makes a path with the outermost name first; with no names it stands for the level itself.
TableRef pathOf(std::initializer_list<const char*> names) {
    auto t = Table::make();
    for (const char* n : names) t->append(n);
    return t;
}

// The second sequence has both frames and frameNames, and the counts differ on purpose: two frames
// against one name, so the frame count tells which of them was used. The text is a single element,
// ready to be spliced into an elements list.
const char* kMouthSprite = R"({"id": "kAvatarElementSprite", "name": "Mouth", "params": {
    "imageSheet": "assets/Avatar/Mouth-sheet.png", "sheetInfo": "assets.Avatar.Mouth-sheet",
    "sequenceData": [{"name": 1, "frameNames": ["mouth1_1_01", "mouth1_1_02"], "time": 200, "loopCount": 0},
                     {"name": 2, "frames": [5, 6], "frameNames": ["mouth1_1_01"], "time": 100, "loopCount": 1}]}})";

class AvatarFactoryTest : public test::StyleFixture {};

TEST_F(AvatarFactoryTest, AnEmptyDescriptionIsCompletedAndGivesAnEmptyLevel) {
    for (TableRef description : {TableRef(), Table::make(), json(R"({"elements": []})")}) {
        auto level = AF::newAvatar(description);
        EXPECT_EQ(level->numChildren(), 0u);
        EXPECT_EQ(level->x(), 0);
        EXPECT_EQ(level->y(), 0);
        EXPECT_EQ(level->xScale(), 1);
        EXPECT_EQ(level->yScale(), 1);
        EXPECT_EQ(level->alpha(), 1);
        // The first case passes no table at all, so there is nothing to read back.
        if (description) {
            EXPECT_EQ(description->get("alpha"), Value(1));
            EXPECT_TRUE(description->get("elements").isTable());
        }
    }
}

TEST_F(AvatarFactoryTest, ElementsDrawInListOrderAndLeafParamsAreCompletedInPlace) {
    auto description = json(std::string(R"({"x": 10, "y": 20, "xScale": 2, "alpha": 0.5, "elements": [
        {"id": "kAvatarElementRect", "name": "Box", "params": {"width": 30, "height": 10, "color": [255, 0, 0]}},
        {"id": "kAvatarElementImage", "params": {"image": {"name": "body1_1_01",
            "imageSheet": "assets/Avatar/Body-sheet.png", "sheetInfo": "assets.Avatar.Body-sheet"}, "x": 5}},
        )") + kMouthSprite + "]}");
    auto level = AF::newAvatar(description);
    ASSERT_EQ(level->numChildren(), 3u);
    EXPECT_EQ(level->child(0)->typeName(), "rect");
    EXPECT_EQ(level->child(1)->typeName(), "image");
    EXPECT_EQ(level->child(2)->typeName(), "sprite");
    EXPECT_EQ(level->x(), 10);
    EXPECT_EQ(level->xScale(), 2);
    // Only xScale was given, so yScale takes its default of 1 and does not follow the other axis.
    EXPECT_EQ(level->yScale(), 1);
    EXPECT_DOUBLE_EQ(level->alpha(), 0.5);
    EXPECT_EQ(level->child(0)->width(), 30);
    EXPECT_EQ(level->child(0)->fillColor(), platform::display::Color::rgba(255, 0, 0));
    EXPECT_EQ(level->child(1)->x(), 5);
    // at(1) is the rectangle that child(0) shows, as tables count from 1.
    auto rectParams = description->get("elements").asTable()->at(1).asTable()->get("params").asTable();
    EXPECT_EQ(rectParams->get("xScale"), Value(1));
    EXPECT_EQ(rectParams->get("alpha"), Value(1));

    // The sprite is built stopped; a sequence with frames keeps them, and the description's sequences
    // are left as they were.
    auto sprite = std::dynamic_pointer_cast<platform::display::Sprite>(level->getElementByName("Mouth"));
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->sequence(), "1");
    // This sequence names two frames and has no frames list, so the count comes from looking the
    // names up in the sheet.
    EXPECT_EQ(sprite->numFrames(), 2);
    sprite->setSequence("2");
    // Two, from frames [5, 6]; the single frame name would have given one.
    EXPECT_EQ(sprite->numFrames(), 2);
    auto sequences =
        description->get("elements").asTable()->at(3).asTable()->get("params").asTable()->get("sequenceData");
    // The frame numbers found for the names must not be written back, unlike the defaults, which
    // are.
    EXPECT_FALSE(sequences.asTable()->at(1).asTable()->has("frames"));
}

// The three hats differ only in width, so the width tells which one a lookup returned. Each step
// of a path asks only the level reached so far.
TEST_F(AvatarFactoryTest, PathsWalkTheLevelsByTheirOwnLookups) {
    auto level = AF::newAvatar(json(R"({"elements": [
        {"id": "kAvatarElementRect", "name": "Hat", "params": {"width": 1}},
        {"id": "kAvatarElementRect", "name": "Hat", "params": {"width": 2}},
        {"id": "kAvatarElementAvatar", "name": "Head", "params": {"color": [1, 2, 3], "elements": [
            {"id": "kAvatarElementRect", "name": "Hat", "params": {"width": 3, "color": [9, 9, 9]}},
            {"id": "kAvatarElementAvatar", "name": "Face", "params": {}}]}}]})"));
    EXPECT_EQ(level->getElementByPath(pathOf({})), level);
    EXPECT_EQ(level->getElementByName("Hat")->width(), 2) << "the later of two names wins";
    EXPECT_EQ(level->numChildren(), 3u) << "both stay drawn";
    EXPECT_EQ(level->getElementByPath(pathOf({"Hat"}))->width(), 2);
    // Head finds its own Hat of width 3; the outer ones are not visible from inside it.
    EXPECT_EQ(level->getElementByPath(pathOf({"Head", "Hat"}))->width(), 3);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Avatar::AvatarLevel>(level->getElementByPath(pathOf({"Head", "Face"}))));
    // A name that leads nowhere gives null at any depth instead of an error.
    EXPECT_EQ(level->getElementByPath(pathOf({"Head", "Nose"})), nullptr);
    EXPECT_EQ(level->getElementByPath(pathOf({"Hat", "Brim"})), nullptr) << "no names below a leaf";
    EXPECT_EQ(level->getElementByPath(pathOf({"Ears", "Hat"})), nullptr);
    // A nested avatar given a colour is not tinted.
    auto head = std::dynamic_pointer_cast<Avatar::AvatarLevel>(level->getElementByName("Head"));
    EXPECT_EQ(head->getElementByName("Hat")->fillColor(), platform::display::Color::rgba(9, 9, 9));
}

TEST_F(AvatarFactoryTest, AddingAndRemovingKeepsTheLookupTrue) {
    auto level = AF::newAvatar();
    auto a = level->addElement(json(R"({"id": "kAvatarElementRect", "name": "A"})"));
    // Inserting at 1 puts B behind A, which moves from child 0 to child 1.
    auto b = level->addElement(json(R"({"id": "kAvatarElementRect", "name": "B"})"), 1);
    ASSERT_EQ(level->child(0), b) << "index 1 is the backmost";
    EXPECT_EQ(level->child(1), a);

    std::vector<DisplayObjectRef> removed;
    auto onRemove = [&](const DisplayObjectRef& e) { removed.push_back(e); };
    level->removeElement(Value(a), onRemove);
    EXPECT_EQ(level->getElementByName("A"), nullptr) << "an element taken off the display is not found";
    // A value that is no element is ignored, and the callback is not called for it.
    level->removeElement(Value("not an element"), onRemove);
    level->removeElementByName("B", onRemove);
    // The second removal finds no B left, so the callback has run just twice, for A and then B.
    level->removeElementByName("B", onRemove);
    EXPECT_EQ(removed, (std::vector<DisplayObjectRef>{a, b}));

    // The lookup never keeps an element alive.
    std::weak_ptr<platform::display::DisplayObject> weak =
        level->addElement(json(R"({"id": "kAvatarElementRect", "name": "C"})"));
    // The weak pointer is the test's only hold on C, so once the level lets go the object has to
    // be gone. A lookup that owned its entries would keep it alive.
    level->removeAllElements();
    EXPECT_TRUE(weak.expired());

    // Elements without a name are still children, so removing everything has to reach them through
    // the display and not through the names.
    for (int i = 0; i < 3; ++i) (void)level->addElement(json(R"({"id": "kAvatarElementRect"})"));
    removed.clear();
    level->removeAllElements(onRemove);
    EXPECT_EQ(level->numChildren(), 0u);
    EXPECT_EQ(removed.size(), 3u);
    // On an empty level there is nothing to report, so the count stays at 3.
    level->removeAllElements(onRemove);
    EXPECT_EQ(removed.size(), 3u);
}

TEST_F(AvatarFactoryTest, AnInvalidKindIsRefusedAndNothingIsInserted) {
    auto level = AF::newAvatar();
    // One description lacks an id and the other has an unknown one; both are refused in the same
    // way.
    for (const char* text : {R"({"name": "X"})", R"({"id": "kAvatarElementCircle"})"}) {
        // Caught by hand because the wording of the error is checked too, which EXPECT_THROW
        // cannot do.
        try {
            (void)level->addElement(json(text));
            ADD_FAILURE() << text;
        } catch (const platform::LibraryError& e) {
            EXPECT_NE(std::string(e.what()).find("ERROR : AvatarFactory : addElement - "), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(level->numChildren(), 0u);
    // Here the kind is valid and the failure comes later, from the missing image, yet the level
    // must still end up without a half-built child.
    EXPECT_THROW((void)level->addElement(json(R"({"id": "kAvatarElementImage", "params": {}})")),
                 platform::LibraryError);
    EXPECT_EQ(level->numChildren(), 0u);
}

TEST_F(AvatarFactoryTest, ReferencePointsFollowTheKindsOrderOfSteps) {
    // A rectangle sets its reference before its position, so x and y place the reference point.
    auto level = AF::newAvatar(json(R"({"elements": [{"id": "kAvatarElementRect", "name": "R",
        "params": {"width": 20, "height": 10, "xReference": -10, "x": 50, "y": 0}}]})"));
    auto r = level->getElementByName("R");
    auto b = r->contentBounds();
    // A reference of -10 on a width of 20 is the left edge, so x = 50 puts that edge at 50 and the
    // right one at 70. Placed by its centre, the rectangle would span 40 to 60.
    EXPECT_DOUBLE_EQ(b.xMin, 50);
    EXPECT_DOUBLE_EQ(b.xMax, 70);
}

TEST_F(AvatarFactoryTest, SetAvatarElementDimensionsRewritesSizesBeforeBuilding) {
    auto element = json(R"({"id": "kAvatarElementAvatar", "params": {"elements": [
        {"id": "kAvatarElementRect", "params": {"width": 100, "height": 40}},
        {"id": "kAvatarElementTiledImage", "params": {"tiledImage": {"width": 50, "height": 12}}},
        {"id": "kAvatarElementImage", "params": {"image": {"name": "x", "width": 7}}}]}})");
    // Only a width is passed; the absent height leaves each element's own height alone.
    auto params = AF::setAvatarElementDimensions(element, 320, std::nullopt);
    // The sizes are changed in the caller's table, and that same table is returned.
    ASSERT_EQ(params, element->get("params").asTable());
    auto elements = params->get("elements").asTable();
    auto rect = elements->at(1).asTable()->get("params").asTable();
    EXPECT_EQ(rect->get("width"), Value(320));
    EXPECT_EQ(rect->get("height"), Value(40));
    // A tiled image keeps its size one table deeper, under tiledImage, and it is rewritten there.
    auto tiled = elements->at(2).asTable()->get("params").asTable()->get("tiledImage").asTable();
    EXPECT_EQ(tiled->get("width"), Value(320));
    EXPECT_EQ(tiled->get("height"), Value(12));
    auto image = elements->at(3).asTable()->get("params").asTable()->get("image").asTable();
    // A plain image is left out of the resizing and keeps its 7.
    EXPECT_EQ(image->get("width"), Value(7));
}

}  // namespace
