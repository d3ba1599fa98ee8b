/*
 * Builds a sky, an optional tiled floor and a layer of drifting clouds, sized from the screen
 * globals or from 320 by 480 defaults. MinigamesCloudLayer runs on two timers: one adds a cloud,
 * the other moves the clouds and drops those that have left on the right. Both work on the same
 * cloud list, and stopping them freezes the scene as it stands.
 */
#include "Screens/MinigamesBackground.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::Value;
using platform::display::ReferencePoint;

namespace {

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

double random() {
    return platform::Runtime::current().random().uniform();
}

vxlibrary::ImageParams cloudFrame() {
    const std::string folder = vxlibrary::global("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.");
    return {
        .name = "cloud", .imageSheet = folder + "Minigames-sheet.png", .sheetInfo = path + "Minigames-sheet"};
}

}  // namespace

std::shared_ptr<MinigamesCloudLayer> MinigamesCloudLayer::create() {
    auto layer = std::make_shared<MinigamesCloudLayer>();
    layer->addCloud(true);
    layer->addCloud(true);
    // The callbacks hold the layer weakly, because the timers belong to it: a shared pointer in
    // them would let the layer keep itself alive.
    std::weak_ptr<MinigamesCloudLayer> weak = layer;
    layer->startTimer(
        kAddPeriod,
        [weak](const vxlibrary::TimerEvent&) {
            if (auto l = weak.lock()) l->addCloud(false);
        },
        0);
    layer->startTimer(
        kMovePeriod,
        [weak](const vxlibrary::TimerEvent& e) {
            if (auto l = weak.lock()) l->move(e.time);
        },
        0);
    return layer;
}

void MinigamesCloudLayer::addCloud(bool insideVisibleArea) {
    // Two clouds in a row never take the same slot.
    auto& rt = platform::Runtime::current();
    // The draw counts from 1, hence the - 1 for the index. The list is never empty here: it starts
    // with three slots and is refilled with two, so slot 2 leaves {1, 3}.
    const int slot = availableClouds_[static_cast<std::size_t>(
        rt.random().range(1, static_cast<std::int64_t>(availableClouds_.size())) - 1)];
    lastSlot_ = slot;
    availableClouds_.clear();
    for (int s = 1; s <= kSlots; ++s)
        if (s != slot) availableClouds_.push_back(s);

    auto image = vxlibrary::VXStyle::current()->newImage(cloudFrame());
    const double speed = 0.002 + random() * 0.025;
    const double sw = screen("screenWidth", 320), sh = screen("screenHeight", 480);
    const double left = screen("screenLeft", 0);
    // An image's x is its centre. With a 320 wide screen, left 0 and a 100 wide image, a cloud
    // inside starts between 50 and 270, and a later one at -160 - 50 = -210.
    const double half = image->width() / 2;
    const double y = random() * (sh - 220);
    // A new cloud starts left of the visible area; the first two start wholly inside it (by the
    // offset rule they would lie half off the screen's left edge).
    const double x =
        insideVisibleArea ? left + half + random() * std::max(0.0, sw - image->width()) : -sw / 2 - half;
    image->setPosition(x, y);
    insert(image);
    clouds_.push_back({image, speed});
}

void MinigamesCloudLayer::move(double t) {
    // The cap keeps clouds from jumping after a pause, and on the first call, when lastUpdate_ is
    // still 0. At the top speed of 0.027 a step moves at most 5.4 units.
    const double step = std::min(kMaxStep, t - lastUpdate_);
    lastUpdate_ = t;
    const double right = screen("screenRight", 320);
    std::vector<Cloud> kept;
    for (auto& c : clouds_) {
        c.image->setX(c.image->x() + step * c.speed);
        // Removal waits a full width past the edge: with right 320 and width 100 it comes after x
        // 420, when the cloud's left edge is at 370.
        if (c.image->x() > right + c.image->width()) {
            c.image->removeSelf();
            continue;
        }
        kept.push_back(c);
    }
    clouds_ = std::move(kept);
}

std::shared_ptr<MinigamesBackground> MinigamesBackground::create(bool noFloor) {
    auto style = vxlibrary::VXStyle::current();
    const double sw = screen("screenWidth", 320), sh = screen("screenHeight", 480);
    const double cx = screen("centerX", 160);
    auto bg = std::make_shared<MinigamesBackground>();
    bg->sky_ = style->newBackground(Table::record(
        {{"style", "minigameColorBackground"}, {"width", sw}, {"height", noFloor ? sh : sh - kFloorTile}}));
    bg->sky_->setReferencePoint(ReferencePoint::TopCenter);
    bg->sky_->setPosition(cx, screen("screenTop", 0));
    bg->insert(bg->sky_);
    if (!noFloor) {
        // Rounded up to whole tiles so that the floor covers the width: 320 / 128 = 2.5 becomes 3
        // tiles, 384 units, which overhang by 32 on both sides.
        bg->floor_ = style->newBackground(Table::record(
            {{"style", "minigameTiledBackground"}, {"width", std::ceil(sw / kFloorTile) * kFloorTile}}));
        bg->floor_->setReferencePoint(ReferencePoint::BottomCenter);
        bg->floor_->setPosition(cx, screen("screenBottom", 480));
        bg->insert(bg->floor_);
    }
    bg->clouds_ = MinigamesCloudLayer::create();
    bg->insert(bg->clouds_);
    return bg;
}

void MinigamesBackground::stop() {
    if (clouds_) clouds_->stopAllTimers();
}

}  // namespace Screens
