/*
 * Two constant records of catalogue data, one for what the pet wears and one for the room
 * background, each built on first use and handed out by const reference. CatalogueLevel keeps that
 * reference and takes its behaviour switches and notification name from it, so a new category or a
 * changed screen name needs an edit here and none in the level code. The initialisers are
 * positional, so their values must follow the order in which CatalogueKind and CategoryEntry
 * declare their fields.
 */
#include "Screens/Catalogue/CatalogueKind.hpp"

namespace Screens::Catalogue {

// The static lives until the program ends, which CatalogueLevel needs because it stores a
// reference and not a copy.
const CatalogueKind& wardrobe() {
    // The leading false makes the close button save the pet and selects "kCharacterNotification".
    // Tail (20) and Wings (40) alone carry an unlock level; Color and Eye Color have a null last
    // field, so no item takes them off.
    static const CatalogueKind kind{
        false,
        kSkinCategoryFile,
        kSkinGroupFile,
        kSkinListFile,
        "ScreenSkinCategory",
        "ScreenSkinGroup",
        "ScreenSkinList",
        "Closet",
        "kCharacterUnequip",
        "screenSkinCategoryResourcesFolder",
        "screenSkinCategoryResourcesPath",
        "SkinCategory-sheet",
        {
            {"kSkinCategoryBody", "Color", "icon_avatar_bodycolor", std::nullopt, nullptr},
            {"kSkinCategoryPattern", "Pattern", "icon_avatar_pattern", std::nullopt, "kPatternUnequip"},
            {"kSkinCategoryHands", "Hands", "icon_avatar_hands", std::nullopt, "kHandsUnequip"},
            {"kSkinCategoryFeet", "Feet", "icon_avatar_feet", std::nullopt, "kFeetUnequip"},
            {"kSkinCategoryEyeColor", "Eye Color", "icon_avatar_eyecolor", std::nullopt, nullptr},
            {"kSkinCategoryNose", "Nose", "icon_avatar_noses", std::nullopt, "kNoseUnequip"},
            {"kSkinCategoryGlasses", "Glasses", "icon_avatar_glasses", std::nullopt, "kGlassesUnequip"},
            {"kSkinCategoryEyelash", "Eyelashes", "icon_avatar_eyelashes", std::nullopt, "kEyeLashUnequip"},
            {"kSkinCategoryMustache", "Mustache", "icon_avatar_mustaches", std::nullopt, "kMustacheUnequip"},
            {"kSkinCategoryFaceMark", "Face", "icon_avatar_facedetails", std::nullopt, "kFacemarkUnequip"},
            {"kSkinCategoryClothes", "Clothes", "icon_avatar_clothes", std::nullopt, "kClothUnequip"},
            {"kSkinCategoryHair", "Hair", "icon_avatar_hair", std::nullopt, "kHairUnequip"},
            {"kSkinCategoryEar", "Ear", "icon_avatar_ears", std::nullopt, "kEarUnequip"},
            {"kSkinCategoryNeck", "Neck", "icon_avatar_neckwear", std::nullopt, "kNeckUnequip"},
            {"kSkinCategoryHat", "Hat", "icon_avatar_hats", std::nullopt, "kHatUnequip"},
            {"kSkinCategoryCostume", "Costume", "icon_avatar_costume", std::nullopt, "kCostumeUnequip"},
            // The tail's unequip id is spelt so in the items table.
            {"kSkinCategoryTail", "Tail", "icon_avatar_tail", 20, "kTailUneqip"},
            {"kSkinCategoryWing", "Wings", "icon_avatar_wings", 40, "kWingUnequip"},
        }};
    return kind;
}

// Same shape as wardrobe(), so a field added to CatalogueKind needs a value in both.
const CatalogueKind& decoration() {
    // The leading true makes cells prefer an item's "iconElementInfo" and leaves the pet unsaved
    // on close button events. Wall and Floor have no unequip item.
    static const CatalogueKind kind{
        true,
        kBackgroundSkinCategoryFile,
        kBackgroundSkinGroupFile,
        kBackgroundSkinListFile,
        "ScreenBackgroundSkinCategory",
        "ScreenBackgroundSkinGroup",
        "ScreenBackgroundSkinsList",
        "Customize",
        "kBackgroundUnequip",
        "screenBackgroundSkinCategoryResourcesFolder",
        "screenBackgroundSkinCategoryResourcesPath",
        "BackgroundSkinCategory-sheet",
        {
            {"kSkinCategoryWall", "Wall", "icon_wall", std::nullopt, nullptr},
            {"kSkinCategoryFloor", "Floor", "icon_floor", std::nullopt, nullptr},
            {"kSkinCategoryWallDeco", "Wall Deco", "icon_furnituretop", std::nullopt, "kWallDecoUnequip"},
            {"kSkinCategoryFloorDeco", "Floor Deco", "icon_furniturebot", std::nullopt, "kFloorDecoUnequip"},
            {"kSkinCategoryRug", "Rug", "icon_rug", std::nullopt, "kRugUnequip"},
        }};
    return kind;
}

}  // namespace Screens::Catalogue
