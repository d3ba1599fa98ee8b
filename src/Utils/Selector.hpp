#pragma once

// The arrow selector: a left and a right arrow around a slot that shows one entry of a list at a
// time; the arrows step through the list and wrap around. Indexes count from 1. The shown entry
// goes into the selector or into the insertion group; an entry replaced is hidden, not removed.
//
// The arrows are styled buttons and their release plays kSFXButton1. The style sheet and the sound
// service are reached through the two operations in the params (newButton, playSound); left
// empty, they are the published VXStyle's newButton and VXAudio's playSound.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace Utils {

class Selector : public platform::display::Group {
    struct Private {
        explicit Private() = default;
    };

  public:
    // A styled button of the style and what its release does.
    using ButtonFactory = std::function<platform::display::DisplayObjectRef(const platform::Value& style,
                                                                            std::function<void()> onRelease)>;
    using SoundPlayer = std::function<void(const platform::Value& soundKey)>;
    using ItemListener = std::function<void(const platform::Value& entry, int index)>;

    struct Params {
        double width = 0;  // of the slot between the arrows
        platform::Value leftButtonStyle, rightButtonStyle;
        std::function<int()> rangeOfItems;                         // the number of entries
        std::function<platform::Value(int index)> getItemOfIndex;  // as a rule a display object
        std::function<std::pair<double, double>(int index)> getItemOffsetOfIndex;  // absent: 0, 0
        ItemListener onShowItemOfIndex;  // told before the entry is placed
        ItemListener onHideItemOfIndex;
        // Held weakly. Absent: the selector itself.
        std::shared_ptr<platform::display::Group> insertionGroup;
        int startingIndex = 1;
        ButtonFactory newButton;  // empty: VXStyle's newButton
        SoundPlayer playSound;    // empty: VXAudio's playSound
    };

    explicit Selector(Private) {}

    // Builds the arrows and shows startingIndex. rangeOfItems and getItemOfIndex are required, and
    // newButton and playSound when the style sheet and the sound service are not loaded.
    static std::shared_ptr<Selector> create(Params params);

    // Hides and reports the current entry, then shows the entry of the index when there is one;
    // an index outside 1 to the number of entries shows nothing and keeps currentIndex.
    void setIndex(int index);
    void setButtonsVisible(bool visible);

    double width() const { return width_; }

    platform::display::DisplayObjectRef leftButton, rightButton;
    int currentIndex = 1;
    // The shown entry, or nil. A caller may clear it (a new index then neither hides nor reports
    // the entry) and set it again.
    platform::Value currentItem;

  private:
    void step(int direction);

    double width_ = 0;
    std::function<int()> rangeOfItems_;
    std::function<platform::Value(int)> getItemOfIndex_;
    std::function<std::pair<double, double>(int)> getItemOffsetOfIndex_;
    ItemListener onShowItemOfIndex_, onHideItemOfIndex_;
    std::weak_ptr<platform::display::Group> insertionGroup_;
    bool hasInsertionGroup_ = false;
    SoundPlayer playSound_;
};

}  // namespace Utils
