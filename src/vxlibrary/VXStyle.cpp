/*
 * Turns parameter records and style sheets into display objects: texts, images and buttons. A text
 * or button call goes through the same steps: the record is completed from the defaults table,
 * getStyleSheet picks a category, resolveStyle finds the style record in it, and a flat record
 * made of both goes to VXText, the control library or the state buttons. The struct forms are
 * first turned into records by recordOf, so both forms share one path. load() has to run first,
 * because it reads the screen globals, builds the defaults and publishes the service that
 * current() looks up. After that the lookups share one cached value, the default style sheet.
 */
#include "vxlibrary/VXStyle.hpp"

#include "vxlibrary/VXParallax.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/ImageSheet.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXStyleInternal.hpp"

namespace vxlibrary {

using namespace style_detail;
using platform::display::Image;
using platform::widget::SheetValue;

std::shared_ptr<VXStyle> VXStyle::load() {
    // The published global marks the single instance: a repeated load returns it before anything
    // is built, so the defaults and a configured default sheet survive.
    if (auto existing = global("VXStyle").asObjectOf<VXStyle>()) return existing;
    auto style = std::make_shared<VXStyle>(Key{});
    // The control library, through the module load (its redirect gives the older version).
    style->widget_ = require("widget").asObjectOf<platform::widget::Widget>();
    // Raised before publish, so a load that fails here leaves no half-built service behind in the
    // global.
    if (!style->widget_) platform::raise(kModule, "load", "the control library \"widget\" did not load");
    style->stateButtons_ = VXStateButton::load();
    // The screen globals are read here once. A change to them after this point does not move the
    // default positions and sizes.
    style->buildDefaults();
    // Publishing comes before the parallax module loads, so that a lookup of the global from there
    // already finds this object.
    publish("VXStyle", style);
    // Its parallax layers stand on the parallax module, which hands it their builder.
    VXParallax::load();
    return style;
}

std::shared_ptr<VXStyle> VXStyle::current() {
    // Builds nothing, unlike load(): the service must have been published before.
    return requireGlobalObject<VXStyle>("VXStyle");
}

void VXStyle::buildDefaults() {
    // A global that holds a number wins; otherwise the runtime's content area supplies the value.
    auto number = [](const char* name, double fallback) { return global(name).numberOr(fallback); };
    auto& area = platform::Runtime::current().contentArea();
    Screen& sc = screen_;
    sc.screenWidth = number("screenWidth", area.contentWidth);
    sc.screenHeight = number("screenHeight", area.contentHeight);
    sc.centerX = number("centerX", area.contentWidth / 2);
    sc.centerY = number("centerY", area.contentHeight / 2);
    sc.screenLeft = number("screenLeft", 0);
    sc.screenTop = number("screenTop", 0);
    // Right and bottom are derived from the values just read, so these two lines must follow the
    // others. With screenLeft -20, screenWidth 360 and no screenRight global, the right edge
    // becomes -20 + 360 = 340.
    sc.screenRight = number("screenRight", sc.screenLeft + sc.screenWidth);
    sc.screenBottom = number("screenBottom", sc.screenTop + sc.screenHeight);

    // Makes a new record at each call, so the three text factories do not share one table of
    // defaults.
    auto text = [] { return recordOf(TextParams{}); };
    // Changes the given record and returns the same one. Buttons and borders start at the screen's
    // centre through this, while texts keep the 0, 0 of TextParams.
    auto centred = [&](TableRef record) {
        record->set("x", sc.centerX);
        record->set("y", sc.centerY);
        return record;
    };
    auto border = centred(recordOf(BorderParams{}));
    // BorderParams leaves both sizes empty, so the screen's size has to be put in here.
    border->set("width", sc.screenWidth);
    border->set("height", sc.screenHeight);
    // The names are the keys that defaults() searches for, so a factory must pass exactly its own
    // entry's text. Nested tables such as the header's style or the state button's states serve
    // more than one call; code that wants to change such a value must set a fresh table in its
    // place rather than write into it.
    defaults_ = {
        {"newText", text()},
        {"newMultilineText", text()},
        {"newAlignedText", text()},
        {"newUpdatableText", Table::record({{"style", 1},
                                            {"value", 0},
                                            {"stringFormat", "%d"},
                                            {"x", 0},
                                            {"y", 0},
                                            {"referencePoint", "center"}})},
        {"newTiledImage", Table::record({{"tileOffsetX", 0},
                                         {"tileOffsetY", 0},
                                         {"width", 0},
                                         {"height", 0},
                                         {"horizontalTiles", 0},
                                         {"verticalTiles", 0},
                                         {"constrainScale", false},
                                         {"image", Table::make()}})},
        {"newTiledSprite",
         Table::record({{"tileOffsetX", 0}, {"tileOffsetY", 0}, {"width", 0}, {"height", 0}})},
        {"newGradient",
         Table::record({{"style", 1}, {"width", sc.screenWidth}, {"height", sc.screenHeight}})},
        {"newBackground", Table::record({{"style", 1}})},
        {"newParallax", Table::record({{"style", 1}})},
        {"newBorder", border},
        {"newButton", centred(recordOf(ButtonParams{}))},
        {"newStateButton",
         Table::record({{"states", Table::make()}, {"initialState", 1}, {"x", 0}, {"y", 0}})},
        {"newHeader", Table::record({{"style", Table::record({{"xOffset", 0}, {"yOffset", 0}})},
                                     {"label", ""},
                                     {"x", sc.centerX},
                                     {"y", sc.screenTop}})},
        {"newScrollView", Table::record({{"style", 1},
                                         {"top", sc.screenTop},
                                         {"left", sc.screenLeft},
                                         {"width", sc.screenWidth},
                                         {"height", sc.screenHeight}})},
        {"newBox", Table::record({{"style", 1},
                                  {"x", sc.centerX},
                                  {"y", sc.centerY},
                                  {"width", sc.screenWidth},
                                  {"height", sc.screenHeight}})},
        {"newHolder",
         Table::record({{"style", 1}, {"label", ""}, {"x", sc.screenRight}, {"y", sc.screenTop}})},
        {"newLevelBar", Table::record({{"style", 1},
                                       {"levelStringFormat", "LEVEL %02d"},
                                       {"initialLevel", 1},
                                       {"initialPercent", 0},
                                       {"x", sc.centerX},
                                       {"y", sc.centerY},
                                       {"xOffset", 5},
                                       {"yOffset", -3},
                                       {"minX", 0},
                                       {"maxX", 0}})},
        {"newTableView", Table::record({{"style", 1},
                                        {"numItems", 0},
                                        {"initialFocus", 1},
                                        {"disableFocus", false},
                                        {"x", sc.centerX},
                                        {"y", sc.centerY}})},
        {"newPageMarker", Table::record({{"style", 1},
                                         {"pageNumber", 0},
                                         {"x", sc.centerX},
                                         {"y", sc.screenBottom},
                                         {"xOffset", 10},
                                         {"yOffset", 0}})},
    };
}

namespace {
// An empty optional becomes nil, which counts as an absent key in a record, so the factory's
// default or its own rule can still apply.
Value valueOf(const std::optional<double>& v) {
    return v ? Value(*v) : Value();
}
Value valueOf(const std::optional<std::string>& v) {
    return v ? Value(*v) : Value();
}
}  // namespace

TableRef VXStyle::recordOf(const TextParams& p) {
    // Fields with a plain type are written even when the caller left them alone, so their values
    // come from the struct and not from the defaults table. Only the nil ones, such as an unset
    // width, stay open for later steps.
    return Table::record({{"style", p.style},
                          {"styleSheet", p.styleSheet},
                          {"label", p.label},
                          {"width", valueOf(p.width)},
                          {"height", valueOf(p.height)},
                          {"align", valueOf(p.align)},
                          {"shadowStyle", p.shadowStyle},
                          {"shadowOffset", p.shadowOffset},
                          {"referencePoint", p.referencePoint},
                          {"x", p.x},
                          {"y", p.y}});
}

TableRef VXStyle::recordOf(const ButtonParams& p) {
    // An unset x or y stays absent here and receives the screen's centre when newButton completes
    // the record.
    return Table::record({{"id", p.id},
                          {"style", p.style},
                          {"styleSheet", p.styleSheet},
                          {"label", p.label},
                          {"labelWidth", valueOf(p.labelWidth)},
                          {"labelHeight", valueOf(p.labelHeight)},
                          {"x", valueOf(p.x)},
                          {"y", valueOf(p.y)},
                          {"onPress", p.onPress},
                          {"onRelease", p.onRelease},
                          {"onReleaseOutside", p.onReleaseOutside},
                          {"onDrag", p.onDrag},
                          {"onEvent", p.onEvent}});
}

TableRef VXStyle::recordOf(const BorderParams& p) {
    return Table::record({{"style", p.style},
                          {"styleSheet", p.styleSheet},
                          {"width", valueOf(p.width)},
                          {"height", valueOf(p.height)},
                          {"x", valueOf(p.x)},
                          {"y", valueOf(p.y)}});
}

TableRef VXStyle::recordOf(const ImageParams& p) {
    // This record is not completed from any defaults: newImage reads it as it stands. False for
    // useNimboMetatable is written as nil, so the key exists only when the option is on.
    return Table::record({{"name", p.name},
                          {"imageSheet", p.imageSheet},
                          {"sheetInfo", p.sheetInfo},
                          {"width", valueOf(p.width)},
                          {"height", valueOf(p.height)},
                          {"color", p.color},
                          {"useNimboMetatable", p.useNimboMetatable ? Value(true) : Value()}});
}

const TableRef& VXStyle::defaults(const char* factory) const {
    // A plain search by text through a short list. The reference returned points into defaults_,
    // which buildDefaults fills during load.
    for (const auto& [name, table] : defaults_)
        if (name == factory) return table;
    // An unknown name is a programming mistake inside the library, hence a logic_error and not the
    // library's own error.
    throw std::logic_error(std::string("VXStyle has no defaults for ") + factory);
}

// ---------------------------------------------------------------- style sheets

void VXStyle::configureDefaultStyleSheet(const Value& sheetOrPath) {
    if (sheetOrPath.isString()) {
        // The path is resolved now, so a bad one fails at this call and not later in the first
        // factory that needs the sheet.
        Value module = require(sheetOrPath.asString());
        if (!module.isTable())
            fail("configureDefaultStyleSheet",
                 "module path " + s(sheetOrPath) + " returned " + s(module) + " instead of a table");
        defaultSheet_ = module.asTable();
    } else if (sheetOrPath.isTable()) {
        defaultSheet_ = sheetOrPath.asTable();
    } else {
        fail("configureDefaultStyleSheet", "expected a table or a path, got " + s(sheetOrPath) + " instead");
    }
}

TableRef VXStyle::defaultStyleSheet() {
    // A sheet configured before the first use means the global is not read at all. If the global
    // lookup raises, nothing is stored and the next call tries again.
    if (!defaultSheet_) defaultSheet_ = requireGlobalTable("configVXStyle");
    return defaultSheet_;
}

TableRef VXStyle::getStyleSheet(const Value& reference, std::string_view category) {
    // The reference's type decides where the sheet comes from, and each source has its own
    // message, so an error tells which sheet lacks the category.
    const Value field(category);
    if (reference.isString()) {
        Value module = require(reference.asString());
        if (!module.isTable())
            fail("getStyleSheet",
                 "module path " + s(reference) + " returned " + s(module) + " instead of a table");
        Value found = module.asTable()->get(field);
        if (!found.isTable())
            fail("getStyleSheet",
                 "style sheet loaded from module " + s(reference) + " has no field " + s(field));
        return found.asTable();
    }
    if (reference.isTable()) {
        Value found = reference.asTable()->get(field);
        if (!found.isTable())
            fail("getStyleSheet", "style sheet " + s(reference) + " has no field " + s(field));
        return found.asTable();
    }
    // Nil, numbers and other types arrive here without an error. For example, a nil reference with
    // the category "text" gives the "text" table of the default sheet.
    auto sheet = defaultStyleSheet();
    Value found = sheet->get(field);
    if (!found.isTable())
        fail("getStyleSheet", "default style sheet " + s(Value(sheet)) + " has the value " + s(found) +
                                  " in the field " + s(field) + ", expected a table instead");
    return found.asTable();
}

TableRef VXStyle::resolveStyle(const Value& reference, const TableRef& category, std::string_view caller,
                               bool optional) {
    // The cases run from nil through record and function to key. The optional flag softens just
    // two of them, a nil reference and a key with no entry; a builder that returns no table, or an
    // entry of another type, raises even then.
    if (reference.isNil()) {
        if (optional) return nullptr;
        fail(caller, "Trying to apply a style with ID nil");
    }
    if (reference.isTable()) return reference.asTable();
    if (reference.isFunction()) {
        // The builder gets no arguments and only its first result counts; returning nothing is
        // treated like returning nil.
        auto results = (*reference.asFunction())({});
        Value built = results.empty() ? Value() : results.front();
        if (!built.isTable())
            fail(caller, "Style builder " + s(reference) + " returned " + s(built) + " instead of a table!");
        return built.asTable();
    }
    // A null category behaves like an empty one: the key is simply not found.
    Value entry = category ? category->get(reference) : Value();
    if (entry.isNil() && optional) {
        platform::warn(kModule, caller, "Style Id " + s(reference) + " gave rise to non-table style nil");
        return nullptr;
    }
    if (!entry.isTable())
        fail(caller, "Style ID " + s(reference) + " gave rise to non-table style " + s(entry));
    return entry.asTable();
}

// ---------------------------------------------------------------- texts

std::shared_ptr<VXText::StyledText> VXStyle::styledText(TableRef params, const char* factory) {
    // Common body of the four text factories. The factory name selects the defaults, appears in
    // error messages and decides which VXText form is built, so the typed wrappers below depend on
    // the choices made here.
    const std::string name = factory;
    auto p = merged(std::move(params), defaults(factory));
    auto category = getStyleSheet(p->get("styleSheet"), "text");
    auto style = resolveStyle(p->get("style"), category, name);
    const bool aligned = name == "newAlignedText", updatable = name == "newUpdatableText";

    TableRef shadow;
    Value offset;
    // Aligned text never gets a shadow: with shadow left null it ends in newAutoAlignText below.
    if (!aligned) {
        // The call's own value wins over the style's. If the call has no shadowStyle and the style
        // says 3, key 3 of the same text category is used; with neither, the lookup is optional
        // and the text has no shadow.
        Value shadowRef = p->has("shadowStyle") ? p->get("shadowStyle") : style->get("shadowStyle");
        shadow = resolveStyle(shadowRef, category, name + " (shadow)", true);
        offset = p->has("shadowOffset") ? p->get("shadowOffset") : style->get("shadowOffset");
    }
    auto t = Table::record({{"font", style->get("font")}, {"size", style->get("size")}});
    t->set("width", p->get("width"));
    t->set("height", p->get("height"));
    if (shadow) {
        t->set("shadowFont", shadow->get("font"));
        t->set("shadowSize", shadow->get("size"));
        t->set("shadowOffset", offset);
    }

    std::shared_ptr<VXText::StyledText> out;
    if (updatable) {
        t->set("value", p->get("value"));
        t->set("stringFormat", p->get("stringFormat"));
        // With a shadow the offset was set above; this line hands it to the plain updatable form
        // as well.
        if (!shadow) t->set("shadowOffset", offset);
        out = shadow ? VXText::newUpdatableShadowText(t) : VXText::newUpdatableText(t);
    } else {
        t->set("label", p->get("label"));
        // Three outcomes: newText without a shadow builds the plain form, a shadow leads to the
        // shadow form for newText and newMultilineText alike, and the rest, multiline without a
        // shadow or aligned text, becomes auto-aligned text.
        if (name == "newText" && !shadow) {
            t->set("align", valueOr(p->get("align"), "left"));
            out = VXText::newText(t);
        } else if (shadow) {
            if (name == "newText") {
                // The shadow form gets no alignment and a box of 0 x 0 for absent sizes.
                t->set("width", valueOr(p->get("width"), 0));
                t->set("height", valueOr(p->get("height"), 0));
            }
            out = VXText::newShadowText(t);
        } else {
            // One size given makes the other 0: width 200 without a height becomes 200 x 0. With
            // neither given, both stay absent.
            if (aligned && (p->has("width") || p->has("height"))) {
                t->set("width", valueOr(p->get("width"), 0));
                t->set("height", valueOr(p->get("height"), 0));
            }
            out = VXText::newAutoAlignText(t);
        }
    }
    if (shadow) {
        auto shadowColor = platform::widget::colorOf(shadow->get("color"));
        // The shadow text is either the object itself or held inside an updatable text, so both
        // are tried before the colour is set.
        std::shared_ptr<VXText::ShadowText> st = std::dynamic_pointer_cast<VXText::ShadowText>(out);
        if (!st)
            if (auto u = std::dynamic_pointer_cast<VXText::UpdatableText>(out)) st = u->shadowText();
        if (st && shadowColor) st->setShadowTextColor(*shadowColor);
    }
    if (auto c = platform::widget::colorOf(style->get("color"))) out->setTextColor(*c);
    if (auto rp = platform::widget::referencePointOf(p->get("referencePoint"))) out->setReferencePoint(*rp);
    out->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return out;
}

std::shared_ptr<VXText::StyledText> VXStyle::newText(TableRef params) {
    return styledText(std::move(params), "newText");
}

std::shared_ptr<VXText::StyledText> VXStyle::newText(const TextParams& params) {
    return newText(recordOf(params));
}

std::shared_ptr<VXText::StyledText> VXStyle::newMultilineText(TableRef params) {
    return styledText(std::move(params), "newMultilineText");
}

std::shared_ptr<VXText::AutoAlignText> VXStyle::newAlignedText(TableRef params) {
    // The cast is unchecked. It relies on styledText skipping the shadow for this name and so
    // ending in newAutoAlignText.
    return std::static_pointer_cast<VXText::AutoAlignText>(styledText(std::move(params), "newAlignedText"));
}

std::shared_ptr<VXText::UpdatableText> VXStyle::newUpdatableText(TableRef params) {
    // Also unchecked: for this name styledText takes the updatable branch, with or without a
    // shadow.
    return std::static_pointer_cast<VXText::UpdatableText>(styledText(std::move(params), "newUpdatableText"));
}

// ---------------------------------------------------------------- images

std::optional<std::pair<double, double>> VXStyle::getImageSize(const Value& descriptor) {
    // Works without building an image. A function descriptor gives no size, because it is not
    // called here.
    if (!descriptor.isTable()) return std::nullopt;
    const auto& d = descriptor.asTable();
    // Both numbers are needed. A record with a width alone falls through to the size of its sheet
    // frame, if it names one.
    if (d->get("width").isNumber() && d->get("height").isNumber())
        return std::pair<double, double>{d->get("width").asNumber(), d->get("height").asNumber()};
    if (d->has("sheetInfo") && d->has("name"))
        return VXUtil::imageFromImageSheetSize({}, d->get("sheetInfo"), d->get("name"));
    return std::nullopt;
}

DisplayObjectRef VXStyle::newImage(const Value& descriptor) {
    if (descriptor.isFunction()) {
        // The object comes back as the function made it: no colour is applied. A function without
        // a result gives null, not an error.
        auto results = (*descriptor.asFunction())({});
        return results.empty() ? nullptr : results.front().asObjectOf<platform::display::DisplayObject>();
    }
    if (!descriptor.isTable()) return nullptr;
    const auto& d = descriptor.asTable();
    const Value name = d->get("name");
    std::shared_ptr<Image> image;
    // The sheet form is tried first, so a record that has the sheet keys and also a width and
    // height builds the frame.
    if (d->has("imageSheet") && d->has("sheetInfo")) {
        auto loaded = VXUtil::newImageSheet(d->get("imageSheet"), d->get("sheetInfo"));
        image = VXUtil::imageFromImageSheet(loaded.sheet, VXUtil::SheetInfoValue::of(loaded.info), name,
                                            d->get("useNimboMetatable").truthy());
        if (!image) fail("newImage", "cant find image " + name.toString());
    } else if (d->get("width").isNumber() && d->get("height").isNumber()) {
        auto& rt = platform::Runtime::current();
        std::optional<std::filesystem::path> file;
        // A name that is not text leaves the file empty, and a missing file does the same; both
        // end in the failure below because image is still null.
        if (name.isString()) file = rt.files().pathFor(name.asString(), platform::Folder::Resource);
        if (file) {
            platform::log::Capture quiet;  // the message below says it
            image = Image::create(platform::display::ImageSheet::pictureFor(*file, rt.contentArea().scale()),
                                  d->get("width").asNumber(), d->get("height").asNumber());
        }
        if (!image) fail("newImage", "cant find image " + name.toString());
    } else {
        return nullptr;
    }
    if (auto c = platform::widget::colorOf(d->get("color"))) image->setFillColor(*c);
    return image;
}

DisplayObjectRef VXStyle::newImage(const ImageParams& params) {
    return newImage(Value(recordOf(params)));
}

DisplayObjectRef VXStyle::newBackgroundImage(const Value& descriptor) {
    // The function form is shared with newImage. The record forms differ from it: the file form
    // needs only a text name, and width, height and color are not read here.
    if (descriptor.isFunction()) return newImage(descriptor);
    if (!descriptor.isTable()) return nullptr;
    const auto& d = descriptor.asTable();
    if (d->has("imageSheet") && d->has("sheetInfo")) {
        auto loaded = VXUtil::newImageSheet(d->get("imageSheet"), d->get("sheetInfo"));
        return VXUtil::bgImageFromImageSheet(loaded.sheet, VXUtil::SheetInfoValue::of(loaded.info),
                                             d->get("name"));
    }
    Value name = d->get("name");
    if (!name.isString()) return nullptr;
    return VXUtil::bgImageFromImageName(name.asString());
}

// ---------------------------------------------------------------- buttons

TableRef VXStyle::getButtonParamsForStyle(const Value& styleRef, const Value& styleSheet) {
    // Translates a style record into the one the control library takes: sheet and frame names are
    // replaced by a loaded sheet, frame indices and a size.
    auto category = getStyleSheet(styleSheet, "buttons");
    auto style = resolveStyle(styleRef, category, "getButtonParamsForStyle");
    // resolveStyle may return the very record stored in the style sheet. Writing into it would
    // strip its image keys, and the next button of that style would find none, so the changes go
    // into a copy.
    auto out = copyTop(style);
    out->set("imageSheet", Value());
    out->set("sheetInfo", Value());
    out->set("defaultImage", Value());
    out->set("overImage", Value());
    // Reads from style and not from out, where these keys have just been cleared.
    if (style->has("imageSheet") && style->has("sheetInfo")) {
        auto loaded = VXUtil::newImageSheet(style->get("imageSheet"), style->get("sheetInfo"));
        const auto info = VXUtil::SheetInfoValue::of(loaded.info);
        out->set("sheet", SheetValue::of(loaded.sheet));
        // Maps a frame name to its index. A key that holds no text, or a name the sheet does not
        // know, gives nil and leaves the index absent.
        auto index = [&](const char* key) -> Value {
            Value frame = style->get(key);
            if (!frame.isString()) return {};
            auto i = loaded.info->getFrameIndex(frame.asString());
            return i ? Value(*i) : Value();
        };
        out->set("defaultIndex", index("defaultImage"));
        out->set("overIndex", index("overImage"));
        // The default frame's size replaces a width and height copied from the style. When no size
        // is found, the style's own values remain.
        if (auto size = VXUtil::imageFromImageSheetSize({}, info, style->get("defaultImage"))) {
            out->set("width", size->first);
            out->set("height", size->second);
        }
    } else {
        // Without sheet info the style's imageSheet is passed on as it is, and frame indices
        // written in the style survive from the copy. A style with defaultIndex 1 and overIndex 2
        // keeps both.
        out->set("sheet", style->get("imageSheet"));
    }
    return out;
}

namespace {
void copyKeys(const TableRef& from, const TableRef& to, std::initializer_list<const char*> keys) {
    // Absent keys are copied too, as nil, and so clear the target. A style with labelWidth 80
    // loses it when the call gives no labelWidth.
    for (const char* k : keys) to->set(k, from->get(k));
}
}  // namespace

std::shared_ptr<platform::widget::Button> VXStyle::newButton(TableRef params) {
    auto p = merged(std::move(params), defaults("newButton"));
    // The style's record is the base and the call's label, id and handlers are laid over it; in
    // the other order the style could override the call.
    auto record = getButtonParamsForStyle(p->get("style"), p->get("styleSheet"));
    copyKeys(p, record,
             {"id", "label", "labelWidth", "labelHeight", "onPress", "onRelease", "onReleaseOutside",
              "onDrag", "onEvent"});
    auto button = widget_->newButton(record);
    // The position comes from the completed parameters, where a missing x or y has become the
    // screen's centre.
    button->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    // Read from the style's record: labelReferencePoint is not among the keys copied from the
    // call.
    if (auto rp = platform::widget::referencePointOf(record->get("labelReferencePoint")))
        button->setLabelReferencePoint(*rp);
    return button;
}

std::shared_ptr<platform::widget::Button> VXStyle::newButton(const ButtonParams& params) {
    return newButton(recordOf(params));
}

std::shared_ptr<StateButton> VXStyle::newStateButton(TableRef params) {
    auto p = merged(std::move(params), defaults("newStateButton"));
    auto records = Table::make();
    auto states = p->get("states").tableOr(Table::make());
    // Only the list part is visited, and records keep its order. An entry that is not a table
    // counts as an empty one and becomes a button with the default style 1.
    for (const Value& entryValue : states->listPart()) {
        // These defaults also give the entry an x and y, but those are not copied on: the position
        // belongs to the whole state button and is set once at the end.
        auto entry = merged(entryValue.tableOr(Table::make()), defaults("newButton"));
        auto record = getButtonParamsForStyle(entry->get("style"), entry->get("styleSheet"));
        copyKeys(entry, record,
                 {"id", "label", "labelWidth", "labelHeight", "onPress", "onRelease", "onDrag", "onEvent",
                  "state"});
        records->append(record);
    }
    // The short descriptions give way to the finished records before the state button is built. A
    // new list is set, so the empty states table kept in the defaults is not filled.
    p->set("states", records);
    auto button = stateButtons_->newButton(p);
    button->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return button;
}

}  // namespace vxlibrary
