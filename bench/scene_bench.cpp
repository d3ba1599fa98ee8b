// Frame cost of every scene the game has, headless at scale 2 (640 x 960 pixels, the software
// renderer), each frame stepped and drawn. Prints the median and 95th percentile of the whole frame
// and the median of its drawing per scene; where a scene has a raw-SDL counterpart (the same
// picture drawn by direct SDL calls on a surface of the same size) the two run interleaved in
// short blocks, so a noisy machine moves both alike, and the ratio is printed.
//
// A new scene joins with one line in tests/support/BenchScenes.cpp (the layout test walks the same
// list); its raw counterpart, if any, in baselines() below. Options: --seconds S (per scene, default 2),
// --filter TEXT (only scenes whose name contains it), --screenshots DIR (a PNG of each scene after
// its warm-up frames, for before/after comparisons).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "LateWorkers.hpp"
#include "platform/Renderer.hpp"
#include "platform/RendererSdl.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Stage.hpp"
#include "support/BenchScenes.hpp"

namespace display = platform::display;
using display::Color;
using platform::Runtime;

namespace {

constexpr int kScale = 2;
constexpr int kWidth = 320 * kScale, kHeight = 480 * kScale;
constexpr int kWarmUpFrames = 30;
constexpr int kBlock = 8;  // frames of one side before the other side of a pair runs

// The raw side of a pair: draws one frame on an SDL renderer of kWidth x kHeight.
struct Baseline {
    virtual ~Baseline() = default;
    virtual void frame(SDL_Renderer* r) = 0;
};

SDL_Vertex vertex(float x, float y, SDL_Color c) {
    return SDL_Vertex{{x, y}, c, {0, 0}};
}

struct RawGradient : Baseline {
    void frame(SDL_Renderer* r) override {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Color top{20, 24, 60, 255}, bottom{60, 30, 80, 255};
        const float w = kWidth, h = kHeight;
        const SDL_Vertex v[6] = {vertex(0, 0, top), vertex(w, 0, top),    vertex(w, h, bottom),
                                 vertex(0, 0, top), vertex(w, h, bottom), vertex(0, h, bottom)};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, nullptr, v, 6, nullptr, 0);
        SDL_RenderFlush(r);
    }
};

struct RawFill : Baseline {
    void frame(SDL_Renderer* r) override {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 236, 232, 244, 255);
        SDL_RenderFillRect(r, nullptr);
        SDL_RenderFlush(r);
    }
};

struct RawClear : Baseline {
    void frame(SDL_Renderer* r) override {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderFlush(r);
    }
};

// The picture unmasked, blitted by SDL: what the mask costs on top of the picture.
struct RawPicture : Baseline {
    SDL_Texture* texture = nullptr;
    explicit RawPicture(SDL_Renderer* r) {
        auto b = test::rings(200);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(b->pixels(), 200, 200, 32, 800, SDL_PIXELFORMAT_RGBA32);
        texture = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~RawPicture() override { SDL_DestroyTexture(texture); }
    void frame(SDL_Renderer* r) override {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Rect dst{(kWidth - 400) / 2, (kHeight - 400) / 2, 400, 400};
        SDL_RenderCopy(r, texture, nullptr, &dst);
        SDL_RenderFlush(r);
    }
};

// The same number of rotated sparks drawn by SDL in one geometry call: the least SDL can do.
struct RawSparks : Baseline {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    explicit RawSparks(SDL_Renderer* r) {
        display::Bitmap picture(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int dx = x - 4, dy = y - 4;
                picture.setPixel(
                    x, y, {255, 220, 80, static_cast<std::uint8_t>(dx * dx + dy * dy <= 12 ? 255 : 0)});
            }
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels(), 8, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
        texture = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>), radius(0, 280);
        for (int i = 0; i < test::kBenchParticles; ++i) {
            const float a = angle(random), d = radius(random), turn = angle(random);
            const float cx = kWidth / 2.0f + d * std::cos(a), cy = kHeight / 2.0f + d * std::sin(a);
            const float c = 8 * std::cos(turn), sn = 8 * std::sin(turn);
            const SDL_Color col{255, 255, 255, 200};
            const auto base = static_cast<int>(vertices.size());
            vertices.push_back({{cx - c + sn, cy - sn - c}, col, {0, 0}});
            vertices.push_back({{cx + c + sn, cy + sn - c}, col, {1, 0}});
            vertices.push_back({{cx + c - sn, cy + sn + c}, col, {1, 1}});
            vertices.push_back({{cx - c - sn, cy - sn + c}, col, {0, 1}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
    }
    ~RawSparks() override { SDL_DestroyTexture(texture); }
    void frame(SDL_Renderer* r) override {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(r);
    }
};

template <typename T>
std::function<std::unique_ptr<Baseline>(SDL_Renderer*)> raw() {
    return [](SDL_Renderer* r) -> std::unique_ptr<Baseline> {
        if constexpr (std::is_constructible_v<T, SDL_Renderer*>)
            return std::make_unique<T>(r);
        else
            return std::make_unique<T>();
    };
}

using Factory = std::function<std::unique_ptr<Baseline>(SDL_Renderer*)>;

// The raw counterparts, by scene name.
const std::map<std::string, Factory>& baselines() {
    static const std::map<std::string, Factory> table = {
        {"empty stage", raw<RawClear>()},
        {"full-screen solid fill", raw<RawFill>()},
        {"full-screen gradient", raw<RawGradient>()},
        {"rounded panel and circle", raw<RawClear>()},
        {"masked 400 x 400 picture", raw<RawPicture>()},
        {"5,000 additive particles", raw<RawSparks>()},
    };
    return table;
}

struct BenchScene {
    std::string name;
    std::function<bool(Runtime&)> build;
    Factory baseline;
};

std::vector<BenchScene> scenes() {
    std::vector<BenchScene> list;
    for (auto& s : test::benchScenes()) {
        const auto it = baselines().find(s.name);
        list.push_back({s.name, std::move(s.build), it == baselines().end() ? nullptr : it->second});
    }
    return list;
}

// ---------------------------------------------------------------- measuring

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - (p > 0 ? 1 : 0);
    return v[std::min(i, v.size() - 1)];
}

struct Samples {
    std::vector<double> frame, draw;
};

// A scene on a runtime of its own with the headless surface of the launcher at scale 2.
struct Live {
    std::filesystem::path folder;
    std::unique_ptr<Runtime> rt;
    std::shared_ptr<platform::Renderer> renderer;

    explicit Live(const std::string& tag) {
        folder = std::filesystem::temp_directory_path() / ("zuu-scene-bench-" + tag);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::RuntimeOptions o;
        o.documentsFolder = folder;
        o.picturesFolder = folder / "Pictures";
        o.seed = 7;
        o.wallClockStart = 1767225600;
        rt = std::make_unique<Runtime>(o);
        auto& area = rt->contentArea();
        area.pixelWidth = area.contentWidth * kScale;
        area.pixelHeight = area.contentHeight * kScale;
        renderer = platform::Renderer::createSoftware(static_cast<int>(area.pixelWidth),
                                                      static_cast<int>(area.pixelHeight));
        rt->setRenderer(renderer);
    }
    ~Live() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void frame(Samples* into, bench::LateWorkers& late) {
        const auto start = Clock::now();
        rt->stepFrame();
        late.hold();
        const auto drawn = Clock::now();
        renderer->draw(rt->stage());
        const auto end = Clock::now();
        if (into) {
            into->frame.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            into->draw.push_back(std::chrono::duration<double, std::milli>(end - drawn).count());
        }
        late.release();
    }
};

std::string slug(const std::string& name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 2;
    std::string filter;
    std::filesystem::path shots;
    bool withRaw = true;
    int lateUs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (a == "--filter" && i + 1 < argc)
            filter = argv[++i];
        else if (a == "--screenshots" && i + 1 < argc)
            shots = argv[++i];
        else if (a == "--no-raw")
            withRaw = false;  // our side alone, for a profiler
        else if (a == "--late-workers" && i + 1 < argc)
            lateUs = std::atoi(argv[++i]);  // each draw's workers begin that many microseconds late
        else {
            std::fprintf(stderr,
                         "usage: scene_bench [--seconds S] [--filter TEXT] [--screenshots DIR] [--no-raw] "
                         "[--late-workers US]\n");
            return 2;
        }
    }
    bench::LateWorkers late(lateUs);
    if (!shots.empty()) std::filesystem::create_directories(shots);

    std::printf("scene frames at scale 2 (%d x %d, software renderer), %.1f s each", kWidth, kHeight,
                seconds);
    if (late.us() > 0) std::printf(", the workers %d us late to every draw", late.us());
    std::printf("\n");
    std::printf("%-30s %9s %9s %9s %9s   %9s %9s %7s\n", "scene", "median", "p95", "draw", "draw p95",
                "raw med", "raw p95", "ratio");
    bool allBuilt = true;
    for (const auto& scene : scenes()) {
        if (!filter.empty() && scene.name.find(filter) == std::string::npos) continue;
        Live live(slug(scene.name));
        if (!scene.build(*live.rt)) {
            std::printf("%-30s cannot be built\n", scene.name.c_str());
            allBuilt = false;
            continue;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) live.frame(nullptr, late);
        if (!shots.empty() &&
            !live.renderer->saveContentPng(live.rt->stage(), shots / (slug(scene.name) + ".png")))
            std::fprintf(stderr, "cannot write the screenshot of %s\n", scene.name.c_str());

        // The raw side draws on a surface of its own of the same size.
        SDL_Surface* surface = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::unique_ptr<Baseline> baseline;
        if (scene.baseline && withRaw) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            if (sdl) baseline = scene.baseline(sdl);
            if (baseline)
                for (int i = 0; i < kWarmUpFrames; ++i) baseline->frame(sdl);
        }
        Samples ours, theirs;
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            for (int i = 0; i < kBlock; ++i) live.frame(&ours, late);
            if (!baseline) continue;
            for (int i = 0; i < kBlock; ++i) {
                const auto start = Clock::now();
                baseline->frame(sdl);
                theirs.frame.push_back(msSince(start));
            }
        }
        const double median = percentile(ours.frame, 0.5), p95 = percentile(ours.frame, 0.95);
        // The drawing's own p95 beside the frame's tells a slow draw from a slow step (a save, a
        // burst of timers) or a busy machine.
        std::printf("%-30s %6.3f ms %6.3f ms %6.3f ms %6.3f ms", scene.name.c_str(), median, p95,
                    percentile(ours.draw, 0.5), percentile(ours.draw, 0.95));
        if (baseline) {
            const double rawMedian = percentile(theirs.frame, 0.5);
            std::printf("   %6.3f ms %6.3f ms %7.2f", rawMedian, percentile(theirs.frame, 0.95),
                        rawMedian > 0 ? median / rawMedian : 0.0);
        }
        std::printf("%s\n", median > 4 || p95 > 8 ? "   (over 4 ms median or 8 ms p95)" : "");
        std::fflush(stdout);
        baseline.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    std::printf(
        "(aim: every scene at most 4 ms median and 8 ms p95; a full-screen gradient or fill at most\n"
        " 0.5 ms over the empty stage; 5,000 particles drawn in at most 2 ms)\n");
    return allBuilt ? 0 : 1;
}
