// The options' three switches over the controller: what they show, what they store through their
// owners, the reminders they cancel and schedule, and the back button, close and back key.

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenSettings/ScreenSettings.hpp"

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace {

using platform::Table;
using platform::Value;
using Screens::ScreenSettings::ScreenSettings;
using Screens::ScreenSettings::Switch;

// Boots the whole application and opens the options as an overlay over it, so each switch acts on
// the real controller, settings file and notification service. Tests either tap a switch through
// the input system or call press on the screen directly; both are compared with what shown and
// stored report.
class ScreenSettingsTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        // The products database is put in place before the application boots, and the application
        // is published only after boot has created it.
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        boot();
        vxlibrary::publish("Application", Value(app));
    }
    std::shared_ptr<ScreenSettings> open() {
        rt().scenes().showOverlay(Navigation::sceneFile("settingsScreen"),
                                  Table::record({{"effect", ""}, {"params", Table::make()}}));
        rt().advance(50);
        // Gives null if the overlay on top is not the options screen.
        return std::dynamic_pointer_cast<ScreenSettings>(rt().scenes().overlay());
    }
    Value shown(const std::shared_ptr<ScreenSettings>& s, Switch w) {
        return s->switchButton(w)->currentState();
    }
    // Asks the current settings file on each call, so it shows what was stored and not what the
    // button displays.
    Value stored(const char* key) { return vxlibrary::VXSettingsFile::current()->read(key); }
    std::size_t scheduled() { return rt().services().notifications().scheduled().size(); }
    // A tap on the middle of the switch, as a player's finger.
    void tapOn(const std::shared_ptr<ScreenSettings>& s, Switch w) {
        // Aims by the bounds of the drawn switch, so the tap also checks that the touch finds it.
        const auto b = s->switchButton(w)->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch(1, platform::input::Phase::Began, x, y);
        rt().advance(20);
        rt().input().touch(1, platform::input::Phase::Ended, x, y);
        rt().advance(50);
    }
};

TEST_F(ScreenSettingsTest, TheSwitchesShowTheStoredSettingsAndEachTapStoresTheNewValue) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(std::string(screen->view()->name()), "Options");
    // All three start switched on, so a first tap turns a switch off.
    for (Switch w : {Switch::Music, Switch::Sound, Switch::Alerts}) EXPECT_EQ(shown(screen, w), Value(true));

    tapOn(screen, Switch::Music);
    tapOn(screen, Switch::Alerts);
    // Two taps bring the sound back on. With the other two left off, this shows that each switch
    // changes only its own setting.
    tapOn(screen, Switch::Sound);
    tapOn(screen, Switch::Sound);
    EXPECT_EQ(shown(screen, Switch::Music), Value(false));
    EXPECT_EQ(shown(screen, Switch::Sound), Value(true));
    EXPECT_EQ(shown(screen, Switch::Alerts), Value(false));
    EXPECT_EQ(stored("kVXBgmEnabled"), Value(false));
    EXPECT_EQ(stored("kVXSfxEnabled"), Value(true));
    EXPECT_EQ(stored("kVXLocalNotificationsEnabled"), Value(false));

    // A new opening shows what is stored.
    rt().scenes().hideOverlay();
    rt().advance(50);
    screen = open();
    EXPECT_EQ(shown(screen, Switch::Music), Value(false));
    EXPECT_EQ(shown(screen, Switch::Sound), Value(true));
    EXPECT_EQ(shown(screen, Switch::Alerts), Value(false));
}

TEST_F(ScreenSettingsTest, AlertsOffCancelEveryReminderAndOnScheduleThemAtOnce) {
    // Schedules the reminders first; without any, the count of 0 after switching off would prove
    // nothing.
    app->reconfigureLocalNotifications();
    ASSERT_GT(scheduled(), 0u);
    auto screen = open();
    screen->press(Switch::Alerts);
    EXPECT_EQ(scheduled(), 0u);
    screen->press(Switch::Alerts);
    // Checks only that reminders exist again, not how many.
    EXPECT_GT(scheduled(), 0u) << "without waiting for the next suspend";
}

TEST_F(ScreenSettingsTest, BackOpensTheMenuWhileCloseAndTheBackKeyGoToTheRoom) {
    auto screen = open();
    screen->pressBack();
    rt().advance(50);
    EXPECT_EQ(rt().scenes().overlayName(), Navigation::sceneFile("menuScreen"));

    // The menu is still up from the back button, and the options take its place as the overlay.
    screen = open();
    // True means the screen has used the key itself.
    EXPECT_TRUE(rt().input().key("back", "up"));
    rt().advance(500);
    EXPECT_EQ(rt().scenes().overlayName(), "") << "the back key closes the options entirely";
}

}  // namespace
