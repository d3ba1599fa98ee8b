// VXStyle: headers, holders, page markers, state images, tiled sprites, scroll views, table views,
// parallax layers and cell styles.

#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXStyleInternal.hpp"

namespace vxlibrary {

using namespace style_detail;
using platform::display::ReferencePoint;

namespace {
// The using lines in a struct re-export the base's members as public, so the factory can fill them
// on an object from std::make_shared, while callers holding a StyledHeader pointer keep the base's
// own access. The three structs below follow the same pattern; a further member that a factory
// sets needs its own using line.
struct MakeHeader : StyledHeader {
    using StyledHeader::background_;
    using StyledHeader::fitLabel;
    using StyledHeader::label_;
    using StyledHeader::labelWidth_;
};
struct MakeHolder : StyledHolder {
    using StyledHolder::background_;
    using StyledHolder::label_;
};
struct MakePageMarker : PageMarker {
    using PageMarker::current_;
    using PageMarker::markers_;
};
struct MakeStateImage : StateImage {
    using StateImage::sequenceOf_;
    using StateImage::sprite_;
};
}  // namespace

// ---------------------------------------------------------------- header

void StyledHeader::setText(const std::string& text) {
    label_->setText(text);
    fitLabel();
}

void StyledHeader::fitLabel() {
    // Scale goes back to 1 first, so a short text that follows a long one returns to full size.
    // Both axes then shrink by the same factor: with labelWidth_ 200 and a text 250 wide the scale
    // is 0.8. A text that fits is not enlarged, and a labelWidth_ of 0 or less means no limit.
    label_->setScale(1, 1);
    const double wide = label_->width();
    if (labelWidth_ > 0 && wide > labelWidth_) label_->setScale(labelWidth_ / wide, labelWidth_ / wide);
}

std::shared_ptr<StyledHeader> VXStyle::newHeader(TableRef params) {
    auto p = merged(std::move(params), defaults("newHeader"));
    auto category = getStyleSheet(p->get("styleSheet"), "header");
    auto style = resolveStyle(p->get("style"), category, "newHeader");
    VXTable::insertDefaultKeys(style, Table::record({{"xOffset", 0}, {"yOffset", 0}}));

    auto header = std::make_shared<MakeHeader>();
    const std::string failure = "ERROR : VXStyle : newHeader - Cant find header background image\n";
    try {
        if (style->get("tiled").truthy()) {
            // A width or height in the params is preferred to the style's. The result goes into
            // the table from copyTop, not into style, which is read again below for the label.
            auto copy = copyTop(style);
            copy->set("width", valueOr(p->get("width"), style->get("width")));
            copy->set("height", valueOr(p->get("height"), style->get("height")));
            header->background_ = newTiledImage(copy);
        } else {
            header->background_ = newImage(style->get("image"));
        }
    } catch (const platform::LibraryError& e) {
        // Raised again with this factory's message in front, so the caller can tell which element
        // failed. An image that comes back null without an exception gets the same prefix in the
        // check after the catch.
        platform::raiseText(failure + e.what());
    }
    if (!header->background_) platform::raiseText(failure + "the style gives no image");
    header->insert(header->background_);

    header->label_ = newText(Table::record({{"label", p->get("label")},
                                            {"style", style->get("text")},
                                            {"shadowStyle", style->get("shadowText")},
                                            {"shadowOffset", style->get("shadowOffset")},
                                            {"x", style->get("xOffset")},
                                            {"y", style->get("yOffset")}}));
    header->insert(header->label_);
    // Has to be set before fitLabel, which reads its limit from this field. A style without a
    // labelWidth gives 0, and the label keeps its full size.
    header->labelWidth_ = style->get("labelWidth").numberOr(0);
    header->fitLabel();
    header->setReferencePoint(ReferencePoint::Center);
    header->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return header;
}

// ---------------------------------------------------------------- holder

void StyledHolder::setValue(const std::string& text) {
    // The position is read before the text changes and put back last, so neither setText nor
    // setReferencePoint can leave the label elsewhere. The reference point is applied again once
    // the label has its new text, so a centered label stays centered on the same spot when the
    // value gets longer.
    const double x = label_->x(), y = label_->y();
    label_->setText(text);
    if (auto point = label_->referencePoint()) label_->setReferencePoint(*point);
    label_->setPosition(x, y);
}

std::shared_ptr<StyledHolder> VXStyle::newHolder(TableRef params) {
    auto p = merged(std::move(params), defaults("newHolder"));
    auto category = getStyleSheet(p->get("styleSheet"), "holder");
    auto style = resolveStyle(p->get("style"), category, "newHolder");
    VXTable::insertDefaultKeys(style,
                               Table::record({{"referencePoint", "center"}, {"xOffset", 0}, {"yOffset", 0}}));

    auto holder = std::make_shared<MakeHolder>();
    const std::string failure = "ERROR : VXStyle : newHolder - Cant find holder background\n";
    try {
        holder->background_ = newImage(style->get("image"));
    } catch (const platform::LibraryError& e) {
        platform::raiseText(failure + e.what());
    }
    if (!holder->background_) platform::raiseText(failure + "the style gives no image");
    holder->background_->setPosition(0, 0);
    holder->insert(holder->background_);

    holder->label_ = newText(Table::record({{"label", p->get("label")},
                                            {"style", style->get("text")},
                                            {"shadowStyle", style->get("shadowText")},
                                            {"shadowOffset", style->get("shadowOffset")},
                                            {"width", style->get("textWidth")},
                                            {"height", style->get("textHeight")}}));
    // A referencePoint value that is not recognized gives nothing here, and the label keeps the
    // point it has. The point is set before the position, so xOffset and yOffset are measured to
    // it.
    if (auto point = platform::widget::referencePointOf(style->get("referencePoint")))
        holder->label_->setReferencePoint(*point);
    holder->label_->setPosition(style->get("xOffset").numberOr(0), style->get("yOffset").numberOr(0));
    holder->insert(holder->label_);
    holder->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return holder;
}

// ---------------------------------------------------------------- page marker

void PageMarker::setIndex(std::int64_t i) {
    // Pages count from 1, markers_ from 0. An index outside the row of dots is ignored and the
    // highlight stays where it was.
    if (i < 1 || i > static_cast<std::int64_t>(markers_.size())) return;
    const auto& dot = markers_[static_cast<std::size_t>(i - 1)];
    current_->setPosition(dot->x(), dot->y());
}

std::shared_ptr<PageMarker> VXStyle::newPageMarker(TableRef params) {
    auto p = merged(std::move(params), defaults("newPageMarker"));
    auto category = getStyleSheet(p->get("styleSheet"), "pageMarker");
    auto style = resolveStyle(p->get("style"), category, "newPageMarker");
    auto marker = std::make_shared<MakePageMarker>();
    const double dx = p->get("xOffset").numberOr(0), dy = p->get("yOffset").numberOr(0);
    // This is the number of pages, not the current page. A fraction is cut off, so 3.9 gives 3
    // dots; with 0 the loop makes none and the marker holds just the highlight image.
    const auto pages = static_cast<std::int64_t>(p->get("pageNumber").numberOr(0));
    for (std::int64_t i = 1; i <= pages; ++i) {
        auto dot = newImage(style->get("defaultImage"));
        if (!dot) fail("newPageMarker", "the style's defaultImage gives no image");
        // Dot i stands i - 1 steps from the origin: xOffset 20 and yOffset 0 put three dots at x
        // 0, 20 and 40. The highlight's start at 0, 0 is therefore the place of page 1.
        dot->setPosition(dx * static_cast<double>(i - 1), dy * static_cast<double>(i - 1));
        marker->insert(dot);
        marker->markers_.push_back(dot);
    }
    marker->current_ = newImage(style->get("overImage"));
    if (!marker->current_) fail("newPageMarker", "the style's overImage gives no image");
    marker->current_->setPosition(0, 0);
    marker->insert(marker->current_);
    marker->setReferencePoint(ReferencePoint::Center);
    marker->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return marker;
}

// ---------------------------------------------------------------- state image and tiled sprite

void StateImage::setImageState(const Value& state) {
    // A state without a sequence changes neither the sprite nor imageState_, so imageState_ keeps
    // naming the last state that was found here.
    for (const auto& [value, sequence] : sequenceOf_) {
        if (value == state) {
            sprite_->setSequence(sequence);
            imageState_ = state;
            return;
        }
    }
}

std::shared_ptr<StateImage> VXStyle::newStateImage(TableRef params) {
    auto p = params ? params : Table::make();
    VXUtil::LoadedSheet loaded;
    Value info = p->get("sheetInfo");
    // Two strings name a sheet to load, and info is then replaced by what the load returned.
    // Otherwise imageSheet has to hold a sheet already, and sheetInfo goes to the frame look-up as
    // it was given.
    if (p->get("imageSheet").isString() && info.isString()) {
        loaded = VXUtil::newImageSheet(p->get("imageSheet"), info);
        info = VXUtil::SheetInfoValue::of(loaded.info);
    } else {
        loaded.sheet = platform::widget::SheetValue::from(p->get("imageSheet"));
    }
    auto out = std::make_shared<MakeStateImage>();
    std::vector<platform::display::SpriteSequence> sequences;
    auto states = p->get("states").tableOr(Table::make());
    states->forEach([&](const Value& state, const Value& frameName) {
        platform::display::SpriteSequence seq;
        // A sequence name is a string while a state may be another kind of value, such as a
        // boolean, so the name is built from the state. The pair in sequenceOf_ leads
        // setImageState back to it, and is stored before seq is moved away.
        seq.name = VXUtil::newKey(VXUtil::injectiveToString(state)).toString();
        seq.frames = VXUtil::frameIndexesFromImageSheetByName(info, frameName);
        seq.time = 0;
        seq.loopCount = 1;
        out->sequenceOf_.emplace_back(state, seq.name);
        sequences.push_back(std::move(seq));
    });
    out->sprite_ = VXUtil::newSprite(loaded.sheet, std::move(sequences));
    if (!out->sprite_) fail("newStateImage", "no sprite could be made (a sheet and states are needed)");
    out->insert(out->sprite_);
    // Runs after sprite_ is set, because setImageState uses it. An initialState that is not among
    // the states leaves the sprite on the sequence it was created with.
    if (p->has("initialState")) out->setImageState(p->get("initialState"));
    return out;
}

void TiledSprite::play() {
    // Tiles are held as general display objects. The cast picks out the sprites and passes over
    // other kinds, here and in the two methods below.
    for (const auto& t : images_)
        if (auto s = std::dynamic_pointer_cast<platform::display::Sprite>(t)) s->play();
}

void TiledSprite::pause() {
    for (const auto& t : images_)
        if (auto s = std::dynamic_pointer_cast<platform::display::Sprite>(t)) s->pause();
}

void TiledSprite::setSequence(std::string_view name) {
    for (const auto& t : images_)
        if (auto s = std::dynamic_pointer_cast<platform::display::Sprite>(t)) s->setSequence(name);
}

namespace {
// A sequence record {name, frames (positions or names), time, loopCount, loopDirection}.
platform::display::SpriteSequence sequenceOf(const TableRef& r) {
    platform::display::SpriteSequence seq;
    seq.name = r->get("name").stringOr("");
    if (auto frames = r->get("frames").tableOr()) {
        // Numbers and names go to separate lists, so the order between the two kinds is not kept:
        // {1, "a", 3} gives frames 1 and 3 and the frame name "a". Entries of other types are
        // skipped.
        for (const Value& f : frames->listPart()) {
            if (f.isNumber()) seq.frames.push_back(static_cast<int>(f.asNumber()));
            if (f.isString()) seq.frameNames.push_back(f.asString());
        }
    }
    seq.time = r->get("time").numberOr(0);
    seq.loopCount = static_cast<int>(r->get("loopCount").numberOr(0));
    if (r->get("loopDirection").stringOr("forward") == "bounce")
        seq.loopDirection = platform::display::LoopDirection::Bounce;
    return seq;
}
}  // namespace

std::shared_ptr<TiledSprite> VXStyle::newTiledSprite(TableRef params) {
    auto p = merged(std::move(params), defaults("newTiledSprite"));
    auto sheet = platform::widget::SheetValue::from(p->get("imageSheet"));
    std::vector<platform::display::SpriteSequence> sequences;
    if (auto list = p->get("sequenceData").tableOr())
        for (const Value& r : list->listPart())
            if (r.isTable()) sequences.push_back(sequenceOf(r.asTable()));
    const std::string sequenceName = p->get("sequenceName").stringOr("");
    // A function stands in for the image so that a call yields a new sprite, since one display
    // object cannot be in several places at once. It holds its own copies of the sheet, sequences
    // and name, so it stays valid after this factory returns. Nil reports that no sprite could be
    // made.
    auto maker = platform::makeFunction([sheet, sequences, sequenceName](const platform::Values&) -> Value {
        auto sprite = VXUtil::newSprite(sheet, sequences);
        if (!sprite) return {};
        if (!sequenceName.empty()) sprite->setSequence(sequenceName);
        return Value(sprite);
    });
    auto tiling = Table::record({{"image", maker},
                                 {"tileOffsetX", p->get("tileOffsetX")},
                                 {"tileOffsetY", p->get("tileOffsetY")},
                                 {"width", p->get("width")},
                                 {"height", p->get("height")},
                                 {"constrainScale", false}});
    auto out = tiled<TiledSprite>(tiling);
    out->setReferencePoint(ReferencePoint::Center);
    return out;
}

// ---------------------------------------------------------------- scroll views, lists, parallax, cells

std::shared_ptr<platform::widget::ScrollView> VXStyle::newScrollView(TableRef params) {
    auto p = merged(std::move(params), defaults("newScrollView"));
    auto category = getStyleSheet(p->get("styleSheet"), "scrollView");
    auto style = resolveStyle(p->get("style"), category, "newScrollView");
    // These three come from the style alone: a value the caller gave under the same key is
    // overwritten, even with nil when the style has none.
    for (const char* key : {"hideBackground", "maskFile", "bgColor"}) p->set(key, style->get(key));
    return widget_->newScrollView(p);
}

DisplayObjectRef VXStyle::newTableView(TableRef params) {
    auto p = merged(std::move(params), defaults("newTableView"));
    auto category = getStyleSheet(p->get("styleSheet"), "tableView");
    auto style = resolveStyle(p->get("style"), category, "newTableView");
    p->set("scrollMaskFile", style->get("mask"));
    for (const char* key : {"xOffset", "yOffset", "rightBorder", "leftBorder", "topBorder", "bottomBorder"})
        p->set(key, style->get(key));
    // The caller's x and y are passed on as the list's center, under the names given here. They
    // must be copied before the builder is called with p.
    p->set("centerX", p->get("x"));
    p->set("centerY", p->get("y"));
    const std::string orientation = style->get("orientation").stringOr("");
    if (orientation != "horizontal" && orientation != "vertical")
        fail("newTableView",
             "orientation " + s(style->get("orientation")) + " is neither \"horizontal\" nor \"vertical\"");
    if (!scrollListBuilder_) fail("newTableView", "VXScrollList is not loaded");
    auto list = scrollListBuilder_(orientation, p);
    if (!list) fail("newTableView", "VXScrollList gave no list");
    // Applied to the finished list, and just when the style gives a number; otherwise the list
    // keeps the mask position it was built with.
    if (Value mx = style->get("maskX"); mx.isNumber()) list->setProperty("maskX", mx.asNumber());
    if (Value my = style->get("maskY"); my.isNumber()) list->setProperty("maskY", my.asNumber());
    return list;
}

DisplayObjectRef VXStyle::newParallax(TableRef params) {
    auto p = merged(std::move(params), defaults("newParallax"));
    auto category = getStyleSheet(p->get("styleSheet"), "parallax");
    auto style = resolveStyle(p->get("style"), category, "newParallax");
    // The builder is a hook that has to be filled before this call. It receives the resolved style
    // and not p, so a position given in the params does not reach it.
    if (!parallaxBuilder_) fail("newParallax", "VXParallax is not loaded");
    return parallaxBuilder_(style);
}

TableRef VXStyle::getCellStyle(const Value& style, const Value& styleSheet) {
    auto category = getStyleSheet(styleSheet, "cell");
    return resolveStyle(style, category, "getCellStyle");
}

}  // namespace vxlibrary
