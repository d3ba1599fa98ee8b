#pragma once

// The prompt that asks the player to rate the game. One rating record lives under the settings key
// "kVXRatingStatus": the very table of the settings document once it is stored there (on rate or
// never), a table of the run until then. It counts the game's starts and resumes, holds the moment
// a day trigger is due and the last value of each custom event the game logs (the level), and a
// three-button alert opens when an event reaches its trigger. Rating or refusing ends the prompting
// for good; only reset() starts it again.

#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/popups/Alert.hpp"

namespace vxlibrary {

class VXRating : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXRating";
    static constexpr const char* kStatusKey = "kVXRatingStatus";
    static constexpr const char* kApplicationRated = "kApplicationRated";
    static constexpr const char* kRatingCanceled = "kRatingCanceled";
    static constexpr const char* kEventDays = "kEventDays";
    static constexpr const char* kEventUses = "kEventUses";

    // Creates the module once per runtime (raises without configVXRating), runs init and publishes it.
    static std::shared_ptr<VXRating> load();
    static std::shared_ptr<VXRating> current();

    std::string typeName() const override { return "VXRating"; }

    // Sets the day trigger when there is none, then counts every start and resume as a use.
    void init();
    // Records the event (the value, or one more without one) and runs the check: the reason of the
    // prompt shown, or nil.
    platform::Value logEvent(const std::string& name, const platform::Value& value = {});
    // The alert, unless the record is rated or canceled or an alert of the module already shows.
    void displayRateAlert(const std::string& reason);
    // The store's rating pop-up, then the record marked rated and written.
    void rate();
    void cancelRate();
    // Back to prompting from nothing; nothing is written.
    void reset();
    void resetEvent(const std::string& name);
    void resetDaysEvent();

    const platform::TableRef& record() const { return record_; }
    bool alertShowing() const;

  private:
    VXRating() = default;
    bool ended() const;
    platform::Value check();
    void answer(const std::string& reason, int button);
    void store();

    platform::TableRef config_;
    platform::TableRef record_;
    platform::Subscription systemEvents_;
    std::weak_ptr<platform::popups::Alert> alert_;
};

}  // namespace vxlibrary
