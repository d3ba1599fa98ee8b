#pragma once

// The payload of every minigame's score-changed notification (the shared kScoreChangedNotification
// and the timed games' own names): the score now. Games post scoreChangedMessage; HUDs read it with
// changedScore, which gives nothing for any other payload.

#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace Screens {

class ScoreChangedMessage : public platform::Object {
  public:
    explicit ScoreChangedMessage(double score) : score_(score) {}
    std::string typeName() const override { return "ScoreChangedMessage"; }
    double score() const { return score_; }

  private:
    double score_ = 0;
};

platform::Value scoreChangedMessage(double score);
// The score a notification handler's arguments carry (the message is the last), or nothing.
std::optional<double> changedScore(const platform::Values& args);

}  // namespace Screens
