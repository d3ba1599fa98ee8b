/*
 * Puts a sky, a star, labels and one particle engine on the runtime's stage, and keeps public
 * counters of what the engine reports. The engine knows types, emitters and the field by name, so
 * build creates each name before it attaches, starts or listens to it, and turns on automatic
 * updates last. From then on the demo acts through three listeners: the star's tap starts the
 * burst, the other two raise the counters. They hold the demo weakly, so its creator must keep the
 * shared pointer while the scene should react.
 */
#pragma once

// The particle engine's scene: a fountain that runs from the start and bends in a visible push
// field, and a burst emitter that a tap on the star fires once. The end-to-end test drives it with
// a script; the scene benchmark times its frames.

#include <memory>
#include <string>

#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/VXParticles.hpp"

namespace test {

namespace particles_scene {

using namespace platform::display;
using platform::Table;
using platform::TableRef;
using platform::Value;

inline std::shared_ptr<Text> label(const std::string& text, double x, double y, double size = 12) {
    auto t = Text::create(text, "", size);
    t->setFillColor(220, 225, 255);
    t->setPosition(x, y);
    return t;
}

class ParticlesDemo : public platform::Object {
  public:
    std::string typeName() const override { return "ParticlesDemo"; }

    // Call it on an object a shared_ptr already owns: shared_from_this below would otherwise throw
    // std::bad_weak_ptr, with the sky and the title already on the stage. Nothing clears an
    // earlier run, so a second call would insert a second set of objects.
    void build(platform::Runtime& rt) {
        auto root = rt.stage().root();
        // The sky fills the 320 by 480 area and goes in first, so that the labels and the star
        // inserted later lie over it.
        auto sky = Rect::create(0, 0, 320, 480);
        sky->setFillGradient({Color::rgba(20, 24, 60), Color::rgba(60, 30, 80), GradientDirection::Down});
        root->insert(sky);
        root->insert(label("Particles", 160, 24, 20));

        auto sheet = loadSheetModule("assets.General.General-sheet");
        const Value sheetValue = vxlibrary::imageSheetValue(sheet);
        // Makes a new list at each call, so sparkle and drop name the same five frames without
        // sharing one table that a change for either would alter for both.
        auto sparkles = [] {
            return Table::list({"particle_potion1", "particle_potion2", "particle_potion3",
                                "particle_potion4", "particle_potion5"});
        };
        ps_ = vxlibrary::VXParticles::load();
        auto& ps = *ps_;
        ps.CreateParticleType("sparkle", Table::record({{"ImageSheet", sheetValue},
                                                        {"frames", sparkles()},
                                                        {"velocityStart", 120},
                                                        {"velocityVariation", 200},
                                                        {"directionVariation", 360},
                                                        {"rotationVariation", 360},
                                                        {"rotationChange", 90},
                                                        {"scaleStart", 0.35},
                                                        {"scaleVariation", 0.3},
                                                        {"fadeOutDelay", 400},
                                                        {"fadeOutSpeed", -2},
                                                        {"colorStart", Table::list({255, 230, 120})},
                                                        {"colorChange", Table::list({0, -150, -60})},
                                                        {"lifeTime", 900}}));
        // The start direction is minus half the variation, which centres the spread on 0 when the
        // variation is added on top: -40 with 80 gives -40 to 40. The drop does the same with -6
        // and 12, for a much narrower jet.
        ps.CreateParticleType("coin",
                              Table::record({{"ImageSheet", sheetValue},
                                             {"frames", Table::list({"coin1", "coin2", "coin3", "coin4"})},
                                             {"velocityStart", 220},
                                             {"velocityVariation", 80},
                                             {"directionStart", -40},
                                             {"directionVariation", 80},
                                             {"weight", 0.5},
                                             {"rotationChange", 180},
                                             {"scaleStart", 0.28},
                                             {"fadeOutDelay", 800},
                                             {"fadeOutSpeed", -3},
                                             {"lifeTime", 1200}}));
        // Of the three types only this one sets fxID, to the 1 that CreateFXField is also given
        // below, and only this one is blended additively, so overlapping drops brighten each
        // other.
        ps.CreateParticleType("drop", Table::record({{"ImageSheet", sheetValue},
                                                     {"frames", sparkles()},
                                                     {"velocityStart", 400},
                                                     {"velocityVariation", 40},
                                                     {"directionStart", -6},
                                                     {"directionVariation", 12},
                                                     {"weight", 0.42},
                                                     {"rotationVariation", 360},
                                                     {"scaleStart", 0.3},
                                                     {"scaleVariation", 0.15},
                                                     {"scaleInSpeed", 0.2},
                                                     {"colorStart", Table::list({120, 220, 255})},
                                                     {"blendMode", "add"},
                                                     {"fadeOutDelay", 1600},
                                                     {"fadeOutSpeed", -1.5},
                                                     {"lifeTime", 2200},
                                                     {"fxID", 1}}));

        // Stands at the star's own position, 80 and 130, so the burst comes out of what was
        // tapped; move one and the other has to follow. It is not started here but by the tap.
        ps.CreateEmitter("burst", 80, 130, 0, true);
        ps.AttachParticleType("burst", "sparkle", 40, 0, 0);
        ps.AttachParticleType("burst", "coin", 8, 0, 0);
        // The listeners are kept by the engine, which ps_ holds; a strong pointer in them would
        // let the demo keep itself alive through its own member.
        std::weak_ptr<ParticlesDemo> weak = std::static_pointer_cast<ParticlesDemo>(shared_from_this());
        ps.SetEmitterListener("burst", [weak](const TableRef& e) {
            if (auto self = weak.lock())
                if (e->get("emitterName") == Value("burst")) ++self->burstDeaths_;
            return false;
        });
        ps.CreateEmitter("fountain", 230, 440, 0, true);
        ps.AttachParticleType("fountain", "drop", 70, 1e9, 0);
        // Unlike the burst, the fountain is started during build, and without the extra true that
        // the star's tap passes.
        ps.StartEmitter("fountain");
        ps.CreateFXField("wind", 3, 250, 240, 12, 45, true, 1);
        ps.GetFXField("wind")->setRotation(270);
        ps.AddFXListener("wind", [weak](const TableRef& e) {
            if (auto self = weak.lock())
                if (e->get("phase") == Value("enter")) ++self->windEnters_;
            return false;
        });

        star_ = Image::fromSheet(sheet, "star_popup");
        star_->setName("star");
        star_->setScale(0.3, 0.3);
        star_->setPosition(80, 130);
        root->insert(star_);
        tap_ = star_->addEventListener("tap", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->ps_->StartEmitter("burst", true);
            return true;
        });
        root->insert(label("tap the star: a burst", 80, 200));
        root->insert(label("a fountain in a push field", 215, 466));
        ps.StartAutoUpdate();
    }

    std::shared_ptr<vxlibrary::VXParticles> ps_;
    std::shared_ptr<Image> star_;
    platform::Subscription tap_;
    // One for each event that names the burst emitter, whichever particle type it concerns:
    // nothing here tells sparkle from coin.
    int burstDeaths_ = 0;
    // Only events in the enter phase count; one with another phase leaves the number alone.
    int windEnters_ = 0;
};

}  // namespace particles_scene

using particles_scene::ParticlesDemo;

}  // namespace test
