#include "Galleries/SheetGallery.hpp"

#include <algorithm>
#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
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

struct Entry {
    std::shared_ptr<const ImageSheet> sheet;
    int frame;
    std::string name;
};

}  // namespace

bool showSheetGallery(platform::Runtime& runtime, const std::vector<std::string>& modulePaths) {
    std::vector<Entry> entries;
    std::string title;
    try {
        for (const auto& path : modulePaths) {
            auto sheet = loadSheetModule(path);
            for (int i = 1; i <= sheet->frameCount(); ++i)
                entries.push_back({sheet, i, sheet->frame(i)->name});
            title += (title.empty() ? "" : ", ") + path;
        }
    } catch (const platform::LibraryError& e) {
        platform::log::error(std::string("zuu: ") + e.what());
        return false;
    }

    auto& area = runtime.contentArea();
    const double left = area.screenOriginX(), top = area.screenOriginY();
    const double width = area.visibleWidth(), height = area.visibleHeight();
    auto root = runtime.stage().root();

    auto background = Rect::create(left, top, width, height);
    background->setName("galleryBackground");
    background->setFillColor(236, 232, 244);
    root->insert(background);
    auto heading = Text::create(title, "", 10);
    heading->setName("galleryTitle");
    heading->setPosition(left + width / 2, top + kTitleHeight / 2);
    heading->setFillColor(40, 30, 70);
    if (heading->width() > width - 4)
        heading->setScale((width - 4) / heading->width(), (width - 4) / heading->width());
    root->insert(heading);

    // As many columns as keep the cells closest to square on the visible screen.
    const auto n = static_cast<double>(std::max<std::size_t>(entries.size(), 1));
    const double gridHeight = height - kTitleHeight;
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(n * width / gridHeight))));
    const int rows = static_cast<int>(std::ceil(n / columns));
    const double cellW = width / columns, cellH = gridHeight / rows;

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const double cx = left + (static_cast<double>(i % columns) + 0.5) * cellW;
        const double cy = top + kTitleHeight + static_cast<double>(i / columns) * cellH;
        auto cell = Rect::create(cx - cellW / 2 + 1, cy + 1, cellW - 2, cellH - 2);
        cell->setFillColor(255, 255, 255);
        root->insert(cell);
        // The stored picture, not its canvas, so that small frames stay readable; placed by what it
        // draws, so that a frame's offset in its canvas does not push it out of its cell.
        auto image = Image::fromSheet(e.sheet, e.frame, true);
        image->setName(e.name);
        root->insert(image);
        const double boxW = cellW - 4, boxH = cellH - kLabelHeight - 4;
        Bounds drawn = image->contentBounds();
        const double scale =
            std::min({boxW / std::max(drawn.width(), 1.0), boxH / std::max(drawn.height(), 1.0), 4.0});
        image->setScale(scale, scale);
        drawn = image->contentBounds();
        image->setPosition(image->x() + cx - (drawn.xMin + drawn.xMax) / 2,
                           image->y() + cy + 2 + boxH / 2 - (drawn.yMin + drawn.yMax) / 2);
        auto label = Text::create(e.name, "", 6);
        label->setPosition(cx, cy + cellH - kLabelHeight / 2 - 1);
        label->setFillColor(60, 60, 80);
        root->insert(label);
    }
    return true;
}

}  // namespace Galleries
