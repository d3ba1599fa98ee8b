#pragma once

// The payloads of the whack notifications between the game and its targets: the game asks a chimney
// to show a target (kShowTargetsNotification), a target reports its hit (kTargetHitNotification) and
// its return below the chimney (kTargetHiddenNotification). Each reader gives nothing for any other
// payload; the message is the last of a handler's arguments.

#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameWhack {

// A chimney: column j and row i, from 1.
struct TargetCell {
    int column = 0;
    int row = 0;
    bool operator==(const TargetCell&) const = default;
};

struct TargetShow {
    TargetCell cell;
    std::string type;     // the ball type
    double showTime = 0;  // ms up
};

class ShowTargetMessage : public platform::Object {
  public:
    explicit ShowTargetMessage(TargetShow show) : show_(std::move(show)) {}
    std::string typeName() const override { return "ShowTargetMessage"; }
    const TargetShow& show() const { return show_; }

  private:
    TargetShow show_;
};

class TargetHitMessage : public platform::Object {
  public:
    explicit TargetHitMessage(std::string type) : type_(std::move(type)) {}
    std::string typeName() const override { return "TargetHitMessage"; }
    const std::string& type() const { return type_; }

  private:
    std::string type_;
};

class TargetHiddenMessage : public platform::Object {
  public:
    explicit TargetHiddenMessage(TargetCell cell) : cell_(cell) {}
    std::string typeName() const override { return "TargetHiddenMessage"; }
    const TargetCell& cell() const { return cell_; }

  private:
    TargetCell cell_;
};

platform::Value showTargetMessage(TargetShow show);
std::optional<TargetShow> shownTarget(const platform::Values& args);
platform::Value targetHitMessage(std::string type);
std::optional<std::string> hitTargetType(const platform::Values& args);
platform::Value targetHiddenMessage(TargetCell cell);
std::optional<TargetCell> hiddenTarget(const platform::Values& args);

}  // namespace Screens::ScreenMinigameWhack
