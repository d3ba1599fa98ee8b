#pragma once

// Recent and best scores per category, in the settings document under kHighScoresSettingsKey
// (category -> {scores, highScores}). Categories are configured by categories of
// configVXHighScoresManager ({sort, size, initialScores, leaderboard}); an unlisted category takes
// the defaults (largest first, 10 of each).

#include <memory>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace vxlibrary {

inline constexpr const char* kSortAscending = "kSortAscending";
inline constexpr const char* kSortDescending = "kSortDescending";
inline constexpr const char* kHighScoresSettingsKey = "kHighScoresSettingsKey";

class VXHighScoresManager : public platform::Object {
  public:
    // Creates the instance (once) and publishes it with kSortAscending, kSortDescending and
    // kHighScoresSettingsKey. The loader calls init() afterwards.
    static std::shared_ptr<VXHighScoresManager> load();
    static std::shared_ptr<VXHighScoresManager> current();

    std::string typeName() const override { return "VXHighScoresManager"; }

    // Stores an empty map under kHighScoresSettingsKey when there is none, and saves.
    void init();
    // The stored category record, made (and saved) on first use.
    platform::TableRef getInfoForCategory(std::string_view category);
    // The stored lists themselves; callers only read them.
    platform::TableRef getScoresForCategory(std::string_view category);
    platform::TableRef getHighScoresForCategory(std::string_view category);
    // Newest first into scores, into highScores in the category's order; each cut to size; saves.
    void addScoreToCategory(std::string_view category, const platform::Value& score);

  private:
    VXHighScoresManager() = default;
};

}  // namespace vxlibrary
