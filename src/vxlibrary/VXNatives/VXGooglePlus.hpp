#pragma once

// The +1 button of the social network, through the native plug-in VXNGooglePlus. The second loader
// loads the module at start: the plug-in is looked up then (missing: reported once, and every
// operation does nothing) and started with configVX.androidBundle. The module is published as a
// record of its operations and constants, which the main menu calls.

#include "platform/Value.hpp"

namespace vxlibrary::VXGooglePlus {

inline constexpr const char* kPlugin = "VXNGooglePlus";

// Passed to the plug-in unchanged.
inline constexpr int ButtonSizeSmall = 0;
inline constexpr int ButtonSizeMedium = 1;
inline constexpr int ButtonSizeTall = 2;
inline constexpr int ButtonSizeStandard = 3;
inline constexpr int AnnotationTypeNone = 0;
inline constexpr int AnnotationTypeBubble = 1;
inline constexpr int AnnotationTypeInline = 2;

// The module's load: {newPlusOneButton, removePlusOneButton, ButtonSize..., AnnotationType...}.
platform::Value load();

// At screen position (x, y); size nil gives ButtonSizeStandard, annotation nil AnnotationTypeNone.
void newPlusOneButton(double x, double y, const platform::Value& size = {},
                      const platform::Value& annotation = {});
void removePlusOneButton();

}  // namespace vxlibrary::VXGooglePlus
