#pragma once

// The names the jumping minigames share: the game's, the pet body's and the platforms' states and
// inputs, the character types, the pattern difficulties, the jump-table keys and the body ids.
// publishConstants() makes them globals (the scene module does it when it loads, before the other
// modules of the folder are used).

namespace Screens::ScreenMinigameJump {

// The game.
inline constexpr const char* kGameStateInitial = "kGameStateInitial";
inline constexpr const char* kGameStateStarted = "kGameStateStarted";
inline constexpr const char* kGameStateEnded = "kGameStateEnded";
inline constexpr const char* kGameInputStart = "kGameInputStart";
inline constexpr const char* kGameInputFinish = "kGameInputFinish";
inline constexpr const char* kControlAccelerometer = "kControlAccelerometer";
inline constexpr const char* kGameSoundGroup = "kGameSoundGroup";

// Jump-table keys and platform types.
inline constexpr const char* kDoubleJump = "kDoubleJump";
inline constexpr const char* kTripleJump = "kTripleJump";
inline constexpr const char* kPlatformTypeNormal = "kPlatformTypeNormal";
inline constexpr const char* kPlatformTypeTable = "kPlatformTypeTable";

// Character types.
inline constexpr const char* kCharacterTypeHigherJump = "kCharacterTypeHigherJump";
inline constexpr const char* kCharacterTypeInvencible = "kCharacterTypeInvencible";
inline constexpr const char* kCharacterTypeSlowFall = "kCharacterTypeSlowFall";
inline constexpr const char* kCharacterTypeBigSize = "kCharacterTypeBigSize";
inline constexpr const char* kCharacterTypeRainCoins = "kCharacterTypeRainCoins";
inline constexpr const char* kCharacterTypeRocket = "kCharacterTypeRocket";
inline constexpr const char* kCurrentCharacter = "kCurrentCharacter";

// Pattern difficulties.
inline constexpr const char* kEasyPatterns = "kEasyPatterns";
inline constexpr const char* kMediumPatterns = "kMediumPatterns";
inline constexpr const char* kHardPatterns = "kHardPatterns";
inline constexpr const char* kRewardPatterns = "kRewardPatterns";

// The pet body's machine.
inline constexpr const char* kCharacterStateIdle = "kCharacterStateIdle";
inline constexpr const char* kCharacterStateRunRight = "kCharacterStateRunRight";
inline constexpr const char* kCharacterStateFallRight = "kCharacterStateFallRight";
inline constexpr const char* kCharacterStateJumpRight = "kCharacterStateJumpRight";
inline constexpr const char* kCharacterStateHitRight = "kCharacterStateHitRight";
inline constexpr const char* kCharacterInputIdle = "kCharacterInputIdle";
inline constexpr const char* kCharacterInputRunLeft = "kCharacterInputRunLeft";
inline constexpr const char* kCharacterInputRunRight = "kCharacterInputRunRight";
inline constexpr const char* kCharacterInputFall = "kCharacterInputFall";
inline constexpr const char* kCharacterInputJump = "kCharacterInputJump";
inline constexpr const char* kCharacterInputJumpLeft = "kCharacterInputJumpLeft";
inline constexpr const char* kCharacterInputJumpRight = "kCharacterInputJumpRight";
inline constexpr const char* kCharacterInputTurnLeft = "kCharacterInputTurnLeft";
inline constexpr const char* kCharacterInputTurnRight = "kCharacterInputTurnRight";
inline constexpr const char* kCharacterInputHit = "kCharacterInputHit";
inline constexpr const char* kCharacterInputRestore = "kCharacterInputRestore";
inline constexpr const char* kCharacterInputTransform = "kCharacterInputTransform";

// Platforms.
inline constexpr const char* kBodyPlatform = "kBodyPlatform";
inline constexpr const char* kBodyPlatformSensor = "kBodyPlatformSensor";
// Kept as given: the one name here whose text is not its own.
inline constexpr const char* kPlatformStateDefault = "kPlatformDefaultState";
inline constexpr const char* kPlatformStateTouched = "kPlatformStateTouched";
inline constexpr const char* kPlatformInputStart = "kPlatformInputStart";
inline constexpr const char* kPlatformInputStartLeft = "kPlatformInputStartLeft";
inline constexpr const char* kPlatformInputStartRight = "kPlatformInputStartRight";
inline constexpr const char* kPlatformInputDefault = "kPlatformInputDefault";
inline constexpr const char* kPlatformInputTouched = "kPlatformInputTouched";
inline constexpr const char* kMovingPlatformStateMoving = "kMovingPlatformStateMoving";
inline constexpr const char* kEscalatorPlatformStateLeft = "kEscalatorPlatformStateLeft";
inline constexpr const char* kEscalatorPlatformStateRight = "kEscalatorPlatformStateRight";

// HUD notifications defined for the folder; nothing posts the last two.
inline constexpr const char* kContinueNotification = "kContinueNotification";
inline constexpr const char* kCoinsChangedNotification = "kCoinsChangedNotification";

// Publishes every constant above (and kScoreChangedNotification) as a global of its name.
void publishConstants();

}  // namespace Screens::ScreenMinigameJump
