// The widget gallery's database page run three times on one documents folder: the toggles keep
// their values, the rating alert shows once a run up to its total, the tip asked never to show
// again stays away until it is reset, and the gift waits its interval across clock jumps.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

constexpr const char* kToPage = "frames 2\nkey right\nframes 2\nkey right\nframes 2\nkey right\nframes 5\n";
// Taps on the page's buttons (content units), each followed by the frame that shows the alert.
constexpr const char* kSound = "tap 90 68\nframes 3\n";
constexpr const char* kRating = "tap 160 156\nframes 3\n";
constexpr const char* kTip = "tap 160 218\nframes 3\n";
constexpr const char* kGift = "tap 160 280\nframes 3\n";
constexpr const char* kResetTip = "tap 160 402\nframes 3\n";

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(WidgetGalleryDatabase, LimitsAndSettingsHoldAcrossThreeRuns) {
    auto dir = test::freshFolder("widget-gallery-database");
    const std::string runs[] = {
        std::string(kToPage) + kSound + "dump-tree\n" + kRating +
            "screenshot alert\nanswer Later\nframes 3\n" + kRating + "dump-tree\n" + kTip +
            "answer Don't show again\nframes 3\n" + kGift + "dump-tree\n" + "clock +3700\n" + kGift +
            "answer Open\nframes 3\ndump-tree\nexit\n",
        std::string(kToPage) + "dump-tree\n" + kRating + "answer Later\nframes 3\n" + kTip + "dump-tree\n" +
            "clock +3700\n" + kGift + "dump-tree\nclock +3700\n" + kGift +
            "answer Close\nframes 3\ndump-tree\nexit\n",
        std::string(kToPage) + kRating + "dump-tree\n" + kResetTip + kTip +
            "answer OK\nframes 3\ndump-tree\nexit\n",
    };
    std::string outputs[3];
    for (int i = 0; i < 3; ++i) {
        const auto script = dir / ("run" + std::to_string(i + 1) + ".txt");
        std::ofstream(script) << runs[i];
        auto run = test::runZuu("--headless --script '" + script.string() + "' --screenshots '" +
                                (dir / "shots").string() + "' --data-dir '" + (dir / "data").string() +
                                "' --widget-gallery");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
        outputs[i] = run.output;
    }
    const std::string &one = outputs[0], &two = outputs[1], &three = outputs[2];
    // Run 1: the sound toggled off, the rating shown once, the gift only after its hour.
    EXPECT_NE(one.find("sound = 0   music = 0"), std::string::npos) << one;
    EXPECT_NE(one.find("Rate Zuu: not shown (limit)"), std::string::npos) << one;
    EXPECT_NE(one.find("text=\"never again, last"), std::string::npos) << one;
    EXPECT_NE(one.find("Free gift: not shown (limit)"), std::string::npos) << one;
    EXPECT_NE(one.find("Free gift: answered Open"), std::string::npos) << one;
    // Run 2: the toggle kept, the rating's second showing, the tip stays away, the gift waits an
    // hour after its last showing.
    EXPECT_NE(two.find("sound = 0   music = 0"), std::string::npos) << two;
    EXPECT_NE(two.find("text=\"shown 2, last"), std::string::npos) << two;
    EXPECT_NE(two.find("Daily tip: not shown (limit)"), std::string::npos) << two;
    EXPECT_EQ(count(two, "Free gift: not shown (limit)"), 1u) << two;
    EXPECT_NE(two.find("Free gift: answered Close"), std::string::npos) << two;
    // Run 3: the rating is past its total; the reset tip shows again.
    EXPECT_NE(three.find("Rate Zuu: not shown (limit)"), std::string::npos) << three;
    EXPECT_NE(three.find("Daily tip: answered OK"), std::string::npos) << three;
    auto shot = platform::display::Bitmap::readFile(dir / "shots" / "alert.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(test::colours(*shot), 50u);
}
