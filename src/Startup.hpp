#pragma once

// Start-up: the fixed order in which the game comes up, from the global constants to the
// controller's init. It runs once per launch, on the current runtime.

#include <functional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/Value.hpp"

namespace zuu {

// Registers every module of the code under its path: the configuration, the library with its
// loaders, the controller. The screens' factories and the controller are handed context.
void registerCodeModules(platform::ModuleRegistry& registry, const Game::ContextRef& context);

struct StartupStep {
    std::string name;
    std::function<void(const platform::TableRef& launchArguments)> run;
};

// The steps in their order.
const std::vector<StartupStep>& startupSteps();

// Registers the code's modules in rt, with rt's game context, and runs the steps (runStartupSteps). The
// launch arguments reach the controller's init untouched. An error in a step that start-up cannot
// go on without (the configuration, the first loader, the controller) propagates; modules loaded
// through the redirecting loader that fail are printed and skipped. With configVX.debug on, every
// step and loader line is traced.
void startup(platform::Runtime& rt, platform::TableRef launchArguments = nullptr);
// The steps alone, on the modules registered in rt; rt must be the current runtime.
void runStartupSteps(platform::Runtime& rt, const platform::TableRef& launchArguments);
// Registers the code's modules and runs the steps up to and including the one named lastStep (the
// review galleries stand on the library without the game).
void startupThrough(platform::Runtime& rt, const std::string& lastStep);

}  // namespace zuu
