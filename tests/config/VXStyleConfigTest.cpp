// The game's button styles against the art: every style drawn from a sheet names frames that sheet
// has, and its picture file exists.

#include <gtest/gtest.h>

#include "Startup.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

struct VXStyleConfigTest : test::RuntimeFixture {};

TEST_F(VXStyleConfigTest, EverySheetButtonNamesFramesOfItsSheet) {
    zuu::startupThrough(rt(), "VXStyleConfig");
    auto buttons = vxlibrary::requireGlobalTable("configVXButtonsStyle");
    int checked = 0;
    for (const platform::Value& key : buttons->keys()) {
        auto style = buttons->get(key).tableOr();
        if (!style || !(*style)["sheetInfo"].isString()) continue;
        const std::string info = (*style)["sheetInfo"].asString();
        auto sheet = platform::loadSheetDescriptor(info);
        ASSERT_TRUE(sheet) << info;
        for (const char* field : {"defaultImage", "overImage"})
            EXPECT_TRUE(sheet->getFrameIndex((*style)[field].stringOr("")))
                << key.toString() << ": " << info << " has no " << (*style)[field].stringOr("");
        EXPECT_TRUE(rt().files().pathFor((*style)["imageSheet"].stringOr(""), platform::Folder::Resource))
            << key.toString();
        ++checked;
    }
    EXPECT_GT(checked, 30);
    // The rooms' own buttons show their rooms' art, not a blank box of the general sheet.
    for (const char* style :
         {"minigamesButton", "gameRoomActivity1Enabled", "gameRoomSelectorLeft", "idButton", "newCharacter",
          "laboratorySelectorRight", "bathroomSelectorLeft", "17"}) {
        const platform::Value key = std::string(style) == "17" ? platform::Value(17) : platform::Value(style);
        EXPECT_NE((*buttons->get(key).asTable())["sheetInfo"].stringOr("").find("ScreenRoom"),
                  std::string::npos)
            << style;
    }
}

}  // namespace
