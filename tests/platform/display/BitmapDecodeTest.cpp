// Downloaded pictures are taken only whole: a JPEG or PNG cut anywhere short of its end marker is
// refused, although the image library would decode the front of it.

#include "platform/display/Bitmap.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::display::Bitmap;

TEST(BitmapDecode, TakesWholeJpegsAndPngsOnly) {
    const auto dir = test::freshFolder("bitmap-decode");
    Bitmap picture(24, 12);
    for (int x = 0; x < 24; ++x) picture.setPixel(x, 3, {250, 10, 10, 255});
    for (const char* name : {"p.jpg", "p.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(picture.saveFile(dir / name));
        const std::string bytes = platform::Files::read(dir / name).value_or("");
        auto whole = Bitmap::decodeWhole(bytes);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->width(), 24);
        EXPECT_EQ(whole->height(), 12);
        for (std::size_t cut : {bytes.size() - 1, bytes.size() / 2, std::size_t{3}, std::size_t{0}})
            EXPECT_FALSE(Bitmap::decodeWhole(bytes.substr(0, cut))) << "cut at " << cut;
    }
    EXPECT_FALSE(Bitmap::decodeWhole("GIF89a not a picture we take"));
    std::filesystem::remove_all(dir);
}
