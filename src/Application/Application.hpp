#pragma once

// The controller that builds the running game; start-up publishes it as the global Application and
// hands it the launch arguments.

#include <memory>
#include <string>

#include "platform/Value.hpp"

namespace Application {

class Application : public platform::Object {
  public:
    std::string typeName() const override { return "Application"; }

    // Builds the game. launchArguments are the application's, untouched (null for a launch
    // without any).
    void init(platform::TableRef launchArguments);

    bool initialised() const { return initialised_; }
    const platform::TableRef& launchArguments() const { return launchArguments_; }

  private:
    // The first screen until the rooms are built: the game's name.
    void showPlaceholderScene();

    platform::TableRef launchArguments_;
    std::weak_ptr<platform::Object> placeholder_;
    bool initialised_ = false;
};

// The module's load-time code: the controller, not yet initialised.
platform::Value load();

}  // namespace Application
