// The widget gallery's pages: what they name exists, and each builds without an error.

#include <gtest/gtest.h>

#include "Galleries/WidgetGallery.hpp"
#include "platform/Log.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXLoadingScreen.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace {

struct WidgetGalleryTest : test::RuntimeFixture {};

// Searches depth first, starting with the given object itself, and returns the first match in
// child order. A null start or a name that is nowhere gives null, so the tests also use it to show
// that a page has gone.
platform::display::DisplayObjectRef findNamed(const platform::display::DisplayObjectRef& from,
                                              const std::string& name) {
    if (!from) return nullptr;
    if (from->name() == name) return from;
    if (auto* group = dynamic_cast<platform::display::Group*>(from.get()))
        for (const auto& child : group->children())
            if (auto found = findNamed(child, name)) return found;
    return nullptr;
}

TEST_F(WidgetGalleryTest, EveryImageAndStyleThePagesNameExists) {
    platform::log::Capture quiet;
    ASSERT_TRUE(Galleries::showWidgetGallery(rt()));
    auto buttons = vxlibrary::VXStyle::current()->getStyleSheet({}, "buttons");
    const auto& pages = Galleries::widgetGalleryPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().name, "lists");
    for (const auto& page : pages) {
        // A page that names neither images nor files would pass the loops below without anything
        // being checked.
        EXPECT_FALSE(page.images.empty() && page.files.empty()) << page.name;
        for (const auto& file : page.files)
            EXPECT_TRUE(rt().files().pathFor(file, platform::Folder::Resource)) << page.name << ": " << file;
        for (const auto& image : page.images) {
            auto sheet = platform::loadSheetDescriptor(image.sheetInfo);
            // Stops the test here, because the next check dereferences the sheet.
            ASSERT_TRUE(sheet) << image.sheetInfo;
            EXPECT_TRUE(sheet->getFrameIndex(image.frame))
                << page.name << ": " << image.sheetInfo << " " << image.frame;
            // The frame description and the picture are separate files, so a valid frame does not
            // prove that the picture exists.
            EXPECT_TRUE(rt().files().pathFor(image.imageSheet, platform::Folder::Resource))
                << image.imageSheet;
        }
        // A copy, so adding the shared styles leaves the page's own list as it was.
        auto styles = page.buttonStyles;
        for (const auto& s : Galleries::widgetGalleryButtonStyles()) styles.push_back(s);
        for (const auto& style : styles)
            EXPECT_TRUE(buttons->has(style)) << page.name << ": " << style.toString();
    }
    // Called without a page name, the gallery opens on its first page, "lists".
    EXPECT_TRUE(findNamed(rt().stage().root(), "lists"));
    EXPECT_TRUE(findNamed(rt().stage().root(), "longList"));
}

TEST_F(WidgetGalleryTest, AnUnknownPageIsRefused) {
    platform::log::Capture log;
    // The refusal shows twice: in the return value and in a log line that quotes the name asked
    // for.
    EXPECT_FALSE(Galleries::showWidgetGallery(rt(), "nothing"));
    EXPECT_NE(log.text().find("the widget gallery has no page 'nothing'"), std::string::npos) << log.text();
}

TEST_F(WidgetGalleryTest, TheMovingPageKeepsItsListGliding) {
    platform::log::Capture quiet;
    ASSERT_TRUE(Galleries::showWidgetGallery(rt(), "lists", true));
    auto list =
        std::dynamic_pointer_cast<platform::display::Group>(findNamed(rt().stage().root(), "longList"));
    ASSERT_TRUE(list);
    // The list's first child holds the rows and is what scrolls; its y falls below 0 as the list
    // moves on.
    auto items = std::dynamic_pointer_cast<platform::display::Group>(list->children()[0]);
    double lowest = 0;
    for (int i = 0; i < 400; ++i) {
        rt().advance(rt().frameMs());
        // Keeps the furthest point reached over the 400 frames, since the list may have moved back
        // by the last one.
        lowest = std::min(lowest, items->y());
    }
    EXPECT_LT(lowest, -1000) << "the flicks carry the list down";
    // Each simulated flick must also lift its finger, or a touch would be left hanging in the
    // input.
    EXPECT_EQ(rt().input().touchesDown(), 0u);
}

TEST_F(WidgetGalleryTest, MultitouchIsOnOnlyWhileAMapPageShows) {
    platform::log::Capture quiet;
    // Opens the first of two neighbouring map pages. Multitouch has to survive the turn from one
    // to the other and go off at the turn after that.
    ASSERT_TRUE(Galleries::showWidgetGallery(rt(), "map scroll"));
    EXPECT_TRUE(rt().input().multitouch());
    ASSERT_TRUE(Galleries::turnWidgetGallery(*Game::Context::of(rt()), 1));  // the big map
    EXPECT_TRUE(rt().input().multitouch());
    ASSERT_TRUE(Galleries::turnWidgetGallery(*Game::Context::of(rt()), 1));
    EXPECT_FALSE(rt().input().multitouch());
}

TEST_F(WidgetGalleryTest, OnAPhoneTheDeveloperPageTurnsOnceTheLoadingBarIsFull) {
    platform::log::Capture quiet;
    ASSERT_TRUE(Galleries::showWidgetGallery(rt(), "developer"));
    // Published before the tap, so the button's handler finds a phone when it runs.
    vxlibrary::publish("platform", platform::Table::record({{"name", "android"}, {"android", true}}));
    auto next = findNamed(rt().stage().root(), "nextWithLoading");
    ASSERT_TRUE(next);
    const auto centre = next->localToContent({0, 0});
    using platform::input::Phase;
    rt().input().touch(1, Phase::Began, centre.x, centre.y);
    rt().input().touch(1, Phase::Ended, centre.x, centre.y);
    // At 100 ms the loading run exists and the old page is still up. After 3200 ms more both must
    // be gone, which shows that the page turns at the end of the bar and not at the tap.
    rt().advance(100);
    EXPECT_TRUE(vxlibrary::VXLoadingScreen::currentRun());
    EXPECT_TRUE(findNamed(rt().stage().root(), "developer")) << "the bar fills first";
    rt().advance(3200);
    EXPECT_FALSE(vxlibrary::VXLoadingScreen::currentRun());
    EXPECT_FALSE(findNamed(rt().stage().root(), "developer"));
}

}  // namespace
