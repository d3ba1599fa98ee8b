/*
 * Holds the table of platform kinds and turns their frame names into playable sprite sequences.
 * The first request in a runtime loads the sheet and builds the sequences of the four kinds;
 * sheet(), sequences() and create() then read that cached result.
 */
#include "Screens/ScreenMinigameJump2/SpritePlatform.hpp"

#include <map>

#include "Screens/ScreenMinigameJump2/PlatformKinds.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameJump2 {

// Compares text, not pointers, and returns an address in a static table, so the record stays valid
// and may be kept.
const PlatformKind* platformKind(const std::string& type) {
    // The bounce kind lists its last touched frame twice, which holds that picture for 200 ms.
    static const PlatformKind kinds[] = {
        {kPlatformTypeNormal, -650, false, false, {"platform_normal"}, {"platform_normal"}},
        {kPlatformTypeBounce,
         -1400,
         false,
         false,
         {"platform_bounce1"},
         {"platform_bounce1", "platform_bounce2", "platform_bounce3", "platform_bounce4", "platform_bounce5",
          "platform_bounce5"}},
        {kPlatformTypeBreak,
         -650,
         false,
         true,
         {"platform_broken1"},
         {"platform_broken2", "platform_broken3"}},
        {kPlatformTypeMove,
         -650,
         true,
         false,
         {"platform_moving1", "platform_moving2"},
         {"platform_moving1", "platform_moving2"}},
    };
    for (const auto& k : kinds)
        if (type == k.type) return &k;
    return nullptr;
}

namespace SpritePlatform {

namespace {

using platform::display::SpriteSequence;

struct Loaded {
    platform::display::ImageSheetRef sheet;
    std::map<std::string, std::vector<SpriteSequence>> sequences;
};

SpriteSequence sequence(const platform::display::ImageSheet& sheet, const char* name,
                        const std::vector<std::string>& frames, bool endless) {
    SpriteSequence s;
    s.name = name;
    for (const auto& f : frames) {
        auto n = sheet.frameNumber(f);
        // A misspelt frame name stops the load here instead of showing up later as a wrong
        // picture.
        if (!n) platform::raise("SpritePlatform", "new", "the sheet has no frame " + f);
        s.frames.push_back(*n);
    }
    // The time covers the whole sequence, not one frame: six frames give 600 ms.
    s.time = kFrameMs * static_cast<double>(frames.size());
    s.loopCount = endless ? 0 : 1;
    return s;
}

Loaded& loaded(const ::Game::Context& context) {
    auto& l = *platform::Runtime::current().cache<Loaded>();
    // A set sheet marks the cache as filled.
    if (l.sheet) return l;
    l.sheet = platform::display::loadSheetModule(
        context.constant("minigamesResourcesPath").stringOr("assets.Minigames.") + kSheetName);
    for (const char* type :
         {kPlatformTypeNormal, kPlatformTypeBounce, kPlatformTypeBreak, kPlatformTypeMove}) {
        // Not checked for null, so a name added to this loop needs a record in platformKind().
        const PlatformKind* k = platformKind(type);
        // Idle must stay first: Platform::create() takes the front sequence as the idle one when
        // it measures the platform.
        l.sequences[type] = {sequence(*l.sheet, kSequenceIdle, k->idleFrames, k->moving),
                             sequence(*l.sheet, kSequenceTouched, k->touchedFrames, k->moving)};
    }
    return l;
}

}  // namespace

platform::display::ImageSheetRef sheet(const ::Game::Context& context) {
    return loaded(context).sheet;
}

// Raises for a name outside the four kinds, kPlatformTypeRandom included. The reference points
// into the runtime's cache.
const std::vector<SpriteSequence>& sequences(const ::Game::Context& context, const std::string& kind) {
    auto& all = loaded(context).sequences;
    auto it = all.find(kind);
    if (it == all.end()) platform::raise("SpritePlatform", "new", "no platform kind " + kind);
    return it->second;
}

std::shared_ptr<platform::display::Sprite> create(const ::Game::Context& context, const std::string& kind) {
    auto sprite = platform::display::Sprite::create(sheet(context), sequences(context, kind));
    if (!sprite) platform::raise("SpritePlatform", "new", "the sprite of " + kind + " could not be made");
    return sprite;
}

}  // namespace SpritePlatform

}  // namespace Screens::ScreenMinigameJump2
