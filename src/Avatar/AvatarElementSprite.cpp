/*
 * Turns a sprite description into a finished display object. The sheet is loaded first, because
 * frame names are looked up through its info; each sequence record is then read into a native
 * sequence, and the sprite is made from the sheet and the sequences. Appearance is applied last.
 */
#include "Avatar/AvatarElementSprite.hpp"

#include <cmath>

#include "Avatar/AvatarElementCommon.hpp"
#include "platform/LibraryError.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Avatar::AvatarElementSprite {

using platform::TableRef;
using platform::Value;
using platform::display::SpriteSequence;

namespace {

std::string sequenceName(const Value& name) {
    // A whole number is written without a fraction, so 1.0 gives "1"; 1.5 takes the value's own
    // text.
    if (name.isNumber() && std::floor(name.asNumber()) == name.asNumber())
        return std::to_string(static_cast<long long>(name.asNumber()));
    return name.isString() ? name.asString() : name.toString();
}

// Reads one sequence of the description into a new record; the description is not changed.
SpriteSequence readSequence(const TableRef& s, const Value& descriptor) {
    SpriteSequence seq;
    seq.name = sequenceName(s->get("name"));
    seq.time = s->get("time").numberOr(0);
    seq.loopCount = static_cast<int>(s->get("loopCount").numberOr(0));
    seq.loopDirection = s->get("loopDirection").stringOr("forward") == "bounce"
                            ? platform::display::LoopDirection::Bounce
                            : platform::display::LoopDirection::Forward;
    // A frames table wins over frameNames, even when it is empty. An entry that is not a number
    // becomes frame 0, and with neither field the sequence has no frames.
    if (auto frames = s->get("frames").tableOr()) {
        for (std::size_t i = 1; i <= frames->length(); ++i)
            seq.frames.push_back(static_cast<int>(frames->at(static_cast<std::int64_t>(i)).numberOr(0)));
    } else if (Value names = s->get("frameNames"); !names.isNil()) {
        seq.frames = vxlibrary::VXUtil::frameIndexesFromImageSheetByName(descriptor, names);
    }
    return seq;
}

}  // namespace

platform::display::DisplayObjectRef create(TableRef params) {
    params = detail::completeLeafParams(std::move(params));
    auto loaded = vxlibrary::VXUtil::newImageSheet(params->get("imageSheet"), params->get("sheetInfo"));
    const Value descriptor = vxlibrary::VXUtil::SheetInfoValue::of(loaded.info);
    std::vector<SpriteSequence> sequences;
    // Entries that are not tables are skipped, so a sequence's position in the vector can differ
    // from its position in sequenceData.
    if (auto data = params->get("sequenceData").tableOr())
        for (std::size_t i = 1; i <= data->length(); ++i)
            if (auto s = data->at(static_cast<std::int64_t>(i)).tableOr())
                sequences.push_back(readSequence(s, descriptor));
    auto sprite = vxlibrary::VXUtil::newSprite(loaded.sheet, std::move(sequences));
    if (!sprite) platform::raise("AvatarElementSprite", "new", "the sprite could not be made");
    detail::applyScaleAndPosition(*sprite, params);
    detail::applyColor(*sprite, params);
    detail::applyReference(*sprite, params);
    detail::applyAlpha(*sprite, params);
    return sprite;
}

}  // namespace Avatar::AvatarElementSprite
