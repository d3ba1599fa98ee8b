#pragma once

// What the wardrobe and the room-decoration catalogue do differently, as data: the three levels
// (category, group, item list) are one implementation each, and every difference between the two
// catalogues is a field here.

#include <optional>
#include <string>
#include <vector>

namespace Screens::Catalogue {

struct CategoryEntry {
    const char* id = "";
    const char* name = "";
    const char* icon = "";
    std::optional<double> unlockLevel;
    // The item that takes off everything of the category, or null.
    const char* unequipItem = nullptr;
};

struct CatalogueKind {
    bool decoration = false;
    // Scene files of the three levels.
    const char* categoryFile = "";
    const char* groupFile = "";
    const char* listFile = "";
    // "Navigation" screen names.
    const char* categoryScreenName = "";
    const char* groupScreenName = "";
    const char* listScreenName = "";
    const char* title = "";
    const char* removeAllItem = "";
    // The category icons' sheet: folder and module-path globals and the sheet's name.
    const char* sheetFolderGlobal = "";
    const char* sheetPathGlobal = "";
    const char* sheet = "";
    std::vector<CategoryEntry> categories;
};

inline constexpr const char* kSkinCategoryFile = "Screens.ScreenSkinCategory.ScreenSkinCategory";
inline constexpr const char* kSkinGroupFile = "Screens.ScreenSkinGroup.ScreenSkinGroup";
inline constexpr const char* kSkinListFile = "Screens.ScreenSkinList.ScreenSkinList";
inline constexpr const char* kBackgroundSkinCategoryFile =
    "Screens.ScreenBackgroundSkinCategory.ScreenBackgroundSkinCategory";
inline constexpr const char* kBackgroundSkinGroupFile =
    "Screens.ScreenBackgroundSkinGroup.ScreenBackgroundSkinGroup";
inline constexpr const char* kBackgroundSkinListFile =
    "Screens.ScreenBackgroundSkinList.ScreenBackgroundSkinList";
inline constexpr const char* kUndoEquip = "kUndoEquip";
inline constexpr const char* kSkinIconAvatarConfigurations = "assets/Data/SkinIconAvatarConfigurations.json";

const CatalogueKind& wardrobe();
const CatalogueKind& decoration();

}  // namespace Screens::Catalogue
