// The widget gallery's skeleton page run as the program, headless at scale 2: the left pet idling, in
// the middle of a cross-fade, at the top of a jump and in the other skin, the right pet walking over
// its idle, and a long pause that resumes on the same picture.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using Bitmap = platform::display::Bitmap;

// Pixel columns of each pet (the pets stand at 82 and 238 units) and the rows they move in.
constexpr int kLeftFrom = 40, kLeftTo = 290, kRightFrom = 350, kRightTo = 600;
constexpr int kTop = 200, kBottom = 590;

bool blue(const Bitmap::Rgba& p) {
    return p.b > p.r + 60 && p.b > p.g + 30;
}
bool rose(const Bitmap::Rgba& p) {
    return p.r > p.b + 20 && p.r > p.g + 40;
}

template <class F>
int count(const Bitmap& b, int x0, int x1, F&& colour) {
    int n = 0;
    for (int y = kTop; y < kBottom; y += 2)
        for (int x = x0; x < x1; x += 2) n += colour(b.pixel(x, y));
    return n;
}

// The first row from the top with a few pixels of the colour between the columns.
template <class F>
std::optional<int> topRow(const Bitmap& b, int x0, int x1, F&& colour) {
    for (int y = kTop; y < kBottom; ++y) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += colour(b.pixel(x, y));
        if (n >= 6) return y;
    }
    return std::nullopt;
}

bool sameRegion(const Bitmap& a, const Bitmap& b, int x0, int x1) {
    for (int y = kTop; y < kBottom; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y))) return false;
    return true;
}

}  // namespace

TEST(WidgetGallerySkeleton, PetsIdleWalkMixJumpChangeSkinAndResumeWhereTheyPaused) {
    auto dir = test::freshFolder("widget-gallery-skeleton");
    std::ofstream script(dir / "script.txt");
    // The page is the one before the last. Points: the left pet (82, 230), "Skin" (58, 400),
    // "Pause" (262, 400).
    script
        << "frames 2\nkey left\nframes 2\nkey left\nframes 30\nscreenshot idle\n"
           "wait 300\nscreenshot walk\n"
           "tap 82 230\nwait 100\nscreenshot mix\nwait 400\nscreenshot jump\n"
           "wait 1000\ntap 58 400\nframes 2\nscreenshot skin\n"
           "tap 262 400\nframes 2\nscreenshot paused\nwait 5000\ntap 262 400\nframes 1\nscreenshot resumed\n"
           "frames 10\nscreenshot later\ndump-tree\nexit\n";
    script.close();
    auto run = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("name=\"leftPet\""), std::string::npos);
    EXPECT_NE(run.output.find("name=\"rightPet\""), std::string::npos);

    auto shot = [&](const char* name) {
        auto b = Bitmap::readFile(dir / "shots" / (std::string(name) + ".png"));
        EXPECT_TRUE(b) << name;
        return b;
    };
    auto idle = shot("idle"), walk = shot("walk"), mix = shot("mix"), jump = shot("jump"),
         skin = shot("skin"), paused = shot("paused"), resumed = shot("resumed"), later = shot("later");
    ASSERT_TRUE(idle && walk && mix && jump && skin && paused && resumed && later);

    // One sky-blue pet on the left, one rose pet on the right.
    EXPECT_GT(count(*idle, kLeftFrom, kLeftTo, blue), 2000);
    EXPECT_LT(count(*idle, kLeftFrom, kLeftTo, rose), 100);
    EXPECT_GT(count(*idle, kRightFrom, kRightTo, rose), 2000);
    // The right pet walks: it has moved between the first two pictures, the left pet barely breathed.
    EXPECT_FALSE(sameRegion(*idle, *walk, kRightFrom, kRightTo));
    // The jump: crouched wider in the cross-fade, high up at the top.
    auto idleTop = topRow(*idle, kLeftFrom, kLeftTo, blue);
    auto mixTop = topRow(*mix, kLeftFrom, kLeftTo, blue);
    auto jumpTop = topRow(*jump, kLeftFrom, kLeftTo, blue);
    ASSERT_TRUE(idleTop && mixTop && jumpTop);
    EXPECT_GT(*mixTop, *idleTop) << "crouching";
    EXPECT_LT(*jumpTop, *idleTop - 50) << "in the air";
    // The other skin on the left pet.
    EXPECT_GT(count(*skin, kLeftFrom, kLeftTo, rose), 2000);
    EXPECT_LT(count(*skin, kLeftFrom, kLeftTo, blue), 100);
    // Five seconds of pause change nothing, and the first frame after it neither.
    EXPECT_TRUE(sameRegion(*paused, *resumed, kLeftFrom, kRightTo));
    EXPECT_FALSE(sameRegion(*resumed, *later, kRightFrom, kRightTo)) << "walking on after the resume";
}
