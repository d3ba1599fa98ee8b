#pragma once

// The four platform kinds of "ZUU HOP" and the pseudo-kind the pattern data may name instead, which
// the pattern stage draws among the four. Each kind holds its own name as text.

#include <string>
#include <vector>

namespace Screens::ScreenMinigameJump2 {

inline constexpr const char* kPlatformTypeNormal = "kPlatformTypeNormal";
inline constexpr const char* kPlatformTypeBounce = "kPlatformTypeBounce";
inline constexpr const char* kPlatformTypeBreak = "kPlatformTypeBreak";
inline constexpr const char* kPlatformTypeMove = "kPlatformTypeMove";
inline constexpr const char* kPlatformTypeRandom = "kPlatformTypeRandom";

inline constexpr const char* kSequenceIdle = "kSequenceIdle";
inline constexpr const char* kSequenceTouched = "kSequenceTouched";

struct PlatformKind {
    const char* type;
    double jump;  // px/s, negative is up
    bool moving;  // a dynamic body without gravity that glides from side to side
    bool breaks;  // vanishes once its touched frames have played
    std::vector<std::string> idleFrames, touchedFrames;
};

// The record of a kind; null for a name that is none of the four.
const PlatformKind* platformKind(const std::string& type);

}  // namespace Screens::ScreenMinigameJump2
