// The care actions: every care effect on the pet goes through performAction with one of the
// eighteen action keys; the action's record in the care configuration (and for foods and potions
// the item's own values) says what it gives.

#include <cmath>

#include "Application/Application.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "Utils/Utils.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

namespace CharacterConstants = Character::CharacterConstants;
namespace CharacterNotification = Character::CharacterNotification;

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

double now() {
    return std::floor(platform::Runtime::current().clock().wallSeconds());
}

Value argument(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

// The fields an item's own values replace in the action's record.
constexpr const char* kItemFields[] = {"food", "love", "energy", "levelUp", "heals", "grows", "shrinks"};

}  // namespace

void Application::addCoinsToAnalyticsSession(double coins) {
    session_->addCoins(coins);
}

void Application::countAndLog(const std::string& action, const TableRef& analyticsParams) {
    session_->countAction(action, analyticsParams);
}

void Application::changeNeed(const char* credit, const char* status, double amount) {
    auto credits = vxlibrary::VXCredits::current();
    const double value = credits->getCredits(credit);
    auto m = trials(status);
    const double most = m ? m->getMaxTrials() : 100;
    const double change = std::max(0 - value, std::min(most - value, amount));
    if (change != 0) credits->addCredits(credit, change, true);
}

void Application::resize(bool grow) {
    if (!character_) return;
    const double size =
        character_->getCharacterSizeLevel().value_or(characterManager_->levelManager()->getLevel());
    auto base = character_->getGrowLevel(size);
    if (!base) return;
    auto next = grow ? character_->getNextGrowLevel(*base) : character_->getPreviousGrowLevel(*base);
    if (next) character_->setCharacterSizeLevel(*next);
}

Value Application::grant(const std::string& action, const TableRef& r, const TableRef& analyticsParams) {
    const double t = now();
    TableRef actions = document_->record("actions");
    TableRef counter = (*actions)[action].tableOr();
    if (!counter) counter = Table::make();
    if (Value refresh = (*r)["refreshTime"]; refresh.isNumber()) {
        Value last = (*counter)["lastActionTime"];
        // A clock set back opens a new window rather than a span below zero.
        if (!last.isNumber() || last.asNumber() > t || t - last.asNumber() >= refresh.asNumber()) {
            counter->set("lastActionTime", t);
            counter->set("currentCount", 0);
        }
    }
    actions->set(action, counter);
    const double count = (*counter)["currentCount"].numberOr(0);
    if (Value most = (*r)["maxCount"]; most.isNumber() && count >= most.asNumber()) return {};
    counter->set("currentCount", count + 1);

    if (Value food = (*r)["food"]; food.isNumber()) {
        lossCount();
        changeNeed(kCreditFood, kStatusHungry, food.asNumber());
    }
    if (Value love = (*r)["love"]; love.isNumber()) changeNeed(kCreditLove, kStatusSad, love.asNumber());
    if (Value energy = (*r)["energy"]; energy.isNumber())
        changeNeed(kCreditEnergy, kStatusTired, energy.asNumber());
    if (Value coins = (*r)["coins"]; coins.isNumber()) {
        const auto low = static_cast<std::int64_t>(std::floor(coins.asNumber()));
        const auto spread = static_cast<std::int64_t>(std::floor((*r)["coinsVariation"].numberOr(0)));
        const auto c = static_cast<double>(
            platform::Runtime::current().random().range(low, low + std::max<std::int64_t>(0, spread)));
        vxlibrary::VXCredits::current()->addCredits(kCreditCoins, c, true);
        // The counter shows the coins as they are granted, not at the next room change.
        if (hud_) hud_->updateCoinsHolder();
        addCoinsToAnalyticsSession(c);
    }
    auto level = characterManager_->levelManager();
    if (Value experience = (*r)["experience"]; experience.isNumber())
        level->increaseExperience(experience.asNumber());
    if (Value levels = (*r)["levelUp"]; levels.isNumber())
        for (double i = 0; i < levels.asNumber(); ++i) level->increaseLevel();
    if ((*r)["heals"].truthy()) {
        TableRef sick = statusRecord(kStatusSick);
        sick->set("isActive", false);
        sick->set("remedyInitialTime", t);
        input(CharacterConstants::kInputNotSick);
    }
    if ((*r)["grows"].truthy()) resize(true);
    if ((*r)["shrinks"].truthy()) resize(false);
    countAndLog(action, analyticsParams);
    return true;
}

Value Application::itemGrant(const std::string& action, const TableRef& record, const Value& item) {
    TableRef r = vxlibrary::VXTable::copy(record);
    TableRef values = item.tableOr();
    for (const char* field : kItemFields) r->set(field, values ? (*values)[field] : Value());
    TableRef params;
    if (values && !(*values)["id"].isNil())
        params = Table::record({{"itemName", (*values)["id"].toString()}});
    return grant(action, r, params);
}

void Application::sleep(const TableRef& record) {
    TableRef s = statusRecord(kStatusSleep);
    s->set("isActive", true);
    s->set("initialTime", now());
    s->set("energyTrialsForUpdate", (*record)["energyTrialsForUpdate"]);
    s->set("energyUpdateTime", (*record)["energyUpdateTime"]);
    if (auto m = trials(kStatusTired); m && !m->isMaxed()) input(CharacterConstants::kInputSleep);
    sleepRule();
    TableRef counts = (*session_->record())["actionCount"].tableOr();
    if (!counts) {
        counts = Table::make();
        session_->record()->set("actionCount", counts);
    }
    counts->set(kActionSleep, (*counts)[kActionSleep].numberOr(0) + 1);
    const double awake = (*s)["finalTime"].isNumber() ? std::floor(elapsedSince(s, "finalTime") / 60) : 0;
    vxlibrary::VXAnalytics::current()->logEvent(kActionSleep,
                                                Table::record({{"timeAwake", Value(awake).toString()}}));
    if (auto ads = vxlibrary::VXAds::current()) ads->showInterstitial("GameScreen");
    session_->countBannerCall();
}

void Application::wake(const TableRef& record) {
    if (auto ads = vxlibrary::VXAds::current()) ads->ignorePendingInterstitial();
    TableRef s = statusRecord(kStatusSleep);
    s->set("isActive", false);
    s->set("finalTime", now());
    s->set("energyTrialsForUpdate", (*record)["energyTrialsForUpdate"]);
    s->set("energyUpdateTime", (*record)["energyUpdateTime"]);
    sleepRule();
    const double asleep =
        (*s)["initialTime"].isNumber() ? std::floor(elapsedSince(s, "initialTime") / 60) : 0;
    vxlibrary::VXAnalytics::current()->logEvent(kActionNotSleep,
                                                Table::record({{"timeAsleep", Value(asleep).toString()}}));
}

void Application::rates(const TableRef& record) {
    TableRef hungry = statusRecord(kStatusHungry);
    TableRef sad = statusRecord(kStatusSad);
    for (const char* f : {"foodTrialsForUpdate", "foodUpdateTime"}) hungry->set(f, (*record)[f]);
    for (const char* f : {"loveTrialsForUpdate", "loveUpdateTime"}) sad->set(f, (*record)[f]);
    if (auto food = trials(kStatusHungry)) {
        food->setTrialsForUpdate((*record)["foodTrialsForUpdate"]);
        food->setUpdateTime((*record)["foodUpdateTime"]);
    }
    if (auto love = trials(kStatusSad)) {
        love->setTrialsForUpdate((*record)["loveTrialsForUpdate"]);
        love->setUpdateTime((*record)["loveUpdateTime"]);
    }
}

const char* Application::drawTrick() const {
    // Weights out of 120: the first two tricks about 29 % each, the other five about 8 % each.
    static const char* const tricks[] = {CharacterConstants::kInputTrick1, CharacterConstants::kInputTrick2,
                                         CharacterConstants::kInputTrick3, CharacterConstants::kInputTrick4,
                                         CharacterConstants::kInputTrick5, CharacterConstants::kInputTrick6,
                                         CharacterConstants::kInputTrick7};
    static const std::vector<vxlibrary::VXMath::DistributionEntry> entries = [] {
        const double weights[] = {35, 35, 10, 10, 10, 10, 10};
        std::vector<vxlibrary::VXMath::DistributionEntry> list(7);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].number = static_cast<double>(i);
            list[i].freq = weights[i];
        }
        return list;
    }();
    Value drawn = vxlibrary::VXMath::drawNumberFromDistribution(entries);
    return tricks[static_cast<int>(drawn.numberOr(0))];
}

bool Application::touchLayerTouch(const TableRef& event) {
    Utils::dispatchEyeFocusOnTouchEvent(event);
    if (!character_ || character_->isSleeping()) return false;
    const std::string phase = (*event)["phase"].stringOr("");
    const int id = static_cast<int>((*event)["id"].numberOr(0));
    const bool onPet = character_->touchesBody((*event)["x"].numberOr(0), (*event)["y"].numberOr(0));
    auto& input = platform::Runtime::current().input();
    if (phase == "began") {
        if (!onPet) return false;
        input.setFocus(touchLayer_, id);
        character_->transitionWithInput(CharacterConstants::kInputPrepareTrick);
        return true;
    }
    if (phase == "moved") {
        if (!onPet) {
            input.setFocus(nullptr, id);
            character_->transitionWithInput(drawTrick());
        }
        return false;
    }
    if (phase == "ended" || phase == "cancelled") {
        character_->transitionWithInput(onPet ? drawTrick() : CharacterConstants::kInputOutOfTemporaryState);
        input.setFocus(nullptr, id);
        return true;
    }
    return false;
}

TableRef Application::actionHandlers() {
    if (actionHandlers_) return actionHandlers_;
    std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
    // Each handler gets (action, record, the caller's further arguments); it works on copies of
    // the record, never on the configuration.
    using Handler = Value (*)(Application&, const std::string&, const TableRef&, const Values&);
    auto entry = [weak](Handler h) {
        return Value(platform::makeFunction([weak, h](const Values& args) -> Value {
            auto app = weak.lock();
            if (!app) return {};
            const std::string action = argument(args, 0).toString();
            TableRef record = argument(args, 1).tableOr(Table::make());
            return h(*app, action, record,
                     Values(args.begin() + std::min<std::size_t>(2, args.size()), args.end()));
        }));
    };
    Handler itemGrant = [](Application& a, const std::string& action, const TableRef& r, const Values& more) {
        return a.itemGrant(action, r, argument(more, 0));
    };
    Handler plainGrant = [](Application& a, const std::string& action, const TableRef& r,
                            const Values& more) {
        return a.grant(action, vxlibrary::VXTable::copy(r), argument(more, 0).tableOr());
    };
    Handler minigame = [](Application& a, const std::string& action, const TableRef& r, const Values& more) {
        TableRef copy = vxlibrary::VXTable::copy(r);
        TableRef given = argument(more, 0).tableOr();
        copy->set("experience", given ? (*given)["experience"] : Value());
        return a.grant(action, copy, nullptr);
    };
    Handler dropping = [](Application& a, const std::string& action, const TableRef& r, const Values& more) {
        TableRef copy = vxlibrary::VXTable::copy(r);
        if (a.character_ && a.character_->dropType(argument(more, 0)) == "special" &&
            (*copy)["coins"].isNumber())
            copy->set("coins", (*copy)["coins"].asNumber() * 2);
        return a.grant(action, copy, nullptr);
    };
    Handler countOnly = [](Application& a, const std::string& action, const TableRef&, const Values& more) {
        a.countAndLog(action, argument(more, 0).tableOr());
        return Value();
    };
    Handler sleepHandler = [](Application& a, const std::string&, const TableRef& r, const Values&) {
        a.sleep(r);
        return Value();
    };
    Handler wakeHandler = [](Application& a, const std::string&, const TableRef& r, const Values&) {
        a.wake(r);
        return Value();
    };
    Handler ratesHandler = [](Application& a, const std::string&, const TableRef& r, const Values&) {
        a.rates(r);
        return Value();
    };
    actionHandlers_ = Table::record({{kActionFeed, entry(itemGrant)},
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
    return actionHandlers_;
}

Value Application::performAction(const Value& action, const Values& arguments) {
    Value record;
    if (action.isString()) {
        TableRef actions = (*configuration_)["actions"].tableOr();
        if (actions) record = (*actions)[action.asString()];
    }
    Values args{action, record};
    args.insert(args.end(), arguments.begin(), arguments.end());
    Values results = Utils::caseOf(action, actionHandlers(), args);
    return results.empty() ? Value() : results[0];
}

}  // namespace Application
