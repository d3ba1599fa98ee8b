#pragma once

// A posable figure made from skeleton data: its bones' local poses, its slots' colours and
// attachments, a skin, and the display group in which the attachment images are drawn (one image
// per attachment, made on first need through the image maker and kept; the slots' order is the
// drawing order).
//
// updateWorldTransform() turns the local poses into world transforms (parents first) and poses the
// images in the group's coordinates. A display object turns and scales but does not shear, so an
// image under a parent scaled unevenly and then turned keeps only the turn and the two scales.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Group.hpp"
#include "platform/skeleton/SkeletonData.hpp"

namespace platform::skeleton {

// Translation after turn after scale, as a display object's own matrix.
display::Matrix poseMatrix(double x, double y, double degrees, double sx, double sy);

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    display::Matrix world;  // bone to the group's coordinates
    void setToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    display::Color color;
    const AttachmentData* attachment = nullptr;
    // The images made so far, by attachment; only the current one shows.
    std::unordered_map<const AttachmentData*, display::DisplayObjectRef> images;
    display::DisplayObjectRef shown;
};

class Skeleton {
  public:
    // Makes the image of an attachment; nothing leaves the slot empty. Exceptions pass through
    // updateWorldTransform to its caller.
    using ImageMaker = std::function<display::DisplayObjectRef(const AttachmentData&)>;

    explicit Skeleton(SkeletonDataRef data);
    virtual ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonDataRef& data() const { return data_; }
    const display::GroupRef& group() const { return group_; }

    void setImageMaker(ImageMaker maker) { maker_ = std::move(maker); }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // A skin of the data (before any is set, the default skin alone serves); false, with nothing
    // changed, for an unknown name. Attachments shown from the old skin are looked up again in the
    // new one.
    bool setSkin(const std::string& name);
    const SkinData* skin() const { return skin_; }
    // The attachment of a slot under a key: the skin's, else the default skin's.
    const AttachmentData* attachment(int slot, const std::string& key) const;
    // Nothing empties the slot; false when no skin has the key (the slot keeps what it shows).
    bool setAttachment(int slot, const std::optional<std::string>& key);

    void updateWorldTransform();

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

  private:
    void poseImage(Slot& slot, std::size_t slotIndex);

    SkeletonDataRef data_;
    display::GroupRef group_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const SkinData* skin_ = nullptr;
    ImageMaker maker_;
};

}  // namespace platform::skeleton
