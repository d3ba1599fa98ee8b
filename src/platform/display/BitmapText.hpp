#pragma once

// Bitmap fonts and the texts drawn with them. A bitmap font is made at build time from a font face
// (docs/ART.md, "Bitmap fonts"): the glyph image "assets/Fonts/NAME.png" (with its "-ipad" twin)
// and the descriptor module "assets.Fonts.NAME" with the glyphs' cells and advances in base pixels.
// A bitmap text lays its characters out from those cells: lines at the font's line height, each
// line aligned (the text flow) within the widest, the whole block centred on its local origin. Its
// fill colour tints the white glyphs. A character the font lacks is drawn as "?" when it has one.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Font.hpp"

namespace platform::display {

class BitmapFont {
  public:
    struct Glyph {
        Bounds cell;         // in base pixels of the glyph image
        double advance = 0;  // base pixels
    };

    // The font of that name from the current runtime's resources, measuring `units` a base pixel
    // (2 gives the font at twice its size, as a high-resolution screen wants it before it is shown
    // at half scale); the glyph image is the variant that suits the screen. Nothing, with the
    // reason in error, when the name is not a plain name (letters, digits, "_" and "-") or its
    // descriptor or image cannot be read.
    static std::shared_ptr<const BitmapFont> load(std::string_view name, std::string& error,
                                                  double units = 1);

    const std::string& name() const { return name_; }
    // In the font's units.
    double size() const { return size_ * units_; }
    double lineHeight() const { return lineHeight_ * units_; }
    double spaceWidth() const { return spaceWidth_ * units_; }
    double units() const { return units_; }
    // Nothing for a character (UTF-8) the font lacks.
    const Glyph* glyph(std::string_view character) const;
    const Bitmap& image() const { return *image_; }
    // Image pixels per base pixel (2 for the "-ipad" image).
    double factor() const { return factor_; }

  private:
    std::string name_;
    double size_ = 0, lineHeight_ = 0, spaceWidth_ = 0, factor_ = 1, units_ = 1;
    std::map<std::string, Glyph, std::less<>> glyphs_;
    std::shared_ptr<const Bitmap> image_;
};

class BitmapText : public DisplayObject {
  public:
    static std::shared_ptr<BitmapText> create(std::shared_ptr<const BitmapFont> font, std::string text);

    std::string typeName() const override { return "bitmapText"; }
    const std::shared_ptr<const BitmapFont>& font() const { return font_; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Extra units after every character; the space's width (the font's own unless set).
    double charSpacing() const { return charSpacing_; }
    void setCharSpacing(double units);
    double spaceWidth() const { return spaceWidth_ ? *spaceWidth_ : font_->spaceWidth(); }
    void setSpaceWidth(std::optional<double> units);
    TextAlign textFlow() const { return flow_; }
    void setTextFlow(TextAlign flow);
    std::size_t lineCount() const { return lines_.size(); }

    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& c) override { fill_ = c; }
    using DisplayObject::setFillColor;

    // The glyphs drawn, in local units: the character and where its cell goes.
    struct Placed {
        std::string character;
        const BitmapFont::Glyph* glyph;
        Bounds dest;
    };
    const std::vector<Placed>& placed() const { return placed_; }

  protected:
    BitmapText() = default;
    void drawSelf(Canvas& canvas, const DrawState& state) const override;

  private:
    void layout();

    std::shared_ptr<const BitmapFont> font_;
    std::string text_;
    double charSpacing_ = 0;
    std::optional<double> spaceWidth_;
    TextAlign flow_ = TextAlign::Center;
    Color fill_;
    std::vector<std::string> lines_;
    std::vector<Placed> placed_;
    double w_ = 0, h_ = 0;
};

}  // namespace platform::display
