/*
 * Registers named circular force fields on the stage and applies them to one particle at a time
 * during the particle pass. Creation, lookup, enabling, listener handling and deletion go through
 * the name-keyed map, while applyFields walks passFields_ and filters by fxID and distance. For
 * each field it sends enter or leave events first, then changes a physics body directly or
 * rewrites a plain particle's speed and position. Listeners run in the middle of that work, so
 * particle and field state is checked again after they return.
 */
#include "vxlibrary/VXParticlesFields.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXParticlesDetail.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::TableRef;
using platform::Value;
using namespace particles_detail;
namespace display = platform::display;

namespace {

// FXField's constructor is protected, so make_shared needs this derived type to build one.
struct MakeField : FXField {};

std::string inQuotes(const std::string& name) {
    return "'" + name + "'";
}

}  // namespace

std::shared_ptr<FXField> FXField::create(const std::string& name) {
    auto f = std::make_shared<MakeField>();
    f->fieldName_ = name;
    f->setName(name);
    return f;
}

void VXParticles::CreateFXField(const std::string& name, std::optional<int> mode, double x, double y,
                                std::optional<double> strength, std::optional<double> radius,
                                std::optional<bool> visible, std::optional<double> fxID) {
    // A duplicate name is refused before anything is built, so the existing field stays untouched.
    if (fields_.count(name)) {
        say("!!! Particles.CreateFXField(): FX FIELD " + inQuotes(name) +
            " NOT CREATED - (ALREADY EXISTS)! NAME MUST BE UNIQUE.");
        return;
    }
    auto& rt = Runtime::current();
    auto f = FXField::create(name);
    f->mode_ = mode.value_or(0);
    f->strength_ = strength.value_or(1);
    f->radius_ = radius.value_or(1);
    f->fxID_ = fxID.value_or(0);
    f->enabled_ = true;
    // This number marks a particle as being inside this field: applyFields copies it to
    // currFXField, where 0 means no field. With x 100, y 50, radius 80, fxID 1 and a random 7 it
    // is 238.
    f->uniqueID_ = x + y + f->radius_ + f->fxID_ + static_cast<double>(rt.random().range(1, 5000));
    f->setPosition(x, y);
    // Visibility concerns the outline and arrow alone; applyFields never looks at it, so a hidden
    // field still acts.
    f->setVisible(visible.value_or(false));

    const double r = f->radius_;
    f->circle_ = display::Circle::create(0, 0, r);
    f->circle_->setFillColor(0, 0, 0, 0);
    f->circle_->setStrokeColor(gFXFieldColorR_, gFXFieldColorG_, gFXFieldColorB_);
    f->circle_->setStrokeWidth(1);
    f->insert(f->circle_);
    if (f->mode_ == kFXPush || f->mode_ == kFXVelocity) {
        // The arrow is drawn in fractions of the radius and points up at rotation 0, matching
        // unitOf's zero direction. For radius 100 it runs from (-10, 0) to its tip at (0, -100)
        // and back to (-10, 0).
        f->arrow_ = display::Line::create(-0.1 * r, 0, -0.1 * r, -0.5 * r);
        for (auto [px, py] :
             {std::pair{-0.5, -0.5}, {0.0, -1.0}, {0.5, -0.5}, {0.1, -0.5}, {0.1, 0.0}, {-0.1, 0.0}})
            f->arrow_->append(px * r, py * r);
        f->arrow_->setStrokeColor(gFXFieldColorR_, gFXFieldColorG_, gFXFieldColorB_);
        f->arrow_->setStrokeWidth(1);
        f->insert(f->arrow_);
    }
    rt.stage().root()->insert(f);
    fields_[name] = f;
    fieldIndex_.push_back(name);
    trace("--> Particles.CreateFxField(): ADDED FX FIELD " + inQuotes(name));
}

std::shared_ptr<FXField> VXParticles::GetFXField(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second;
}

void VXParticles::EnableFXField(const std::string& name, bool flag) {
    auto f = GetFXField(name);
    if (!f) {
        say("--> Particles.EnableFXField(): SPECIFIED FX FIELD " + inQuotes(name) + " DOES NOT EXIST.");
        return;
    }
    f->enabled_ = flag;
}

void VXParticles::DeleteFXField(const std::string& name) {
    auto f = GetFXField(name);
    if (!f) {
        say("!!! Particles.DeleteFXField(): COULD NOT DELETE FX FIELD " + inQuotes(name) + " (NOT FOUND)");
        return;
    }
    fieldIndex_.erase(std::remove(fieldIndex_.begin(), fieldIndex_.end(), name), fieldIndex_.end());
    f->listeners_.clear();
    if (f->circle_) f->circle_->removeSelf();
    if (f->arrow_) f->arrow_->removeSelf();
    f->circle_.reset();
    f->arrow_.reset();
    // The flag outlives the map entry, so a pass still holding this field in passFields_ skips it.
    f->deleted_ = true;
    f->removeSelf();
    fields_.erase(name);
    trace("--> Particles.DeleteFXField(): DELETED FX FIELD " + inQuotes(name));
}

void VXParticles::AddFXListener(const std::string& name, platform::EventDispatcher::Listener listener) {
    auto f = GetFXField(name);
    if (!f) {
        say("--> Particles.AddFXListener(): SPECIFIED FX FIELD " + inQuotes(name) + " DOES NOT EXIST.");
        return;
    }
    // An empty listener is ignored. A new one goes to the back, the entry hasListener() tests, and
    // is registered under the same event name that applyFields dispatches.
    if (listener) f->listeners_.push_back(f->addEventListener(f->fieldName_, std::move(listener)));
}

void VXParticles::RemoveFXListener(const std::string& name) {
    auto f = GetFXField(name);
    if (!f) {
        say("--> Particles.RemoveFXListener(): SPECIFIED FX FIELD " + inQuotes(name) + " DOES NOT EXIST.");
        return;
    }
    // Only the last listener is the field's own; earlier ones stay registered but hear nothing
    // while the field has no listener.
    if (!f->listeners_.empty()) f->listeners_.back().reset();
}

// Step 3 of the particle pass for one particle.
void VXParticles::applyFields(Particle& p, double now, double dt) {
    for (const auto& f : passFields_) {
        // A disabled field is skipped before the distance test, so it sends no leave events
        // either.
        if (f->deleted_ || !f->enabled_) continue;
        const PreparedParticleType& T = p.PType->prepared_;
        if (f->fxID_ != T.fxID) continue;
        display::DisplayObject& object = *p.object;
        const double fx = f->x(), fy = f->y();
        const double px = object.x(), py = object.y();
        const double d = std::hypot(fx - px, fy - py);

        auto send = [&](const char* phase) {
            auto event = platform::makeEvent(f->fieldName_, {{"phase", phase},
                                                             {"FXField", f},
                                                             {"Particle", p.object},
                                                             {"particleType", p.PType->name()}});
            f->events().dispatchEvent(event);
        };

        // A particle exactly on the rim counts as inside, though the falloff there is 0.
        if (d > f->radius_) {
            // Leave is sent only while the particle still carries this field's mark. Where
            // listening fields overlap, the last one in pass order holds the mark.
            if (p.currFXField == f->uniqueID_ && f->hasListener()) {
                send("leave");
                // The listener may have released the particle, in which case nothing more of it
                // may be touched.
                if (!p.used) return;
                p.currFXField = 0;
            }
            continue;
        }
        if (f->hasListener()) {
            if (p.currFXField == 0) {
                send("enter");
                if (!p.used) return;
            }
            p.currFXField = f->uniqueID_;
        }
        if (f->deleted_ || !f->enabled_) continue;  // the listener took the field away

        const Unit u = unitOf(f->rotation());
        // Looked up again because a listener may have run since T was taken.
        const PreparedParticleType& Tnow = p.PType->prepared_;
        if (p.isPhysicsParticle) {
            // Full strength at the centre, falling linearly to 0 at the rim: distance 50 in radius
            // 200 with strength 4 gives 0.75 * 4 = 3.
            const double k = (1 - d / f->radius_) * f->strength_;
            auto& body = *p.body;
            const auto at = body.position();
            switch (f->mode_) {
                case kFXAttract:
                    // Within 16 units of the centre there is no pull.
                    if (d > 16) body.applyForce((fx - px) * k, (fy - py) * k, at.x, at.y);
                    break;
                case kFXRepel:
                    body.applyForce((px - fx) * k, (py - fy) * k, at.x, at.y);
                    break;
                case kFXKill:
                    p.killTime = now;
                    break;
                case kFXPush:
                    body.applyForce(u.x * k, u.y * k, at.x, at.y);
                    break;
                case kFXVelocity:
                    body.setLinearVelocity(u.x * f->strength_, u.y * f->strength_);
                    break;
                default:
                    break;
            }
            // The body moves a physics particle, so the speed and position code below is passed
            // over.
            continue;
        }
        // The same falloff, scaled down for direct speed changes: the 3 from the example above
        // becomes 0.002, and an x offset of 30 then adds 0.06 to xSpeed when attracting.
        const double k = (1 - d / f->radius_) * f->strength_ / 1500;
        switch (f->mode_) {
            case kFXAttract:
                if (d > 16) {
                    p.xSpeed += (fx - px) * k;
                    p.ySpeed += (fy - py) * k;
                }
                break;
            case kFXRepel: {
                // The direction from the field's centre to the particle.
                const Unit a = unitOf(std::atan2(px - fx, -(py - fy)) * 180 / kPi);
                // Each axis keeps its own speed magnitude and takes only its sign and share from
                // the direction. Directly right of the centre the angle is 90 and a is (1, 0), so
                // xSpeed -0.2 with bounciness 0.5 becomes 0.1 and ySpeed becomes 0.
                p.xSpeed = a.x * std::fabs(p.xSpeed) * Tnow.bounciness;
                p.ySpeed = a.y * std::fabs(p.ySpeed) * Tnow.bounciness;
                break;
            }
            case kFXKill:
                // Only the time is set here; later fields in the pass can still act on the
                // particle.
                p.killTime = now;
                break;
            case kFXPush:
                // Moves the speed a fraction k of the way towards the unit direction: from 0.2
                // towards 1 with k 0.002 gives 0.2016.
                p.xSpeed -= (p.xSpeed - u.x) * k;
                p.ySpeed -= (p.ySpeed - u.y) * k;
                break;
            case kFXVelocity:
                // Replaces the speed outright, with no falloff: strength 200 gives 0.2, which a dt
                // of 16 turns into a move of 3.2 along the arrow.
                p.xSpeed = u.x * f->strength_ / 1000;
                p.ySpeed = u.y * f->strength_ / 1000;
                break;
            default:
                break;
        }
        // Whatever the mode: the position anew from before this update's move, without the
        // emitter's scale; with several fields the last one to act sets it.
        object.setPosition(p.lastX + p.xSpeed * dt, p.lastY + p.ySpeed * dt);
    }
}

}  // namespace vxlibrary
