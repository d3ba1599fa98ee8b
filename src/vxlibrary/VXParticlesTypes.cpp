/*
 * Turns the properties table of a particle type into values the engine can use directly, and makes
 * the things a particle needs from them: its display object, its physics body and its random
 * changes of direction. Creating a type lays the caller's fields over a record of defaults, and
 * prepareParticleType then reads that record into a PreparedParticleType. The record stays the
 * source: a later property change is written there and the whole type is prepared again. The name
 * table types_ and the ordered list typeIndex_ hold the same names, so creating and deleting a
 * type must update both.
 */
#include "vxlibrary/VXParticlesTypes.hpp"

#include <cmath>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Text.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXParticlesDetail.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace display = platform::display;
namespace physics = platform::physics;

namespace {

// The fallback stands in for a missing field and for a value that gives no number, so a badly
// typed field never stops the preparation.
double number(const TableRef& r, const char* key, double fallback) {
    return r->get(key).numberOr(fallback);
}

// Fields are tested as the original tested them: present and not false.
bool flag(const TableRef& r, const char* key) {
    // There is no fallback here: an absent field reads as false. Flags that start as true, such as
    // killOutsideScreen, get that value from the default record alone.
    return r->get(key).truthy();
}

// The fallback is taken by value and doubles as the result, so each channel falls back on its own:
// a table holding only 10 as its first entry, with a fallback of 255s, gives 10, 255, 255.
// Anything but a table leaves the fallback whole.
std::array<double, 3> channels(const Value& v, std::array<double, 3> fallback) {
    if (!v.isTable()) return fallback;
    const auto& t = v.asTable();
    for (int i = 0; i < 3; ++i) fallback[i] = t->at(i + 1).numberOr(fallback[i]);
    return fallback;
}

display::SpriteSequence sequenceOf(const TableRef& s) {
    display::SpriteSequence q;
    q.name = s->get("name").stringOr("default");
    // An explicit frames list wins over start and count. Numbers and names are collected in
    // separate lists, and entries of other kinds are dropped.
    if (auto frames = s->get("frames").tableOr()) {
        for (const auto& f : frames->listPart()) {
            if (f.isNumber()) q.frames.push_back(static_cast<int>(f.asNumber()));
            if (f.isString()) q.frameNames.push_back(f.asString());
        }
    } else {
        // Without a list the frames are consecutive: start 5 and count 3 give 5, 6, 7. With both
        // fields absent the sequence is the single frame 1, and a count of 0 or less leaves it
        // without frames.
        const int start = static_cast<int>(number(s, "start", 1));
        const int count = static_cast<int>(number(s, "count", 1));
        for (int i = 0; i < count; ++i) q.frames.push_back(start + i);
    }
    q.time = number(s, "time", 0);
    q.loopCount = static_cast<int>(number(s, "loopCount", 0));
    if (s->get("loopDirection").stringOr("") == "bounce") q.loopDirection = display::LoopDirection::Bounce;
    return q;
}

// The platform's sequence data: one sequence record, or a list of them.
std::vector<display::SpriteSequence> sequencesOf(const Value& v) {
    std::vector<display::SpriteSequence> out;
    auto t = v.tableOr();
    if (!t) return out;
    // One of these three keys is enough to treat the table as a single record. Otherwise its list
    // part is read, and entries that are not tables are skipped.
    if (t->has("name") || t->has("frames") || t->has("start")) {
        out.push_back(sequenceOf(t));
        return out;
    }
    for (const auto& s : t->listPart())
        if (s.isTable()) out.push_back(sequenceOf(s.asTable()));
    return out;
}

// Gives a body with exactly one fixture. A material that is not a table still yields a body
// definition, with the fixture's own defaults, so any value that is not nil is enough to ask for
// physics.
physics::BodyDef bodyOf(const Value& material) {
    physics::BodyDef def;
    physics::FixtureDef f;
    if (auto m = material.tableOr()) {
        f.density = number(m, "density", f.density);
        f.friction = number(m, "friction", f.friction);
        f.bounce = number(m, "bounce", f.bounce);
        f.radius = number(m, "radius", 0);
        f.isSensor = flag(m, "isSensor");
        if (auto filter = m->get("filter").tableOr()) {
            // The bit fields are cut to 16 bits. Fields the filter leaves out keep the fixture's
            // defaults.
            f.categoryBits = static_cast<std::uint16_t>(number(filter, "categoryBits", f.categoryBits));
            f.maskBits = static_cast<std::uint16_t>(number(filter, "maskBits", f.maskBits));
            f.groupIndex = static_cast<std::int16_t>(number(filter, "groupIndex", f.groupIndex));
        }
        if (auto shape = m->get("shape").tableOr()) {
            const auto& v = shape->listPart();
            // The outline is a flat list of x, y pairs. Testing i + 1 keeps the read inside the
            // list and drops an unpaired last number: 0, 0, 10, 0, 5 gives the points (0, 0) and
            // (10, 0).
            for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                f.shape.push_back({v[i].numberOr(0), v[i + 1].numberOr(0)});
        }
    }
    def.fixtures = {f};
    return def;
}

// Resource names are read from the resource folder; an absolute path is used as given.
std::filesystem::path imageFile(const Value& v) {
    // An entry that is not a string, or a name that cannot be resolved, becomes an empty path
    // instead of being left out, so the list keeps its length and each entry its share of the
    // random choice.
    if (!v.isString()) return {};
    std::filesystem::path p(v.asString());
    if (p.is_absolute()) return p;
    if (!platform::Runtime::hasCurrent()) return p;
    return platform::Runtime::current()
        .files()
        .pathFor(v.asString(), platform::Folder::Resource)
        .value_or("");
}

}  // namespace

Value imageSheetValue(display::ImageSheetRef sheet) {
    return Value(std::make_shared<ImageSheetValue>(std::move(sheet)));
}

// SetParticleProperty refuses a field that is nil in the record, so this list also decides what
// can be set later on any type. Fields without a default, such as text, frames, ImageSheet or
// PhysicsMaterial, can be changed later only if the creating table already gave them.
TableRef defaultParticleTypeRecord(const std::string& name) {
    // Called once per colour field, so that textColor and colorStart each get a table of their own
    // and an edit inside one does not show in the other.
    auto white = [] { return Table::list({255, 255, 255}); };
    return Table::record({
        {"name", name},
        {"font", "system"},
        {"fontSize", 12},
        {"textColor", white()},
        {"imagePath", Table::make()},
        {"imageWidth", 16},
        {"imageHeight", 16},
        {"animSequence", ""},
        {"xReference", 0},
        {"yReference", 0},
        {"xOffset", 0},
        {"yOffset", 0},
        {"emissionShape", 0},
        {"emissionRadius", 0},
        {"velocityStart", 0},
        {"velocityVariation", 0},
        {"velocityChange", 0},
        {"directionStart", 0},
        {"directionVariation", 0},
        {"weight", 0},
        {"weightVariation", 0},
        {"rotationStart", 0},
        {"rotationVariation", 0},
        {"rotationChange", 0},
        {"useEmitterRotation", true},
        {"faceEmitter", false},
        {"autoOrientation", false},
        {"alphaStart", 1},
        {"alphaVariation", 0},
        {"alphaMax", 1},
        {"alphaMaxVariation", 0},
        {"alphaMin", 0},
        {"alphaMinVariation", 0},
        {"fadeInSpeed", 0},
        {"fadeOutSpeed", 0},
        {"fadeOutDelay", 0},
        {"scaleStart", 1},
        {"scaleVariation", 0},
        {"scaleInSpeed", 0},
        {"scaleOutSpeed", 0},
        {"scaleOutDelay", 0},
        {"scaleMax", 0},
        {"lifeTime", 1000},
        {"killOutsideScreen", true},
        {"bounceX", false},
        {"bounceY", false},
        {"bounciness", 1},
        {"colorStart", white()},
        {"colorChange", 0},
        {"blendMode", "normal"},
        {"randomMotionMode", 0},
        {"randomMotionInterval", 0},
        {"randomMotionAmount", 0},
        {"fxID", 0},
    });
}

// Works in two steps: it first repairs the record itself, so that record() shows the repaired
// values too, then copies each field into the result. The fallbacks repeat the defaults of the
// record because a caller may have overwritten a field with a value of the wrong type.
PreparedParticleType prepareParticleType(const TableRef& r) {
    // The negated test also catches a scale that is not a number at all (NaN), which a plain
    // comparison with <= 0 would let through.
    if (!(number(r, "scaleStart", 1) > 0)) r->set("scaleStart", 0.0001);
    Value paths = r->get("imagePath");
    // After this imagePath is a table in every case: nil becomes an empty one and a single path a
    // list of one. The loop that fills imagePaths calls asTable() without a check and relies on
    // it.
    if (!paths.isTable()) r->set("imagePath", paths.isNil() ? Table::make() : Table::list({paths}));

    PreparedParticleType t;
    Value sheet = r->get("ImageSheet");
    // Presence is recorded apart from the sheet pointer. A value of another kind in ImageSheet
    // leaves the pointer null but still makes this a sheet type, so makeParticleObject gives no
    // object for it and does not move on to text or images.
    t.hasSheet = !sheet.isNil();
    if (auto s = sheet.asObjectOf<ImageSheetValue>()) t.sheet = s->sheet();
    if (auto frames = r->get("frames").tableOr()) {
        for (const auto& f : frames->listPart()) {
            // A frame the sheet lacks is stored as 0 and keeps its place. With frames 1 and 99 on
            // a sheet that has no 99 the list is 1, 0, and about half of the picks then give no
            // object.
            int number = 0;
            if (t.sheet && f.isNumber() && t.sheet->frame(static_cast<int>(f.asNumber())))
                number = static_cast<int>(f.asNumber());
            if (t.sheet && f.isString()) number = t.sheet->frameNumber(f.asString()).value_or(0);
            t.frames.push_back(number);
        }
    }
    Value animation = r->get("AnimationInfo");
    t.animated = !animation.isNil();
    t.sequences = sequencesOf(animation);
    Value text = r->get("text");
    t.hasText = !text.isNil();
    t.text = text.isString() ? text.asString() : (text.isNil() ? "" : text.toString());
    t.font = r->get("font").stringOr("system");
    t.fontSize = number(r, "fontSize", 12);
    auto tc = channels(r->get("textColor"), {255, 255, 255});
    t.textColor = display::Color::rgba(tc[0], tc[1], tc[2]);
    for (const auto& p : r->get("imagePath").asTable()->listPart()) t.imagePaths.push_back(imageFile(p));
    t.imageWidth = number(r, "imageWidth", 16);
    t.imageHeight = number(r, "imageHeight", 16);
    t.spriteSet = r->get("SpriteSet");
    t.hasSpriteSet = !t.spriteSet.isNil();
    t.animSequence = r->get("animSequence").stringOr("");

    t.xReference = number(r, "xReference", 0);
    t.yReference = number(r, "yReference", 0);
    t.xOffset = number(r, "xOffset", 0);
    t.yOffset = number(r, "yOffset", 0);
    t.emissionShape = static_cast<int>(number(r, "emissionShape", 0));
    t.emissionRadius = number(r, "emissionRadius", 0);
    // Dividing by 1000 turns a rate per second into one per millisecond: a velocityStart of 200 is
    // stored as 0.2. Every speed or rate in this function needs it, while delays, lifeTime and
    // randomMotionInterval are already milliseconds and must not be divided.
    t.vs = number(r, "velocityStart", 0) / 1000;
    t.vv = number(r, "velocityVariation", 0) / 1000;
    t.vc = number(r, "velocityChange", 0) / 1000;
    t.directionStart = number(r, "directionStart", 0);
    t.directionVariation = number(r, "directionVariation", 0);
    t.we = number(r, "weight", 0) / 1000;
    t.wv = number(r, "weightVariation", 0) / 1000;
    t.rotationStart = number(r, "rotationStart", 0);
    t.rotationVariation = number(r, "rotationVariation", 0);
    t.rc = number(r, "rotationChange", 0) / 1000;
    t.useEmitterRotation = flag(r, "useEmitterRotation");
    t.faceEmitter = flag(r, "faceEmitter");
    t.autoOrientation = flag(r, "autoOrientation");
    t.alphaStart = number(r, "alphaStart", 1);
    t.alphaVariation = number(r, "alphaVariation", 0);
    t.alphaMax = number(r, "alphaMax", 1);
    t.alphaMaxVariation = number(r, "alphaMaxVariation", 0);
    t.alphaMin = number(r, "alphaMin", 0);
    t.alphaMinVariation = number(r, "alphaMinVariation", 0);
    t.fi = number(r, "fadeInSpeed", 0) / 1000;
    t.fo = number(r, "fadeOutSpeed", 0) / 1000;
    t.fadeOutDelay = number(r, "fadeOutDelay", 0);
    t.scaleStart = number(r, "scaleStart", 1);
    t.scaleVariation = number(r, "scaleVariation", 0);
    t.si = number(r, "scaleInSpeed", 0) / 1000;
    t.so = number(r, "scaleOutSpeed", 0) / 1000;
    t.scaleOutDelay = number(r, "scaleOutDelay", 0);
    t.scaleMax = number(r, "scaleMax", 0);
    t.lifeTime = number(r, "lifeTime", 1000);
    t.killOutsideScreen = flag(r, "killOutsideScreen");
    t.bounceX = flag(r, "bounceX");
    t.bounceY = flag(r, "bounceY");
    t.bounciness = number(r, "bounciness", 1);
    t.colorStart = channels(r->get("colorStart"), {255, 255, 255});
    Value change = r->get("colorChange");
    // The default is the number 0, which means no colour change. Any other value that is not nil
    // switches the change on, but only a table supplies rates: red -100 becomes -0.1 per
    // millisecond, and a bare number such as 5 leaves all three rates at 0.
    t.colorChange = !change.isNil() && !(change.isNumber() && change.asNumber() == 0);
    if (t.colorChange) {
        auto cc = channels(change, {0, 0, 0});
        t.ccR = cc[0] / 1000;
        t.ccG = cc[1] / 1000;
        t.ccB = cc[2] / 1000;
    }
    // A blend mode name the platform does not know falls back to Normal instead of failing.
    t.blend =
        display::blendModeNamed(r->get("blendMode").stringOr("normal")).value_or(display::BlendMode::Normal);
    t.randomMotionMode = static_cast<int>(number(r, "randomMotionMode", 0));
    t.randomMotionInterval = number(r, "randomMotionInterval", 0);
    t.randomMotionAmount = number(r, "randomMotionAmount", 0);
    Value material = r->get("PhysicsMaterial");
    t.physics = !material.isNil();
    if (t.physics) t.bodyDef = bodyOf(material);
    t.physicsProperties = r->get("PhysicsProperties").tableOr();
    t.tapListener = r->get("TapListener").isFunction() ? r->get("TapListener").asFunction() : nullptr;
    t.fxID = number(r, "fxID", 0);
    return t;
}

}  // namespace vxlibrary

// ---------------------------------------------------------------------- the service's types

namespace vxlibrary {

using platform::Runtime;
using namespace particles_detail;

namespace {

std::string inQuotes(const std::string& name) {
    return "'" + name + "'";
}

// What a body follows: the particle's display object, in its group's coordinates.
class ParticleTarget : public physics::Target {
  public:
    // The weak pointer is locked anew in each method, because the object may disappear between two
    // physics steps.
    explicit ParticleTarget(std::weak_ptr<display::DisplayObject> object) : object_(std::move(object)) {}

    physics::Pose physicsLocalPose() const override {
        auto o = object_.lock();
        return o ? physics::Pose{o->x(), o->y(), o->rotation()} : physics::Pose{};
    }
    void setPhysicsLocalPose(const physics::Pose& pose) override {
        if (auto o = object_.lock()) {
            o->setPosition(pose.x, pose.y);
            o->setRotation(pose.rotation);
        }
    }
    physics::ParentTransform physicsParentTransform() const override {
        auto o = object_.lock();
        auto parent = o ? o->parent() : nullptr;
        if (!parent) return {};
        // The pose is given in the parent's coordinates, so the parent's matrix is the one needed
        // here. Using the object's own would apply its position and rotation twice.
        const display::Matrix m = parent->contentMatrix();
        return {m.a, m.b, m.c, m.d, m.tx, m.ty};
    }
    std::optional<physics::Bounds> physicsBounds() const override {
        auto o = object_.lock();
        if (!o) return std::nullopt;
        const display::Bounds b = o->localBounds();
        if (b.empty) return std::nullopt;
        // The bounds are shifted to be relative to the reference point, which is where the pose
        // places the object: x from 0 to 16 with an xReference of 8 becomes -8 to 8.
        return physics::Bounds{b.xMin - o->xReference(), b.yMin - o->yReference(), b.xMax - o->xReference(),
                               b.yMax - o->yReference()};
    }

  private:
    std::weak_ptr<display::DisplayObject> object_;
};

// Names that are not listed are ignored. A value that gives no number writes the body's current
// setting back, and an unknown bodyType leaves the type as it is.
void setBodyProperty(physics::Body& body, const std::string& name, const Value& v) {
    if (name == "linearDamping") body.setLinearDamping(v.numberOr(body.linearDamping()));
    if (name == "angularDamping") body.setAngularDamping(v.numberOr(body.angularDamping()));
    if (name == "gravityScale") body.setGravityScale(v.numberOr(body.gravityScale()));
    if (name == "angularVelocity") body.setAngularVelocity(v.numberOr(body.angularVelocity()));
    if (name == "isFixedRotation") body.setFixedRotation(v.truthy());
    if (name == "isSensor") body.setSensor(v.truthy());
    if (name == "isAwake") body.setAwake(v.truthy());
    if (name == "bodyType") {
        const std::string type = v.stringOr("");
        if (type == "static") body.setType(physics::BodyType::Static);
        if (type == "dynamic") body.setType(physics::BodyType::Dynamic);
        if (type == "kinematic") body.setType(physics::BodyType::Kinematic);
    }
}

}  // namespace

void VXParticles::CreateParticleType(const std::string& name, const Value& properties) {
    if (types_.count(name)) {
        say("!!! Particles.CreateParticleType(): PARTICLE TYPE " + inQuotes(name) +
            " NOT CREATED - (ALREADY EXISTS)! NAME MUST BE UNIQUE.");
        return;
    }
    if (!properties.isTable()) {
        say("!!! Particles.CreateParticleType(): " + inQuotes(name) +
            " NOT CREATED - PLEASE SPECIFY A PROPERTIES TABLE AS PARAMETER!");
        return;
    }
    // Caller fields go on top of the defaults, including keys the defaults do not have. A "name"
    // key replaces only the record's field: the type is still found under the name argument.
    auto record = defaultParticleTypeRecord(name);
    properties.asTable()->forEach([&](const Value& k, const Value& v) { record->set(k, v); });
    auto type = std::make_shared<ParticleType>(name, record);
    // The type must be entered before PrepareParticleSettings runs, since that looks it up by
    // name.
    types_[name] = type;
    typeIndex_.push_back(name);
    PrepareParticleSettings(name);
    trace("--> Particles.CreateParticleType(): CREATED PARTICLE TYPE " + inQuotes(name) + ".");
}

void VXParticles::SetParticleProperty(const std::string& typeName, const std::string& field,
                                      const Value& value) {
    auto it = types_.find(typeName);
    if (it == types_.end()) {
        say("!!! Particles.SetParticleProperty(): COULD NOT FIND PARTICLE TYPE " + inQuotes(typeName));
        return;
    }
    // Nil is how an unknown field is recognised, which stops a misspelt name from silently adding
    // a key that nothing reads.
    if (it->second->record_->get(field).isNil()) {
        say("!!! Particles.SetParticleProperty(): YOU TRIED TO SET AN UNKNOWN PROPERTY: ");
        say(field);
        return;
    }
    it->second->record_->set(field, value);
    trace("--> Particles.SetParticleProperty(): SET " + typeName + "." + field + " (" + value.typeName() +
          ").");
    // Preparing everything again keeps the record and the prepared values in step. Without this
    // call the new value would sit in the record with no effect on particles.
    PrepareParticleSettings(typeName);
}

void VXParticles::PrepareParticleSettings(const std::string& name) {
    auto it = types_.find(name);
    if (it == types_.end()) {
        say("!!! Particles.PrepareParticleSettings(): PARTICLE TYPE " + inQuotes(name) + " NOT FOUND!");
        return;
    }
    // The result is assigned into the existing ParticleType, so particles that point to the type
    // read the new values from now on, not just those emitted later.
    it->second->prepared_ = prepareParticleType(it->second->record_);
}

void VXParticles::DeleteParticleType(const std::string& name) {
    auto it = types_.find(name);
    if (it == types_.end()) {
        say("!!! Particles.DeleteEmitter(): COULD NOT DELETE PARTICLE TYPE " + inQuotes(name) +
            " (NOT FOUND)");
        return;
    }
    // This copy of the pointer keeps the type alive to the end of the function, past the erase
    // from types_, and is what the particles are compared with.
    std::shared_ptr<ParticleType> type = it->second;
    // Emitters lose their settings for this type first, so that none still refers to it by name
    // once it is gone.
    for (const auto& emitterName : emitterIndex_) {
        ParticleEmitter* e = findEmitter(emitterName);
        if (!e || !e->settingsOf(name)) continue;
        trace("--> Particles.DeleteParticleType(): REMOVING " + inQuotes(name) + " FROM EMITTER " +
              inQuotes(emitterName));
        auto& v = e->settings_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const EmissionSettings& s) { return s.name == name; }),
                v.end());
    }
    typeIndex_.erase(std::remove(typeIndex_.begin(), typeIndex_.end(), name), typeIndex_.end());
    // Its living particles go with it: nothing is left that reads a type no longer there.
    {
        RemovalBatch batch(*this);
        for (auto& p : slots_)
            if (p.used && p.PType == type) removeParticle(p);
    }
    // The record can be shared through record(), so it is emptied as well as released: whoever
    // still holds it finds no fields.
    type->record_->clear();
    types_.erase(name);
    trace("--> Particles.DeleteParticleType(): DELETED PARTICLE TYPE " + inQuotes(name));
}

void VXParticles::UseSpriteAPI(SpriteFactory factory) {
    // An empty factory is refused and one set earlier stays in use.
    if (!factory) {
        say("--> Particles.UseSpriteAPI() - SPRITE API NOT FOUND!");
        return;
    }
    gSpriteAPI_ = std::move(factory);
    trace("--> Particles.UseSpriteAPI() - SPRITE API SET.");
}

// Picks one kind of object in a fixed order: sheet, text, sprite set, then image files. The first
// kind present decides alone, so if it cannot be built the result is null and no other kind is
// tried. Sprites are already playing when they are returned.
display::DisplayObjectRef VXParticles::makeParticleObject(Runtime& rt, const ParticleType& type) {
    const PreparedParticleType& T = type.prepared_;
    auto& random = rt.random();
    // Turns a draw that starts at 1 into a vector index. The list must not be empty, which is why
    // both uses are preceded by an empty() test.
    auto entry = [&](std::size_t n) {
        return static_cast<std::size_t>(random.range(1, static_cast<std::int64_t>(n)) - 1);
    };
    if (T.hasSheet) {
        if (T.animated) {
            if (!T.sheet) return nullptr;
            auto sprite = display::Sprite::create(T.sheet, T.sequences);
            if (sprite) sprite->play();
            return sprite;
        }
        if (T.frames.empty() || !T.sheet) return nullptr;
        const int frame = T.frames[entry(T.frames.size())];
        if (frame == 0) return nullptr;
        return display::Image::fromSheet(T.sheet, frame);
    }
    if (T.hasText) {
        auto text = display::Text::create(T.text, T.font, T.fontSize);
        text->setFillColor(T.textColor);
        return text;
    }
    if (!T.hasSpriteSet) {
        if (T.imagePaths.empty()) return nullptr;
        const auto& path = T.imagePaths[entry(T.imagePaths.size())];
        return display::Image::create(path, T.imageWidth, T.imageHeight);
    }
    if (!gSpriteAPI_) {
        const std::string rule(56, '-');
        say(rule);
        say("!!! Particles.Update(): SPRITE API NOT SET! USE UseSpriteAPI() TO SET A REFERENCE!");
        say(rule);
        return nullptr;
    }
    auto sprite = gSpriteAPI_(T.spriteSet);
    if (!sprite) return nullptr;
    // The sequence is chosen before play(), so the sprite starts in it. An empty name leaves the
    // choice to the sprite as the factory made it.
    if (!T.animSequence.empty()) sprite->setSequence(T.animSequence);
    sprite->play();
    return sprite;
}

// Needs p.object and the particle's speeds to be set already: the target wraps the object, and the
// body starts with those speeds.
void VXParticles::makePhysicsParticle(Runtime& rt, Particle& p) {
    const PreparedParticleType& T = p.PType->prepared_;
    auto target = std::make_shared<ParticleTarget>(p.object);
    std::shared_ptr<physics::Body> body;
    try {
        // The particle's physics fields are written only after this call succeeds, so a failure
        // leaves no half-made physics particle behind.
        body = rt.physics().addBody(target, T.bodyDef);
    } catch (const platform::LibraryError& e) {
        // The caller has not started the physics world: the particle stays a plain one.
        platform::log::error(e.what());
        return;
    }
    p.isPhysicsParticle = true;
    p.body = body;
    p.bodyTarget = target;
    // The body takes speeds per second, so the prepared values are scaled back: an xSpeed of 0.2
    // per millisecond becomes 200.
    body->setLinearVelocity(p.xSpeed * 1000, p.ySpeed * 1000);
    body->setAngularVelocity(T.rc * 1000);
    // The caller's properties come last and therefore win: an angularVelocity given here replaces
    // the one just taken from rotationChange.
    if (T.physicsProperties)
        T.physicsProperties->forEach([&](const Value& k, const Value& v) {
            if (k.isString()) setBodyProperty(*body, k.asString(), v);
        });
}

// Changes the direction of flight and keeps the speed, by measuring the length of the velocity and
// applying it to a new unit vector. A mode of 0 is not turned away here, so calling this at all
// means that random motion is wanted.
void VXParticles::randomMotion(Particle& p, const PreparedParticleType& T, double now, Runtime& rt) {
    auto& random = rt.random();
    const bool due = now - p.lastRandomMotion > T.randomMotionInterval;
    // A physics particle's velocity is read from its body, since collisions and gravity change it
    // there and not in xSpeed and ySpeed. It takes the stepwise turn whatever the mode.
    if (p.isPhysicsParticle) {
        if (!due) return;
        p.lastRandomMotion = now;
        // The turn is centred on zero: with an amount of 90 a draw of 0.75 gives -45 + 67.5, a
        // turn of 22.5 degrees. The turns add up, so the direction wanders.
        p.nextRandomDir += -T.randomMotionAmount / 2 + random.uniform() * T.randomMotionAmount;
        const auto v = p.body->linearVelocity();
        const double speed = std::hypot(v.x, v.y);
        const Unit u = unitOf(p.nextRandomDir);
        p.body->setLinearVelocity(u.x * speed, u.y * speed);
        return;
    }
    const double speed = std::hypot(p.xSpeed, p.ySpeed);
    // Mode 1 turns abruptly once per interval and flies straight in between.
    if (T.randomMotionMode == 1) {
        if (!due) return;
        p.lastRandomMotion = now;
        p.nextRandomDir += -T.randomMotionAmount / 2 + random.uniform() * T.randomMotionAmount;
        const Unit u = unitOf(p.nextRandomDir);
        p.xSpeed = u.x * speed;
        p.ySpeed = u.y * speed;
        return;
    }
    if (due) {
        p.lastRandomMotion = now;
        // The new goal is drawn around the current direction, not around the previous goal, so a
        // goal not yet reached does not push the next one further away.
        p.nextRandomDir =
            p.currRandomDir - T.randomMotionAmount / 2 + random.uniform() * T.randomMotionAmount;
    }
    // Each call closes an eighth of the gap, which bends the path smoothly: from 0 towards 40 the
    // direction goes to 5, then 9.375. The step depends on the number of calls, not on the time
    // between them.
    p.currRandomDir += (p.nextRandomDir - p.currRandomDir) / 8;
    const Unit u = unitOf(p.currRandomDir);
    p.xSpeed = u.x * speed;
    p.ySpeed = u.y * speed;
}

}  // namespace vxlibrary
