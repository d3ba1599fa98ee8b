// The +1 button and the install wrapper over recording plug-ins: the +1 plug-in started with the
// bundle at load, the button's default size and annotation, and both wrappers without their plug-ins.

#include "vxlibrary/VXNatives/VXGooglePlus.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNatives/VXFBInstall.hpp"
#include "vxlibrary/support/RecordingPlugins.hpp"

using platform::Table;
using platform::Value;
using Lines = std::vector<std::string>;

namespace {

// Looks the operation up by name in the module's table and calls it, dropping the result. The
// module must be a table that holds the name as a function, since both are dereferenced without a
// check.
void call(const Value& module, const char* operation, const platform::Values& args) {
    (void)(*module.asTable()->get(operation).asFunction())(args);
}

}  // namespace

class VXGooglePlusTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Has to be in place before VXGooglePlus::load(), which hands this bundle to the plug-in's
        // init.
        vxlibrary::publish("configVX", Table::record({{"androidBundle", "com.example.zuu"}}));
        vxlibrary::publish("configVXFB", Table::record({{"appId", "app-7"}}));
    }
};

TEST_F(VXGooglePlusTest, ThePluginStartsWithTheBundleAndTheButtonTakesItsDefaults) {
    test::RecordingPlugin plugin(vxlibrary::VXGooglePlus::kPlugin);
    plugin.offer({"init", "createPlusOneButton", "removePlusOneButton"});
    test::installPlugins({&plugin});
    platform::log::Capture log;
    const Value module = vxlibrary::VXGooglePlus::load();
    EXPECT_EQ(log.lines(), Lines{"Google+ using bundle: \tcom.example.zuu"});
    // With two arguments the button goes out with size 3 and annotation 0, the defaults. The next
    // call passes both constants, and the recorder shows ButtonSizeTall as 2 and
    // AnnotationTypeBubble as 1.
    call(module, "newPlusOneButton", {Value(8), Value(60)});
    call(module, "newPlusOneButton",
         {Value(8), Value(60), (*module.asTable())["ButtonSizeTall"],
          (*module.asTable())["AnnotationTypeBubble"]});
    call(module, "removePlusOneButton", {});
    EXPECT_EQ(plugin.calls(), (Lines{"init(com.example.zuu)", "createPlusOneButton(8, 60, 3, 0)",
                                     "createPlusOneButton(8, 60, 2, 1)", "removePlusOneButton()"}));
}

TEST_F(VXGooglePlusTest, WithoutTheirPluginsBothWrappersSayItOnceAndDoNothing) {
    test::RecordingPlugin plus(vxlibrary::VXGooglePlus::kPlugin), install(vxlibrary::VXFBInstall::kPlugin);
    plus.offer({"init", "createPlusOneButton", "removePlusOneButton"});
    install.offer({"registerInstall"});
    // The registry is empty although both recorders offer their operations, so any call they
    // recorded would mean that a wrapper had got round the registry.
    test::installPlugins({});
    platform::log::Capture log;
    const Value module = vxlibrary::VXGooglePlus::load();
    call(module, "newPlusOneButton", {Value(8), Value(60)});
    call(module, "removePlusOneButton", {});
    vxlibrary::VXFBInstall::registerInstall();
    // The repeat shows that the message is logged once: two registrations, one line naming
    // VXNFacebook.
    vxlibrary::VXFBInstall::registerInstall();
    EXPECT_EQ(log.lines(),
              (Lines{"Nimbo Enterprise: VXNGooglePlus missing.", "Nimbo Enterprise: VXNFacebook missing."}));
    EXPECT_TRUE(plus.calls().empty());
    EXPECT_TRUE(install.calls().empty());
}

TEST_F(VXGooglePlusTest, TheInstallWrapperRegistersWithTheConfiguredAppIdOnly) {
    test::RecordingPlugin install(vxlibrary::VXFBInstall::kPlugin);
    install.offer({"registerInstall"});
    test::installPlugins({&install});
    vxlibrary::VXFBInstall::registerInstall();
    vxlibrary::publish("configVXFB", Table::record({{"appId", ""}}));
    vxlibrary::VXFBInstall::registerInstall();
    // Two registrations leave one recorded call. It carries the app-7 published in SetUp; the one
    // made after configVXFB was replaced adds nothing.
    EXPECT_EQ(install.calls(), Lines{"registerInstall(app-7)"});
}
