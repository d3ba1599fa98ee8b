/*
 * Writes and reads RGBA images through libpng, with its row-based writer in one direction and its
 * simplified png_image calls in the other. writePng gives encode a table of pointers into the
 * image's own buffer, lets it fill a temporary file and renames that over the target as the last
 * step. Failures come back as a false or empty result with a text in error.
 */
#include "art/Png.hpp"

#include <png.h>

#include <cstdio>
#include <memory>

namespace art {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// libpng reports its failures by longjmp, so this frame holds nothing with a destructor.
bool encode(std::FILE* file, png_uint_32 width, png_uint_32 height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first reached and non-zero when a later png call fails, so this block
    // also cleans up after errors in the writing below.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Sheets are mostly flat colour: a light compression is nearly as small and much faster.
    png_set_compression_level(png, 4);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const fs::path& path, const Image& image, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The temporary sits beside the target because a rename cannot move a file across file
    // systems.
    fs::path tmp = path;
    tmp += ".tmp";
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(tmp.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + tmp.string();
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4);
    if (!encode(file.get(), static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                rows.data())) {
        error = "libpng failed writing " + path.string();
        // Closed before the removal, since some platforms refuse to delete an open file.
        file.reset();
        fs::remove(tmp, ec);
        return false;
    }
    // release hands the file to fclose, so the unique_ptr cannot close it a second time; after a
    // failed flush it is still the owner and closes it.
    if (std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0) {
        error = "cannot finish " + tmp.string();
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<Image> readPng(const fs::path& path, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = path.string() + ": " + img.message;
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which derives the byte count from it: 10 x 5 pixels need 200
    // bytes.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        error = path.string() + ": " + img.message;
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

}  // namespace art
