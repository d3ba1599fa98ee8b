#pragma once

// The controller that builds the running game; start-up publishes it as the global Application and
// hands it the launch arguments. It owns the care simulation: the controller's document, the
// pet-slot manager, the three need managers, the condition rules and their game clock, and the
// care actions (performAction). Everything runs on the event loop; nothing in a clock tick writes
// a file (documents are written at suspend and exit).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Navigation.hpp"
#include "Care/AnalyticsSession.hpp"
#include "Care/AttributesManager.hpp"
#include "Care/CareDocument.hpp"
#include "Care/CarePet.hpp"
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
    static constexpr double kHappyLevel = 95;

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
        return statusManagers_;
    }
    const std::map<std::string, double>& statusTresholds() const { return statusTresholds_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const std::shared_ptr<CarePet>& character() const override { return character_; }
    std::optional<bool> initialUpdate() const { return initialUpdate_; }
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

    // ---- care actions
    // Looks up the action's record and runs its handler; true when granted, nil otherwise. An
    // action key the table does not hold does nothing; a nil key raises.
    platform::Value performAction(const platform::Value& action,
                                  const platform::Values& arguments = {}) override;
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

    // ---- needs and conditions
    void updateStatus(const std::string& status) override;
    // Sends pet the input of every status record of the loaded slot.
    void updateCharacterStatuses(CarePet& pet) override;
    // Brings the loss count up to date and writes the controller's document.
    void save();
    // The clock tick: the three checks (each runs its rule through the notification), then the
    // sick and happy rules.
    void clockTick();
    // At a pet load (with posts) and at every start and resume (without). Costs the same for any
    // time away: every check applies its whole periods in one step.
    void reEvaluate(bool postStatuses);
    // The start and resume step of the care simulation, and the suspend and exit step.
    void onStartOrResume();
    void onSuspendOrExit();

    // The rules, one per status (dirty has none); each changes a status only when its condition
    // differs from isActive.
    void hungryRule(bool animated);
    void tiredRule();
    void sadRule();
    void sickRule();
    void happyRule();
    void sleepRule();
    void lossCount();

    // A touch on the touch layer: the pet's eyes follow it; on an awake pet, a finger set on it
    // prepares a trick and lifting it (or sliding off) performs one. True when consumed.
    bool touchLayerTouch(const platform::TableRef& event);

    platform::TableRef statusRecord(const std::string& status) const override;
    platform::display::DisplayObjectRef petDisplay() const override;
    const Game::ContextRef& context() const { return context_; }

  private:
    void makePetLayer();
    // The room of data.lastScreen, else the game room, through navigation's go-to-scene step; nothing
    // when that room's scene is not registered.
    void goToFirstRoom();
    void makeStatusManagers();
    void showTimeTravelWarning();
    void onSystemEvent(const std::string& type);
    double currentLevel() const;
    void addEventListeners();
    void removeEventListeners();
    void startClock();
    void makeTouchLayer();
    void initNavigation();
    const char* drawTrick() const;

    void runRule(const std::string& status, bool animated);
    void droppings(bool animated);
    void onAttributesManagerNotification(const platform::TableRef& payload);
    // The coin reward effect over the pet's feet, 70 higher (a trick, a shower).
    void coinsOverPet();
    void onCharacterNotification(const platform::TableRef& payload);
    void onPoopAdded();
    void endDirty();
    void input(const char* name);
    void postStatus(const std::string& status, bool active);
    double need(const char* status) const;
    std::shared_ptr<vxlibrary::VXTrialsManager> trials(const char* status) const;
    // Seconds since the time stored under field; a time that lies ahead (the clock was set back)
    // is moved to now first, so no span is negative.
    double elapsedSince(const platform::TableRef& record, const char* field) const;

    // The action handlers.
    platform::Value grant(const std::string& action, const platform::TableRef& record,
                          const platform::TableRef& analyticsParams);
    platform::Value itemGrant(const std::string& action, const platform::TableRef& record,
                              const platform::Value& item);
    void countAndLog(const std::string& action, const platform::TableRef& analyticsParams);
    void sleep(const platform::TableRef& record);
    void wake(const platform::TableRef& record);
    void rates(const platform::TableRef& record);
    void changeNeed(const char* credit, const char* status, double amount);
    void resize(bool grow);
    platform::TableRef actionHandlers();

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
    std::map<std::string, std::shared_ptr<AttributesManager>> statusManagers_;
    std::map<std::string, double> statusTresholds_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    std::shared_ptr<CarePet> character_;
    std::optional<bool> initialUpdate_;
    platform::TableRef actionHandlers_;
    platform::display::DisplayObjectRef touchLayer_;
    platform::Subscription touchLayerEvents_;
    std::shared_ptr<PrizeManager> prizeManager_;
    std::shared_ptr<Sprites::GiftSpawner> giftSpawner_;
    std::shared_ptr<Sprites::Animations> animations_;
    std::shared_ptr<Navigation> navigation_;
    std::shared_ptr<Hud::Hud> hud_;

    // Animated droppings asked of the live pet and not yet added, with the millisecond time of
    // the oldest request: the loss they stand for is not asked for again while they run.
    int pendingDroppings_ = 0;
    double pendingSinceMs_ = 0;
    bool immediateDropping_ = false;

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
