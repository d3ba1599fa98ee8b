#pragma once

// What a skeleton document holds once read: bones, slots, skins of image attachments, events and
// animations (docs/SKELETON.md describes the JSON form). Read-only after reading and shared by every
// skeleton made from it; skeletons keep pointers into it, so it must outlive them (they hold it).
//
// Coordinates are those of the display list: x to the right, y downwards, angles in degrees
// clockwise. Every length and position is already multiplied by the reader's scale.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/Geometry.hpp"

namespace platform::skeleton {

struct BoneData {
    std::string name;
    int parent = -1;  // an earlier bone (the reader orders parents first), -1 for a root
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::optional<std::string> attachment;  // the attachment key shown in the setup pose
    display::Color color;
};

// An image placed on its slot's bone: centred at (x, y) of the bone, turned and scaled there, and
// sized to width x height (0: the image's own size).
struct AttachmentData {
    std::string key;   // the name the slot and timelines use
    std::string name;  // the picture's name, for the image maker (the key unless given)
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    display::Color color;
};

struct SkinData {
    std::string name;
    // (slot index, attachment key) to attachment.
    std::map<std::pair<int, std::string>, AttachmentData, std::less<>> attachments;
    const AttachmentData* find(int slot, const std::string& key) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

// How a value goes from one key to the next: straight, held until the next key, or along a cubic
// curve through (0, 0), (cx1, cy1), (cx2, cy2), (1, 1) in the span's time and value fractions.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    double cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The value fraction at a time fraction t in [0, 1].
    double at(double t) const;
};

struct RotateKey {
    double time = 0, angle = 0;
    Curve curve;
};
struct PairKey {  // translate (x, y added) and scale (x, y multiplied)
    double time = 0, x = 0, y = 0;
    Curve curve;
};
struct ColorKey {
    double time = 0;
    display::Color color;
    Curve curve;
};
struct AttachmentKey {
    double time = 0;
    std::optional<std::string> key;  // nothing: the slot shows nothing
};
struct EventKey {
    double time = 0;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

struct BoneTimelines {
    int bone = 0;
    std::vector<RotateKey> rotate;
    std::vector<PairKey> translate, scale;
};
struct SlotTimelines {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct AnimationData {
    std::string name;
    double duration = 0;  // the last key's time
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<EventKey> events;  // in time order
};

class SkeletonData {
  public:
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // in draw order, the first lowest
    std::vector<SkinData> skins;  // "default" first when the document has one
    std::vector<EventData> events;
    std::vector<AnimationData> animations;

    int findBone(std::string_view name) const;  // -1 when absent
    int findSlot(std::string_view name) const;
    const SkinData* findSkin(std::string_view name) const;
    const SkinData* defaultSkin() const { return findSkin("default"); }
    const AnimationData* findAnimation(std::string_view name) const;
    int findEvent(std::string_view name) const;
};

using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

// The document's text read at a scale. An error names what is wrong and where (by bone, slot,
// skin, animation); nothing is returned with it.
struct ReadResult {
    SkeletonDataRef data;
    std::string error;
    bool ok() const { return data != nullptr; }
};
[[nodiscard]] ReadResult readSkeletonJson(std::string_view text, double scale = 1);
// The same for a file; an unreadable file is an error too.
[[nodiscard]] ReadResult readSkeletonFile(const std::filesystem::path& file, double scale = 1);

}  // namespace platform::skeleton
