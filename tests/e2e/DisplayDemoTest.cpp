// Runs the display demo script headless on a scene of sheets, sprites, masks, gradients and blend
// modes, and looks at the screenshots and the display tree it leaves.

#include <gtest/gtest.h>

#include "e2e/support/InProcessScript.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>

#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;
using Rgba = Bitmap::Rgba;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double kCanvas = 80;  // the pet's untrimmed canvas, in content units

std::uint8_t u8(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// The pet blob of one hop frame, in canvas units: body ellipse, eyes, mouth.
struct Blob {
    double rx, ry, cy;
};
const Blob kBlobs[] = {{30, 30, 44}, {34, 25, 52}, {28, 33, 38}, {25, 36, 30}};

// The colour at a canvas point of a blob (transparent outside it), four samples a pixel.
Rgba blobColour(const Blob& b, double u, double v, double pixel) {
    double r = 0, g = 0, bl = 0, a = 0;
    for (double dy : {0.25, 0.75})
        for (double dx : {0.25, 0.75}) {
            const double x = u + (dx - 0.5) * pixel, y = v + (dy - 0.5) * pixel;
            const double ex = (x - 40) / b.rx, ey = (y - b.cy) / b.ry;
            if (ex * ex + ey * ey > 1) continue;
            double light = std::clamp(1.2 - std::hypot(x - 30, y - (b.cy - 12)) / 50, 0.6, 1.0);
            double cr = 250 * light, cg = 150 * light, cb = 60 * light;
            for (double side : {-1.0, 1.0}) {
                const double eyeX = 40 + side * b.rx * 0.35, eyeY = b.cy - b.ry * 0.25;
                const double d = std::hypot(x - eyeX, y - eyeY);
                if (d < 6) cr = cg = cb = 255;
                if (std::hypot(x - eyeX - 1, y - eyeY + 1) < 3) cr = cg = cb = 30;
            }
            const double m = std::hypot(x - 40, y - b.cy - b.ry * 0.2);
            if (m > b.rx * 0.25 && m < b.rx * 0.25 + 2.5 && y > b.cy + b.ry * 0.2) {
                cr = 120;
                cg = 40;
                cb = 30;
            }
            r += cr / 4;
            g += cg / 4;
            bl += cb / 4;
            a += 0.25;
        }
    if (a <= 0) return {};
    return {u8(r / a), u8(g / a), u8(bl / a), u8(a * 255)};
}

// The pet sheet: its frames trimmed to the blob, side by side 2 units apart, painted at 1x and 2x.
SheetFrames writePetSheet(const std::filesystem::path& base, const std::filesystem::path& ipad) {
    SheetFrames frames;
    double x = 0, height = 0;
    for (std::size_t i = 0; i < std::size(kBlobs); ++i) {
        const Blob& b = kBlobs[i];
        SheetFrame f;
        f.name = "pet_hop_0" + std::to_string(i + 1);
        const double sx = std::floor((40 - b.rx - 1) / 2) * 2, sy = std::floor((b.cy - b.ry - 1) / 2) * 2;
        const double ex = std::ceil((40 + b.rx + 1) / 2) * 2, ey = std::ceil((b.cy + b.ry + 1) / 2) * 2;
        f.x = x;
        f.y = 0;
        f.width = ex - sx;
        f.height = ey - sy;
        f.source = SheetFrame::Source{sx, sy, kCanvas, kCanvas};
        frames.frames.push_back(f);
        x += f.width + 2;
        height = std::max(height, f.height);
    }
    frames.sheetContentWidth = x - 2;
    frames.sheetContentHeight = height;
    for (int scale : {1, 2}) {
        Bitmap sheet(static_cast<int>(frames.sheetContentWidth) * scale,
                     static_cast<int>(frames.sheetContentHeight) * scale);
        for (std::size_t i = 0; i < frames.frames.size(); ++i) {
            const auto& f = frames.frames[i];
            for (int py = 0; py < f.height * scale; ++py)
                for (int px = 0; px < f.width * scale; ++px) {
                    const double u = f.source->x + (px + 0.5) / scale, v = f.source->y + (py + 0.5) / scale;
                    sheet.setPixel(static_cast<int>(f.x) * scale + px, py,
                                   blobColour(kBlobs[i], u, v, 1.0 / scale));
                }
        }
        EXPECT_TRUE(sheet.savePng(scale == 1 ? base : ipad));
    }
    return frames;
}

// A little landscape: sky, sun, hills and a striped field.
std::shared_ptr<Bitmap> paintPhoto(int w, int h) {
    auto b = std::make_shared<Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            double r = 90 + 120 * v, g = 160 + 60 * v, bl = 250;
            if (std::hypot(u - 0.7, v - 0.3) < 0.12) r = 255, g = 220, bl = 60;
            const double hill = 0.62 + 0.08 * std::sin(u * 2 * pi * 1.5);
            if (v > hill) r = 60, g = 150 + 40 * std::sin(u * 40), bl = 70;
            if (v > 0.85) r = 140 + 60 * (static_cast<int>(u * 12) % 2), g = 90, bl = 40;
            b->setPixel(x, y, {u8(r), u8(g), u8(bl), 255});
        }
    return b;
}

// A round mask with a soft edge: white inside radius r of the centre, black outside.
std::shared_ptr<Bitmap> paintRoundMask(int size, double r) {
    auto b = std::make_shared<Bitmap>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
            const double white = std::clamp(r + 1 - d, 0.0, 1.0) * 255;
            b->setPixel(x, y, {u8(white), u8(white), u8(white), 255});
        }
    return b;
}

std::shared_ptr<Text> label(const std::string& text, double x, double y, double size = 11) {
    auto t = Text::create(text, "", size);
    t->setFillColor(40, 50, 80);
    t->setPosition(x, y);
    return t;
}

class DisplayDemo : public platform::Object {
  public:
    std::string typeName() const override { return "DisplayDemo"; }

    void build(platform::Runtime& rt, const std::filesystem::path& folder) {
        auto root = rt.stage().root();
        auto sky = Rect::create(0, 0, 320, 480);
        sky->setName("sky");
        sky->setFillGradient(
            {Color::rgba(190, 225, 255), Color::rgba(255, 244, 220), GradientDirection::Down});
        root->insert(sky);
        root->insert(label("Display features", 160, 22, 18));

        // The sprite: four trimmed frames of one canvas, hopping there and back without end.
        auto frames = writePetSheet(folder / "Pet-sheet.png", folder / "Pet-sheet-ipad.png");
        sheet_ = ImageSheet::load(folder / "Pet-sheet.png", frames);
        SpriteSequence hop{"hop", {}, {"pet_hop_01", "pet_hop_02", "pet_hop_03", "pet_hop_04"},
                           400,   0,  LoopDirection::Bounce};
        SpriteSequence rest{"rest", {1}, {}, 0, 1, LoopDirection::Forward};
        pet_ = Sprite::create(sheet_, {hop, rest});
        pet_->setName("pet");
        pet_->setPosition(80, 110);
        root->insert(pet_);
        pet_->play();
        root->insert(label("sprite", 80, 162));

        // The photo behind a round mask that drifts from side to side.
        photo_ = Image::fromBitmap(paintPhoto(240, 180), 120, 90);
        photo_->setName("photo");
        photo_->setPosition(230, 110);
        photo_->setMask(paintRoundMask(100, 44));
        root->insert(photo_);
        taps_ = label("photo taps: 0", 230, 162);
        taps_->setName("taps");
        root->insert(taps_);

        // Gradients: a panel from rose to blue, and a red fading out downwards.
        auto panel = RoundedRect::create(20, 185, 280, 44, 12);
        panel->setName("panel");
        panel->setFillGradient(
            {Color::rgba(255, 90, 130), Color::rgba(80, 120, 255), GradientDirection::Right});
        panel->setStrokeColor(60, 60, 110);
        panel->setStrokeWidth(2);
        root->insert(panel);
        root->insert(label("gradient", 160, 207, 14));
        auto fade = Rect::create(20, 236, 280, 34);
        fade->setName("fade");
        fade->setFillGradient(
            {Color::rgba(163, 0, 0, 255), Color::rgba(163, 0, 0, 0), GradientDirection::Down});
        root->insert(fade);

        // Blend modes over stripes.
        for (int i = 0; i < 10; ++i) {
            auto stripe = Rect::create(10 + i * 30, 285, 30, 80);
            stripe->setFillColor(i % 2 ? Color::rgba(60, 90, 160) : Color::rgba(150, 200, 120));
            root->insert(stripe);
        }
        const BlendMode modes[] = {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply, BlendMode::Screen};
        for (int i = 0; i < 4; ++i) {
            auto disc = Circle::create(50 + i * 73, 325, 28);
            disc->setName(std::string("blend-") + blendModeName(modes[i]));
            disc->setFillColor(230, 120, 40);
            disc->setBlendMode(modes[i]);
            root->insert(disc);
            root->insert(label(blendModeName(modes[i]), 50 + i * 73, 375));
        }

        // A closed line (a star, ending where it began) and a ring.
        auto point = [](int k) {
            const double angle = -pi / 2 + k * pi / 5, radius = k % 2 ? 16 : 40;
            return Point{80 + radius * std::cos(angle), 440 + radius * std::sin(angle)};
        };
        auto star = Line::create(point(0).x, point(0).y, point(1).x, point(1).y);
        star->setName("star");
        for (int k = 2; k <= 10; ++k) star->append(point(k).x, point(k).y);
        star->setStrokeColor(200, 60, 160);
        star->setStrokeWidth(3);
        root->insert(star);
        auto ring = Circle::create(240, 440, 30);
        ring->setName("ring");
        ring->setFillColor(0, 0, 0, 0);
        ring->setStrokeColor(40, 140, 90);
        ring->setStrokeWidth(5);
        root->insert(ring);

        std::weak_ptr<DisplayDemo> weak = std::static_pointer_cast<DisplayDemo>(shared_from_this());
        tapSub_ = photo_->addEventListener("tap", [weak](const platform::TableRef&) {
            if (auto self = weak.lock())
                self->taps_->setText("photo taps: " + std::to_string(++self->count_));
            return true;
        });
        frameSub_ = rt.events().addEventListener("enterFrame", [weak](const platform::TableRef& e) {
            if (auto self = weak.lock())
                self->photo_->setProperty("maskX", 12 * std::sin(e->get("time").numberOr(0) / 300));
            return false;
        });
    }

    ImageSheetRef sheet_;
    std::shared_ptr<Sprite> pet_;
    std::shared_ptr<Image> photo_;
    std::shared_ptr<Text> taps_;
    int count_ = 0;
    platform::Subscription tapSub_, frameSub_;
};

class DisplayDemoTest : public test::RuntimeFixture {};

std::vector<int> spriteFrames(const std::string& log) {
    std::vector<int> out;
    std::regex line("sprite name=\"pet\".* sequence=\"hop\" frame=([0-9]+) playing");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

double luminance(Rgba c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

}  // namespace

TEST_F(DisplayDemoTest, TheScriptShowsASpriteAMaskedPhotoGradientsAndBlendModes) {
    // Twice the base resolution, as `--scale 2` gives: the sheet's "-ipad" picture is read.
    test::attachHeadlessSurface(rt(), 2);
    auto demo = std::make_shared<DisplayDemo>();
    demo->build(rt(), dataDir());
    EXPECT_EQ(demo->sheet_->file().filename(), "Pet-sheet-ipad.png");

    const auto shots = dataDir() / "shots";
    platform::log::Capture log;
    ASSERT_EQ(test::runE2eScript(rt(), "display-demo.txt", shots), "");

    // The sprite plays its sequence: frame 1 at first, another one a quarter second later.
    auto frames = spriteFrames(log.text());
    ASSERT_EQ(frames.size(), 2u) << log.text();
    EXPECT_EQ(frames[0], 1);
    EXPECT_NE(frames[1], 1);
    // Only the tap inside the round mask reached the photo.
    EXPECT_TRUE(log.contains("image name=\"photo\" x=230 y=110 width=120 height=90 visible masked"));
    EXPECT_TRUE(log.contains("text name=\"taps\" x=230 y=162 width=") &&
                log.contains("text=\"photo taps: 1\""))
        << log.text();

    std::shared_ptr<Bitmap> shot[3];
    const char* names[3] = {"display-start", "display-mid", "display-end"};
    for (int i = 0; i < 3; ++i) {
        shot[i] = Bitmap::readFile(shots / (std::string(names[i]) + ".png"));
        ASSERT_TRUE(shot[i]) << names[i];
        EXPECT_EQ(shot[i]->width(), 640);
        EXPECT_EQ(shot[i]->height(), 960);
    }
    const Bitmap& s = *shot[0];
    auto at = [&](const Bitmap& b, double x, double y) {
        return b.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    };
    // The sprite's frames differ: its pixels change between the shots.
    int changed = 0;
    for (int y = 60; y < 150; ++y)
        for (int x = 40; x < 120; ++x)
            if (!(at(*shot[0], x, y) == at(*shot[1], x, y))) ++changed;
    EXPECT_GT(changed, 300);
    EXPECT_GT(at(s, 80, 110).r, 200);  // the pet's orange body at its centre
    // The photo shows inside the mask only: its corner is the sky behind it.
    const Rgba corner = at(s, 176, 70), middle = at(s, 230, 130);
    EXPECT_GT(corner.b, 200);
    EXPECT_GT(corner.r, 170);  // the pale sky, not the photo's deeper blue
    EXPECT_LT(middle.b, 120);  // the photo's hills
    // Gradients run rose to blue across the panel and red to nothing down the fade.
    const Rgba left = at(s, 30, 200), right = at(s, 290, 200);
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(right.b, right.r);
    EXPECT_LT(at(s, 100, 238).g, 40);
    EXPECT_GT(at(s, 100, 268).g, 180);
    // Blend modes: add brightens, multiply darkens, screen lightens without passing white.
    const double normal = luminance(at(s, 50, 325)), add = luminance(at(s, 123, 325)),
                 multiply = luminance(at(s, 196, 325)), screen = luminance(at(s, 269, 325));
    EXPECT_GT(add, normal);
    EXPECT_LT(multiply, normal);
    EXPECT_GT(screen, luminance(at(s, 269, 290)));
    // The star and the ring are outlines.
    EXPECT_GT(at(s, 240, 410).g, 120);
    EXPECT_EQ(at(s, 240, 440), at(s, 195, 440));  // the ring's middle is the sky behind it
    EXPECT_GT(at(s, 80, 401).r, 180);             // on the star's top point

    std::printf("display demo: %zu bytes of textures at 2 pixels per unit\n",
                rt().renderer()->textureMemory());
}
