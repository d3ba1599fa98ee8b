// Reading skeleton documents, posing bones through their parents, skins and the images of slots.

#include "platform/skeleton/Skeleton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Rect.hpp"
#include "platform/skeleton/AnimationState.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::skeleton;
using platform::display::DisplayObjectRef;

namespace {

// root -> arm -> hand, a slot on the hand with a 20 x 10 attachment; two skins.
constexpr const char* kDocument = R"({
  "bones": [
    {"name": "hand", "parent": "arm", "x": 40},
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 100, "y": 200, "length": 8}
  ],
  "slots": [
    {"name": "back", "bone": "root", "attachment": "a"},
    {"name": "glove", "bone": "hand", "attachment": "g", "color": [255, 128, 0]}
  ],
  "skins": {
    "red": {"glove": {"g": {"name": "hands/red", "width": 40}}},
    "default": {"back": {"a": {"name": "b/back", "width": 80, "height": 40}},
                "glove": {"g": {"name": "hands/plain", "x": 4, "y": 0, "width": 40, "height": 20}}}
  },
  "animations": {}
})";

// Uses EXPECT because the fatal ASSERT macros need a function returning void. After a failure the
// test goes on with whatever data came back, so callers check it before looking inside.
SkeletonDataRef read(const char* text, double scale = 1) {
    auto r = readSkeletonJson(text, scale);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.data;
}

// Builds skeletons whose slot images are plain rectangles, so no image files are needed and each
// image made can be counted.
class SkeletonTest : public test::RuntimeFixture {
  protected:
    // Images are 20 x 10 rectangles named after the attachment, so sizes and names are known.
    std::shared_ptr<Skeleton> make(SkeletonDataRef data) {
        auto s = std::make_shared<Skeleton>(std::move(data));
        // Has to be in place before the first updateWorldTransform(), which asks for the images.
        // The function captures the fixture, so the skeleton must not be updated after the test
        // object is gone.
        s->setImageMaker([this](const AttachmentData& a) -> DisplayObjectRef {
            made.push_back(a.name);
            auto r = platform::display::Rect::create(0, 0, 20, 10);
            r->setName(a.name);
            return r;
        });
        return s;
    }
    // Names in the order the images were made. An image that is reused adds nothing.
    std::vector<std::string> made;
};

// The document lists hand before its parents, yet it must come out last with parent index 1. With
// parents first, one pass over the bones can compute the world transforms. At scale 0.5 the arm's
// x goes from 100 to 50 and its length from 8 to 4, while scaleX is a ratio and stays 1.
TEST_F(SkeletonTest, ReaderOrdersParentsFirstAndScalesLengthsOnly) {
    auto data = read(kDocument, 0.5);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[0].name, "root");
    EXPECT_EQ(data->bones[1].name, "arm");
    EXPECT_EQ(data->bones[2].name, "hand");
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_DOUBLE_EQ(data->bones[1].x, 50);
    EXPECT_DOUBLE_EQ(data->bones[1].y, 100);
    EXPECT_DOUBLE_EQ(data->bones[1].length, 4);
    EXPECT_DOUBLE_EQ(data->bones[1].scaleX, 1);
    // The document lists red first, but the default skin is moved to the front.
    EXPECT_EQ(data->skins[0].name, "default");
    // Attachments are looked up by slot index and name; slot 1 is the glove. Its offset and size
    // are lengths and are halved too.
    const AttachmentData* g = data->defaultSkin()->find(1, "g");
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->x, 2);
    EXPECT_DOUBLE_EQ(g->width, 20);
    EXPECT_DOUBLE_EQ(g->height, 10);
}

// The unturned glove sits at 100 + 40 + 4 = 144. With the arm at 90 degrees, its x axis points
// along y, giving 200 + 40 + 4 = 244. Turning the hand as well makes 180, so the last 4 count
// backwards from (100, 240) to x = 96.
TEST_F(SkeletonTest, WorldTransformsFollowTheParentChain) {
    struct Case {
        const char* what;
        double armRotation, armScaleX, armScaleY, handRotation;
        double x, y, rotation, xScale, yScale;  // the glove image (attachment at (4, 0) of the hand)
    };
    // The attachment is 40 x 20 on a 20 x 10 image: scales 2 and 2 before any bone scale.
    const Case cases[] = {
        {"setup", 0, 1, 1, 0, 144, 200, 0, 2, 2},
        {"arm turned a quarter", 90, 1, 1, 0, 100, 244, 90, 2, 2},
        {"arm and hand turned", 90, 1, 1, 90, 96, 240, 180, 2, 2},
        {"arm scaled", 0, 2, 3, 0, 188, 200, 0, 4, 6},
        {"arm scaled, hand turned", 0, 2, 2, -90, 180, 192, -90, 4, 4},
    };
    for (const auto& c : cases) {
        // A fresh skeleton for each case keeps the pose of one from leaking into the next.
        auto s = make(read(kDocument));
        Bone* arm = s->findBone("arm");
        Bone* hand = s->findBone("hand");
        arm->rotation = c.armRotation;
        arm->scaleX = c.armScaleX;
        arm->scaleY = c.armScaleY;
        hand->rotation = c.handRotation;
        // Setting fields on a bone moves nothing on screen; this call carries them down the chain
        // and places the images.
        s->updateWorldTransform();
        auto img = s->findSlot("glove")->shown;
        ASSERT_TRUE(img) << c.what;
        EXPECT_NEAR(img->x(), c.x, 1e-9) << c.what;
        EXPECT_NEAR(img->y(), c.y, 1e-9) << c.what;
        // The same turn and scales, however the image spells them (a half turn is a mirror in x and y).
        const auto expected = poseMatrix(0, 0, c.rotation, c.xScale, c.yScale);
        // Matrices are compared because one pose can be written in two ways: a turn of 180 with
        // scales 2 and 2 equals a turn of 0 with -2 and -2. The position is left at 0, as it was
        // checked above.
        const auto got = poseMatrix(0, 0, img->rotation(), img->xScale(), img->yScale());
        EXPECT_NEAR(got.a, expected.a, 1e-9) << c.what;
        EXPECT_NEAR(got.b, expected.b, 1e-9) << c.what;
        EXPECT_NEAR(got.c, expected.c, 1e-9) << c.what;
        EXPECT_NEAR(got.d, expected.d, 1e-9) << c.what;
        // Of the two spellings, the image must use the one within a quarter turn.
        EXPECT_LE(std::abs(img->rotation()), 90) << c.what;
    }
}

TEST_F(SkeletonTest, ImagesAreMadeOnceInSlotOrderAndSkinsFallBackToDefault) {
    auto s = make(read(kDocument));
    s->updateWorldTransform();
    s->updateWorldTransform();
    // Two updates give one image per slot, so the second update reuses what the first made.
    EXPECT_EQ(made, (std::vector<std::string>{"b/back", "hands/plain"}));
    auto& group = *s->group();
    ASSERT_EQ(group.numChildren(), 2u);
    EXPECT_EQ(group.child(0)->name(), "b/back");
    // The slot's colour tints its image.
    EXPECT_EQ(group.child(1)->fillColor(), platform::display::Color::rgba(255, 128, 0));

    // The red skin has its own glove and no back: the default skin's back stays.
    ASSERT_TRUE(s->setSkin("red"));
    s->updateWorldTransform();
    EXPECT_EQ(made.back(), "hands/red");
    EXPECT_EQ(s->findSlot("back")->attachment->name, "b/back");
    // Slot order holds: the new glove goes above the back.
    EXPECT_EQ(group.child(2)->name(), "hands/red");
    EXPECT_FALSE(group.findByName("hands/plain")->isVisible());
    EXPECT_TRUE(group.findByName("hands/red")->isVisible());
    // An unknown skin is refused by the return value, and the current skin stays.
    EXPECT_FALSE(s->setSkin("blue"));
    EXPECT_EQ(s->skin()->name, "red");

    // Without an attachment the slot shows nothing.
    ASSERT_TRUE(s->setAttachment(0, std::nullopt));
    s->updateWorldTransform();
    EXPECT_FALSE(group.findByName("b/back")->isVisible());
    // Clearing with nullopt is allowed, but a name that no skin has for the slot is refused.
    EXPECT_FALSE(s->setAttachment(0, std::string("nothing")));
}

// Each document breaks one rule, and the error must name the part at fault. A message only has to
// contain the expected text, so its wording around that may change. In the cycle case bone r is
// sound and must not be listed with a and b. Keys are counted from 1 in messages.
TEST_F(SkeletonTest, ReaderRefusesBrokenDocuments) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    const Case cases[] = {
        {"{", "line 1"},
        {"[1]", "not an object"},
        {R"({"bones": []})", "has no bone"},
        {R"({"bones": [{"name": "a", "parent": "z"}]})", "bone 'a': unknown parent 'z'"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}, {"name": "r"}]})",
         "'a', 'b': their parents form a cycle"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "named twice"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "'x' is not a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
         "slot 's': unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})", "unknown slot 's'"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"b": {}}}}})", "unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "key 2 comes before key 1 in time"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"scale": [{"time": -1}]}}}}})",
         "negative time"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"events": [{"time": 0, "name": "boom"}]}}})",
         "unknown event 'boom'"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"curve": "wobbly"}]}}}}})",
         "'curve' is not"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": [1, 2]}]})",
         "three or four channels"},
    };
    for (const auto& c : cases) {
        auto r = readSkeletonJson(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.complaint), std::string::npos) << c.text << "\n" << r.error;
    }
    // A file that cannot be read gives a failed result like a broken document, not an exception.
    EXPECT_FALSE(readSkeletonFile(dataDir() / "absent.json").ok());
}

// The curve of a key shapes the span up to the next key. Outside the keys the nearest value holds:
// 0 before time 1 and 10 after time 3.
TEST_F(SkeletonTest, CurvesHoldTheirKeysAtTheEdgesAndClampTheirHandles) {
    // Two keys, 0 at time 1 and 10 at time 3, under each kind of curve.
    struct Case {
        const char* curve;
        double before, atFirst, middle, nearEnd, atLast, after;
    };
    const Case cases[] = {
        {R"("linear")", 0, 0, 5, 9.995, 10, 10},
        {R"("stepped")", 0, 0, 0, 0, 10, 10},
        // A symmetric ease is 5 at the middle and flat at both ends.
        {"[0.5, 0, 0.5, 1]", 0, 0, 5, 10, 10, 10},
        // Time handles beyond the span are clamped (the same ease as [1, 0, 0, 1]).
        {"[3, 0, -2, 1]", 0, 0, 5, 10, 10, 10},
    };
    for (const auto& c : cases) {
        const std::string doc =
            std::string(R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [)") +
            R"({"time": 1, "angle": 0, "curve": )" + c.curve + R"(}, {"time": 3, "angle": 10}]}}}}})";
        auto data = read(doc.c_str());
        ASSERT_TRUE(data) << c.curve;
        const auto& keys = data->animations[0].bones[0].rotate;
        EXPECT_NEAR(rotateAt(keys, 0), c.before, 1e-9) << c.curve;
        EXPECT_NEAR(rotateAt(keys, 1), c.atFirst, 1e-9) << c.curve;
        // Looser here and near the end than at the keys, where the stored values must come back
        // almost exactly.
        EXPECT_NEAR(rotateAt(keys, 2), c.middle, 1e-4) << c.curve;
        EXPECT_NEAR(rotateAt(keys, 2.999), c.nearEnd, 1e-2) << c.curve;
        EXPECT_NEAR(rotateAt(keys, 3), c.atLast, 1e-9) << c.curve;
        EXPECT_NEAR(rotateAt(keys, 4), c.after, 1e-9) << c.curve;
        // The animation ends at its last key, although the first one is only at time 1.
        EXPECT_DOUBLE_EQ(data->animations[0].duration, 3);
    }
    // With these handles the curve is vertical at its middle, the hardest place to find the right
    // point for a given time.
    Curve clamped;
    clamped.type = Curve::Type::Bezier;
    clamped.cx1 = 1;
    clamped.cy1 = 0;
    clamped.cx2 = 0;
    clamped.cy2 = 1;
    // The value must never fall as time goes on, apart from rounding. The last round compares
    // 1.125 with 1, so times past the end are covered too.
    for (double t = 0; t <= 1; t += 0.125) EXPECT_GE(clamped.at(t + 0.125) + 1e-12, clamped.at(t)) << t;
}

}  // namespace
