/*
 * Builds buttons, labels, paragraphs, device-specific images and bitmap texts from params tables,
 * as groups of platform display objects. A button keeps its params table, because setText reads
 * font, colour and offsets from it again; its touch listener leads to onTouch, which switches the
 * pictures through setPressed and calls the handlers. Labels and the plain texts of buttons share
 * the helpers for colour and resolution. load makes four of the factories available to callers
 * that pass plain value lists, then publishes the module.
 */
#include "vxlibrary/VXUI.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Factory.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary::VXUI {

using platform::Table;
using platform::display::Color;
using platform::display::DisplayObjectRef;
using platform::display::Text;

namespace {

constexpr const char* kModule = "VXUI";
constexpr const char* kBoldFont = "systemBold";

// The constructors of the three classes are protected, which keeps make_shared out. These derived
// structs have public default constructors, so the factories can create them through make_shared.
struct MakeImageButton : ImageButton {};
struct MakeLabel : Label {};
struct MakeParagraph : Paragraph {};

bool highResolution() {
    return platform::Runtime::current().contentArea().scale() > 1;
}
// There are just two steps: a content scale of 1.5 or 3 gives 2 as well, and a scale of 1 or less
// gives 1.
double resolutionFactor() {
    return highResolution() ? 2 : 1;
}

// The plain mean of the three components, leaving alpha out: (255, 200, 101) gives about 185.
// Callers treat a result above 127 as a light colour.
double brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3;
}

Color colorFrom(const Value& v, const Color& fallback) {
    return platform::widget::colorOf(v).value_or(fallback);
}

// The text is made larger and shrunk by the same factor, so size 20 on a high-resolution screen is
// created at 40 and shown at scale 0.5, again 20 content units. Code that scales such a text later
// must multiply its present scale, not replace it.
std::shared_ptr<Text> scaledText(const std::string& text, const std::string& font, double size) {
    auto t = Text::create(text, font, size * resolutionFactor());
    const double s = 1 / resolutionFactor();
    t->setScale(s, s);
    return t;
}

// A display object is taken as it is, and w and h are then ignored. A string is looked up as a
// file in the resource folder; anything else gives null, which lets the caller decide whether the
// picture was required.
DisplayObjectRef imageOf(const Value& src, double w, double h) {
    if (auto object = src.asObjectOf<platform::display::DisplayObject>()) return object;
    if (!src.isString()) return nullptr;
    auto& rt = platform::Runtime::current();
    auto file = rt.files().pathFor(src.asString(), platform::Folder::Resource);
    if (!file) platform::raise(kModule, "newButton", "unsafe file name " + VXUtil::injectiveToString(src));
    auto picked = platform::display::ImageSheet::pictureFor(*file, rt.contentArea().scale());
    // Both sides must be above 0 for the given size to count; otherwise the picture is created
    // without one.
    return w > 0 && h > 0 ? platform::display::Image::create(picked, w, h)
                          : platform::display::Image::create(picked);
}

// A value that is no function counts as absent, so callers need only test the result for null
// before calling it.
platform::FunctionRef functionOf(const TableRef& p, const char* key) {
    Value v = p->get(key);
    return v.isFunction() ? v.asFunction() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- image button

std::shared_ptr<ImageButton> newButton(TableRef params) {
    auto p = params ? params : Table::make();
    auto b = std::make_shared<MakeImageButton>();
    // Must be set before setText is called below, since setText takes its font, colour and offsets
    // from params_.
    b->params_ = p;
    b->default_ =
        imageOf(p->get("defaultSrc"), p->get("defaultX").numberOr(0), p->get("defaultY").numberOr(0));
    if (!b->default_) platform::raise(kModule, "newButton", "defaultSrc is required");
    b->insert(b->default_);
    b->over_ = imageOf(p->get("overSrc"), p->get("overX").numberOr(0), p->get("overY").numberOr(0));
    if (b->over_) {
        if (Value a = p->get("overAlpha"); a.isNumber()) b->over_->setAlpha(a.asNumber());
        if (Value s = p->get("overScale"); s.isNumber()) b->over_->setScale(s.asNumber(), s.asNumber());
        // The pressed picture starts hidden; from here on setPressed and setSelected decide which
        // of the two is visible.
        b->over_->setVisible(false);
        b->insert(b->over_);
    }
    // The test is for nil only, so an empty string still creates a text object, and a number is
    // shown as its string form.
    if (Value text = p->get("text"); !text.isNil()) b->setText(text.toString());
    b->onPress_ = functionOf(p, "onPress");
    b->onRelease_ = functionOf(p, "onRelease");
    b->onEvent_ = functionOf(p, "onEvent");
    // The button holds the subscription, so a listener that owned the button would keep it alive
    // for good. With the weak reference, a touch arriving after the button is gone returns false.
    std::weak_ptr<ImageButton> weak = b;
    b->touchListener_ = b->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self && self->onTouch(event);
    });
    if (Value x = p->get("x"); x.isNumber()) b->setX(x.asNumber());
    if (Value y = p->get("y"); y.isNumber()) b->setY(y.asNumber());
    b->id_ = p->get("id");
    return b;
}

void ImageButton::setText(const std::string& text) {
    const TableRef& p = params_;
    const double ox = p->get("offsetX").numberOr(0), oy = p->get("offsetY").numberOr(0);
    if (p->get("isBitmapFont").truthy()) {
        // Later calls change nothing but the wording: font, offsets and scale stay as they were
        // when the bitmap text was first made.
        if (bitmapText_) {
            bitmapText_->setText(text);
            return;
        }
        bitmapText_ = createTextCandy(Table::record(
            {{"fontName", p->get("font").stringOr(kBoldFont)}, {"x", 0}, {"y", 0}, {"text", text}}));
        // createTextCandy has given it the resolution scale; fontScale comes on top.
        if (Value s = p->get("fontScale"); s.isNumber())
            bitmapText_->setScale(bitmapText_->xScale() * s.asNumber(), bitmapText_->yScale() * s.asNumber());
        bitmapText_->setPosition(ox, oy);
        insert(bitmapText_);
        return;
    }
    // A plain text is rebuilt on each call. The old objects have to leave the group first, and
    // resetting the pointers keeps highlight() and shadow() null when emboss is no longer set.
    // References a caller took from text() earlier point to the removed object.
    for (auto* t : {&text_, &highlight_, &shadow_}) {
        if (*t) (*t)->removeSelf();
        t->reset();
    }
    const std::string font = p->get("font").stringOr(kBoldFont);
    const double size = p->get("size").numberOr(20);
    const Color color = colorFrom(p->get("textColor"), Color::rgba(255, 255, 255, 255));
    if (p->get("emboss").truthy()) {
        // The copy that contrasts with the text gets the greater weight. White text has brightness
        // 255, so its black copy gets alpha 128 and its white copy only 20; for black text the
        // white copy gets 140 and the black one 20.
        const bool light = brightness(color) > 127;
        highlight_ = scaledText(text, font, size);
        highlight_->setFillColor(Color::rgba(255, 255, 255, light ? 20 : 140));
        highlight_->setPosition(1.5 + ox, 1.5 + oy);
        insert(highlight_);
        shadow_ = scaledText(text, font, size);
        shadow_->setFillColor(Color::rgba(0, 0, 0, light ? 128 : 20));
        shadow_->setPosition(-1 + ox, -1 + oy);
        insert(shadow_);
    }
    // Inserted after the emboss copies, at the bare offset, while those sit 1.5 and -1 units away
    // from it on both axes.
    text_ = scaledText(text, font, size);
    text_->setFillColor(color);
    text_->setPosition(ox, oy);
    insert(text_);
}

void ImageButton::setPressed(bool pressed) {
    pressed_ = pressed;
    // Selection swaps the roles: a is the picture shown at rest and b the one shown while pressed.
    // An unselected button goes from default to over when pressed, a selected one from over to
    // default.
    auto& a = selected_ ? over_ : default_;
    auto& b = selected_ ? default_ : over_;
    if (a) a->setVisible(!pressed);
    if (b) b->setVisible(pressed);
}

// Shows the resting picture of the new state at once and leaves pressed_ untouched; the next
// setPressed chooses the pictures again from both flags.
void ImageButton::setSelected(bool selected) {
    selected_ = selected;
    if (default_) default_->setVisible(!selected);
    if (over_) over_->setVisible(selected);
}

// Only the first result counts, and a handler that returns nothing counts as false. The handler
// must not be null.
Value ImageButton::call(const platform::FunctionRef& handler, const TableRef& argument) const {
    auto results = (*handler)({Value(argument)});
    return results.empty() ? Value(false) : results.front();
}

TableRef ImageButton::relativeEvent(const char* phase, double x, double y) {
    // Positions are given relative to the left and top edges of the button's bounds: with xMin at
    // 100, a touch at x 130 is reported as 30.
    const auto bounds = contentBounds();
    auto e = platform::makeEvent("buttonEvent", {{"phase", phase},
                                                 {"x", x - bounds.xMin},
                                                 {"y", y - bounds.yMin},
                                                 {"isActive", isActive},
                                                 {"target", Value(self())}});
    if (!id_.isNil()) e->set("id", id_);
    return e;
}

bool ImageButton::onTouch(const TableRef& event) {
    if (!isActive) return false;
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    auto& input = platform::Runtime::current().input();
    Value result = false;
    if (phase == "began") {
        setPressed(true);
        // onEvent takes precedence: when it is set, onPress and onRelease are not called. It gets
        // a buttonEvent with relative positions, whereas the other two get the touch event itself.
        if (onEvent_) {
            result = call(onEvent_, relativeEvent("press", x, y));
        } else if (onPress_) {
            result = call(onPress_, event);
        }
        input.setFocus(self(), id);
        // Recorded after the press handler has run, so for a first touch isFocus() is still false
        // inside that handler.
        focus_ = id;
        // The handler's answer becomes the listener's answer; with no handler the result is false,
        // though the focus has been taken.
        return result.truthy();
    }
    // Later phases count only for the touch that holds the focus, so a finger that began elsewhere
    // and slides over the button changes nothing.
    if (!focus_ || *focus_ != id) return false;
    const bool inside = contentBounds().contains({x, y});
    if (phase == "moved") {
        // Sliding off the button brings back the resting picture, and sliding on again restores
        // the pressed one, as long as the same touch lasts.
        setPressed(inside);
    } else if (phase == "ended" || phase == "cancelled") {
        setPressed(false);
        // A release needs the touch to end within the bounds; a cancelled touch, or one lifted
        // outside, resets the picture without calling a handler.
        if (phase == "ended" && inside) {
            if (onEvent_) {
                result = call(onEvent_, relativeEvent("release", x, y));
            } else if (onRelease_) {
                result = call(onRelease_, event);
            }
        }
        // Done after the release handler, which therefore still sees isFocus() as true but
        // isPressed() as false.
        input.setFocus(nullptr, id);
        focus_.reset();
    }
    return result.truthy();
}

// ---------------------------------------------------------------- label

std::shared_ptr<Label> newLabel(TableRef params) {
    auto p = params ? params : Table::make();
    auto l = std::make_shared<MakeLabel>();
    auto bounds = p->get("bounds").tableOr();
    // Such a label has no text object, so setText and setTextColor on it do nothing.
    if (!bounds) return l;
    Value text = p->get("text");
    if (text.isNil()) platform::raise(kModule, "newLabel", "a label with bounds needs its text");
    // Positions in the table count from 1. The fourth entry, the height, is not read.
    l->left_ = bounds->at(1).numberOr(0);
    l->top_ = bounds->at(2).numberOr(0);
    l->width_ = bounds->at(3).numberOr(0);
    l->align_ = p->get("align").stringOr("center");
    const std::string font = p->get("font").stringOr(kBoldFont);
    const double size = p->get("size").numberOr(20);
    const Color color = colorFrom(p->get("textColor"), Color::rgba(255, 255, 255, 255));
    if (p->get("shadow").truthy()) {
        l->shadow_ = scaledText(text.toString(), font, size);
        l->shadow_->setFillColor(Color::rgba(0, 0, 0, brightness(color) > 127 ? 128 : 20));
        // Only the vertical offset is set here; place gives shadow and text their x by the same
        // rule, so the shadow lies straight above or below.
        l->shadow_->setY(l->top_ + p->get("shadowOffSetY").numberOr(1));
        l->insert(l->shadow_);
    }
    l->text_ = scaledText(text.toString(), font, size);
    l->text_->setFillColor(color);
    l->text_->setY(l->top_);
    l->insert(l->text_);
    // The x position depends on the measured width of the text, so this has to come after the
    // texts are made and inserted.
    l->place();
    return l;
}

void Label::place() {
    // Left and right alignment put the text's edge on the bounds' edge; centred, its centre on the
    // bounds' centre.
    for (const auto& t : {text_, shadow_}) {
        if (!t) continue;
        // With left 10, width 100 and a text 40 wide, x becomes 30 for left, 90 for right and 60
        // for centred. An unknown alignment keeps the centred value.
        const double w = t->contentBounds().width();
        double x = left_ + width_ / 2;
        if (align_ == "left") x = left_ + w / 2;
        if (align_ == "right") x = left_ + width_ - w / 2;
        t->setX(x);
    }
}

void Label::setText(const std::string& text) {
    if (!text_) return;
    text_->setText(text);
    if (shadow_) shadow_->setText(text);
    // The new wording has another width, so left- and right-aligned texts would lose their edge
    // without this.
    place();
}

void Label::setTextColor(const Value& r, const Value& g, const Value& b, const Value& a) {
    if (!text_) return;
    text_->setFillColor(Color::rgba(r.numberOr(255), g.numberOr(255), b.numberOr(255), a.numberOr(255)));
}

// ---------------------------------------------------------------- paragraph

std::shared_ptr<Paragraph> newParagraph(const std::string& text, std::size_t maxChars,
                                        const Value& sizeOrParams) {
    double size = 20;
    std::string font = kBoldFont, align = "left";
    double lineHeight = 1;
    Color color = Color::rgba(255, 255, 255, 255);
    // A value that is neither a number nor a table leaves the defaults above in force.
    if (sizeOrParams.isNumber()) {
        size = sizeOrParams.asNumber();
    } else if (sizeOrParams.isTable()) {
        const auto& p = sizeOrParams.asTable();
        size = p->get("size").numberOr(size);
        font = p->get("font").stringOr(font);
        align = p->get("align").stringOr(align);
        lineHeight = p->get("lineHeight").numberOr(1);
        Value chosen = p->get("color");
        // Tries color, then textColor, then white, so chosen holds a usable colour by the time it
        // is stored in the caller's table and dereferenced.
        if (!platform::widget::colorOf(chosen)) chosen = p->get("textColor");
        if (!platform::widget::colorOf(chosen)) chosen = platform::widget::colorValue(color);
        p->set("color", chosen);
        color = *platform::widget::colorOf(chosen);
    }

    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        // Splits at single blanks. Two blanks in a row give an empty piece, which later adds one
        // blank to the line, so the spacing inside a line survives.
        auto blank = text.find(' ', start);
        pieces.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    // One leading blank is dropped. An empty text loses its only piece here and ends up as a
    // single empty line.
    if (!pieces.empty() && pieces.front().empty()) pieces.erase(pieces.begin());

    std::vector<std::string> lines;
    std::string line;
    for (const auto& piece : pieces) {
        // A line break counts only as a piece of its own, with a blank on either side; one inside
        // a word stays part of that word.
        if (piece == "\n") {
            lines.push_back(line);
            // Lengths are in bytes, so characters outside ASCII count more than once. The line's
            // trailing blank counts but the new piece's does not: with maxChars 10, "hello " (6)
            // plus "world" (5) is 11 and wraps. A word longer than the limit is never split.
            line.clear();
        } else if (line.size() + piece.size() > maxChars) {
            lines.push_back(line);
            line = piece + " ";
        } else {
            line += piece + " ";
        }
    }
    lines.push_back(line);

    auto out = std::make_shared<MakeParagraph>();
    // Each line is placed at x 0, so the reference point does the aligning: the group's origin is
    // the left edge, the right edge or the middle of the lines.
    const auto point = align == "right" ? platform::display::ReferencePoint::CenterRight
                       : (align == "center" || align == "centered" || align == "middle")
                           ? platform::display::ReferencePoint::Center
                           : platform::display::ReferencePoint::CenterLeft;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto t = Text::create(lines[i], font, size);
        t->setFillColor(Color::rgba(color.r, color.g, color.b));
        t->setReferencePoint(point);
        // The first line sits one line height below the origin: size 20 with lineHeight 1.5 gives
        // y 30, 60, 90.
        t->setPosition(0, size * lineHeight * static_cast<double>(i + 1));
        out->insert(t);
        // The lines are joined without breaks, so text() returns them with the blanks added during
        // wrapping.
        out->text_ += lines[i];
    }
    return out;
}

// ---------------------------------------------------------------- the rest

DisplayObjectRef newImageAllRect(const platform::display::GroupRef& parent, const std::string& file,
                                 double width, double height) {
    Value device = global("platform");
    const bool android = device.isTable() && device.asTable()->get("android").truthy();
    const bool iPad = device.isTable() && device.asTable()->get("iPad").truthy();
    // Puts the suffix in place of each dot, so "bg.png" becomes "bg_960x540.png" on Android.
    auto replaced = [&](const std::string& with) {
        std::string out;
        for (char c : file) out += c == '.' ? with : std::string(1, c);
        return out;
    };
    DisplayObjectRef image;
    if (android) {
        // The given width and height are not used in the Android and iPad cases; the size comes
        // from the picture and the fixed scale. At this scale 960 x 540 becomes about 569 x 320.
        image = imageOf(Value(replaced("_960x540.")), 0, 0);
        if (image) image->setScale(0.5925925925925926, 0.5925925925925926);
    } else if (iPad) {
        image = imageOf(Value(replaced("_1024x768.")), 0, 0);
        // At this scale 1024 x 768 becomes 480 x 360.
        if (image) image->setScale(0.46875, 0.46875);
    } else {
        image = imageOf(Value(file), width, height);
    }
    if (!image) return nullptr;
    // Both globals must hold the screen's centre before this function is called.
    image->setPosition(requireGlobal("centerX").asNumber(), requireGlobal("centerY").asNumber());
    if (parent) parent->insert(image);
    return image;
}

void registerGlobalFont(const Value& font, const std::string& name) {
    // The font becomes an ordinary global, so its name shares one namespace with VXUI,
    // configTextCandy and the others used here.
    publish(name, font);
}

std::shared_ptr<platform::display::BitmapText> createTextCandy(const TableRef& params) {
    using platform::display::BitmapFont;
    using platform::display::BitmapText;
    auto p = params ? params : Table::make();
    const Value name = p->get("fontName");
    const bool high = highResolution();
    // This reason stands when fontName is not a string; otherwise load is given the variable to
    // report its own.
    std::string error = "no font name given";
    std::shared_ptr<const BitmapFont> font;
    if (name.isString()) font = BitmapFont::load(name.asString(), error, high ? 2 : 1);
    if (!font)
        platform::raise(kModule, "createTextCandy",
                        "no bitmap font " + VXUtil::injectiveToString(name) + " (" + error + ")");
    Value text = p->get("text");
    auto t = BitmapText::create(font, text.isNil() ? std::string() : text.toString());
    t->setTextFlow(platform::display::TextAlign::Center);
    if (Value config = global("configTextCandy"); config.isTable()) {
        if (auto entry = config.asTable()->get(name).tableOr()) {
            // The spacings apply before the object is scaled, which is why the font at twice its
            // size has entries of its own. An entry that is not a number leaves the text's spacing
            // alone.
            if (Value cs = entry->get(high ? "charSpacing2x" : "charSpacing"); cs.isNumber())
                t->setCharSpacing(cs.asNumber());
            if (Value sw = entry->get(high ? "spaceWidth2x" : "spaceWidth"); sw.isNumber())
                t->setSpaceWidth(sw.asNumber());
        }
    }
    // ImageButton::setText multiplies fontScale onto this scale, so it has to be set before the
    // text is returned.
    if (high) t->setScale(0.5, 0.5);
    t->setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    return t;
}

Value load() {
    // A second load stops here, so the factories are added only once.
    if (Value existing = global("VXUI"); existing.isObject()) return existing;
    auto module = std::make_shared<Module>();
    // Callers reach these as factories of the platform itself.
    auto& factory = platform::Runtime::current().stage().factory();
    // The wrappers turn positional values into typed arguments. A first argument that is missing
    // or no table becomes null, which newButton and newLabel treat as an empty table.
    factory.add("newButton", platform::makeFunction([](const platform::Values& a) {
                    return Value(newButton(a.empty() ? nullptr : a[0].tableOr()));
                }));
    factory.add("newLabel", platform::makeFunction([](const platform::Values& a) {
                    return Value(newLabel(a.empty() ? nullptr : a[0].tableOr()));
                }));
    factory.add("newParagraph", platform::makeFunction([](const platform::Values& a) {
                    // Converting a negative number to size_t would be undefined, so a limit that
                    // is missing, NaN, zero or negative becomes 0, which puts each non-empty word
                    // on a line of its own.
                    const double maxChars = a.size() > 1 ? a[1].numberOr(0) : 0;
                    return Value(newParagraph(a.empty() ? std::string() : a[0].toString(),
                                              maxChars > 0 ? static_cast<std::size_t>(maxChars) : 0,
                                              a.size() > 2 ? a[2] : Value()));
                }));
    factory.add("newImageAllRect", platform::makeFunction([](const platform::Values& a) -> Value {
                    // A first argument that is not a group gives a null parent, and the image is
                    // then created without being inserted. The file name has no such default and
                    // raises.
                    auto parent = a.empty() ? nullptr : a[0].asObjectOf<platform::display::Group>();
                    if (a.size() < 2 || !a[1].isString())
                        platform::raise(kModule, "newImageAllRect", "expected a file name");
                    auto image = newImageAllRect(parent, a[1].asString(), a.size() > 2 ? a[2].numberOr(0) : 0,
                                                 a.size() > 3 ? a[3].numberOr(0) : 0);
                    return image ? Value(image) : Value();
                }));
    // Published after the factories have been added, so finding the global at a later load means
    // they are in place.
    publish("VXUI", module);
    return Value(module);
}

}  // namespace vxlibrary::VXUI
