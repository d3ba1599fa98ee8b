#pragma once

// A text of several lines drawn as one styled text per line at a fixed spacing.

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXText.hpp"

namespace Utils::UtilsText {

class LineSpacedText : public platform::display::Group {
  public:
    // Line n is lines()[n - 1]; lines are never removed, the surplus ones are empty and hidden.
    const std::vector<std::shared_ptr<vxlibrary::VXText::StyledText>>& lines() const { return lines_; }

    // Appends a line made by the style sheet's newText from the params, lineSpacing x (n - 1) down.
    std::shared_ptr<vxlibrary::VXText::StyledText> addLine();
    // The line of that number, or a line appended when there is none, gets the text and shows.
    void setLineText(std::size_t number, const std::string& text);
    // The line, when there is one, gets the empty text and hides.
    void clearLine(std::size_t number);
    // The text's non-empty lines go to lines 1, 2 ...; the lines after them are cleared.
    void setText(const std::string& text);

  protected:
    LineSpacedText() = default;
    friend std::shared_ptr<LineSpacedText> newLineSpacedText(platform::TableRef params);

  private:
    platform::TableRef params_;
    std::vector<std::shared_ptr<vxlibrary::VXText::StyledText>> lines_;
};

// The params of VXStyle's newText (label is the whole text) and lineSpacing (20), completed in place.
std::shared_ptr<LineSpacedText> newLineSpacedText(platform::TableRef params);

}  // namespace Utils::UtilsText
