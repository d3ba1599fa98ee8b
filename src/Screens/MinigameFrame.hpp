#pragma once

// The frame every minigame runs in: its notifications, the three ways back to the game room (with
// the tired check), the variants of the frame as data (coins, experience, delay, restart, ending, and
// what the timed arcade games' scene does differently), the end of a round that every game shares,
// and the minigame scene itself (MinigameScene), which pauses, resumes, exits and hands over to the
// game-over screen.
//
// kGameOverNotification carries the game-over message (Game::gameOverMessage, a RoundResult),
// kScoreChangedNotification the score-changed message (scoreChangedMessage); the others nothing. Handlers are
// called within the poster's call, in the order they registered: the game and the HUD register when they are
// made, the scene when it is entered, so on a pause the game and the HUD have paused before the overlay is
// asked for.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Game/RoundSettlement.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/PendingBackKey.hpp"
#include "Screens/ScoreChangedMessage.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/scenes/Scene.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace Screens {

class MinigamesBackground;

// The app-wide names of the pause screen and the frame, which every minigame's constants take in
// with one using-directive (so MINIGAME::kPauseNotification names them too).
namespace FrameNames {
inline constexpr const char* kPauseNotification = "kPauseNotification";
inline constexpr const char* kResumeNotification = "kResumeNotification";
inline constexpr const char* kRestartNotification = "kRestartNotification";
inline constexpr const char* kExitGameNotification = "kExitGameNotification";
inline constexpr const char* kMinigameFinishedNotification = "kMinigameFinishedNotification";
}  // namespace FrameNames
using namespace FrameNames;

inline constexpr const char* kGameOverNotification = "kGameOverNotification";
inline constexpr const char* kScoreChangedNotification = "kScoreChangedNotification";
inline constexpr const char* kDispatchGameOverTimer = "dispatchGameOverTimer";

// ---- small shared services

// Plays the sound whose key the global of that name holds (a key or a list of keys); nothing when
// the global or the audio service is missing.
void playSoundNamed(const ::Game::Context& context, const std::string& global);
void post(const ::Game::Context& context, const std::string& notification,
          const platform::Values& values = {});
// The global of that name, else the name itself (constants hold their own names).
std::string constantNamed(const ::Game::Context& context, const std::string& global);
// The same by look-up, for the callers not handed the context yet.
void playSoundNamed(const std::string& global);
void post(const std::string& notification, const platform::Values& values = {});
std::string constantNamed(const std::string& global);

// ---- the ways back

// The game room as the way back reaches it: returnToMinigameList's callback is called with the
// object the room passes it (its view or scene), which opens the minigame list when it is one of these.
class MinigamesOverlayHost {
  public:
    virtual ~MinigamesOverlayHost() = default;
    virtual void showMinigamesOverlay() = 0;
};

// Posts kNavigationNotification "goToScene" to the game room (crossFade, 400 ms).
void returnToGameRoom(const ::Game::Context& context);
// The same with params {callback}, which opens the room's minigame list once the room is entered.
void returnToMinigameList(const ::Game::Context& context);
// The tired check: refreshes the tired status, then the room alone when the pet is tired, else the
// room with the list.
void leaveMinigame(const ::Game::Context& context);
// updateStatus(kStatusTired) of the controller, then whether the status is in force (false without
// a controller).
bool isPetTired(const ::Game::Context& context);

// ---- the variants of the frame

enum class Restart { PreGame, InPlace };
// OverColour: the minigame colour over the whole screen, then the floor backdrop moved by the row's
// backdropOffset.
enum class Backdrop { WithFloor, None, Own, OverColour };
// TeardownAfterHud: the HUD stops listening, then the game's teardown; both leave the view.
enum class Ending { Finish, Teardown, StopChronometer, TeardownAfterHud };

using ::Game::CoinsRule;
using ::Game::ExperienceRule;
using ::Game::roundHalfUp;
using ::Game::Rounding;
using ::Game::RoundResult;

// A minigame's row: how its round is settled (the RoundRules it is made of), then how the frame
// runs it.
struct MinigameVariant : ::Game::RoundRules {
    std::string title;       // "Bubble Pop"
    std::string folder;      // the minigame's folder, also the analytics screen name
    std::string soundGroup;  // the global naming the minigame's sound group
    Backdrop backdrop = Backdrop::WithFloor;
    Restart restart = Restart::PreGame;
    double gameOverDelay = 500;  // ms; 0: the game-over message is posted at once
    Ending ending = Ending::Finish;
    bool postsMinigameFinished = false;
    // Where the game-over message goes, and the owner's timer that holds it back.
    std::string gameOverNotification = kGameOverNotification;
    std::string gameOverTimer = kDispatchGameOverTimer;

    // The timed arcade games' scene differs from the others' in what follows.
    double backdropOffset = 0;           // OverColour: the floor's y moves by this...
    bool backdropFromScreenTop = false;  // ...or is the screen top plus this
    double roundSeconds = 0;  // the chronometer's countdown (timedArcadeChronometer); 0: no timed round
    std::string tickSound, hurrySound;  // the clock's last ten seconds
    std::string pauseEffect = "crossFade";
    // Logs the moves to the pause and game-over screens and hides the banner at pause, game over and exit.
    bool flowEvents = false;
    // Posts kResumeNotification itself when the pause overlay ends (after the pause screen's own).
    bool resumesAfterPause = false;
    // The scene, not the game, answers kRestartNotification with the pre-game screen.
    bool restartsToPreGame = false;
    // From the first restart, exit or game over the scene takes no pause, resume, restart, exit or
    // game over, and neither the back key nor a suspend pauses it; until then a suspend pauses a
    // finished round too.
    bool leavesOnce = false;
    // The move to the game-over screen: after this delay, crossfading for gameOverFade.
    double gameOverSceneDelay = 0;  // ms
    double gameOverFade = 500;      // ms
};

// One row: the round's rules, then the frame's (each minigame's folder holds its own row).
MinigameVariant minigameRow(::Game::RoundRules rules, std::string title, std::string folder,
                            std::string soundGroup, Backdrop backdrop, Restart restart, double gameOverDelay,
                            Ending ending, bool postsMinigameFinished,
                            std::string gameOverTimer = kDispatchGameOverTimer);

// The rows of the registry's minigames, in its order.
const std::vector<MinigameVariant>& minigameVariants();
const MinigameVariant* variantOf(const std::string& folder);

// ---- the end of a round

// Settles the round by the variant's rules, then posts the game-over message on the variant's
// notification after its delay (gameOverDelay, or the delay given), under the owner's timer of the
// variant's name: the post goes with the owner and pauses with its timers.
RoundResult endRound(const ::Game::Context& context, const MinigameVariant& variant, double score,
                     vxlibrary::TimerControls& owner, std::optional<double> delay = std::nullopt);
// Posts the game-over message of a settled round on the variant's notification, now.
void postGameOver(const ::Game::Context& context, const MinigameVariant& variant, const RoundResult& result);

// The game-over screen's params: the minigame's scene file and, under "round", the game-over message.
platform::TableRef gameOverParams(const std::string& previousScreenFile, const RoundResult& result);

// ---- what the scene expects of its game and HUD

class MinigameGame : public platform::display::Group, public ::Game::WithContext {
  public:
    explicit MinigameGame(::Game::ContextRef context) : WithContext(std::move(context)) {}
    // True from the moment the round has ended.
    virtual bool finished() const = 0;
    // Ends the round as its end does (nothing once finished).
    virtual void finish() = 0;
    // The Teardown ending.
    virtual void teardown() { finish(); }
    // The StopChronometer ending.
    virtual void stopChronometer() {}
    virtual void removeEventListeners() = 0;
    virtual void removeGameEventListeners() {}
    // The scene is entered (before it registers its own handlers): the timed games begin play here.
    virtual void sceneEntered() {}
};

class MinigameHud : public platform::display::Group {
  public:
    virtual void removeEventListeners() = 0;
    // The scene is entered, after its game: the timed HUD starts listening here.
    virtual void sceneEntered() {}
};

// A minigame's scene. A subclass builds its configuration, game and HUD in buildGame; the frame does
// the rest in the order the protocol gives.
class MinigameScene : public platform::scenes::Scene, public Game::WithContext {
  public:
    MinigameScene(::Game::ContextRef context, MinigameVariant variant);
    ~MinigameScene() override;

    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    const MinigameVariant& variant() const { return variant_; }
    const std::shared_ptr<MinigameGame>& game() const { return game_; }
    const std::shared_ptr<MinigameHud>& hud() const { return hud_; }
    const std::shared_ptr<MinigamesBackground>& background() const { return background_; }

    // True once a leavesOnce scene is on its way out.
    bool leaving() const { return leaving_; }

    // The handlers the scene registers (public for the tests that drive them by notification).
    void pauseHandler();
    // The round's game-over message: the scene goes to the game-over screen with it.
    virtual void gameOverHandler(const RoundResult& result);
    void exitHandler();
    void restartHandler();

  protected:
    struct Built {
        std::shared_ptr<MinigameGame> game;
        std::shared_ptr<MinigameHud> hud;
    };
    // Makes the configuration, then the game and the HUD (not yet inserted).
    virtual Built buildGame() = 0;
    // Run by exitScene after the backdrop stops, before the round is finished (Bubble Pop empties its
    // grid there).
    virtual void clearGame() {}
    // Pictures over the backdrop, before the game is built (basketball's limit area); none by default.
    virtual void decorateBackdrop(platform::display::Group& view) { (void)view; }

    // For a scene whose overlays end differently (Sorting re-adds the back key after any overlay).
    void addBackKeyListener();
    void removeBackKeyListener();
    void listenToSystem();
    const platform::FunctionRef& backKeyListener() const { return backKeyListener_; }

  private:
    void makeBackdrop();
    // leavesOnce: false when the scene is already leaving, else it is from now on.
    bool leave();
    void hideBanner();

    MinigameVariant variant_;
    std::shared_ptr<MinigameGame> game_;
    std::shared_ptr<MinigameHud> hud_;
    std::shared_ptr<MinigamesBackground> background_;
    platform::FunctionRef backKeyListener_;
    PendingBackKey pendingBackKey_;
    platform::Subscription pauseGameBeforeExit_;
    vxlibrary::TimerControls timers_;
    bool registered_ = false;
    bool leaving_ = false;
};

}  // namespace Screens
