/*
 * Shows a won gift in a box that grows out of the gift on the screen below, and lets the player
 * use it, keep it for later or share a picture of it. createScene reads the prize, builds the box
 * and renders the share picture while the content is still at rest; willEnterScene then shrinks
 * and hides the box, and enterScene starts the animations. The buttons end in exit, which drops
 * the box and hides the overlay, except for sharing, which leaves it open. The prize's type steers
 * the content, the buttons and who equips the item.
 */
#include "Screens/ScreenGift/ScreenGift.hpp"

#include <algorithm>
#include <cmath>

#include "Avatar/AvatarFactory.hpp"
#include "Character/Character.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenGift/GiftShare.hpp"
#include "Sprites/Gift.hpp"
#include "Utils/Utils.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/Files.hpp"
#include "platform/Format.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenGift {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "ScreenGift";
constexpr double kBoxWidth = 312, kBoxHeight = 400;
constexpr double kIconSize = 80;
// The tag's art is drawn large; it stands at this scale and grows from it.
constexpr double kTagScale = 0.6;

// These types get an icon from the item database and the two buttons LATER and USE IT. The
// background types belong here too; isBackgroundType then only decides who equips the item.
bool isItemType(const std::string& type) {
    return type == "equipItem" || type == "equipCategory" || type == "equipBackgroundItem" ||
           type == "equipBackgroundCategory";
}

bool isBackgroundType(const std::string& type) {
    return type == "equipBackgroundItem" || type == "equipBackgroundCategory";
}

vxlibrary::ImageParams giftFrame(const ::Game::Context& context, const char* frame) {
    return sheetFrame(context, "giftResourcesFolder", "giftResourcesPath", "Gift-sheet", frame);
}

// A file that is missing or unreadable, broken JSON and a root that is not a table all give null,
// so callers have a single failure to check.
TableRef readResource(const ::Game::Context& context, const std::string& name) {
    auto path = context.files().pathFor(name, platform::Folder::Resource);
    auto text = path ? platform::Files::read(*path) : std::nullopt;
    if (!text) return nullptr;
    auto decoded = platform::json::decode(*text);
    return decoded.ok() ? decoded.value.tableOr() : nullptr;
}

vxlibrary::TweenRef tween(const ::Game::Context& context, const DisplayObjectRef& object,
                          vxlibrary::TweenParams params) {
    return context.transitions()->to(Value(object), std::move(params));
}

}  // namespace

// Draws the item as a small avatar. An item with an icon avatar is put on the configured figure at
// its insert paths; otherwise, or if that configuration is missing, its element stands alone. Null
// means the id is empty or unknown, or the item has no element to draw.
DisplayObjectRef newItemIcon(const ::Game::Context& context, const std::string& itemId) {
    auto item = itemId.empty() ? nullptr : ItemsManager::ItemDBManager::load()->getItemForID(itemId);
    if (!item) return nullptr;
    // The element made for icons comes first, the one worn in the game is the fallback.
    TableRef element = item->iconElementInfo();
    if (!element) element = item->elementInfo();
    if (!element) return nullptr;
    Avatar::AvatarLevelRef icon;
    TableRef entry;
    if (auto key = item->iconAvatar()) {
        TableRef all = readResource(context, kSkinIconAvatarConfigurations);
        entry = all ? (*all)[*key].tableOr() : nullptr;
        if (!entry) platform::warn(kModule, "itemIcon", "no icon avatar " + *key + " for item " + itemId);
    }
    if (entry) {
        // The elements are copied so that the icon is built from tables of its own, apart from the
        // configuration that was read.
        icon = Avatar::AvatarFactory::newAvatar(Table::record(
            {{"elements", vxlibrary::VXTable::copy((*entry)["elements"].tableOr(Table::make()))}}));
        TableRef paths = (*entry)["paths"].tableOr(Table::make());
        if (TableRef inserts = item->insertPaths())
            for (const Value& name : inserts->listPart()) {
                TableRef path = paths->get(name).tableOr();
                auto target =
                    path ? std::dynamic_pointer_cast<Avatar::AvatarLevel>(icon->getElementByPath(path))
                         : nullptr;
                // A path that is not in the configuration, or that does not lead to an avatar
                // level, costs only that one insertion; the remaining names are still tried.
                if (!target) {
                    platform::warn(kModule, "itemIcon", "icon avatar has no path " + name.toString());
                    continue;
                }
                // An item may go in at several places, for instance a pair, so each place gets its
                // own copy of the element.
                target->addElement(vxlibrary::VXTable::copy(element));
            }
    } else {
        icon = Avatar::AvatarFactory::newAvatar(
            Table::record({{"elements", Table::list({vxlibrary::VXTable::copy(element)})}}));
    }
    const double w = icon->width(), h = icon->height();
    if (w > 0 && h > 0) {
        // The limits are capped at the icon's own size, so a small icon is never enlarged: 40 by
        // 40 is fitted into 40 by 40, while 160 by 80 is fitted into 80 by 80. An icon without
        // width or height is left unscaled.
        const double s =
            vxlibrary::VXUtil::fitProportion(std::min(kIconSize, w), std::min(kIconSize, h), w, h);
        icon->setScale(s, s);
    }
    return icon;
}

void ScreenGift::registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenGift>(context); });
}

ScreenGift::~ScreenGift() = default;

// The scene's lifecycle methods report their phase through this, under the scene file of the gift
// screen, so that other parts can follow the overlay's progress.
void ScreenGift::post(const char* phase, const TableRef& event) {
    Utils::dispatchScreenNotification(Value(view()), phase, Navigation::sceneFile("giftScreen"), event);
}

// The callback holds the scene weakly, since the scene holds the button. A null label leaves the
// label parameter unset.
DisplayObjectRef ScreenGift::button(const char* id, const char* style, const char* label,
                                    void (ScreenGift::*action)()) {
    std::weak_ptr<ScreenGift> weak = std::static_pointer_cast<ScreenGift>(selfScene());
    // Placed by the caller inside its row; without a place a button stands at the screen's centre.
    vxlibrary::ButtonParams params{.id = id,
                                   .style = style,
                                   .x = 0,
                                   .y = 0,
                                   .onRelease = platform::makeFunction([weak, action](const Values&) {
                                       if (auto self = weak.lock()) ((*self).*action)();
                                       return Value(true);
                                   })};
    if (label) params.label = label;
    auto b = context().style()->newButton(params);
    b->setName(id);
    return b;
}

// Returns what stands in the middle of the box and sets pulsing_ to the part that enterScene
// animates. For coins that is the pile alone, so the count beneath it keeps its size; for food and
// items it is the whole picture. An unknown type gives null, and the box then shows only the
// backdrop and the light.
DisplayObjectRef ScreenGift::makeContent(const TableRef& prize) {
    auto style = context().style();
    if (type_ == "coins") {
        auto group = platform::display::Group::create();
        pulsing_ = style->newImage(sheetFrame(context(), "shopResourcesFolder", "shopResourcesPath",
                                              "Shop-sheet", "icon_coinpack2"));
        if (pulsing_) group->insert(pulsing_);
        auto amount = Utils::UtilsText::newLineSpacedText(
            Table::record({{"style", "giftPopUpCoins"},
                           {"label", platform::format("x%d", {Value((*prize)["value"].numberOr(0))})},
                           {"align", "center"},
                           {"width", 200}}));
        amount->setName("coins");
        // Under the pile, not over it: the pile's picture is taller than the 30 units the count would
        // otherwise stand below its centre.
        const auto pile = pulsing_ ? pulsing_->localBounds() : platform::display::Bounds{};
        const double under = pile.empty ? 0 : pile.yMax * pulsing_->yScale() + 4;
        const auto count = amount->localBounds();
        // The count's top edge goes 4 below the pile, but its origin never higher than 30. With a
        // pile reaching down to 50 and a count whose top is at -10, y is 54 + 10 = 64; a pile
        // reaching only to 10 would give 24, so 30 is used.
        amount->setY(std::max(30.0, under - (count.empty ? 0 : count.yMin)));
        group->insert(amount);
        return group;
    }
    if (type_ == "food") {
        TableRef info = (*prize)["foodInfo"].tableOr();
        TableRef image = info ? (*info)["image"].tableOr() : nullptr;
        pulsing_ = image ? style->newImage(Value(image)) : nullptr;
        if (!pulsing_) platform::warn(kModule, "createScene", "the food of the gift has no image");
        return pulsing_;
    }
    if (isItemType(type_)) {
        pulsing_ = newItemIcon(context(), (*prize)["productId"].stringOr(""));
        if (!pulsing_) platform::warn(kModule, "createScene", "the item of the gift has no icon");
        return pulsing_;
    }
    return nullptr;
}

void ScreenGift::createScene(const TableRef& event) {
    TableRef params = (*event)["params"].tableOr(Table::make());
    auto gift = (*params)["gift"].asObjectOf<Sprites::Gift>();
    character_ = (*params)["character"].asObjectOf<platform::display::DisplayObject>();
    // gift_ and character_ are locked before each use, as either object may be gone by the time
    // the box opens or a button is tapped.
    gift_ = gift;
    // Without a gift the prize is an empty table and the type an empty string, so the default
    // texts and a single OK button appear. type_ has to be set before makeContent and the button
    // row, which both choose by it.
    prize_ = gift && gift->data() ? gift->data() : Table::make();
    type_ = (*prize_)["type"].stringOr("");
    auto style = context().style();
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);

    dim_ = style->newBackground(Table::record({{"style", 2},
                                               {"width", screen(context(), "screenWidth", 320)},
                                               {"height", screen(context(), "screenHeight", 480)}}));
    dim_->setPosition(cx, cy);
    dim_->setName("giftDim");
    // Keeps taps beside the box from reaching the screen underneath.
    swallowTouches(dim_);
    view()->insert(dim_);

    box_ = platform::display::Group::create();
    box_->setName("giftBox");
    box_->insert(style->newBox(
        Table::record({{"style", 2}, {"x", 0}, {"y", 0}, {"width", kBoxWidth}, {"height", kBoxHeight}})));
    box_->setPosition(cx, cy);
    view()->insert(box_);

    content_ = platform::display::Group::create();
    content_->setName("giftContent");
    if (auto backdrop = style->newImage(giftFrame(context(), "gift_share"))) {
        backdrop->setY(18);
        content_->insert(backdrop);
    }
    // The order of insertion is the order of drawing: backdrop, then the turning light, then the
    // prize in front.
    if ((light_ = style->newImage(giftFrame(context(), "highlight_gift")))) content_->insert(light_);
    if (auto shown = makeContent(prize_)) content_->insert(shown);
    content_->setPosition(0, -80);
    box_->insert(content_);

    auto lines = [&](const char* textStyle, const std::string& label, double y) {
        auto text = Utils::UtilsText::newLineSpacedText(Table::record({{"style", textStyle},
                                                                       {"label", label},
                                                                       {"align", "center"},
                                                                       {"width", 300},
                                                                       {"lineSpacing", 20}}));
        text->setPosition(0, y);
        box_->insert(text);
    };
    lines("giftPopUpTitle", (*prize_)["title"].stringOr("CONGRATULATIONS!"), -kBoxHeight / 2 + 40);
    lines("giftPopUpDescription", (*prize_)["description"].stringOr("YOU GOT A NEW GIFT!"), 40);

    auto row = platform::display::Group::create();
    row->setName("buttonRow");
    const bool item = isItemType(type_);
    cancel_ = button("btCancel", "giftPopUpButton", item ? "LATER" : "OK", &ScreenGift::onLater);
    row->insert(cancel_);
    if (item) {
        // useIt_ exists for items only; onLater relies on that to tell LATER from OK.
        useIt_ = button("btEquip", "giftPopUpButton", "USE IT", &ScreenGift::onUseIt);
        useIt_->setX(150);
        row->insert(useIt_);
    }
    // With two buttons at 0 and 150 inside the row, the shift of -75 puts them at -75 and 75,
    // evenly about the box's centre. A single button needs no shift.
    row->setPosition(item ? -75 : 0, kBoxHeight / 2 - 50);
    box_->insert(row);

    const double shareY = kBoxHeight / 2 - 118;
    share_ = button("btFacebook", "shareButton", "SHARE", &ScreenGift::onShare);
    share_->setScale(0.7, 0.7);
    share_->setPosition(75, shareY);
    box_->insert(share_);
    if ((tag_ = style->newImage(giftFrame(context(), "text_share2")))) {
        tag_->setName("shareTag");
        tag_->setPosition(-40, shareY);
        tag_->setScale(kTagScale, kTagScale);
        // Stays invisible until startShareTagTweens fades it in, after the box has grown.
        tag_->setAlpha(0);
        box_->insert(tag_);
    }
    // Has to come after the content is complete and before enterScene starts the light and the
    // pulse, or the picture would catch them in mid-motion.
    makeSharePicture();
    presentation_ = ScreenPicture::PopUpPresentation::create(view());
}

// The card holds the content while it is drawn, unscaled and with the light unrotated.
void ScreenGift::makeSharePicture() {
    // This takes content_ out of the box, as a display object has one parent at a time.
    auto card = GiftShare::create(context(), content_);
    card->setPosition(screen(context(), "centerX", 160), screen(context(), "centerY", 240));
    // The card is on the stage just for the drawing and is removed at the end of this method. If
    // the drawing fails, shareFile_ stays empty, and onShare checks that.
    context().stage().root()->insert(0, card);
    const double half = GiftShare::kSize / 2;
    // The light reaches past the card; the picture is the card's square.
    if (renderToTemporaryFile(context(), *card, kShareFileName, kModule,
                              platform::display::Bounds::of(-half, -half, half, half)))
        shareFile_ = kShareFileName;
    // Undoes the card's own placement of 3, -4. The explicit index matters: a plain insert would
    // append the content and cover the texts and buttons that were added after it.
    content_->setPosition(0, -80);
    box_->insert(1, content_);
    card->removeSelf();
}

void ScreenGift::willEnterScene(const TableRef& event) {
    dim_->setAlpha(0);
    // The box starts at the gift's place on the screen. If the gift is gone or has been taken off
    // the display, the box keeps the centre that createScene gave it and grows there.
    if (auto gift = gift_.lock(); gift && gift->parent()) {
        const auto at = gift->localToContent({0, 0});
        box_->setPosition(at.x, at.y);
    }
    box_->setAlpha(0);
    box_->setScale(0.001, 0.001);
    post("willEnterScene", event);
}

// The tweens overlap. The box turns opaque from 0 to 400 ms while still tiny, then grows and moves
// from 400 to 900 ms; the dimming runs from 400 to 600 ms. The tag follows only when the growth is
// complete. The loops of the light and the prize have no end of their own and run until
// destroyScene cancels them.
void ScreenGift::enterScene(const TableRef& event) {
    vxlibrary::TweenParams dim;
    dim.alpha = 1;
    dim.delay = 400;
    dim.time = 200;
    (void)startTransition("dimTransition", tween(context(), dim_, std::move(dim)));

    std::weak_ptr<ScreenGift> weak = std::static_pointer_cast<ScreenGift>(selfScene());
    vxlibrary::TweenParams grow;
    grow.xScale = 1;
    grow.yScale = 1;
    grow.x = screen(context(), "centerX", 160);
    // The box comes to rest 25 below the centre, at 265 on a screen whose centre is at 240.
    grow.y = screen(context(), "centerY", 240) + 25;
    grow.delay = 400;
    grow.time = 500;
    grow.transition = "outBack";
    grow.onStart = [context = contextRef()](const Value&) { playSounds(*context, {"kSFXGrow"}); };
    grow.onComplete = [weak](const Value&) {
        if (auto self = weak.lock()) self->startShareTagTweens();
    };
    (void)startTransition("boxGrowTransition", tween(context(), box_, std::move(grow)));
    vxlibrary::TweenParams appear;
    appear.alpha = 1;
    appear.time = 400;
    (void)startTransition("boxAlphaTransition", tween(context(), box_, std::move(appear)));

    if (light_) {
        // A full turn from 0 to 360 ends where it began, so the repeat shows no jump.
        light_->setRotation(0);
        vxlibrary::TweenParams spin;
        spin.rotation = 360;
        spin.time = 3000;
        spin.loopCount = -1;
        (void)startTransition("kRotateLoopTransition", tween(context(), light_, std::move(spin)));
    }
    if (pulsing_) {
        vxlibrary::TweenParams pop;
        // Relative to the present scale, because an icon may already have been shrunk: one at 0.5
        // pulses up to 0.6, not to 1.2.
        pop.xScale = pulsing_->xScale() * 1.2;
        pop.yScale = pulsing_->yScale() * 1.2;
        pop.time = 500;
        pop.loopCount = -1;
        pop.loopDirection = vxlibrary::LoopDirection::Bounce;
        (void)startTransition("kPopLoopTransition", tween(context(), pulsing_, std::move(pop)));
    }
    post("enterScene", event);
    logEvent(context(), "Navigation", Table::record({{"screenName", "ScreenGift"}}));
}

void ScreenGift::startShareTagTweens() {
    // The tag may be missing because its image was not made, or because a successful share removed
    // it before the box had finished growing.
    if (!tag_ || !tag_->parent()) return;
    vxlibrary::TweenParams fade;
    fade.alpha = 1;
    fade.delay = 500;
    fade.time = 100;
    (void)startTransition("shareTagAlphaTransition", tween(context(), tag_, std::move(fade)));
    vxlibrary::TweenParams pop;
    // Measured from the standing scale, so the peak is 1.45 * 0.6 = 0.87.
    pop.xScale = 1.45 * kTagScale;
    pop.yScale = 1.45 * kTagScale;
    pop.rotation = 2.5;
    pop.delay = 500;
    pop.time = 100;
    pop.loopCount = 1;
    pop.loopDirection = vxlibrary::LoopDirection::Bounce;
    (void)startTransition("shareTagPopTransition", tween(context(), tag_, std::move(pop)));
}

void ScreenGift::exitScene(const TableRef& event) {
    post("exitScene", event);
}

void ScreenGift::didExitScene(const TableRef& event) {
    post("didExitScene", event);
}

void ScreenGift::destroyScene(const TableRef& event) {
    // Stops the endless loops and pending delays before the scene goes, including those of the
    // pop-up shown after sharing.
    cancelAllTransitions();
    if (presentation_) presentation_->cancelAllTransitions();
    post("destroyScene", event);
}

void ScreenGift::overlayBegan(const TableRef& event) {
    post("overlayBegan", event);
}

void ScreenGift::overlayEnded(const TableRef& event) {
    post("overlayEnded", event);
}

// The common way out for onUseIt and onLater. exiting_ lets it run once, and the swallower on top
// of everything stops taps while the box falls.
void ScreenGift::exit() {
    if (exiting_) return;
    exiting_ = true;
    view()->insert(newTouchSwallower(context()));
    vxlibrary::TweenParams drop;
    // The box's centre goes half its height below the screen's bottom edge: 480 + 200 = 680 puts
    // its top edge at 480, just out of sight.
    drop.y = screen(context(), "screenBottom", 480) + kBoxHeight / 2;
    drop.time = 500;
    drop.transition = "inBack";
    // Holds the context and not the scene, so the overlay is hidden even if nothing else keeps the
    // scene alive.
    drop.onComplete = [context = contextRef()](const Value&) { context->scenes().hideOverlay("fade", 400); };
    (void)startTransition("boxDropTransition", tween(context(), box_, std::move(drop)));
}

void ScreenGift::onUseIt() {
    // A tap during the drop would otherwise equip the item and log the event a second time.
    if (exiting_) return;
    playSounds(context(), {"kSFXButton1"});
    logEvent(context(), "OpenGift", Table::record({{"equiped", "true"}}));
    auto item = ItemsManager::ItemDBManager::load()->getItemForID((*prize_)["productId"].stringOr(""));
    if (item && isBackgroundType(type_)) {
        // This screen has no pointer to the background, so it asks by notification and takes the
        // first answer that can equip items. With no usable answer nothing is equipped, but the
        // box still closes.
        const auto answers = context().notifications()->notify(kPingBackgroundNotification, {});
        auto background = answers && !answers->empty()
                              ? std::dynamic_pointer_cast<EquipsItems>(answers->front().asObject())
                              : nullptr;
        if (background) (void)background->equipItem(item->toPlainTable(), true);
    } else if (item) {
        // The character came in as a plain display object and is held weakly; if it is gone or not
        // a Character, the step is skipped.
        if (auto pet = std::dynamic_pointer_cast<Character::Character>(character_.lock()))
            (void)pet->equipItem(item->toPlainTable(), true);
    }
    exit();
}

// Serves both LATER and OK. Only a gift that could have been used reports "equiped" as false; for
// coins or food the event goes out without parameters.
void ScreenGift::onLater() {
    if (exiting_) return;
    playSounds(context(), {"kSFXButton1"});
    exit();
    logEvent(context(), "OpenGift", useIt_ ? Table::record({{"equiped", "false"}}) : nullptr);
}

void ScreenGift::onShare() {
    // share_ is reset after a successful share, so one picture is not posted again from this
    // screen.
    if (!share_) return;
    playSounds(context(), {"kSFXButton1"});
    if (shareFile_.empty()) {
        platform::warn(kModule, "share", "there is no share picture to send");
        return;
    }
    context().popups().setActivityIndicator(true);
    std::weak_ptr<ScreenGift> weak = std::static_pointer_cast<ScreenGift>(selfScene());
    postPhotoToUserAlbum(context(), "", platform::Folder::Temporary, shareFile_,
                         [weak, context = contextRef()](const TableRef& answer) {
                             // Comes first and goes through the context, so the indicator started
                             // above is switched off even if the post failed or the scene no
                             // longer exists.
                             context->popups().setActivityIndicator(false);
                             auto self = weak.lock();
                             // After a failed post the button and the tag stay, and the player can
                             // try again.
                             if (!self || isErrorAnswer(answer)) return;
                             self->presentation_->showOverlay();
                             self->presentation_->showPopUp("GIFT\nSHARED!");
                             for (auto* part : {&self->share_, &self->tag_})
                                 if (*part) {
                                     (*part)->removeSelf();
                                     // Resetting the members as well as removing the objects is
                                     // what the checks in onShare and startShareTagTweens depend
                                     // on.
                                     part->reset();
                                 }
                             logEvent(*context, "GiftScreen-Facebook");
                         });
}

}  // namespace Screens::ScreenGift
