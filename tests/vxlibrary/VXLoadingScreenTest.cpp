/*
 * Checks which launch images are chosen for a device and how a loading-screen run lives: shown,
 * filled, hidden, replaced or ending in a scene change. The image choice is tested as a function
 * of its arguments, without a runtime. The other tests share a fixture that publishes the
 * configuration, loads the modules and registers two scenes that count how often they are made.
 * They start runs, move time on by hand with advance(), then look at the current run, the stage
 * and the scene name. Tests keep their own handle on a run, since hiding or restarting clears or
 * replaces the current one.
 */
#include "vxlibrary/VXLoadingScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXTransition.hpp"

using platform::Table;
using platform::Value;
namespace LS = vxlibrary::VXLoadingScreen;

namespace {

using Size = std::pair<double, double>;

TEST(LaunchImages, EveryRowTriesItsImagesInOrder) {
    // The names and sizes are compared as whole lists, so a changed order or an extra entry fails
    // as well as a wrong one. The two lists need not be equally long: "android tall" has three
    // names but two sizes.
    struct Row {
        const char* what;
        bool android, iosPhone;
        double w, h, scaleX;
        std::vector<std::string> names;
        std::vector<Size> sizes;
        // In degrees. The phone rows show a portrait image turned by -90 when the screen is wide;
        // the "other" rows have landscape images of their own and stay at 0.
        double rotation;
    };
    const Size tall{320, 568}, phone{320, 480}, pad{360, 480}, wide{480, 360};
    // The rows sit close to the limits between the cases: a scaleX of 0.5 picks the @2x names
    // while 0.67 does not, and a height of 568 or 569 picks the 568h image while 480 does not.
    const std::vector<Row> rows = {
        {"android tall",
         true,
         false,
         320,
         569,
         1,
         {"Default-568h@2x.png", "Default.png", "Default~iphone.png"},
         {tall, phone},
         0},
        {"android", true, false, 320, 480, 1, {"Default.png", "Default~iphone.png"}, {phone}, 0},
        {"iphone 568",
         false,
         true,
         320,
         568,
         0.5,
         {"Default-568h@2x.png", "Default@2x~iphone.png"},
         {tall, phone},
         0},
        {"iphone double", false, true, 320, 480, 0.5, {"Default@2x~iphone.png"}, {phone}, 0},
        {"iphone", false, true, 320, 480, 1, {"Default~iphone.png"}, {phone}, 0},
        {"other double",
         false,
         false,
         320,
         480,
         0.5,
         {"Default-Portrait@2x~ipad.png", "Default@2x~ipad.png", "Default@2x~iphone.png"},
         {pad},
         0},
        {"other",
         false,
         false,
         320,
         480,
         0.67,
         {"Default-Portrait~ipad.png", "Default~ipad.png", "Default~iphone.png"},
         {pad},
         0},
        {"android wide",
         true,
         false,
         569,
         320,
         1,
         {"Default-568h@2x.png", "Default.png"},
         {tall, phone},
         -90},
        {"android landscape", true, false, 480, 320, 1, {"Default.png"}, {phone}, -90},
        {"iphone 568 landscape", false, true, 568, 320, 0.5, {"Default-568h@2x.png"}, {tall}, -90},
        {"iphone double landscape", false, true, 480, 320, 0.5, {"Default@2x~iphone.png"}, {phone}, -90},
        {"iphone landscape", false, true, 480, 320, 1, {"Default~iphone.png"}, {phone}, -90},
        {"other double landscape", false, false, 480, 320, 0.5, {"Default-Landscape@2x~ipad.png"}, {wide}, 0},
        {"other landscape", false, false, 480, 320, 1, {"Default-Landscape~ipad.png"}, {wide}, 0},
    };
    // The names are also looked up on disk, so a row that agrees with the table but has no painted
    // file still fails.
    const auto resources = platform::Files::defaultResourceFolder();
    for (const auto& r : rows) {
        const LS::LaunchRow row = LS::launchRow(r.android, r.iosPhone, r.w, r.h, r.scaleX);
        EXPECT_EQ(row.names, r.names) << r.what;
        EXPECT_EQ(row.sizes, r.sizes) << r.what;
        EXPECT_EQ(row.rotation, r.rotation) << r.what;
        // The art pipeline paints every name a row tries; its first choice must be there.
        for (const auto& name : row.names)
            EXPECT_TRUE(platform::Files::exists(resources / name)) << r.what << ": " << name;
    }
}

// Makes the construction of a scene visible from outside, which tells a scene made ahead and
// reused from one made twice.
class Counted : public platform::scenes::Scene {
  public:
    // The reference is used during construction and not kept, so the scene does not depend on the
    // counter afterwards.
    explicit Counted(int& made) { ++made; }
};

class VXLoadingScreenTest : public test::RuntimeFixture {
  protected:
    // The base set-up comes first because rt() is used from here on. The configuration is
    // published and the modules registered before any is required, and the loading screen is
    // required last, after the two modules listed before it.
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::publish("configVX", Table::record({{"libPath", "vxlibrary."}, {"debug", false}}));
        vxlibrary::registerLibraryModules(rt().modules());
        (void)vxlibrary::VXRequire::load();
        for (const char* m :
             {"vxlibrary.VXScreenDimensions", "vxlibrary.VXDevices", "vxlibrary.VXLoadingScreen"})
            (void)vxlibrary::require(m);
        // The factory captures the name as a pointer, which stays valid because it points to a
        // string literal. The counter starts at 0 through made[name] when the factory first runs.
        for (const char* name : {"Test.A", "Test.B"})
            platform::scenes::registerScene(rt().modules(), name,
                                            [this, name] { return std::make_shared<Counted>(made[name]); });
    }
    // Called after the modules are loaded, so the phone tests depend on the platform being looked
    // up when a scene change is asked for, not at load time.
    void onPhone() {
        vxlibrary::publish("platform", Table::record({{"name", "android"}, {"android", true}}));
    }
    // False both without a run and for a run whose splash has left the stage. To tell the two
    // apart, tests that expect a removal ask the stage about the splash of a run they still hold.
    bool splashShown() {
        auto run = LS::currentRun();
        return run && rt().stage().holds(*run->splash);
    }
    // The result says whether the operation is registered, not what it returned: true after the
    // call, "missing" when the scene manager does not know the name.
    platform::Value call(const char* op, platform::Values args = {}) {
        auto f = rt().scenes().operation(op);
        if (!f) return "missing";
        (*f)(args);
        return true;
    }
    // Constructions by scene name. Reading a name that was never made gives 0.
    std::map<std::string, int> made;
};

TEST_F(VXLoadingScreenTest, LoadingAddsTheThreeOperationsAndDrawsNothing) {
    EXPECT_EQ(rt().stage().root()->numChildren(), 0u);
    EXPECT_FALSE(vxlibrary::hasGlobal("VXLoadingScreen"));
    for (const char* op : {"gotoSceneWithLoading", "showLoadingScreen", "hideLoadingScreen"})
        EXPECT_TRUE(rt().scenes().operation(op)) << op;
    // Loading leaves no per-frame work behind; that begins with a run.
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 0u);
}

TEST_F(VXLoadingScreenTest, WithoutOptionsTheBarSitsBelowTheCentreFadesInAndFillsInFiveSeconds) {
    EXPECT_EQ(call("showLoadingScreen"), Value(true));
    auto run = LS::currentRun();
    ASSERT_TRUE(run && splashShown());
    const double cx = vxlibrary::global("centerX").asNumber(), cy = vxlibrary::global("centerY").asNumber();
    EXPECT_DOUBLE_EQ(run->frame->x(), cx);
    EXPECT_DOUBLE_EQ(run->frame->y(), cy + 100);
    EXPECT_DOUBLE_EQ(run->frame->width(), 204);
    EXPECT_DOUBLE_EQ(run->track->width(), 200);
    // The fill changes in width and position together: from 10 wide at cx - 98 to 200 wide at cx.
    EXPECT_DOUBLE_EQ(run->fill->x(), cx - 98);
    EXPECT_DOUBLE_EQ(run->fill->width(), 10);
    EXPECT_EQ(run->caption->text(), "Loading...");
    EXPECT_EQ(run->bar->alpha(), 0);
    // A desktop takes the "other" rows: the tablet's portrait image, when it has been painted.
    ASSERT_TRUE(run->image);
    EXPECT_DOUBLE_EQ(run->image->width(), 360);

    rt().advance(300);
    EXPECT_DOUBLE_EQ(run->bar->alpha(), 1);
    // 300 + 2200 = 2500 of 5000 ms. Half way the width is (10 + 200) / 2 = 105 and the position cx
    // - 98 / 2 = cx - 49; the tolerances leave room for a few frames.
    rt().advance(2200);  // half way
    EXPECT_NEAR(run->fill->width(), 105, 2);
    EXPECT_NEAR(run->fill->x(), cx - 49, 1);
    // Ends at 5100 ms, just past the fill time, so the final values are exact.
    rt().advance(2600);
    EXPECT_DOUBLE_EQ(run->fill->width(), 200);
    EXPECT_DOUBLE_EQ(run->fill->x(), cx);
    // A run without a target stays until it is hidden.
    EXPECT_TRUE(splashShown());
    EXPECT_EQ(rt().scenes().currentSceneName(), "");
    call("hideLoadingScreen");
    EXPECT_EQ(LS::currentRun(), nullptr);
    // The handle taken at the start still reaches the splash, although the current run is gone.
    EXPECT_FALSE(rt().stage().holds(*run->splash));
    call("hideLoadingScreen");  // nothing to hide
}

TEST_F(VXLoadingScreenTest, OptionsPlaceTheBarAndTimeTheFill) {
    LS::showLoadingScreen(Table::record({{"barX", 50}, {"barY", 60}, {"loadTime", 1000}}));
    auto run = LS::currentRun();
    EXPECT_DOUBLE_EQ(run->frame->x(), 50);
    EXPECT_DOUBLE_EQ(run->caption->y(), 60);
    // 100 ms more than the requested loadTime; with the default of five seconds the bar would
    // still be far from full.
    rt().advance(1100);
    EXPECT_DOUBLE_EQ(run->fill->width(), 200);
}

TEST_F(VXLoadingScreenTest, OnADesktopTheChangeIsAtOnceWithoutASplash) {
    call("gotoSceneWithLoading", {"Test.A"});
    EXPECT_EQ(LS::currentRun(), nullptr);
    // The scene name is read after a short advance, not straight after the call.
    rt().advance(20);
    EXPECT_EQ(rt().scenes().currentSceneName(), "Test.A");
}

TEST_F(VXLoadingScreenTest, OnAPhoneTheSceneIsMadeAheadAndShownOnceWhenTheBarIsFull) {
    onPhone();
    call("gotoSceneWithLoading", {"Test.A", Value(Table::record({{"loadTime", 1000}}))});
    EXPECT_TRUE(splashShown());
    EXPECT_EQ(made["Test.A"], 1);  // made ahead, not shown
    EXPECT_EQ(rt().scenes().currentSceneName(), "");
    // 900 ms and then 1100 ms lie on either side of the loadTime of 1000, so the change comes
    // neither early nor late.
    rt().advance(900);
    EXPECT_EQ(rt().scenes().currentSceneName(), "");
    rt().advance(200);
    EXPECT_EQ(rt().scenes().currentSceneName(), "Test.A");
    EXPECT_EQ(made["Test.A"], 1);  // the scene made ahead is the one shown
    EXPECT_EQ(LS::currentRun(), nullptr);
    // A later run without a target changes no scene.
    LS::showLoadingScreen(Table::record({{"loadTime", 500}}));
    // Four times the loadTime, so a target left over from the run before would have been shown by
    // now.
    rt().advance(2000);
    EXPECT_EQ(rt().scenes().currentSceneName(), "Test.A");
    EXPECT_EQ(made["Test.A"], 1);
    EXPECT_TRUE(splashShown());
}

TEST_F(VXLoadingScreenTest, HidingDuringARunCancelsItsSceneChangeForGood) {
    onPhone();
    LS::gotoSceneWithLoading("Test.A", Table::record({{"loadTime", 1000}}));
    auto run = LS::currentRun();
    // Hidden at 400 of 1000 ms; the 3000 ms that follow go well past the moment the change was
    // due.
    rt().advance(400);
    LS::hideLoadingScreen();
    EXPECT_FALSE(rt().stage().holds(*run->splash));
    EXPECT_FALSE(run->grow->isRunning());
    rt().advance(3000);
    EXPECT_EQ(rt().scenes().currentSceneName(), "");
}

TEST_F(VXLoadingScreenTest, ASecondRunReplacesTheFirstAndForgetsItsTarget) {
    onPhone();
    LS::gotoSceneWithLoading("Test.A", Table::record({{"loadTime", 1000}}));
    auto first = LS::currentRun();
    rt().advance(400);
    LS::showLoadingScreen(Table::record({{"loadTime", 1000}}));
    auto second = LS::currentRun();
    // Different run objects, so the first was not simply restarted.
    EXPECT_NE(first, second);
    EXPECT_FALSE(rt().stage().holds(*first->splash));
    // Passes the end of both runs. The second has no target, so its splash stays, and the first
    // one's scene must not appear.
    rt().advance(3000);
    EXPECT_EQ(rt().scenes().currentSceneName(), "");
    EXPECT_TRUE(splashShown());
    LS::hideLoadingScreen();
    EXPECT_FALSE(rt().stage().holds(*second->splash));
}

}  // namespace

TEST_F(VXLoadingScreenTest, ItsFadeAndFillAreTrackedSoCancellingThemAllHoldsTheBar) {
    auto module = vxlibrary::VXTransition::load();
    EXPECT_EQ(call("showLoadingScreen"), Value(true));
    auto run = LS::currentRun();
    ASSERT_TRUE(run);
    // One tween for the fade of the bar and one for the growth of the fill.
    EXPECT_EQ(module->trackedTweens().size(), 2u);
    rt().advance(100);
    module->cancelAllTweens();
    const double alpha = run->bar->alpha(), width = run->fill->width();
    rt().advance(6000);
    EXPECT_EQ(run->bar->alpha(), alpha);
    EXPECT_EQ(run->fill->width(), width);
    // Shows that the fill was stopped on its way; a full bar would also hold its width and prove
    // nothing.
    EXPECT_LT(width, 200);
}
