/*
 * Builds a scene of shapes, texts and a painted pet, then animates it from two listeners. A tap
 * only updates the counter, shows the ring and leaves a flag; the frame handler does all the
 * moving. Positions and angles are computed from the frame's time rather than added up, so a slow
 * or skipped frame causes no drift. The listeners hold the scene weakly, so start() stores it in
 * the runtime's globals to keep it alive.
 */
#include "Demo/Demo.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"

namespace Demo {

namespace {

using namespace platform::display;
constexpr double pi = std::numbers::pi;

constexpr double kSwayMs = 4000;  // one sway from the centre to the right, left and back
constexpr double kSwayReach = 100;
constexpr double kPetY = 320;
constexpr double kHopMs = 400;
constexpr double kHopHeight = 40;
// Longer than the hop, so the ring goes on growing for 200 ms after the pet has landed.
constexpr double kBurstMs = 600;

// The pet's picture, painted here and written as a PNG so that the scene shows a real image file.
std::shared_ptr<Bitmap> paintPet() {
    constexpr int size = 96;
    auto bitmap = std::make_shared<Bitmap>(size, size);
    // Four samples a pixel smooth the edges.
    auto cover = [](double px, double py, auto inside) {
        // Counts how many of the four points, a quarter in from the pixel's edges, lie inside the
        // shape. Three of four give 0.75, used below as opacity or blend amount.
        int n = 0;
        for (double dy : {0.25, 0.75})
            for (double dx : {0.25, 0.75}) n += inside(px + dx, py + dy) ? 1 : 0;
        return n / 4.0;
    };
    auto inCircle = [](double cx, double cy, double r) {
        return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The body circle spans 6 to 90 across and 10 to 94 down, so it fits the 96-pixel
            // bitmap. Its coverage becomes the pixel's alpha.
            double body = cover(x, y, inCircle(48, 52, 42));
            if (body <= 0) continue;
            // Lighter towards the top left, as if lit from there.
            double light = std::clamp(1.25 - std::hypot(x - 34.0, y - 34.0) / 70.0, 0.55, 1.0);
            double r = 175 * light, g = 120 * light, b = 225 * light;
            // Blends the colour so far towards another: 0 leaves it, 1 replaces it. Later calls
            // paint over earlier ones, so the order below matters. Results stay between the two
            // colours, hence within 0 to 255 for the byte casts.
            auto mix = [&](double amount, double mr, double mg, double mb) {
                r += (mr - r) * amount;
                g += (mg - g) * amount;
                b += (mb - b) * amount;
            };
            for (double ex : {34.0, 62.0}) {
                mix(cover(x, y, inCircle(ex, 44, 10)), 255, 255, 255);
                // The pupil must follow the white, which would otherwise cover it.
                mix(cover(x, y, inCircle(ex + 2, 46, 5)), 20, 20, 40);
            }
            // A ring between radii 14 and 18 around (48, 60), cut to the part below y = 64, leaves
            // a smile.
            mix(cover(x, y,
                      [](double px, double py) {
                          double d = std::hypot(px - 48, py - 60);
                          return d >= 14 && d <= 18 && py > 64;
                      }),
                90, 30, 60);
            // Half strength lets the body colour show through the cheeks.
            mix(cover(x, y, inCircle(26, 64, 6)) * 0.5, 255, 140, 170);
            mix(cover(x, y, inCircle(70, 64, 6)) * 0.5, 255, 140, 170);
            bitmap->setPixel(
                x, y,
                {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                 static_cast<std::uint8_t>(std::lround(body * 255))});
        }
    }
    return bitmap;
}

class DemoScene : public platform::Object {
  public:
    std::string typeName() const override { return "DemoScene"; }

    bool build(platform::Runtime& rt) {
        auto root = rt.stage().root();

        // The sky fills the whole 320 by 480 scene, so it goes in first and the rest is drawn over
        // it.
        auto sky = Rect::create(0, 0, 320, 480);
        sky->setName("sky");
        sky->setFillColor(135, 200, 235);
        root->insert(sky);

        auto sun = Circle::create(262, 72, 30);
        sun->setName("sun");
        sun->setFillColor(255, 220, 80);
        sun->setStrokeColor(255, 160, 40);
        sun->setStrokeWidth(4);
        root->insert(sun);

        auto ground = Rect::create(0, 360, 320, 120);
        ground->setName("ground");
        ground->setFillColor(110, 190, 90);
        root->insert(ground);

        auto fence = Line::create(0, 352, 40, 336);
        // Continues the zigzag from the first two points: i = 2 adds (80, 352), i = 3 adds (120,
        // 336), and i = 8 ends at the right edge, x = 320.
        for (int i = 2; i <= 8; ++i) fence->append(i * 40, i % 2 == 0 ? 352 : 336);
        fence->setName("hills");
        fence->setStrokeColor(90, 60, 40);
        fence->setStrokeWidth(4);
        root->insert(fence);

        auto panel = RoundedRect::create(16, 16, 190, 58, 14);
        panel->setName("panel");
        panel->setFillColor(255, 255, 255, 210);
        panel->setStrokeColor(60, 90, 140);
        panel->setStrokeWidth(2);
        root->insert(panel);

        auto title = Text::create("Zuu demo", "systemBold", 24);
        title->setName("title");
        title->setFillColor(40, 60, 110);
        title->setPosition(111, 38);
        root->insert(title);

        counter_ = Text::create("Taps: 0", "", 16);
        counter_->setName("counter");
        counter_->setFillColor(40, 60, 110);
        counter_->setPosition(111, 62);
        root->insert(counter_);

        spinner_ = RoundedRect::create(24, 410, 36, 36, 8);
        spinner_->setName("spinner");
        spinner_->setFillColor(240, 120, 60);
        root->insert(spinner_);

        auto hint = Text::create("Tap the pet", "", 14);
        hint->setName("hint");
        hint->setFillColor(30, 70, 30);
        hint->setPosition(200, 428);
        root->insert(hint);

        // The pet: a shadow and the picture, moving together as one group.
        pet_ = Group::create();
        pet_->setName("pet");
        pet_->setPosition(160, kPetY);
        auto shadow = Circle::create(0, 42, 34);
        shadow->setName("shadow");
        // Flattens the circle of radius 34 to a half-height of 8.5.
        shadow->setYScale(0.25);
        shadow->setFillColor(0, 0, 0, 60);
        pet_->insert(shadow);

        auto file = rt.files().folder(platform::Folder::Temporary) / "demo-pet.png";
        // The error code keeps a failed folder creation from throwing; savePng below then decides
        // whether the scene can go on.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!paintPet()->savePng(file)) {
            platform::warn("Demo", "start", "cannot write " + file.string());
            return false;
        }
        picture_ = Image::create(file, 80, 80);
        if (!picture_) return false;
        picture_->setName("picture");
        pet_->insert(picture_);

        // With its transparent fill only the stroke shows. Radius 52 clears the 80-pixel picture,
        // whose half-width is 40.
        burst_ = Circle::create(0, 0, 52);
        burst_->setName("burst");
        burst_->setFillColor(255, 255, 255, 0);
        burst_->setStrokeColor(255, 240, 120);
        burst_->setStrokeWidth(5);
        burst_->setVisible(false);
        pet_->insert(0, burst_);
        root->insert(pet_);

        std::weak_ptr<DemoScene> weak = std::static_pointer_cast<DemoScene>(shared_from_this());
        tapListener_ = picture_->addEventListener("tap", [weak](const platform::TableRef&) {
            if (auto self = weak.lock()) self->tapped();
            return true;
        });
        frameListener_ = rt.events().addEventListener("enterFrame", [weak](const platform::TableRef& e) {
            if (auto self = weak.lock()) self->frame(e->get("time").numberOr(0));
            return false;
        });
        return true;
    }

  private:
    // A tap during a hop restarts it, because the next frame overwrites hopStart_.
    void tapped() {
        ++taps_;
        counter_->setText("Taps: " + std::to_string(taps_));
        hopPending_ = true;  // the hop starts with the next frame's time
        burst_->setVisible(true);
    }

    // Half a sine wave makes the hop: 200 ms after it starts, the height is 40 * sin(pi / 2) = 40,
    // and from 400 ms on it is 0. The ring grows from scale 1 towards 1.4, passing 1.2 at 300 ms.
    void frame(double now) {
        double hop = 0;
        if (hopPending_) {
            hopStart_ = now;
            hopPending_ = false;
        }
        if (hopStart_ >= 0) {
            double t = now - hopStart_;
            if (t < kHopMs) hop = kHopHeight * std::sin(pi * t / kHopMs);
            burst_->setVisible(t < kBurstMs);
            burst_->setScale(1 + t / kBurstMs * 0.4, 1 + t / kBurstMs * 0.4);
            // Reset only after the ring has been hidden above; once hopStart_ is negative, this
            // block no longer runs.
            if (t >= kBurstMs) hopStart_ = -1;
        }
        // The pet sways; only the picture (and its ring) hop, the shadow stays on the ground.
        pet_->setPosition(160 + kSwayReach * std::sin(2 * pi * now / kSwayMs), kPetY);
        picture_->setY(-hop);
        burst_->setY(-hop);
        // The tilt swings 8 degrees each way with half the sway's period, so it completes two
        // swings per sway.
        picture_->setRotation(8 * std::sin(2 * pi * now / (kSwayMs / 2)));
        // 0.18 degrees per millisecond is one turn every 2000 ms.
        spinner_->setRotation(std::fmod(now * 0.18, 360.0));
    }

    GroupRef pet_;
    std::shared_ptr<Image> picture_;
    std::shared_ptr<Circle> burst_;
    std::shared_ptr<Text> counter_;
    std::shared_ptr<RoundedRect> spinner_;
    int taps_ = 0;
    // Negative means no hop is running; 0 is a valid start time.
    double hopStart_ = -1;
    bool hopPending_ = false;
    platform::Subscription tapListener_;
    platform::Subscription frameListener_;
};

}  // namespace

bool start(platform::Runtime& runtime) {
    // Owned by a shared pointer before build() runs, since build() calls shared_from_this(). If
    // build() fails, nothing is stored in the globals.
    auto scene = std::make_shared<DemoScene>();
    if (!scene->build(runtime)) return false;
    runtime.globals()->set("Demo", platform::Value(scene));
    return true;
}

}  // namespace Demo
