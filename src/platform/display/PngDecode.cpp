#include "platform/display/PngDecode.hpp"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::display {

namespace {

constexpr std::size_t kChannels = 4;
constexpr std::uint32_t kMaxSide = 4096;  // as Bitmap::kMaxDecodedSide: no size computed here overflows

std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Chunks that carry no pixels and that the image library does not apply to them either; a file
// with any other chunk besides IHDR, IDAT and IEND is left to the library.
bool harmless(std::string_view type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs";
}

struct Deflater {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Rows are `stride` bytes of four-byte pixels; `up` is the row above (zeros for the first).
void unfilterPaeth(const std::uint8_t* in, const std::uint8_t* up, std::uint8_t* out, std::size_t stride) {
#if defined(__SSE2__)
    // Four channels at once in 16-bit lanes; each pixel needs the one before it, so one at a time.
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;
    for (std::size_t x = 0; x < stride; x += kChannels) {
        std::int32_t above = 0, raw = 0;
        std::memcpy(&above, up + x, 4);
        std::memcpy(&raw, in + x, 4);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(above), zero);
        __m128i pa = _mm_sub_epi16(b, c);  // p - a
        __m128i pb = _mm_sub_epi16(a, c);  // p - b
        __m128i pc = _mm_add_epi16(pa, pb);
        pa = _mm_max_epi16(pa, _mm_sub_epi16(zero, pa));
        pb = _mm_max_epi16(pb, _mm_sub_epi16(zero, pb));
        pc = _mm_max_epi16(pc, _mm_sub_epi16(zero, pc));
        const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        // a where pa is least, else b where pb is, else c: the predictor's order of preference.
        const __m128i useB = _mm_cmpeq_epi16(least, pb);
        const __m128i useA = _mm_cmpeq_epi16(least, pa);
        __m128i predicted = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
        predicted = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, predicted));
        const __m128i sum = _mm_and_si128(
            _mm_add_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(raw), zero), predicted), _mm_set1_epi16(0xFF));
        const std::int32_t pixel = _mm_cvtsi128_si32(_mm_packus_epi16(sum, zero));
        std::memcpy(out + x, &pixel, 4);
        a = sum;
        c = b;
    }
#else
    auto paethPredictor = [](int a, int b, int c) {
        const int p = a + b - c;
        const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        if (pa <= pb && pa <= pc) return a;
        return pb <= pc ? b : c;
    };
    for (std::size_t x = 0; x < stride; ++x) {
        const int a = x >= kChannels ? out[x - kChannels] : 0;
        const int c = x >= kChannels ? up[x - kChannels] : 0;
        out[x] = static_cast<std::uint8_t>(in[x] + paethPredictor(a, up[x], c));
    }
#endif
}

// Sub: each pixel adds the one before it, four channels at once.
void unfilterSub(const std::uint8_t* in, std::uint8_t* out, std::size_t stride) {
#if defined(__SSE2__)
    __m128i a = _mm_setzero_si128();
    for (std::size_t x = 0; x < stride; x += kChannels) {
        std::int32_t raw = 0;
        std::memcpy(&raw, in + x, 4);
        a = _mm_add_epi8(a, _mm_cvtsi32_si128(raw));
        const std::int32_t pixel = _mm_cvtsi128_si32(a);
        std::memcpy(out + x, &pixel, 4);
    }
#else
    std::memmove(out, in, kChannels);
    for (std::size_t x = kChannels; x < stride; ++x)
        out[x] = static_cast<std::uint8_t>(in[x] + out[x - kChannels]);
#endif
}

// `out` may lie up to a row before `in` in the same buffer: each byte is read before any byte
// written over it.
bool unfilterRow(int filter, const std::uint8_t* in, const std::uint8_t* up, std::uint8_t* out,
                 std::size_t stride) {
    switch (filter) {
        case 0:
            std::memmove(out, in, stride);
            return true;
        case 1:
            unfilterSub(in, out, stride);
            return true;
        case 2:
            for (std::size_t x = 0; x < stride; ++x) out[x] = static_cast<std::uint8_t>(in[x] + up[x]);
            return true;
        case 3:
            for (std::size_t x = 0; x < kChannels; ++x)
                out[x] = static_cast<std::uint8_t>(in[x] + (up[x] >> 1));
            for (std::size_t x = kChannels; x < stride; ++x)
                out[x] = static_cast<std::uint8_t>(in[x] + ((out[x - kChannels] + up[x]) >> 1));
            return true;
        case 4:
            unfilterPaeth(in, up, out, stride);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeRgbaPng(std::string_view b) {
    if (b.size() < 8 + 25 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return std::nullopt;
    if (bigEndian32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = bigEndian32(b, 16), height = bigEndian32(b, 20);
    // 8 bits a channel, RGBA, the one compression and filter method, not interlaced.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        b.substr(24, 5) != std::string_view("\x08\x06\x00\x00\x00", 5))
        return std::nullopt;
    std::string compressed;
    bool idatEnded = false;
    for (std::size_t at = 8 + 25;;) {
        if (b.size() - at < 12) return std::nullopt;
        const std::uint32_t length = bigEndian32(b, at);
        if (length > b.size() - at - 12) return std::nullopt;
        const std::string_view type = b.substr(at + 4, 4);
        if (type == "IEND") break;
        if (type == "IDAT") {
            if (idatEnded) return std::nullopt;
            compressed.append(b.substr(at + 8, length));
        } else if (harmless(type)) {
            idatEnded = !compressed.empty();
        } else {
            return std::nullopt;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    const std::size_t stride = static_cast<std::size_t>(width) * kChannels;
    // The rows, each after its filter byte, unfiltered in place into the pixels: one buffer.
    std::vector<std::uint8_t> pixels((stride + 1) * height);
    std::unique_ptr<libdeflate_decompressor, Deflater> inflater(libdeflate_alloc_decompressor());
    // Exactly the rows or nothing: no more data, no less.
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(),
                                                pixels.data(), pixels.size(), nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    const std::vector<std::uint8_t> noRow(stride, 0);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels.data() + y * (stride + 1);
        std::uint8_t* out = pixels.data() + y * stride;
        const std::uint8_t* up = y ? out - stride : noRow.data();
        if (!unfilterRow(in[0], in + 1, up, out, stride)) return std::nullopt;
    }
    pixels.resize(stride * height);
    return pixels;
}

}  // namespace platform::display
