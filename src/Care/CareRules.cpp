/*
 * Turns the needs' values and stored times into status changes, and lost food into droppings. A
 * need's check posts a notification; onNeedNotification picks the rule by the manager's status,
 * and the rule updates the status record, sends the pet its input and posts the change. The
 * records belong to the loaded slot, so a slot must be loaded before makeNeeds, which in turn must
 * run before the rules have values to judge. Droppings take a round trip: the rules ask the pet,
 * and onPoopAdded settles the loss.
 */
#include "Care/CareRules.hpp"

#include <algorithm>
#include <cmath>

#include "Care/ApplicationConfiguration.hpp"
#include "Care/AttributesManager.hpp"
#include "Care/CarePet.hpp"
#include "Care/CharacterManager.hpp"
#include "Character/CharacterConstants.hpp"
#include "platform/Clock.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTrialsManager.hpp"

namespace Care {

namespace CharacterConstants = Character::CharacterConstants;

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kStatusNotification = "kStatusNotification";

bool active(const TableRef& record) {
    return (*record)["isActive"].truthy();
}

// Copies a rate kept in a status record into its manager; both fields must be there.
void copyRate(const TableRef& record, const char* step, const char* period, vxlibrary::VXTrialsManager& m) {
    Value s = (*record)[step];
    Value p = (*record)[period];
    if (!s.isNumber() || !p.isNumber()) return;
    m.setTrialsForUpdate(s);
    m.setUpdateTime(p);
}

}  // namespace

double CareRules::now() const {
    return std::floor(context_->clock().wallSeconds());
}

void CareRules::makeNeeds() {
    needs_.clear();
    thresholds_.clear();
    TableRef attributes = (*configuration_)["attributes"].asTable();
    for (const auto& key : attributes->keys()) {
        TableRef attribute = attributes->get(key).asTable();
        const std::string status = key.toString();
        auto manager = AttributesManager::create((*attribute)["manager"].asTable(), status);
        // The loss count starts from the value before init, so any food that init takes off still
        // shows as a loss in lossCount.
        statusRecord(status)->set("lastStatus", manager->trials()->getCurrentTrials());
        manager->trials()->init();
        needs_[status] = manager;
        thresholds_[status] = (*attribute)["activationTreshold"].numberOr(10);
    }
}

std::shared_ptr<vxlibrary::VXTrialsManager> CareRules::trials(const char* status) const {
    auto it = needs_.find(status);
    return it == needs_.end() ? nullptr : it->second->trials();
}

double CareRules::need(const char* status) const {
    auto m = trials(status);
    return m ? m->getCurrentTrials() : 0;
}

void CareRules::setPet(std::shared_ptr<CarePet> pet) {
    if (pet == pet_) return;
    // Droppings asked of the pet that goes are never added.
    pendingDroppings_ = 0;
    pet_ = std::move(pet);
}

void CareRules::input(const char* name) {
    if (pet_) pet_->transitionWithInput(name);
}

TableRef CareRules::statusRecord(const std::string& status) const {
    return slots_->statusRecord(status);
}

// Also adjusts the record: with now at 4000 and a stored 5000, the field becomes 4000 and the
// result is 0. A missing field gives 0 too, so callers that must tell absent from just started
// test isNumber themselves.
double CareRules::elapsedSince(const TableRef& record, const char* field) const {
    Value stored = (*record)[field];
    if (!stored.isNumber()) return 0;
    const double t = now();
    if (stored.asNumber() > t) {
        record->set(field, t);
        return 0;
    }
    return t - stored.asNumber();
}

void CareRules::postStatus(const std::string& status, bool on) {
    auto record = Table::record({{"phase", on ? "didActivate" : "didDeactivate"},
                                 {"status", status},
                                 {"target", Value(owner_.lock())}});
    auto it = needs_.find(status);
    if (it != needs_.end()) record->set("statusManager", Value(it->second));
    (void)context_->notifications()->notify(kStatusNotification, {record});
}

void CareRules::updateStatus(const std::string& status) {
    auto it = needs_.find(status);
    if (it != needs_.end()) it->second->checkAndNotify();
}

void CareRules::updateCharacterStatuses(CarePet& pet) const {
    static const std::pair<const char*, std::pair<const char*, const char*>> inputs[] = {
        {kStatusHungry, {CharacterConstants::kInputHungry, CharacterConstants::kInputNotHungry}},
        {kStatusTired, {CharacterConstants::kInputTired, CharacterConstants::kInputNotTired}},
        {kStatusSad, {CharacterConstants::kInputSad, CharacterConstants::kInputNotSad}},
        {kStatusSick, {CharacterConstants::kInputSick, CharacterConstants::kInputNotSick}},
        {kStatusDirty, {CharacterConstants::kInputDirty, CharacterConstants::kInputNotDirty}},
        {kStatusHappy, {CharacterConstants::kInputHappy, CharacterConstants::kInputNotHappy}},
        {kStatusSleep, {CharacterConstants::kInputSleep, CharacterConstants::kInputNotSleep}}};
    for (const auto& [status, pair] : inputs)
        pet.transitionWithInput(active(statusRecord(status)) ? pair.first : pair.second);
}

void CareRules::runRule(const std::string& status, bool animated) {
    if (status == kStatusHungry) hungryRule(animated);
    if (status == kStatusTired) tiredRule();
    if (status == kStatusSad) sadRule();
    if (status == kStatusSick) sickRule();
    if (status == kStatusHappy) happyRule();
    if (status == kStatusSleep) sleepRule();
}

void CareRules::onNeedNotification(const TableRef& payload) {
    auto manager = (*payload)["target"].asObjectOf<AttributesManager>();
    if (!manager) return;
    auto it = needs_.find(manager->status());
    // Only these managers drive these rules.
    if (it == needs_.end() || it->second != manager) return;
    // While the initial update flag is set, animated is false and droppings come at once; an unset
    // flag counts as normal play.
    runRule(manager->status(), !initialUpdate_.value_or(false));
}

// Food exactly at the threshold already counts as hungry, while energy and love must fall below
// theirs. The rate is copied first because timeToTrials depends on it. The loss is counted before
// droppings reads it, on each call, whether or not the status changed.
void CareRules::hungryRule(bool animated) {
    TableRef record = statusRecord(kStatusHungry);
    auto m = trials(kStatusHungry);
    if (!m) return;
    copyRate(record, "foodTrialsForUpdate", "foodUpdateTime", *m);
    const double threshold = thresholds_[kStatusHungry];
    const double food = m->getCurrentTrials();
    const double t = now();
    // At the current rate, counted on from the last applied period, food may have reached the
    // threshold already although the next whole period has not been applied.
    const double overdue = (t - m->getLastUpdateTime()) - m->timeToTrials(threshold);
    const bool low = food <= threshold;
    const bool due = !low && overdue >= 0;
    if ((low || due) && !active(record)) {
        // A late discovery is dated back, since sickRule measures from initialTime: last period at
        // 1000, 600 seconds to the threshold and now 1700 give an overdue of 100 and a start at
        // 1600.
        record->set("initialTime", due ? t - overdue : t);
        record->set("isActive", true);
        input(CharacterConstants::kInputHungry);
        postStatus(kStatusHungry, true);
    } else if (!low && !due && active(record)) {
        record->set("initialTime", Value());
        record->set("isActive", false);
        input(CharacterConstants::kInputNotHungry);
        postStatus(kStatusHungry, false);
        happyRule();
    }
    lossCount();
    droppings(animated);
}

void CareRules::tiredRule() {
    TableRef record = statusRecord(kStatusTired);
    auto m = trials(kStatusTired);
    if (!m) return;
    const double energy = m->getCurrentTrials();
    const double threshold = thresholds_[kStatusTired];
    if (energy < threshold && !active(record)) {
        record->set("isActive", true);
        input(CharacterConstants::kInputTired);
        postStatus(kStatusTired, true);
    } else if (energy >= threshold && active(record)) {
        record->set("isActive", false);
        input(CharacterConstants::kInputNotTired);
        postStatus(kStatusTired, false);
        happyRule();
    }
    // A full pet wakes; the sleep status itself stays as the bedroom set it.
    if (m->isMaxed()) input(CharacterConstants::kInputNotSleep);
}

void CareRules::sadRule() {
    TableRef record = statusRecord(kStatusSad);
    auto m = trials(kStatusSad);
    if (!m) return;
    copyRate(statusRecord(kStatusSad), "loveTrialsForUpdate", "loveUpdateTime", *m);
    const double love = m->getCurrentTrials();
    const double threshold = thresholds_[kStatusSad];
    if (love < threshold && !active(record)) {
        record->set("isActive", true);
        input(CharacterConstants::kInputSad);
        postStatus(kStatusSad, true);
    } else if (love >= threshold && active(record)) {
        record->set("isActive", false);
        input(CharacterConstants::kInputNotSad);
        postStatus(kStatusSad, false);
        happyRule();
    }
}

// This rule only starts sickness and has no branch that ends it. Hunger must have lasted longer
// than sickTime: with the default 172800 (48 hours) the pet is still well at exactly that age and
// falls sick a second later.
void CareRules::sickRule() {
    TableRef sick = statusRecord(kStatusSick);
    TableRef hungry = statusRecord(kStatusHungry);
    if (active(sick) || !active(hungry)) return;
    if (elapsedSince(hungry, "initialTime") <= (*configuration_)["sickTime"].numberOr(172800)) return;
    // The isNumber test matters: elapsedSince gives 0 for a missing time, which would read as a
    // remedy taken just now.
    if ((*sick)["remedyInitialTime"].isNumber() &&
        elapsedSince(sick, "remedyInitialTime") <= (*configuration_)["remedyDuration"].numberOr(172800))
        return;
    sick->set("isActive", true);
    input(CharacterConstants::kInputSick);
    postStatus(kStatusSick, true);
}

// The end is tested first and returns, so one run cannot end happiness and begin it again.
// lastTime is set at the start and outlives the end, so the delay runs from the start: with the
// defaults, happiness begun at 1000 can end from 1600, and the next is barred until after 87400.
void CareRules::happyRule() {
    TableRef happy = statusRecord(kStatusHappy);
    const double duration = (*configuration_)["happinessDuration"].numberOr(600);
    if ((*happy)["initialTime"].isNumber() && elapsedSince(happy, "initialTime") >= duration) {
        happy->set("isActive", false);
        happy->set("initialTime", Value());
        input(CharacterConstants::kInputNotHappy);
        postStatus(kStatusHappy, false);
        return;
    }
    if (active(happy)) return;
    if ((*happy)["lastTime"].isNumber() &&
        elapsedSince(happy, "lastTime") <= (*configuration_)["happinessDelay"].numberOr(86400))
        return;
    // need gives 0 for a status without a manager, so a configuration lacking one of these needs
    // yields no happiness.
    if (need(kStatusTired) < kHappyLevel || need(kStatusSad) < kHappyLevel ||
        need(kStatusHungry) < kHappyLevel)
        return;
    if (active(statusRecord(kStatusSick)) || active(statusRecord(kStatusDirty))) return;
    const double t = now();
    happy->set("isActive", true);
    happy->set("initialTime", t);
    happy->set("lastTime", t);
    input(CharacterConstants::kInputHappy);
    postStatus(kStatusHappy, true);
}

// The rate is kept in the sleep record but acts on energy, whose manager sits under kStatusTired.
void CareRules::sleepRule() {
    if (auto m = trials(kStatusTired))
        copyRate(statusRecord(kStatusSleep), "energyTrialsForUpdate", "energyUpdateTime", *m);
}

// Only falls are added; a rise just moves the starting point. From 80 to 72 adds 8, a meal up to
// 90 adds nothing, and a fall to 85 adds 5, 13 in total. Without a lastStatus the first count adds
// nothing.
void CareRules::lossCount() {
    TableRef record = statusRecord(kStatusHungry);
    const double current = need(kStatusHungry);
    const double previous = (*record)["lastStatus"].numberOr(current);
    if (previous - current > 0)
        record->set("totalStatusLoss", (*record)["totalStatusLoss"].numberOr(0) + previous - current);
    record->set("lastStatus", current);
}

// Asks for the droppings the loss covers beyond those already under way. A loss of 160 at a
// hungerLoss of 50 covers 3; with 1 pending, 2 more are asked for. The loss is lowered in
// onPoopAdded, not here, so a request that times out is made again from the same loss.
void CareRules::droppings(bool animated) {
    // Without a pet the loss waits in the count for the next one.
    if (!pet_) return;
    const double nowMs = context_->clock().nowMs();
    if (pendingDroppings_ > 0 && nowMs - pendingSinceMs_ > kPendingDroppingLimitMs) pendingDroppings_ = 0;
    const double loss = (*statusRecord(kStatusHungry))["totalStatusLoss"].numberOr(0);
    const double hungerLoss = (*configuration_)["hungerLoss"].numberOr(50);
    if (hungerLoss <= 0) return;
    // Bounded before the conversion: a stored count may hold any number.
    const double whole =
        std::min<double>(kMostDroppingsPerRun + pendingDroppings_, std::floor(loss / hungerLoss));
    const int owed = static_cast<int>(std::max(0.0, whole)) - pendingDroppings_;
    // The count is negative, and the loop idle, when more are pending than the loss covers. pet_
    // is tested each round because listeners run inside an immediate poop and could remove the
    // pet.
    for (int i = 0; i < owed && pet_; ++i) {
        if (animated) {
            if (pendingDroppings_++ == 0) pendingSinceMs_ = nowMs;
            pet_->poop(true);
        } else {
            // poop(false) posts its addPoop before returning; the flag tells onPoopAdded that this
            // dropping is not one of the pending ones.
            immediateDropping_ = true;
            pet_->poop(false);
            immediateDropping_ = false;
        }
    }
}

// Pays for one dropping, so at a hungerLoss of 50 a loss of 160 becomes 110. The dirty status is
// set and posted for each dropping, even on a pet that is already dirty.
void CareRules::onPoopAdded() {
    TableRef hungry = statusRecord(kStatusHungry);
    const double hungerLoss = (*configuration_)["hungerLoss"].numberOr(50);
    // Never below 0: a dropping nobody asked for must not eat a later loss.
    hungry->set("totalStatusLoss", std::max(0.0, (*hungry)["totalStatusLoss"].numberOr(0) - hungerLoss));
    if (!immediateDropping_ && pendingDroppings_ > 0) --pendingDroppings_;
    input(CharacterConstants::kInputDirty);
    statusRecord(kStatusDirty)->set("isActive", true);
    postStatus(kStatusDirty, true);
}

void CareRules::endDirty() {
    statusRecord(kStatusDirty)->set("isActive", false);
    postStatus(kStatusDirty, false);
}

// Sickness and happiness also depend on time alone, so their rules run here directly, after the
// checks have refreshed hunger and the need values. makeNeeds must not be called from a listener
// of these checks, as it clears the map being walked.
void CareRules::clockTick() {
    for (const auto& [status, manager] : needs_) manager->checkAndNotify();
    sickRule();
    happyRule();
}

void CareRules::reEvaluate(bool postStatuses) {
    // Comes before the loop so that energy is checked at the sleep record's rate wherever sleep
    // stands in kStatusKeys.
    sleepRule();
    for (const char* status : kStatusKeys) {
        // The rule goes before the check because it copies the stored rate into the manager, which
        // the check then uses for the periods that have passed. The post comes last and reports
        // the resulting state, changed or not.
        runRule(status, false);
        auto it = needs_.find(status);
        if (it != needs_.end()) it->second->checkAndNotify();
        if (postStatuses) postStatus(status, active(statusRecord(status)));
    }
}

}  // namespace Care
