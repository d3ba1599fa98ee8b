#pragma once

// A tab bar: a row of two-state buttons, one per tab, above a content view showing what the
// content callback gives for the chosen tab. Published as the global VXTabView.
//
// new params (completed in place): buttons (tab params: label, defaultStyle, selectedStyle of the
// style sheet's buttons, sound: an optional sound key), buttonOffset {x 0, y 0} (added after each
// tab), buttonViewParams {x 0, y 0, zIndex 2, backgroundImage}, contentViewParams {x 0, y 0,
// zIndex 1, backgroundImage}, initialContentIndex 1, contentCallback (function(tab index) ->
// display object or nothing; none by default), ignoreReferencePoint false.
//
// A tab's state button has state false (normal, with the release action) and state true
// (selected, no action): a tap on the selected tab changes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXStateButton.hpp"

namespace vxlibrary {

class TabView : public platform::display::Group {
  public:
    const platform::display::GroupRef& contentView() const { return contentView_; }
    const platform::display::GroupRef& buttonView() const { return buttonView_; }
    const std::vector<std::shared_ptr<StateButton>>& buttons() const { return buttons_; }
    const platform::Value& contentCallback() const { return contentCallback_; }
    bool ignoreReferencePoint() const { return ignoreReferencePoint_; }

    // Asks the callback for tab index's content; with one, the tab shows selected and the content
    // replaces the current one.
    void setContentIndex(std::int64_t index);
    void selectButton(std::int64_t index);
    // Every tab i shows state (i == index); the selected one comes to the front.
    void deselectAllButtons(std::int64_t index);
    void insertTabViewContent(const platform::display::DisplayObjectRef& content);
    void removeTabViewContent();
    const platform::display::DisplayObjectRef& getContent() const { return content_; }

  protected:
    TabView() = default;
    friend class VXTabView;

  private:
    platform::display::GroupRef contentView_, buttonView_;
    std::vector<std::shared_ptr<StateButton>> buttons_;
    platform::Value contentCallback_;
    bool ignoreReferencePoint_ = false;
    platform::display::DisplayObjectRef content_;
};

class VXTabView : public platform::Object {
  public:
    static std::shared_ptr<VXTabView> load();
    std::string typeName() const override { return "VXTabView"; }
    // Needs VXStyle (and VXAudio for tab sounds) loaded.
    static std::shared_ptr<TabView> newTabView(const platform::TableRef& params);
};

}  // namespace vxlibrary
