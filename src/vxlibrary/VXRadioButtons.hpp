#pragma once

// A group of two-state buttons of which at most one is selected: selecting one deselects the
// others, and a tap on the selected button leaves it selected. Published as the global
// VXRadioButtons.
//
// new params (completed in place): buttonsParams (one element a button: a list of two newButton
// param records of VXStyle, the selected look first, then the normal look), buttonOffset {x 100,
// y 0}, onSelectButton and onDeselectButton (optional functions (button, index)), initialIndex 1.
// The caller's button params are changed in place: each onRelease is wrapped so that a release
// first selects (or tries to deselect) the button and then runs the caller's own onRelease.
//
// A button is given by its index (from 1; a number is always an index) or as the button itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXStateButton.hpp"

namespace vxlibrary {

class RadioButtons : public platform::display::Group {
  public:
    const std::vector<std::shared_ptr<StateButton>>& buttons() const { return buttons_; }
    const platform::Value& onSelectButton() const { return onSelect_; }
    const platform::Value& onDeselectButton() const { return onDeselect_; }

    // Deselects every button by force, selects this one, then calls onSelectButton.
    void selectButton(const platform::Value& buttonOrIndex);
    // Nothing for a button showing the normal look; without force, nothing when fewer than two
    // are selected.
    void deselectButton(const platform::Value& buttonOrIndex, bool force = false);
    void deselectAllButtons();
    std::size_t selectedButtonsCount() const;

  protected:
    RadioButtons() = default;
    friend class VXRadioButtons;

  private:
    // The index from 1; raises for anything that names no button.
    std::size_t indexOf(const platform::Value& buttonOrIndex, const char* operation) const;

    std::vector<std::shared_ptr<StateButton>> buttons_;
    platform::Value onSelect_, onDeselect_;
};

class VXRadioButtons : public platform::Object {
  public:
    static std::shared_ptr<VXRadioButtons> load();
    std::string typeName() const override { return "VXRadioButtons"; }
    // Needs VXStyle loaded.
    static std::shared_ptr<RadioButtons> newRadioButtons(const platform::TableRef& params);
};

}  // namespace vxlibrary
