/*
 * Reads a skeleton document from JSON into data that refers to bones, slots and events by index,
 * and gives look-ups by name and curve evaluation on the result. The text is decoded first; Reader
 * then goes through the sections in a fixed order, since later ones resolve names against earlier
 * ones. Small helpers check each value and throw ReadError with the place in the document.
 * readSkeletonJson turns that into an error message, so a caller gets either a complete skeleton
 * or null with a reason.
 */
#include "platform/skeleton/SkeletonData.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Value.hpp"

namespace platform::skeleton {

// ---------------------------------------------------------------- look-ups

const AttachmentData* SkinData::find(int slot, const std::string& key) const {
    auto it = attachments.find(std::make_pair(slot, key));
    return it == attachments.end() ? nullptr : &it->second;
}

namespace {
// Searches from the front and returns the first match, or -1, so the cost grows with the list;
// code that needs a name often does better to keep the index.
template <class V>
int indexByName(const V& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SkeletonData::findBone(std::string_view n) const {
    return indexByName(bones, n);
}
int SkeletonData::findSlot(std::string_view n) const {
    return indexByName(slots, n);
}
int SkeletonData::findEvent(std::string_view n) const {
    return indexByName(events, n);
}
// The pointer leads into the skins vector, so it holds only as long as the data lives and the
// vector is not changed.
const SkinData* SkeletonData::findSkin(std::string_view n) const {
    int i = indexByName(skins, n);
    return i < 0 ? nullptr : &skins[static_cast<std::size_t>(i)];
}
const AnimationData* SkeletonData::findAnimation(std::string_view n) const {
    int i = indexByName(animations, n);
    return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------- curves

double Curve::at(double t) const {
    // Times outside the span take the value at its nearer end.
    t = std::clamp(t, 0.0, 1.0);
    switch (type) {
        case Type::Linear:
            return t;
        case Type::Stepped:
            // Holds the earlier key's value for the whole span and jumps at its end: 0.99 gives 0,
            // 1 gives 1.
            return t >= 1 ? 1 : 0;
        case Type::Bezier:
            break;
    }
    // x(u) rises from 0 to 1 because the reader keeps cx1 and cx2 inside [0, 1]; bisection finds u.
    auto bez = [](double p1, double p2, double u) {
        // The end points are fixed at 0 and 1, so only the two handles are passed: p1 = 0, p2 = 1
        // at u = 0.5 gives 0 + 0.375 + 0.125 = 0.5.
        const double v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    double lo = 0, hi = 1, u = t;
    // Forty halvings narrow u to about 1e-12; the fixed count means the loop ends whatever the
    // handles are.
    for (int i = 0; i < 40; ++i) {
        u = (lo + hi) / 2;
        if (bez(cx1, cx2, u) < t)
            lo = u;
        else
            hi = u;
    }
    // The y handles are not bounded, so the result may leave [0, 1]: handles (0, 1.5, 1, 1.5) at t
    // = 0.5 give u = 0.5 and a value of 1.25.
    return bez(cy1, cy2, (lo + hi) / 2);
}

// ---------------------------------------------------------------- the reader

namespace {

// A type of its own, so that readSkeletonJson catches faults in the document and lets other
// exceptions through.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, which is why curve() can end in a call to it without returning a value. A message
// reads like: slot 'hand': unknown bone 'arm'.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ReadError(where + ": " + what);
}

std::string inQuotes(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Only an absent key gets the fallback; a value of the wrong type, an infinity or a NaN fails
// rather than being replaced quietly.
double number(const TableRef& t, const char* key, double fallback, const std::string& where) {
    Value v = t->get(key);
    if (v.isNil()) return fallback;
    if (!v.isNumber() || !std::isfinite(v.asNumber()))
        fail(where, std::string("'") + key + "' is not a number");
    return v.asNumber();
}

// For required names: an absent key reads as nil and fails like any other value that is not a
// string, and so does an empty string.
std::string text(const TableRef& t, const char* key, const std::string& where) {
    Value v = t->get(key);
    if (!v.isString() || v.asString().empty()) fail(where, std::string("'") + key + "' is not a name");
    return v.asString();
}

// Unlike text(), this accepts an empty string and tells it apart from an absent key, which gives
// no value.
std::optional<std::string> optionalText(const TableRef& t, const char* key, const std::string& where) {
    Value v = t->get(key);
    if (v.isNil()) return std::nullopt;
    if (!v.isString()) fail(where, std::string("'") + key + "' is not a name");
    return v.asString();
}

// Lists and objects are both tables, so this does not tell them apart; forEachListed and
// forEachNamed do.
TableRef table(const Value& v, const std::string& where) {
    if (!v.isTable()) fail(where, "expected an object or a list");
    return v.asTable();
}

TableRef optionalTable(const TableRef& t, const char* key, const std::string& where) {
    Value v = t->get(key);
    // An absent section becomes an empty table, so the caller's loop simply runs no times.
    if (v.isNil()) return Table::make();
    return table(v, where + " '" + key + "'");
}

display::Color color(const TableRef& t, const char* key, const std::string& where) {
    Value v = t->get(key);
    if (v.isNil()) return {};
    if (!v.isTable()) fail(where, std::string("'") + key + "' is not a colour");
    const auto& list = v.asTable();
    if (!list->isPureList() || (list->length() != 3 && list->length() != 4))
        fail(where, std::string("'") + key + "' is not a list of three or four channels");
    // Channels start at 255, so a list of three gives an opaque colour.
    double c[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < list->length(); ++i) {
        // Table lists count from 1, the array from 0.
        Value channel = list->at(static_cast<std::int64_t>(i + 1));
        if (!channel.isNumber() || !std::isfinite(channel.asNumber()))
            fail(where, std::string("'") + key + "' has a channel that is not a number");
        c[i] = channel.asNumber();
    }
    return display::Color::rgba(c[0], c[1], c[2], c[3]);
}

// Names are the object's keys in the document's order.
template <class F>
void forEachNamed(const TableRef& t, const std::string& where, F&& f) {
    // Entries in the list part have numbers for keys, not names, so a table with any is refused.
    // An empty table passes and f is not called.
    if (!t->listPart().empty()) fail(where, "expected an object of names");
    for (const Value& key : t->keys()) {
        if (!key.isString()) fail(where, "expected an object of names");
        f(key.asString(), t->get(key));
    }
}

// Nil counts as an empty list, so a caller that needs entries must check afterwards, as readBones
// does. f gets an index from 0, though the table is read from 1.
template <class F>
void forEachListed(const Value& v, const std::string& where, F&& f) {
    if (v.isNil()) return;
    TableRef t = table(v, where);
    if (!t->isPureList()) fail(where, "expected a list");
    for (std::size_t i = 0; i < t->length(); ++i) f(i, t->at(static_cast<std::int64_t>(i + 1)));
}

Curve curve(const TableRef& key, const std::string& where) {
    Value v = key->get("curve");
    Curve c;
    // A key without a curve is linear, which is the state a new Curve is returned in here.
    if (v.isNil() || (v.isString() && v.asString() == "linear")) return c;
    if (v.isString() && v.asString() == "stepped") {
        c.type = Curve::Type::Stepped;
        return c;
    }
    if (v.isTable() && v.asTable()->isPureList() && v.asTable()->length() == 4) {
        double h[4];
        for (int i = 0; i < 4; ++i) {
            Value n = v.asTable()->at(i + 1);
            if (!n.isNumber() || !std::isfinite(n.asNumber())) fail(where, "a curve handle is not a number");
            h[i] = n.asNumber();
        }
        c.type = Curve::Type::Bezier;
        // Handles beyond the key's span would make the curve go back in time.
        c.cx1 = std::clamp(h[0], 0.0, 1.0);
        // The y handles are kept as given, so a value can overshoot its next key before it settles
        // there.
        c.cy1 = h[1];
        c.cx2 = std::clamp(h[2], 0.0, 1.0);
        c.cy2 = h[3];
        return c;
    }
    fail(where, "'curve' is not \"linear\", \"stepped\" or four numbers");
}

// Keeps each timeline's times from falling; equal times are allowed. The caller passes 0 for the
// first key and the last time read after that. Messages count from 1: index 2 at 0.5 after a key
// at 0.8 gives "key 3 comes before key 2 in time".
double keyTime(const TableRef& key, double previous, std::size_t index, const std::string& where) {
    const double t = number(key, "time", 0, where);
    if (t < 0) fail(where, "key " + std::to_string(index + 1) + " has a negative time");
    if (t < previous)
        fail(where,
             "key " + std::to_string(index + 1) + " comes before key " + std::to_string(index) + " in time");
    return t;
}

// Holds the scale and the skeleton being filled during one read. The methods fill data_ in place,
// and a failure leaves by exception, so none of them returns a status.
class Reader {
  public:
    explicit Reader(double scale) : scale_(scale) {}

    SkeletonDataRef read(const TableRef& root) {
        auto data = std::make_shared<SkeletonData>();
        // A plain pointer for the methods below; the shared pointer in this function owns the
        // skeleton.
        data_ = data.get();
        if (Value info = root->get("skeleton"); !info.isNil())
            data->name = optionalText(table(info, "skeleton"), "name", "skeleton").value_or("");
        // The order matters: slots look up bones, skins look up slots, and animations look up
        // bones, slots and events. Moved earlier, a section would fail on names that are not read
        // yet.
        readBones(root->get("bones"));
        readSlots(root->get("slots"));
        readSkins(optionalTable(root, "skins", "document"));
        readEvents(optionalTable(root, "events", "document"));
        readAnimations(optionalTable(root, "animations", "document"));
        return data;
    }

  private:
    // Works in two steps: it collects the bones with their parents' names, then places them so
    // that a parent's index is lower than its children's. Skeleton::updateWorldTransform depends
    // on that order.
    void readBones(const Value& v) {
        struct Raw {
            BoneData bone;
            std::optional<std::string> parent;
        };
        std::vector<Raw> raw;
        forEachListed(v, "bones", [&](std::size_t i, const Value& item) {
            const std::string where = "bone " + std::to_string(i + 1);
            TableRef b = table(item, where);
            Raw r;
            r.bone.name = text(b, "name", where);
            const std::string at = "bone " + inQuotes(r.bone.name);
            // Parents, slots and timelines find a bone by name, so a second bone of the same name
            // could never be reached.
            for (const auto& other : raw)
                if (other.bone.name == r.bone.name) fail(at, "named twice");
            r.parent = optionalText(b, "parent", at);
            // The document's scale applies to positions and lengths only; rotation and the bone's
            // own scales do not depend on the unit.
            r.bone.x = number(b, "x", 0, at) * scale_;
            r.bone.y = number(b, "y", 0, at) * scale_;
            r.bone.length = number(b, "length", 0, at) * scale_;
            r.bone.rotation = number(b, "rotation", 0, at);
            r.bone.scaleX = number(b, "scaleX", 1, at);
            r.bone.scaleY = number(b, "scaleY", 1, at);
            raw.push_back(std::move(r));
        });
        if (raw.empty()) fail("bones", "the skeleton has no bone");
        // With unknown parents ruled out here, a bone that the loop below cannot place can only be
        // held up by a cycle.
        for (const auto& r : raw)
            if (r.parent &&
                std::none_of(raw.begin(), raw.end(), [&](const Raw& o) { return o.bone.name == *r.parent; }))
                fail("bone " + inQuotes(r.bone.name), "unknown parent " + inQuotes(*r.parent));
        // Parents first, whatever order the document lists them in; what cannot be placed is a cycle.
        std::vector<bool> placed(raw.size(), false);
        // Each round places the bones whose parent is already placed. Listed as hand (under arm),
        // arm (under root), root, it takes three rounds and gives root, arm, hand; listed parents
        // first, one round does.
        while (data_->bones.size() < raw.size()) {
            bool progress = false;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (placed[i]) continue;
                int parent = -1;
                if (raw[i].parent) {
                    // The search covers the bones placed so far, so the index is that of the final
                    // order and not of the document's.
                    parent = data_->findBone(*raw[i].parent);
                    if (parent < 0) continue;
                }
                BoneData bone = raw[i].bone;
                bone.parent = parent;
                data_->bones.push_back(std::move(bone));
                placed[i] = progress = true;
            }
            // A bone that names itself as parent ends here too, and bones that hang below a cycle
            // are listed along with it.
            if (!progress) {
                std::string names;
                for (std::size_t i = 0; i < raw.size(); ++i)
                    if (!placed[i]) names += (names.empty() ? "" : ", ") + inQuotes(raw[i].bone.name);
                fail("bones " + names, "their parents form a cycle");
            }
        }
    }

    // Slots stay in the document's order, because that is the drawing order.
    void readSlots(const Value& v) {
        forEachListed(v, "slots", [&](std::size_t i, const Value& item) {
            const std::string where = "slot " + std::to_string(i + 1);
            TableRef s = table(item, where);
            SlotData slot;
            slot.name = text(s, "name", where);
            const std::string at = "slot " + inQuotes(slot.name);
            if (data_->findSlot(slot.name) >= 0) fail(at, "named twice");
            const std::string bone = text(s, "bone", at);
            slot.bone = data_->findBone(bone);
            if (slot.bone < 0) fail(at, "unknown bone " + inQuotes(bone));
            // Kept as a key without a check, since the skins are read later; the skeleton looks it
            // up when it takes the setup pose.
            slot.attachment = optionalText(s, "attachment", at);
            slot.color = color(s, "color", at);
            data_->slots.push_back(std::move(slot));
        });
    }

    // Three levels of names: skin, slot, attachment key. The slot's name becomes an index, so an
    // attachment is found by the pair of slot index and key.
    void readSkins(const TableRef& skins) {
        forEachNamed(skins, "skins", [&](const std::string& name, const Value& v) {
            SkinData skin;
            skin.name = name;
            const std::string at = "skin " + inQuotes(name);
            forEachNamed(table(v, at), at, [&](const std::string& slotName, const Value& slotValue) {
                const int slot = data_->findSlot(slotName);
                if (slot < 0) fail(at, "unknown slot " + inQuotes(slotName));
                const std::string slotAt = at + ", slot " + inQuotes(slotName);
                forEachNamed(table(slotValue, slotAt), slotAt, [&](const std::string& key, const Value& a) {
                    const std::string where = slotAt + ", attachment " + inQuotes(key);
                    TableRef t = table(a, where);
                    AttachmentData att;
                    att.key = key;
                    // The key is what slots and timelines ask for; the name may differ from it,
                    // and is the key itself when left out.
                    att.name = optionalText(t, "name", where).value_or(key);
                    att.x = number(t, "x", 0, where) * scale_;
                    att.y = number(t, "y", 0, where) * scale_;
                    att.width = number(t, "width", 0, where) * scale_;
                    att.height = number(t, "height", 0, where) * scale_;
                    // Zero is allowed and means no stated size: the skeleton then leaves the image
                    // at its own size.
                    if (att.width < 0 || att.height < 0) fail(where, "a negative size");
                    att.rotation = number(t, "rotation", 0, where);
                    att.scaleX = number(t, "scaleX", 1, where);
                    att.scaleY = number(t, "scaleY", 1, where);
                    att.color = color(t, "color", where);
                    // The slot is part of the map's key, so two slots can use the same attachment
                    // key for different attachments.
                    skin.attachments.emplace(std::make_pair(slot, key), std::move(att));
                });
            });
            data_->skins.push_back(std::move(skin));
        });
        // The fallback skin first, so that it is found at once.
        std::stable_partition(data_->skins.begin(), data_->skins.end(),
                              [](const SkinData& s) { return s.name == "default"; });
    }

    // The values read here are defaults, which a key in an animation's event timeline can replace
    // one by one.
    void readEvents(const TableRef& events) {
        forEachNamed(events, "events", [&](const std::string& name, const Value& v) {
            const std::string at = "event " + inQuotes(name);
            TableRef t = table(v, at);
            EventData e;
            e.name = name;
            e.intValue = integer(t, "int", 0, at);
            e.floatValue = number(t, "float", 0, at);
            e.stringValue = optionalText(t, "string", at).value_or("");
            data_->events.push_back(std::move(e));
        });
    }

    static int integer(const TableRef& t, const char* key, int fallback, const std::string& where) {
        const double n = number(t, key, fallback, where);
        // The limit of 2e9 lies inside the range of a 32-bit int (about 2.147e9), so the cast
        // below cannot overflow. 2.5 fails because its floor is 2.
        if (n != std::floor(n) || std::fabs(n) > 2e9)
            fail(where, std::string("'") + key + "' is not a whole number");
        return static_cast<int>(n);
    }

    // Turns each animation's names into indices and its lists into timelines. An unknown bone,
    // slot or event fails the whole read, so code that plays an animation can use the indices
    // without checking them.
    void readAnimations(const TableRef& animations) {
        forEachNamed(animations, "animations", [&](const std::string& name, const Value& v) {
            const std::string at = "animation " + inQuotes(name);
            TableRef t = table(v, at);
            AnimationData anim;
            anim.name = name;
            forEachNamed(
                optionalTable(t, "bones", at), at, [&](const std::string& boneName, const Value& bv) {
                    BoneTimelines tl;
                    tl.bone = data_->findBone(boneName);
                    if (tl.bone < 0) fail(at, "unknown bone " + inQuotes(boneName));
                    const std::string boneAt = at + ", bone " + inQuotes(boneName);
                    TableRef b = table(bv, boneAt);
                    // Starts at 0 for each bone, so key times are compared within one timeline
                    // only.
                    double last = 0;
                    forEachListed(b->get("rotate"), boneAt + " rotate", [&](std::size_t i, const Value& kv) {
                        const std::string where = boneAt + " rotate";
                        TableRef k = table(kv, where);
                        RotateKey key;
                        key.time = keyTime(k, last, i, where);
                        last = key.time;
                        key.angle = number(k, "angle", 0, where);
                        key.curve = curve(k, where);
                        tl.rotate.push_back(key);
                    });
                    // Offsets are in the document's unit and take the scale, with 0 for a missing
                    // coordinate; scale keys are factors, so they default to 1 and are not scaled.
                    tl.translate = pairKeys(b->get("translate"), boneAt + " translate", 0, scale_);
                    tl.scale = pairKeys(b->get("scale"), boneAt + " scale", 1, 1);
                    anim.bones.push_back(std::move(tl));
                });
            forEachNamed(
                optionalTable(t, "slots", at), at, [&](const std::string& slotName, const Value& sv) {
                    SlotTimelines tl;
                    tl.slot = data_->findSlot(slotName);
                    if (tl.slot < 0) fail(at, "unknown slot " + inQuotes(slotName));
                    const std::string slotAt = at + ", slot " + inQuotes(slotName);
                    TableRef s = table(sv, slotAt);
                    double last = 0;
                    forEachListed(s->get("attachment"), slotAt + " attachment",
                                  [&](std::size_t i, const Value& kv) {
                                      const std::string where = slotAt + " attachment";
                                      TableRef k = table(kv, where);
                                      AttachmentKey key;
                                      key.time = keyTime(k, last, i, where);
                                      last = key.time;
                                      // A key without a name stores no value, which is what
                                      // Skeleton::setAttachment takes to empty a slot.
                                      key.key = optionalText(k, "name", where);
                                      tl.attachment.push_back(std::move(key));
                                  });
                    // The colour keys have an order of their own: without this, an attachment key
                    // at 2 would make a colour key at 0 fail.
                    last = 0;
                    forEachListed(s->get("color"), slotAt + " color", [&](std::size_t i, const Value& kv) {
                        const std::string where = slotAt + " color";
                        TableRef k = table(kv, where);
                        ColorKey key;
                        key.time = keyTime(k, last, i, where);
                        last = key.time;
                        key.color = color(k, "color", where);
                        key.curve = curve(k, where);
                        tl.color.push_back(key);
                    });
                    anim.slots.push_back(std::move(tl));
                });
            double last = 0;
            forEachListed(t->get("events"), at + " events", [&](std::size_t i, const Value& kv) {
                const std::string where = at + " events";
                TableRef k = table(kv, where);
                EventKey key;
                key.time = keyTime(k, last, i, where);
                last = key.time;
                const std::string eventName = text(k, "name", where);
                key.event = data_->findEvent(eventName);
                if (key.event < 0) fail(where, "unknown event " + inQuotes(eventName));
                // The event's own values fill what the key leaves out: with a default int of 5, a
                // key without one gives 5 and a key with 7 gives 7.
                const EventData& e = data_->events[static_cast<std::size_t>(key.event)];
                key.intValue = integer(k, "int", e.intValue, where);
                key.floatValue = number(k, "float", e.floatValue, where);
                key.stringValue = optionalText(k, "string", where).value_or(e.stringValue);
                anim.events.push_back(std::move(key));
            });
            // Computed once all timelines are filled, since it looks at the last key of each.
            anim.duration = duration(anim);
            data_->animations.push_back(std::move(anim));
        });
    }

    // Shared by translate and scale timelines. The fallback is multiplied by the scale as well, so
    // it is meant in the document's unit.
    std::vector<PairKey> pairKeys(const Value& v, const std::string& where, double fallback, double scale) {
        std::vector<PairKey> keys;
        double last = 0;
        forEachListed(v, where, [&](std::size_t i, const Value& kv) {
            TableRef k = table(kv, where);
            PairKey key;
            key.time = keyTime(k, last, i, where);
            last = key.time;
            key.x = number(k, "x", fallback, where) * scale;
            key.y = number(k, "y", fallback, where) * scale;
            key.curve = curve(k, where);
            keys.push_back(key);
        });
        return keys;
    }

    // The time of the latest key of all. keyTime keeps times from falling, so the last key of each
    // timeline is enough: rotation ending at 1 and an event at 1.5 give 1.5. No keys give 0.
    static double duration(const AnimationData& a) {
        double d = 0;
        auto last = [&d](const auto& keys) {
            if (!keys.empty()) d = std::max(d, keys.back().time);
        };
        for (const auto& b : a.bones) {
            last(b.rotate);
            last(b.translate);
            last(b.scale);
        }
        for (const auto& s : a.slots) {
            last(s.attachment);
            last(s.color);
        }
        last(a.events);
        return d;
    }

    double scale_;
    // Set by read() and not owned; the methods that use it may only run from there.
    SkeletonData* data_ = nullptr;
};

}  // namespace

// On success the message is empty; on failure the skeleton is null and the message says why.
ReadResult readSkeletonJson(std::string_view text, double scale) {
    // The finite test comes first because a NaN would pass the comparison with 0.
    if (!std::isfinite(scale) || scale <= 0) return {nullptr, "the scale is not a positive number"};
    auto decoded = json::decode(text);
    if (!decoded.ok()) return {nullptr, decoded.error};
    // A document with list entries is refused here; an empty object gets through and fails later
    // for having no bone.
    if (!decoded.value.isTable() || !decoded.value.asTable()->listPart().empty())
        return {nullptr, "the document is not an object"};
    // A failure part of the way through drops the half-filled skeleton with the exception, so the
    // caller never receives one.
    try {
        return {Reader(scale).read(decoded.value.asTable()), ""};
    } catch (const ReadError& e) {
        return {nullptr, e.what()};
    }
}

ReadResult readSkeletonFile(const std::filesystem::path& file, double scale) {
    auto content = Files::read(file);
    if (!content) return {nullptr, "the file cannot be read"};
    return readSkeletonJson(*content, scale);
}

}  // namespace platform::skeleton
