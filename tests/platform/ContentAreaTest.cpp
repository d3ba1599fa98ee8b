/*
 * Checks how a 320 by 480 content area is scaled and centred in windows of several shapes, and
 * that pixel and content coordinates convert back and forth.
 */
#include "platform/ContentArea.hpp"

#include <gtest/gtest.h>

TEST(ContentArea, LetterboxesAndCentres) {
    struct Case {
        double pw, ph, scale, originX, originY, visibleW, visibleH;
    };
    // The scale is the smaller of pw/320 and ph/480. For 1536 by 2048 that is min(4.8, 4.267); the
    // visible width is 1536/4.267 = 360, and the 40 spare units split evenly put the origin at
    // -20.
    const Case cases[] = {
        {480, 720, 1.5, 0, 0, 320, 480},     // same shape
        {640, 480, 1.0, -160, 0, 640, 480},  // wide: bars left and right
        {320, 960, 1.0, 0, -240, 320, 960},  // tall: bars above and below
        {1536, 2048, 4.2666666666666666, -20, 0, 360, 480},
    };
    for (const auto& c : cases) {
        platform::ContentArea a;
        a.pixelWidth = c.pw;
        a.pixelHeight = c.ph;
        EXPECT_NEAR(a.scale(), c.scale, 1e-9);
        EXPECT_NEAR(a.screenOriginX(), c.originX, 1e-9);
        EXPECT_NEAR(a.screenOriginY(), c.originY, 1e-9);
        EXPECT_NEAR(a.visibleWidth(), c.visibleW, 1e-9);
        EXPECT_NEAR(a.visibleHeight(), c.visibleH, 1e-9);
        EXPECT_NEAR(a.toContentX(a.toPixelX(100)), 100, 1e-9);
        EXPECT_NEAR(a.toPixelX(a.screenOriginX()), 0, 1e-9);
    }
}
