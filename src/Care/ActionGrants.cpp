/*
 * Carries out the pet's care actions. perform finds the action's record in the configuration and
 * dispatches through the handler table; the granting handlers adjust a copy of that record and
 * pass it to grant, which checks the action's limit, pays out needs, coins, experience and levels,
 * and then logs. Sleeping, waking and rate changes write status records instead. Counters and
 * status records are shared, so what one action stores, a later one reads.
 */
#include "Care/ActionGrants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Care/AnalyticsSession.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Care/CareDocument.hpp"
#include "Care/CarePet.hpp"
#include "Care/CareRules.hpp"
#include "Care/CharacterManager.hpp"
#include "Character/CharacterConstants.hpp"
#include "Utils/Utils.hpp"
#include "platform/Clock.hpp"
#include "platform/Random.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTrialsManager.hpp"

namespace Care {

namespace CharacterConstants = Character::CharacterConstants;

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

Value argument(const Values& args, std::size_t i) {
    // Positions past the end read as nil, so handlers can ask for arguments the caller left out.
    return i < args.size() ? args[i] : Value();
}

// The fields an item's own values replace in the action's record.
constexpr const char* kItemFields[] = {"food", "love", "energy", "levelUp", "heals", "grows", "shrinks"};

}  // namespace

double ActionGrants::now() const {
    // Whole seconds, so stored times carry no fraction.
    return std::floor(context_->clock().wallSeconds());
}

void ActionGrants::countAndLog(const std::string& action, const TableRef& analyticsParams) {
    parts_.session->countAction(action, analyticsParams);
}

void ActionGrants::changeNeed(const char* credit, const char* status, double amount) {
    auto credits = context_->wallet();
    const double value = credits->getCredits(credit);
    auto m = parts_.rules->trials(status);
    const double most = m ? m->getMaxTrials() : 100;
    // The change stops at empty and at full: at 90 of 100 a gain of 25 becomes 10, and at 5 a loss
    // of 20 becomes -5. A value above the ceiling is pulled down to it even by a gain. Without
    // trials for the status the ceiling is 100.
    const double change = std::max(0 - value, std::min(most - value, amount));
    if (change != 0) credits->addCredits(credit, change, true);
}

void ActionGrants::resize(bool grow) {
    const auto& pet = parts_.rules->pet();
    if (!pet) return;
    // A pet with no size of its own is measured by the player's level. The neighbour of the
    // matching grow level then becomes the pet's own size; when there is no neighbour, the size
    // stays.
    const double size = pet->getCharacterSizeLevel().value_or(parts_.slots->levelManager()->getLevel());
    auto base = pet->getGrowLevel(size);
    if (!base) return;
    auto next = grow ? pet->getNextGrowLevel(*base) : pet->getPreviousGrowLevel(*base);
    if (next) pet->setCharacterSizeLevel(*next);
}

// Returns nil when the limit refuses the action and true once it is paid, so callers can tell the
// two apart.
Value ActionGrants::grant(const std::string& action, const TableRef& r, const TableRef& analyticsParams) {
    const double t = now();
    TableRef actions = parts_.document->record("actions");
    TableRef counter = (*actions)[action].tableOr();
    if (!counter) counter = Table::make();
    if (Value refresh = (*r)["refreshTime"]; refresh.isNumber()) {
        // lastActionTime marks the start of the window, not the latest action. With a refreshTime
        // of 3600 and a start at 1000, an action at 4599 still counts in the old window and one at
        // 4600 opens a new one. Without refreshTime the count is not reset here.
        Value last = (*counter)["lastActionTime"];
        // A clock set back opens a new window rather than a span below zero.
        if (!last.isNumber() || last.asNumber() > t || t - last.asNumber() >= refresh.asNumber()) {
            counter->set("lastActionTime", t);
            counter->set("currentCount", 0);
        }
    }
    // A counter made above is not in the table yet, so it is stored before the limit can return.
    actions->set(action, counter);
    const double count = (*counter)["currentCount"].numberOr(0);
    // Tested before counting: with maxCount 3, counts 0, 1 and 2 pass, and the fourth try is
    // refused without being counted or logged.
    if (Value most = (*r)["maxCount"]; most.isNumber() && count >= most.asNumber()) return {};
    counter->set("currentCount", count + 1);

    if (Value food = (*r)["food"]; food.isNumber()) {
        // Runs before changeNeed, so it works on the food credit as it was before this meal.
        parts_.rules->lossCount();
        changeNeed(kCreditFood, kStatusHungry, food.asNumber());
    }
    if (Value love = (*r)["love"]; love.isNumber()) changeNeed(kCreditLove, kStatusSad, love.asNumber());
    if (Value energy = (*r)["energy"]; energy.isNumber())
        changeNeed(kCreditEnergy, kStatusTired, energy.asNumber());
    if (Value coins = (*r)["coins"]; coins.isNumber()) {
        // coins is the lower bound and coinsVariation the width: 10 and 5 ask for a range from 10
        // to 15. A negative variation counts as 0, so the range cannot run backwards.
        const auto low = static_cast<std::int64_t>(std::floor(coins.asNumber()));
        const auto spread = static_cast<std::int64_t>(std::floor((*r)["coinsVariation"].numberOr(0)));
        const auto c =
            static_cast<double>(context_->random().range(low, low + std::max<std::int64_t>(0, spread)));
        // The drawn amount goes to both the wallet and the session, which keeps their totals in
        // step.
        context_->wallet()->addCredits(kCreditCoins, c, true);
        // The counter shows the coins as they are granted, not at the next room change.
        if (parts_.coinsGranted) parts_.coinsGranted();
        parts_.session->addCoins(c);
    }
    auto level = parts_.slots->levelManager();
    if (Value experience = (*r)["experience"]; experience.isNumber())
        level->increaseExperience(experience.asNumber());
    // levelUp is a number of levels, raised one at a time; a fraction adds a turn, so 2.5 raises
    // three.
    if (Value levels = (*r)["levelUp"]; levels.isNumber())
        for (double i = 0; i < levels.asNumber(); ++i) level->increaseLevel();
    if ((*r)["heals"].truthy()) {
        // The record is changed before the input is sent, so anything the input sets off already
        // finds the sickness inactive.
        TableRef sick = parts_.rules->statusRecord(kStatusSick);
        sick->set("isActive", false);
        sick->set("remedyInitialTime", t);
        parts_.rules->input(CharacterConstants::kInputNotSick);
    }
    if ((*r)["grows"].truthy()) resize(true);
    if ((*r)["shrinks"].truthy()) resize(false);
    countAndLog(action, analyticsParams);
    return true;
}

Value ActionGrants::itemGrant(const std::string& action, const TableRef& record, const Value& item) {
    // The loop below overwrites fields, and without a copy one item's values would stay in the
    // configuration for the next.
    TableRef r = vxlibrary::VXTable::copy(record);
    TableRef values = item.tableOr();
    // Fields the item lacks become nil instead of keeping the action's value: an item with food 5
    // and no love gives no love. Coins and experience still come from the action.
    for (const char* field : kItemFields) r->set(field, values ? (*values)[field] : Value());
    TableRef params;
    if (values && !(*values)["id"].isNil())
        params = Table::record({{"itemName", (*values)["id"].toString()}});
    return grant(action, r, params);
}

void ActionGrants::sleep(const TableRef& record) {
    auto& rules = *parts_.rules;
    TableRef s = rules.statusRecord(kStatusSleep);
    s->set("isActive", true);
    // finalTime is left alone, because it still holds the last waking, from which the time awake
    // is worked out below.
    s->set("initialTime", now());
    s->set("energyTrialsForUpdate", (*record)["energyTrialsForUpdate"]);
    s->set("energyUpdateTime", (*record)["energyUpdateTime"]);
    // The input needs tired trials that are not at their maximum; the status record is active
    // either way.
    if (auto m = rules.trials(kStatusTired); m && !m->isMaxed()) rules.input(CharacterConstants::kInputSleep);
    rules.sleepRule();
    TableRef counts = (*parts_.session->record())["actionCount"].tableOr();
    if (!counts) {
        counts = Table::make();
        parts_.session->record()->set("actionCount", counts);
    }
    // Sleep does not pass through countAndLog: its count is raised here by hand, and its event is
    // logged separately with the time awake.
    counts->set(kActionSleep, (*counts)[kActionSleep].numberOr(0) + 1);
    // Whole minutes, rounded down: 125 seconds give 2. A pet with no recorded waking logs 0.
    const double awake =
        (*s)["finalTime"].isNumber() ? std::floor(rules.elapsedSince(s, "finalTime") / 60) : 0;
    context_->analytics()->logEvent(kActionSleep, Table::record({{"timeAwake", Value(awake).toString()}}));
    if (auto ads = context_->ads()) ads->showInterstitial("GameScreen");
    parts_.session->countBannerCall();
}

void ActionGrants::wake(const TableRef& record) {
    if (auto ads = context_->ads()) ads->ignorePendingInterstitial();
    auto& rules = *parts_.rules;
    TableRef s = rules.statusRecord(kStatusSleep);
    // initialTime stays as sleep wrote it, so the minutes asleep can still be worked out after the
    // record is closed. The new rates are stored before sleepRule runs.
    s->set("isActive", false);
    s->set("finalTime", now());
    s->set("energyTrialsForUpdate", (*record)["energyTrialsForUpdate"]);
    s->set("energyUpdateTime", (*record)["energyUpdateTime"]);
    rules.sleepRule();
    const double asleep =
        (*s)["initialTime"].isNumber() ? std::floor(rules.elapsedSince(s, "initialTime") / 60) : 0;
    context_->analytics()->logEvent(kActionNotSleep,
                                    Table::record({{"timeAsleep", Value(asleep).toString()}}));
}

void ActionGrants::rates(const TableRef& record) {
    auto& rules = *parts_.rules;
    TableRef hungry = rules.statusRecord(kStatusHungry);
    TableRef sad = rules.statusRecord(kStatusSad);
    // The rates go both to the status records and, below, to the trials objects, which may be
    // absent. A field the given record lacks is written as nil, so no former rate lingers.
    for (const char* f : {"foodTrialsForUpdate", "foodUpdateTime"}) hungry->set(f, (*record)[f]);
    for (const char* f : {"loveTrialsForUpdate", "loveUpdateTime"}) sad->set(f, (*record)[f]);
    if (auto food = rules.trials(kStatusHungry)) {
        food->setTrialsForUpdate((*record)["foodTrialsForUpdate"]);
        food->setUpdateTime((*record)["foodUpdateTime"]);
    }
    if (auto love = rules.trials(kStatusSad)) {
        love->setTrialsForUpdate((*record)["loveTrialsForUpdate"]);
        love->setUpdateTime((*record)["loveUpdateTime"]);
    }
}

TableRef ActionGrants::handlers() {
    // Built on the first call and reused, since perform asks for the table each time.
    if (handlers_) return handlers_;
    // Each handler gets (action, record, the caller's further arguments); it works on copies of
    // the record, never on the configuration. The table lives in this object, so its functions
    // may hold it plainly.
    using Handler = Value (*)(ActionGrants&, const std::string&, const TableRef&, const Values&);
    auto entry = [this](Handler h) {
        return Value(platform::makeFunction([this, h](const Values& args) -> Value {
            const std::string action = argument(args, 0).toString();
            // An action without a configured record gets an empty table, so handlers read fields
            // without a null test. A plain grant then pays nothing but is still counted and
            // logged.
            TableRef record = argument(args, 1).tableOr(Table::make());
            // Taking the smaller of 2 and the size keeps the range valid when fewer than two
            // arguments arrive.
            return h(*this, action, record,
                     Values(args.begin() + std::min<std::size_t>(2, args.size()), args.end()));
        }));
    };
    // These lambdas capture nothing, because only such a lambda converts to the function pointer
    // Handler; the object is passed in as a parameter instead.
    Handler itemGrant = [](ActionGrants& a, const std::string& action, const TableRef& r,
                           const Values& more) { return a.itemGrant(action, r, argument(more, 0)); };
    Handler plainGrant = [](ActionGrants& a, const std::string& action, const TableRef& r,
                            const Values& more) {
        return a.grant(action, vxlibrary::VXTable::copy(r), argument(more, 0).tableOr());
    };
    Handler minigame = [](ActionGrants& a, const std::string& action, const TableRef& r, const Values& more) {
        TableRef copy = vxlibrary::VXTable::copy(r);
        TableRef given = argument(more, 0).tableOr();
        // The caller's experience replaces the configured one even when it is missing, so a game
        // that reports none pays none.
        copy->set("experience", given ? (*given)["experience"] : Value());
        return a.grant(action, copy, nullptr);
    };
    Handler dropping = [](ActionGrants& a, const std::string& action, const TableRef& r, const Values& more) {
        TableRef copy = vxlibrary::VXTable::copy(r);
        const auto& pet = a.parts_.rules->pet();
        // Only the lower bound is doubled, before the draw: coins 5 with a variation of 2 becomes
        // a range from 10 to 12.
        if (pet && pet->dropType(argument(more, 0)) == "special" && (*copy)["coins"].isNumber())
            copy->set("coins", (*copy)["coins"].asNumber() * 2);
        return a.grant(action, copy, nullptr);
    };
    // No limit is checked and nothing is paid; the result is nil, as for a refused grant.
    Handler countOnly = [](ActionGrants& a, const std::string& action, const TableRef&, const Values& more) {
        a.countAndLog(action, argument(more, 0).tableOr());
        return Value();
    };
    Handler sleepHandler = [](ActionGrants& a, const std::string&, const TableRef& r, const Values&) {
        a.sleep(r);
        return Value();
    };
    Handler wakeHandler = [](ActionGrants& a, const std::string&, const TableRef& r, const Values&) {
        a.wake(r);
        return Value();
    };
    Handler ratesHandler = [](ActionGrants& a, const std::string&, const TableRef& r, const Values&) {
        a.rates(r);
        return Value();
    };
    // Actions that share a handler still differ by their configured record and, where grant is
    // used, by the counter kept under their own name.
    handlers_ = Table::record({{kActionFeed, entry(itemGrant)},
                               {kActionUseItem, entry(itemGrant)},
                               {kActionCollectPoop, entry(dropping)},
                               {kActionTakeShower, entry(plainGrant)},
                               {kActionActivity, entry(plainGrant)},
                               {kActionTrick, entry(plainGrant)},
                               {kActionMinigame, entry(minigame)},
                               {kActionPurchaseSkin, entry(plainGrant)},
                               {kActionUnlockSkin, entry(plainGrant)},
                               {kActionPurchaseItem, entry(plainGrant)},
                               {kActionPurchaseFood, entry(plainGrant)},
                               {kActionUnlockFood, entry(plainGrant)},
                               {kActionPreview, entry(countOnly)},
                               {kActionPicture, entry(countOnly)},
                               {kActionSleep, entry(sleepHandler)},
                               {kActionNotSleep, entry(wakeHandler)},
                               {kActionResume, entry(ratesHandler)},
                               {kActionSuspend, entry(ratesHandler)}});
    return handlers_;
}

Value ActionGrants::perform(const Value& action, const Values& arguments) {
    Value record;
    if (action.isString()) {
        // This is the configuration's list of actions; the document's record of the same name
        // holds the counters grant keeps.
        TableRef actions = (*parts_.configuration)["actions"].tableOr();
        if (actions) record = (*actions)[action.asString()];
    }
    // The order must match what the wrapper in handlers expects: action, record, then the caller's
    // arguments.
    Values args{action, record};
    args.insert(args.end(), arguments.begin(), arguments.end());
    Values results = Utils::caseOf(action, handlers(), args);
    // Just the first result is passed on, and an empty list becomes nil.
    return results.empty() ? Value() : results[0];
}

}  // namespace Care
