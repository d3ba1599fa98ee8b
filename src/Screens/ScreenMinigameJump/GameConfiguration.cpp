/*
 * Builds the tuning record by writing constants, screen edges read from runtime globals and the
 * pet type from the settings into one table. create() takes the table from the runtime's cache and
 * passes it with a fresh waves list to fill(), which overwrites the same keys on each call.
 * Whoever kept the table from an earlier create() therefore sees the refill.
 */
#include "Screens/ScreenMinigameJump/GameConfiguration.hpp"

#include "Screens/ScreenMinigameJump/GameWaves.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace Screens::ScreenMinigameJump::GameConfiguration {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// The one record of the runtime.
struct Record {
    TableRef table = Table::make();
};

// The fallback applies when the global is absent or not a number, so the limits can be computed
// before the screen globals exist.
double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

}  // namespace

std::string characterType() {
    Value stored;
    // Without the global, or when it holds another kind of object, the value stays empty, matches
    // no known type and ends in the default.
    if (vxlibrary::hasGlobal("VXSettings"))
        if (auto settings = vxlibrary::global("VXSettings").asObjectOf<vxlibrary::VXSettingsFile>())
            stored = settings->read(kCurrentCharacter);
    const std::string type = stored.stringOr("");
    for (const char* known : {kCharacterTypeHigherJump, kCharacterTypeInvencible, kCharacterTypeSlowFall,
                              kCharacterTypeBigSize, kCharacterTypeRainCoins, kCharacterTypeRocket})
        if (type == known) return type;
    return kCharacterTypeHigherJump;
}

// The type is accepted but ignored.
TableRef jumpTable(const std::string&) {
    return Table::record(
        {{kDoubleJump, -725}, {kTripleJump, 0}, {kPlatformTypeNormal, -725}, {kPlatformTypeTable, -1200}});
}

TableRef create() {
    return fill(platform::Runtime::current().cache<Record>()->table, GameWaves::waves());
}

TableRef fill(const TableRef& t, TableRef waves) {
    const std::string type = characterType();
    t->set("highScoreCategory",
           vxlibrary::global("kHighScoreCategoryDistance").stringOr("kHighScoreCategoryDistance"));
    t->set("pointsPerPlatform", 50);
    t->set("maxSpeed", Table::record({{"x", 0}, {"y", -5}}));
    // The limits reach past the visible screen, and y grows downward. With the fallbacks, top is 0
    // - 20 = -20 and bottom is 480 + 100 = 580.
    t->set("screenLimits", Table::record({{"left", screen("screenLeft", 0)},
                                          {"right", screen("screenRight", 320)},
                                          {"top", screen("screenTop", 0) - 20},
                                          {"bottom", screen("screenBottom", 480) + 100}}));
    t->set("gameChronometer", Table::record({{"tick", 1}, {"initialTime", 0}}));
    t->set("waves", std::move(waves));
    t->set("character", Table::record({{"type", type},
                                       {"maximumVelocity", Table::record({{"x", 500}, {"y", 1000}})},
                                       {"accelerationFactor", Table::record({{"x", 0.2}, {"y", 0}})},
                                       {"jumpHeight", jumpTable(type)}}));
    t->set("gravity", 38);
    t->set("adsOffset", -50);
    return t;
}

}  // namespace Screens::ScreenMinigameJump::GameConfiguration
