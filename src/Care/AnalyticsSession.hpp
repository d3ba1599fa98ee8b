#pragma once

// The analytics session of the care game: opened at a start or a resume more than kSessionGap
// seconds after the last suspend (the one before it is reported as it closes), kept in the
// controller's document under "session", summarised at every suspend into SummaryFile.json. It
// counts the care actions, the coins earned and the interstitials shown, and reports
// "ApplicationClosed", "ActionsStats-..." and "EconomyStats-..." when it closes and
// "ApplicationStarted" at every suspend and exit.

#include <memory>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"

namespace Care {

class CareDocument;
class CharacterManager;

inline constexpr const char* kSummaryFile = "SummaryFile.json";

class AnalyticsSession {
  public:
    // A start or resume closer than this to the last suspend goes on with the same session (s).
    static constexpr double kSessionGap = 30;

    AnalyticsSession(Game::ContextRef context, std::shared_ptr<CareDocument> document,
                     std::weak_ptr<CharacterManager> slots)
        : context_(std::move(context)), document_(std::move(document)), slots_(std::move(slots)) {}

    // The start and resume step: goes on with the session, or closes it and opens a new one.
    void start();
    // The suspend step: the suspend time and the slots used, written to the summary file.
    void suspend();
    // Reports the session record s and closes it.
    void exit(const platform::TableRef& s);
    // "ApplicationStarted" with the gap before this session and the launching notification.
    void logApplicationStarted(const std::optional<std::string>& startedWithNotification) const;

    void addCoins(double coins);
    // Counts action in the session and logs it with its parameters.
    void countAction(const std::string& action, const platform::TableRef& analyticsParams);
    // An interstitial was shown.
    void countBannerCall();
    // The session record, made when absent.
    platform::TableRef record();
    const platform::TableRef& applicationStartedEventParams() const { return startedParams_; }

    // "2", "5", "10", "20" or "+20".
    static std::string sessionLengthBucket(double minutes);
    // Above 0: floor(x / 50) x 50 + 1; else x.
    static double coarseCoins(double coins);

  private:
    double now() const;
    double coins() const;

    Game::ContextRef context_;
    std::shared_ptr<CareDocument> document_;
    std::weak_ptr<CharacterManager> slots_;
    platform::TableRef startedParams_;
};

}  // namespace Care
