#pragma once

// A text box drawn in the game in place of the phone's native multi-line one: a box at a place on
// the screen, above the display objects, showing its text wrapped to its width. It takes typed text
// while it holds the keyboard focus (Popups::setKeyboardFocus; a touch on the box takes it too).
//
// Its listener is told {name = "userInput", phase, target = the box} with phase:
//   "began"      it took the keyboard focus
//   "editing"    its text changed by typing or deleting; also `text`, `oldText`, `newCharacters`
//                (what was typed, "" for a deletion)
//   "submitted"  the submit key ("enter")
//   "ended"      it lost the keyboard focus
// The text is always whole UTF-8: invalid bytes are dropped, and a deletion takes one whole
// character. Setting the text from code reports nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Font.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/Group.hpp"

namespace platform::display {
class Text;
class Rect;
}  // namespace platform::display

namespace platform::popups {

class Popups;

class TextInput final : public Object {
  public:
    using Listener = std::function<void(const TableRef& event)>;

    // A box with its top-left corner at (left, top), in content units, shown above everything.
    static std::shared_ptr<TextInput> create(Popups& popups, double left, double top, double width,
                                             double height);
    ~TextInput() override;
    std::string typeName() const override { return "textBox"; }

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void setTextColor(const display::Color& colour);
    void setFont(std::string font, double size);
    void setAlign(display::TextAlign align);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    void setHasBackground(bool on);
    // The centre of the box.
    double x() const;
    double y() const;
    void setPosition(double x, double y);
    double width() const { return width_; }
    double height() const { return height_; }

    void setListener(Listener listener) { listener_ = std::move(listener); }
    bool hasFocus() const { return focused_; }

    // What the keyboard does to a focused, editable box; each reports "editing" when the text changed.
    void type(std::string_view typed);
    void deleteBackward();
    // Reports "submitted" (a focused box).
    void submit();

    // Takes the box off the screen; it gives up the keyboard focus first.
    void removeSelf();
    bool isRemoved() const { return removed_; }
    const display::GroupRef& view() const { return view_; }

  private:
    friend class Popups;
    TextInput() = default;
    void build(double left, double top, double width, double height);
    void refresh();
    void report(const std::string& phase, const TableRef& event = nullptr);
    void setFocused(bool on);  // Popups moves the focus

    // Set by Popups: take the keyboard focus; give it up (nullptr: the focused box is going).
    std::function<void(const std::shared_ptr<TextInput>&)> requestFocus_;
    std::function<void(const std::shared_ptr<TextInput>&)> releaseFocus_;
    std::string text_;
    std::string font_;
    double size_ = 14;
    double width_ = 0, height_ = 0;
    display::Color colour_ = display::Color::rgba(0, 0, 0);
    display::TextAlign align_ = display::TextAlign::Left;
    bool editable_ = true;
    bool background_ = true;
    bool focused_ = false;
    bool removed_ = false;
    Listener listener_;
    display::GroupRef view_;
    std::shared_ptr<display::Rect> frame_;
    std::shared_ptr<display::Text> shown_;
    std::vector<Subscription> touches_;
};

using TextInputRef = std::shared_ptr<TextInput>;

}  // namespace platform::popups
