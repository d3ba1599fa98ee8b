#include "vxlibrary/VXInterstitial/VXDummyInterstitial.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUI.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr double kCloseSide = 44;

}  // namespace

// Takes the advert down without calling onClosed and without a resume event; those belong to
// close().
VXDummyInterstitial::~VXDummyInterstitial() {
    keys_.reset();
    if (view_) view_->removeSelf();
}

void VXDummyInterstitial::init(const TableRef&, Callback onClicked, Callback onClosed) {
    onClicked_ = std::move(onClicked);
    onClosed_ = std::move(onClosed);
}

void VXDummyInterstitial::showInterstitial(const std::string&, InterstitialResult result) {
    if (!enabled_) return;
    // An advert still up is taken down first, which dispatches its resume event but does not call
    // onClosed.
    if (view_) close();
    auto& rt = platform::Runtime::current();
    const auto& area = rt.contentArea();
    const double left = area.screenOriginX(), top = area.screenOriginY();
    const double width = area.visibleWidth(), height = area.visibleHeight();
    // The handlers below are kept by objects this module owns through view_ and keys_. A shared
    // pointer in them would form a cycle and the module would never be destroyed.
    std::weak_ptr<VXDummyInterstitial> weak = weak_from_this();

    view_ = platform::display::Group::create();
    view_->setName("dummyInterstitial");
    auto backdrop = platform::display::Rect::create(left, top, width, height);
    backdrop->setFillColor(128, 128, 128);
    backdrop
        ->addEventListener("touch",
                           [weak](const TableRef& e) {
                               if ((*e)["phase"].stringOr("") == "ended")
                                   if (auto self = weak.lock()) self->tapped();
                               return true;
                           })
        .release();
    view_->insert(backdrop);
    auto words = platform::display::Text::create("Dummy Interstitial Ad", "", 40);
    words->setFillColor(0, 0, 0);
    words->setPosition(area.contentWidth / 2, area.contentHeight / 2);
    words->setRotation(-60);
    view_->insert(words);

    // The file name is joined on directly, so libAssetsFolder must end with a slash, as the
    // default does.
    TableRef config = global("configVX").tableOr();
    const std::string file =
        (config ? (*config)["libAssetsFolder"].stringOr("vxlibrary/VXAssets/") : "vxlibrary/VXAssets/") +
        kCloseButtonFile;
    auto button = VXUI::newButton(
        Table::record({{"defaultSrc", file},
                       {"overSrc", file},
                       {"defaultX", kCloseSide},
                       {"defaultY", kCloseSide},
                       {"overX", kCloseSide},
                       {"overY", kCloseSide},
                       {"id", "closeBtn"},
                       {"emboss", true},
                       {"onRelease", Value(platform::makeFunction([weak](const platform::Values&) {
                            if (auto self = weak.lock()) self->closeButton();
                            return Value(true);
                        }))}}));
    // The position is the button's centre: with left 0, top 0 and width 320 it lies at 298, 22,
    // and the 44-wide button touches both edges.
    button->setPosition(left + width - kCloseSide / 2, top + kCloseSide / 2);
    view_->insert(button);
    rt.stage().root()->insert(view_);

    keys_ = rt.input().setKeyReceiver([weak](std::string_view key, std::string_view phase) {
        auto self = weak.lock();
        // Once the advert is down the receiver reports the key as not handled; while it is up,
        // other keys and the back key's release are reported as handled too.
        if (!self || !self->view_) return false;
        if (key == platform::input::kBackKey && phase == "down") self->closeButton();
        return true;
    });
    // Told last and within the call, when the advert is already on the stage.
    if (result) result(true);
}

void VXDummyInterstitial::tapped() {
    auto& rt = platform::Runtime::current();
    rt.dispatchSystemEvent(platform::kApplicationSuspend);
    TableRef config = global("configVX").tableOr();
    const std::string site = config ? (*config)["makerSite"].stringOr("") : "";
    if (site.empty()) {
        platform::warn("VXDummyInterstitial", "showInterstitial", "no maker site set; nothing opened");
    } else {
        rt.services().links().openUrl(site);
    }
    // Copies: the handlers may drop this module's last holder.
    auto clicked = onClicked_;
    // Keeps the object alive through close(), which still uses its fields after the handler has
    // run.
    auto self = shared_from_this();
    if (clicked) clicked();
    close();
}

// The handler runs while the group is still on the stage; the resume event follows it.
void VXDummyInterstitial::closeButton() {
    auto closed = onClosed_;
    auto self = shared_from_this();
    if (closed) closed();
    close();
}

void VXDummyInterstitial::close() {
    if (!view_) return;
    keys_.reset();
    // view_ is emptied before the event goes out, so a listener that leads back here finds nothing
    // to close and the advert gives one resume event.
    auto view = std::exchange(view_, nullptr);
    view->removeSelf();
    platform::Runtime::current().dispatchSystemEvent(platform::kApplicationResume);
}

}  // namespace vxlibrary
