// The widget gallery run as the program, headless at scale 2: the long list dragged and flicked past
// both ends, a row tapped and one held, selected mode, the tabs and the radio buttons.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// The direct children of the first group under the one named `name` in a dump-tree, counted by
// their indentation.
int childrenOfFirstGroupUnder(const std::string& dump, const std::string& name) {
    std::istringstream in(dump);
    std::string line;
    auto indent = [](const std::string& l) { return l.find_first_not_of(' '); };
    std::size_t inner = std::string::npos;
    int count = 0;
    bool found = false;
    while (std::getline(in, line)) {
        if (!found) {
            found = line.find("name=\"" + name + "\"") != std::string::npos;
            continue;
        }
        if (inner == std::string::npos) {
            inner = indent(line);  // the rows' group
            continue;
        }
        if (indent(line) <= inner) break;
        if (indent(line) == inner + 2) ++count;
    }
    return count;
}

}  // namespace

TEST(WidgetGallery, ListsPageScrollsTapsAndChooses) {
    auto dir = test::freshFolder("widget-gallery");
    std::ofstream script(dir / "script.txt");
    script << "frames 2\n"
              // Held until it highlights, then a tap on another row.
              "touch 1 began 160 140\nwait 200\nscreenshot held\ntouch 1 ended 160 140\n"
              "tap 160 188\nframes 1\n"
              // Past the start: the pull, then the top spring.
              "drag 160 100 160 280 300\nframes 1\nscreenshot pulled-top\nwait 1500\nscreenshot top-spring\n";
    // Flicks down the whole list of 300 rows and past its end.
    for (int i = 0; i < 40; ++i) script << "drag 160 280 160 80 66\nwait 400\n";
    script << "drag 160 280 160 80 66\nframes 2\nscreenshot past-end\nwait 1500\nscreenshot end-spring\n"
              "dump-tree\n"
              // Selected mode keeps a tapped row marked.
              "tap 264 392\ntouch 1 began 160 188\nwait 200\ntouch 1 ended 160 188\nframes 2\nscreenshot "
              "selected\n"
              // The categories, their sticky header; the empty tab; a radio button.
              "tap 158 45\nframes 1\ndrag 160 250 160 150 300\nwait 1500\nscreenshot groups\n"
              "tap 258 45\nframes 1\ntap 216 312\nframes 2\nscreenshot chosen\nexit\n";
    script.close();
    auto run = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_EQ(childrenOfFirstGroupUnder(run.output, "longList"), 7) << "ceil(224 / 48) + 2 rows\n"
                                                                    << run.output;
    EXPECT_NE(run.output.find("Entry 300"), std::string::npos) << "flicked to the end";
    EXPECT_NE(run.output.find("Tapped Entry 3 (2 taps)"), std::string::npos) << run.output;
    for (const char* shot :
         {"held", "pulled-top", "top-spring", "past-end", "end-spring", "selected", "groups", "chosen"}) {
        auto b = platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png"));
        ASSERT_TRUE(b) << shot;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 200u) << shot << " is not blank";
    }
}
