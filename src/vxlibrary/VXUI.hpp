#pragma once

// The library's older display factories: image buttons with an optional text, text labels,
// paragraphs cut by length, full-screen images picked by device family, and two font functions.
// Published as the global VXUI.
//
// On a high-resolution screen (more than one pixel per content unit) texts are made at twice their
// size and shown at scale 0.5.

#include <memory>
#include <optional>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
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
    void setText(const std::string& text);
    void setPressed(bool pressed);
    void setSelected(bool selected);

    const std::shared_ptr<platform::display::Text>& text() const { return text_; }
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
// No bitmap-font library comes with the platform: raises "ERROR : VXUI : createTextCandy - no
// bitmap-font library on this platform".
[[noreturn]] void createTextCandy(const TableRef& params);

// The module's load-time code: publishes the global VXUI.
Value load();

}  // namespace vxlibrary::VXUI
