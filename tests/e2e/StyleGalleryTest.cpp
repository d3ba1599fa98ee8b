// The style gallery run as the program, headless, its pages turned by key and by the arrows.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

// Each test writes a script into a fresh folder, runs the built program on it with the gallery
// open, and judges the run from outside by its exit status, printed output and screenshots. The
// tree dump comes last in both scripts, so the text searched shows the page as the earlier input
// left it. A failed exit status stops the test at once with the whole output.
TEST(StyleGallery, ShowsItsPagesAndTurnsThem) {
    auto dir = test::freshFolder("style-gallery");
    // Four right keys go from page 1 to page 5, and the tap then makes the last turn, so page6 in
    // the dump proves that the arrow works as well as the keys.
    std::ofstream(dir / "script.txt")
        << "frames 2\nscreenshot texts\nkey right\nkey right\nkey right\nkey right\n"
           "frames 1\nscreenshot buttons\ntap 284 452\nframes 1\ndump-tree\nexit\n";
    auto run = test::runScriptAtScale2(dir, "--style-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("group name=\"page6\""), std::string::npos) << "the arrow turned page 5 to 6\n"
                                                                          << run.output;
    for (const char* shot : {"texts", "buttons"}) {
        auto b = platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png"));
        ASSERT_TRUE(b) << shot;
        // The stage is 320 units wide, so scale 2 gives 640 pixels.
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 200u) << shot << " is not blank";
    }
}

TEST(StyleGallery, ItsLastPageShowsThePickerWheelAndBitmapTexts) {
    auto dir = test::freshFolder("style-gallery-picker");
    // One left key from the first page wraps round to the last. The drag pulls the wheel up 85
    // units in 120 ms, and the 90 frames give it time to settle before the picture is taken.
    std::ofstream(dir / "script.txt") << "frames 2\nkey left\nframes 2\ndrag 176 145 176 60 120\nframes 90\n"
                                         "screenshot picker\ndump-tree\nexit\n";
    auto run = test::runScriptAtScale2(dir, "--style-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("group name=\"pickerWheel\""), std::string::npos) << run.output;
    // The theme that start-up installed gave the backdrop, stretched to its bgWidth.
    EXPECT_NE(run.output.find("image x=148 y=111 width=296 height=222"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("text=\"Bitmap button\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Picker wheel and bitmap-font texts"), std::string::npos) << run.output;
    auto b = platform::display::Bitmap::readFile(dir / "shots" / "picker.png");
    ASSERT_TRUE(b);
    EXPECT_GT(test::colours(*b), 200u) << "the page is not blank";
}
