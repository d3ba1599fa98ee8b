// Pictures the game loads by file: a whole PNG is read at load and decoded by its first use, with the
// same pixels as an immediate decode of what was read then; a PNG whose checksums pass but whose
// data does not decode stays transparent with a warning; a broken one is refused at load as before.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/Crc32.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::display::Bitmap;

namespace {

using test::crc32Of;

// A picture whose pixels tell their places apart, alpha included.
std::shared_ptr<Bitmap> pattern() {
    auto b = std::make_shared<Bitmap>(37, 21);
    for (int y = 0; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x)
            b->setPixel(x, y,
                        {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                         static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x - y)});
    return b;
}

}  // namespace

class BitmapLoadTest : public test::RuntimeFixture {};

TEST_F(BitmapLoadTest, APngIsDecodedByItsFirstUseFromTheBytesReadAtLoad) {
    const auto file = dataDir() / "pattern.png";
    ASSERT_TRUE(pattern()->savePng(file));
    auto eager = Bitmap::readFile(file);
    ASSERT_TRUE(eager);
    auto loaded = Bitmap::loadShared(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 37);
    EXPECT_EQ(loaded->height(), 21);
    // The file changes before the picture is first used: the picture is still the one loaded.
    ASSERT_TRUE(Bitmap(5, 5).savePng(file));
    EXPECT_EQ(std::memcmp(loaded->pixels(), eager->pixels(), 37 * 21 * 4), 0);
    EXPECT_EQ(loaded->pixel(36, 20), eager->pixel(36, 20));
}

TEST_F(BitmapLoadTest, DataThatDoesNotDecodeIsTransparentWithAWarningAndBadChecksumsAreRefused) {
    const auto good = dataDir() / "good.png";
    ASSERT_TRUE(pattern()->savePng(good));
    const std::string bytes = platform::Files::read(good).value_or("");
    const std::size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::size_t length = 0;
    for (std::size_t i = idat - 4; i < idat; ++i) length = length << 8 | static_cast<unsigned char>(bytes[i]);
    std::string broken = bytes;
    broken[idat + 4] = '\xFF';  // the compressed data's header: no stream starts so
    const std::string checksumsPass = [&] {
        std::string b = broken;
        const std::uint32_t crc = crc32Of(std::string_view(b).substr(idat, 4 + length));
        for (int i = 0; i < 4; ++i) b[idat + 4 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        return b;
    }();
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "crc-ok.png", checksumsPass));
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "crc-bad.png", broken));

    platform::log::Capture capture;
    EXPECT_FALSE(Bitmap::loadShared(dataDir() / "crc-bad.png"));
    auto undecodable = Bitmap::loadShared(dataDir() / "crc-ok.png");
    ASSERT_TRUE(undecodable);
    EXPECT_EQ(undecodable->width(), 37);
    EXPECT_EQ(capture.count("cannot be decoded"), 0u);
    EXPECT_EQ(undecodable->pixel(3, 3), Bitmap::Rgba{});
    EXPECT_EQ(undecodable->pixel(36, 20), Bitmap::Rgba{});
    EXPECT_EQ(capture.count("WARNING : Bitmap : decode - the picture " + (dataDir() / "crc-ok.png").string() +
                            " cannot be decoded ("),
              1u);
}
