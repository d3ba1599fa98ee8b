/*
 * Builds a gallery page that drives the achievements manager by hand and shows what it computes.
 * Buttons post "tap" and "score" events to the manager. The manager's own event comes back through
 * the context's dispatcher to heard(), which names what was completed, brings in the next
 * achievements and redraws through refresh(). The sample configuration has to be published before
 * the manager and the reporter load, so build() does that first. The running score belongs to the
 * page, not the manager, and goes to the high scores only when the leaderboard is opened. When the
 * page is asked to move by itself, a frame listener presses the same methods in a fixed rhythm.
 */
#include "Galleries/WidgetGalleryAchievements.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAchievementsDisplay.hpp"
#include "vxlibrary/VXAchievementsManager.hpp"
#include "vxlibrary/VXGameNetwork.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Galleries::WidgetGalleryAchievements {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::Text;
using vxlibrary::VXAchievementsManager;

namespace {

// Ties the two halves of board() together: the score category is registered with this leaderboard,
// and the same name is passed to showLeaderboard().
constexpr const char* kBoard = "sampleScores";
// Rows of achievements on the page. A level with more than five shows its first five; with fewer,
// refresh() blanks the rest.
constexpr int kLines = 5;
constexpr int kAutoFrames = 20;  // while the page moves by itself, one event every third of a second

// The samples become the modules' configuration before either module first loads.
void publishSamples() {
    // A global that is already there wins, so a configuration set up earlier is not replaced by
    // the samples. What gets published is a copy, not the table that require() returned.
    if (!vxlibrary::hasGlobal(VXAchievementsManager::kGlobal))
        vxlibrary::publish("configVXAchievementsManager",
                           vxlibrary::VXTable::copy(vxlibrary::require(kSampleAchievements).asTable()));
    if (!vxlibrary::hasGlobal(vxlibrary::VXGameNetwork::kGlobal))
        vxlibrary::publish("configVXGameNetwork",
                           vxlibrary::VXTable::copy(vxlibrary::require(kSampleGameNetwork).asTable()));
    // Here only the missing pieces are added, because the table may already hold categories of the
    // real game. A second visit to the page finds the category and changes nothing.
    TableRef scores = vxlibrary::requireGlobalTable("configVXHighScoresManager");
    TableRef categories = (*scores)["categories"].tableOr();
    if (!categories) {
        categories = Table::make();
        scores->set("categories", categories);
    }
    if (!categories->has(kScoreCategory))
        categories->set(kScoreCategory, Table::record({{"leaderboard", kBoard}}));
}

// Rounds to the nearest whole number, halves away from zero: 66.67 gives "67%" and 12.5 gives
// "13%".
std::string percentText(double p) {
    return std::to_string(static_cast<long>(std::lround(p))) + "%";
}

// The page must be owned by a shared_ptr before build() runs, since build() takes a weak pointer
// to itself from self().
class AchievementsPage : public Group {
  public:
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        area_ = area;
        moving_ = moving;
        publishSamples();
        manager_ = VXAchievementsManager::load();
        (void)vxlibrary::VXAchievementsReporter::load();
        // The callbacks hold the page weakly. The page owns its buttons and subscriptions, so a
        // shared pointer captured in their closures would form a cycle and the destructor, which
        // takes the banner display off the stage, would not run.
        std::weak_ptr<AchievementsPage> weak = std::static_pointer_cast<AchievementsPage>(self());

        level_ = label("", area.cx(), area.top + 10, 11);
        // With a spacing of 15 the five rows sit 28, 43, 58, 73 and 88 below the top of the area,
        // clear of the first button row at 150.
        for (int i = 0; i < kLines; ++i) lines_.push_back(label("", area.cx(), area.top + 28 + 15 * i, 9));
        const double row = area.top + 150, left = area.cx() - 100, right = area.cx() + 100;
        button("achievementTap", "Tap", left, row, weak, [](AchievementsPage& p) { p.post("tap", 1); });
        button("achievementScore5", "Score 5", area.cx(), row, weak,
               [](AchievementsPage& p) { p.post("score", 5); });
        button("achievementScore60", "Score 60", right, row, weak,
               [](AchievementsPage& p) { p.post("score", 60); });
        button("achievementScore150", "Score 150", left, row + 36, weak,
               [](AchievementsPage& p) { p.post("score", 150); });
        button("achievementLevelUp", "Level up", area.cx(), row + 36, weak,
               [](AchievementsPage& p) { p.levelUp(); });
        banners_ = button("achievementBanners", "Banners off", right, row + 36, weak,
                          [](AchievementsPage& p) { p.toggleBanners(); });
        button("achievementScreen", "Achievements", left, row + 72, weak, [](AchievementsPage& p) {
            p.context_->required<vxlibrary::VXGameNetwork>()->showAchievements();
        });
        button("achievementBoard", "Leaderboard", area.cx(), row + 72, weak,
               [](AchievementsPage& p) { p.board(); });
        button("achievementReset", "Reset", right, row + 72, weak, [](AchievementsPage& p) { p.reset(); });
        said_ = label("Tap a button to post an event", area.cx(), row + 112, 9);
        total_ = label("", area.cx(), row + 128, 9);

        // On the stage itself, so the banners slide in over the gallery's title too; the page
        // removes it when it goes.
        // A plain card of the page's own and two of the style sheet's smaller texts.
        auto card = Table::record({{"color", Table::list({255, 246, 222, 250})}});
        display_ = vxlibrary::VXAchievementsDisplay::create(Table::record({{"boxStyle", card},
                                                                           {"titleStyle", 12},
                                                                           {"descriptionStyle", 14},
                                                                           {"boxWidth", 240},
                                                                           {"boxHeight", 46},
                                                                           {"titleXOffset", 16},
                                                                           {"titleYOffset", -8},
                                                                           {"descriptionXOffset", 16},
                                                                           {"descriptionYOffset", 10},
                                                                           {"imageXOffset", -96}}));
        display_->setName("achievementsDisplay");
        context_->stage().root()->insert(display_);

        events_ =
            context_->events().addEventListener(VXAchievementsManager::kEventName, [weak](const TableRef& e) {
                if (auto self = weak.lock()) self->heard(e);
                return false;
            });
        // Without moving there is no frame listener at all, so step() never runs and the page
        // changes only through its buttons and the manager's events.
        if (moving_)
            frames_ = context_->events().addEventListener("enterFrame", [weak](const TableRef&) {
                if (auto self = weak.lock()) self->step();
                return false;
            });
        // Comes last because it writes into the labels created above and reads from the manager.
        refresh();
    }

    // The display is not a child of this group, so removing the group would not take it along. It
    // is null if the page goes before build() created it.
    ~AchievementsPage() override {
        if (display_) display_->remove();
    }

  private:
    std::shared_ptr<Text> label(const std::string& text, double x, double y, double size) {
        auto t = Text::create(text, "systemBold", size);
        t->setFillColor(30, 30, 60);
        t->setPosition(x, y);
        insert(t);
        return t;
    }

    // The locked pointer lives until the action returns, so the page cannot be destroyed halfway
    // through its own button's action. If it is already gone, the release does nothing.
    std::shared_ptr<platform::widget::Button> button(const std::string& name, const std::string& text,
                                                     double x, double y, std::weak_ptr<AchievementsPage> weak,
                                                     std::function<void(AchievementsPage&)> action) {
        auto b = widgetGalleryButton(*context_, name, text, x, y, [weak, action] {
            if (auto self = weak.lock()) action(*self);
        });
        insert(b);
        return b;
    }

    // The manager receives the single value while score_ keeps the sum: posting 5 and then 60
    // sends 5 and 60 and leaves score_ at 65. The "Posted" text is set before postEvent(), so that
    // a completion reported during that call can replace it.
    void post(const char* name, double value) {
        if (std::string(name) == "score") score_ += value;
        said_->setText(std::string("Posted ") + name + " " + Value(value).toString());
        manager_->postEvent(name, Table::record({{"value", value}}));
        refresh();
    }

    // Phases other than "completed" and "levelup" leave the message alone but still update the
    // current achievements and redraw. Titles are joined with commas, and an achievement without
    // an info table appears as "?".
    void heard(const TableRef& e) {
        const std::string phase = (*e)["phase"].stringOr("");
        if (phase == "completed") {
            std::string names;
            if (TableRef list = (*e)["achievements"].tableOr())
                for (const Value& a : list->listPart()) {
                    TableRef info = (*a.asTable())["info"].tableOr();
                    names += (names.empty() ? "" : ", ") + (info ? (*info)["titleLabel"].toString() : "?");
                }
            said_->setText("Completed: " + names);
        } else if (phase == "levelup") {
            said_->setText("Level up!");
        }
        // As a game would: bring the next achievements in.
        manager_->updateCurrentAchievements();
        refresh();
    }

    // The manager decides whether the level may rise; comparing the number before and after shows
    // whether it did. On success nothing is written here, since the "Level up!" text comes from
    // heard().
    void levelUp() {
        const double before = manager_->getCurrentLevel();
        manager_->updateLevel();
        if (manager_->getCurrentLevel() == before)
            said_->setText("Level " + Value(before).toString() + " is not done yet");
        refresh();
    }

    // The button is labelled with what the next press will do, so it reads "Banners off" while
    // banners are showing.
    void toggleBanners() {
        display_->setDisplayNotification(!display_->displayNotification());
        banners_->setLabel(display_->displayNotification() ? "Banners off" : "Banners on");
        said_->setText(display_->displayNotification() ? "Banners show here"
                                                       : "Banners are left to the game network");
    }

    // The score is handed in before the board opens. Each press hands in the whole running total
    // again, not just the points gained since the last press.
    void board() {
        context_->scores()->addScoreToCategory(kScoreCategory, score_);
        context_->required<vxlibrary::VXGameNetwork>()->showLeaderboard(kBoard);
    }

    // score_ is cleared separately because the manager does not know of it. frame_ runs on, so the
    // automatic rhythm is not disturbed.
    void reset() {
        manager_->reset();
        score_ = 0;
        said_->setText("Everything forgotten: level 0");
        refresh();
    }

    // Redraws everything from the manager's present state and keeps no copy of it, so it can be
    // called after any change and as often as wanted.
    void refresh() {
        const double level = manager_->getCurrentLevel();
        level_->setText("Level " + Value(level).toString());
        TableRef list = manager_->getAchievementsForLevel(level);
        for (int i = 0; i < kLines; ++i) {
            // List positions start at 1, so rows 0 to 4 read entries 1 to 5.
            Value entry = list->at(i + 1);
            if (!entry.isTable()) {
                // Clears what a longer level may have left in this row.
                lines_[static_cast<std::size_t>(i)]->setText("");
                continue;
            }
            TableRef a = entry.asTable();
            TableRef info = (*a)["info"].tableOr();
            // A completed achievement shows "done" in place of its first percentage, while the
            // kept one is still printed, as in "Title  done  (kept 100%)". Without an info table
            // the achievementID stands in for the title.
            const bool done = (*manager_->progressOf(a))["completed"].truthy();
            lines_[static_cast<std::size_t>(i)]->setText(
                (info ? (*info)["titleLabel"].toString() : (*a)["achievementID"].toString()) + "  " +
                (done ? std::string("done") : percentText(manager_->getAchievementCompletePercent(a))) +
                "  (kept " + percentText(manager_->getPersistAchievementCompletePercent(a)) + ")");
        }
        total_->setText("Points this run: " + Value(score_).toString());
    }

    // The bench's hands: taps and scores in turn, the level moved on when done, all over again after it.
    void step() {
        // Acts on frames 20, 40, 60 and so on. Turns 1 and 2 tap, turn 3 is odd and scores 60,
        // turns 4 and 5 tap, turn 6 is even and scores 5; then the pattern repeats.
        if (++frame_ % kAutoFrames != 0) return;
        const int turn = frame_ / kAutoFrames;
        if (turn % 3 == 0)
            post("score", turn % 2 ? 60 : 5);
        else
            post("tap", 1);
        // Tried after every event, and harmless when the level is not finished. Resetting at level
        // 2 starts the samples over, so the motion does not run out of achievements.
        levelUp();
        if (manager_->getCurrentLevel() >= 2) reset();
    }

    ::Game::ContextRef context_;
    WidgetGalleryArea area_{};
    bool moving_ = false;
    int frame_ = 0;
    // Sum of the "score" events since the page was built or last reset; taps do not count.
    double score_ = 0;
    std::shared_ptr<VXAchievementsManager> manager_;
    std::shared_ptr<vxlibrary::VXAchievementsDisplay> display_;
    std::shared_ptr<Text> level_, said_, total_;
    std::vector<std::shared_ptr<Text>> lines_;
    std::shared_ptr<platform::widget::Button> banners_;
    platform::Subscription events_, frames_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "achievements";
    p.title = "Achievements, banners, game network";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        // The local pointer ends with this lambda. Inserting the page into the group is what keeps
        // it alive afterwards, and the weak callbacks depend on that.
        auto page = std::make_shared<AchievementsPage>();
        into.insert(page);
        page->build(context, area, moving);
    };
    p.images = widgetGalleryButtonImages();
    for (const char* f : {"icon_mini_level", "icon_mini_love", "icon_mini_energy", "icon_mini_hungry"})
        p.images.push_back({"assets/General/General-sheet.png", "assets.General.General-sheet", f});
    return p;
}

}  // namespace Galleries::WidgetGalleryAchievements
