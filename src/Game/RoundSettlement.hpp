#pragma once

// The end of every minigame's round, as data: a minigame's RoundRules row says where its score is
// stored and how the score turns into coins and experience; settleRound stores, pays and reports,
// and the game-over message carries the result to the scene and the game-over screen.
//
// The game-over message is one RoundResult, the only payload of a minigame's game-over notification
// (gameOverMessage to post it, gameOverResult to read it in a handler).

#include <optional>
#include <string>

#include "Game/CoinCredit.hpp"
#include "platform/Value.hpp"

namespace Game {

class Context;

enum class Rounding { HalfUp, Down };

// Halves go up: 2.5 gives 3, -2.5 gives -2.
double roundHalfUp(double value);

struct CoinsRule {
    enum class Kind {
        Linear,      // score * multiplier / divisor
        SquareRoot,  // sqrt(score) / divisor (a score below 0 counts as 0)
        Power,       // score ^ exponent / divisor (0 for a score of 0 or less)
    };
    double divisor = 1;
    Rounding rounding = Rounding::HalfUp;
    Kind kind = Kind::Linear;
    double multiplier = 1;
    double exponent = 1;
    double coins(double score) const;
};

struct ExperienceRule {
    enum class Kind { Fixed, ScoreSquared, Coins };
    Kind kind = Kind::Fixed;
    double value = 0;  // Fixed: the experience; ScoreSquared: the divisor of s * s
    double maximum = 40;
    double experience(double score, const CoinsRule& coins) const;
};

struct RoundRules {
    std::string highScoreCategory;  // a constant's name (the global's value if there is one)
    CoinsRule coins;
    ExperienceRule experience;
    bool countsInSession = true;  // false: the coins are paid but not added to the analytics session
};

struct RoundResult {
    double score = 0;
    double highScore = 0;    // the best of the category, this round counted
    bool newRecord = false;  // the round beat the best before it (a tie does not)
    double coins = 0;
    double experience = 0;
};

// Stores the score in the category, reads the best before and after, pays the coins to the wallet
// and, where the rules say so, to the analytics session.
RoundResult settleRound(const Context& context, const RoundRules& rules, double score);

class GameOverMessage : public platform::Object {
  public:
    explicit GameOverMessage(RoundResult result) : result_(result) {}
    std::string typeName() const override { return "GameOverMessage"; }
    const RoundResult& result() const { return result_; }

  private:
    RoundResult result_;
};

platform::Value gameOverMessage(const RoundResult& result);
// The result a game-over value carries, or nothing for any other value.
std::optional<RoundResult> gameOverResult(const platform::Value& value);
// The same from a notification handler's arguments, whose last is the message.
std::optional<RoundResult> gameOverResult(const platform::Values& args);

}  // namespace Game
