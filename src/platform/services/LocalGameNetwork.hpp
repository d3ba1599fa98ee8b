#pragma once

// The desktop's own game network, the service "gamecenter": one local player, always signed in;
// unlocked achievements and the player's best scores per board (the ten highest) kept in an SQLite
// file of its own, "GameNetwork.db" in the documents folder. Every answer comes by poll(), on the main
// loop: {name = "gameNetwork", type = the request or screen, data = true} or, when the request is
// refused or the file cannot be used, {isError = true, errorMessage = text, data = false}.
//
// Requests: "unlockAchievement" {achievement = {identifier, percentComplete (0 to 100),
// showsCompletionBanner}} and "setHighScore" {localPlayerScore = {category, value}} (higher is
// better). Screens: "achievements" and "leaderboards" (options {leaderboard = {category, timeScope}}:
// that board, "Week" for the last seven days; else every board's best), drawn as the platform's
// alert from the file; closing one answers its listener.
//
// A file that is not a sound database is kept aside as GameNetwork.db.corrupt and a new one is made.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/GameNetwork.hpp"

namespace platform {
class Clock;
class Database;
}  // namespace platform

namespace platform::services {

class LocalGameNetwork : public GameNetwork {
  public:
    static constexpr const char* kFileName = "GameNetwork.db";
    static constexpr const char* kPlayerName = "Local player";
    static constexpr int kScoresPerBoard = 10;

    LocalGameNetwork(std::filesystem::path documentsFolder, const Clock& clock);
    ~LocalGameNetwork() override;

    bool isAvailable() const override { return true; }
    std::string service() const override { return "gamecenter"; }
    void init(const std::string& service, Listener listener) override;
    void request(const std::string& command, const TableRef& params, Listener listener) override;
    void show(const std::string& screen, const TableRef& options, Listener listener) override;
    void poll() override;

    // What the file holds, for the screens and tests: {identifier, percentComplete, unlockedAt}
    // rows, and one board's scores (best first, since `sinceSeconds` when above 0).
    std::vector<TableRef> achievements();
    std::vector<double> scores(const std::string& category, double sinceSeconds = 0);
    // Every board with its best score.
    std::vector<std::pair<std::string, double>> bests();

  private:
    Database& database();
    void answer(Listener listener, const std::string& type, const std::string& error = "");
    void unlock(const TableRef& params);
    void setHighScore(const TableRef& params);
    std::string achievementsText();
    std::string leaderboardsText(const TableRef& options, std::string& title);

    std::filesystem::path path_;
    const Clock& clock_;
    std::shared_ptr<Database> database_;
    // Shared with the screens' alerts, which may close after the network has gone.
    std::shared_ptr<std::vector<std::pair<Listener, TableRef>>> pending_ =
        std::make_shared<std::vector<std::pair<Listener, TableRef>>>();
};

}  // namespace platform::services
