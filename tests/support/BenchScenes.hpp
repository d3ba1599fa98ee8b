#pragma once

// Every scene the game has, each built on a fresh runtime's stage: the frame benchmark measures
// them and the layout test walks their display trees, so a scene added here is covered by both.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"

namespace test {

struct SceneCase {
    std::string name;
    // Builds the scene on the runtime's stage; false when it cannot be built.
    std::function<bool(platform::Runtime&)> build;
};

// The live sparks of the scene "5,000 additive particles".
inline constexpr int kBenchParticles = 5000;

// In a fixed order; the style gallery adds one scene per page (counted on a runtime of its own).
std::vector<SceneCase> benchScenes();

// A picture of n x n pixels with soft rings: the content of the masked scene.
std::shared_ptr<platform::display::Bitmap> rings(int n);

}  // namespace test
