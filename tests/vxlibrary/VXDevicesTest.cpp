/*
 * Checks how device facts turn into the platform table: a lower-case system name, a flag for a
 * known system, and the iPad and tablet answers. Describing works on made-up facts and needs no
 * runtime. Loading runs inside one, because it publishes the table as a global and returns it as
 * the module's value.
 */
#include "vxlibrary/VXDevices.hpp"

#include <gtest/gtest.h>

#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Value;
using vxlibrary::DeviceFacts;
namespace VXDevices = vxlibrary::VXDevices;

namespace {

TEST(VXDevices, DescribesTheSystemAndWhetherTheDeviceIsATablet) {
    struct Case {
        DeviceFacts facts;
        const char* name;
        const char* flag;  // the one system flag set, or nullptr
        bool iPad, tablet;
    };
    // A tablet is an iPad by its model or has a large enough diagonal, the limit lying between
    // 6.97 and 7.12. A missing side counts as 1, hence sqrt(1 + 1) = 1.41. "iPad" may be just part
    // of the model, and the system does not matter.
    const Case cases[] = {
        {{"Android", "Nexus 7", 3.5, 6.2}, "android", "android", false, true},  // diagonal about 7.12
        {{"Android", "Phone", std::nullopt, std::nullopt}, "android", "android", false, false},  // about 1.41
        {{"Android", "Phone", 6.9, std::nullopt}, "android", "android", false, false},           // about 6.97
        {{"iPhone OS", "iPad Simulator", std::nullopt, std::nullopt}, "iphone os", "ios", true, true},
        {{"iPhone OS", "iPhone", std::nullopt, std::nullopt}, "iphone os", "ios", false, false},
        {{"Mac OS X", "iPad", std::nullopt, std::nullopt}, "mac os x", "mac", true, true},
        {{"Win", "PC", std::nullopt, std::nullopt}, "win", "win", false, false},
        {vxlibrary::desktopDeviceFacts(), "linux", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts.platformName + " / " + c.facts.model);
        auto p = VXDevices::describe(c.facts);
        EXPECT_EQ(p->get("name"), Value(c.name));
        for (const char* flag : {"android", "ios", "win", "mac"}) {
            bool expected = c.flag && std::string(c.flag) == flag;
            // A flag that does not apply is nil, not false, while iPad and tablet are real
            // booleans either way.
            EXPECT_EQ(p->get(flag), expected ? Value(true) : Value()) << flag;
        }
        EXPECT_EQ(p->get("iPad"), Value(c.iPad));
        EXPECT_EQ(p->get("tablet"), Value(c.tablet));
    }
}

class VXDevicesLoad : public test::RuntimeFixture {};

TEST_F(VXDevicesLoad, PublishesPlatformForTheDesktop) {
    auto module = VXDevices::load();
    auto p = vxlibrary::requireGlobalTable("platform");
    EXPECT_EQ(module, Value(p));
    EXPECT_EQ(p->get("name"), Value("linux"));
    EXPECT_EQ(p->get("tablet"), Value(false));
}

}  // namespace
