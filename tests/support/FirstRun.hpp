#pragma once

// A player who has been through the first-run overlays (tutorial, identity card, new-pet offer):
// the settings document that says so, written before the game starts, so a test's game opens
// straight into its room.

#include <filesystem>

#include "platform/Files.hpp"

namespace test {

inline constexpr const char* kFirstRunSeen =
    R"({"firstPlay": false, "didShowIdentification": true, "didShowUnlockCharacter": true})";

// Writes the settings document into the documents folder unless one is there.
inline void seedFirstRunSeen(const std::filesystem::path& documents) {
    const auto file = documents / "VXSettingsFile.json";
    if (!platform::Files::exists(file)) (void)platform::Files::writeAtomic(file, kFirstRunSeen);
}

}  // namespace test
