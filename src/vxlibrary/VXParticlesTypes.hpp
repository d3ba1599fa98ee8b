#pragma once

// Particle types of the particle engine: a properties record of look, motion and life (every
// field by name, the defaults included, and any further keys the caller gave), and the values
// prepared from it that the engine reads on every update. Speeds, rates and changes are given
// per second and prepared per millisecond; times are milliseconds; directions and rotations
// degrees, 0 up (towards -y), 90 to the right.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/physics/Body.hpp"

namespace vxlibrary {

// An image sheet as a value of a properties record (the field `ImageSheet`).
class ImageSheetValue : public platform::Object {
  public:
    explicit ImageSheetValue(platform::display::ImageSheetRef sheet) : sheet_(std::move(sheet)) {}
    std::string typeName() const override { return "imageSheet"; }
    const platform::display::ImageSheetRef& sheet() const { return sheet_; }

  private:
    platform::display::ImageSheetRef sheet_;
};

platform::Value imageSheetValue(platform::display::ImageSheetRef sheet);

// The sprite-set factory of sprite-set particles: a sprite for a sprite set, not yet playing.
using SpriteFactory =
    std::function<std::shared_ptr<platform::display::Sprite>(const platform::Value& spriteSet)>;

// What preparing a type gives. Per-second values are per millisecond here.
struct PreparedParticleType {
    // The kind of particle, chosen in this order: sheet, text, image files, sprite set.
    bool hasSheet = false;
    platform::display::ImageSheetRef sheet;
    std::vector<int> frames;  // sheet frame numbers; 0 for a frame the sheet does not hold
    bool animated = false;
    std::vector<platform::display::SpriteSequence> sequences;
    bool hasText = false;
    std::string text;
    std::string font;
    double fontSize = 12;
    platform::display::Color textColor;
    std::vector<std::filesystem::path> imagePaths;  // empty entries: not a readable name
    double imageWidth = 16, imageHeight = 16;
    bool hasSpriteSet = false;
    platform::Value spriteSet;
    std::string animSequence;

    double xReference = 0, yReference = 0;
    double xOffset = 0, yOffset = 0;
    int emissionShape = 0;
    double emissionRadius = 0;
    double vs = 0, vv = 0, vc = 0;
    double directionStart = 0, directionVariation = 0;
    double we = 0, wv = 0;
    double rotationStart = 0, rotationVariation = 0, rc = 0;
    bool useEmitterRotation = true, faceEmitter = false, autoOrientation = false;
    double alphaStart = 1, alphaVariation = 0;
    double alphaMax = 1, alphaMaxVariation = 0;
    double alphaMin = 0, alphaMinVariation = 0;
    double fi = 0, fo = 0, fadeOutDelay = 0;
    double scaleStart = 1, scaleVariation = 0, si = 0, so = 0, scaleOutDelay = 0, scaleMax = 0;
    double lifeTime = 1000;
    bool killOutsideScreen = true, bounceX = false, bounceY = false;
    double bounciness = 1;
    std::array<double, 3> colorStart{255, 255, 255};
    bool colorChange = false;
    double ccR = 0, ccG = 0, ccB = 0;
    platform::display::BlendMode blend = platform::display::BlendMode::Normal;
    int randomMotionMode = 0;
    double randomMotionInterval = 0, randomMotionAmount = 0;
    bool physics = false;
    platform::physics::BodyDef bodyDef;
    platform::TableRef physicsProperties;
    platform::FunctionRef tapListener;
    double fxID = 0;
};

class ParticleType {
  public:
    ParticleType(std::string name, platform::TableRef record)
        : name_(std::move(name)), record_(std::move(record)) {}

    const std::string& name() const { return name_; }
    // Every field by name; changed through the service's SetParticleProperty only.
    const platform::TableRef& record() const { return record_; }
    const PreparedParticleType& prepared() const { return prepared_; }

  private:
    friend class VXParticles;
    std::string name_;
    platform::TableRef record_;
    PreparedParticleType prepared_;
};

// The record of a new type: every field at its default.
platform::TableRef defaultParticleTypeRecord(const std::string& name);
// Normalises the record (a scale start of 0 or less, a single image path) and computes the values.
PreparedParticleType prepareParticleType(const platform::TableRef& record);

}  // namespace vxlibrary
