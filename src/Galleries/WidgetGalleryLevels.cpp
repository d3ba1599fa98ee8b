/*
 * Builds a page with three independent sections stacked from top to bottom: a reaction timer, a
 * row of levels with locks, and a supply of trials. Each section has a build method that makes its
 * object and widgets, and a paint method that redraws them from that object's present state, so
 * the page keeps no copy of state, level or count. Button actions change the object and then
 * repaint. The timer also reports through an event that showReaction() turns into text and colour.
 * A frame listener refreshes the trials and, when the page moves by itself, plays the part of a
 * user.
 */
#include "Galleries/WidgetGalleryLevels.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXGameLevelsManager.hpp"
#include "vxlibrary/VXReactionTimer.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTrialsManagerV1.hpp"

namespace Galleries::WidgetGalleryLevels {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::Rect;
using platform::display::Text;

namespace {

constexpr const char* kImageSheet = "assets/WidgetGallery/Effects-sheet.png";
constexpr const char* kSheetInfo = "assets.WidgetGallery.Effects-sheet";
constexpr const char* kLevelsKey = "widgetGalleryLevels";
// The trials manager is set up with this credit and useTrial() spends it from the wallet. Both
// must use the same name, or trials would be spent from one count and refilled in another.
constexpr const char* kTrialCredit = "kCreditTrial";
// Sets the length of the list given to the manager, the number of boxes drawn and the end of the
// loop in relock().
constexpr int kLevels = 5;
constexpr double kTrialsMax = 5;
constexpr double kTrialPeriod = 60;  // seconds
constexpr int kCheckFrames = 30;     // the trials are checked twice a second
constexpr int kAutoFrames = 45;  // while the page moves by itself, one tap every three quarters of a second

class LevelsPage : public Group {
  public:
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        area_ = area;
        moving_ = moving;
        std::weak_ptr<LevelsPage> weak = std::static_pointer_cast<LevelsPage>(self());

        // All three sections come before the listeners below, because step() and showReaction()
        // use their objects and texts without checking them.
        buildReaction(weak);
        buildLevels(weak);
        buildTrials(weak);

        events_ = context->events().addEventListener("reactionTimer", [weak](const TableRef& e) {
            auto self = weak.lock();
            // The event goes through the shared dispatcher, so the target is compared to ignore
            // other reaction timers.
            if (self && e->get("target").asObject() == self->reaction_) self->showReaction(e);
            return false;
        });
        frames_ = context->events().addEventListener("enterFrame", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->step();
            return false;
        });
    }

  private:
    // A button of the gallery's effects sheet.
    void button(const std::string& name, const std::string& label, double x, double y, double width,
                std::weak_ptr<LevelsPage> weak, std::function<void(LevelsPage&)> action) {
        // Both states of the button come from one sheet; the page shares these frames with the
        // images listed in page().
        auto style = Table::record({{"imageSheet", kImageSheet},
                                    {"sheetInfo", kSheetInfo},
                                    {"defaultImage", "button_notpressed"},
                                    {"overImage", "button_pressed"},
                                    {"fontSize", 10}});
        auto b = context_->style()->newButton(
            Table::record({{"style", style},
                           {"label", label},
                           {"x", x},
                           {"y", y},
                           {"width", width},
                           {"onRelease", platform::makeFunction([weak, action](const platform::Values&) {
                                // The page is locked at the time of the press and handed to the
                                // action, so the actions need no captures of their own.
                                if (auto self = weak.lock()) action(*self);
                                return Value(true);
                            })}}));
        b->setName(name);
        insert(b);
    }

    // Inserts the text as well as returning it. Callers with fixed captions drop the result, since
    // the group keeps the text alive.
    std::shared_ptr<Text> label(const std::string& text, double x, double y, double size = 10) {
        auto t = Text::create(text, "systemBold", size);
        t->setFillColor(30, 30, 60);
        t->setPosition(x, y);
        insert(t);
        return t;
    }

    void buildReaction(const std::weak_ptr<LevelsPage>& weak) {
        const double top = area_.top + 8;
        label("Reaction", area_.left + 40, top + 6);
        // With these settings the square turns green at the goal, and a run nobody stops ends at
        // the timeout.
        reaction_ =
            vxlibrary::VXReactionTimer::create(Table::record({{"timegoal", 1500}, {"timeout", 3000}}));
        signal_ = Rect::create(area_.cx() - 50, top + 18, 100, 50);
        signal_->setName("reactionSignal");
        signal_->setHitTestable(true);
        insert(signal_);
        subscriptions_.push_back(signal_->addEventListener("tap", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->tapSignal();
            return true;
        }));
        reactionText_ = label("Tap the square to start", area_.cx(), top + 80);
        button("reactionPause", "Pause", area_.cx(), top + 102, 80, weak,
               [](LevelsPage& p) { p.togglePause(); });
        // No event has come yet, so the first colour has to be taken from the timer's state.
        paintSignal();
    }

    void buildLevels(const std::weak_ptr<LevelsPage>& weak) {
        const double top = area_.top + 140;
        label("Levels", area_.left + 34, top + 6);
        // Levels 1 and 2 start open and 3 to 5 locked. relock() restores this same pattern, so the
        // two places must change together.
        auto levels = Table::make();
        for (int i = 1; i <= kLevels; ++i)
            levels->append(Table::record({{"name", "level" + std::to_string(i)}, {"locked", i > 2}}));
        levels_ = vxlibrary::VXGameLevelsManager::create(
            Table::record({{"key", kLevelsKey}, {"levels", levels}, {"initialLevel", 1}}));
        // Five equal columns between margins of 20: an area 320 wide gives columns of 56, and
        // boxes of 48 after the gap of 4 on each side.
        const double width = (area_.width - 40) / kLevels;
        // Counts from 0 for positions and for boxes_, while names, captions and the manager count
        // from 1.
        for (int i = 0; i < kLevels; ++i) {
            const double x = area_.left + 20 + width * i;
            auto box = Rect::create(x + 4, top + 18, width - 8, 40);
            box->setName("level" + std::to_string(i + 1));
            insert(box);
            auto number = label(std::to_string(i + 1), x + width / 2, top + 30, 12);
            // A padlock: a shackle above a body.
            auto shackle = Rect::create(x + width / 2 - 5, top + 38, 10, 10);
            shackle->setFillColor(0, 0, 0, 0);
            shackle->setStrokeColor(60, 50, 40);
            shackle->setStrokeWidth(2);
            auto body = Rect::create(x + width / 2 - 7, top + 44, 14, 10);
            body->setFillColor(200, 160, 60);
            body->setName("lock" + std::to_string(i + 1));
            // The body goes in after the shackle and covers its lowest 4 units, which makes the
            // two look like one padlock.
            insert(shackle);
            insert(body);
            boxes_.push_back({box, shackle, body});
        }
        // Created before paintLevels() below, which writes to it.
        levelText_ = label("", area_.cx(), top + 70);
        const double y = top + 92;
        // The flag is the unlock argument of stepLevel(): "Next" stops at a locked level, while
        // "Unlock next" opens it and moves there.
        button("levelPrevious", "Previous", area_.left + 50, y, 80, weak,
               [](LevelsPage& p) { p.stepLevel(-1, false); });
        button("levelNext", "Next", area_.cx(), y, 80, weak, [](LevelsPage& p) { p.stepLevel(1, false); });
        button("levelUnlock", "Unlock next", area_.right() - 50, y, 80, weak,
               [](LevelsPage& p) { p.stepLevel(1, true); });
        button("levelRelock", "Lock all again", area_.cx(), y + 34, 110, weak,
               [](LevelsPage& p) { p.relock(); });
        paintLevels("");
    }

    void buildTrials(const std::weak_ptr<LevelsPage>& weak) {
        const double top = area_.top + 278;
        label("Trials", area_.left + 32, top + 6);
        trials_ = vxlibrary::require(vxlibrary::VXTrialsManagerV1::kPath)
                      .asObjectOf<vxlibrary::VXTrialsManagerV1>();
        // Stops here because the frame listener and paintTrials() would otherwise use a null
        // pointer.
        if (!trials_) throw std::runtime_error("the first trials manager did not load");
        // init() before check(), and both before the first paint, so the count and countdown shown
        // at once are already brought up to date.
        trials_->init(Table::record(
            {{"trialsCredit", kTrialCredit}, {"maxTrials", kTrialsMax}, {"updateTime", kTrialPeriod}}));
        trials_->check();
        trialsText_ = label("", area_.cx(), top + 26, 12);
        button("trialUse", "Use a trial", area_.cx(), top + 52, 100, weak,
               [](LevelsPage& p) { p.useTrial(); });
        paintTrials();
    }

    void step() {
        // frame_ is raised here on every frame, moving or not, and the automatic taps below use
        // the same count. Repainting at each check also keeps the countdown running while nobody
        // presses anything.
        if (++frame_ % kCheckFrames == 0) {
            trials_->check();
            paintTrials();
        }
        if (!moving_ || frame_ % kAutoFrames != 0) return;
        // In motion by itself: a player who starts, stops, steps and uses trials.
        tapSignal();
        // Numbers the automatic taps from 1, and the signal is tapped on each. Turn 2 steps back,
        // turn 4 steps on without unlocking, turn 6 steps back and uses a trial, and turn 8 steps
        // on and unlocks.
        const int turn = static_cast<int>(frame_ / kAutoFrames);
        if (turn % 4 == 0) stepLevel(1, turn % 8 == 0);
        if (turn % 4 == 2) stepLevel(-1, false);
        if (turn % 6 == 0) useTrial();
    }

    void tapSignal() {
        const std::string state = reaction_->state().asString();
        // One square both starts and stops. A tap before the goal stops the run too, and is
        // reported as too early. In a paused state neither branch applies, so the tap does
        // nothing.
        if (state == vxlibrary::VXReactionTimer::kStateStoped) {
            reaction_->start();
        } else if (state == vxlibrary::VXReactionTimer::kStateStarted ||
                   state == vxlibrary::VXReactionTimer::kStateGoal) {
            reaction_->stop();
        }
    }

    void togglePause() {
        // Read once, before resume() or pause() changes it; the text after a resume depends on
        // which of the two paused states was left.
        const std::string state = reaction_->state().asString();
        if (state == vxlibrary::VXReactionTimer::kStateStartedPaused ||
            state == vxlibrary::VXReactionTimer::kStateGoalPaused) {
            reaction_->resume();
            reactionText_->setText(state == vxlibrary::VXReactionTimer::kStateGoalPaused
                                       ? "Resumed: tap now!"
                                       : "Resumed: wait for green");
        } else if (state != vxlibrary::VXReactionTimer::kStateStoped) {
            reaction_->pause();
            reactionText_->setText("Paused");
        }
        // Repaints after the state has changed: either paused state gives yellow, and a resume
        // brings back red or green.
        paintSignal();
    }

    void showReaction(const TableRef& e) {
        const std::string phase = e->get("phase").asString();
        // Rounded before its sign is tested, so -0.4 counts as 0 and reads "Reaction 0 ms" instead
        // of "Too early by 0 ms".
        const double time = std::round(e->get("reactionTime").numberOr(0));
        if (phase == "start") reactionText_->setText("Wait for green...");
        if (phase == "goal") reactionText_->setText("Tap now!");
        if (phase == "stop") {
            const auto ms = std::to_string(static_cast<long>(std::abs(time)));
            // The sign tells the side of the goal: -400 reads "Too early by 400 ms" and 312 reads
            // "Reaction 312 ms". The margin of 20 catches runs that end just short of the limit,
            // so with a timeout of 3000 a time of 2985 reads as timed out.
            if (time < 0)
                reactionText_->setText("Too early by " + ms + " ms");
            else if (time >= reaction_->timeout() - 20)
                reactionText_->setText("Timed out after " + ms + " ms");
            else
                reactionText_->setText("Reaction " + ms + " ms");
        }
        // The event comes during the transition, before the timer's state moves on.
        if (phase == "start") signal_->setFillColor(220, 80, 70);
        if (phase == "goal") signal_->setFillColor(60, 200, 90);
        if (phase == "stop") signal_->setFillColor(150, 150, 170);
    }

    // Works from the settled state, for use outside the timer's event. The colours for started,
    // goal and stopped must match those in showReaction(), or the square would change colour when
    // a pause ends.
    void paintSignal() {
        const std::string state = reaction_->state().asString();
        if (state == vxlibrary::VXReactionTimer::kStateGoal)
            signal_->setFillColor(60, 200, 90);
        else if (state == vxlibrary::VXReactionTimer::kStateStarted)
            signal_->setFillColor(220, 80, 70);
        else if (state == vxlibrary::VXReactionTimer::kStateStoped)
            signal_->setFillColor(150, 150, 170);
        else
            signal_->setFillColor(240, 200, 80);
    }

    void stepLevel(int direction, bool unlock) {
        // The result says whether the level changed. A refusal is explained by direction alone, as
        // the manager does not say whether the next level was locked or missing.
        const bool moved =
            direction > 0 ? levels_->goToNextLevel(unlock) : levels_->goToPreviousLevel(unlock);
        paintLevels(moved ? "" : (direction > 0 ? "Next is locked or the last" : "Already the first"));
    }

    void relock() {
        // Indices count from 1 here, so this locks levels 3 to 5 and leaves the first two as they
        // are.
        for (int i = 3; i <= kLevels; ++i) levels_->setLevelLockedByIndex(i, true);
        // The current level may be one that was just locked, so the player is taken back to the
        // first.
        levels_->setLevel(Value(1));
        paintLevels("Locked from level 3 on");
    }

    void paintLevels(const std::string& note) {
        const double current = levels_->currentLevel();
        for (int i = 0; i < kLevels; ++i) {
            TableRef level = levels_->getLevelForIndex(i + 1);
            // A level the manager does not return is drawn without a lock.
            const bool locked = level && (*level)["locked"].truthy();
            // The current level comes as a double but holds a small whole number, so comparing it
            // exactly works. Its box is green whether or not it is locked.
            const bool here = current == i + 1;
            boxes_[static_cast<std::size_t>(i)].box->setFillColor(here ? 120 : 220, here ? 200 : 220,
                                                                  here ? 120 : 230);
            boxes_[static_cast<std::size_t>(i)].shackle->setVisible(locked);
            boxes_[static_cast<std::size_t>(i)].body->setVisible(locked);
        }
        // A note is joined on with a dash, as in "Level 1 of 5 - Already the first"; an empty note
        // adds nothing.
        levelText_->setText("Level " + std::to_string(static_cast<int>(current)) + " of " +
                            std::to_string(kLevels) + (note.empty() ? "" : " - " + note));
    }

    void useTrial() {
        auto credits = context_->wallet();
        // Spends a trial only when there is one, so the count cannot fall below zero. The repaint
        // follows either way.
        if (credits->getCredits(kTrialCredit) >= 1) credits->removeCredits(kTrialCredit, 1);
        paintTrials();
    }

    void paintTrials() {
        const auto count = static_cast<int>(context_->wallet()->getCredits(kTrialCredit));
        std::string text =
            "Trials " + std::to_string(count) + " / " + std::to_string(static_cast<int>(kTrialsMax));
        // At the maximum no trial is on its way, so the countdown is left out. Below it, a time
        // already past is shown as 0, and fractions are cut off: 59.9 reads 59.
        if (!trials_->isMaxed())
            text += ", next in " + std::to_string(static_cast<int>(std::max(0.0, trials_->timeToUpdate()))) +
                    " s";
        trialsText_->setText(text);
    }

    // The parts of one level that paintLevels() changes later. The shackle and body are shown and
    // hidden together.
    struct LevelBox {
        std::shared_ptr<Rect> box, shackle, body;
    };

    ::Game::ContextRef context_;
    WidgetGalleryArea area_{};
    bool moving_ = false;
    long frame_ = 0;
    std::shared_ptr<vxlibrary::VXReactionTimer> reaction_;
    std::shared_ptr<vxlibrary::VXGameLevelsManager> levels_;
    std::shared_ptr<vxlibrary::VXTrialsManagerV1> trials_;
    std::shared_ptr<Rect> signal_;
    std::shared_ptr<Text> reactionText_, levelText_, trialsText_;
    // Entry i belongs to level i + 1, in the order buildLevels() made them.
    std::vector<LevelBox> boxes_;
    std::vector<platform::Subscription> subscriptions_;
    // Kept as members so that the listeners last as long as the page does.
    platform::Subscription events_, frames_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "stored state";
    p.title = "Reaction timer, levels, trials";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto levels = std::make_shared<LevelsPage>();
        // Inserted first, then built: build() needs the page to be owned by a shared_ptr already,
        // since it calls self().
        into.insert(levels);
        levels->build(context, area, moving);
    };
    // The two button frames are the page's only pictures; the square, the boxes and the padlocks
    // are drawn from plain rectangles.
    for (const char* f : {"button_notpressed", "button_pressed"})
        p.images.push_back({kImageSheet, kSheetInfo, f});
    return p;
}

}  // namespace Galleries::WidgetGalleryLevels
