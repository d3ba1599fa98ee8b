// The widget gallery's two map pages run as the program, headless at scale 2, from
// tests/e2e/widget-maps.txt: a slider drag, a drag, a flick and its glide, a pinch in and out; on the
// big map, drags that make and destroy elements, a map held by its moving step, and a focus glide
// cancelled by the next one. The dumped trees show each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/ZuuRun.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using Dump = std::vector<std::string>;

std::vector<Dump> dumps(const std::string& output) {
    std::vector<Dump> all;
    for (const auto& tree : test::printedTrees(output)) {
        all.emplace_back();
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);) all.back().push_back(line);
    }
    return all;
}

// The first line holding the text, or "".
std::string lineWith(const Dump& dump, const std::string& text) {
    for (const auto& line : dump)
        if (line.find(text) != std::string::npos) return line;
    return "";
}

double field(const std::string& line, const char* name) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(std::string(" ") + name + "=(-?[0-9.]+)"))) return NAN;
    return std::stod(m[1].str());
}

struct Position {
    double x = NAN, y = NAN;
};

Position positionOf(const Dump& dump, const std::string& name) {
    const auto line = lineWith(dump, "name=\"" + name + "\"");
    return {field(line, "x"), field(line, "y")};
}

// The map scroll's side slider: the visible rounded bar right of the window.
double sideSliderLength(const Dump& dump) {
    for (const auto& line : dump)
        if (line.find("roundedRect x=301 ") != std::string::npos &&
            line.find(" visible") != std::string::npos)
            return field(line, "height");
    return NAN;
}

std::set<std::string> elements(const Dump& dump) {
    std::set<std::string> names;
    std::smatch m;
    for (const auto& line : dump)
        if (std::regex_search(line, m, std::regex("rect name=\"(element[0-9]+)\""))) names.insert(m[1].str());
    return names;
}

std::string textOf(const Dump& dump, const std::string& name) {
    std::smatch m;
    const auto line = lineWith(dump, "name=\"" + name + "\"");
    return std::regex_search(line, m, std::regex("text=\"([^\"]*)\"")) ? m[1].str() : "";
}

}  // namespace

TEST(WidgetGalleryMaps, DragsFlicksPinchesSlidersHoldsAndFocusGlides) {
    auto dir = test::freshFolder("widget-gallery-maps");
    std::filesystem::copy_file(std::filesystem::path(ZUU_SOURCE_DIR) / "tests/e2e/widget-maps.txt",
                               dir / "script.txt");
    auto run = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    const auto d = dumps(run.output);
    ASSERT_EQ(d.size(), 12u) << run.output;

    // Map scroll. The slider drag of 96 units moves the map three times as far (it is three windows
    // wide); the slow drag moves it by the finger's own (-80, -100).
    const auto start = positionOf(d[0], "map"), slid = positionOf(d[1], "map"),
               dragged = positionOf(d[2], "map");
    EXPECT_NEAR(start.x - slid.x, 96 * 3, 3);
    EXPECT_DOUBLE_EQ(slid.y, start.y);
    EXPECT_NEAR(dragged.x - slid.x, -80, 0.5);
    EXPECT_NEAR(dragged.y - slid.y, -100, 0.5);
    // The flick glides on after the finger has gone.
    const auto released = positionOf(d[3], "map"), glided = positionOf(d[4], "map");
    EXPECT_LT(released.x, dragged.x);
    EXPECT_LT(glided.x, released.x - 20);
    EXPECT_LT(glided.y, released.y - 20);
    // Pinching in zooms (the slider shortens), pinching out zooms back out.
    const double atOne = sideSliderLength(d[4]), zoomed = sideSliderLength(d[5]),
                 unzoomed = sideSliderLength(d[6]);
    EXPECT_NEAR(atOne, 350.0 / 3, 0.5);
    EXPECT_LT(zoomed, atOne - 10);
    EXPECT_GT(unzoomed, zoomed + 10);

    // Big map: the drag moves the group manager, which makes the elements that come near and keeps the
    // live count of what it holds.
    const auto before = positionOf(d[7], "groupManager"), moved = positionOf(d[8], "groupManager");
    EXPECT_LT(moved.x, before.x - 100);
    EXPECT_LT(moved.y, before.y - 100);
    for (int i : {7, 8, 10, 11})
        EXPECT_EQ(textOf(d[i], "liveCount"), "live: " + std::to_string(elements(d[i]).size()))
            << "dump " << i;
    std::set<std::string> made, destroyed;
    for (const auto& e : elements(d[8]))
        if (!elements(d[7]).count(e)) made.insert(e);
    for (const auto& e : elements(d[8]))
        if (!elements(d[11]).count(e)) destroyed.insert(e);
    EXPECT_FALSE(made.empty());
    EXPECT_FALSE(destroyed.empty());
    // Held: the moving step answers nothing and the map stays.
    const auto held = positionOf(d[9], "groupManager");
    EXPECT_DOUBLE_EQ(held.x, moved.x);
    EXPECT_DOUBLE_EQ(held.y, moved.y);
    // A second focus during the first cancels it; the second runs to its end.
    EXPECT_EQ(textOf(d[10], "focusStatus"), "Focus on 150 cancelled");
    EXPECT_EQ(textOf(d[11], "focusStatus"), "Focus on 30 ended");

    for (const char* shot : {"map-zoomed", "big-map-moved", "big-map-focused"})
        EXPECT_TRUE(platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png")))
            << shot;
}
