#include "Application/Application.hpp"

#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"

#include <memory>

namespace Application {

void Application::init(platform::TableRef launchArguments) {
    launchArguments_ = std::move(launchArguments);
    initialised_ = true;
    showPlaceholderScene();
}

// Until the rooms exist the game shows its name in the middle of the screen.
void Application::showPlaceholderScene() {
    auto& stage = platform::Runtime::current().stage();
    auto title = platform::display::Text::create("Zuu", "", 32);
    title->setName("placeholderTitle");
    title->setPosition(160, 240);
    title->setFillColor(90, 60, 140);
    stage.root()->insert(title);
    placeholder_ = title;
}

platform::Value load() {
    return std::make_shared<Application>();
}

}  // namespace Application
