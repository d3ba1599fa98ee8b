/*
 * Runs the loader on small tables and checks which globals it leaves behind. The load functions
 * are registered as module factories first; runLoader then walks the table in order, publishes
 * each value under the names of its line and passes it to the line's own call, if there is one. A
 * module that throws is logged and skipped, unless its line has such a call, in which case the
 * error ends the loader.
 */
#include "vxlibrary/VXLibrary.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXRequire.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::LoaderLine;

namespace {

class VXLibraryTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::publish("configVX", Table::record({{"libPath", "vxlibrary."}, {"debug", false}}));
        (void)vxlibrary::VXRequire::load();
    }
    // Has to run before runLoader. The prefix is the libPath published in SetUp, since the loader
    // asks for modules by that full name.
    void lines(const std::vector<LoaderLine>& table) {
        for (const auto& line : table) rt().modules().registerFactory("vxlibrary." + line.module, line.load);
    }
    platform::log::Capture log;
};

Value broken() {
    throw platform::LibraryError("ERROR : VXBroken : load - no");
}

TEST_F(VXLibraryTest, LineThatGivesNothingPublishesNothingAndTheLoaderGoesOn) {
    std::vector<std::string> calls;
    const std::vector<LoaderLine> table = {
        {"VXA", {"VXA", "VXAlias"}, [] { return Value("a"); }},
        {"VXBroken", {"VXBroken"}, &broken},
        {"VXC", {"VXC"}, [] { return Value("c"); }, [&](const Value& m) { calls.push_back(m.asString()); }},
        {"VXQuiet", {"VXQuiet"}, [] { return Value(); }},
    };
    lines(table);
    vxlibrary::runLoader("VXTest", table);

    EXPECT_EQ(vxlibrary::global("VXA"), Value("a"));
    EXPECT_EQ(vxlibrary::global("VXAlias"), Value("a"));
    EXPECT_FALSE(vxlibrary::hasGlobal("VXBroken"));
    EXPECT_EQ(vxlibrary::global("VXC"), Value("c"));
    EXPECT_EQ(calls, std::vector<std::string>{"c"});
    EXPECT_FALSE(vxlibrary::hasGlobal("VXQuiet"));  // loaded, but gave no value to publish
    // Compares the whole log, so a module that gives no value must not cause a line of its own.
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "error loading module 'vxlibrary.VXBroken': ERROR : VXBroken : load - no"});
}

TEST_F(VXLibraryTest, OwnCallOnAModuleThatGaveNothingEndsTheLoader) {
    bool called = false;
    const std::vector<LoaderLine> table = {
        {"VXVersion", {}, &broken, [&](const Value&) { called = true; }},
        {"VXLater", {"VXLater"}, [] { return Value(1); }},
    };
    lines(table);
    EXPECT_THROW(vxlibrary::runLoader("VXTest", table), platform::LibraryError);
    EXPECT_FALSE(called);
    EXPECT_FALSE(vxlibrary::hasGlobal("VXLater"));
}

TEST_F(VXLibraryTest, ModuleThatPublishesItselfIsPublishedUnderTheLineNamesToo) {
    static void (*selfPublishing)() = [] { vxlibrary::publish("VXSettingsFile", Value("settings")); };
    // publishedAs makes a load function out of one that returns nothing, by handing back the
    // global it published; the line then adds VXSettings as a second name.
    const std::vector<LoaderLine> table = {
        {"VXSettingsFile", {"VXSettings"}, vxlibrary::publishedAs(selfPublishing, "VXSettingsFile")},
    };
    lines(table);
    vxlibrary::runLoader("VXTest", table);
    EXPECT_EQ(vxlibrary::global("VXSettings"), Value("settings"));
    EXPECT_EQ(vxlibrary::global("VXSettingsFile"), Value("settings"));
}

}  // namespace
