#pragma once

// Moves one wallet credit by a fixed step for every whole period of wall-clock time, kept between
// a minimum and a maximum. The time of the last applied period is stored in the settings document
// under the manager's key ({lastUpdateTime}, whole seconds), so time spent closed counts as well.
// Managers that share a key share that record.

#include <memory>
#include <string>
#include <utility>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXTrialsManager : public platform::Object {
  public:
    // Publishes the module record {new}.
    static void load();
    // Completes params in place with the defaults and keeps that very record; touches neither the
    // wallet nor the settings document.
    static std::shared_ptr<VXTrialsManager> create(platform::TableRef params = nullptr);

    std::string typeName() const override { return "VXTrialsManager"; }
    const platform::TableRef& params() const { return params_; }

    // Stores {lastUpdateTime = now} under key when nothing usable is stored there (a record that is
    // no table with a number lastUpdateTime is replaced, with a warning), and saves.
    void init();
    // Applies the whole periods that have passed; the rest of a period is not carried over. A stored
    // time in the future (the clock was set back, or was once set far ahead) applies nothing and
    // restarts the period from now, as checkForNegativeTime's fix would; that call still reports it.
    void check(bool noSave = false);
    // Moves the credit by periods steps, within the bounds.
    void update(double periods = 1, bool noSave = false);
    double timeToUpdate();
    double getLastUpdateTime();
    double getCurrentTrials();
    double getMaxTrials() const;
    bool isMaxed();
    // Seconds until the balance reaches target; infinity when the step never gets there.
    double timeToTrials(double target);
    double timeToMinTrials();
    double timeToMaxTrials();
    double timeToFullTrials() { return timeToMaxTrials(); }
    double getTrialsForUpdate() const;
    void setTrialsForUpdate(const platform::Value& value);
    double getUpdateTime() const;
    void setUpdateTime(const platform::Value& value);
    // Whether now lies before lastUpdateTime, and by how many seconds (absolute). With fix, a clock
    // moved back restarts the period from now.
    std::pair<bool, double> checkForNegativeTime(bool fix = false);

  private:
    VXTrialsManager() = default;
    std::string key() const;
    std::string credit() const;
    double number(const char* field) const;
    platform::TableRef record(const char* operation);
    static double now();

    platform::TableRef params_;
    // The seconds by which check last found the clock behind the stored time, until reported.
    double movedBack_ = 0;
};

}  // namespace vxlibrary
