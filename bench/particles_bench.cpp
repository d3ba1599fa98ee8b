// Frame cost of the particle engine headless: the update step (births, the particle pass, deaths)
// and the drawing of the stage, for a fountain kept at a steady number of live particles from
// 500 to 20,000. Prints the cost per particle at each size, so the growth can be seen to be linear,
// then 5,000 additive ones drawn at scale 2 (the scene benchmark's particle scene). `--late-workers US` makes
// the background workers begin every draw's shares that many microseconds late, as on a loaded machine (the
// draw then does them itself).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchReport.hpp"
#include "LateWorkers.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXParticles.hpp"

using platform::Table;
using platform::Value;
namespace display = platform::display;

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kLifeTime = 2000;

// A runtime with the engine and an emitter that keeps `live` particles alive: rate = live per
// lifetime, each particle lives its whole lifetime on the screen; drawn at scale 2 they are added.
struct Fountain {
    std::unique_ptr<platform::Runtime> rt;
    std::shared_ptr<vxlibrary::VXParticles> ps;
    std::shared_ptr<platform::Renderer> renderer;
    display::ImageSheetRef sheet;

    Fountain(int live, int scale) {
        platform::RuntimeOptions o;
        const auto folder = std::filesystem::temp_directory_path() / "zuu-particles-bench";
        std::filesystem::create_directories(folder);
        o.documentsFolder = folder;
        o.seed = 7;
        rt = std::make_unique<platform::Runtime>(o);
        rt->contentArea().pixelWidth = 320 * scale;
        rt->contentArea().pixelHeight = 480 * scale;
        renderer = platform::Renderer::createSoftware(320 * scale, 480 * scale);

        display::Bitmap picture(16, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const int dx = x % 8 - 4, dy = y - 4;
                const std::uint8_t a = dx * dx + dy * dy <= 12 ? 255 : 0;
                picture.setPixel(x, y, {255, static_cast<std::uint8_t>(x < 8 ? 220 : 120), 80, a});
            }
        const auto file = folder / "sparks.png";
        if (!picture.savePng(file)) std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        display::SheetFrames frames;
        frames.frames = {{"a", 0, 0, 8, 8, std::nullopt}, {"b", 8, 0, 8, 8, std::nullopt}};
        frames.sheetContentWidth = 16;
        frames.sheetContentHeight = 8;
        sheet = display::ImageSheet::load(file, frames);

        ps = vxlibrary::VXParticles::load();
        ps->CreateParticleType("spark", Table::record({{"ImageSheet", vxlibrary::imageSheetValue(sheet)},
                                                       {"frames", Table::list({"a", "b"})},
                                                       {"emissionShape", 3},
                                                       {"emissionRadius", 140},
                                                       {"velocityStart", 5},
                                                       {"velocityVariation", 10},
                                                       {"directionVariation", 360},
                                                       {"rotationChange", 90},
                                                       {"blendMode", scale > 1 ? "add" : "normal"},
                                                       {"fadeOutDelay", kLifeTime / 2},
                                                       {"fadeOutSpeed", -0.2},
                                                       {"lifeTime", kLifeTime}}));
        ps->CreateEmitter("fountain", 160, 240);
        ps->AttachParticleType("fountain", "spark", live * 1000 / kLifeTime, 1e12, 0);
        ps->StartEmitter("fountain");
        // Two lifetimes: births and deaths are in balance from here on.
        for (int i = 0; i < static_cast<int>(2 * kLifeTime / kFrameMs); ++i) frame();
    }
    void frame() {
        rt->clock().advanceMs(kFrameMs);
        ps->Update();
    }
};

// One fountain at a time: its runtime is the current one, which the engine works on. main drops
// the last one before it returns: ended with the other statics, its runtime used the workers after
// they had gone.
std::unique_ptr<Fountain> made;

Fountain& fountain(int live, int scale = 1) {
    static int size = 0, madeScale = 0;
    if (!made || size != live || madeScale != scale) {
        made.reset();
        made = std::make_unique<Fountain>(live, scale);
        size = live;
        madeScale = scale;
    }
    return *made;
}

bench::LateWorkers late;

void BM_ParticleUpdate(benchmark::State& state) {
    auto& f = fountain(static_cast<int>(state.range(0)));
    for (auto _ : state) f.frame();
    state.counters["live"] = f.ps->CountParticles();
}

void BM_ParticleDraw(benchmark::State& state) {
    auto& f = fountain(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (late.us() > 0) {
            state.PauseTiming();
            late.release();
            late.hold();
            state.ResumeTiming();
        }
        f.renderer->draw(f.rt->stage());
    }
    late.release();
    state.counters["live"] = f.ps->CountParticles();
}

const int kSizes[] = {500, 1000, 2000, 5000, 10000, 20000};

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

void sizesAtScaleOne(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Args({n, 1});
    b->Args({5000, 2});
}

BENCHMARK(BM_ParticleUpdate)->Apply(sizes)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_ParticleDraw)->Apply(sizesAtScaleOne)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--late-workers" && i + 1 < argc)
            late = bench::LateWorkers(std::atoi(argv[i + 1]));
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    made.reset();
    std::printf("\nparticles  update/frame  per particle   draw/frame  per particle\n");
    for (int n : kSizes) {
        const std::string suffix = "/" + std::to_string(n) + "/min_time:0.500";
        auto u = reporter.nanoseconds.find("BM_ParticleUpdate" + suffix);
        auto d = reporter.nanoseconds.find("BM_ParticleDraw/" + std::to_string(n) + "/1/min_time:0.500");
        if (u == reporter.nanoseconds.end() || d == reporter.nanoseconds.end()) continue;
        std::printf("%9d  %9.1f us  %9.1f ns  %8.1f us  %9.1f ns\n", n, u->second / 1000, u->second / n,
                    d->second / 1000, d->second / n);
    }
    std::printf("(aim: an update of 5,000 live particles under 1 ms; cost per particle about constant)\n");
    if (auto d = reporter.nanoseconds.find("BM_ParticleDraw/5000/2/min_time:0.500");
        d != reporter.nanoseconds.end())
        std::printf("5,000 drawn at scale 2: %.1f us a frame%s (aim: at most 2,000)\n", d->second / 1000,
                    late.us() > 0 ? (", the workers " + std::to_string(late.us()) + " us late").c_str() : "");
    benchmark::Shutdown();
    return 0;
}
