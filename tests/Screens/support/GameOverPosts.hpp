#pragma once

// A game-over message heard by a test's handler, as the values its checks compare: score, best,
// coins and experience, or with the new-record flag after the best.

#include "Game/RoundSettlement.hpp"
#include "platform/Value.hpp"

namespace test {

inline platform::Values gameOverValues(const platform::Values& args) {
    const auto r = ::Game::gameOverResult(args).value_or(::Game::RoundResult{});
    return {platform::Value(r.score), platform::Value(r.highScore), platform::Value(r.coins),
            platform::Value(r.experience)};
}

inline platform::Values gameOverValuesWithRecord(const platform::Values& args) {
    const auto r = ::Game::gameOverResult(args).value_or(::Game::RoundResult{});
    return {platform::Value(r.score), platform::Value(r.highScore), platform::Value(r.newRecord),
            platform::Value(r.coins), platform::Value(r.experience)};
}

}  // namespace test
