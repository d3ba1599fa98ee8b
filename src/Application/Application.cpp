#include "Application/Application.hpp"

#include <memory>

namespace Application {

void Application::init(platform::TableRef launchArguments) {
    launchArguments_ = std::move(launchArguments);
    initialised_ = true;
    showPlaceholderScene();
}

void Application::showPlaceholderScene() {}

platform::Value load() {
    return std::make_shared<Application>();
}

}  // namespace Application
