/*
 * Shows a framed photo of the pet and lets the player save, mail or share it, or change the pet's
 * name. createScene builds the frame and renders it to a temporary file at once, and the save,
 * mail and share buttons work from that file, not from what is on screen. Scene phases are passed
 * on as screen notifications. Answers that arrive later hold the scene and the context weakly,
 * because the overlay may be closed before they come.
 */
#include "Screens/ScreenPicture/ScreenPicture.hpp"

#include "Care/CharacterManager.hpp"
#include "Care/Services.hpp"
#include "Character/Character.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Utils/Utils.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/display/Stage.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Mail.hpp"
#include "platform/services/PhotoAlbum.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenPicture {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kModule = "ScreenPicture";
// The hint's art is drawn large; it stands at this scale and grows from it.
constexpr double kHintScale = 0.6;

double metric(const ::Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

// The level is 1 while any link to the level manager is missing, so the badge still has a number.
double currentLevel(const ::Game::Context& context) {
    auto app = context.care();
    auto levels = app && app->characterManager() ? app->characterManager()->levelManager() : nullptr;
    return levels ? levels->getLevel() : 1;
}

// The default name is for a missing character only; a character without a name gives an empty
// caption.
std::string petName(const TableRef& params) {
    auto pet = params ? (*params)["character"].asObjectOf<Character::Character>() : nullptr;
    return pet ? pet->getInfo("name").stringOr("") : std::string("My Zuu");
}

std::string pictureFile() {
    return Navigation::sceneFile("pictureScreen");
}

// Plain text for the share post. mailBody() carries the same message as HTML, so a change of
// wording belongs in both.
std::string shareMessage() {
    const ShareLinks links = shareLinks();
    return "Zuu zu zuuuuzu! Look how zuu-cute I am!\n\nCreate your own Zuu with My Zuu!\n"
           "Download for iPhone/iPad: " +
           links.iosStore + "\nDownload for Android: " + links.androidStore +
           "\nLike My Zuu on Facebook: " + links.facebookPage;
}

std::string mailBody() {
    const ShareLinks links = shareLinks();
    auto anchor = [](const std::string& address) {
        return "<a href=\"" + address + "\">" + address + "</a>";
    };
    return "<html><body>Zuu zu zuuuuzu! Look how zuu-cute I am!<br><br>Create your own Zuu with My Zuu!<br>"
           "Download for iPhone/iPad: " +
           anchor(links.iosStore) + "<br>Download for Android: " + anchor(links.androidStore) +
           "<br>Like My Zuu on Facebook: " + links.facebookPage + "</body></html>";
}

}  // namespace

void ScreenPicture::registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenPicture>(context); });
}

ScreenPicture::~ScreenPicture() = default;

// Sends the scene phase under the picture screen's scene file name, with the view as its source.
void ScreenPicture::post(const char* phase, const TableRef& event) {
    Utils::dispatchScreenNotification(Value(view()), phase, pictureFile(), event);
}

// Makes, names and inserts a button but leaves its position to the caller. The handler holds the
// scene weakly, since the scene's view owns the button. A null label, as for the close button,
// leaves the parameter at its default.
platform::display::DisplayObjectRef ScreenPicture::button(const Value& style, const char* id,
                                                          const char* label,
                                                          void (ScreenPicture::*action)()) {
    std::weak_ptr<ScreenPicture> weak = std::static_pointer_cast<ScreenPicture>(selfScene());
    vxlibrary::ButtonParams params{
        .id = id, .style = style, .onRelease = platform::makeFunction([weak, action](const Values&) {
                                      if (auto self = weak.lock()) ((*self).*action)();
                                      return Value(true);
                                  })};
    if (label) params.label = label;
    auto b = context().style()->newButton(params);
    b->setName(id);
    view()->insert(b);
    return b;
}

// The order counts here: the frame is rendered before the rest is laid around it, the hint is
// placed from the finished share button, and the presentation comes last because it needs the
// view.
void ScreenPicture::createScene(const TableRef& event) {
    params_ = (*event)["params"].tableOr();
    // From here on params_ is a table, so the reads below and the reopening after a name change
    // need no null test.
    if (!params_) params_ = Table::make();
    view()->setName("PICTURE");
    auto style = context().style();
    view()->insert(newMenusBackdrop());

    const double sw = metric(context(), "screenWidth", 320);
    PictureFrame::Params frame;
    // A missing capture is only warned about: the frame is then built empty and the scene goes on.
    frame.capture = (*params_)["capture"].asObjectOf<platform::display::DisplayObject>();
    if (!frame.capture) platform::warn(kModule, "createScene", "no capture to frame");
    frame.caption = petName(params_);
    frame.width = sw;
    // On a screen 320 wide the frame is 320 by 376, which leaves 260 by 266 for the capture inside
    // the frame's margins.
    frame.height = sw + 56;
    frame.level = currentLevel(context());
    frame_ = PictureFrame::create(context(), std::move(frame));
    // Fits the frame into 260 by 280. For 320 by 376 the height decides: 280 / 376 is about 0.745,
    // so the frame shows about 238 wide.
    const double s = vxlibrary::VXUtil::fitProportion(260, 280, frame_->frameWidth(), frame_->frameHeight());
    frame_->setScale(s, s);
    container_ = platform::display::Group::create();
    container_->setName("pictureFrameContainer");
    // The container is what gets rendered, so whatever is put into it becomes part of the saved
    // picture.
    container_->insert(frame_);
    view()->insert(container_);
    fileName_ = savePicture();
    const double cx = metric(context(), "centerX", 160), cy = metric(context(), "centerY", 240) - 35;
    container_->setPosition(cx, cy);

    // The tapes lie over two corners, outside the container and so outside the file.
    const double halfW = frame_->frameWidth() * s / 2, halfH = frame_->frameHeight() * s / 2;
    auto tape = [&](double x, double y) {
        if (auto t = style->newImage(sheetFrame("screenPictureResourcesFolder", "screenPictureResourcesPath",
                                                "ScreenPicture-sheet", "tape"))) {
            t->setPosition(x, y);
            view()->insert(t);
        }
    };
    // The top left and bottom right corners, 15 units inward each way.
    tape(cx - halfW + 15, cy - halfH + 15);
    tape(cx + halfW - 15, cy + halfH - 15);

    close_ = button(Value(6), "btClose", nullptr, &ScreenPicture::onClose);
    // Placed by its centre: 3 units from the right edge of the screen and 5 from the top.
    close_->setPosition(metric(context(), "screenRight", 320) - 3 - close_->width() / 2,
                        metric(context(), "screenTop", 0) + 5 + close_->height() / 2);
    save_ = button("savePictureButton", "btSave", "SAVE", &ScreenPicture::onSaveToAlbum);
    mail_ = button("mailPictureButton", "btMail", "E-MAIL", &ScreenPicture::onMail);
    share_ = button("shareButton", "btShare", "SHARE", &ScreenPicture::onShare);
    rename_ = button("changeNameButton", "btChangeName", "NAME", &ScreenPicture::onChangeName);
    const double left = metric(context(), "screenLeft", 0), bottom = metric(context(), "screenBottom", 480);
    int i = 0;
    for (const auto& b : {save_, mail_, share_, rename_}) {
        // Four to a row on the narrowest screen.
        if (b->width() > sw / 4 - 4) b->setScale((sw / 4 - 4) / b->width(), (sw / 4 - 4) / b->width());
        // Each button is centred in its quarter: at 40, 120, 200 and 280 on a screen 320 wide.
        // There a button may be 76 wide, so one of 100 is scaled to 0.76. Using the scaled height
        // keeps the lower edges 8 units above the bottom.
        b->setPosition(left + sw * (i + 0.5) / 4, bottom - 8 - b->height() * b->yScale() / 2);
        ++i;
    }
    // The image may be missing, so later uses of hint_ test it first.
    if ((hint_ = style->newImage(sheetFrame("screenPictureResourcesFolder", "screenPictureResourcesPath",
                                            "ScreenPicture-sheet", "text_share")))) {
        hint_->setName("shareHint");
        // Reads the position and scale of the share button, so it has to come after the loop
        // above. The hint's own size is taken at kHintScale, which is set just below.
        hint_->setPosition(
            share_->x() - hint_->width() * kHintScale / 2 + 10,
            share_->y() - share_->height() * share_->yScale() / 2 - hint_->height() * kHintScale / 2);
        hint_->setScale(kHintScale, kHintScale);
        // Stays clear until enterScene() fades it in.
        hint_->setAlpha(0);
        view()->insert(hint_);
    }
    presentation_ = PopUpPresentation::create(contextRef(), view());
}

// Renders the container with the frame at full screen fit instead of its smaller size on screen,
// then puts the old scale back. On a 320 by 480 screen a frame of 320 by 376 is rendered at scale
// 1, not at about 0.745. The return value is the name alone; users pass it through temporaryFile()
// or name the temporary folder.
std::string ScreenPicture::savePicture() {
    const double xScale = frame_->xScale(), yScale = frame_->yScale();
    const double fit = vxlibrary::VXUtil::fitProportion(metric(context(), "screenWidth", 320),
                                                        metric(context(), "screenHeight", 480),
                                                        frame_->frameWidth(), frame_->frameHeight());
    frame_->setScale(fit, fit);
    (void)renderToTemporaryFile(*container_, kPictureFileName, kModule);
    // Tells the care side that a picture was taken. Without a care service the picture is still
    // made.
    if (auto app = context().care()) (void)app->performAction(Value("kActionPicture"));
    frame_->setScale(xScale, yScale);
    return kPictureFileName;
}

void ScreenPicture::willEnterScene(const TableRef& event) {
    post("willEnterScene", event);
}

// Listens for system events while the scene is shown and brings in the share hint half a second
// later.
void ScreenPicture::enterScene(const TableRef& event) {
    std::weak_ptr<ScreenPicture> weak = std::static_pointer_cast<ScreenPicture>(selfScene());
    std::weak_ptr<::Game::Context> kept = contextRef();
    // Takes the activity indicator down when the app is suspended or quits, as an answer to a
    // share may still be pending then. The handler needs the context alone, not the scene.
    systemEvents_ = context().events().addEventListener("system", [kept](const TableRef& e) {
        const Value type = (*e)["type"];
        if (type == Value("applicationSuspend") || type == Value("applicationExit"))
            if (auto context = kept.lock()) context->popups().setActivityIndicator(false);
        // Leaves the event to the other listeners.
        return false;
    });
    post("enterScene", event);
    if (hint_) {
        vxlibrary::TweenParams fade;
        fade.alpha = 1;
        fade.delay = 500;
        fade.time = 100;
        (void)startTransition("hintFade", context().transitions()->to(Value(hint_), std::move(fade)));
        vxlibrary::TweenParams pop;
        pop.rotation = 2.5;
        // The tween takes final scales, not factors, so the growth is multiplied by the hint's
        // resting scale: 1.45 * 0.6 = 0.87. Fade and pop have separate names so that they can run
        // side by side.
        pop.xScale = 1.45 * kHintScale;
        pop.yScale = 1.45 * kHintScale;
        pop.delay = 500;
        pop.time = 100;
        pop.loopCount = 1;
        pop.loopDirection = vxlibrary::LoopDirection::Bounce;
        (void)startTransition("hintPop", context().transitions()->to(Value(hint_), std::move(pop)));
    }
    logEvent("Navigation", Table::record({{"screenName", "ScreenPicture"}}));
}

void ScreenPicture::exitScene(const TableRef& event) {
    // Ends the listening that enterScene() began; entering again subscribes anew.
    systemEvents_.reset();
    post("exitScene", event);
}

void ScreenPicture::didExitScene(const TableRef& event) {
    post("didExitScene", event);
}

void ScreenPicture::destroyScene(const TableRef& event) {
    // The scene and its presentation keep separate sets of transitions, so both have to be
    // cancelled before the view goes.
    cancelAllTransitions();
    if (presentation_) presentation_->cancelAllTransitions();
    post("destroyScene", event);
}

void ScreenPicture::overlayBegan(const TableRef& event) {
    post("overlayBegan", event);
}

void ScreenPicture::overlayEnded(const TableRef& event) {
    post("overlayEnded", event);
}

void ScreenPicture::onClose() {
    playSounds({"kSFXButton1", "kSFXButton3"});
    context().scenes().hideOverlay("slideDown", 400);
}

void ScreenPicture::onMail() {
    playSounds({"kSFXButton1"});
    platform::services::MailMessage message;
    message.subject = "My Zuu";
    message.body = mailBody();
    message.isBodyHtml = true;
    // Attaches the file rendered in createScene, so the mail shows the name and level of that
    // moment.
    message.attachments.push_back(temporaryFile(fileName_));
    auto sent = context().services().mail().compose(message);
    if (!sent.ok) platform::warn(kModule, "mail", sent.error);
    logEvent("PhotoScreen-Mail");
}

void ScreenPicture::onSaveToAlbum() {
    playSounds({"kSFXButton1"});
    auto saved = context().services().photoAlbum().saveImageFile(temporaryFile(fileName_));
    // A picture that could not be saved is not announced as saved.
    if (!saved.ok) {
        platform::warn(kModule, "saveToAlbum", saved.error);
        return;
    }
    // The layer goes first: both are put on top of the view when first made, and the pop-up has to
    // lie above the layer.
    presentation_->showOverlay();
    presentation_->showPopUp("PICTURE\nSAVED!");
    logEvent("PhotoScreen-SaveDevice");
}

void ScreenPicture::onShare() {
    playSounds({"kSFXButton1"});
    // Stays up until the answer comes, or until the app is suspended or quits.
    context().popups().setActivityIndicator(true);
    std::weak_ptr<ScreenPicture> weak = std::static_pointer_cast<ScreenPicture>(selfScene());
    std::weak_ptr<::Game::Context> kept = contextRef();
    postPhotoToUserAlbum(shareMessage(), platform::Folder::Temporary, fileName_,
                         [weak, kept](const TableRef& answer) {
                             // Comes before the tests below, because the indicator belongs to the
                             // context and must go down even if the share failed or this overlay
                             // is closed.
                             if (auto context = kept.lock()) context->popups().setActivityIndicator(false);
                             auto self = weak.lock();
                             if (!self || isErrorAnswer(answer)) return;
                             self->presentation_->showOverlay();
                             self->presentation_->showPopUp("PICTURE\nSHARED!");
                             // After a successful share the button and its hint are removed, so
                             // the same picture is not offered for sharing again. The other
                             // buttons keep their places. Either pointer may be null already, and
                             // is reset so that nothing uses the removed object.
                             for (auto* part : {&self->share_, &self->hint_})
                                 if (*part) {
                                     (*part)->removeSelf();
                                     part->reset();
                                 }
                             logEvent("PhotoScreen-Facebook");
                         });
}

void ScreenPicture::onChangeName() {
    playSounds({"kSFXButton1"});
    // The capture waits on the stage out of sight, so it outlives this overlay for the reopening.
    if (auto capture = frame_->capture()) {
        // Inserting it into the stage root takes it out of the frame, and so out of the view that
        // goes away with this overlay.
        context().stage().root()->insert(capture);
        // A whole screen width left of the left edge: at -320 on a screen 320 wide. A capture
        // shown 260 wide then spans -450 to -190.
        capture->setPosition(metric(context(), "screenLeft", 0) - metric(context(), "screenWidth", 320),
                             metric(context(), "centerY", 240));
    }
    // The table still holds the capture and the character, so the reopened overlay gets the same
    // input as this one.
    TableRef kept = params_;
    std::weak_ptr<::Game::Context> keptContext = contextRef();
    // Run by the identity screen's back button. It holds the parameters and a weak context but not
    // this scene, which may be gone by then. The picture is then built anew, so a changed name
    // reaches both the caption and the file.
    auto reopen = platform::makeFunction([kept, keptContext](const Values&) {
        playSounds({"kSFXButton1"});
        if (auto context = keptContext.lock())
            context->scenes().showOverlay(pictureFile(), Table::record({{"effect", ""}, {"params", kept}}));
        return Value();
    });
    context().scenes().showOverlay(
        Navigation::sceneFile("identificationScreen"),
        Table::record({{"effect", ""}, {"params", Table::record({{"backButtonOnRelease", Value(reopen)}})}}));
}

}  // namespace Screens::ScreenPicture
