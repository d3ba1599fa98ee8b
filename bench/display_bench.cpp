// Frame cost of a display tree of 1,000 images and 200 texts drawn headless, against the same
// textures drawn with raw SDL calls in the same run; prints both and their ratio.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchReport.hpp"
#include "platform/Renderer.hpp"
#include "platform/RendererSdl.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"

using namespace platform::display;

namespace {

// Builds one stage of images and texts and a flat list of the textures and rectangles that stage
// draws, then times a frame of each on the same software renderer. The scene is made once, on
// first use, and shared by both benchmarks and by the closing comparison in main. Its constructor
// must fill the tree and draw it before copying it into the raw list, so the raw side takes its
// places from the tree. main first prints a ratio from the two separate runs, then times the two
// sides again in alternation.
constexpr int kImages = 1000;
constexpr int kTexts = 200;
constexpr int kGroups = 10;

struct Scene {
    std::shared_ptr<platform::Renderer> renderer = platform::Renderer::createSoftware(320, 480);
    Stage stage;
    struct Raw {
        SDL_Texture* texture;
        SDL_FRect dst;
    };
    // Holds bare texture pointers and owns nothing; drawRaw() walks it front to back, so its order
    // is the paint order.
    std::vector<Raw> raw;

    Scene() {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(0, 320), y(0, 480);
        // Twenty different pictures of 32 x 32 pixels, shared by the images as sheets would be.
        std::vector<std::shared_ptr<const Bitmap>> pictures;
        for (int p = 0; p < 20; ++p) {
            auto b = std::make_shared<Bitmap>(32, 32);
            // Opaque inside a circle of radius 16, transparent outside: at py 16, px 0 gives 256
            // and is clear, px 1 gives 225 and is solid.
            for (int py = 0; py < 32; ++py)
                for (int px = 0; px < 32; ++px)
                    b->setPixel(px, py,
                                {static_cast<std::uint8_t>(p * 12), static_cast<std::uint8_t>(px * 8),
                                 static_cast<std::uint8_t>(py * 8),
                                 static_cast<std::uint8_t>(
                                     (px - 16) * (px - 16) + (py - 16) * (py - 16) < 256 ? 255 : 0)});
            pictures.push_back(b);
        }
        std::vector<GroupRef> groups;
        for (int g = 0; g < kGroups; ++g) {
            auto group = Group::create();
            group->setPosition(g * 2.0, g * 3.0);
            stage.root()->insert(group);
            groups.push_back(group);
        }
        // With 20 pictures and 10 groups, a group gets just two pictures in turn: group 3 holds
        // images 3, 13, 23 with pictures 3, 13, 3. Neighbours in a group therefore differ in
        // texture.
        for (int i = 0; i < kImages; ++i) {
            auto image = Image::fromBitmap(pictures[i % pictures.size()], 32, 32);
            image->setPosition(x(random), y(random));
            groups[i % kGroups]->insert(image);
        }
        for (int i = 0; i < kTexts; ++i) {
            auto text = Text::create("Label " + std::to_string(i), "", 12);
            text->setPosition(x(random), y(random));
            text->setFillColor(20, 20, 20);
            groups[i % kGroups]->insert(text);
        }
        // The raw side: the very textures, at the very places, in the same order.
        renderer->draw(stage);
        // Groups in insertion order, then their children, which puts each group's images before
        // its texts, as they were inserted.
        for (const auto& g : groups) {
            for (const auto& child : g->children()) {
                const Bitmap* bitmap = nullptr;
                Bounds box = child->contentBounds();
                if (auto* image = dynamic_cast<Image*>(child.get())) bitmap = image->bitmap().get();
                SDL_Texture* texture = nullptr;
                // Whatever has no bitmap is cast to Text unchecked, so the groups may hold only
                // images with a bitmap and texts; another kind of object needs its own branch
                // here.
                if (bitmap) {
                    texture = platform::sdl::textureFor(*renderer, *bitmap);
                } else {
                    // A text's texture is its raster, made when it was drawn: render one the same way.
                    auto* text = static_cast<Text*>(child.get());
                    auto raster =
                        fonts::render(fonts::resolve(text->font()), text->text(), 12, 0, TextAlign::Center);
                    keep.push_back(raster);
                    texture = platform::sdl::textureFor(*renderer, *raster);
                    // Matches the fill colour set on the texts. The modulation stays on the
                    // texture, so drawRaw() need not set it again.
                    SDL_SetTextureColorMod(texture, 20, 20, 20);
                }
                raw.push_back({texture,
                               {static_cast<float>(box.xMin), static_cast<float>(box.yMin),
                                static_cast<float>(box.width()), static_cast<float>(box.height())}});
            }
        }
    }

    void drawRaw() {
        SDL_Renderer* r = platform::sdl::nativeRenderer(*renderer);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& item : raw) SDL_RenderCopyF(r, item.texture, nullptr, &item.dst);
        // SDL may queue draw calls; the flush makes their execution part of the measured time.
        SDL_RenderFlush(r);
    }

    std::vector<std::shared_ptr<const Bitmap>> keep;
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_DisplayTreeFrame(benchmark::State& state) {
    auto& s = scene();
    for (auto _ : state) s.renderer->draw(s.stage);
    state.counters["objects"] = kImages + kTexts;
}

void BM_RawSdlFrame(benchmark::State& state) {
    auto& s = scene();
    for (auto _ : state) s.drawRaw();
    state.counters["objects"] = static_cast<double>(s.raw.size());
}

BENCHMARK(BM_DisplayTreeFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The key must match the reported name, which includes the minimum time: changing MinTime(1.0)
    // above means changing both strings. A benchmark left out by a filter is not found, and the
    // line is skipped.
    auto tree = reporter.nanoseconds.find("BM_DisplayTreeFrame/min_time:1.000");
    auto raw = reporter.nanoseconds.find("BM_RawSdlFrame/min_time:1.000");
    if (tree != reporter.nanoseconds.end() && raw != reporter.nanoseconds.end() && raw->second > 0) {
        std::printf("display tree frame %.1f us, raw SDL frame %.1f us, ratio %.3f (aim: at most 1.3)\n",
                    tree->second / 1000, raw->second / 1000, tree->second / raw->second);
    }
    // Runs whatever the filter chose, and builds the scene here if no benchmark has.
    auto& s = scene();
    bench::interleaved(
        "display tree frame", [&] { s.renderer->draw(s.stage); }, [&] { s.drawRaw(); }, 1.05);
    benchmark::Shutdown();
    return 0;
}
