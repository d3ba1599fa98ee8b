/*
 * Loads bitmap fonts from a descriptor module and a PNG of glyphs, and lays text out with them as
 * one placed rectangle per glyph. A font is checked once, while it loads, so layout and drawing
 * can rely on its line height and image. Every setter runs the whole layout again, which rebuilds
 * the lines, the placed glyphs and the size; drawing only replays that result. Placed glyphs point
 * into the font's glyph table, so the text shares ownership of its font.
 */
#include "platform/display/BitmapText.hpp"

#include <algorithm>
#include <cctype>

#include "platform/Runtime.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/ImageSheet.hpp"

namespace platform::display {

namespace {

// The name becomes part of a module name and of a file path, so dots, slashes and spaces are
// refused, as are names over 64 bytes.
bool plainName(std::string_view n) {
    if (n.empty() || n.size() > 64) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// The characters of UTF-8 text; a broken sequence counts as one character of its own.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length: 0xC3 shifted right by 5 is 0x6, so "é" (C3 A9) is
        // taken as two bytes. A stray continuation byte matches no pattern and counts as one.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut short by the end of the text yields just the bytes that are left.
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// Gives null and sets error on failure; on success error is left as it was. Needs a current
// runtime.
std::shared_ptr<const BitmapFont> BitmapFont::load(std::string_view name, std::string& error, double units) {
    if (!plainName(name)) {
        error = "not a bitmap font name";
        return nullptr;
    }
    auto& rt = Runtime::current();
    const std::string module = "assets.Fonts." + std::string(name);
    auto loaded = rt.modules().load(module);
    if (!loaded.ok() || !loaded.module.isTable()) {
        error = loaded.ok() ? "the descriptor " + module + " is not a record" : loaded.error;
        return nullptr;
    }
    const auto& doc = loaded.module.asTable();
    auto info = doc->get("font").tableOr();
    auto glyphs = doc->get("glyphs").tableOr();
    if (!info || !glyphs) {
        error = "the descriptor " + module + " has no font record or no glyphs";
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    font->name_ = std::string(name);
    font->units_ = units > 0 ? units : 1;
    font->size_ = info->get("size").numberOr(0);
    font->lineHeight_ = info->get("lineHeight").numberOr(0);
    font->spaceWidth_ = std::max(0.0, info->get("spaceWidth").numberOr(0));
    const double imageWidth = info->get("imageWidth").numberOr(0);
    if (font->lineHeight_ <= 0 || imageWidth <= 0) {
        error = "the descriptor " + module + " gives no line height or image size";
        return nullptr;
    }
    // Descriptor lists count from 1. An entry without a string "char" is skipped, a repeated
    // character replaces the earlier one, and a missing advance falls back to the cell's width.
    for (std::size_t i = 1; i <= glyphs->length(); ++i) {
        auto g = glyphs->at(static_cast<std::int64_t>(i)).tableOr();
        if (!g || !g->get("char").isString()) continue;
        const double x = g->get("x").numberOr(0), y = g->get("y").numberOr(0);
        const double w = std::max(0.0, g->get("width").numberOr(0)),
                     h = std::max(0.0, g->get("height").numberOr(0));
        font->glyphs_[g->get("char").asString()] =
            Glyph{Bounds::of(x, y, x + w, y + h), g->get("advance").numberOr(w)};
    }
    auto file = rt.files().pathFor("assets/Fonts/" + std::string(name) + ".png", Folder::Resource);
    if (file) font->image_ = Bitmap::loadShared(ImageSheet::pictureFor(*file, rt.contentArea().scale()));
    if (!font->image_ || font->image_->width() <= 0) {
        error = "cannot read the glyph image of " + std::string(name);
        return nullptr;
    }
    // Pixels of the loaded picture per descriptor unit: a 512-pixel picture with an imageWidth of
    // 256 gives 2. Asking for the width does not decode a picture that is still pending.
    font->factor_ = font->image_->width() / imageWidth;
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(std::string_view character) const {
    auto it = glyphs_.find(character);
    return it == glyphs_.end() ? nullptr : &it->second;
}

std::shared_ptr<BitmapText> BitmapText::create(std::shared_ptr<const BitmapFont> font, std::string text) {
    if (!font) return nullptr;
    // make_shared builds this derived type, which can reach a base constructor even if it is
    // protected.
    struct Make : BitmapText {};
    auto t = std::make_shared<Make>();
    t->font_ = std::move(font);
    t->text_ = std::move(text);
    t->layout();
    return t;
}

void BitmapText::setText(std::string text) {
    text_ = std::move(text);
    layout();
}

void BitmapText::setCharSpacing(double units) {
    charSpacing_ = units;
    layout();
}

void BitmapText::setSpaceWidth(std::optional<double> units) {
    spaceWidth_ = units;
    layout();
}

void BitmapText::setTextFlow(TextAlign flow) {
    flow_ = flow;
    layout();
}

void BitmapText::layout() {
    lines_.clear();
    placed_.clear();
    std::size_t start = 0;
    // Empty text still gives one empty line, and a trailing newline adds another, so the height is
    // at least one line.
    while (true) {
        auto end = text_.find('\n', start);
        lines_.push_back(text_.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const double lh = font_->lineHeight();
    const BitmapFont::Glyph* fallback = font_->glyph("?");
    // Each line laid out from 0, then shifted by its flow within the widest line.
    std::vector<std::pair<std::size_t, double>> lineEnds;  // (end in placed_, width)
    double widest = 0;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        double x = 0;
        for (auto ch : characters(lines_[l])) {
            if (ch == " ") {
                x += spaceWidth() + charSpacing_;
                continue;
            }
            const BitmapFont::Glyph* g = font_->glyph(ch);
            if (!g) g = fallback;
            // With neither the character nor "?" in the font, the text advances as for a space and
            // places nothing.
            if (!g) {
                x += spaceWidth() + charSpacing_;
                continue;
            }
            const double top = double(l) * lh;
            const double u = font_->units();
            placed_.push_back({std::string(ch), g,
                               Bounds::of(x, top, x + g->cell.width() * u, top + g->cell.height() * u)});
            x += g->advance * u + charSpacing_;
        }
        // Spacing after the last character is not part of the line.
        const double width = std::max(0.0, x - (lines_[l].empty() ? 0 : charSpacing_));
        lineEnds.push_back({placed_.size(), width});
        widest = std::max(widest, width);
    }
    w_ = widest;
    h_ = lh * double(lines_.size());
    std::size_t from = 0;
    for (const auto& [end, width] : lineEnds) {
        // With a widest line of 100, a line of 60 shifts by 40 when flowed right and by 20 when
        // centred.
        const double shift = flow_ == TextAlign::Left    ? 0
                             : flow_ == TextAlign::Right ? widest - width
                                                         : (widest - width) / 2;
        for (std::size_t i = from; i < end; ++i) {
            auto& d = placed_[i].dest;
            // Subtracting half the size puts the origin at the middle of the text: in that centred
            // line, a glyph at 0 to 10 lands at -30 to -20.
            d = Bounds::of(d.xMin + shift - w_ / 2, d.yMin - h_ / 2, d.xMax + shift - w_ / 2,
                           d.yMax - h_ / 2);
        }
        from = end;
    }
}

void BitmapText::drawSelf(Canvas& canvas, const DrawState& state) const {
    if (fill_.a <= 0) return;
    // The factor scales only the source cell, into picture pixels; the destination was already
    // settled by the layout.
    const double k = font_->factor();
    for (const auto& p : placed_) {
        const Bounds& c = p.glyph->cell;
        canvas.drawBitmap(state, font_->image(), Bounds::of(c.xMin * k, c.yMin * k, c.xMax * k, c.yMax * k),
                          p.dest, fill_);
    }
}

}  // namespace platform::display
