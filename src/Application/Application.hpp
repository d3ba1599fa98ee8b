#pragma once

// The controller that builds the running game; start-up publishes it as the global Application and
// hands it the launch arguments. It builds and wires the care services (src/Care: the document,
// the pet-slot manager, the condition rules with the need managers, the action grants, the analytics
// session, the reminders and the clock check) with the game clock, the pet, the touch layer and the
// navigation; its care members forward to those services. Everything runs on the event loop;
// nothing in a clock tick writes a file (documents are written at suspend and exit).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Navigation.hpp"
#include "Care/ActionGrants.hpp"
#include "Care/AnalyticsSession.hpp"
#include "Care/AttributesManager.hpp"
#include "Care/CareDocument.hpp"
#include "Care/CarePet.hpp"
#include "Care/CareRules.hpp"
#include "Care/CharacterManager.hpp"
#include "Care/ClockCheck.hpp"
#include "Care/PrizeManager.hpp"
#include "Care/Reminders.hpp"
#include "Care/Services.hpp"
#include "Game/Context.hpp"
#include "Hud/Hud.hpp"
#include "ItemsManager/ItemsManager.hpp"
#include "Sprites/Animations.hpp"
#include "Sprites/Gift.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXChronometer.hpp"

namespace PopUps {
class WarningPopUp;
}

namespace Application {

using Care::AttributesManager;
using Care::CarePet;
using Care::CharacterManager;
using Care::PrizeManager;

class Application : public platform::Object, public vxlibrary::TimerControls, public Care::Services {
  public:
    explicit Application(Game::ContextRef context) : context_(std::move(context)) {}

    // Until the clock starts the needs do not change in the running game.
    static constexpr double kClockStartDelayMs = 3000;
    static constexpr double kHappyLevel = Care::CareRules::kHappyLevel;

    using Reminder = Care::Reminders::Reminder;
    // Makes the live pet at every pet load; empty: the pet object of the slot's parameters.
    using PetFactory = std::function<std::shared_ptr<CarePet>()>;

    std::string typeName() const override { return "Application"; }

    // The module's load-time work: the configuration and the pet-slot manager (which loads the
    // current slot), and the system-event listener, placed before the slot manager's so that the
    // suspend step's rates are in the slot data when it is written.
    void loadModule();

    // Builds the game. launchArguments are the application's, untouched (null for a launch
    // without any).
    void init(platform::TableRef launchArguments);

    bool initialised() const { return initialised_; }
    const platform::TableRef& launchArguments() const { return launchArguments_; }

    // ---- care state
    const platform::TableRef& configuration() const { return configuration_; }
    const platform::TableRef& data() const override { return document_->data(); }
    const std::shared_ptr<CharacterManager>& characterManager() const override { return characterManager_; }
    const std::map<std::string, std::shared_ptr<AttributesManager>>& statusManagers() const override {
        return rules_->needs();
    }
    const std::map<std::string, double>& statusTresholds() const { return rules_->thresholds(); }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const std::shared_ptr<CarePet>& character() const override { return rules_->pet(); }
    std::optional<bool> initialUpdate() const { return rules_->initialUpdate(); }
    // The transparent layer at the back of the stage whose touches make the pet do tricks.
    const platform::display::DisplayObjectRef& touchLayer() const { return touchLayer_; }
    // Prizes, their gift boxes, the reward effects and the scene changes (ApplicationNavigation.cpp).
    const std::shared_ptr<PrizeManager>& prizeManager() const override { return prizeManager_; }
    const std::shared_ptr<Sprites::GiftSpawner>& giftSpawner() const { return giftSpawner_; }
    const std::shared_ptr<Sprites::Animations>& animations() const { return animations_; }
    const std::shared_ptr<Navigation>& navigation() const { return navigation_; }
    // The header bar over every room, made once after the gift spawner.
    const std::shared_ptr<Hud::Hud>& hud() const { return hud_; }

    const std::shared_ptr<ItemsManager::ItemsManager>& itemsManager() const override { return itemsManager_; }
    const std::optional<std::string>& startedWithNotification() const {
        return reminders_->startedWithNotification();
    }
    const platform::TableRef& applicationStartedEventParams() const {
        return session_->applicationStartedEventParams();
    }
    // The group that holds a new pet until the room on screen takes it.
    const platform::display::GroupRef& petLayer() const { return petLayer_; }
    std::shared_ptr<PopUps::WarningPopUp> warningPopUp() const { return warningPopUp_.lock(); }
    // Before init only.
    void setPetFactory(PetFactory factory) { petFactory_ = std::move(factory); }

    // The pet load: the old pet leaves, the slot's pet is made and placed, and the care part
    // follows (loadCharacter); kLoadCharacterNotification is posted last.
    void loadPet();
    // The care part of a pet load: the new pet (may be null) gets the statuses, the rules are
    // re-evaluated with the posts of every status and the running rates are switched on.
    void loadCharacter(std::shared_ptr<CarePet> pet);

    // ---- care actions (Care::ActionGrants)
    platform::Value performAction(const platform::Value& action,
                                  const platform::Values& arguments = {}) override {
        return grants_->perform(action, arguments);
    }
    void addCoinsToAnalyticsSession(double coins) override;

    // ---- reminders
    // The schedule of a suspend or exit now, in scheduling order.
    std::vector<Reminder> reminderSchedule();
    // Cancels every scheduled notification and schedules reminderSchedule() (while switched on).
    void reconfigureLocalNotifications() override;
    // The configured notification whose alert is the notification's becomes startedWithNotification.
    void matchLaunchingNotification(const platform::TableRef& notification);

    // ---- session analytics and the device clock
    void startAnalyticsSession();
    void suspendAnalyticsSession();
    // Reports the session record s and closes it.
    void exitAnalyticsSession(const platform::TableRef& s);
    void logApplicationStarted();
    // Restarts the needs' periods when the clock lies before them; warns once beyond a day.
    void checkDeviceClock();
    // "2", "5", "10", "20" or "+20".
    static std::string sessionLengthBucket(double minutes) {
        return Care::AnalyticsSession::sessionLengthBucket(minutes);
    }
    // Above 0: floor(x / 50) x 50 + 1; else x.
    static double coarseCoins(double coins) { return Care::AnalyticsSession::coarseCoins(coins); }

    // ---- needs and conditions (Care::CareRules)
    void updateStatus(const std::string& status) override { rules_->updateStatus(status); }
    void updateCharacterStatuses(CarePet& pet) override { rules_->updateCharacterStatuses(pet); }
    // Brings the loss count up to date and writes the controller's document.
    void save();
    // The clock tick: the rules' checks, then the prizes.
    void clockTick();
    void reEvaluate(bool postStatuses) { rules_->reEvaluate(postStatuses); }
    // The start and resume step of the care simulation, and the suspend and exit step.
    void onStartOrResume();
    void onSuspendOrExit();

    void hungryRule(bool animated) { rules_->hungryRule(animated); }
    void tiredRule() { rules_->tiredRule(); }
    void sadRule() { rules_->sadRule(); }
    void sickRule() { rules_->sickRule(); }
    void happyRule() { rules_->happyRule(); }
    void sleepRule() { rules_->sleepRule(); }
    void lossCount() { rules_->lossCount(); }

    // A touch on the touch layer: the pet's eyes follow it; on an awake pet, a finger set on it
    // prepares a trick and lifting it (or sliding off) performs one. True when consumed.
    bool touchLayerTouch(const platform::TableRef& event);

    platform::TableRef statusRecord(const std::string& status) const override {
        return characterManager_->statusRecord(status);
    }
    platform::display::DisplayObjectRef petDisplay() const override;
    const Game::ContextRef& context() const { return context_; }

  private:
    void makePetLayer();
    // The room of data.lastScreen, else the game room, through navigation's go-to-scene step; nothing
    // when that room's scene is not registered.
    void goToFirstRoom();
    void showTimeTravelWarning();
    void onSystemEvent(const std::string& type);
    double currentLevel() const;
    void addEventListeners();
    void removeEventListeners();
    void startClock();
    void makeTouchLayer();
    void initNavigation();
    const char* drawTrick() const;

    void onAttributesManagerNotification(const platform::TableRef& payload) {
        rules_->onNeedNotification(payload);
    }
    // The coin reward effect over the pet's feet, 70 higher (a trick, a shower).
    void coinsOverPet();
    void onCharacterNotification(const platform::TableRef& payload);

    Game::ContextRef context_;
    platform::TableRef launchArguments_;
    platform::display::GroupRef petLayer_;
    PetFactory petFactory_;
    std::shared_ptr<ItemsManager::ItemsManager> itemsManager_;
    std::weak_ptr<PopUps::WarningPopUp> warningPopUp_;
    platform::Subscription notificationEvents_;
    bool initialised_ = false;

    platform::TableRef configuration_;
    // The care services the controller builds and wires (made at the module's load).
    std::shared_ptr<Care::CareDocument> document_ = std::make_shared<Care::CareDocument>();
    std::shared_ptr<Care::AnalyticsSession> session_;
    std::shared_ptr<Care::ClockCheck> clockCheck_;
    std::shared_ptr<Care::Reminders> reminders_;
    std::shared_ptr<CharacterManager> characterManager_;
    std::shared_ptr<Care::CareRules> rules_;
    std::shared_ptr<Care::ActionGrants> grants_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    platform::display::DisplayObjectRef touchLayer_;
    platform::Subscription touchLayerEvents_;
    std::shared_ptr<PrizeManager> prizeManager_;
    std::shared_ptr<Sprites::GiftSpawner> giftSpawner_;
    std::shared_ptr<Sprites::Animations> animations_;
    std::shared_ptr<Navigation> navigation_;
    std::shared_ptr<Hud::Hud> hud_;

    platform::Subscription systemEvents_;
    platform::Subscription clockEvents_;
    bool listening_ = false;
    // Between a suspend and the next resume: a notification event then opened the game.
    bool suspended_ = false;
};

// The module's load-time code: the controller with its configuration and slot manager, not yet
// initialised.
platform::Value load(Game::ContextRef context);

}  // namespace Application
