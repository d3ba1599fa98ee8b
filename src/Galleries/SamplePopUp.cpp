#include "Galleries/SamplePopUp.hpp"

#include <memory>

#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXPopUp.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Galleries::SamplePopUp {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kImageSheet = "assets/WidgetGallery/Effects-sheet.png";
constexpr const char* kSheetInfo = "assets.WidgetGallery.Effects-sheet";

class SamplePopUpView : public platform::display::Group {
  public:
    void build(const TableRef& params) {
        auto style = vxlibrary::VXStyle::current();
        const double cx = vxlibrary::global("centerX").numberOr(160);
        const double cy = vxlibrary::global("centerY").numberOr(240);
        auto box = style->newImage(Value(
            Table::record({{"name", "popup_box"}, {"imageSheet", kImageSheet}, {"sheetInfo", kSheetInfo}})));
        box->setPosition(cx, cy);
        insert(box);
        auto title =
            platform::display::Text::create(params->get("title").stringOr("Pop-up"), "systemBold", 16);
        title->setFillColor(74, 42, 138);
        title->setPosition(cx, cy - 66);
        title->setName("popUpTitle");
        insert(title);
        auto text = platform::display::Text::create(params->get("text").stringOr(""), "system", 11);
        text->setFillColor(60, 50, 70);
        text->setPosition(cx, cy - 16);
        insert(text);
        auto close = style->newButton(Table::record(
            {{"style", Table::record({{"imageSheet", kImageSheet},
                                      {"sheetInfo", kSheetInfo},
                                      {"defaultImage", "button_notpressed"},
                                      {"overImage", "button_pressed"},
                                      {"fontSize", 12}})},
             {"label", "Close"},
             {"x", cx},
             {"y", cy + 56},
             {"onRelease", platform::makeFunction([](const platform::Values&) {
                  // Closed after the release has been handled, not inside the button's own event.
                  platform::Runtime::current().defer([] {
                      auto popUp = vxlibrary::require("vxlibrary.VXPopUp").asObjectOf<vxlibrary::VXPopUp>();
                      if (popUp) popUp->closePopUp();
                  });
                  return Value(true);
              })}}));
        close->setName("closePopUp");
        insert(close);
    }
};

}  // namespace

void registerModule(platform::ModuleRegistry& modules) {
    if (modules.hasFactory(kModulePath)) return;
    modules.registerFactory(kModulePath, [] {
        auto module = Table::make();
        module->set("new", platform::makeFunction([](const platform::Values& a) {
                        TableRef params = a.empty() ? nullptr : a.front().tableOr();
                        auto view = std::make_shared<SamplePopUpView>();
                        view->build(params ? params : Table::make());
                        view->setName("samplePopUp");
                        return Value(view);
                    }));
        return Value(module);
    });
}

}  // namespace Galleries::SamplePopUp
