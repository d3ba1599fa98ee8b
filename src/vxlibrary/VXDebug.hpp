#pragma once

// A development meter over everything on screen: the frame rate with the lowest of the last 30
// frames, the texture memory and the memory the game's values hold, refreshed every fifth frame.
// Loading the module draws nothing and listens to nothing; showFPS builds the meter once per
// runtime and there is no way to hide it.

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"

namespace vxlibrary {

// The meter's figures, apart from the display and the clock.
class FrameMeter {
  public:
    static constexpr int kSamples = 30;
    static constexpr int kRefreshEvery = 5;

    // One frame at now (ms). An interval of 0 gives no sample (it has no finite rate). True when
    // this frame refreshes the texts: the first frame and every fifth after it.
    bool frame(double nowMs);

    // "FPS: " sample " (min: " minimum ")"; before any sample both are 0.
    std::string fpsText() const;
    // "Tex: " and the bytes in units of 10,000 rounded up, as megabytes with at most two decimals.
    static std::string textureText(std::size_t bytes);
    // "Mem: " and the kilobytes in "%g" form.
    static std::string memoryText(std::size_t bytes);

    int sampleCount() const { return count_; }
    int lastSample() const { return last_; }
    int minimum() const;
    double previousFrameMs() const { return previousMs_; }

  private:
    std::array<int, kSamples> ring_{};
    int next_ = 0;
    int count_ = 0;
    int last_ = 0;
    long frames_ = 0;
    double previousMs_ = 0;
};

class VXDebug : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXDebug";
    static constexpr double kShowDelayMs = 200;
    static constexpr double kWidth = 105, kHeight = 45;

    // Loads VXUtil and VXScreenDimensions first; the loader line publishes the result.
    static std::shared_ptr<VXDebug> load();
    std::string typeName() const override { return "VXDebug"; }

    // Placements "left", "right" (left wins) and "bottom" (the meter's bottom at the screen's
    // bottom edge), in either argument. Only the runtime's first call does anything.
    void showFPS(const platform::Value& placement = {}, const platform::Value& secondPlacement = {});

    // The meter of this runtime, once shown; for the checks of what it says.
    struct Meter {
        platform::display::GroupRef group;
        std::shared_ptr<platform::display::Text> texture, fps, memory;
        FrameMeter figures;
        platform::Subscription frame;
        bool raised = false;
    };
    static std::shared_ptr<Meter> meter();
};

}  // namespace vxlibrary
