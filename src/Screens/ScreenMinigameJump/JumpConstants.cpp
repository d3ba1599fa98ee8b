/*
 * Makes the C++ name constants of the jumping minigames available as globals, so code that looks a
 * name up by its text gets the same string that the C++ side compares with. Nearly all go through
 * one loop that uses the constant's text both as key and as value. One constant has a text that
 * differs from its name and is published apart. It has to run before anything reads these globals.
 */
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"

#include "Screens/MinigameFrame.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameJump {

void publishConstants() {
    // The list is written out by hand: a constant added to the header becomes a global only when
    // it is also added here. As the text serves as the key, a constant belongs in this loop only
    // if its text equals its identifier. kScoreChangedNotification is found in the enclosing
    // Screens namespace.
    for (const char* name : {kGameStateInitial,
                             kGameStateStarted,
                             kGameStateEnded,
                             kGameInputStart,
                             kGameInputFinish,
                             kControlAccelerometer,
                             kDoubleJump,
                             kTripleJump,
                             kPlatformTypeNormal,
                             kPlatformTypeTable,
                             kCharacterTypeHigherJump,
                             kCharacterTypeInvencible,
                             kCharacterTypeSlowFall,
                             kCharacterTypeBigSize,
                             kCharacterTypeRainCoins,
                             kCharacterTypeRocket,
                             kEasyPatterns,
                             kMediumPatterns,
                             kHardPatterns,
                             kRewardPatterns,
                             kCharacterStateIdle,
                             kCharacterStateRunRight,
                             kCharacterStateFallRight,
                             kCharacterStateJumpRight,
                             kCharacterStateHitRight,
                             kCharacterInputIdle,
                             kCharacterInputRunLeft,
                             kCharacterInputRunRight,
                             kCharacterInputFall,
                             kCharacterInputJump,
                             kCharacterInputJumpLeft,
                             kCharacterInputJumpRight,
                             kCharacterInputTurnLeft,
                             kCharacterInputTurnRight,
                             kCharacterInputHit,
                             kCharacterInputRestore,
                             kCharacterInputTransform,
                             kBodyPlatform,
                             kBodyPlatformSensor,
                             kPlatformStateTouched,
                             kPlatformInputStart,
                             kPlatformInputStartLeft,
                             kPlatformInputStartRight,
                             kPlatformInputDefault,
                             kPlatformInputTouched,
                             kMovingPlatformStateMoving,
                             kEscalatorPlatformStateLeft,
                             kEscalatorPlatformStateRight,
                             kContinueNotification,
                             kCoinsChangedNotification,
                             kScoreChangedNotification})
        vxlibrary::publish(name, name);
    // In the loop this one would land under the key "kPlatformDefaultState", and a lookup of
    // "kPlatformStateDefault" would miss it.
    vxlibrary::publish("kPlatformStateDefault", kPlatformStateDefault);
}

}  // namespace Screens::ScreenMinigameJump
