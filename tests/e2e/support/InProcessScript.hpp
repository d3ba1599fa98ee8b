#pragma once

// Runs an end-to-end script of tests/e2e/ through the headless driver inside the test's own
// runtime, on the software surface the launcher would give headless.

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/Files.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"

namespace test {

// The headless surface at scale pixels per content unit, as `--scale` gives.
inline void attachHeadlessSurface(platform::Runtime& rt, int scale) {
    auto& area = rt.contentArea();
    area.pixelWidth = area.contentWidth * scale;
    area.pixelHeight = area.contentHeight * scale;
    rt.setRenderer(platform::Renderer::createSoftware(static_cast<int>(area.pixelWidth),
                                                      static_cast<int>(area.pixelHeight)));
}

// Runs script lines; the problem found, empty when they ran to their end.
inline std::string runScript(platform::Runtime& rt, const std::string& lines,
                             const std::filesystem::path& shots) {
    auto parsed = platform::parseScript(lines);
    if (!parsed.ok()) return parsed.error;
    platform::HeadlessDriver driver(rt, shots);
    if (driver.run(parsed) != platform::HeadlessDriver::Outcome::Finished)
        return driver.error().empty() ? "the script did not run to its end" : driver.error();
    return {};
}

// Runs tests/e2e/NAME, as runScript.
inline std::string runE2eScript(platform::Runtime& rt, const std::string& name,
                                const std::filesystem::path& shots) {
    auto source = platform::Files::read(std::filesystem::path(ZUU_SOURCE_DIR) / "tests/e2e" / name);
    if (!source) return "cannot read tests/e2e/" + name;
    return runScript(rt, *source, shots);
}

// The script line that taps the middle of an object's bounds.
inline std::string tapLine(const platform::display::DisplayObject& object) {
    const auto b = object.contentBounds();
    return "tap " + std::to_string(std::lround((b.xMin + b.xMax) / 2)) + " " +
           std::to_string(std::lround((b.yMin + b.yMax) / 2)) + "\n";
}

}  // namespace test
