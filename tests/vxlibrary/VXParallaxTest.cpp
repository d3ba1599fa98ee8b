/*
 * Builds parallax groups from parameter records and checks where their layers and tiles end up.
 * Each layer follows the movement by its own share, either frame by frame from a velocity or
 * through direct calls that move or place the whole. Tiles come and go as a layer passes over the
 * screen. The helpers put each parallax on the stage, so frames and screen coordinates apply to
 * it.
 */
#include "vxlibrary/VXParallax.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::Parallax;
using vxlibrary::VXParallax;

namespace {

// Supplies short builders for layer and parallax records, so that a test spells out only the
// values it is about.
class VXParallaxTest : public test::StyleImagesFixture {
  protected:
    // A layer of one screen-sized image, following the given share of the movement.
    TableRef layer(Value factor, std::initializer_list<std::pair<Value, Value>> more = {}) {
        // The images are nested as a list of rows, each a list of image records; here it is a
        // single cell of 320 by 480.
        auto l = Table::record(
            {{"images", Table::list({Table::list({Table::record({{"image", rectImage(320, 480)}})})})},
             {"velocityFactor", factor}});
        // Extra pairs are set last, so they can also replace the defaults above.
        for (const auto& [k, v] : more) l->set(k, v);
        return l;
    }
    std::shared_ptr<Parallax> make(std::initializer_list<Value> layers,
                                   std::initializer_list<std::pair<Value, Value>> more = {}) {
        auto list = Table::make();
        for (const auto& l : layers) list->append(l);
        auto p = Table::record({{"layers", list}});
        for (const auto& [k, v] : more) p->set(k, v);
        auto parallax = VXParallax::newParallax(p);
        // Insertion into the stage's root is what makes screen positions and content bounds
        // meaningful in the tests.
        rt().stage().root()->insert(parallax);
        return parallax;
    }
    static double layerX(const Parallax& p, std::size_t i) { return p.layers().at(i)->group()->x(); }
};

TEST_F(VXParallaxTest, EachFrameMovesEveryLayerByItsShareOfTheVelocity) {
    // A velocity of 2 moves the layers left: the share 0.5 gives -1 per frame and the share 1
    // gives -2, so the second layer stands at -4 after two frames.
    auto parallax = make({layer(0.5), layer(1)}, {{"velocity", 2}});
    rt().stepFrame();
    EXPECT_DOUBLE_EQ(layerX(*parallax, 0), 0);  // idle until started
    parallax->start();
    rt().stepFrame();
    EXPECT_DOUBLE_EQ(layerX(*parallax, 0), -1);
    EXPECT_DOUBLE_EQ(layerX(*parallax, 1), -2);
    rt().stepFrame();
    EXPECT_DOUBLE_EQ(layerX(*parallax, 1), -4);
    parallax->stop();
    rt().stepFrame();
    // The frame after stop() changes nothing, and the layer keeps its place instead of returning
    // to 0.
    EXPECT_DOUBLE_EQ(layerX(*parallax, 1), -4);
}

TEST_F(VXParallaxTest, SetPositionMovesEachLayerOnTheScreenByItsShare) {
    auto parallax = make({layer(0.25)});
    parallax->setPosition(100, 0);
    EXPECT_DOUBLE_EQ(parallax->x(), 100);
    // On the screen the layer should move 100 * 0.25 = 25. Its parent has already moved by 100, so
    // its own x has to be 25 - 100 = -75.
    EXPECT_DOUBLE_EQ(layerX(*parallax, 0), -75);
    EXPECT_DOUBLE_EQ(parallax->layers()[0]->group()->localToContent({0, 0}).x, 25);
}

TEST_F(VXParallaxTest, AFactorPerAxisFollowsEachAxisByItsOwnShare) {
    auto parallax = make({layer(Value(Table::record({{"x", 0.5}, {"y", 0}})))});
    // The x share 0.5 turns 10 into 5, and the y share 0 holds the layer still on that axis.
    parallax->move(10, 10);
    EXPECT_DOUBLE_EQ(layerX(*parallax, 0), 5);
    EXPECT_DOUBLE_EQ(parallax->layers()[0]->group()->y(), 0);
}

TEST_F(VXParallaxTest, LayersStackByTheirZIndexAndStandAtTheirOffsets) {
    auto parallax = make({layer(1, {{"layerXOffset", 7}}), layer(1), layer(1, {{"zIndex", 3}})});
    // This list keeps the order in which the layers were given, while the child order below is the
    // stacking order from bottom to top.
    const auto& layers = parallax->layers();
    ASSERT_EQ(layers.size(), 3u);
    // With the default 1 the second layer goes below the first; the third asks for the top.
    EXPECT_EQ(parallax->child(0), layers[1]->group());
    EXPECT_EQ(parallax->child(1), layers[0]->group());
    EXPECT_EQ(parallax->child(2), layers[2]->group());
    EXPECT_DOUBLE_EQ(layers[0]->group()->x(), 7);
}

TEST_F(VXParallaxTest, MovingBringsTheNextTilesInAndTakesTheOldOnesOut) {
    auto parallax = make({layer(1)});
    const auto& grid = parallax->layers()[0];
    const auto before = grid->items().size();
    // More tiles than the screen needs are present from the start, so the small steps below do not
    // open a gap.
    EXPECT_GE(before, 3u);
    // Ten steps of 100 add up to 1000, over three tile widths, so the tiles that were there at
    // first must have been replaced.
    for (int i = 0; i < 10; ++i) parallax->move(-100, 0);
    for (const auto& tile : grid->items()) {
        const auto b = tile->contentBounds();
        // Each tile left must at least touch the span from 0 to 320; the edges count as inside.
        EXPECT_TRUE(b.xMax >= 0 && b.xMin <= 320) << b.xMin << " " << b.xMax;
    }
    EXPECT_FALSE(grid->items().empty());
}

TEST_F(VXParallaxTest, LoadPositionClearsEveryLayerAndBuffersTheArea) {
    auto parallax = make({layer(1), layer(0.5)});
    parallax->loadPosition(100, 0);
    for (const auto& grid : parallax->layers()) {
        EXPECT_TRUE(grid->items().empty());
        // The tiles for the new position wait as two parameter records per layer. No display
        // object has been made from them yet, hence the empty groups.
        EXPECT_EQ(grid->itemParamsBuffer().size(), 2u);
        EXPECT_EQ(grid->group()->numChildren(), 0u);
    }
}

TEST_F(VXParallaxTest, TheStyleSheetBuildsAParallaxThroughTheModuleItLoads) {
    auto style = vxlibrary::VXStyle::current();
    // The sheet holds its parallax entry under the number 1, and the call below names no entry, so
    // that one is used.
    auto sheet = Table::record(
        {{"parallax", Table::record({{1, Table::record({{"layers", Table::list({layer(1)})}})}})}});
    auto made = style->newParallax(Table::record({{"styleSheet", sheet}}));
    auto parallax = std::dynamic_pointer_cast<Parallax>(made);
    // The style returns a more general type. The cast proves that a real Parallax was built, and
    // stopping here on failure keeps the next line from using a null pointer.
    ASSERT_TRUE(parallax);
    EXPECT_EQ(parallax->layers().size(), 1u);
}

TEST_F(VXParallaxTest, AParallaxNeedsItsLayers) {
    try {
        VXParallax::newParallax(Table::make());
        // Reached only if nothing was thrown; it records the failure without leaving the test.
        ADD_FAILURE() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXParallax : new - layers expected a list of layer records, got nil");
    }
}

}  // namespace
