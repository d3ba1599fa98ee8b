// What one runtime loaded (pictures, sheets, descriptors, font names) stays with it: a fresh runtime
// reads everything again, even while objects of the old one are still held.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Font.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/support/TestRuntime.hpp"

namespace fs = std::filesystem;
using platform::Runtime;
using platform::display::Bitmap;
using platform::display::ImageSheet;
namespace fonts = platform::display::fonts;

namespace {

// A test built on this fixture starts without a runtime, so it decides itself when one exists: it
// can lay out files first, call freshRuntime as often as it needs, or run with none at all.
class RuntimeCachesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = test::freshFolder("caches");
        fs::create_directories(folder_ / "resources" / "assets" / "T");
    }
    void TearDown() override {
        // The runtime goes before the folders do, because its documents, pictures and resources
        // all lie inside folder_.
        runtime_.reset();
        // After a failed check the folder stays on disk, so the pictures and descriptors the test
        // read can still be looked at.
        if (!HasFailure()) fs::remove_all(folder_);
    }
    // Ends the current runtime (if any) and starts a fresh one on the same folders.
    void freshRuntime() {
        // The explicit reset matters: make_unique would otherwise build the new runtime while the
        // old one is still alive, and the two would overlap. With it, the old one is gone before
        // the new one starts.
        runtime_.reset();
        platform::RuntimeOptions o;
        o.documentsFolder = folder_ / "documents";
        o.picturesFolder = folder_ / "Pictures";
        o.resourceFolder = folder_ / "resources";
        runtime_ = std::make_unique<Runtime>(o);
    }
    // Matches the module names used below: "assets.T.T-sheet" is read from
    // resources/assets/T/T-sheet.json.
    fs::path resource(const std::string& name) const { return folder_ / "resources" / "assets" / "T" / name; }
    // The whole picture has one colour and is 4 high, so a single pixel or the width is enough to
    // tell which file was read. A failed save ends this helper and marks the test failed, but the
    // calling test goes on.
    static void writePicture(const fs::path& file, int width, Bitmap::Rgba colour) {
        Bitmap b(width, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x) b.setPixel(x, y, colour);
        ASSERT_TRUE(b.savePng(file));
    }
    // The frames share one rectangle, so two descriptors differ just in how many they list. For 2
    // the index part reads "f1":1,"f2":2, counting from 1 and naming each frame once, as the
    // decoder demands.
    void writeDescriptor(int frames) const {
        std::string list, index;
        for (int i = 1; i <= frames; ++i) {
            list += std::string(i > 1 ? "," : "") + R"({"x":0,"y":0,"width":2,"height":2})";
            index += std::string(i > 1 ? "," : "") + "\"f" + std::to_string(i) + "\":" + std::to_string(i);
        }
        ASSERT_TRUE(platform::Files::writeAtomic(
            resource("T-sheet.json"),
            R"({"sheet":{"frames":[)" + list +
                R"(],"sheetContentWidth":8,"sheetContentHeight":4},"frameIndex":{)" + index + "}}"));
    }

    fs::path folder_;
    std::unique_ptr<Runtime> runtime_;
};

constexpr Bitmap::Rgba kRed{255, 0, 0, 255};
constexpr Bitmap::Rgba kBlue{0, 0, 255, 255};

}  // namespace

TEST_F(RuntimeCachesTest, PicturesAndSheetsAreReadAgainByAFreshRuntime) {
    const auto picture = resource("pic.png"), sheetPicture = resource("T-sheet.png");
    writePicture(picture, 4, kRed);
    writePicture(sheetPicture, 8, kRed);
    platform::display::SheetFrames frames;
    frames.frames.push_back({"one", 0, 0, 2, 2, std::nullopt});

    freshRuntime();
    auto held = Bitmap::loadShared(picture);
    ASSERT_TRUE(held);
    EXPECT_EQ(Bitmap::loadShared(picture), held);  // one runtime shares what it read
    // The last argument picks the picture: with 1 the sheet comes from T-sheet.png itself, with 2
    // further down the same path leads to T-sheet-ipad.png.
    auto heldSheet = ImageSheet::load(sheetPicture, frames, 1);
    ASSERT_TRUE(heldSheet);
    EXPECT_EQ(ImageSheet::load(sheetPicture, frames, 1), heldSheet);

    // The files change while the game is closed; the old objects are still held.
    writePicture(picture, 4, kBlue);
    // T-sheet.png stays red and 8 wide; the new file beside it is 16 wide, so the width shows
    // which of the two was loaded.
    writePicture(resource("T-sheet-ipad.png"), 16, kBlue);
    freshRuntime();
    auto fresh = Bitmap::loadShared(picture);
    ASSERT_TRUE(fresh);
    // Comparing addresses proves something here because held is still alive, so a new object
    // cannot have landed in its place.
    EXPECT_NE(fresh, held);
    EXPECT_EQ(fresh->pixel(0, 0).b, 255);
    // Overwriting the file does not reach pixels already loaded: the old object keeps its red.
    EXPECT_EQ(held->pixel(0, 0).r, 255);
    auto freshSheet = ImageSheet::load(sheetPicture, frames, 2);
    ASSERT_TRUE(freshSheet);
    EXPECT_NE(freshSheet, heldSheet);
    EXPECT_EQ(freshSheet->file(), resource("T-sheet-ipad.png"));
    EXPECT_EQ(freshSheet->bitmap()->width(), 16);
}

TEST_F(RuntimeCachesTest, DescriptorsAreReadAgainByAFreshRuntime) {
    writeDescriptor(1);
    freshRuntime();
    auto first = platform::loadSheetDescriptor("assets.T.T-sheet");
    EXPECT_EQ(first->getSheet().frames.size(), 1u);
    EXPECT_EQ(platform::loadSheetDescriptor("assets.T.T-sheet"), first);

    // Rewrites the same file from one frame to three, so a count of 3 can come only from a second
    // read.
    writeDescriptor(3);
    freshRuntime();
    auto second = platform::loadSheetDescriptor("assets.T.T-sheet");
    EXPECT_EQ(second->getSheet().frames.size(), 3u);
    EXPECT_EQ(first->getSheet().frames.size(), 1u);  // the old record is untouched while held
}

TEST_F(RuntimeCachesTest, FontNamesAndTheirWarningsBelongToOneRuntime) {
    // The capture spans both runtimes, so its counts add up: one warning from the first, then two
    // in total after the second.
    platform::log::Capture log;
    const std::string missing = "WARNING : Text : font - no font \"NoSuchFace\"; using the default font";
    freshRuntime();
    fonts::setAlias("GameFace", "DejaVuSans-Bold.ttf");
    EXPECT_EQ(fonts::resolve("GameFace").filename(), "DejaVuSans-Bold.ttf");
    fonts::resolve("NoSuchFace");
    fonts::resolve("NoSuchFace");
    EXPECT_EQ(log.count(missing), 1u);

    freshRuntime();
    // The alias went with the first runtime, so the same name now ends at the default font. That
    // lookup cannot disturb the count below, which matches the text naming "NoSuchFace".
    EXPECT_EQ(fonts::resolve("GameFace").filename(), "DejaVuSans.ttf");
    fonts::resolve("NoSuchFace");
    EXPECT_EQ(log.count(missing), 2u);
    // Rendering opens the face in this runtime.
    auto text = fonts::render(fonts::resolve(""), "Zuu", 12, 0, platform::display::TextAlign::Left);
    ASSERT_TRUE(text);
    EXPECT_GT(text->width(), 0);
}

TEST_F(RuntimeCachesTest, WithoutARuntimePicturesAreReadUncached) {
    const auto picture = resource("pic.png");
    writePicture(picture, 4, kRed);
    // Guards the premise: with a runtime current, the second load would return the first object
    // and the comparison below would fail.
    ASSERT_FALSE(Runtime::hasCurrent());
    auto a = Bitmap::loadShared(picture);
    auto b = Bitmap::loadShared(picture);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->pixel(1, 1).r, 255);
}
