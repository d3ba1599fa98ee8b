/*
 * Holds the ordered table of library modules for the second loader and runs it. The load function
 * passes the table from lines() to runLoader, which gets the load function of every module from
 * there.
 */
#include "vxlibrary/VXLoader2.hpp"

#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXLocalNotifications.hpp"
#include "vxlibrary/VXNatives/VXGooglePlus.hpp"
#include "vxlibrary/VXNormalizer.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXStage.hpp"
#include "vxlibrary/VXStateButton.hpp"
#include "vxlibrary/VXTrialsManager.hpp"
#include "vxlibrary/VXUnrequire.hpp"

namespace vxlibrary::VXLoader2 {

using platform::Value;

// The table is a function-local static, so it is built on the first call and the returned
// reference stays valid afterwards. VXHighScoresManager alone carries a fourth entry, a step that
// calls init() on the loaded module. Three modules have an empty name list, and two of those wrap
// their load function in publishedAs.
const std::vector<LoaderLine>& lines() {
    static const std::vector<LoaderLine> table = {
        {"VXFB", {"VXFB"}, [] { return Value(VXFB::load()); }},
        {"VXScrollList", {"VXScrollList"}, [] { return Value(VXScrollList::load()); }},
        {"VXStateButton", {"VXStateButton"}, [] { return Value(VXStateButton::load()); }},
        {"VXChronometer", {"VXChronometer"}, [] { return Value(VXChronometer::load()); }},
        {"VXStage", {"VXStage"}, [] { return Value(VXStage::load()); }},
        {"VXLocalNotifications",
         {"VXLocalNotifications"},
         [] { return Value(VXLocalNotifications::load()); }},
        {"VXHighScoresManager",
         {"VXHighScoresManager"},
         [] { return Value(VXHighScoresManager::load()); },
         [](const Value& m) { m.asObjectOf<VXHighScoresManager>()->init(); }},
        {"VXNormalizer", {"VXNormalizer"}, [] { return Value(VXNormalizer::load()); }},
        {"VXTrialsManager", {}, publishedAs(&VXTrialsManager::load, "VXTrialsManager")},
        {"VXPlayerLevelManager", {}, publishedAs(&VXPlayerLevelManager::load, "VXPlayerLevelManager")},
        {"VXParticles", {"VXParticles"}, [] { return Value(VXParticles::load()); }},
        {"VXNatives.VXGooglePlus", {"VXGooglePlus"}, &VXGooglePlus::load},
        {"VXGameObject", {"VXGameObject"}, [] { return Value(VXGameObject::load()); }},
        {"VXUnrequire", {}, &VXUnrequire::load},
    };
    return table;
}

// Returns a default Value rather than a module, so a caller gets nothing to use from the result
// itself.
Value load() {
    runLoader("VX", lines());
    return {};
}

}  // namespace vxlibrary::VXLoader2
