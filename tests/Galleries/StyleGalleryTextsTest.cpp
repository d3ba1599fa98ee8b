// The text pages of the style gallery keep every sample on screen and clear of its caption, however
// long the style's name or large its font.

#include <gtest/gtest.h>

#include "Galleries/StyleGallery.hpp"
#include "platform/Log.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::display::Group;

namespace {
class StyleGalleryTexts : public test::RuntimeFixture {};
}  // namespace

TEST_F(StyleGalleryTexts, SamplesStayOnScreenAndOffTheirCaptions) {
    platform::log::Capture quiet;  // the first start's notes on the missing documents
    ASSERT_TRUE(Galleries::showStyleGallery(rt()));
    auto& area = rt().contentArea();
    const double left = area.screenOriginX(), right = left + area.visibleWidth();
    const double top = area.screenOriginY(), bottom = top + area.visibleHeight();
    // The first four pages are the numbered and the named text styles: card, sample, caption a row.
    for (int page = 1; page <= 4; ++page) {
        auto g =
            std::dynamic_pointer_cast<Group>(rt().stage().root()->findByName("page" + std::to_string(page)));
        ASSERT_TRUE(g) << page;
        ASSERT_GT(g->numChildren(), 0u);
        ASSERT_EQ(g->numChildren() % 3, 0u) << page;
        for (std::size_t i = 0; i < g->numChildren(); i += 3) {
            const auto sample = g->child(i + 1)->contentBounds();
            const auto caption = g->child(i + 2)->contentBounds();
            EXPECT_LE(sample.xMax, caption.xMin + 0.5) << "page " << page << " row " << i / 3 + 1;
            EXPECT_GE(sample.xMin, left);
            EXPECT_LE(caption.xMax, right);
            EXPECT_GE(sample.yMin, top);
            EXPECT_LE(sample.yMax, bottom - 50)
                << "page " << page << " row " << i / 3 + 1 << " under the arrows";
        }
        rt().input().key("right", "down");
        rt().stepFrame();
    }
}
