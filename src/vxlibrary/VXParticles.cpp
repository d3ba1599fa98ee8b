/*
 * Runs a particle system on a pool of reusable slots. Each Update works out the elapsed time, runs
 * the emitter pass, then moves, fades, tints and removes the living particles in the particle
 * pass. Particle times are measured on a clock that leaves out frozen periods, so freezing does
 * not age them. Slots are numbered from 1 for callers and in gMaxParticles_, but from 0 inside
 * slots_. Listeners called during a pass may delete particles, so the code checks the slot again
 * after each such call and collects display removals for the end.
 */
#include "vxlibrary/VXParticles.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXParticlesDetail.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::TableRef;
using platform::Value;
using namespace particles_detail;
namespace display = platform::display;

namespace {

// The visible screen in content units, as the screen globals give it once they are published.
std::pair<double, double> screenSize(Runtime& rt) {
    // Both globals must be numbers; otherwise the size is computed from the content area, so the
    // service also works before they are published.
    Value w = global("screenWidth"), h = global("screenHeight");
    if (w.isNumber() && h.isNumber()) return {w.asNumber(), h.asNumber()};
    auto d = VXScreenDimensions::compute(rt.contentArea(), "");
    return {d.screenWidth, d.screenHeight};
}

// Nested updates (from a listener the pass calls) do nothing; the flag clears on every way out.
struct UpdateGuard {
    bool& flag;
    explicit UpdateGuard(bool& f) : flag(f) { flag = true; }
    ~UpdateGuard() { flag = false; }
};

}  // namespace

// Only the outermost batch ends batching and removes the objects. When a kill listener calls
// ClearParticles during the particle pass, the inner batch leaves its objects to the batch of the
// pass.
VXParticles::RemovalBatch::RemovalBatch(VXParticles& s) : self(s), outer(!s.batching_) {
    self.batching_ = true;
}

VXParticles::RemovalBatch::~RemovalBatch() {
    if (!outer) return;
    self.batching_ = false;
    self.removeDying();
}

VXParticles::VXParticles(Key) {
    auto& rt = Runtime::current();
    // Starting from the current clock keeps the first update from seeing the whole time since the
    // clock began as one step.
    gLastTime_ = rt.clock().nowMs();
    std::tie(gScrW_, gScrH_) = screenSize(rt);
}

VXParticles::~VXParticles() = default;

std::shared_ptr<VXParticles> VXParticles::load() {
    if (auto existing = global("VXParticles").asObjectOf<VXParticles>()) return existing;
    auto service = std::make_shared<VXParticles>(Key{});
    // Done after construction because listen uses shared_from_this, which needs an owning shared
    // pointer to exist already.
    service->listen();
    publish("VXParticles", service);
    return service;
}

void VXParticles::listen() {
    auto& events = Runtime::current().events();
    std::weak_ptr<VXParticles> weak = std::static_pointer_cast<VXParticles>(shared_from_this());
    system_ = events.addEventListener("system", [weak](const TableRef& e) {
        if (auto self = weak.lock()) self->onSuspend(e);
        return false;
    });
    orientation_ = events.addEventListener("orientation", [weak](const TableRef& e) {
        if (auto self = weak.lock()) self->onRotate(e);
        return false;
    });
}

void VXParticles::say(const std::string& line) {
    platform::log::print(line);
}

void VXParticles::trace(const std::string& line) const {
    if (debug_) say(line);
}

// Frozen from 1000 to 4000 ms, the system has lost 3000 ms, so at 4500 on the real clock this
// gives 1500: particles go on as if only 500 ms had passed since the freeze.
double VXParticles::now() const {
    return Runtime::current().clock().nowMs() - gLostTime_;
}

// ---------------------------------------------------------------------- automatic update, freezing

void VXParticles::StartAutoUpdate() {
    // A second start keeps the running listener, so there is one update per frame.
    if (autoUpdate_.active()) return;
    std::weak_ptr<VXParticles> weak = std::static_pointer_cast<VXParticles>(shared_from_this());
    autoUpdate_ = Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef&) {
        if (auto self = weak.lock()) self->Update();
        return false;
    });
}

void VXParticles::StopAutoUpdate() {
    autoUpdate_.reset();
}

void VXParticles::Freeze(bool bySystem) {
    // The first freeze wins: a suspend during a freeze by the program changes neither its kind nor
    // its start time, which WakeUp needs to count the lost time.
    if (gSystemFrozen_ > 0) return;
    gSystemFrozen_ = bySystem ? 2 : 1;
    gSuspTime_ = Runtime::current().clock().nowMs();
    trace("--> Particles.Freeze() - PARTICLE SYSTEM FROZEN.");
}

void VXParticles::WakeUp(bool bySystem) {
    if (gSystemFrozen_ == 0) return;
    // An application resume ends only a freeze made by the system (2); one asked for by the
    // program (1) lasts until the program wakes it.
    if (bySystem && gSystemFrozen_ == 1) return;
    gSystemFrozen_ = 0;
    gLostTime_ += Runtime::current().clock().nowMs() - gSuspTime_;
    trace("--> Particles.WakeUp() - PARTICLE SYSTEM RESUMED.");
}

void VXParticles::onSuspend(const TableRef& event) {
    const std::string type = event ? event->get("type").stringOr("") : "";
    if (type == platform::kApplicationSuspend) Freeze(true);
    if (type == platform::kApplicationResume) WakeUp(true);
}

// ---------------------------------------------------------------------- the update step

void VXParticles::Update() {
    if (gSystemFrozen_ > 0 || updating_) return;
    UpdateGuard guard(updating_);
    auto& rt = Runtime::current();
    const double t = now();
    // The time scale stretches movement, fading and growth only. Kill and fade-out times are
    // compared with t itself, so at scale 0.5 a particle covers half the way in the same lifetime.
    const double dt = (t - gLastTime_) * timeScale_;
    gLastTime_ = t;
    emitterPass(rt, t, dt);
    {
        // The inner block makes the batch end, and the collected objects leave the display, before
        // the highest slot is lowered.
        RemovalBatch batch(*this);
        particlePass(rt, t, dt);
    }
    lowerMaxParticles();
}

std::size_t VXParticles::takeSlot() {
    // No slot below freeFrom_ is free, so the search can begin there; removeParticle lowers it
    // again when an earlier slot empties. The caller has to mark the slot used.
    std::size_t i = freeFrom_;
    while (i < slots_.size() && slots_[i].used) ++i;
    if (i == slots_.size()) slots_.emplace_back();
    freeFrom_ = i + 1;
    gMaxParticles_ = std::max(gMaxParticles_, static_cast<int>(i + 1));
    return i;
}

// Drops only free slots at the top, and gaps below stay: with 1, 2 and 5 used, losing 5 brings the
// limit to 2, while losing 1 changes nothing.
void VXParticles::lowerMaxParticles() {
    while (gMaxParticles_ > 0 && !slots_[static_cast<std::size_t>(gMaxParticles_) - 1].used) --gMaxParticles_;
}

// Makes one particle: picks the emission point, creates the object, takes a slot, then draws
// position, look, speed and times from the prepared type and inserts the object into its parent.
// Each variation gets a random draw of its own.
void VXParticles::birth(Runtime& rt, const std::shared_ptr<ParticleType>& type, const BirthContext& c) {
    const PreparedParticleType& T = type->prepared_;
    auto& random = rt.random();

    // The emission point and the base rotation, from a custom shape when the emitter has one.
    double ex = c.x, ey = c.y, rho = c.rotation;
    if (const auto& shape = c.emitter->shape_; shape && !shape->segments_.empty()) {
        const auto& segments = shape->segments_;
        // The draw counts from 1, and taking 1 off gives an index from 0 to size - 1, so a segment
        // is chosen regardless of its length.
        const auto& seg = segments[static_cast<std::size_t>(
            random.range(1, static_cast<std::int64_t>(segments.size())) - 1)];
        const double along = shape->cornersOnly_ ? 0 : random.uniform() * seg->myWidth();
        display::Point at = seg->localToContent({along, 0});
        // The particle's position is in its parent's coordinates, so the content point is
        // converted; if no conversion is possible the content point is used unchanged.
        if (c.parent) {
            if (auto local = c.parent->contentToLocal(at)) at = *local;
        }
        ex = at.x;
        ey = at.y;
        rho = shape->useEmitterRotation_ ? c.rotation : c.rotation + seg->myAngle();
    }

    display::DisplayObjectRef object = makeParticleObject(rt, *type);
    if (!object) return;
    object->setBlendMode(T.blend);

    // A slot is taken only once the object exists, so a failed creation uses none. The reference
    // comes after takeSlot, because growing slots_ can move the particles.
    const std::size_t index = takeSlot();
    Particle& p = slots_[index];
    p.used = true;
    p.object = object;
    p.PType = type;
    // Images and sprites take a tint; a text keeps its textColor.
    if (auto* image = dynamic_cast<display::Image*>(object.get())) {
        p.takesTint = true;
        p.currColor = T.colorStart;
        image->setFillColor(display::Color::rgba(p.currColor[0], p.currColor[1], p.currColor[2]));
    }
    if (T.tapListener) {
        p.tap = object->addEventListener("tap", [fn = T.tapListener](const TableRef& e) {
            // The first result of the type's function decides what the tap listener returns; no
            // result counts as false.
            platform::Values out = (*fn)({Value(e)});
            return !out.empty() && out.front().truthy();
        });
    }

    // Birth position by emission shape, r being the radius at the emitter's scale.
    const double s = c.scale;
    const double r = T.emissionRadius * s;
    double x = ex, y = ey;
    switch (T.emissionShape) {
        case 1: {
            // A line centred on the emission point, at right angles to the base rotation: with r =
            // 10, d runs from 0 to 20 and the offset from 10 to -10.
            const double d = random.uniform() * 2 * r;
            const Unit u = unitOf(rho - 90);
            x = ex + (r - d) * u.x;
            y = ey + (r - d) * u.y;
            break;
        }
        case 2: {
            const Unit u = unitOf(random.uniform() * 360);
            x = ex + r * u.x;
            y = ey + r * u.y;
            break;
        }
        case 3: {
            // The distance is drawn evenly, not the area, so particles lie denser towards the
            // centre of the disc.
            const Unit u = unitOf(random.uniform() * 360);
            const double d = random.uniform() * r;
            x = ex + d * u.x;
            y = ey + d * u.y;
            break;
        }
        default:  // 0, and shapes that do not exist: the emission point
            break;
    }
    x += T.xOffset * s;
    y += T.yOffset * s;

    p.alfa = T.alphaStart + random.uniform() * T.alphaVariation;
    p.alphaMax = T.alphaMax + random.uniform() * T.alphaMaxVariation;
    p.alphaMin = T.alphaMin + random.uniform() * T.alphaMinVariation;
    p.scale = T.scaleStart + random.uniform() * T.scaleVariation;
    p.emitterAlpha = c.alpha;
    p.emitterScale = s;

    double rotation = 0, base = rho;
    if (!T.faceEmitter) {
        // The random part is rounded up to whole degrees: a variation of 90 and a draw of 0.31
        // give 27.9, hence 28.
        rotation = T.rotationStart + std::ceil(random.uniform() * T.rotationVariation);
        if (T.useEmitterRotation) rotation += rho;
    } else {
        // The particle is turned along the line from the emission point to its birth place, and
        // base follows, so its flight direction starts from that line too.
        rotation = rotationOf(x - ex, y - ey);
        base = rotation;
    }
    const double direction = base + T.directionStart + random.uniform() * T.directionVariation;
    const Unit u = unitOf(direction);
    // The two axes draw their speed variation separately, so a vv other than 0 changes the
    // direction a little as well as the speed.
    p.xSpeed = u.x * (T.vs + random.uniform() * T.vv);
    p.ySpeed = u.y * (T.vs + random.uniform() * T.vv);
    p.weight = (T.we + random.uniform() * T.wv) * gGravity_;

    p.startTime = c.now;
    p.killTime = c.now + T.lifeTime;
    p.fadeOutTime = c.now + T.fadeOutDelay;
    p.scaleOutTime = c.now + T.scaleOutDelay;
    p.lastX = x;
    p.lastY = y;
    // The name is copied, so a particle can still be matched to its emitter by name without
    // holding the emitter.
    p.emitterName = c.emitter->emitterName_;
    p.Listener = c.emitter->listener_.active();
    p.currFXField = 0;
    if (T.randomMotionMode != 0) {
        p.lastRandomMotion = -1000;
        p.nextRandomDir = p.currRandomDir = rotation;
    }

    const bool spriteSetParticle = !T.hasSheet && !T.hasText && T.hasSpriteSet;
    if (!spriteSetParticle) object->setReference(T.xReference, T.yReference);  // a sprite set keeps its own
    object->setPosition(x, y);
    object->setRotation(rotation);
    display::GroupRef parent = c.parent ? c.parent : rt.stage().root();
    parent->insert(object);
    p.isPhysicsParticle = false;
    // Comes last, when the object already has its parent, position and rotation.
    if (T.physics) makePhysicsParticle(rt, p);
}

// Walks the slots once and takes each living particle through movement, fading, fields, tint,
// screen edges and death, in that order. A step that wants a particle gone sets killTime to now,
// and the check at the end removes it in the same pass.
void VXParticles::particlePass(Runtime& rt, double now, double dt) {
    gParticlesRendered_ = 0;
    passFields_.clear();
    for (const auto& name : fieldIndex_)
        if (auto it = fields_.find(name); it != fields_.end()) passFields_.push_back(it->second);

    // Particles of one emitter share a parent: its content matrix is looked up once for a run.
    const display::Group* matrixOf = nullptr;
    display::Matrix toContent;
    // The limit is read once, so slots beyond it that are filled during the pass wait for the next
    // update.
    const int last = gMaxParticles_;
    for (int slot = 1; slot <= last && static_cast<std::size_t>(slot) <= slots_.size(); ++slot) {
        Particle& p = slots_[static_cast<std::size_t>(slot) - 1];
        if (!p.used) continue;
        ++gParticlesRendered_;
        const PreparedParticleType& T = p.PType->prepared_;
        display::DisplayObject& object = *p.object;

        // The speed, scale and rotation steps are skipped for a particle with a physics body,
        // which keeps only random motion here; the later steps still apply to it.
        if (!p.isPhysicsParticle) {
            double x = object.x(), y = object.y();
            p.lastX = x;
            p.lastY = y;
            // Uses the speed from before this step's changes: 20 ms at 0.1 with emitter scale 2
            // moves it 4 units.
            x += dt * p.xSpeed * p.emitterScale;
            y += dt * p.ySpeed * p.emitterScale;
            if (T.vc != 0) {
                // The change is a share of the present speed: vc = -0.001 over 20 ms leaves 98
                // percent of it.
                p.xSpeed += dt * p.xSpeed * T.vc;
                p.ySpeed += dt * p.ySpeed * T.vc;
            }
            if (T.randomMotionMode != 0) randomMotion(p, T, now, rt);
            p.ySpeed += dt * p.weight;
            // Growth by si goes on until scaleOutTime, and beyond it when the type has no
            // scale-out rate.
            if (now < p.scaleOutTime || T.so == 0) {
                p.scale += dt * T.si;
            } else {
                p.scale += dt * T.so;
                if (p.scale < 0.001) {
                    // Held just above zero, so the object is not given a scale of 0 or a mirrored
                    // one before it is removed below.
                    p.scale = 0.001;
                    p.killTime = now;
                }
            }
            if (T.scaleMax > 0 && p.scale > T.scaleMax) p.scale = T.scaleMax;
            object.setScale(p.emitterScale * p.scale, p.emitterScale * p.scale);
            if (!T.autoOrientation)
                object.setRotation(object.rotation() + dt * T.rc);
            else
                object.setRotation(rotationOf(p.lastX - x, p.lastY - y));
            object.setPosition(x, y);
        } else if (T.randomMotionMode != 0) {
            randomMotion(p, T, now, rt);
        }

        if (now < p.fadeOutTime || T.fo == 0) {
            p.alfa += dt * T.fi;
        } else {
            p.alfa += dt * T.fo;
            if (p.alfa < 0) {
                p.alfa = 0;
                p.killTime = now;
            }
        }
        // The limits are applied after the fade-out test. With alphaMin 0.2 and a step of -0.02,
        // alfa falls to 0.18 and is lifted back to 0.2, so the particle stays visible until its
        // killTime.
        p.alfa = std::max(p.alphaMin, std::min(p.alphaMax, p.alfa));
        object.setAlpha(p.emitterAlpha * p.alfa);

        if (!passFields_.empty()) {
            applyFields(p, now, dt);
            if (!p.used) continue;  // a field's listener removed it
        }

        if (p.takesTint && T.colorChange) {
            p.currColor[0] = std::clamp(p.currColor[0] + T.ccR * dt, 0.0, 255.0);
            p.currColor[1] = std::clamp(p.currColor[1] + T.ccG * dt, 0.0, 255.0);
            p.currColor[2] = std::clamp(p.currColor[2] + T.ccB * dt, 0.0, 255.0);
            p.object->setFillColor(display::Color::rgba(p.currColor[0], p.currColor[1], p.currColor[2]));
        }

        // The test needs content coordinates, while the position written back on a bounce is in
        // the parent's. Bouncing goes before killing, and the vertical edges are tested only when
        // x is inside the screen.
        if (T.killOutsideScreen || T.bounceX || T.bounceY) {
            display::Point at{p.object->x(), p.object->y()};
            if (auto parent = p.object->parent()) {
                if (parent.get() != matrixOf) {
                    matrixOf = parent.get();
                    toContent = parent->contentMatrix();
                }
                at = toContent.apply(at);
            }
            if (at.x < 0 || at.x > gScrW_) {
                if (T.bounceX && !p.isPhysicsParticle) {
                    p.xSpeed = -T.bounciness * p.xSpeed;
                    // Going back to the last x, from before the crossing, keeps the particle from
                    // turning round again at once while still outside.
                    p.object->setX(p.lastX);
                } else if (T.killOutsideScreen) {
                    p.killTime = now;
                }
            } else if (at.y < 0 || at.y > gScrH_) {
                if (T.bounceY && !p.isPhysicsParticle) {
                    p.ySpeed = -T.bounciness * p.ySpeed;
                    p.object->setY(p.lastY);
                } else if (T.killOutsideScreen) {
                    p.killTime = now;
                }
            }
        }

        if (p.killTime <= now) {
            if (p.Listener) {
                // Sent while the particle is still in its slot, so a listener can reach it through
                // particleIndex.
                sendKillEvent(rt, p, slot);
                if (!p.used) continue;  // the listener removed it already
            }
            removeParticle(p);
        }
    }
}

// The position is in the coordinates of the object's parent, and slot is the number that
// GetParticle and DeleteParticle take.
void VXParticles::sendKillEvent(Runtime& rt, const Particle& p, int slot) {
    const auto& o = *p.object;
    auto event = platform::makeEvent(kParticleKilledEvent, {{"x", o.x()},
                                                            {"y", o.y()},
                                                            {"rotation", o.rotation()},
                                                            {"alpha", o.alpha()},
                                                            {"scale", o.xScale()},
                                                            {"xSpeed", p.xSpeed},
                                                            {"ySpeed", p.ySpeed},
                                                            {"typeName", p.PType->name()},
                                                            {"particleIndex", slot},
                                                            {"emitterName", p.emitterName}});
    rt.events().dispatchEvent(event);
}

// ---------------------------------------------------------------------- particles

void VXParticles::removeParticle(Particle& p) {
    // The index comes from the address, so p must be an element of slots_ and not a copy.
    const auto index = static_cast<std::size_t>(&p - slots_.data());
    // The slot is emptied before the body and the object are removed, so code running during their
    // removal already finds it free.
    Particle gone = std::move(p);
    p = Particle{};
    freeFrom_ = std::min(freeFrom_, index);
    gone.tap.reset();
    if (gone.body) gone.body->removeSelf();
    if (!gone.object) return;
    if (!batching_) {
        gone.object->removeSelf();
        return;
    }
    // An object that has no parent any more is already off the display and is simply released.
    if (auto parent = gone.object->parent()) dying_.emplace_back(std::move(parent), std::move(gone.object));
}

void VXParticles::removeDying() {
    if (dying_.empty()) return;
    // Sorting by parent, then object, puts the children of one group side by side: 500 particles
    // in one group then cost a single walk over its children, with a binary search for each,
    // instead of 500 separate removals.
    std::sort(dying_.begin(), dying_.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.get(), a.second.get()) < std::pair(b.first.get(), b.second.get());
    });
    for (auto run = dying_.begin(); run != dying_.end();) {
        auto end = std::find_if(run, dying_.end(), [&](const auto& d) { return d.first != run->first; });
        dyingObjects_.clear();
        for (auto d = run; d != end; ++d) {
            if (d->second->parent() == run->first)
                dyingObjects_.push_back(d->second.get());  // in order, as sorted
            else
                d->second->removeSelf();  // a listener moved it meanwhile
        }
        run->first->removeWhere([&](const display::DisplayObject& child) {
            return std::binary_search(dyingObjects_.begin(), dyingObjects_.end(), &child);
        });
        run = end;
    }
    // Until this point dying_ keeps the objects alive, so the plain pointers in dyingObjects_ stay
    // valid during the removal.
    dying_.clear();
    dyingObjects_.clear();
}

// Numbers out of range and slots already free are ignored, so deleting the same particle twice
// does no harm unless the slot has been filled again.
void VXParticles::DeleteParticle(int slot) {
    if (slot < 1 || static_cast<std::size_t>(slot) > slots_.size()) return;
    Particle& p = slots_[static_cast<std::size_t>(slot) - 1];
    if (p.used) removeParticle(p);
}

// The pointer leads into slots_ and is good only until the slot is emptied or the pool grows, so
// it should not be kept between updates.
const Particle* VXParticles::GetParticle(int slot) const {
    if (slot < 1 || static_cast<std::size_t>(slot) > slots_.size()) return nullptr;
    const Particle& p = slots_[static_cast<std::size_t>(slot) - 1];
    return p.used ? &p : nullptr;
}

void VXParticles::ClearParticles() {
    trace("--> Particles.ClearParticles()");
    // Collects the objects and removes them when the function ends, or when the surrounding batch
    // does.
    RemovalBatch batch(*this);
    for (int slot = 1; slot <= gMaxParticles_; ++slot) DeleteParticle(slot);
    gMaxParticles_ = 0;
}

void VXParticles::ClearParticles(const std::string& emitterName) {
    trace("--> Particles.ClearParticles()");
    RemovalBatch batch(*this);
    // Leaves gMaxParticles_ as it is, since particles of other emitters may hold higher slots; the
    // next update lowers it.
    for (int slot = 1; slot <= gMaxParticles_ && static_cast<std::size_t>(slot) <= slots_.size(); ++slot) {
        Particle& p = slots_[static_cast<std::size_t>(slot) - 1];
        if (p.used && p.emitterName == emitterName) removeParticle(p);
    }
}

void VXParticles::CleanUp() {
    StopAutoUpdate();
    // Particles go before their fields, types and emitters. The loops below pass a copy of each
    // name, because the deletion takes the original out of the index it was read from.
    ClearParticles();
    while (!fieldIndex_.empty()) DeleteFXField(std::string(fieldIndex_.front()));
    while (!typeIndex_.empty()) DeleteParticleType(std::string(typeIndex_.front()));
    while (!emitterIndex_.empty()) DeleteEmitter(std::string(emitterIndex_.front()));
    gLostTime_ = 0;
    gSystemFrozen_ = 0;
    gParticlesRendered_ = 0;
    gCleanUpCalled_ = true;
    trace("--> Particles.CleanUp(): FINISHED.");
}

}  // namespace vxlibrary
