/*
 * Keeps the live pose of a figure and turns it into images placed in a display group. Construction
 * starts from the setup pose; callers then change bones, slots or the skin, and the images follow
 * only when updateWorldTransform runs. That call finishes the bones before it poses the slots,
 * since an image is placed from its bone's world matrix. Slots point at attachments inside the
 * skeleton data, which data_ keeps alive.
 */
#include "platform/skeleton/Skeleton.hpp"

#include <cmath>
#include <numbers>

#include "platform/LibraryError.hpp"

namespace platform::skeleton {

display::Matrix poseMatrix(double x, double y, double degrees, double sx, double sy) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double cs = degrees == 0 ? 1 : std::cos(r), sn = degrees == 0 ? 0 : std::sin(r);
    // The first pair is where the x axis goes, the second where the y axis goes: at 90 degrees
    // with scales 2 and 3 they are about (0, 2) and (-3, 0).
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(SkeletonDataRef data) : data_(std::move(data)), group_(display::Group::create()) {
    if (!data_) raise("Skeleton", "new", "no skeleton data");
    bones_.resize(data_->bones.size());
    // Bones and slots keep the data's indices, so a parent or slot number from the data can be
    // used here unchanged.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    // Must come after the loops above, because the setup pose is read through each bone's and
    // slot's data pointer.
    setToSetupPose();
}

Skeleton::~Skeleton() = default;

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        // The key is looked up through the current skin, so a reset keeps the skin; a key found in
        // no skin leaves the slot empty.
        s.attachment = s.data->attachment ? attachment(static_cast<int>(i), *s.data->attachment) : nullptr;
    }
}

bool Skeleton::setSkin(const std::string& name) {
    const SkinData* skin = data_->findSkin(name);
    if (!skin) return false;
    // Set before the loop, because attachment() searches skin_. A shown key that neither the new
    // nor the default skin has empties its slot.
    skin_ = skin;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (const AttachmentData* shown = slots_[i].attachment)
            slots_[i].attachment = attachment(static_cast<int>(i), shown->key);
    return true;
}

const AttachmentData* Skeleton::attachment(int slot, const std::string& key) const {
    if (skin_)
        if (const AttachmentData* a = skin_->find(slot, key)) return a;
    const SkinData* fallback = data_->defaultSkin();
    // When the default skin is the current one it has just been searched, so it is not tried
    // twice.
    return fallback && fallback != skin_ ? fallback->find(slot, key) : nullptr;
}

bool Skeleton::setAttachment(int slot, const std::optional<std::string>& key) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return false;
    if (!key) {
        slots_[static_cast<std::size_t>(slot)].attachment = nullptr;
        return true;
    }
    const AttachmentData* a = attachment(slot, *key);
    if (!a) return false;
    slots_[static_cast<std::size_t>(slot)].attachment = a;
    return true;
}

Bone* Skeleton::findBone(std::string_view name) {
    const int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
    const int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void Skeleton::updateWorldTransform() {
    // One pass is enough only while parents stand before their children, as the reader orders
    // them; otherwise a child would use its parent's matrix from the call before.
    for (auto& b : bones_) {
        const display::Matrix local = poseMatrix(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        b.world = b.parent < 0 ? local : bones_[static_cast<std::size_t>(b.parent)].world * local;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) poseImage(slots_[i], i);
}

void Skeleton::poseImage(Slot& slot, std::size_t slotIndex) {
    display::DisplayObjectRef image;
    if (const AttachmentData* a = slot.attachment) {
        // Images are kept by attachment, not by key, so the same key in two skins has an image for
        // each.
        auto it = slot.images.find(a);
        if (it != slot.images.end()) {
            image = it->second;
        } else {
            image = maker_ ? maker_(*a) : nullptr;
            slot.images.emplace(a, image);  // a failed image is not asked for again
            if (image) {
                // Above the images of every earlier slot, below those of the later ones.
                std::size_t position = 0;
                // Hidden images stay in the group and count too: with two images in slot 0 and one
                // in slot 1, the first image of slot 2 goes in at position 3.
                for (std::size_t s = 0; s < slotIndex; ++s)
                    for (const auto& [key, img] : slots_[s].images)
                        if (img && img->parent() == group_) ++position;
                // The new image is already in the map, so it has to be left out of its own count.
                for (const auto& [key, img] : slot.images)
                    if (img && img != image && img->parent() == group_) ++position;
                group_->insert(position, image);
            }
        }
    }
    if (slot.shown && slot.shown != image) slot.shown->setVisible(false);
    slot.shown = image;
    if (!image) return;
    const AttachmentData& a = *slot.attachment;
    const double w = image->width(), h = image->height();
    // Stretches the image to the size the data states: width 50 for an image 100 wide gives 0.5. A
    // zero size on either side gives 1 and avoids a division by zero.
    const double sx = a.scaleX * (a.width > 0 && w > 0 ? a.width / w : 1);
    const double sy = a.scaleY * (a.height > 0 && h > 0 ? a.height / h : 1);
    const display::Matrix m =
        bones_[static_cast<std::size_t>(slot.data->bone)].world * poseMatrix(a.x, a.y, a.rotation, sx, sy);
    double xScale = std::hypot(m.a, m.b);
    // The determinant carries the sign of a mirroring: scales 2 and -3 give -6 / 2 = -3. With no x
    // scale there is no direction to measure, so the rotation is set to 0.
    double yScale = xScale > 0 ? m.determinant() / xScale : std::hypot(m.c, m.d);
    double rotation = xScale > 0 ? std::atan2(m.b, m.a) * 180.0 / std::numbers::pi : 0;
    // A mirrored image stays unturned with a negative x scale, and a turn left by rounding is none,
    // so that the renderer keeps its quicker path for pictures that are not turned.
    if (std::abs(rotation) > 90) {
        // An x scale of -1 is first read as a half turn with scales 1 and -1; this makes it no
        // turn with scales -1 and 1, which is the same matrix.
        rotation += rotation > 0 ? -180 : 180;
        xScale = -xScale;
        yScale = -yScale;
    }
    if (std::abs(rotation) < 1e-9) rotation = 0;
    image->setPosition(m.tx, m.ty);
    image->setRotation(rotation);
    image->setScale(xScale, yScale);
    const auto& sc = slot.color;
    const auto& ac = a.color;
    image->setFillColor(display::Color::rgba(sc.r * ac.r / 255, sc.g * ac.g / 255, sc.b * ac.b / 255, 255));
    // Opacity goes here and not into the fill colour, which stays at 255: slot 128 and attachment
    // 255 give about 0.5.
    image->setAlpha(sc.a * ac.a / (255.0 * 255.0));
    image->setVisible(true);
}

}  // namespace platform::skeleton
