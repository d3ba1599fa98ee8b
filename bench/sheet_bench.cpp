// Frame cost of 500 trimmed sheet frames from 5 sheets, turned and scaled, drawn headless through
// the display tree, against raw SDL copies of the same rectangles in the same run; prints both and
// their ratio. Then the texture memory of the demo scene.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "BenchReport.hpp"
#include "Demo/Demo.hpp"
#include "platform/Renderer.hpp"
#include "platform/RendererSdl.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Stage.hpp"

using namespace platform::display;

namespace {

constexpr int kSheets = 5;
constexpr int kFramesPerSheet = 16;
// Image i takes sheet i % 5 and frame 1 + (i / 5) % 16, which gives 80 different pictures. The 500
// images go round them six times and start a seventh.
constexpr int kImages = 500;

std::filesystem::path benchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "zuu-bench-sheets";
    std::filesystem::create_directories(dir);
    return dir;
}

// A 256 x 256 sheet of 16 frames: each a 40 x 44 picture trimmed out of a 60 x 60 canvas.
SheetFrames writeSheet(const std::filesystem::path& file, int seed) {
    SheetFrames frames;
    frames.sheetContentWidth = 256;
    frames.sheetContentHeight = 256;
    Bitmap picture(256, 256);
    for (int f = 0; f < kFramesPerSheet; ++f) {
        SheetFrame frame;
        frame.name = "frame" + std::to_string(f + 1);
        // Four columns and four rows at a step of 62. The last frame starts at 186, 186 and ends
        // at 226, 230, so 16 frames fit the 256 x 256 picture; a fifth row would not.
        frame.x = (f % 4) * 62;
        frame.y = (f / 4) * 62;
        frame.width = 40;
        frame.height = 44;
        // The offsets reach at most 11 in both directions, so the 40 x 44 picture ends by 51 and
        // 55 and stays within its 60 x 60 canvas.
        frame.source =
            SheetFrame::Source{static_cast<double>(4 + f % 8), static_cast<double>(2 + f % 10), 60, 60};
        frames.frames.push_back(frame);
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 40; ++x) {
                // An ellipse with half axes 20 and 22, multiplied out to stay in integers. At x =
                // 0, y = 22 both sides are 774400, so that edge pixel counts as inside; the corner
                // 0, 0 gives 1548800 and becomes transparent.
                const bool inside =
                    (x - 20) * (x - 20) * 44 * 44 + (y - 22) * (y - 22) * 40 * 40 <= 20 * 20 * 44 * 44;
                // The largest values are 4 * 50 = 200, 39 * 6 = 234 and 43 * 5 = 215, so none
                // wraps in a byte. A seed above 5 would.
                picture.setPixel(
                    static_cast<int>(frame.x) + x, static_cast<int>(frame.y) + y,
                    {static_cast<std::uint8_t>(seed * 50), static_cast<std::uint8_t>(x * 6),
                     static_cast<std::uint8_t>(y * 5), static_cast<std::uint8_t>(inside ? 255 : 0)});
            }
    }
    if (!picture.savePng(file)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return frames;
}

// Holds both sides of the comparison. The texture pointers in raw are borrowed, and SDL textures
// die with their renderer, so renderer is declared first and is destroyed last.
struct Scene {
    std::shared_ptr<platform::Renderer> renderer = platform::Renderer::createSoftware(320, 480);
    Stage stage;
    std::vector<ImageSheetRef> sheets;
    struct Raw {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
    };
    std::vector<Raw> raw;

    Scene() {
        stage.contentArea().pixelWidth = 320;
        stage.contentArea().pixelHeight = 480;
        for (int s = 0; s < kSheets; ++s) {
            auto file = benchFolder() / ("Bench" + std::to_string(s) + "-sheet.png");
            // The inner call runs first, so the PNG is on disk before load is given its path.
            sheets.push_back(ImageSheet::load(file, writeSheet(file, s), 1));
        }
        // A fixed seed keeps the arrangement the same from run to run of one build.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> x(0, 320), y(0, 480), turn(0, 360), scale(0.5, 1.5);
        for (int i = 0; i < kImages; ++i) {
            auto image = Image::fromSheet(sheets[i % kSheets], 1 + (i / kSheets) % kFramesPerSheet);
            image->setPosition(x(random), y(random));
            image->setRotation(turn(random));
            const double s = scale(random);
            image->setScale(s, s);
            stage.root()->insert(image);
        }
        // The raw side: the very textures, source rectangles, places and angles, in the same order.
        renderer->draw(stage);
        for (const auto& child : stage.root()->children()) {
            // The cast is unchecked and holds because the constructor inserts nothing but Images
            // into the root.
            auto* image = static_cast<Image*>(child.get());
            const Bounds src = image->sheet()->pixelRect(image->sheetFrame());
            const Bounds dest = image->localBounds();
            const Matrix m = image->contentMatrix();
            // SDL turns a copy about the middle of its destination when no centre is passed, so
            // the middle of the bounds is mapped here and an unturned rectangle is laid around it.
            const Point centre = m.apply({(dest.xMin + dest.xMax) / 2, (dest.yMin + dest.yMax) / 2});
            // The lengths of the matrix columns give the scale without the turn: a = 0, b = 1.5 is
            // scale 1.5 at 90 degrees, and bounds 40 wide become 60. The sign is lost, which is
            // harmless with scales from 0.5 to 1.5.
            const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
            const double dw = sx * dest.width(), dh = sy * dest.height();
            raw.push_back({platform::sdl::textureFor(*renderer, *image->bitmap()),
                           {static_cast<int>(src.xMin), static_cast<int>(src.yMin),
                            static_cast<int>(src.width()), static_cast<int>(src.height())},
                           {static_cast<float>(centre.x - dw / 2), static_cast<float>(centre.y - dh / 2),
                            static_cast<float>(dw), static_cast<float>(dh)},
                           std::atan2(m.b, m.a) * 180.0 / std::numbers::pi});
        }
    }

    void drawRaw() {
        SDL_Renderer* r = platform::sdl::nativeRenderer(*renderer);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& item : raw)
            SDL_RenderCopyExF(r, item.texture, &item.src, &item.dst, item.angle, nullptr, SDL_FLIP_NONE);
        // SDL may queue the copies; flushing makes their work fall inside the timed call.
        SDL_RenderFlush(r);
    }
};

// Built on the first call and shared by both benchmarks and main. The benchmarks call it ahead of
// their loops, which keeps the building out of the timing.
Scene& scene() {
    static Scene s;
    return s;
}

void BM_TrimmedSheetFrames(benchmark::State& state) {
    auto& s = scene();
    for (auto _ : state) s.renderer->draw(s.stage);
    state.counters["images"] = kImages;
}

void BM_RawSdlCopies(benchmark::State& state) {
    auto& s = scene();
    for (auto _ : state) s.drawRaw();
    state.counters["images"] = static_cast<double>(s.raw.size());
}

// MinTime adds "/min_time:1.000" to the benchmark's name, and main looks the result up by that
// full name, so change both together.
BENCHMARK(BM_TrimmedSheetFrames)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawSdlCopies)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The demo scene's textures after one frame at 1 and 2 pixels per content unit.
void reportDemoTextures() {
    for (int scale : {1, 2}) {
        platform::RuntimeOptions o;
        // Each scale has its own documents folder, runtime and renderer, so the second figure does
        // not include the first one's textures.
        o.documentsFolder = benchFolder() / ("demo-data-" + std::to_string(scale));
        platform::Runtime runtime(o);
        runtime.contentArea().pixelWidth = 320 * scale;
        runtime.contentArea().pixelHeight = 480 * scale;
        auto renderer = platform::Renderer::createSoftware(320 * scale, 480 * scale);
        runtime.setRenderer(renderer);
        if (!Demo::start(runtime)) continue;
        runtime.stepFrame();
        renderer->draw(runtime.stage());
        std::printf("demo scene textures at scale %d: %.1f KiB\n", scale, renderer->textureMemory() / 1024.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto tree = reporter.nanoseconds.find("BM_TrimmedSheetFrames/min_time:1.000");
    auto raw = reporter.nanoseconds.find("BM_RawSdlCopies/min_time:1.000");
    // A benchmark left out by a command line filter has no entry, and then the ratio is skipped.
    if (tree != reporter.nanoseconds.end() && raw != reporter.nanoseconds.end() && raw->second > 0) {
        std::printf("trimmed sheet frames %.1f us, raw SDL copies %.1f us, ratio %.3f (aim: at most 1.3)\n",
                    tree->second / 1000, raw->second / 1000, tree->second / raw->second);
    }
    auto& s = scene();
    bench::interleaved(
        "trimmed sheet frames", [&] { s.renderer->draw(s.stage); }, [&] { s.drawRaw(); }, 1.05);
    std::printf("sheet textures: %.1f KiB\n", scene().renderer->textureMemory() / 1024.0);
    reportDemoTextures();
    benchmark::Shutdown();
    return 0;
}
