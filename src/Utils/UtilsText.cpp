/*
 * Shows a multi-line text as a group of separate text objects, one for each line. setText splits
 * the string and hands each piece to setLineText, which reuses a line object or has addLine make
 * one; spare lines are blanked and hidden, so a later, longer text can reuse them.
 */
#include "Utils/UtilsText.hpp"

#include "Utils/Utils.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Utils::UtilsText {

using platform::Table;
using platform::Value;

namespace {
struct MakeLineSpacedText : LineSpacedText {};
}  // namespace

std::shared_ptr<vxlibrary::VXText::StyledText> LineSpacedText::addLine() {
    const std::size_t n = lines_.size() + 1;
    // Every line is made from the same params record, so all share its style and placing.
    auto line = vxlibrary::VXStyle::current()->newText(params_);
    line->setY(params_->get("lineSpacing").numberOr(20) * static_cast<double>(n - 1));
    insert(line);
    lines_.push_back(line);
    return line;
}

void LineSpacedText::setLineText(std::size_t number, const std::string& text) {
    // A number past the end adds just the next line, so lines are to be filled in rising order, as
    // setText does.
    auto line = number >= 1 && number <= lines_.size() ? lines_[number - 1] : addLine();
    line->setText(text);
    line->setVisible(true);
}

void LineSpacedText::clearLine(std::size_t number) {
    if (number < 1 || number > lines_.size()) return;
    lines_[number - 1]->setText("");
    lines_[number - 1]->setVisible(false);
}

void LineSpacedText::setText(const std::string& text) {
    const auto pieces = splitStringInLines(text);
    std::size_t n = 0;
    for (const auto& piece : pieces) {
        if (piece.empty()) continue;
        setLineText(++n, piece);
    }
    for (std::size_t k = n + 1; k <= lines_.size(); ++k) clearLine(k);
}

std::shared_ptr<LineSpacedText> newLineSpacedText(platform::TableRef params) {
    auto p = vxlibrary::VXTable::insertDefaultKeys(params ? params : Table::make(),
                                                   Table::record({{"lineSpacing", 20}}));
    auto out = std::make_shared<MakeLineSpacedText>();
    // Set before setText runs, since addLine reads params_ to build a line.
    out->params_ = p;
    Value label = p->get("label");
    if (!label.isNil()) out->setText(label.toString());
    return out;
}

}  // namespace Utils::UtilsText
