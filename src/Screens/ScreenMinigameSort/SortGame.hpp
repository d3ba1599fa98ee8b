#pragma once

// Sorting's play logic. Foods queue up one behind the other at the centre, the front one on a stand;
// a swipe left or right sends it into the box of that side that holds its kind. Two low boxes stand
// at first; at every multiple of scoreToHarder the upper right, then the upper left box fades in and
// its kind joins the queue. When the 45 s clock runs out the round ends through the frame's endRound
// (score, best, coins, then kGameOverNotification 500 ms later).
//
// The game meets the HUD and the scene only through notifications: it posts kScoreChangedNotification
// (the score) at every change and reset, answers kPauseNotification, kResumeNotification and
// kRestartNotification (restart in place), and takes any "chronometer" event of phase "timeUp" as the
// end of its round. Its chronometer keeps ticking after the end until the scene stops it.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary {
class Chronometer;
}

namespace Screens::ScreenMinigameSort {

// The module's draw weights, one list per draw name, kept by the runtime (the app's life): neither a
// new round nor a restart resets them.
struct DrawWeights {
    std::map<std::string, std::map<int, double>> lists;
};
inline constexpr double kWeightStep = 0.33333334;
// An index of [low, high] drawn by its weight (1 when new); the pick loses kWeightStep (not below 0),
// every other index of the range gains it (not above 1).
int drawWeightedIndex(platform::Random& random, const std::string& name, int low, int high);
// The weights of a draw name (made empty when new).
std::map<int, double>& drawWeights(const std::string& name);
inline constexpr const char* kTreadmillDraw = "addItemToTreadmill";

// Frame name, image file and descriptor module of a food kind (1 to 4; any other number is kind 4's).
struct FoodFrame {
    const char* frame;
    const char* sheet;
};
FoodFrame foodFrame(int kind);
// The kind's food image at full scale, or at 0.7 x 0.7 when small (inside a box).
platform::display::DisplayObjectRef newFoodImage(const ::Game::Context& context, int kind, bool small);

// A food of the queue: a group holding its image (and, at the front, its touch area).
class SortItem : public platform::display::Group {
  public:
    int type = 0;
    platform::display::DisplayObjectRef touchArea;
};

class SortGame : public MinigameGame, public vxlibrary::TimerControls {
  public:
    enum Box { UpperLeft = 0, LowerLeft = 1, UpperRight = 2, LowerRight = 3 };
    static constexpr int kQueueLength = 7;
    static constexpr double kQueueStep = 80;      // units between foods of the queue
    static constexpr double kSlideTime = 100;     // ms
    static constexpr double kFlyTime = 200;       // ms
    static constexpr double kWrongHold = 150;     // ms the mark shows before it fades
    static constexpr double kWrongFade = 150;     // ms
    static constexpr double kStartDelay = 100;    // ms from set-up to the running clock
    static constexpr double kSwipeDistance = 10;  // units sideways that decide a swipe (beyond)
    static constexpr const char* kStartTimer = "startRoundTimer";

    // Builds the first round and registers for the frame's notifications.
    explicit SortGame(::Game::ContextRef context) : MinigameGame(std::move(context)) {}
    static std::shared_ptr<SortGame> create(::Game::ContextRef context,
                                            const platform::TableRef& configuration);

    // MinigameGame
    bool finished() const override { return finished_; }
    void finish() override;
    void stopChronometer() override;
    void removeEventListeners() override;
    void removeGameEventListeners() override;

    void restart();
    void pause();
    void resume();
    void increaseScore(double points = 1);
    void resetScore();
    void setTimeCurrent(double t) { timeCurrent_ = t; }
    void addItemToTreadmill();
    void slideTreadmill();
    void addGameEventListeners();
    void addEventListeners();
    void chronometerEventListener(const platform::TableRef& event);
    // The swipe handler of the front food.
    bool touch(const platform::TableRef& event);

    const platform::display::GroupRef& cameraGroup() const { return cameraGroup_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    double scoreCurrent() const { return scoreCurrent_; }
    double timeCurrent() const { return timeCurrent_; }
    int boxKind(Box b) const { return kinds_[b]; }
    const platform::display::GroupRef& box(Box b) const { return boxes_[b]; }
    bool boxShown(Box b) const { return shown_[b]; }
    const std::vector<int>& activeItems() const { return activeItems_; }
    const std::vector<std::shared_ptr<SortItem>>& itemBuffer() const { return itemBuffer_; }
    bool initiated() const { return initiated_; }
    std::optional<double> lastTouchX() const { return lastTouchX_; }
    // Whether the front food takes swipes now (it has the touch listener).
    bool frontTakesSwipes() const { return touchListener_.active(); }
    // Content position of a box and of the front spot.
    platform::display::Point boxPosition(Box b) const;
    platform::display::Point frontPosition() const;

  private:
    void init(const platform::TableRef& configuration);
    void resetVariables();
    void createBoxes();
    void addFoods();
    void startRoundAfterDelay();
    void makeFront(const std::shared_ptr<SortItem>& item);
    void releaseFocus();
    void swipe(double x, double xStart);
    void wrongAnswer(const std::shared_ptr<SortItem>& item);

    platform::TableRef configuration_;
    double scoreToHarder_ = 6;
    platform::display::GroupRef cameraGroup_;
    platform::display::DisplayObjectRef stand_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    std::array<int, 4> kinds_{};
    std::array<platform::display::GroupRef, 4> boxes_{};
    std::array<bool, 4> shown_{};
    std::vector<int> activeItems_;
    std::vector<std::shared_ptr<SortItem>> itemBuffer_;
    double scoreCurrent_ = 0;
    double timeCurrent_ = 0;
    bool initiated_ = false;
    bool finished_ = false;
    bool registered_ = false;
    std::optional<double> lastTouchX_;
    std::optional<int> focusTouch_;
    platform::Subscription touchListener_;
    platform::Subscription clockListener_;
};

}  // namespace Screens::ScreenMinigameSort
