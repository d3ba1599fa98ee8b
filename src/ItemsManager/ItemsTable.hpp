#pragma once

// The items table as the shipped database defines it, and the skins documents it is filled from,
// in the order they are read. Shared by the items database and the build tool that makes the
// shipped database, so both agree on the table.

#include <array>

namespace ItemsManager {

// "group" is a keyword: every column is a quoted identifier. unlockProduct holds product names, so
// it is text (with integer affinity a name made of digits would read back as a number).
inline constexpr const char* kItemsTableStatement =
    "CREATE TABLE IF NOT EXISTS \"items\" (\"persistentId\" INTEGER PRIMARY KEY, \"id\" CHAR, \"group\" "
    "CHAR, "
    "\"category\" CHAR, \"isIcon\" CHAR, \"name\" CHAR, \"price\" INTEGER, \"unlockLevel\" INTEGER, "
    "\"unlockProduct\" CHAR, \"insertPaths\" CHAR, \"occupiesPaths\" CHAR, \"elementInfo\" CHAR, "
    "\"iconElementInfo\" CHAR, \"iconAvatar\" CHAR)";

inline constexpr std::array<const char*, 24> kItemDocuments = {
    "assets/Data/SkinsBody.json",     "assets/Data/SkinsClothes.json",  "assets/Data/SkinsCostume.json",
    "assets/Data/SkinsEar.json",      "assets/Data/SkinsEyeColor.json", "assets/Data/SkinsEyelash.json",
    "assets/Data/SkinsFaceMark.json", "assets/Data/SkinsFloor.json",    "assets/Data/SkinsFloorDeco.json",
    "assets/Data/SkinsGlasses.json",  "assets/Data/SkinsHat.json",      "assets/Data/SkinsMustache.json",
    "assets/Data/SkinsNeck.json",     "assets/Data/SkinsPattern.json",  "assets/Data/SkinsRug.json",
    "assets/Data/SkinsTail.json",     "assets/Data/SkinsUnequip.json",  "assets/Data/SkinsWall.json",
    "assets/Data/SkinsWallDeco.json", "assets/Data/SkinsWing.json",     "assets/Data/SkinsHands.json",
    "assets/Data/SkinsFeet.json",     "assets/Data/SkinsUpdate3.json",  "assets/Data/SkinsUpdate_201402.json",
};

}  // namespace ItemsManager
