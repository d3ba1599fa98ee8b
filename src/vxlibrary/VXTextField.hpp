#pragma once

// An editable line of text in the game's fonts. While it is not edited it shows its text as
// word-wrapped lines over a background rectangle (its text area, in the given group); a touch on its
// touch area opens an in-game text box with the keyboard in its place, and every change typed there is
// taken over at once, cut to the field's maximum length and told to its callback. While editing, the
// field takes every touch of the screen, so a touch anywhere only ends the editing.
//
// The field is a plain record, not a display object: what it shows lives in its group. It holds the
// text box it opens; dropping the field closes the box and takes its touch area off the display.
//
// The text is UTF-8 throughout, and the maximum length counts characters: a cut never splits one.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Font.hpp"
#include "platform/display/Geometry.hpp"

namespace platform::display {
class Group;
class Rect;
}  // namespace platform::display

namespace platform::popups {
class TextInput;
}

namespace vxlibrary {

// A new group with the text's word-wrapped lines, 1.3 x size apart, over a background rectangle of
// width x (2 x size) centred on the group's origin; a text of one line lies centred on the origin, and
// the second line of a longer one lies on it. Lines break between words (a word runs up to the next
// white space or "-" and keeps what follows it); a word wider than the width stands on a line of its
// own. No width: the screen's content width. size <= 0 or not finite: 12. The colour's alpha is not
// used; the background's is.
std::shared_ptr<platform::display::Group> autoWrappedText(
    std::string_view text, const std::string& font = "", double size = 12,
    const platform::display::Color& color = platform::display::Color::rgba(255, 255, 255),
    std::optional<double> width = std::nullopt,
    platform::display::TextAlign align = platform::display::TextAlign::Center,
    const platform::display::Color& backgroundColor = platform::display::Color::rgba(0, 0, 0, 0));

// The lines autoWrappedText shows: measure gives the width of a single-line text.
std::vector<std::string> wrappedLines(std::string_view text, double width,
                                      const std::function<double(const std::string&)>& measure);

class VXTextField : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    using Callback = std::function<void(const std::string& text)>;

    struct Params {
        double x = 0, y = 0;  // the centre of the field in group
        std::shared_ptr<platform::display::Group> group;
        std::string font;  // "" the system font
        double size = 12;
        double width = 100;
        platform::display::TextAlign align = platform::display::TextAlign::Center;
        platform::display::Color color = platform::display::Color::rgba(255, 255, 255);
        platform::display::Color backgroundColor = platform::display::Color::rgba(0, 0, 0, 0);
        std::optional<std::size_t> maxLength;  // characters; none: unlimited
        std::string text;
        Callback callback;

        // The table form: the same keys; align "left", "center" or "right"; color and backgroundColor
        // lists {r, g, b[, a]} (a missing background alpha is 255); maxLength a number >= 0; callback
        // a function given the text; group a display group.
        static Params fromTable(const platform::TableRef& params);
    };

    VXTextField(Private, Params params);
    ~VXTextField() override;

    // Publishes the global function autoWrappedText (text, font, size, color, width, align,
    // backgroundColor); the module is {new = fn(params) -> field, autoWrappedText = fn}.
    static platform::Value load();

    // Makes the field and shows it.
    static std::shared_ptr<VXTextField> create(Params params);
    static std::shared_ptr<VXTextField> create(const platform::TableRef& params);

    std::string typeName() const override { return "VXTextField"; }

    // Rebuilds the text area from the text.
    void updateText();
    // Opens the text box over the text area and gives it the keyboard.
    void addEditableTextField();
    // Closes the text box and shows the text area.
    void removeEditableTextField();
    // The text box's "userInput" events.
    void handlerFunction(const platform::TableRef& event);
    // Takes everything off the display and closes the text box; the field is done.
    void remove();

    double x() const { return x_; }
    double y() const { return y_; }
    const std::shared_ptr<platform::display::Group>& group() const { return group_; }
    const std::string& font() const { return font_; }
    double size() const { return size_; }
    double width() const { return width_; }
    platform::display::TextAlign align() const { return align_; }
    const platform::display::Color& color() const { return color_; }
    const platform::display::Color& backgroundColor() const { return backgroundColor_; }
    std::optional<std::size_t> maxLength() const { return maxLength_; }
    const std::string& text() const { return text_; }
    const std::shared_ptr<platform::display::Group>& textArea() const { return textArea_; }
    const std::shared_ptr<platform::display::Rect>& touchArea() const { return touchArea_; }
    const std::shared_ptr<platform::popups::TextInput>& nativeTextField() const { return nativeTextField_; }
    bool isEditing() const { return isEditing_; }

  private:
    void build();
    bool onTouch(const platform::TableRef& event);
    void endEditing();
    void releaseTouchFocus();
    void clearKeyboardFocus();
    void shieldTap();
    void dropShield();

    double x_, y_;
    std::shared_ptr<platform::display::Group> group_;
    std::string font_;
    double size_, width_;
    platform::display::TextAlign align_;
    platform::display::Color color_, backgroundColor_;
    std::optional<std::size_t> maxLength_;
    std::string text_;
    Callback callback_;

    std::shared_ptr<platform::display::Group> textArea_;
    std::shared_ptr<platform::display::Rect> touchArea_;
    std::shared_ptr<platform::popups::TextInput> nativeTextField_;
    bool isEditing_ = false;
    bool removed_ = false;

    std::vector<platform::Subscription> touches_;
    // The touch that ended the editing: the rest of it, and its tap, reach nothing else.
    std::optional<int> closingTouch_;
    std::shared_ptr<platform::display::Rect> shield_;
    std::vector<platform::Subscription> shieldListeners_;
};

}  // namespace vxlibrary
