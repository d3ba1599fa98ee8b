#pragma once

// A text in a font at a size in content units, centred on its local origin. Its fill colour is the
// text colour (white by default). With a wrap width the text breaks into lines no wider than that
// and the object is that wide, its lines aligned within it; otherwise it is as wide as its
// longest line. Lines also break at "\n".

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Font.hpp"

namespace platform::display {

class Text : public DisplayObject {
  public:
    // font: a name for fonts::resolve ("" is the default font).
    static std::shared_ptr<Text> create(std::string text, std::string font = "", double size = 14);
    // The same with a wrap width and an alignment, laid out once.
    static std::shared_ptr<Text> create(std::string text, std::string font, double size, double wrapWidth,
                                        TextAlign align);

    // Opens ahead, on worker threads, the faces texts in this font and size will be laid out and
    // drawn in (the current stage's pixel scale), for texts that come soon (fonts::openAhead).
    static void openFacesAhead(std::string_view font, double size);

    std::string typeName() const override { return "text"; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    double size() const { return size_; }
    void setSize(double size);
    double wrapWidth() const { return wrapWidth_; }
    // 0 for none.
    void setWrapWidth(double width);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign align);

    Bounds localBounds() const override;
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& c) override { fill_ = c; }
    using DisplayObject::setFillColor;
    // Adds "size" (writable); "width" and "height" follow the text and are read only.
    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

  protected:
    Text() = default;
    void drawSelf(Canvas& canvas, const DrawState& state) const override;

  private:
    void layout();
    std::shared_ptr<const Bitmap> rasterAt(double scale) const;

    std::string text_;
    std::string font_;
    std::filesystem::path fontFile_;
    double size_ = 14;
    double wrapWidth_ = 0;
    TextAlign align_ = TextAlign::Center;
    Color fill_;
    double w_ = 0, h_ = 0;
    // The text at 1 pixel per unit (it gives the size), and at the last other scale drawn.
    std::shared_ptr<const Bitmap> base_;
    mutable std::shared_ptr<const Bitmap> scaled_;
    mutable double scaledAt_ = 0;
};

}  // namespace platform::display
