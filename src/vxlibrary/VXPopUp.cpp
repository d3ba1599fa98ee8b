/*
 * Shows one pop-up at a time in front of a half-transparent sheet. openPopUp loads a module by
 * path, has its "new" function build the view and puts sheet and view into one group on the stage.
 * closePopUp takes them down; openPopUp also uses it to replace an open pop-up and to back out
 * when no view was made.
 */
#include "vxlibrary/VXPopUp.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXRequire.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

std::shared_ptr<VXPopUp> VXPopUp::load() {
    return std::make_shared<VXPopUp>();
}

void VXPopUp::openPopUp(const std::string& modulePath, const TableRef& params) {
    if (isOpen()) closePopUp();
    auto& rt = platform::Runtime::current();
    // Loaded before anything goes on the stage, so a load that throws leaves no sheet behind.
    const Value module = vxlibrary::require(modulePath);

    group_ = platform::display::Group::create();
    group_->setName("popUp");
    rt.stage().root()->insert(group_);
    const auto& area = rt.contentArea();
    const double w = global("screenWidth").numberOr(area.contentWidth);
    const double h = global("screenHeight").numberOr(area.contentHeight);
    const double cx = global("centerX").numberOr(area.contentWidth / 2);
    const double cy = global("centerY").numberOr(area.contentHeight / 2);
    auto layer = platform::display::Rect::create(cx - w / 2, cy - h / 2, w, h);
    layer->setName("popUpLayer");
    layer->setFillColor(255, 255, 255);
    layer->setAlpha(0.5);
    touch_ = layer->addEventListener("touch", [](const TableRef&) { return true; });
    tap_ = layer->addEventListener("tap", [](const TableRef&) { return true; });
    layer_ = layer;
    group_->insert(layer_);

    Value made;
    TableRef table = module.tableOr();
    if (table && table->get("new").isFunction()) {
        auto out = (*table->get("new").asFunction())({params ? Value(params) : Value()});
        if (!out.empty()) made = out.front();
    }
    // A module without "new", an empty result and a value that is no display object all end up
    // here as a null view.
    auto view = made.asObjectOf<platform::display::DisplayObject>();
    if (!view) {
        platform::log::print("Module " + modulePath + " must return a table object");
        closePopUp();
        return;
    }
    view_ = view;
    group_->insert(view_);
}

void VXPopUp::closePopUp(const std::function<void()>& onClosed) {
    // Taken out first, so that a clean that closes again finds nothing open.
    auto view = std::move(view_);
    auto layer = std::move(layer_);
    auto group = std::move(group_);
    view_.reset();
    layer_.reset();
    group_.reset();
    if (view) {
        // clean runs while the view is still in its group; a view that is no PopUpView is just
        // removed.
        if (auto* cleanable = dynamic_cast<PopUpView*>(view.get())) cleanable->clean();
        view->removeSelf();
    }
    touch_.reset();
    tap_.reset();
    if (layer) layer->removeSelf();
    if (group) group->removeSelf();
    // Runs last, even when nothing was open; the members are already empty, so it can open the
    // next pop-up.
    if (onClosed) onClosed();
}

}  // namespace vxlibrary
