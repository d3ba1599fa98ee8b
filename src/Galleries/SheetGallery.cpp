/*
 * Turns a list of sheet module paths into pages of at most 30 frames and shows them one at a time.
 * All sheets are loaded before the gallery object is made, so a sheet that fails to load leaves
 * the stage untouched. The object then sets up a fixed background and an empty page group. Page
 * keys lead to show, which empties that group and lays out the chosen page from scratch, with a
 * grid sized from the visible screen and the number of frames.
 */
#include "Galleries/SheetGallery.hpp"

#include <algorithm>
#include <cmath>

#include "Galleries/PageKeys.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"

namespace Galleries {

using namespace platform::display;

namespace {

constexpr double kTitleHeight = 18;
constexpr double kLabelHeight = 9;
constexpr std::size_t kFramesPerPage = 30;  // beyond that the frames and their names get too small
constexpr double kChequer = 6;              // content units a square of the ground

struct Entry {
    // Shared by the entries of a sheet, so the sheet lives as long as a page still refers to it.
    std::shared_ptr<const ImageSheet> sheet;
    // Counts from 1, unlike the index of the loop that fills the entries.
    int frame;
    std::string name;
};

struct Page {
    std::string title;
    std::vector<Entry> entries;
};

// A grey chequer, so that white and light frames show against it; one bitmap for every cell.
std::shared_ptr<const Bitmap> chequer(double width, double height, double pixelsPerUnit) {
    // Rounded up and at least 1, so that a tiny size still gives a bitmap: 50.3 units at 2 pixels
    // a unit make 101 pixels.
    const int w = std::max(1, static_cast<int>(std::ceil(width * pixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::ceil(height * pixelsPerUnit)));
    auto b = std::make_shared<Bitmap>(w, h);
    const double square = kChequer * pixelsPerUnit;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The parity of column plus row picks the shade. At 2 pixels a unit a square is 12
            // pixels, so pixel (13, 5) lies in column 1, row 0; the sum is odd and the pixel dark.
            const bool dark = (static_cast<int>(x / square) + static_cast<int>(y / square)) % 2 != 0;
            const std::uint8_t v = dark ? 204 : 240;
            b->setPixel(x, y, {v, v, v, 255});
        }
    return b;
}

class SheetGallery : public platform::Object {
  public:
    std::string typeName() const override { return "sheetGallery"; }

    void build(platform::Runtime& rt, std::vector<Page> pages) {
        pages_ = std::move(pages);
        auto& area = rt.contentArea();
        left_ = area.screenOriginX();
        top_ = area.screenOriginY();
        width_ = area.visibleWidth();
        height_ = area.visibleHeight();
        // Bitmap resolution, 2 for 640 pixels across 320 units. The inner maximum keeps a content
        // width of zero out of the division, the outer one keeps the chequer from getting coarser
        // than one pixel a unit.
        pixelsPerUnit_ = std::max(1.0, area.pixelWidth / std::max(1.0, area.contentWidth));
        root_ = Group::create();
        root_->setName("sheetGallery");
        rt.stage().root()->insert(root_);
        auto background = Rect::create(left_, top_, width_, height_);
        background->setName("galleryBackground");
        background->setFillColor(236, 232, 244);
        root_->insert(background);
        // Stays for the gallery's whole life; show replaces only its children, so the background
        // is never rebuilt.
        page_ = Group::create();
        root_->insert(page_);
        // shared_from_this needs an owning shared_ptr, so this cannot move into a constructor. The
        // key handler gets a weak pointer because the gallery itself holds the subscription.
        std::weak_ptr<SheetGallery> weak = std::static_pointer_cast<SheetGallery>(shared_from_this());
        keys_ = addPageKeys(rt, [weak](int by) {
            if (auto self = weak.lock()) self->show(self->current_ + by);
        });
        show(0);
    }

  private:
    void show(int page) {
        const int n = static_cast<int>(pages_.size());
        // Wraps at both ends: with 3 pages, -1 becomes 2 and 3 becomes 0. The added n is needed
        // because % keeps the sign of a negative number. n must not be zero, which
        // showSheetGallery ensures by refusing an empty list.
        current_ = ((page % n) + n) % n;
        page_->removeAll();
        const Page& p = pages_[static_cast<std::size_t>(current_)];
        page_->setName("page" + std::to_string(current_ + 1));

        std::string title = p.title;
        if (n > 1) title += "  (" + std::to_string(current_ + 1) + " / " + std::to_string(n) + ")";
        auto heading = Text::create(title, "", 10);
        heading->setName("galleryTitle");
        heading->setPosition(left_ + width_ / 2, top_ + kTitleHeight / 2);
        heading->setFillColor(40, 30, 70);
        if (heading->width() > width_ - 4)
            heading->setScale((width_ - 4) / heading->width(), (width_ - 4) / heading->width());
        page_->insert(heading);

        // As many columns as keep the cells closest to square on the visible screen.
        const auto count = static_cast<double>(std::max<std::size_t>(p.entries.size(), 1));
        const double gridHeight = height_ - kTitleHeight;
        // Square cells would need sqrt(count * width / height) columns. 30 frames on 320 by 462
        // units give 4.56, rounded up to 5 columns, and so 6 rows. The count is at least 1 even on
        // an empty page, which keeps rows from being zero.
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * width_ / gridHeight))));
        const int rows = static_cast<int>(std::ceil(count / columns));
        const double cellW = width_ / columns, cellH = gridHeight / rows;
        const double boxW = cellW - 4, boxH = cellH - kLabelHeight - 4;
        auto ground = chequer(cellW - 2, boxH + 2, pixelsPerUnit_);

        for (std::size_t i = 0; i < p.entries.size(); ++i) {
            const auto& e = p.entries[i];
            // cx is the middle of the cell but cy is its top edge; the offsets below depend on
            // that difference.
            const double cx = left_ + (static_cast<double>(i % columns) + 0.5) * cellW;
            const double cy = top_ + kTitleHeight + static_cast<double>(i / columns) * cellH;
            auto cell = Rect::create(cx - cellW / 2 + 1, cy + 1, cellW - 2, cellH - 2);
            cell->setFillColor(255, 255, 255);
            page_->insert(cell);
            auto chequered = Image::fromBitmap(ground, cellW - 2, boxH + 2);
            chequered->setPosition(cx, cy + 2 + boxH / 2);
            page_->insert(chequered);
            // The stored picture, not its canvas, so that small frames stay readable; placed by what
            // it draws, so that a frame's offset in its canvas does not push it out of its cell.
            auto image = Image::fromSheet(e.sheet, e.frame, true);
            image->setName(e.name);
            page_->insert(image);
            // Measured before scaling to find the factor, then again after it to find the
            // position. A 10 by 8 frame in a 60 by 64 box could grow 6 times, but the limit of 4
            // holds; the minimum size of 1 avoids a division by zero.
            Bounds drawn = image->contentBounds();
            const double scale =
                std::min({boxW / std::max(drawn.width(), 1.0), boxH / std::max(drawn.height(), 1.0), 4.0});
            image->setScale(scale, scale);
            drawn = image->contentBounds();
            // Shifts the image by the distance from the middle of what it draws to the middle of
            // the box. Bounds are in content units, so this relies on root_ and page_ being
            // neither moved nor scaled.
            image->setPosition(image->x() + cx - (drawn.xMin + drawn.xMax) / 2,
                               image->y() + cy + 2 + boxH / 2 - (drawn.yMin + drawn.yMax) / 2);
            // The caption stays inside its cell: a long name is made smaller, never wider.
            auto label = Text::create(e.name, "", 6);
            label->setPosition(cx, cy + cellH - kLabelHeight / 2 - 1);
            label->setFillColor(60, 60, 80);
            if (label->width() > cellW - 4) label->setScale((cellW - 4) / label->width(), 1);
            page_->insert(label);
        }
    }

    std::vector<Page> pages_;
    std::shared_ptr<Group> root_, page_;
    platform::Subscription keys_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0, pixelsPerUnit_ = 1;
    // Index from 0 into pages_; show keeps it in range.
    int current_ = 0;
};

}  // namespace

bool showSheetGallery(platform::Runtime& runtime, const std::vector<std::string>& modulePaths) {
    // A page a sheet, split into screenfuls where a sheet has more frames than fit one.
    std::vector<Page> pages;
    try {
        for (const auto& path : modulePaths) {
            auto sheet = loadSheetModule(path);
            const std::size_t frames = static_cast<std::size_t>(sheet->frameCount());
            // Division rounded up: 65 frames give (65 + 29) / 30 = 3 parts, of 30, 30 and 5
            // frames. A sheet without frames still gets one page, with a title and no cells.
            const std::size_t parts =
                std::max<std::size_t>(1, (frames + kFramesPerPage - 1) / kFramesPerPage);
            for (std::size_t part = 0; part < parts; ++part) {
                Page p;
                p.title =
                    parts > 1 ? path + " " + std::to_string(part + 1) + "/" + std::to_string(parts) : path;
                for (std::size_t i = part * kFramesPerPage; i < std::min(frames, (part + 1) * kFramesPerPage);
                     ++i) {
                    const int f = static_cast<int>(i) + 1;
                    p.entries.push_back({sheet, f, sheet->frame(f)->name});
                }
                pages.push_back(std::move(p));
            }
        }
    } catch (const platform::LibraryError& e) {
        platform::log::error(std::string("zuu: ") + e.what());
        return false;
    }
    // Happens when modulePaths is empty, since each loaded sheet adds at least one page.
    if (pages.empty()) {
        platform::log::error("zuu: --sheet-gallery names no sheet");
        return false;
    }
    auto gallery = std::make_shared<SheetGallery>();
    // The key handler holds the gallery weakly and the local pointer ends with this function, so
    // the gallery lives on through this global.
    runtime.globals()->set("sheetGallery", platform::Value(gallery));
    gallery->build(runtime, std::move(pages));
    return true;
}

}  // namespace Galleries
