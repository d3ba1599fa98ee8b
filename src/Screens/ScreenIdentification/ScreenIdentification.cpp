/*
 * Shows the shared pet's identity card in an overlay and handles closing it or posting its
 * picture. Creation reads the opener's callbacks, builds the card and its surroundings, and
 * prepares the pop-up used after a successful post. Entering registers a back key listener that
 * takes the same path as the close button; leaving ends the card's text inputs and removes that
 * listener. Callbacks that may run later hold the scene weakly and do nothing to it once it is
 * gone.
 */
#include "Screens/ScreenIdentification/ScreenIdentification.hpp"

#include "Care/CharacterPet.hpp"
#include "Care/Services.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Utils/Utils.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenIdentification {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// Null when there are no care services or their character is not a CharacterPet; the card then
// shows its default texts and saves nothing.
std::shared_ptr<Character::Character> sharedPet(const ::Game::Context& context) {
    auto app = context.care();
    auto pet = app ? std::dynamic_pointer_cast<Care::CharacterPet>(app->character()) : nullptr;
    return pet ? pet->character() : nullptr;
}

std::string shareMessage(const ::Game::Context& context) {
    const ShareLinks links = shareLinks(context);
    return "Zuu-zuzu zuuuu! Look at my new Zuu-ID!\n\nCreate your own Zuu with My Zuu!\n"
           "Download for iPhone/iPad: " +
           links.iosStore + "\nDownload for Android: " + links.androidStore +
           "\nLike My Zuu on Facebook: " + links.facebookPage;
}

}  // namespace

void ScreenIdentification::registerScene(platform::ModuleRegistry& registry,
                                         const ::Game::ContextRef& context) {
    // The factory keeps its own reference to the context and makes a new scene at each call, so no
    // state carries over between openings.
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenIdentification>(context); });
}

void ScreenIdentification::post(const char* phase, const TableRef& event) {
    Utils::dispatchScreenNotification(Value(view()), phase, Navigation::sceneFile("menuScreen"), event);
}

void ScreenIdentification::createScene(const TableRef& event) {
    // Without parameters both callbacks stay unset. A value that is not a function is treated as
    // absent, so onClose() can call whatever is stored after a plain null check.
    TableRef params = (*event)["params"].tableOr();
    if (params) {
        callback_ = (*params)["callback"].isFunction() ? (*params)["callback"].asFunction() : nullptr;
        backButtonOnRelease_ = (*params)["backButtonOnRelease"].isFunction()
                                   ? (*params)["backButtonOnRelease"].asFunction()
                                   : nullptr;
    }
    view()->setName("Your Zuu");
    auto style = context().style();
    view()->insert(newMenusBackdrop(context()));

    // The box sits 55 units below the screen's centre. With the fallback values its centre is at y
    // = 295, and its height of 350 spans 120 to 470.
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240) + 55;
    auto box = platform::display::Group::create();
    box->setName("identificationBox");
    box->insert(
        style->newBox(Table::record({{"style", 2}, {"x", 0}, {"y", 0}, {"width", 300}, {"height", 350}})));
    box->setPosition(cx, cy);
    view()->insert(box);

    card_ = IdCard::create(contextRef(), sharedPet(context()));
    card_->setName("idCard");
    // Half the box's height up, a margin of 14, then half the card's height of 170: the centre is
    // at -76 and the card's top at -161.
    card_->setPosition(0, -175 + 14 + 85);
    box->insert(card_);

    const double balloonY = 95;
    if (auto balloon = style->newImage(generalFrame(context(), "text_balloon"))) {
        balloon->setScale(0.95, 0.95);
        balloon->setPosition(-45, balloonY);
        box->insert(balloon);
    }
    auto words =
        Utils::UtilsText::newLineSpacedText(Table::record({{"style", "identificationBalloonText"},
                                                           {"label", "GIVE YOUR ZUU\nA SPECIAL NAME"},
                                                           {"align", "center"},
                                                           {"lineSpacing", 20}}));
    words->setPosition(-45, balloonY - 18);
    box->insert(words);
    if (auto teacher =
            style->newImage(sheetFrame(context(), "screenIdentificationFolder", "screenIdentificationPath",
                                       "ScreenIdentification-sheet", "miss_zuu"))) {
        teacher->setPosition(95, balloonY + 8);
        box->insert(teacher);
    }

    // The scene owns the view, and the view owns the button. A strong reference in the button's
    // handler would close that circle and keep the scene alive.
    std::weak_ptr<ScreenIdentification> weak = std::static_pointer_cast<ScreenIdentification>(selfScene());
    close_ = style->newButton(
        {.id = "btClose", .style = 6, .onRelease = platform::makeFunction([weak](const Values&) {
                                          if (auto self = weak.lock()) self->onClose();
                                          return Value(true);
                                      })});
    close_->setName("btClose");
    // The button's own width sets its centre, which leaves 3 units to the screen's right edge: a
    // width of 40 on a 320 wide screen gives x = 297.
    close_->setPosition(screen(context(), "screenRight", 320) - 3 - close_->width() / 2,
                        screen(context(), "screenTop", 0) + 59 + close_->height() / 2);
    view()->insert(close_);
    // The opener's function is the button's handler as it stands. This path does not go through
    // onClose(), so neither the closing callback nor the hiding of the overlay happens here.
    if (backButtonOnRelease_) {
        back_ = style->newButton({.id = "btBack", .style = 13, .onRelease = backButtonOnRelease_});
        back_->setName("btBack");
        back_->setPosition(screen(context(), "screenLeft", 0) + 3 + back_->width() / 2,
                           screen(context(), "screenTop", 0) + 59 + back_->height() / 2);
        view()->insert(back_);
    }
    presentation_ = ScreenPicture::PopUpPresentation::create(view());
}

void ScreenIdentification::willEnterScene(const TableRef& event) {
    post("willEnterScene", event);
}

void ScreenIdentification::enterScene(const TableRef& event) {
    std::weak_ptr<ScreenIdentification> weak = std::static_pointer_cast<ScreenIdentification>(selfScene());
    // The function is kept in a member because the listener has to be removed in exitScene() with
    // the same function it was added with.
    backKey_ = platform::makeFunction([weak](const Values&) {
        if (auto self = weak.lock()) self->onClose();
        return Value();
    });
    // The back key module is optional; without it the close button still works.
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>()) keys->addBackKeyListener(backKey_);
    post("enterScene", event);
}

// The teardown notification goes first, so the card's editable fields close their text inputs
// before the exit is reported to other listeners.
void ScreenIdentification::exitScene(const TableRef& event) {
    (void)context().notifications()->notify(kTeardownNotification, {});
    post("exitScene", event);
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>(); keys && backKey_)
        keys->removeBackKeyListener(backKey_);
    // Dropping the function means a later exit without a new entry has nothing to remove.
    backKey_ = nullptr;
}

void ScreenIdentification::didExitScene(const TableRef& event) {
    post("didExitScene", event);
}

void ScreenIdentification::destroyScene(const TableRef& event) {
    // Pop-up transitions are cancelled before the destruction is reported, so none goes on moving
    // objects of a view that is going away. The pointer is null if createScene() never ran.
    if (presentation_) presentation_->cancelAllTransitions();
    post("destroyScene", event);
}

void ScreenIdentification::overlayBegan(const TableRef& event) {
    post("overlayBegan", event);
}

void ScreenIdentification::overlayEnded(const TableRef& event) {
    post("overlayEnded", event);
}

void ScreenIdentification::onClose() {
    playSounds(context(), {"kSFXButton1"});
    if (callback_) {
        // The callback runs before anything is hidden. No result, or a false first result, lets
        // the overlay slide down; a true one leaves the next step to the opener.
        const Values results = callback_->call({});
        if (!results.empty() && results.front().truthy()) return;
    }
    context().scenes().hideOverlay("slideDown", 400);
}

void ScreenIdentification::share() {
    playSounds(context(), {"kSFXButton1"});
    // The indicator is raised before the rendering and the upload, and taken down in the answer.
    context().popups().setActivityIndicator(true);
    // The image has to be written before the post starts, because the post names the file in the
    // temporary folder.
    const std::string file = card_->save();
    std::weak_ptr<ScreenIdentification> weak = std::static_pointer_cast<ScreenIdentification>(selfScene());
    postPhotoToUserAlbum(context(), shareMessage(context()), platform::Folder::Temporary, file,
                         [weak, context = contextRef()](const TableRef& answer) {
                             // This comes before the checks so that the indicator disappears after
                             // a failure too, or when the scene has gone in the meantime. The
                             // context is captured strongly for this reason, the scene only
                             // weakly.
                             context->popups().setActivityIndicator(false);
                             auto self = weak.lock();
                             // Only a successful post with the scene still alive brings up the
                             // pop-up and is logged.
                             if (!self || isErrorAnswer(answer)) return;
                             self->presentation_->showOverlay();
                             self->presentation_->showPopUp("ZUU ID\nSHARED!");
                             logEvent(*context, "IdentityScreen-Facebook");
                         });
}

}  // namespace Screens::ScreenIdentification
