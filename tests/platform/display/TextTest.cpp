#include "platform/display/Text.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/BackgroundWork.hpp"
#include "platform/display/Font.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;

namespace {

class TextTest : public test::RuntimeFixture {};

std::vector<std::uint8_t> pixelsOf(const Bitmap& b) {
    const auto* p = b.pixels();
    return {p, p + static_cast<std::size_t>(b.width()) * b.height() * 4};
}

}  // namespace

// A text made with its width and alignment is the one made plain and then given them.
TEST_F(TextTest, LaidOutOnceItIsTheTextGivenItsWidthAndAlignmentLater) {
    struct Case {
        const char* text;
        double wrap;
        TextAlign align;
    };
    for (const Case& c : {Case{"one two three four five", 60, TextAlign::Left},
                          Case{"one two three four five", 0, TextAlign::Right},
                          Case{"a\nlonger line", 0, TextAlign::Center}, Case{"", 40, TextAlign::Left}}) {
        auto once = Text::create(c.text, "systemBold", 15, c.wrap, c.align);
        auto later = Text::create(c.text, "systemBold", 15);
        later->setWrapWidth(c.wrap);
        later->setAlign(c.align);
        EXPECT_EQ(once->width(), later->width()) << c.text;
        EXPECT_EQ(once->height(), later->height()) << c.text;
        EXPECT_EQ(once->wrapWidth(), c.wrap);
        EXPECT_EQ(once->align(), c.align);
    }
}

// A text and its shadow (the same words, face, size and layout) share one raster while either holds
// it; anything that decides the raster gives another.
TEST_F(TextTest, TheSameTextRenderedTwiceIsOneRasterWhileHeld) {
    const auto face = fonts::resolve("");
    auto first = fonts::render(face, "Zuu zuu", 14, 0, TextAlign::Left);
    ASSERT_TRUE(first);
    EXPECT_EQ(fonts::render(face, "Zuu zuu", 14, 0, TextAlign::Left), first);
    for (const auto& other :
         {fonts::render(face, "Zuu zuu!", 14, 0, TextAlign::Left),
          fonts::render(face, "Zuu zuu", 15, 0, TextAlign::Left),
          fonts::render(face, "Zuu zuu", 14, 30, TextAlign::Left),
          fonts::render(face, "Zuu zuu", 14, 30, TextAlign::Right),
          fonts::render(fonts::resolve("systemBold"), "Zuu zuu", 14, 0, TextAlign::Left)}) {
        ASSERT_TRUE(other);
        EXPECT_NE(other, first);
    }
    // Let go, it is rendered again, to the same pixels.
    const auto kept = pixelsOf(*first);
    const int width = first->width();
    first.reset();
    auto again = fonts::render(face, "Zuu zuu", 14, 0, TextAlign::Left);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), width);
    EXPECT_EQ(pixelsOf(*again), kept);
}

// A face opened ahead renders what a face the text opens itself does, whether a worker opened it
// or, every worker busy, the text did; a face whose file is missing renders nothing.
TEST_F(TextTest, AFaceOpenedAheadRendersAsOneTheTextOpens) {
    const auto face = fonts::resolve("systemBold");
    // The same bytes under another name: a face the texts open themselves.
    const auto copy = dataDir() / "Copy.ttf";
    std::filesystem::copy_file(face, copy);
    struct Case {
        int size;
        bool workersBusy;
    };
    for (const Case c : {Case{13, false}, Case{21, true}}) {
        std::atomic<bool> release{false};
        std::atomic<int> ended{0};
        const int workers = c.workersBusy ? static_cast<int>(platform::backgroundWorkerCount()) : 0;
        for (int k = 0; k < workers; ++k)
            platform::runInBackground([&] {
                while (!release.load()) std::this_thread::yield();
                ended.fetch_add(1);
            });
        fonts::openAhead(face, c.size);
        auto ahead = fonts::render(face, "Zuu, 42 zuus!", c.size, 0, TextAlign::Left);
        release = true;
        auto own = fonts::render(copy, "Zuu, 42 zuus!", c.size, 0, TextAlign::Left);
        ASSERT_TRUE(ahead && own) << c.size;
        EXPECT_EQ(ahead->width(), own->width()) << c.size;
        EXPECT_EQ(pixelsOf(*ahead), pixelsOf(*own)) << c.size;
        while (ended.load() < workers) std::this_thread::yield();
    }
    fonts::openAhead(dataDir() / "Missing.ttf", 14);
    EXPECT_FALSE(fonts::render(dataDir() / "Missing.ttf", "Zuu", 14, 0, TextAlign::Left));
}
