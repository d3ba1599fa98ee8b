#pragma once

// The first trials manager: one per game, held in its module, refilling one wallet credit by a
// fixed step for every whole period of wall-clock time, up to a maximum. The start of the current
// period is stored in the settings document under "kTrialsManagerKey" ({lastUpdateTime}, whole
// seconds). Loaded by path as the old copy of VXTrialsManager with the suffix v1; it publishes no
// global, so the current VXTrialsManager stays as it is.

#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXTrialsManagerV1 : public platform::Object {
  public:
    static constexpr const char* kPath = "vxlibrary.old.VXTrialsManager-v1";
    static constexpr const char* kKey = "kTrialsManagerKey";

    // The module's one manager (made on first call in the runtime).
    static std::shared_ptr<VXTrialsManagerV1> load();
    std::string typeName() const override { return "VXTrialsManagerV1"; }

    // Keeps params completed with the defaults (trialsCredit "kCreditTrial", trialsForUpdate 1,
    // maxTrials 50, updateTime 10 s) and stores {lastUpdateTime = now} when nothing is stored.
    // Raises for an updateTime that is not a positive number or other fields that are not numbers.
    void init(platform::TableRef params = nullptr);
    // Applies the whole periods since lastUpdateTime; the rest of a period is dropped. A clock set
    // back applies nothing until it is again updateTime past the stored time.
    void check();
    // Adds trialsForUpdate times periods (once when absent), up to maxTrials; nothing for periods
    // that are not a positive number.
    void update(std::optional<double> periods = std::nullopt);
    double timeToUpdate();
    bool isMaxed();
    double timeToFullTrials();
    const platform::TableRef& params() const { return params_; }

  private:
    struct Key {};

  public:
    explicit VXTrialsManagerV1(Key) {}

  private:
    void requireInit(const char* operation) const;
    double number(const char* field) const;
    double balance() const;
    double lastUpdateTime(const char* operation);
    static double now();

    platform::TableRef params_;
};

}  // namespace vxlibrary
