/*
 * Turns a finished round's score into a stored high score, a coin payment and an experience
 * figure, and carries the result through a message value. Coins are paid here, while experience is
 * only calculated and returned. A missing score store, wallet or care service skips just its own
 * step.
 */
#include "Game/RoundSettlement.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Care/Services.hpp"
#include "Game/Context.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace Game {

using platform::TableRef;
using platform::Value;

double roundHalfUp(double value) {
    // std::round would not do here, because it sends -2.5 to -3.
    return std::floor(value + 0.5);
}

double CoinsRule::coins(double score) const {
    double raw = 0;
    switch (kind) {
        case Kind::Linear:
            raw = score * multiplier / divisor;
            break;
        case Kind::SquareRoot:
            raw = std::sqrt(std::max(score, 0.0)) / divisor;
            break;
        case Kind::Power:
            // The guard keeps pow from giving NaN for a negative score with a fractional exponent.
            raw = score > 0 ? std::pow(score, exponent) / divisor : 0;
            break;
    }
    return rounding == Rounding::HalfUp ? roundHalfUp(raw) : std::floor(raw);
}

double ExperienceRule::experience(double score, const CoinsRule& coins) const {
    switch (kind) {
        case Kind::Fixed:
            return value;
        case Kind::ScoreSquared:
            // With value 1000, a score of 100 gives 10, and 300 gives 90, cut to a maximum of 40.
            // A rule of this kind must set value, as it divides.
            return std::clamp(std::floor(score * score / value), 0.0, maximum);
        case Kind::Coins:
            return std::clamp(coins.coins(score), 0.0, maximum);
    }
    return 0;
}

namespace {

double bestOf(vxlibrary::VXHighScoresManager& scores, const std::string& category, double fallback) {
    TableRef list = scores.getHighScoresForCategory(category);
    // The list counts from 1, and its first entry is taken as the best.
    return list && list->length() > 0 ? list->at(1).numberOr(fallback) : fallback;
}

}  // namespace

RoundResult settleRound(const Context& context, const RoundRules& rules, double score) {
    RoundResult r;
    r.score = score;
    r.highScore = score;
    if (auto scores = context.scores()) {
        const std::string category =
            context.constant(rules.highScoreCategory).stringOr(rules.highScoreCategory);
        // The old best must be read before the score is added. An empty category counts as 0, so a
        // first score of 0 is no record.
        r.newRecord = score > bestOf(*scores, category, 0);
        scores->addScoreToCategory(category, Value(score));
        r.highScore = bestOf(*scores, category, score);
    }
    r.coins = rules.coins.coins(score);
    if (auto wallet = context.wallet()) (void)wallet->addCredits(kCreditCoins, r.coins);
    if (rules.countsInSession)
        if (auto care = context.care()) care->addCoinsToAnalyticsSession(r.coins);
    r.experience = rules.experience.experience(score, rules.coins);
    return r;
}

Value gameOverMessage(const RoundResult& result) {
    return Value(std::make_shared<GameOverMessage>(result));
}

std::optional<RoundResult> gameOverResult(const Value& value) {
    auto message = value.asObjectOf<GameOverMessage>();
    if (!message) return std::nullopt;
    return message->result();
}

std::optional<RoundResult> gameOverResult(const platform::Values& args) {
    return args.empty() ? std::nullopt : gameOverResult(args.back());
}

}  // namespace Game
