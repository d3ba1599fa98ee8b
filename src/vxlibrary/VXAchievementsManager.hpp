#pragma once

// Achievements (analytics calls them objectives) grouped by numbered levels. The game reports named
// events with a value; the achievements of the current level that sit in the buffer compare them with
// their conditions, keep their progress in "VXAchievementsManagerFile.json" (id -> progress) and are
// announced on the runtime's dispatcher as {name = "achievements", phase = "completed",
// achievements = LIST, showBanner}; updateLevel announces {phase = "levelup"}.
//
// The configuration is the global configVXAchievementsManager ({achievementsBufferSize,
// achievements = LIST}, or the list itself). Without it the manager works on an empty list. The
// current level lives in the settings document under kCurrentLevelKey.
//
// Saving: a completion writes the progress document at once; other progress made by events waits for
// the next suspend or exit (or init / reset). Listeners of "achievements" run inside the posting call.

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

inline constexpr const char* kCurrentLevelKey = "VXAchievementsManagerCurrentLevel";

class VXAchievementsManager : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXAchievementsManager";
    static constexpr const char* kFileName = "VXAchievementsManagerFile.json";
    static constexpr const char* kEventName = "achievements";

    // Makes the manager (once per runtime), runs init, saves the progress on suspend and exit, and
    // publishes it as VXAchievementsManager with kCurrentLevelKey.
    static std::shared_ptr<VXAchievementsManager> load();
    static std::shared_ptr<VXAchievementsManager> current();

    std::string typeName() const override { return "VXAchievementsManager"; }

    // Loads the configuration and the progress document, clears progress that does not persist,
    // writes the document and reads the current level; showBanner becomes true.
    void init();
    // One game event; event.value is what the conditions compare.
    void postEvent(const std::string& name, const platform::TableRef& event);

    struct Current {
        platform::TableRef achievements;  // the buffer, a list of achievement records
        platform::TableRef index;         // event name -> list of buffered records
    };
    // Built first when there is none yet or rebuild is set.
    Current getCurrentAchievements(bool rebuild = false);
    void updateCurrentAchievements();
    platform::TableRef getCurrentCompletedAchievements();
    platform::TableRef getAchievementsForLevel(double level) const;

    // 0 is written and returned when the settings document holds no level.
    double getCurrentLevel();
    // Nil is ignored; the buffer is not rebuilt.
    void setCurrentLevel(const platform::Value& level);
    // To the next level when every achievement of the current one is completed ("levelup").
    void updateLevel();
    // Completes it as if its conditions were met, with a "completed" event of its own.
    void forceCompleteAchievement(const platform::TableRef& achievement);
    // Forgets all progress (written at once) and goes back to level 0.
    void reset();
    // Clears the progress of every condition that does not persist.
    void clean();

    // Percentages, 0 to 100 as a rule (an accumulated value past an unmet target gives more).
    static double getConditionCompletePercent(const platform::TableRef& condition,
                                              const platform::TableRef& progress);
    static double getConditionsCompletePercent(const platform::TableRef& conditions,
                                               const platform::TableRef& progress);
    static double getSequentialConditionsCompletePercent(const platform::TableRef& steps,
                                                         const platform::TableRef& progress);
    double getAchievementCompletePercent(const platform::TableRef& achievement);
    // As above, counting only the conditions that persist (plain and in every step).
    double getPersistAchievementCompletePercent(const platform::TableRef& achievement);

    void setShowBanner(bool show) { showBanner_ = show; }
    bool showBanner() const { return showBanner_; }

    // The configured records and the progress map (id -> progress), as held in memory.
    const platform::TableRef& achievements() const { return achievements_; }
    const platform::TableRef& progress() const { return progress_; }
    // The progress record of an achievement, made when missing.
    platform::TableRef progressOf(const platform::TableRef& achievement);
    // Writes the progress document; false (with the document's warning) when it could not be.
    bool save();

  private:
    VXAchievementsManager() = default;
    bool configured() const;
    void loadAchievements();
    platform::TableRef progressFor(const platform::Value& id);
    bool evaluate(const platform::TableRef& condition, const platform::TableRef& progress,
                  const platform::Value& value);
    void updateConditions(const platform::TableRef& achievement, const platform::TableRef& progress,
                          const std::string& name, const platform::Value& value);
    void updateSteps(const platform::TableRef& achievement, const platform::TableRef& progress,
                     const std::string& name, const platform::Value& value);
    bool isCompletedByConditions(const platform::TableRef& achievement, const platform::TableRef& progress);
    void complete(const platform::TableRef& list);
    double persistPercent(const platform::TableRef& conditions, const platform::TableRef& progress) const;

    platform::TableRef achievements_ = platform::Table::make();
    platform::TableRef progress_ = platform::Table::make();
    platform::TableRef buffer_, index_;
    double bufferSize_ = -1;  // below 0: no achievement is ever current
    bool showBanner_ = true;
    std::set<std::string> unknownComparisons_;
    platform::Subscription systemEvents_;
};

}  // namespace vxlibrary
