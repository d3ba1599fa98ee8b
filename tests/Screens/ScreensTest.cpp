// Every built screen is registered under the scene file its global names: the registry is filled
// before the globals exist, so the two must agree.

#include "Screens/Screens.hpp"

#include <gtest/gtest.h>

#include "Navigation/SceneFiles.hpp"
#include "Startup.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

class ScreensTest : public test::RuntimeFixture {};

TEST_F(ScreensTest, EachScreenIsRegisteredUnderItsGlobalSceneFile) {
    zuu::startupThrough(rt(), "Constants");
    for (const char* name : {"levelUpScreen", "menuScreen", "settingsScreen", "tutorialScreen"}) {
        const std::string file = Navigation::sceneFile(name);
        EXPECT_FALSE(file.empty()) << name;
        EXPECT_TRUE(rt().modules().hasFactory(file)) << name << " " << file;
    }
}

}  // namespace
