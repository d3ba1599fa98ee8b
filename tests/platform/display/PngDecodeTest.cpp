// The quick PNG decoder takes the files the game ships (8-bit RGBA, not interlaced) and must give the
// image library's pixels for every row filter; any other file it leaves to the library. The files
// here are written by hand (stored deflate blocks), so each row's filter is chosen by the test.

#include "platform/display/PngDecode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/Crc32.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::display::Bitmap;
using platform::display::decodeRgbaPng;

namespace {

using Bytes = std::vector<std::uint8_t>;

using test::crc32Of;

// Writes the most significant byte first, the order PNG uses for lengths, sizes and checksums and
// zlib for its closing checksum: 0x01020304 becomes the bytes 1, 2, 3, 4.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
}

std::string chunk(std::string_view type, std::string_view data) {
    std::string out;
    // The length counts the data alone, while the CRC below runs over type and data together and
    // leaves the length out.
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type) + std::string(data);
    out += body;
    put32(out, crc32Of(body));
    return out;
}

// A zlib stream of stored blocks holding the bytes as they are.
std::string zlibStored(const Bytes& data) {
    // Read as one big-endian number the two bytes are 30721, which is 31 * 991; zlib takes a
    // header only if it divides by 31.
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // The body runs once even for empty data, so the stream still gets the final block it must end
    // with.
    do {
        // A stored block has a 16-bit length. The 300 x 60 picture filters to 60 * 1201 = 72060
        // bytes, so it becomes blocks of 65535 and 6525 bytes, split inside row 54.
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        // The lowest bit marks the last block and the next two, left at zero, say "stored"; the
        // rest of the byte is padding, so the whole byte is 1 or 0.
        out += static_cast<char>(at + n == data.size() ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        // The length is followed by its complement, again low byte first; an inflater refuses a
        // stored block where the two do not match.
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(reinterpret_cast<const char*>(data.data()) + at, n);
        at += n;
    } while (at < data.size());
    // Adler-32 over the data without the block headers. The first sum starts at 1 and the second
    // adds up its values: the single byte 5 leaves 6 in both and is written as 0x00060006.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, b << 16 | a);
    return out;
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // The order of the comparisons settles ties: a first, then b, then c, as the PNG format
    // requires. For a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b
    // is taken.
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Pixels whose neighbours differ every way (each predictor wins somewhere), alpha included.
Bytes pattern(int w, int h, int channels) {
    Bytes p(static_cast<std::size_t>(w) * h * channels);
    // The fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < p.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t x = i / channels % w, y = i / channels / w;
        // Every third byte is noise, the others a slope over x and y plus 0 to 15 of noise,
        // wrapped to a byte. With four channels the noisy byte wanders through all of them; with
        // three it stays in the first.
        p[i] = static_cast<std::uint8_t>((i % 3 == 0) ? (seed >> 16) : (x * 9 + y * 23 + (seed >> 28)));
    }
    return p;
}

// The filtered rows: row y uses filterOf(y).
Bytes filtered(const Bytes& pixels, int w, int h, int channels, const std::function<int(int)>& filterOf) {
    const std::size_t stride = static_cast<std::size_t>(w) * channels;
    Bytes out;
    for (int y = 0; y < h; ++y) {
        const int f = filterOf(y);
        out.push_back(static_cast<std::uint8_t>(f));
        for (std::size_t x = 0; x < stride; ++x) {
            // Prediction works on the unfiltered pixels, not on the bytes already put out, because
            // a decoder has restored those same neighbours by the time it reaches this byte.
            const int raw = pixels[y * stride + x];
            // The left neighbour is the same channel of the previous pixel, so it lies `channels`
            // bytes back; neighbours outside the picture count as 0.
            const int a = x >= static_cast<std::size_t>(channels) ? pixels[y * stride + x - channels] : 0;
            const int b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const int c = y > 0 && x >= static_cast<std::size_t>(channels)
                              ? pixels[(y - 1) * stride + x - channels]
                              : 0;
            // The average is taken in int, so a + b does not wrap at 256. A filter number above 4
            // predicts 0 and still goes into the row, which the unknown-filter case needs.
            const int predicted = f == 1   ? a
                                  : f == 2 ? b
                                  : f == 3 ? (a + b) / 2
                                  : f == 4 ? paeth(a, b, c)
                                           : 0;
            // The difference wraps modulo 256 and so does the decoder's sum: raw 3 with prediction
            // 10 is stored as 249, and 249 + 10 gives 3 again.
            out.push_back(static_cast<std::uint8_t>(raw - predicted));
        }
    }
    return out;
}

// Left as it is, the layout describes a file the quick decoder takes, with all five filters in
// use; a test changes just the field it is about.
struct PngLayout {
    int width = 29, height = 11;
    int channels = 4;         // 4: RGBA (colour type 6), 3: RGB (colour type 2)
    int bitDepth = 8;         // only written into the header
    int interlace = 0;        // only written into the header
    std::string beforeData;   // chunks before the first IDAT
    std::string betweenData;  // chunks between the two IDAT halves
    std::function<int(int)> filterOf = [](int y) { return y % 5; };
    std::function<void(std::string&)> changeStream;  // applied to the zlib stream
};

std::string png(const PngLayout& s, const Bytes& pixels) {
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(s.width));
    put32(ihdr, static_cast<std::uint32_t>(s.height));
    ihdr += static_cast<char>(s.bitDepth);
    ihdr += static_cast<char>(s.channels == 4 ? 6 : 2);
    // Compression and filter method, both 0. The explicit length is needed because a plain literal
    // would end at its first zero byte.
    ihdr += std::string("\0\0", 2);
    ihdr += static_cast<char>(s.interlace);
    std::string stream = zlibStored(filtered(pixels, s.width, s.height, s.channels, s.filterOf));
    // The change comes before the stream is cut into chunks, so the chunk CRCs match the changed
    // bytes and only the zlib stream itself is at odds.
    if (s.changeStream) s.changeStream(stream);
    // The cut ignores block and row borders, so a decoder has to join the IDAT chunks before it
    // can inflate them.
    const std::size_t half = stream.size() / 2;
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + s.beforeData +
           chunk("IDAT", stream.substr(0, half)) + s.betweenData + chunk("IDAT", stream.substr(half)) +
           chunk("IEND", "");
}

Bytes pixelsOf(const Bitmap& b) {
    const std::uint8_t* p = b.pixels();
    return Bytes(p, p + static_cast<std::size_t>(b.width()) * b.height() * 4);
}

}  // namespace

TEST(PngDecode, UnfiltersEachFilterAsTheImageLibraryDoes) {
    const std::vector<std::pair<std::string, std::function<int(int)>>> filters = {
        {"none", [](int) { return 0; }},  {"sub", [](int) { return 1; }},
        {"up", [](int) { return 2; }},    {"average", [](int) { return 3; }},
        {"paeth", [](int) { return 4; }}, {"mixed", [](int y) { return y % 5; }},
    };
    for (const auto& [name, filterOf] : filters) {
        SCOPED_TRACE(name);
        PngLayout layout;
        layout.filterOf = filterOf;
        // A text chunk does not alter the pixels, so the quick decoder has to step over it instead
        // of giving the file up. The length 20 keeps the zero byte after the keyword.
        layout.beforeData = chunk("tEXt", std::string("Comment\0made by hand", 20));
        const Bytes pixels = pattern(layout.width, layout.height, 4);
        const std::string file = png(layout, pixels);
        auto quick = decodeRgbaPng(file);
        ASSERT_TRUE(quick);
        // Both decoders are held against the source pixels, not just against each other, so an
        // error common to both would show too.
        EXPECT_EQ(*quick, pixels);
        auto library = Bitmap::decode(file);
        ASSERT_TRUE(library);
        EXPECT_EQ(pixelsOf(*library), pixels);
    }
    // Data over several stored blocks (split inside rows), and a picture one pixel wide.
    for (auto [width, height] : {std::pair{300, 60}, std::pair{1, 3}}) {
        PngLayout layout;
        layout.width = width;
        layout.height = height;
        // At width 1 no byte has a left neighbour, and the three rows use the filters none, sub
        // and up.
        const Bytes pixels = pattern(width, height, 4);
        auto quick = decodeRgbaPng(png(layout, pixels));
        ASSERT_TRUE(quick) << width;
        EXPECT_EQ(*quick, pixels) << width;
    }
}

TEST(PngDecode, LeavesEveryOtherFileToTheImageLibrary) {
    const std::vector<std::pair<std::string, std::function<void(PngLayout&)>>> cases = {
        {"RGB without alpha", [](PngLayout& s) { s.channels = 3; }},
        {"16 bits a channel", [](PngLayout& s) { s.bitDepth = 16; }},
        {"interlaced", [](PngLayout& s) { s.interlace = 1; }},
        {"a gamma chunk", [](PngLayout& s) { s.beforeData = chunk("gAMA", std::string("\0\0\xB1\x8F", 4)); }},
        {"a palette", [](PngLayout& s) { s.beforeData = chunk("PLTE", std::string(3, '\0')); }},
        {"data after a chunk that ended it", [](PngLayout& s) { s.betweenData = chunk("tEXt", "a\0b"); }},
        {"an unknown filter", [](PngLayout& s) { s.filterOf = [](int y) { return y == 4 ? 5 : 0; }; }},
        {"a wrong checksum of the data",
         [](PngLayout& s) { s.changeStream = [](std::string& z) { z.back() ^= 1; }; }},
        {"a row short",
         [](PngLayout& s) {
             s.changeStream = [](std::string& z) {
                 // Ten rows of 1 + 29 * 4 = 117 bytes, 1170 where the header asks for 1287. The
                 // stream is well formed with a right checksum, so only its length can give it
                 // away. The numbers follow the default width and height of PngLayout.
                 z = zlibStored(Bytes(static_cast<std::size_t>(29 * 4 + 1) * 10, 0));
             };
         }},
        {"a byte too many",
         [](PngLayout& s) {
             s.changeStream = [](std::string& z) {
                 // All eleven rows and one byte more, 1288 in place of 1287, again in a
                 // well-formed stream.
                 z = zlibStored(Bytes(static_cast<std::size_t>(29 * 4 + 1) * 11 + 1, 0));
             };
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // A new layout for each case keeps one case's change out of the next.
        PngLayout layout;
        change(layout);
        EXPECT_FALSE(decodeRgbaPng(png(layout, pattern(layout.width, layout.height, layout.channels))));
    }
    EXPECT_FALSE(decodeRgbaPng(""));
    // The signature alone, with no chunk after it.
    EXPECT_FALSE(decodeRgbaPng("\x89PNG\r\n\x1a\n"));
    PngLayout empty;
    // With no width the rows are bare filter bytes and no pixel is read, which is why the empty
    // pixel list will do.
    empty.width = 0;
    EXPECT_FALSE(decodeRgbaPng(png(empty, {})));
}

// With decodePicturesAhead, workers decode what is loaded; the first use takes their pixels or
// decodes itself, and what only the image library reads, or nothing reads, is handled there as
// without workers: the same pixels, the same one warning at the first use.
class BitmapDecodeAheadTest : public test::RuntimeFixture {
    void customise(platform::RuntimeOptions& o) override { o.decodePicturesAhead = true; }
};

TEST_F(BitmapDecodeAheadTest, GivesThePixelsOfADecodeAtFirstUse) {
    PngLayout rgba, rgb, broken;
    rgb.channels = 3;
    broken.changeStream = [](std::string& z) { z[0] = '\xFF'; };  // no zlib stream starts so
    const Bytes pixels = pattern(rgba.width, rgba.height, 4);
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "rgba.png", png(rgba, pixels)));
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "rgb.png", png(rgb, pattern(29, 11, 3))));
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "broken.png", png(broken, pixels)));
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / ("copy" + std::to_string(i) + ".png"),
                                                 png(rgba, pixels)));

    // Capturing starts before the loads, so a warning given too early, while loading, would be
    // counted as well.
    platform::log::Capture capture;
    auto quick = Bitmap::loadShared(dataDir() / "rgba.png");
    auto library = Bitmap::loadShared(dataDir() / "rgb.png");
    auto undecodable = Bitmap::loadShared(dataDir() / "broken.png");
    // Pictures let go of at once, whether or not a worker has begun on them.
    for (int i = 0; i < 16; ++i) (void)Bitmap::loadShared(dataDir() / ("copy" + std::to_string(i) + ".png"));
    ASSERT_TRUE(quick && library && undecodable);
    EXPECT_EQ(pixelsOf(*quick), pixels);
    EXPECT_EQ(pixelsOf(*library), pixelsOf(*Bitmap::readFile(dataDir() / "rgb.png")));
    // This has to stand before the call of pixel() below, which is the first use of the broken
    // picture and brings its warning.
    EXPECT_EQ(capture.count("cannot be decoded"), 0u);
    // A picture that cannot be decoded still loads as an object; reading it gives the default
    // colour, not a failure.
    EXPECT_EQ(undecodable->pixel(5, 5), Bitmap::Rgba{});
    EXPECT_EQ(capture.count("WARNING : Bitmap : decode - the picture " + (dataDir() / "broken.png").string() +
                            " cannot be decoded ("),
              1u);
}

#ifdef ZUU_TEST_RESOURCE_DIR
TEST(PngDecode, EveryShippedPictureTakesTheQuickWayToTheImageLibrarysPixels) {
    std::size_t pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZUU_TEST_RESOURCE_DIR)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        // A file that cannot be read becomes an empty string, which the decoder refuses, so the
        // test fails there and does not pass it over.
        const std::string bytes = platform::Files::read(entry.path()).value_or("");
        auto quick = decodeRgbaPng(bytes);
        auto library = Bitmap::decode(bytes);
        ASSERT_TRUE(quick);
        ASSERT_TRUE(library);
        ASSERT_EQ(*quick, pixelsOf(*library));
        ++pictures;
    }
    // Without this, a wrong or empty folder would let the test pass with nothing compared.
    EXPECT_GT(pictures, 100u);
}
#endif
