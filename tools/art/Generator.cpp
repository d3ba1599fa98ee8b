/*
 * Packs and paints the sheets of a catalogue and keeps the output folder in step with it. Each
 * sheet is laid out once in base pixels, and its descriptors and images are scaled from that one
 * layout, so a frame sits at the same relative place in each variant. generate handles masks,
 * images and fonts on the calling thread, then shares the sheets among threads that add their
 * results under one mutex. Sheet failures are collected as texts and do not stop the other sheets,
 * but old files are cleared only after a run without errors.
 */
#include "art/Generator.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "art/ManifestImages.hpp"
#include "art/Packer.hpp"
#include "art/Painters.hpp"
#include "platform/Files.hpp"

namespace art {

namespace fs = std::filesystem;

std::string imageFile(const SheetSpec& def, const std::string& suffix) {
    return def.folderPath() + "/" + def.sheetName() + suffix + ".png";
}

std::string descriptorFile(const SheetSpec& def, const std::string& suffix) {
    auto file = platform::sheetDescriptorFile(def.module + suffix);
    if (!file) throw LayoutError(def.module + ": not a module path that can name a file");
    return *file;
}

// The layout keeps pointers to def and to its frames, so def must outlive it and its frame list
// must not change meanwhile. The frames, names, base records and the packer's places share one
// index, that of the sorted order.
SheetLayout layoutSheet(const SheetSpec& def) {
    SheetLayout layout;
    layout.def = &def;
    for (const auto& f : def.frames) layout.frames.push_back(&f);
    // Plain byte order: std::string compares characters as unsigned.
    std::sort(layout.frames.begin(), layout.frames.end(),
              [](const FrameSpec* a, const FrameSpec* b) { return a->name < b->name; });

    PackRequest req;
    req.content = def.content;
    req.tight = def.contentIsBounds;
    req.gap = def.gap;
    req.grid = def.grid;
    // The seed depends on the module path alone, so neither the thread nor the order in which
    // sheets are handled changes it.
    req.seed = hashText(def.module);
    for (const auto* f : layout.frames) req.items.push_back({f->size, f->at});
    auto packed = pack(req);
    if (!packed) {
        std::string where = def.content ? " in " + std::to_string(def.content->width) + " x " +
                                              std::to_string(def.content->height)
                                        : "";
        throw LayoutError(def.module + ": the " + std::to_string(req.items.size()) + " frames do not fit" +
                          where + " with gaps of " + std::to_string(def.gap));
    }
    layout.content = packed->content;
    layout.attempts = packed->attempts;
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const FrameSpec& f = *layout.frames[i];
        platform::SheetFrame r;
        r.x = packed->places[i].x;
        r.y = packed->places[i].y;
        r.width = f.size.width;
        r.height = f.size.height;
        if (f.canvas) {
            Point o = f.offsetOnCanvas(def.grid);
            r.hasSource = true;
            r.sourceX = o.x;
            r.sourceY = o.y;
            r.sourceWidth = f.canvas->base.width;
            r.sourceHeight = f.canvas->base.height;
        }
        layout.names.push_back(f.name);
        layout.base.push_back(r);
    }
    return layout;
}

platform::SheetDescriptor descriptorFor(const SheetLayout& layout, const std::string& suffix) {
    const int k = suffix.empty() ? 1 : variantFactor(suffix);
    if (k == 0) throw LayoutError(layout.def->module + ": no variant " + suffix);
    platform::Sheet sheet;
    sheet.sheetContentWidth = layout.content.width * k;
    sheet.sheetContentHeight = layout.content.height * k;
    for (std::size_t i = 0; i < layout.base.size(); ++i) {
        platform::SheetFrame r = layout.base[i];
        // With "-ipadhd" a frame at x = 11 that is 20 wide moves to x = 44 and becomes 80 wide;
        // the gaps between frames grow by the same factor.
        r.x *= k, r.y *= k, r.width *= k, r.height *= k, r.sourceX *= k, r.sourceY *= k;
        if (r.hasSource) {
            // The variant image's own canvas, which is not always the factor times the base one.
            Size c = suffix.empty() ? layout.frames[i]->canvas->base
                                    : layout.frames[i]->canvas->forVariant(suffix, k);
            r.sourceWidth = c.width;
            r.sourceHeight = c.height;
        }
        sheet.frames.push_back(r);
    }
    return platform::SheetDescriptor(layout.def->module + suffix, layout.names, std::move(sheet));
}

Image paintSheet(const SheetLayout& layout, int factor) {
    Image img;
    img.width = layout.content.width * factor;
    img.height = layout.content.height * factor;
    img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const auto& r = layout.base[i];
        // Its rows are copied whole below, without clipping or blending, so the raster must
        // measure the frame's size times the factor; a wider one would overwrite the neighbouring
        // frames.
        Raster raster = paintFrame(*layout.frames[i], layout.def->grid, factor);
        auto px = raster.rgba8();
        const auto rowBytes = static_cast<std::size_t>(raster.width()) * 4;
        for (int y = 0; y < raster.height(); ++y) {
            // With x = 5, y = 3, factor 2 and an image 100 wide, row 1 of the frame begins at
            // pixel (3 * 2 + 1) * 100 + 10 = 710, which is byte 2840.
            auto* dst = &img.rgba[((static_cast<std::size_t>(r.y * factor + y)) *
                                       static_cast<std::size_t>(img.width) +
                                   static_cast<std::size_t>(r.x * factor)) *
                                  4];
            std::copy_n(&px[static_cast<std::size_t>(y) * rowBytes], rowBytes, dst);
        }
    }
    return img;
}

Image paintMask(const MaskSpec& mask) {
    Raster raster(mask.size.width, mask.size.height, 1, 0, 0);
    // The black box reaches one pixel past each side, so its own edge falls outside the picture
    // and not on the border pixels. The white window has to come second, or the black would cover
    // it.
    raster.fill(shape::roundRect(Box{-1, -1, mask.size.width + 1.0, mask.size.height + 1.0}, 0),
                parseColour("#000000"));
    raster.fill(shape::roundRect(Box{double(mask.window[0]), double(mask.window[1]), double(mask.window[2]),
                                     double(mask.window[3])},
                                 mask.radius),
                parseColour("#ffffff"));
    Image img;
    img.width = mask.size.width;
    img.height = mask.size.height;
    img.rgba = raster.rgba8();
    return img;
}

namespace {

// Build output needs no flush to disk: a temporary file renamed into place is enough to never
// leave a half-written descriptor.
bool writeText(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, and the explicit flush brings out
        // write errors that the destructor would swallow. A folder that could not be made also
        // shows up here.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << text;
        if (!o.flush()) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// Writes one sheet's files; returns their paths relative to `out`.
std::vector<std::string> writeSheet(const SheetSpec& def, const fs::path& out) {
    SheetLayout layout = layoutSheet(def);
    std::vector<std::string> files;
    std::vector<std::string> suffixes{""};
    for (const auto& v : def.variants) suffixes.push_back(v);
    for (const auto& suffix : suffixes) {
        const int k = suffix.empty() ? 1 : variantFactor(suffix);
        // Throws for a suffix without a factor, so it has to run before the painting: a factor of
        // 0 then never reaches paintSheet.
        platform::SheetDescriptor d = descriptorFor(layout, suffix);
        std::string dfile = descriptorFile(def, suffix);
        if (!writeText(out / dfile, d.encode()))
            throw LayoutError(def.module + suffix + ": cannot write " + (out / dfile).string());
        files.push_back(dfile);
        std::string ifile = imageFile(def, suffix);
        std::string error;
        Image img;
        // Painting errors are thrown again with the module and suffix in front, since a report's
        // errors are to begin with the module path.
        try {
            img = paintSheet(layout, k);
        } catch (const std::exception& e) {
            throw LayoutError(def.module + suffix + ": " + e.what());
        }
        if (!writePng(out / ifile, img, error)) throw LayoutError(def.module + suffix + ": " + error);
        files.push_back(ifile);
    }
    return files;
}

// Holds one path per line, relative to the output folder. It is read to find stale files, then
// rewritten, and does not list itself.
constexpr const char* kFileList = "art-files.txt";

}  // namespace

GenerateReport generate(const Catalogue& catalogue, const fs::path& out, int jobs) {
    GenerateReport report;
    std::mutex mutex;
    std::vector<std::string> files;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to exactly one thread. With three sheets and two
        // threads, whichever is free first takes index 2, and the next values, 3 and 4, end both
        // loops.
        for (std::size_t i = next++; i < catalogue.sheets.size(); i = next++) {
            try {
                auto written = writeSheet(catalogue.sheets[i], out);
                // Taken only after the sheet is written, so packing and painting run in parallel
                // and the lock covers just the append.
                std::lock_guard lock(mutex);
                files.insert(files.end(), written.begin(), written.end());
            } catch (const std::exception& e) {
                // A failed sheet ends here and the thread goes on to the next index. An exception
                // that left a thread's function would terminate the program.
                std::lock_guard lock(mutex);
                report.errors.push_back(e.what());
            }
        }
    };
    // No worker is running yet, so the masks, images and fonts fill the shared lists without the
    // lock.
    for (const auto& mask : catalogue.masks) {
        std::string error;
        if (writePng(out / mask.file, paintMask(mask), error))
            files.push_back(mask.file);
        else
            report.errors.push_back(mask.file + ": " + error);
    }
    for (auto& f : writeImagesAndFonts(catalogue, out, report.errors)) files.push_back(std::move(f));
    std::vector<std::thread> threads;
    const int n = std::clamp(jobs, 1, 64);
    // Counts from 1 because the calling thread works too: four jobs start three threads, and zero
    // or a negative number starts none.
    for (int t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    // Threads finish in varying order; sorting makes the report and the list file independent of
    // it.
    std::sort(files.begin(), files.end());
    std::sort(report.errors.begin(), report.errors.end());
    for (const auto& f : files) report.written.push_back(out / f);

    // After an error the list of files is incomplete, and comparing against it would delete good
    // output of an earlier run. The old list stays as it is, so a later run can still clear what
    // it names.
    if (!report.ok()) return report;
    // Files of sheets that are gone from the manifests must not linger in the resource folder.
    std::set<std::string> now(files.begin(), files.end());
    if (auto previous = platform::Files::read(out / kFileList)) {
        std::istringstream in(*previous);
        for (std::string line; std::getline(in, line);) {
            // The list comes from disk, so a line must pass the relative-path test before anything
            // is deleted. A file that is already gone is no error.
            if (now.count(line) || !platform::Files::isSafeRelativePath(line)) continue;
            std::error_code ec;
            fs::remove(out / line, ec);
        }
    }
    // Replaced only after the removals: if the run stops in between, the old list still names the
    // stale files and the next run tries them again.
    std::string list;
    for (const auto& f : files) list += f + "\n";
    if (!writeText(out / kFileList, list))
        report.errors.push_back("cannot write " + (out / kFileList).string());
    return report;
}

}  // namespace art
