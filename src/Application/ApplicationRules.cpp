// The condition rules of the care simulation: how the needs' values turn into the pet's statuses.

#include <cmath>

#include "Application/Application.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/DisplayObject.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

namespace CharacterConstants = Character::CharacterConstants;
namespace CharacterNotification = Character::CharacterNotification;

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kStatusNotification = "kStatusNotification";
// The pet shows at most this many droppings; more requests in one run only drain the count.
constexpr int kMostDroppingsPerRun = 25;
// An animated dropping that has not come out by then is taken as lost and asked for again.
constexpr double kPendingDroppingLimitMs = 10000;

double now() {
    return std::floor(platform::Runtime::current().clock().wallSeconds());
}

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

TableRef Application::statusRecord(const std::string& status) const {
    return characterManager_->statusRecord(status);
}

std::shared_ptr<vxlibrary::VXTrialsManager> Application::trials(const char* status) const {
    auto it = statusManagers_.find(status);
    return it == statusManagers_.end() ? nullptr : it->second->trials();
}

double Application::need(const char* status) const {
    auto m = trials(status);
    return m ? m->getCurrentTrials() : 0;
}

double Application::elapsedSince(const TableRef& record, const char* field) const {
    Value stored = (*record)[field];
    if (!stored.isNumber()) return 0;
    const double t = now();
    if (stored.asNumber() > t) {
        record->set(field, t);
        return 0;
    }
    return t - stored.asNumber();
}

void Application::input(const char* name) {
    if (character_) character_->transitionWithInput(name);
}

void Application::postStatus(const std::string& status, bool on) {
    auto record = Table::record({{"phase", on ? "didActivate" : "didDeactivate"},
                                 {"status", status},
                                 {"target", Value(shared_from_this())}});
    auto it = statusManagers_.find(status);
    if (it != statusManagers_.end()) record->set("statusManager", Value(it->second));
    (void)vxlibrary::VXNotification::shared()->notify(kStatusNotification, {record});
}

void Application::updateStatus(const std::string& status) {
    auto it = statusManagers_.find(status);
    if (it != statusManagers_.end()) it->second->checkAndNotify();
}

void Application::updateCharacterStatuses(CarePet& pet) {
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

void Application::runRule(const std::string& status, bool animated) {
    if (status == kStatusHungry) hungryRule(animated);
    if (status == kStatusTired) tiredRule();
    if (status == kStatusSad) sadRule();
    if (status == kStatusSick) sickRule();
    if (status == kStatusHappy) happyRule();
    if (status == kStatusSleep) sleepRule();
}

void Application::onAttributesManagerNotification(const TableRef& payload) {
    auto manager = (*payload)["target"].asObjectOf<AttributesManager>();
    if (!manager) return;
    auto it = statusManagers_.find(manager->status());
    // Only this controller's managers drive its rules.
    if (it == statusManagers_.end() || it->second != manager) return;
    runRule(manager->status(), !initialUpdate_.value_or(false));
}

void Application::hungryRule(bool animated) {
    TableRef record = statusRecord(kStatusHungry);
    auto m = trials(kStatusHungry);
    if (!m) return;
    copyRate(record, "foodTrialsForUpdate", "foodUpdateTime", *m);
    const double threshold = statusTresholds_[kStatusHungry];
    const double food = m->getCurrentTrials();
    const double t = now();
    // At the current rate, counted on from the last applied period, food may have reached the
    // threshold already although the next whole period has not been applied.
    const double overdue = (t - m->getLastUpdateTime()) - m->timeToTrials(threshold);
    const bool low = food <= threshold;
    const bool due = !low && overdue >= 0;
    if ((low || due) && !active(record)) {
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

void Application::tiredRule() {
    TableRef record = statusRecord(kStatusTired);
    auto m = trials(kStatusTired);
    if (!m) return;
    const double energy = m->getCurrentTrials();
    const double threshold = statusTresholds_[kStatusTired];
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

void Application::sadRule() {
    TableRef record = statusRecord(kStatusSad);
    auto m = trials(kStatusSad);
    if (!m) return;
    copyRate(statusRecord(kStatusSad), "loveTrialsForUpdate", "loveUpdateTime", *m);
    const double love = m->getCurrentTrials();
    const double threshold = statusTresholds_[kStatusSad];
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

void Application::sickRule() {
    TableRef sick = statusRecord(kStatusSick);
    TableRef hungry = statusRecord(kStatusHungry);
    if (active(sick) || !active(hungry)) return;
    if (elapsedSince(hungry, "initialTime") <= (*configuration_)["sickTime"].numberOr(172800)) return;
    if ((*sick)["remedyInitialTime"].isNumber() &&
        elapsedSince(sick, "remedyInitialTime") <= (*configuration_)["remedyDuration"].numberOr(172800))
        return;
    sick->set("isActive", true);
    input(CharacterConstants::kInputSick);
    postStatus(kStatusSick, true);
}

void Application::happyRule() {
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

void Application::sleepRule() {
    if (auto m = trials(kStatusTired))
        copyRate(statusRecord(kStatusSleep), "energyTrialsForUpdate", "energyUpdateTime", *m);
}

void Application::lossCount() {
    TableRef record = statusRecord(kStatusHungry);
    const double current = need(kStatusHungry);
    const double previous = (*record)["lastStatus"].numberOr(current);
    if (previous - current > 0)
        record->set("totalStatusLoss", (*record)["totalStatusLoss"].numberOr(0) + previous - current);
    record->set("lastStatus", current);
}

void Application::droppings(bool animated) {
    // Without a pet the loss waits in the count for the next one.
    if (!character_) return;
    const double nowMs = platform::Runtime::current().clock().nowMs();
    if (pendingDroppings_ > 0 && nowMs - pendingSinceMs_ > kPendingDroppingLimitMs) pendingDroppings_ = 0;
    const double loss = (*statusRecord(kStatusHungry))["totalStatusLoss"].numberOr(0);
    const double hungerLoss = (*configuration_)["hungerLoss"].numberOr(50);
    if (hungerLoss <= 0) return;
    // Bounded before the conversion: a stored count may hold any number.
    const double whole =
        std::min<double>(kMostDroppingsPerRun + pendingDroppings_, std::floor(loss / hungerLoss));
    const int owed = static_cast<int>(std::max(0.0, whole)) - pendingDroppings_;
    for (int i = 0; i < owed && character_; ++i) {
        if (animated) {
            if (pendingDroppings_++ == 0) pendingSinceMs_ = nowMs;
            character_->poop(true);
        } else {
            immediateDropping_ = true;
            character_->poop(false);
            immediateDropping_ = false;
        }
    }
}

void Application::onPoopAdded() {
    TableRef hungry = statusRecord(kStatusHungry);
    const double hungerLoss = (*configuration_)["hungerLoss"].numberOr(50);
    // Never below 0: a dropping nobody asked for must not eat a later loss.
    hungry->set("totalStatusLoss", std::max(0.0, (*hungry)["totalStatusLoss"].numberOr(0) - hungerLoss));
    if (!immediateDropping_ && pendingDroppings_ > 0) --pendingDroppings_;
    input(CharacterConstants::kInputDirty);
    statusRecord(kStatusDirty)->set("isActive", true);
    postStatus(kStatusDirty, true);
}

void Application::endDirty() {
    statusRecord(kStatusDirty)->set("isActive", false);
    postStatus(kStatusDirty, false);
}

void Application::onCharacterNotification(const TableRef& payload) {
    if (!character_ || !character_->isTarget((*payload)["target"])) return;
    const std::string phase = (*payload)["phase"].stringOr("");
    if (phase == CharacterNotification::kPhaseAddPoop) {
        onPoopAdded();
    } else if (phase == CharacterNotification::kPhaseShowerComplete) {
        if (performAction(kActionTakeShower).truthy()) coinsOverPet();
        endDirty();
    } else if (phase == CharacterNotification::kPhaseRemovePoop) {
        const Value poop = (*payload)["poop"];
        if (performAction(kActionCollectPoop, {poop}).truthy() && animations_) {
            // Where the dropping lay, 60 higher; a special one pays double and shows a larger coin.
            if (auto dropping = poop.asObjectOf<platform::display::DisplayObject>()) {
                const auto at = dropping->localToContent({0, 0});
                const double scale = character_->dropType(poop) == "special" ? 1.3 : 1;
                animations_->playCoinsAnimation(nullptr, at.x, at.y - 60, scale, scale);
            }
        }
    } else if (phase == CharacterNotification::kPhaseDidTrick) {
        if (performAction(kActionTrick).truthy()) coinsOverPet();
    }
}

void Application::coinsOverPet() {
    if (!animations_ || !character_) return;
    const auto at = character_->screenCircle();
    animations_->playCoinsAnimation(nullptr, at.x, at.y - 70);
}

void Application::clockTick() {
    for (const auto& [status, manager] : statusManagers_) manager->checkAndNotify();
    sickRule();
    happyRule();
    if (prizeManager_) prizeManager_->update();
}

void Application::reEvaluate(bool postStatuses) {
    sleepRule();
    for (const char* status : kStatusKeys) {
        runRule(status, false);
        auto it = statusManagers_.find(status);
        if (it != statusManagers_.end()) it->second->checkAndNotify();
        if (postStatuses) postStatus(status, active(statusRecord(status)));
    }
}

}  // namespace Application
