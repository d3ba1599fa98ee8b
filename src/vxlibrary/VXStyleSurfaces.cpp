// VXStyle: tiled images, backgrounds, borders, boxes and gradients.

#include "platform/display/Shape.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXStyleInternal.hpp"

namespace vxlibrary {

using namespace style_detail;
using platform::display::Group;
using platform::display::ReferencePoint;

namespace {
// Builds the drawn surfaces of a style: tiled images, backgrounds, gradients, borders and boxes.
// Each public builder completes its parameters with defaults, and all but the tiled image then
// resolve a style from a style sheet. Tiling goes from single tiles to rows or columns and from
// rows to blocks, collecting the tiles in one flat list so that they can be recoloured together. A
// box combines a background, inset from its edges, with a border of the full size, and both can in
// turn be made of tiled images. Borders and boxes are laid out around a centre at 0,0.
struct MakeTiledImage : TiledImage {
    using TiledImage::images_;
};
struct MakeTiledSprite : TiledSprite {
    using TiledSprite::images_;
};
struct MakeBorder : StyledBorder {};
// The using declarations make the two members public here, so that newBox can fill them in.
struct MakeBox : StyledBox {
    using StyledBox::background_;
    using StyledBox::border_;
};

// Maps a public tiled type to the derived type that is really constructed, whose images_ is open
// to the builder. A further tiled type needs its own specialization, since the primary template
// has no definition.
template <typename T>
struct Maker;
template <>
struct Maker<TiledImage> {
    using type = MakeTiledImage;
};
template <>
struct Maker<TiledSprite> {
    using type = MakeTiledSprite;
};
}  // namespace

void TiledImage::setFillColor(const platform::display::Color& color) {
    for (const auto& tile : images_) tile->setFillColor(color);
}

// ---------------------------------------------------------------- tiled images

DisplayObjectRef VXStyle::tile(const Value& image, const char* line) {
    const std::string head = std::string("ERROR : Style : ") + line + " - invalid tile image\n";
    DisplayObjectRef t;
    try {
        t = newImage(image);
    } catch (const platform::LibraryError& e) {
        platform::raiseText(head + e.what());
    }
    if (!t) platform::raiseText(head + "the descriptor gives no image");
    return t;
}

// Adds tiles until the width is covered and the count is reached. For a width of 250 and tiles 100
// wide with no offset, they go at 0, 100 and 200, and the resulting 300 is squeezed by 250 / 300.
// If horizontalTiles is 5, there are five tiles, 500 wide, scaled by one half. With neither a
// width nor a count the row stays empty.
DisplayObjectRef VXStyle::row(const TableRef& p, double width, std::vector<DisplayObjectRef>& images) {
    auto r = Group::create();
    const double offset = p->get("tileOffsetX").numberOr(0);
    const double least = p->get("horizontalTiles").numberOr(0);
    double at = 0;
    for (int count = 0; at < width || count < least; ++count) {
        auto t = tile(p->get("image"), "addNewHorizontalLine");
        t->setPosition(at, 0);
        r->insert(t);
        images.push_back(t);
        const double advance = shownWidth(*t) + offset;
        // A step of 0 or less would never reach the width and the loop would not end. Written as a
        // negation, the test also stops on NaN. A negative offset is allowed as long as the step
        // stays positive: tiles of 100 with an offset of -10 overlap and advance by 90.
        if (!(advance > 0))
            platform::raiseText("ERROR: Style : addNewHorizontalLine - tileOffsetX + tile width is negative");
        at += advance;
    }
    // The tiles were laid out from 0 rightwards, so the row is anchored at its centre before being
    // moved to 0,0 and scaled.
    r->setReferencePoint(ReferencePoint::Center);
    r->setPosition(0, 0);
    // Stretched or squeezed to the width asked for; a row grown by its count alone keeps its size.
    if (!p->get("constrainScale").truthy() && width > 0 && r->width() > 0) r->setXScale(width / r->width());
    return r;
}

// Works as row does, but downwards, with tileOffsetY, verticalTiles and the y scale.
DisplayObjectRef VXStyle::column(const TableRef& p, double height, std::vector<DisplayObjectRef>& images) {
    auto c = Group::create();
    const double offset = p->get("tileOffsetY").numberOr(0);
    const double least = p->get("verticalTiles").numberOr(0);
    double at = 0;
    for (int count = 0; at < height || count < least; ++count) {
        auto t = tile(p->get("image"), "addNewVerticalLine");
        t->setPosition(0, at);
        c->insert(t);
        images.push_back(t);
        const double advance = shownHeight(*t) + offset;
        if (!(advance > 0))
            platform::raiseText("ERROR: Style : addNewVerticalLine - tileOffsetY + tile height is negative");
        at += advance;
    }
    c->setReferencePoint(ReferencePoint::Center);
    c->setPosition(0, 0);
    // The height test skips the scaling for a column made by count alone, and the second test
    // avoids dividing by 0 when the group has no height.
    if (!p->get("constrainScale").truthy() && height > 0 && c->height() > 0)
        c->setYScale(height / c->height());
    return c;
}

// Stacks whole rows, so verticalTiles counts rows here. Each row has already been fitted to the
// width, and only the height is left to fit: rows 40 high for a height of 90 give three rows, 120
// in all, scaled by 0.75. The tiles of all rows end up in the same list.
DisplayObjectRef VXStyle::block(const TableRef& p, double width, double height,
                                std::vector<DisplayObjectRef>& images) {
    auto b = Group::create();
    const double offset = p->get("tileOffsetY").numberOr(0);
    const double least = p->get("verticalTiles").numberOr(0);
    double at = 0;
    for (int count = 0; at < height || count < least; ++count) {
        auto r = row(p, width, images);
        r->setPosition(0, at);
        b->insert(r);
        const double advance = shownHeight(*r) + offset;
        if (!(advance > 0))
            platform::raiseText("ERROR: Style : addNewBlock - tileOffsetY + line height is negative");
        at += advance;
    }
    b->setReferencePoint(ReferencePoint::Center);
    b->setPosition(0, 0);
    if (!p->get("constrainScale").truthy() && height > 0 && b->height() > 0)
        b->setYScale(height / b->height());
    return b;
}

template <typename Tiled>
std::shared_ptr<Tiled> VXStyle::tiled(const TableRef& p) {
    const double w = p->get("width").numberOr(0), h = p->get("height").numberOr(0);
    // A direction is tiled if it has a size or a tile count. A width of 300 alone gives one row,
    // while a width with verticalTiles of 2 gives a block. If neither direction is asked for, the
    // column branch is taken and yields an empty group.
    const bool alongX = w > 0 || p->get("horizontalTiles").numberOr(0) > 0;
    const bool alongY = h > 0 || p->get("verticalTiles").numberOr(0) > 0;
    auto out = std::make_shared<typename Maker<Tiled>::type>();
    DisplayObjectRef content;
    if (alongX && alongY) {
        content = block(p, w, h, out->images_);
    } else if (alongX) {
        content = row(p, w, out->images_);
    } else {
        content = column(p, h, out->images_);
    }
    content->setPosition(0, 0);
    out->insert(content);
    out->setReferencePoint(ReferencePoint::Center);
    return out;
}

// The template's body is in this source file, so the sprite version is instantiated here for use
// from other source files. The image version is instantiated by its use in newTiledImage.
template std::shared_ptr<TiledSprite> VXStyle::tiled<TiledSprite>(const TableRef&);

std::shared_ptr<TiledImage> VXStyle::newTiledImage(TableRef params) {
    return tiled<TiledImage>(merged(std::move(params), defaults("newTiledImage")));
}

// ---------------------------------------------------------------- backgrounds and gradients

namespace {
std::shared_ptr<platform::display::Rect> cornerRect(double w, double h) {
    // Its top-left corner at the parent's origin; its position, the reference point, is its centre.
    return platform::display::Rect::create(0, 0, w, h);
}
}  // namespace

// Tiling takes precedence over a plain image, and an image over a colour. The result is null if
// the style has neither of the first two and the colour, width or height cannot be read, so
// callers must test it.
DisplayObjectRef VXStyle::newBackground(TableRef params) {
    auto p = merged(std::move(params), defaults("newBackground"));
    auto category = getStyleSheet(p->get("styleSheet"), "background");
    auto style = resolveStyle(p->get("style"), category, "newBackground");
    if (style->get("tiled").truthy()) {
        // The style record can be shared, and both the size written here and the defaults that
        // newTiledImage adds would otherwise end up in it. The caller's width and height win over
        // those of the style.
        auto copy = copyTop(style);
        copy->set("width", valueOr(p->get("width"), style->get("width")));
        copy->set("height", valueOr(p->get("height"), style->get("height")));
        return newTiledImage(copy);
    }
    if (style->has("image")) {
        if (style->get("constrainScale").truthy()) return newImage(style->get("image"));
        return newBackgroundImage(style->get("image"));
    }
    auto color = platform::widget::colorOf(style->get("color"));
    const Value w = valueOr(p->get("width"), style->get("width"));
    const Value h = valueOr(p->get("height"), style->get("height"));
    if (!color || !w.isNumber() || !h.isNumber()) return nullptr;
    auto rect = cornerRect(w.asNumber(), h.asNumber());
    rect->setFillColor(*color);
    return rect;
}

std::shared_ptr<platform::display::Rect> VXStyle::newGradient(TableRef params) {
    auto p = merged(std::move(params), defaults("newGradient"));
    auto category = getStyleSheet(p->get("styleSheet"), "gradient");
    auto style = resolveStyle(p->get("style"), category, "newGradient");
    auto rect = cornerRect(p->get("width").numberOr(0), p->get("height").numberOr(0));
    platform::display::Gradient g;
    // A colour that cannot be read becomes a default Color, and a missing or unknown orientation
    // becomes downward, so an incomplete style still gives a gradient.
    g.from = platform::widget::colorOf(style->get("initialColor")).value_or(platform::display::Color{});
    g.to = platform::widget::colorOf(style->get("finalColor")).value_or(platform::display::Color{});
    g.direction = platform::display::gradientDirectionNamed(style->get("orientation").stringOr("down"))
                      .value_or(platform::display::GradientDirection::Down);
    rect->setFillGradient(g);
    return rect;
}

// ---------------------------------------------------------------- borders

namespace {
enum class Part { Top, Bottom, Left, Right, TopLeft, TopRight, BottomRight, BottomLeft };
struct PartKey {
    const char* key;
    Part part;
};
// Pieces are inserted in this order, so the corners come after the edges among the border's
// children.
constexpr PartKey kParts[] = {
    {"topBorder", Part::Top},
    {"bottomBorder", Part::Bottom},
    {"leftBorder", Part::Left},
    {"rightBorder", Part::Right},
    {"topLeftCorner", Part::TopLeft},
    {"topRightCorner", Part::TopRight},
    {"bottomRightCorner", Part::BottomRight},
    {"bottomLeftCorner", Part::BottomLeft},
};
}  // namespace

// Positions each piece relative to a w by h area centred on 0,0, with y growing downwards. Parts
// that the style does not give as a record are left out.
std::shared_ptr<StyledBorder> VXStyle::newBorder(TableRef params) {
    auto p = merged(std::move(params), defaults("newBorder"));
    auto category = getStyleSheet(p->get("styleSheet"), "border");
    auto style = resolveStyle(p->get("style"), category, "newBorder");
    const double w = p->get("width").numberOr(0), h = p->get("height").numberOr(0);
    const double hw = w / 2, hh = h / 2;

    auto border = std::make_shared<MakeBorder>();
    auto area = platform::display::Rect::create(-hw, -hh, w, h);
    area->setVisible(false);
    border->insert(area);

    for (const auto& [key, part] : kParts) {
        auto given = style->get(key).tableOr();
        if (!given) continue;
        // The insets, the computed length and any tiling defaults are written at the top level of
        // this copy, which leaves the style itself unchanged.
        auto copy = copyTop(given);
        // Once every inset is a number, the asNumber calls below can rely on it.
        for (const char* inset : {"insetTop", "insetRight", "insetBottom", "insetLeft"})
            if (!copy->get(inset).isNumber()) copy->set(inset, 0);
        const double top = copy->get("insetTop").asNumber(), right = copy->get("insetRight").asNumber();
        const double bottom = copy->get("insetBottom").asNumber(), left = copy->get("insetLeft").asNumber();
        const bool horizontal = part == Part::Top || part == Part::Bottom;
        const bool vertical = part == Part::Left || part == Part::Right;
        double length = 0;
        // An explicit length wins; otherwise an edge spans what the insets leave. For w 200 with
        // insetLeft 10 and insetRight 20, that is 170. Storing it in the copy lets the tiling or
        // stretching below pick it up. Corners have no length.
        if (horizontal) {
            length = copy->get("width").numberOr(w - left - right);
            copy->set("width", length);
        } else if (vertical) {
            length = copy->get("height").numberOr(h - top - bottom);
            copy->set("height", length);
        }

        DisplayObjectRef piece;
        try {
            if (copy->get("tiled").truthy()) {
                piece = newTiledImage(copy);
            } else {
                piece = newImage(copy->get("image"));
                if (piece && copy->get("scaled").truthy()) {
                    // Tries to resize the piece directly and falls back on its scale. A dimension
                    // that is not a number is left alone: an edge always has its long side set
                    // above, while its thickness changes only if the style gives one.
                    auto stretch = [&](const char* dimension, bool alongX) {
                        Value v = copy->get(dimension);
                        if (!v.isNumber()) return;
                        if (piece->setProperty(dimension, v.asNumber())) return;
                        // Not resizable itself (a group): scaled to the size, keeping a mirroring.
                        const double own = alongX ? piece->width() : piece->height();
                        // There is no scale that gives an empty piece a size, and the division
                        // below needs a positive value.
                        if (own <= 0) return;
                        if (alongX)
                            piece->setXScale(v.asNumber() / own * (piece->xScale() < 0 ? -1 : 1));
                        else
                            piece->setYScale(v.asNumber() / own * (piece->yScale() < 0 ? -1 : 1));
                    };
                    stretch("width", true);
                    stretch("height", false);
                }
            }
        } catch (const platform::LibraryError& e) {
            platform::raiseText(std::string("ERROR : VXStyle : newBorder - cant find border image\n") +
                                e.what());
        }
        if (!piece) platform::raiseText("ERROR : VXStyle : newBorder - cant find border image\nno image");

        const double pw = shownWidth(*piece), ph = shownHeight(*piece);
        // Finds the centre of an edge piece along its side. With half 100, length 170 and a low
        // inset of 10, it is -100 + 85 + 10 = -5, so the piece runs from -90 to 80. The low inset
        // decides if both are set, the high one counts only if the low one is 0, and without
        // insets the piece is centred.
        auto along = [&](double half, double lowInset, double highInset) {
            if (lowInset != 0) return -half + length / 2 + lowInset;
            if (highInset != 0) return half - length / 2 - highInset;
            return 0.0;
        };
        double x = 0, y = 0;
        // Half of the shown size is taken off so that a piece placed by its centre lies inside the
        // area, against its outer side. Corner insets push inwards: with hw 100, a top left corner
        // 30 wide and insetLeft 5 has x -100 + 15 + 5 = -80.
        switch (part) {
            case Part::Top:
                x = along(hw, left, right), y = -hh + ph / 2;
                break;
            case Part::Bottom:
                x = along(hw, left, right), y = hh - ph / 2;
                break;
            case Part::Left:
                x = -hw + pw / 2, y = along(hh, top, bottom);
                break;
            case Part::Right:
                x = hw - pw / 2, y = along(hh, top, bottom);
                break;
            case Part::TopLeft:
                x = -hw + pw / 2 + left, y = -hh + ph / 2 + top;
                break;
            case Part::TopRight:
                x = hw - pw / 2 - right, y = -hh + ph / 2 + top;
                break;
            case Part::BottomRight:
                x = hw - pw / 2 - right, y = hh - ph / 2 - bottom;
                break;
            case Part::BottomLeft:
                x = -hw + pw / 2 + left, y = hh - ph / 2 - bottom;
                break;
        }
        piece->setPosition(x, y);
        border->insert(piece);
    }
    border->setReferencePoint(ReferencePoint::Center);
    border->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return border;
}

std::shared_ptr<StyledBorder> VXStyle::newBorder(const BorderParams& params) {
    return newBorder(recordOf(params));
}

// ---------------------------------------------------------------- boxes

std::shared_ptr<StyledBox> VXStyle::newBox(TableRef params) {
    static const TableRef defaultInset =
        Table::record({{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}});
    auto p = merged(std::move(params), defaults("newBox"));
    auto category = getStyleSheet(p->get("styleSheet"), "box");
    auto style = resolveStyle(p->get("style"), category, "newBox");
    // A style without an inset gets the shared zero record, which is only read here. A partial
    // inset is fine too, since a missing side is read as 0.
    VXTable::insertDefaultKeys(style, Table::record({{"inset", defaultInset}}));
    auto inset = style->get("inset").tableOr(defaultInset);
    const double l = inset->get("left").numberOr(0), t = inset->get("top").numberOr(0);
    const double r = inset->get("right").numberOr(0), b = inset->get("bottom").numberOr(0);
    const double w = p->get("width").numberOr(0), h = p->get("height").numberOr(0);
    // The insets shrink the background only. With w 300, left 10 and right 20, bw is 270, and its
    // centre moves to (10 - 20) / 2 = -5, so it runs from -140 to 130 inside -150 to 150.
    const double bw = w - l - r, bh = h - t - b;

    auto box = std::make_shared<MakeBox>();
    if (style->has("background")) {
        box->background_ = newBackground(
            Table::record({{"style", style->get("background")}, {"width", bw}, {"height", bh}}));
    } else if (auto color = platform::widget::colorOf(style->get("color"))) {
        auto rect = platform::display::Rect::create(-bw / 2, -bh / 2, bw, bh);
        rect->setFillColor(*color);
        box->background_ = rect;
    }
    // It can be null, either because the style names no background or readable colour, or because
    // newBackground gave none.
    if (box->background_) {
        box->background_->setPosition((l - r) / 2, (t - b) / 2);
        box->insert(box->background_);
    }
    if (style->has("border")) {
        // The border takes the full w by h and is inserted after the background, so the
        // background's insets do not move it.
        box->border_ = newBorder(Table::record(
            {{"style", style->get("border")}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}}));
        box->insert(box->border_);
    }
    box->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return box;
}

}  // namespace vxlibrary
