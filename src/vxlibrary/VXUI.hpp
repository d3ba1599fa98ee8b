#pragma once

// The library's older display factories: image buttons with an optional text, text labels,
// paragraphs cut by length, full-screen images picked by device family, and two font functions.
// Loading it adds newButton, newLabel, newParagraph and newImageAllRect to the platform's display
// factory (Stage::factory) and publishes the module (class Module) as the global VXUI.
//
// On a high-resolution screen (more than one pixel per content unit) texts are made at twice their
// size and shown at scale 0.5.

#include <memory>
#include <optional>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/BitmapText.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"

namespace vxlibrary::VXUI {

using platform::TableRef;
using platform::Value;

// Params: defaultSrc (a display object, or an image file shown at defaultX x defaultY; required),
// overSrc (overX x overY), overAlpha, overScale, text, font ("systemBold"), size (20), textColor
// {255, 255, 255, 255}, offsetX, offsetY, emboss, isBitmapFont, fontScale, onPress, onRelease,
// onEvent (function values), x, y, id. Children: default image, pressed image, and with a text the
// emboss copies (highlight, shadow) and the text.
class ImageButton : public platform::display::Group {
  public:
    // A bitmap-font button (isBitmapFont) gives its existing bitmap text the new text.
    void setText(const std::string& text);
    void setPressed(bool pressed);
    void setSelected(bool selected);

    // The text; null for a bitmap-font button, whose text is getBitmapText().
    const std::shared_ptr<platform::display::Text>& text() const { return text_; }
    const std::shared_ptr<platform::display::BitmapText>& getBitmapText() const { return bitmapText_; }
    const std::shared_ptr<platform::display::Text>& highlight() const { return highlight_; }
    const std::shared_ptr<platform::display::Text>& shadow() const { return shadow_; }
    const platform::display::DisplayObjectRef& defaultImage() const { return default_; }
    const platform::display::DisplayObjectRef& overImage() const { return over_; }

    // An inactive button lets touches pass.
    bool isActive = true;
    bool isSelected() const { return selected_; }
    bool isPressed() const { return pressed_; }
    bool isFocus() const { return focus_.has_value(); }
    std::optional<int> touchId() const { return focus_; }
    const Value& buttonId() const { return id_; }

  protected:
    ImageButton() = default;
    friend std::shared_ptr<ImageButton> newButton(TableRef params);

  private:
    bool onTouch(const TableRef& event);
    Value call(const platform::FunctionRef& handler, const TableRef& argument) const;
    TableRef relativeEvent(const char* phase, double x, double y);

    TableRef params_;
    platform::display::DisplayObjectRef default_, over_;
    std::shared_ptr<platform::display::Text> text_, highlight_, shadow_;
    std::shared_ptr<platform::display::BitmapText> bitmapText_;
    Value id_;
    platform::FunctionRef onPress_, onRelease_, onEvent_;
    bool selected_ = false;
    bool pressed_ = false;
    std::optional<int> focus_;
    platform::Subscription touchListener_;
};

// Params: bounds {left, top, width, height}, text, font ("systemBold"), size (20), textColor,
// align ("center", "left", "right"), shadow, shadowOffSetY (1).
class Label : public platform::display::Group {
  public:
    void setText(const std::string& text);
    // A component that is missing or not a number counts as 255; the text (not the shadow) takes it.
    void setTextColor(const Value& r, const Value& g, const Value& b, const Value& a = {});

    const std::shared_ptr<platform::display::Text>& text() const { return text_; }
    const std::shared_ptr<platform::display::Text>& shadow() const { return shadow_; }

  protected:
    Label() = default;
    friend std::shared_ptr<Label> newLabel(TableRef params);

  private:
    void place();

    std::shared_ptr<platform::display::Text> text_, shadow_;
    double left_ = 0, top_ = 0, width_ = 0;
    std::string align_ = "center";
};

class Paragraph : public platform::display::Group {
  public:
    const std::string& text() const { return text_; }

  protected:
    Paragraph() = default;
    friend std::shared_ptr<Paragraph> newParagraph(const std::string&, std::size_t, const Value&);

  private:
    std::string text_;
};

// Raises "ERROR : VXUI : newButton - defaultSrc is required" without a default image.
std::shared_ptr<ImageButton> newButton(TableRef params);
// Without bounds an empty label; with bounds it needs its text.
std::shared_ptr<Label> newLabel(TableRef params);
// sizeOrParams: a size, or {size, font, align ("left"; "right"; "center", "centered", "middle"),
// lineHeight (1), color (else textColor, else white; written back as color)}.
std::shared_ptr<Paragraph> newParagraph(const std::string& text, std::size_t maxChars,
                                        const Value& sizeOrParams);
// The file picked by device family (Android "_960x540.", iPad "_1024x768.", else width x height),
// centred on the screen, inserted into parent when one is given.
platform::display::DisplayObjectRef newImageAllRect(const platform::display::GroupRef& parent,
                                                    const std::string& file, double width, double height);
void registerGlobalFont(const Value& font, const std::string& name);
// A bitmap text (platform/display/BitmapText.hpp) in the bitmap font `fontName` at (x, y) showing
// `text`, its origin and text flow centred. The font's entry in the global configTextCandy (when
// there is one) gives charSpacing and spaceWidth, or charSpacing2x and spaceWidth2x on a
// high-resolution screen, where the font is made at twice its size and shown at scale 0.5.
// Raises "ERROR : VXUI : createTextCandy - no bitmap font %s (REASON)".
std::shared_ptr<platform::display::BitmapText> createTextCandy(const TableRef& params);

// The published module: the operations above.
class Module : public platform::Object {
  public:
    std::string typeName() const override { return "VXUI"; }
    std::shared_ptr<ImageButton> newButton(TableRef params) const {
        return VXUI::newButton(std::move(params));
    }
    std::shared_ptr<Label> newLabel(TableRef params) const { return VXUI::newLabel(std::move(params)); }
    std::shared_ptr<Paragraph> newParagraph(const std::string& text, std::size_t maxChars,
                                            const Value& sizeOrParams) const {
        return VXUI::newParagraph(text, maxChars, sizeOrParams);
    }
    platform::display::DisplayObjectRef newImageAllRect(const platform::display::GroupRef& parent,
                                                        const std::string& file, double width,
                                                        double height) const {
        return VXUI::newImageAllRect(parent, file, width, height);
    }
    void registerGlobalFont(const Value& font, const std::string& name) const {
        VXUI::registerGlobalFont(font, name);
    }
    std::shared_ptr<platform::display::BitmapText> createTextCandy(const TableRef& params) const {
        return VXUI::createTextCandy(params);
    }
};

// The module's load-time code: adds the four factories to the display factory and publishes the
// global VXUI (a second load gives the module published).
Value load();

}  // namespace vxlibrary::VXUI
