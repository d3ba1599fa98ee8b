/*
 * Builds a gallery page with a status line and three buttons that show the meter, put up the
 * loading screen, or change scene through it. page() fills in a record whose build callback
 * creates a DeveloperPage, inserts it and then calls build(). The loading screen's state lives in
 * vxlibrary::VXLoadingScreen, so the page asks for the current run when it needs one. Callbacks
 * given to buttons and listeners hold the page weakly and do nothing once it is gone.
 */
#include "Galleries/WidgetGalleryDeveloper.hpp"

#include <memory>
#include <string>

#include "platform/EventDispatcher.hpp"
#include "platform/display/Text.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXDebug.hpp"
#include "vxlibrary/VXLoadingScreen.hpp"

namespace Galleries::WidgetGalleryDeveloper {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::Text;

namespace {

constexpr double kLoadTime = 3000;
// While the page moves by itself (the frame benchmark) the bar fills again every load time.
constexpr int kRefillFrames = 90;

// Entering this scene turns the gallery one page on; the result of the turn is dropped, as there
// is nobody here to report it to.
class NextPage : public platform::scenes::Scene, public ::Game::WithContext {
  public:
    explicit NextPage(::Game::ContextRef context) : WithContext(std::move(context)) {}
    void enterScene(const TableRef&) override { (void)turnWidgetGallery(context(), 1); }
};

class DeveloperPage : public Group {
  public:
    ~DeveloperPage() override {
        // A splash this page put up goes with it; the meter stays, as it does everywhere.
        if (vxlibrary::VXLoadingScreen::currentRun()) vxlibrary::VXLoadingScreen::hideLoadingScreen();
    }

    // Runs after the page is owned by a shared_ptr, because self() is needed for the weak pointers
    // below. That rules out doing this work in the constructor.
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        // Registered before the buttons exist, so the scene name is known by the time "Next page"
        // can be pressed. The factory keeps its own copy of the context.
        platform::scenes::registerScene(context->modules(), kNextPageScene,
                                        [context] { return std::make_shared<NextPage>(context); });
        std::weak_ptr<DeveloperPage> weak = std::static_pointer_cast<DeveloperPage>(self());

        status_ = Text::create("Meter, loading screen, scene change with loading", "systemBold", 10);
        status_->setName("developerStatus");
        status_->setFillColor(30, 30, 60);
        status_->setPosition(area.cx(), area.top + 14);
        insert(status_);

        // Takes a pointer to a member function, so the three actions share one weak-lock wrapper
        // instead of each repeating it.
        auto button = [&](const char* name, const char* label, double y, void (DeveloperPage::*action)()) {
            insert(widgetGalleryButton(*context_, name, label, area.cx(), y, [weak, action] {
                if (auto page = weak.lock()) ((*page).*action)();
            }));
        };
        const double top = area.top + 80;
        button("showFPS", "Meter", top, &DeveloperPage::showMeter);
        button("showLoading", "Loading", top + 60, &DeveloperPage::showLoading);
        button("nextWithLoading", "Next page", top + 120, &DeveloperPage::nextWithLoading);

        if (moving) {
            showMeter();
            showLoading();
            // The counter is raised before the test, so the first refill comes on frame 90, not at
            // once: showLoading() has just put a splash up.
            frames_ = context->events().addEventListener("enterFrame", [weak](const TableRef&) {
                auto page = weak.lock();
                if (page && ++page->frame_ % kRefillFrames == 0) page->showLoading();
                return false;
            });
        }
    }

  private:
    void showMeter() {
        if (auto debug = context_->loaded<vxlibrary::VXDebug>()) {
            debug->showFPS("center", "bottom");  // between the page buttons
            status_->setText("Meter shown");
        } else {
            status_->setText("The meter is not loaded");
        }
    }

    void showLoading() {
        vxlibrary::VXLoadingScreen::showLoadingScreen(Table::record({{"loadTime", kLoadTime}}));
        auto run = vxlibrary::VXLoadingScreen::currentRun();
        // Without a run there is no splash to listen on, and the status line keeps its former
        // text.
        if (!run) return;
        run->splash->setName("loadingSplash");
        // Weak, so that the listener on the splash keeps neither the run nor the page alive.
        std::weak_ptr<vxlibrary::VXLoadingScreen::Run> weakRun = run;
        std::weak_ptr<DeveloperPage> weak = std::static_pointer_cast<DeveloperPage>(self());
        // A finger set on the splash, not a tap: the tap of the button that opened it ends over it.
        splashTap_ = run->splash->addEventListener("touch", [weakRun, weak](const TableRef& e) {
            // Later phases of the same touch are answered with true as well, but do no work.
            if (e->get("phase").stringOr("") != "began") return true;
            // Only the run this tap belongs to: a later run has a splash of its own.
            if (weakRun.lock() == vxlibrary::VXLoadingScreen::currentRun())
                vxlibrary::VXLoadingScreen::hideLoadingScreen();
            if (auto page = weak.lock()) page->status_->setText("Loading screen hidden");
            return true;
        });
        status_->setText("Loading screen: touch it to hide it");
    }

    void nextWithLoading() {
        vxlibrary::VXLoadingScreen::gotoSceneWithLoading(kNextPageScene,
                                                         Table::record({{"loadTime", kLoadTime}}));
    }

    ::Game::ContextRef context_;
    std::shared_ptr<Text> status_;
    // splashTap_ is assigned anew for each splash, so it holds the listener of the latest one.
    platform::Subscription splashTap_, frames_;
    // Counts frames only while the page moves by itself.
    long frame_ = 0;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "developer";
    p.title = "Frame meter and loading screen";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto developer = std::make_shared<DeveloperPage>();
        // Inserted before build(), so the page is already in the gallery's group when its content
        // and splash are made.
        into.insert(developer);
        developer->build(context, area, moving);
    };
    p.images = widgetGalleryButtonImages();
    return p;
}

}  // namespace Galleries::WidgetGalleryDeveloper
