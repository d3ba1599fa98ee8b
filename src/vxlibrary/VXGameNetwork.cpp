/*
 * Records achievement unlocks in the settings document first, then passes them on to the
 * platform's game network, along with high scores and requests to open its screens. Loading merges
 * the configured achievements into the stored ones and, for Game Center, starts a login whose
 * success resends unlocks not yet marked as sent. With any other service service_ stays empty:
 * unlocks are still stored and the screens still opened, but no unlock or score is requested.
 */
#include "vxlibrary/VXGameNetwork.hpp"

#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXGameNetwork";

platform::services::GameNetwork& network() {
    // Looked up at each use rather than kept, so it belongs to the runtime current at that moment.
    return platform::Runtime::current().services().gameNetwork();
}

}  // namespace

std::shared_ptr<VXGameNetwork> VXGameNetwork::load() {
    if (auto existing = global(kGlobal).asObjectOf<VXGameNetwork>()) return existing;
    std::shared_ptr<VXGameNetwork> module(new VXGameNetwork());
    module->available_ = network().isAvailable();
    publish(kGlobal, module);
    // Called once a shared pointer owns the module, because loadAchievements uses
    // shared_from_this() for the login answer.
    if (module->available_) module->loadAchievements();
    return module;
}

std::shared_ptr<VXGameNetwork> VXGameNetwork::current() {
    return requireGlobalObject<VXGameNetwork>(kGlobal);
}

TableRef VXGameNetwork::configured(const char* field) const {
    TableRef config = requireGlobalTable("configVXGameNetwork");
    // A field that is absent or not a table gives a new empty table, so callers iterate or look up
    // without a null check.
    return (*config)[field].tableOr(Table::make());
}

TableRef VXGameNetwork::storedAchievements() const {
    auto settings = VXSettingsFile::current();
    Value stored = settings->read(kSettingsKey);
    if (TableRef state = stored.tableOr()) return state;
    if (!stored.isNil())
        platform::warn(kModule, "loadAchievements", "the stored unlocks are unusable and start empty");
    auto state = Table::make();
    // Stored while still empty, so that records added to the returned table land in the settings
    // document's own.
    settings->write(kSettingsKey, state, true);
    return state;
}

void VXGameNetwork::loadAchievements() {
    if (!available_) return;
    TableRef achievements = configured("achievements");
    TableRef state = storedAchievements();
    // Goes through the configured achievements only, so a stored one that has left the
    // configuration keeps its record.
    achievements->forEach([&](const Value& key, const Value& record) {
        TableRef configuredRecord = record.tableOr();
        if (!configuredRecord) return;
        TableRef stored = state->get(key).tableOr();
        if (!stored) {
            // Copied, because unlocked, sent and showBanner are later written into the stored
            // record and must not reach the configuration.
            state->set(key, VXTable::copy(configuredRecord));
        } else {
            // Stored values win: a changed gamecenterID does not reach an achievement stored already.
            VXTable::insertDefaultKeys(stored, VXTable::copy(configuredRecord));
        }
    });
    VXSettingsFile::current()->write(kSettingsKey, state);

    auto& gameNetwork = network();
    if (gameNetwork.service() != kGameCenter) return;
    service_ = kGameCenter;
    // A weak pointer, so a login answer that comes after the module has gone does nothing and a
    // pending login does not keep it alive.
    std::weak_ptr<VXGameNetwork> weak = std::static_pointer_cast<VXGameNetwork>(shared_from_this());
    gameNetwork.init(kGameCenter, [weak](const TableRef& answer) {
        if (auto self = weak.lock()) self->onLogin(answer);
    });
}

// A login counts only when there is an answer without isError and with truthy data; otherwise the
// unsent unlocks wait for a later login.
void VXGameNetwork::onLogin(const TableRef& answer) {
    if (!answer || (*answer)["isError"].truthy() || !(*answer)["data"].truthy()) return;
    TableRef state = storedAchievements();
    for (const Value& key : state->keys()) {
        TableRef record = state->get(key).tableOr();
        // A record with unlocked true and no sent is requested again, with the banner choice
        // stored at the unlock; one with sent true is skipped.
        if (record && (*record)["unlocked"].truthy() && !(*record)["sent"].truthy())
            unlockAchievement(key, {}, (*record)["showBanner"].truthy());
    }
}

// onComplete runs only when a request goes out, so not for an unknown key, another service or a
// record without gamecenterID. Unlocking an achievement again sends a new request.
void VXGameNetwork::unlockAchievement(const Value& key, std::function<void()> onComplete, bool showBanner) {
    if (!available_) return;
    TableRef state = storedAchievements();
    TableRef record = state->get(key).tableOr();
    if (!record) return;
    record->set("showBanner", showBanner);
    if (!(*record)["unlocked"].truthy()) {
        record->set("unlocked", true);
        // Written before the request, so the unlock is on record whatever the service answers.
        VXSettingsFile::current()->write(kSettingsKey, state);
    }
    Value identifier = (*record)["gamecenterID"];
    if (service_ == kGameCenter && !identifier.isNil()) {
        auto params =
            Table::record({{"achievement", Table::record({{"identifier", identifier},
                                                          {"percentComplete", 100},
                                                          {"showsCompletionBanner", showBanner}})}});
        // The record is the settings document's own; the answer marks it there.
        std::weak_ptr<Table> weakRecord = record;
        network().request("unlockAchievement", params,
                          [weakRecord, onComplete = std::move(onComplete)](const TableRef& answer) {
                              // A failed unlock stays unsent, so the next login sends it again.
                              const bool failed = !answer || (*answer)["isError"].truthy();
                              if (auto r = weakRecord.lock(); r && !failed) r->set("sent", true);
                              // Runs after a failed answer too, so it means answered, not
                              // accepted.
                              if (onComplete) onComplete();
                          });
    }
    VXSettingsFile::current()->write(kSettingsKey, state);
}

// Has three outcomes: nil without a game network or a stored record, otherwise true or false.
Value VXGameNetwork::isAchievUnlocked(const Value& key) {
    if (!available_) return {};
    TableRef record = storedAchievements()->get(key).tableOr();
    if (!record) return {};
    return (*record)["unlocked"].truthy();
}

TableRef VXGameNetwork::getAchievArray() const {
    if (!available_) return nullptr;
    // These are the configured records, so unlock states have to be asked for through
    // isAchievUnlocked.
    return configured("achievements");
}

void VXGameNetwork::postHighScore(const Value& boardID, const Value& score) {
    if (!available_) return;
    if (boardID.isNil()) platform::raise(kModule, "postHighScore", "boardID cannot be nil");
    // Checked before the service is, so an unknown board raises even where no score would be sent.
    TableRef board = configured("leaderboards")->get(boardID).tableOr();
    if (!board)
        platform::raise(kModule, "postHighScore",
                        "No leaderboard was found with boardID " + boardID.toString());
    Value category = (*board)["gamecenterID"];
    if (service_ != kGameCenter || category.isNil()) return;
    network().request(
        "setHighScore",
        Table::record({{"localPlayerScore", Table::record({{"category", category}, {"value", score}})}}), {});
}

void VXGameNetwork::showLeaderboard(const Value& boardID) {
    if (!available_) return;
    TableRef options;
    // An unknown board is no error here, unlike in postHighScore: options stays null and the
    // leaderboards open without a chosen board.
    if (!boardID.isNil() && service_ == kGameCenter) {
        TableRef board = configured("leaderboards")->get(boardID).tableOr();
        Value category = board ? (*board)["gamecenterID"] : Value();
        if (!category.isNil())
            options = Table::record(
                {{"leaderboard", Table::record({{"category", category}, {"timeScope", "Week"}})}});
    }
    network().show("leaderboards", options, {});
}

void VXGameNetwork::showAchievements() {
    if (!available_) return;
    network().show("achievements", nullptr, {});
}

}  // namespace vxlibrary
