#pragma once

// The care actions: every care effect on the pet goes through perform with one of the eighteen
// action keys; the action's record in the care configuration (and for foods and potions the
// item's own values) says what it gives. A grant is counted in the controller's document against
// the record's maxCount per refreshTime window, changes the needs within their bounds, pays coins,
// experience and levels, heals and resizes the pet, and is counted in the analytics session.

#include <functional>
#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"

namespace Care {

class AnalyticsSession;
class CareDocument;
class CareRules;
class CharacterManager;

class ActionGrants {
  public:
    struct Parts {
        // The care balance table; its "actions" holds the action records.
        platform::TableRef configuration;
        // The action counters (the "actions" record).
        std::shared_ptr<CareDocument> document;
        std::shared_ptr<AnalyticsSession> session;
        // The level manager of the slot.
        std::shared_ptr<CharacterManager> slots;
        // The needs, the status records and the live pet.
        std::shared_ptr<CareRules> rules;
        // After coins are granted (the header bar's counter shows them at once); may be empty.
        std::function<void()> coinsGranted;
    };

    ActionGrants(Game::ContextRef context, Parts parts)
        : context_(std::move(context)), parts_(std::move(parts)) {}

    // Looks up the action's record and runs its handler; true when granted, nil otherwise. An
    // action key the table does not hold does nothing; a nil key raises.
    platform::Value perform(const platform::Value& action, const platform::Values& arguments = {});

  private:
    double now() const;
    platform::Value grant(const std::string& action, const platform::TableRef& record,
                          const platform::TableRef& analyticsParams);
    platform::Value itemGrant(const std::string& action, const platform::TableRef& record,
                              const platform::Value& item);
    void countAndLog(const std::string& action, const platform::TableRef& analyticsParams);
    void sleep(const platform::TableRef& record);
    void wake(const platform::TableRef& record);
    void rates(const platform::TableRef& record);
    // Changes a need's credit by amount, kept between 0 and the need's most.
    void changeNeed(const char* credit, const char* status, double amount);
    void resize(bool grow);
    platform::TableRef handlers();

    Game::ContextRef context_;
    Parts parts_;
    platform::TableRef handlers_;
};

}  // namespace Care
