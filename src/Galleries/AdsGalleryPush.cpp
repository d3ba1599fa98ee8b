/*
 * Joins one page to three services: a notification button posts the box's text to the push
 * service, the probe answers through two callbacks, and the list of opened links is read each
 * frame for a new entry. The page is published as a global while it shows, and its callbacks hold
 * it weakly, so closing means removing its display objects and clearing that global. build() makes
 * the text lines before it starts the probe and the frame listener, which write to them.
 */
#include "Galleries/AdsGalleryPush.hpp"

#include <string>

#include "Galleries/WidgetGallery.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/popups/TextInput.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/services/Services.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXInternet.hpp"
#include "vxlibrary/VXPush.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXWebPopup.hpp"

namespace Galleries {

using platform::TableRef;
using platform::Value;
using platform::display::Text;

namespace {

// The name the page is published under; close() publishes an empty value there to let the page go.
constexpr const char* kGlobal = "adsGalleryPush";
constexpr const char* kPageFile = "adsGalleryPush.html";
// Where the web pop-up (or the simulator's placeholder) lies: below the buttons, above "Back".
constexpr double kPopupLeft = 20, kPopupTop = 318, kPopupWidth = 280, kPopupHeight = 96;

class PushPage : public platform::Object, public ::Game::WithContext {
  public:
    explicit PushPage(::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "adsGalleryPush"; }

    void build() {
        root_ = newGalleryPage(context(), "adsGalleryPush", 228, 238, 236);
        line("Push and probe", 30, 16);
        internet_ = line("Internet: waiting for the probe", 66, 12);
        line("Notification text:", 104, 11);
        // The text box is not inserted into root_, so close() has to remove it separately.
        box_ = platform::popups::TextInput::create(context().popups(), 20, 116, 280, 56);
        std::weak_ptr<PushPage> weak = std::static_pointer_cast<PushPage>(shared_from_this());
        root_->insert(widgetGalleryButton(
            context(), "pushActive", "Active", 90, 210,
            [weak] {
                if (auto self = weak.lock()) self->notify(true);
            },
            10));
        root_->insert(widgetGalleryButton(
            context(), "pushInactive", "Inactive", 230, 210,
            [weak] {
                if (auto self = weak.lock()) self->notify(false);
            },
            10));
        link_ = line("Last link: none", 248, 9);
        root_->insert(widgetGalleryButton(
            context(), "simulator", "Simulator", 60, 284,
            [weak] {
                if (auto self = weak.lock()) self->toggleSimulator();
            },
            9));
        // Takes a context handle and not the page, since showPopup() is static and needs nothing
        // of the page.
        root_->insert(widgetGalleryButton(
            context(), "webPopup", "Pop-up", 160, 284, [context = contextRef()] { showPopup(*context); }, 9));
        root_->insert(widgetGalleryButton(
            context(), "cancelPopup", "Cancel", 260, 284, [] { vxlibrary::cancelWebPopup(); }, 9));
        // Has to exist before showSimulator(), which sets its text.
        simulator_ = line("", 308, 9);
        showSimulator();
        root_->insert(widgetGalleryButton(
            context(), "pushBack", "Back", 160, 440,
            [weak] {
                if (auto self = weak.lock()) self->close();
            },
            10));

        push_ = vxlibrary::require(vxlibrary::VXPush::kPath);
        (void)vxlibrary::require(vxlibrary::VXInternet::kPath);
        // One handler for both answers. An answer may come after the page has gone, and the weak
        // pointer then turns it into a no-op.
        auto show = [weak](bool connected) {
            if (auto self = weak.lock())
                self->internet_->setText(connected ? "Internet: yes (an answer came)"
                                                   : "Internet: no answer");
        };
        (void)vxlibrary::VXInternet::executeIfInternet([show] { show(true); }, [show] { show(false); });
        // The link opener is polled with the frame; the page shows the latest address it took.
        frame_ = context().events().addEventListener("enterFrame", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->showLastLink();
            return false;
        });
    }

    void notify(bool active) {
        // The text is read at the tap, so one box serves both buttons.
        context().services().push().post(platform::services::remoteNotificationEvent(box_->text(), active));
    }

    void showLastLink() {
        const auto opened = context().services().links().opened();
        // A changed count stands for a new link. shownLinks_ starts at 0, so while no link has
        // been opened this returns before back() is reached; if three were opened before the page,
        // the first frame shows the third.
        if (opened.size() == shownLinks_) return;
        shownLinks_ = opened.size();
        link_->setText("Last link: " + platform::services::printableAddress(opened.back()));
    }

    // The gallery's own switch for the flag no module of the game sets.
    void toggleSimulator() {
        // A flag that is on is cleared with an empty value, otherwise true is published.
        // showSimulator() then reads the global back, so the line follows the flag itself and not
        // a copy.
        vxlibrary::publish("simulator", context().constant("simulator").truthy() ? Value() : Value(true));
        showSimulator();
    }
    void showSimulator() {
        simulator_->setText(context().constant("simulator").truthy()
                                ? "Simulator on: pop-ups are grey placeholders"
                                : "Simulator off: pop-ups are the platform's");
    }
    // A small page of the temporary folder, through the library's operation (VXInternet's wrapper).
    static void showPopup(const ::Game::Context& context) {
        (void)platform::Files::writeAtomic(
            context.files().folder(platform::Folder::Temporary) / kPageFile,
            "<html><body><h3>A web pop-up</h3><p>The page of the push-and-probe gallery.</p></body></html>");
        platform::popups::WebPopupOptions options;
        // kPageFile is a bare file name, so this option has to point to the same folder the page
        // was just written to.
        options.inTemporaryFolder = true;
        vxlibrary::showWebPopup(kPopupLeft, kPopupTop, kPopupWidth, kPopupHeight, kPageFile,
                                std::move(options));
    }

    void close() {
        vxlibrary::cancelWebPopup();
        frame_.reset();
        if (box_) box_->removeSelf();
        if (root_) root_->removeSelf();
        // The Back handler still holds a shared pointer here, so dropping the global cannot
        // destroy the page inside its own method.
        vxlibrary::publish(kGlobal, Value());
    }

  private:
    // Inserts into root_, so build() has to create the page group first.
    std::shared_ptr<Text> line(const std::string& text, double y, double size) {
        auto t = Text::create(text, "", size);
        t->setFillColor(40, 40, 60);
        t->setPosition(160, y);
        root_->insert(t);
        return t;
    }

    platform::display::GroupRef root_;
    std::shared_ptr<Text> internet_, link_, simulator_;
    std::shared_ptr<platform::popups::TextInput> box_;
    Value push_;  // the module, held while the page shows
    platform::Subscription frame_;
    std::size_t shownLinks_ = 0;
};

}  // namespace

std::shared_ptr<platform::Object> showAdsGalleryPushPage(const ::Game::ContextRef& context) {
    auto page = std::make_shared<PushPage>(context);
    page->build();
    // The global keeps the page alive even if the caller drops the pointer it gets.
    vxlibrary::publish(kGlobal, Value(page));
    return page;
}

}  // namespace Galleries
