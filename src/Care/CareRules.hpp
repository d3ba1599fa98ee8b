#pragma once

// The condition rules of the care simulation: how the needs' values turn into the pet's statuses
// (hungry, tired, sad, sick, happy and the sleep rates), the hunger loss count and the droppings it
// owes, the clock tick's checks and the re-evaluation of a start, a resume or a pet load. Each rule
// changes a status only when its condition differs from the record's isActive, and posts the change
// as kStatusNotification with the owner as its target.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {
class VXTrialsManager;
}

namespace Care {

class AttributesManager;
class CarePet;
class CharacterManager;

class CareRules {
  public:
    // All three needs at least this high make a pet happy.
    static constexpr double kHappyLevel = 95;
    // The pet shows at most this many droppings; more requests in one run only drain the count.
    static constexpr int kMostDroppingsPerRun = 25;
    // An animated dropping that has not come out by then is taken as lost and asked for again (ms).
    static constexpr double kPendingDroppingLimitMs = 10000;

    using Needs = std::map<std::string, std::shared_ptr<AttributesManager>>;
    using Thresholds = std::map<std::string, double>;

    // configuration: the care balance table (attributes, hungerLoss, sickTime...); slots: the status
    // records; owner: the status posts' target (held weakly).
    CareRules(Game::ContextRef context, platform::TableRef configuration,
              std::shared_ptr<CharacterManager> slots, std::weak_ptr<platform::Object> owner)
        : context_(std::move(context)),
          configuration_(std::move(configuration)),
          slots_(std::move(slots)),
          owner_(std::move(owner)) {}

    // One need manager per attribute of the configuration, with its activation threshold (10 for
    // one without); each starts its period from the stored state.
    void makeNeeds();
    const Needs& needs() const { return needs_; }
    const Thresholds& thresholds() const { return thresholds_; }
    // A need's manager (null for a status without one) and its current value (0 then).
    std::shared_ptr<vxlibrary::VXTrialsManager> trials(const char* status) const;
    double need(const char* status) const;

    // The live pet (may be null). A new pet drops the animated droppings asked of the one before.
    void setPet(std::shared_ptr<CarePet> pet);
    const std::shared_ptr<CarePet>& pet() const { return pet_; }
    // Sends the live pet an input (nothing without one).
    void input(const char* name);

    // Set during a start, a resume and a pet load: rule runs then add droppings at once.
    std::optional<bool> initialUpdate() const { return initialUpdate_; }
    void setInitialUpdate(bool on) { initialUpdate_ = on; }

    platform::TableRef statusRecord(const std::string& status) const;
    // Seconds since the time stored under field; a time that lies ahead (the clock was set back)
    // is moved to now first, so no span is negative.
    double elapsedSince(const platform::TableRef& record, const char* field) const;
    void postStatus(const std::string& status, bool active);
    void updateStatus(const std::string& status);
    // Sends pet the input of every status record of the loaded slot.
    void updateCharacterStatuses(CarePet& pet) const;

    // The rules, one per status (dirty has none).
    void hungryRule(bool animated);
    void tiredRule();
    void sadRule();
    void sickRule();
    void happyRule();
    void sleepRule();
    // Adds the food lost since the last count to the hunger loss.
    void lossCount();

    // A need manager's notification: the rule of its status, when the manager is one of these.
    void onNeedNotification(const platform::TableRef& payload);
    // The pet added a dropping: the loss it stood for is paid and the pet is dirty.
    void onPoopAdded();
    // The shower has ended the dirty status.
    void endDirty();

    // The three checks (each runs its rule through the notification), then the sick and happy rules.
    void clockTick();
    // At a pet load (with posts) and at every start and resume (without). Costs the same for any
    // time away: every check applies its whole periods in one step.
    void reEvaluate(bool postStatuses);

  private:
    double now() const;
    void runRule(const std::string& status, bool animated);
    void droppings(bool animated);

    Game::ContextRef context_;
    platform::TableRef configuration_;
    std::shared_ptr<CharacterManager> slots_;
    std::weak_ptr<platform::Object> owner_;
    Needs needs_;
    Thresholds thresholds_;
    std::shared_ptr<CarePet> pet_;
    std::optional<bool> initialUpdate_;

    // Animated droppings asked of the live pet and not yet added, with the millisecond time of
    // the oldest request: the loss they stand for is not asked for again while they run.
    int pendingDroppings_ = 0;
    double pendingSinceMs_ = 0;
    bool immediateDropping_ = false;
};

}  // namespace Care
