/*
 * Wraps a score as a shared notification value and reads it back from the last argument, whatever
 * arguments come before it.
 */
#include "Screens/ScoreChangedMessage.hpp"

#include <memory>

namespace Screens {

platform::Value scoreChangedMessage(double score) {
    return platform::Value(std::make_shared<ScoreChangedMessage>(score));
}

std::optional<double> changedScore(const platform::Values& args) {
    auto message = args.empty() ? nullptr : args.back().asObjectOf<ScoreChangedMessage>();
    if (!message) return std::nullopt;
    return message->score();
}

}  // namespace Screens
