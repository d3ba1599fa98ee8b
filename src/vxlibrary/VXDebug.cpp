/*
 * Turns frame times into rate samples and shows them, with two memory figures, in a small panel.
 * showFPS builds the panel, stores it in a per-runtime slot, then starts an enterFrame listener
 * that feeds the samples and a timer that later puts the panel on the stage. The listener runs
 * from the start, so samples gather before the panel is visible. The slot is what keeps the meter
 * alive, since both callbacks hold it weakly.
 */
#include "vxlibrary/VXDebug.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/ScriptMemory.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXRequire.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::TableRef;
using platform::Value;
namespace display = platform::display;

bool FrameMeter::frame(double nowMs) {
    const double interval = nowMs - previousMs_;
    previousMs_ = nowMs;
    // A rate needs time to have passed: 1000 / 0 has no whole number.
    if (interval > 0) {
        // Rounded down: 16 ms gives 62 and 17 ms gives 58.
        const double rate = std::floor(1000.0 / interval);
        // Casting a double beyond the range of int is undefined, so a tiny interval is capped:
        // 0.0000001 ms would give a rate of ten billion.
        last_ = rate >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                        : static_cast<int>(rate);
        ring_[next_] = last_;
        // Once the ring is full, next_ points at the oldest sample, which the next one overwrites,
        // while count_ stays at kSamples.
        next_ = (next_ + 1) % kSamples;
        count_ = std::min(count_ + 1, kSamples);
    }
    // Tested before the count goes up, so frames 0, 5 and 10 refresh. Frames that gave no sample
    // count here too.
    const bool refresh = frames_ % kRefreshEvery == 0;
    ++frames_;
    return refresh;
}

int FrameMeter::minimum() const {
    if (count_ == 0) return 0;
    // The start value is also a ceiling: if each sample were 20000, the minimum would read 10000.
    int least = 10000;
    // Filling starts at slot 0, so the first count_ slots hold samples; reading further would
    // bring in the initial zeros.
    for (int i = 0; i < count_; ++i) least = std::min(least, ring_[i]);
    return least;
}

std::string FrameMeter::fpsText() const {
    return "FPS: " + std::to_string(last_) + " (min: " + std::to_string(minimum()) + ")";
}

std::string FrameMeter::textureText(std::size_t bytes) {
    // Whole hundredths of a megabyte, rounded up, so no binary fraction shows.
    const std::size_t units = (bytes + 9999) / 10000;
    std::string text = std::to_string(units / 100);
    const std::size_t cents = units % 100;
    // Trailing zeros are dropped but a zero after the point is kept: 1,500,000 bytes are 150 units
    // and read "1.5", 1,050,000 read "1.05" and 5,000,000 read "5".
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return "Tex: " + text + " mb";
}

std::string FrameMeter::memoryText(std::size_t bytes) {
    char buffer[64];
    // Six significant digits: 1536 bytes read "1.5", and from a million kilobytes on the exponent
    // form appears, as in "1e+06".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(bytes) / 1024.0);
    return std::string("Mem: ") + buffer;
}

namespace {

struct MeterSlot {
    std::shared_ptr<VXDebug::Meter> meter;
};

bool is(const Value& v, const char* word) {
    return v.isString() && v.asString() == word;
}

double screenGlobal(const char* name) {
    return requireGlobal(name).numberOr(0);
}

void refresh(VXDebug::Meter& meter, Runtime& rt) {
    // Collecting first keeps garbage that is merely waiting to be freed out of the memory figure.
    platform::collectGarbage(rt);
    const std::size_t texture = rt.renderer() ? rt.renderer()->textureMemory() : 0;
    meter.fps->setText(meter.figures.fpsText());
    meter.texture->setText(FrameMeter::textureText(texture));
    meter.memory->setText(FrameMeter::memoryText(platform::scriptMemoryBytes(rt)));
}

}  // namespace

std::shared_ptr<VXDebug> VXDebug::load() {
    const std::string prefix = requireGlobalTable("configVX")->get("libPath").stringOr("vxlibrary.");
    (void)require(prefix + "VXUtil");
    (void)require(prefix + "VXScreenDimensions");
    return std::make_shared<VXDebug>();
}

std::shared_ptr<VXDebug::Meter> VXDebug::meter() {
    return Runtime::current().cache<MeterSlot>()->meter;
}

void VXDebug::showFPS(const Value& placement, const Value& secondPlacement) {
    Runtime& rt = Runtime::current();
    auto slot = rt.cache<MeterSlot>();
    if (slot->meter) return;

    const bool left = is(placement, "left") || is(secondPlacement, "left");
    const bool right = is(placement, "right") || is(secondPlacement, "right");
    const bool bottom = is(placement, "bottom") || is(secondPlacement, "bottom");
    double x = screenGlobal("centerX");
    if (left)
        x = screenGlobal("screenLeft") + kWidth / 2;
    else if (right)
        x = screenGlobal("screenRight") - kWidth / 2;
    // top is the panel's upper edge, while x and the positions set below are centres. With
    // screenBottom at 480, top is 435 and the background's centre lies at 457.5.
    const double top = bottom ? screenGlobal("screenBottom") - kHeight : screenGlobal("screenTop");

    auto meter = std::make_shared<Meter>();
    meter->group = display::Group::create();
    auto background = display::Rect::create(0, 0, kWidth, kHeight);
    background->setFillColor(0, 0, 0);
    background->setAlpha(0.5);
    background->setPosition(x, top + kHeight / 2);
    meter->group->insert(background);
    auto line = [&](double y) {
        auto text = display::Text::create("0", "Helvetica", 12);
        text->setFillColor(255, 255, 255);
        text->setPosition(x, y);
        meter->group->insert(text);
        return text;
    };
    meter->texture = line(0);
    // Placed in a second step because the offset needs the text's own height, which is known only
    // after the text exists.
    meter->texture->setY(top + meter->texture->height() / 2 + 2);
    meter->fps = line(top + 23);
    meter->memory = line(top + 36);
    slot->meter = meter;

    // The meter owns the listener's subscription, so a strong reference in the listener would make
    // a cycle that keeps both alive.
    std::weak_ptr<Meter> weak = meter;
    meter->frame = rt.events().addEventListener("enterFrame", [weak](const TableRef&) {
        auto m = weak.lock();
        if (!m) return false;
        Runtime& runtime = Runtime::current();
        if (m->figures.frame(runtime.clock().nowMs())) refresh(*m, runtime);
        return false;
    });
    rt.timers().schedule(kShowDelayMs, [weak](const platform::TimerEvent&) {
        auto m = weak.lock();
        if (!m) return;
        Runtime::current().stage().root()->insert(m->group);
        m->group->toFront();
        m->raised = true;
    });
}

}  // namespace vxlibrary
