/*
 * Registers a module factory whose product is a table with one function, `new`. That function
 * makes a fresh view, fills it from the params table and returns it, so putting it on screen is
 * left to the caller. The way back runs through the close button, which defers a call to
 * closePopUp on the VXPopUp object and does not remove the view itself.
 */
#include "Galleries/SamplePopUp.hpp"

#include <memory>

#include "platform/ModuleRegistry.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"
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
    void build(const ::Game::ContextRef& context, const TableRef& params) {
        auto style = context->style();
        // 160 and 240 stand in when a constant is not a number. Everything in the view is placed
        // from this one point, the title 66 units above it and the button 56 below.
        const double cx = context->constant("centerX").numberOr(160);
        const double cy = context->constant("centerY").numberOr(240);
        auto box = style->newImage({.name = "popup_box", .imageSheet = kImageSheet, .sheetInfo = kSheetInfo});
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
        auto close = style->newButton(
            {.style = Table::record({{"imageSheet", kImageSheet},
                                     {"sheetInfo", kSheetInfo},
                                     {"defaultImage", "button_notpressed"},
                                     {"overImage", "button_pressed"},
                                     {"fontSize", 12}}),
             .label = "Close",
             .x = cx,
             .y = cy + 56,
             .onRelease = platform::makeFunction([kept = std::weak_ptr<::Game::Context>(context)](
                                                     const platform::Values&) {
                 // The handler holds the context weakly, so a button does not prolong its life.
                 // Once the context is gone there is nothing to defer to, and the release just
                 // returns true.
                 auto context = kept.lock();
                 if (!context) return Value(true);
                 // Closed after the release has been handled, not inside the button's own event.
                 context->defer([] {
                     // Looked up when the deferred call runs, not when the view is built; without
                     // a VXPopUp object nothing is closed.
                     auto popUp = vxlibrary::require("vxlibrary.VXPopUp").asObjectOf<vxlibrary::VXPopUp>();
                     if (popUp) popUp->closePopUp();
                 });
                 return Value(true);
             })});
        close->setName("closePopUp");
        insert(close);
    }
};

}  // namespace

void registerModule(const ::Game::ContextRef& context) {
    auto& modules = context->modules();
    // An existing factory stays in place, together with the context it captured.
    if (modules.hasFactory(kModulePath)) return;
    modules.registerFactory(kModulePath, [context] {
        auto module = Table::make();
        module->set("new", platform::makeFunction([context](const platform::Values& a) {
                        // With no argument, or a first one that is not a table, build gets an
                        // empty table and its defaults apply: the title "Pop-up" and an empty
                        // text.
                        TableRef params = a.empty() ? nullptr : a.front().tableOr();
                        auto view = std::make_shared<SamplePopUpView>();
                        view->build(context, params ? params : Table::make());
                        view->setName("samplePopUp");
                        return Value(view);
                    }));
        return Value(module);
    });
}

}  // namespace Galleries::SamplePopUp
