/*
 * Builds and runs the bar over the rooms: a title with two buttons, the level and need bars, a
 * coin counter and the arrows to the neighbouring rooms. Construction lays the parts out, and
 * listening is a separate step that needs the Hud to be held by a shared pointer. From then on
 * notifications drive the display: wallet and manager values go to the bars, and scene phases
 * slide parts away and back. Input goes the other way, as buttons, arrows and bars post
 * notifications and leave the change of scene to their handlers. Rest positions set in
 * construction are repeated where parts slide back, so the two must agree.
 */
#include "Hud/Hud.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Care/AttributesManager.hpp"
#include "Care/CharacterManager.hpp"
#include "Care/PrizeManager.hpp"
#include "Care/Services.hpp"
#include "Game/CoinCredit.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Sprites/SpritePool.hpp"
#include "Utils/Utils.hpp"
#include "platform/Format.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXTrialsManager.hpp"

namespace Hud {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::TweenParams;
using vxlibrary::VXTransitionImproved;

namespace {

// Milliseconds for each vertical slide of the header, its buttons or the whole top group.
constexpr double kMoveTime = 400;
// The arrows stand wholly on the screen: their pictures are 58 wide, so 18 in (the old art's half
// width) would cut 11 units off each.
constexpr double kArrowInset = 31;
// Distance of a hidden arrow's centre beyond the screen edge. Half a picture is 29 units, so 30
// takes it fully out of sight.
constexpr double kArrowOut = 30;
constexpr double kArrowSpeed = 0.15;

// Reads a screen measure from the constants. The fallbacks the callers pass describe a screen of
// 320 by 480 with its origin at the top left.
double screen(const Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

// Gives the constant's text, or the constant's own name when it has none. Registering, removing
// and the bar lookup must all resolve names this way, or their keys would not match.
std::string globalName(const Game::Context& context, const char* global) {
    return context.constant(global).stringOr(global);
}

// The same sheet is named twice in two forms: the image by a folder path with slashes, its frame
// data by a dotted path.
vxlibrary::ImageParams general(const Game::Context& context, const char* frame) {
    const std::string folder = context.constant("generalResourcesFolder").stringOr("assets/General/");
    const std::string path = context.constant("generalResourcesPath").stringOr("assets.General.");
    return {.name = frame, .imageSheet = folder + "General-sheet.png", .sheetInfo = path + "General-sheet"};
}

std::shared_ptr<vxlibrary::LoadingBar> needBar(const Game::Context& context, const char* kind,
                                               double insetBottom) {
    // The kind is the stem of the art's names: "energy" gives the frames energy_back, energy_line
    // and energy_color. The mask is a separate picture, energy_mask.png, and not a frame of the
    // sheet. Values run from 0 to 100, so callers pass percentages.
    const std::string k = kind;
    const std::string folder = context.constant("generalResourcesFolder").stringOr("assets/General/");
    return vxlibrary::VXLoadingBar::newLoadingBar(Table::record({
        {"initialValue", 0},
        {"minValue", 0},
        {"maxValue", 100},
        {"x", 0},
        {"y", 0},
        {"backgroundImage", vxlibrary::VXStyle::recordOf(general(context, (k + "_back").c_str()))},
        {"foregroundImage", vxlibrary::VXStyle::recordOf(general(context, (k + "_line").c_str()))},
        {"fillImages", Table::list({Value(Table::record(
                           {{"image", vxlibrary::VXStyle::recordOf(general(context, (k + "_color").c_str()))},
                            {"speed", 1}}))})},
        {"mask", folder + k + "_mask.png"},
        {"fillInsetTop", 6},
        {"fillInsetBottom", insetBottom},
        {"speed", 1},
        {"orientation", Table::record({{"x", 0}, {"y", -1}})},
        {"animation", vxlibrary::kLoadingBarAnimationMove},
        {"transition", "linear"},
    }));
}

std::shared_ptr<Hud> hudOf(const Value& owner) {
    return owner.asObjectOf<Hud>();
}

// Wraps a method as a notification handler. The Hud is not captured but taken from the first
// argument, the owner given at registration, so one function can serve several Huds.
platform::FunctionRef handler(void (Hud::*method)(const TableRef&)) {
    return platform::makeFunction([method](const Values& args) {
        auto hud = args.empty() ? nullptr : hudOf(args[0]);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        // Without a payload table the method is not called, which is why the listeners below read
        // their payload without a check.
        if (hud && payload) ((*hud).*method)(payload);
    });
}

// Needs no payload, because the counter is read afresh from the wallet.
platform::FunctionRef coins() {
    return platform::makeFunction([](const Values& args) {
        if (auto hud = args.empty() ? nullptr : hudOf(args[0])) hud->updateCoinsHolder();
    });
}

void post(const Game::Context& context, const char* notification, const Values& payload = {}) {
    (void)context.notifications()->notify(notification, payload);
}

void playSounds(const Game::Context& context, std::initializer_list<const char*> sounds) {
    auto a = context.loaded<vxlibrary::VXAudio>();
    // Sound is optional: with no audio loaded the buttons still do their work, silently.
    if (!a) return;
    // Each global holds its sound's catalogue key.
    for (const char* s : sounds) {
        // A sound with no constant is played under the name itself.
        const Value key = context.constant(s);
        (void)a->playSound(key.isNil() ? Value(s) : key);
    }
}

bool inList(const std::string& scene, std::initializer_list<const char*> globals) {
    // An empty scene name must match no list, even if sceneFile gave an empty string for some
    // entry.
    if (scene.empty()) return false;
    return std::any_of(globals.begin(), globals.end(),
                       [&](const char* g) { return Navigation::sceneFile(g) == scene; });
}

// Scene names are the globals NAME "LuaFile" (else NAME "File"); the lists hold NAME.
const std::initializer_list<const char*> kGroupA = {
    "skinCategoryScreen",        "skinGroupScreen",          "skinListScreen", "backgroundSkinCategoryScreen",
    "backgroundSkinGroupScreen", "backgroundSkinListScreen", "levelUpScreen",  "giftScreen"};
// For these scenes the title stays and just its two buttons slide away, while the scenes of the
// list above move the whole header.
const std::initializer_list<const char*> kGroupB = {
    "potionListScreen", "foodListScreen", "foodCategoryScreen", "minigamesScreen",
    "menuScreen",       "pictureScreen",  "settingsScreen",     "tutorialScreen"};
// This scene is in the list above as well, so it gets both moves: its buttons leave and the top
// group rises.
const std::initializer_list<const char*> kGroupC = {"pictureScreen"};
const std::initializer_list<const char*> kInterstitial = {
    "foodListScreen", "potionListScreen", "skinListScreen", "backgroundSkinListScreen", "pictureScreen"};

}  // namespace

// ---- level bar and coin counter

void LevelBar::setValue(double level, double percent, bool isMax) {
    bar_->setValue(percent, true);
    // Two digits at least: level 7 shows as 07, level 12 as 12.
    label_->setText(platform::format("%02d", {Value(level)}));
    max1_->setVisible(isMax);
    max2_->setVisible(isMax);
}

void CoinsHolder::setValue(double coins) {
    label_->setValue(coins, 250, 50);
}

std::shared_ptr<LevelBar> Hud::newLevelBar(const Game::Context& context, double level, double percent,
                                           bool isMax) {
    auto style = context.style();
    auto bar = std::make_shared<LevelBar>();
    bar->bar_ = needBar(context, "level", 5);
    bar->insert(bar->bar_);
    bar->max1_ = style->newImage(general(context, "level_max"));
    bar->max2_ = style->newImage(general(context, "level_max2"));
    for (const auto& image : {bar->max1_, bar->max2_}) {
        // Both pictures start hidden at the bar's centre point, and setValue alone decides whether
        // they show.
        image->setPosition(0, 0);
        image->setVisible(false);
        bar->insert(image);
    }
    bar->label_ = style->newMultilineText(
        Table::record({{"style", "hudLevelBar"}, {"label", "01"}, {"x", 0}, {"y", 1}}));
    bar->insert(bar->label_);
    // Comes last because setValue touches the bar, the label and both pictures, which must all
    // exist by then.
    bar->setValue(level, percent, isMax);
    return bar;
}

// Progress through the current level, from 0 to 100: 30 points of the 120 needed give 25. A maxed
// level shows a full bar, and a need of 0 or less gives 0 instead of a division by zero.
double Hud::levelPercent(const vxlibrary::VXPlayerLevelManager& manager) {
    if (manager.isMaxed()) return 100;
    const double toNext = manager.getExperienceDeltaToLevelUp();
    return toNext > 0 ? 100 * manager.getExperienceDelta() / toNext : 0;
}

// ---- construction

std::shared_ptr<Hud> Hud::create(Game::ContextRef context,
                                 const std::shared_ptr<vxlibrary::VXPlayerLevelManager>& levelManager) {
    // The object is made first and filled afterwards. No listener is registered here, so the
    // result shows its starting values until addEventListeners is called.
    auto hud = std::make_shared<Hud>(std::move(context));
    hud->build(levelManager);
    return hud;
}

Hud::~Hud() {
    // Listeners cannot be removed from here, because removeEventListeners calls shared_from_this,
    // which throws once the last owner is gone. Call it before letting go of the Hud.
    cancelAllTransitions();
}

void Hud::build(const std::shared_ptr<vxlibrary::VXPlayerLevelManager>& levelManager) {
    const Game::Context& c = context();
    auto style = c.style();
    const double sw = screen(context(), "screenWidth", 320), sh = screen(context(), "screenHeight", 480);
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);
    const double top = screen(context(), "screenTop", 0), left = screen(context(), "screenLeft", 0),
                 right = screen(context(), "screenRight", 320);

    // Holds the header, the border and the bars, so that one move takes them all. The arrows are
    // inserted into the Hud itself and slide on their own.
    topGroup_ = platform::display::Group::create();
    insert(topGroup_);
    headerGroup_ = platform::display::Group::create();
    // onScreen slides the header back to this same top + 75, so change both together.
    headerGroup_->setPosition(cx, top + 75);
    topGroup_->insert(headerGroup_);
    header_ =
        style->newHeader(Table::record({{"style", "hudTitleHeader"}, {"label", ""}, {"x", 0}, {"y", 0}}));
    headerGroup_->insert(header_);
    buttons_ = platform::display::Group::create();
    headerGroup_->insert(buttons_);

    // Half-way between the header's edge and the screen's edge, measured from the centre. A header
    // 160 wide on a screen of 320 gives (80 + 160) / 2 = 120, and the camera button mirrors it at
    // -120.
    const double bx = (header_->width() / 2 + sw / 2) / 2;
    // The button functions capture the context and not the Hud, so a button does not own the Hud
    // that owns it.
    edit_ = style->newButton({.style = "editBackgroundButton",
                              .x = bx,
                              .y = 8,
                              .onRelease = platform::makeFunction([ctx = contextRef()](const Values&) {
                                  playSounds(*ctx, {"kSFXButton1", "kSFXButton3"});
                                  post(*ctx, kEditBackgroundNotification);
                                  return Value(true);
                              }),
                              .onEvent = platform::makeFunction([](const Values& args) {
                                  if (!args.empty())
                                      (void)Utils::dispatchEyeFocusOnButtonEvent(args[0].tableOr());
                                  return Value(true);
                              })});
    camera_ = style->newButton({.style = "cameraButton",
                                .x = -bx,
                                .y = 8,
                                .onRelease = platform::makeFunction([ctx = contextRef()](const Values&) {
                                    playSounds(*ctx, {"kSFXCamera", "kSFXButton3"});
                                    post(*ctx, kCameraNotification);
                                    return Value(true);
                                })});
    buttons_->insert(edit_);
    buttons_->insert(camera_);

    auto border = style->newBorder({.style = 1, .width = sw + 2, .height = sh, .x = cx, .y = cy});
    topGroup_->insert(border);

    barsGroup_ = platform::display::Group::create();
    topGroup_->insert(barsGroup_);
    // The gap between neighbours: what is left of the width after 215 units, split over four gaps.
    // A width of 320 gives 26.25, which puts the level bar at 0, the needs at 48.25, 104.5 and
    // 158.75, and the coins at 260.
    const double s = (sw - 215) / 4;
    double level = 1, percent = 0;
    bool isMax = false;
    // Without a manager the bar starts at level 1 and 0 percent. onLoadCharacter sets it once a
    // character's manager is there.
    if (levelManager) {
        level = levelManager->getLevel();
        percent = levelPercent(*levelManager);
        isMax = levelManager->isMaxed();
    }
    levelBar_ = newLevelBar(c, level, percent, isMax);
    levelBar_->setPosition(0, 0);
    barsGroup_->insert(levelBar_);
    struct Need {
        const char* credit;
        const char* kind;
        double insetBottom, x;
        const char* destination;
    };
    for (const Need& n : {Need{"kCreditEnergy", "energy", 6, s + 22, "screenRoom2"},
                          Need{"kCreditFood", "hungry", 6, 2 * s + 52, "screenRoom3"},
                          Need{"kCreditLove", "love", 7, 3 * s + 80, "screenRoom1"}}) {
        auto bar = needBar(c, n.kind, n.insetBottom);
        bar->setPosition(n.x, 0);
        barsGroup_->insert(bar);
        // The key is the resolved credit name, to be compared with the trialsCredit text that
        // onAttributes and onStatus read. Both maps use the same keys, which addEventListeners
        // relies on when it pairs a bar with its room.
        statusBars_[globalName(c, n.credit)] = bar;
        destinations_[globalName(c, n.credit)] = n.destination;
    }
    coinsHolder_ = std::make_shared<CoinsHolder>();
    coinsHolder_->coin_ = Sprites::SpriteCoins::create();
    // The coin picture may be missing, and the counter then shows its number alone.
    if (coinsHolder_->coin_) {
        coinsHolder_->coin_->setPosition(0, 0);
        coinsHolder_->coin_->setScale(0.7, 0.7);
        coinsHolder_->coin_->setSequence(Sprites::kSequenceCoinRotate);
        coinsHolder_->coin_->play();
        coinsHolder_->insert(coinsHolder_->coin_);
    }
    coinsHolder_->label_ = style->newUpdatableText(Table::record({{"style", 3},
                                                                  {"value", 0},
                                                                  {"stringFormat", "%d"},
                                                                  {"referencePoint", "center"},
                                                                  {"x", -40},
                                                                  {"y", 8}}));
    coinsHolder_->insert(coinsHolder_->label_);
    coinsHolder_->setPosition(4 * s + 155, 0);
    barsGroup_->insert(coinsHolder_);
    // The content width: from the level bar's left edge to the coin's right edge.
    const double contentWidth = barsGroup_->width();
    // The width is right only once all the bars and the coin counter are inserted, so this
    // placement has to follow them. With a centre of 160 and a width of 300 the group goes to 160
    // + 25 - 150 = 35.
    barsGroup_->setPosition(cx + 25 - contentWidth / 2, top + 23);

    // An arrow to the room before or after this one.
    auto arrow = [&](int buttonStyle, double x, const char* notification) {
        return style->newButton(
            {.style = buttonStyle,
             .x = x,
             .y = cy,
             .onRelease = platform::makeFunction([ctx = contextRef(), notification](const Values& args) {
                 if (!args.empty()) (void)Utils::dispatchEyeFocusOnButtonEvent(args[0].tableOr());
                 playSounds(*ctx, {"kSFXButton1"});
                 post(*ctx, notification);
                 return Value(true);
             })});
    };
    left_ = arrow(8, left + kArrowInset, kGoToPreviousSceneNotification);
    right_ = arrow(9, right - kArrowInset, kGoToNextSceneNotification);
    insert(left_);
    insert(right_);
    // Fills in the real balance at once, as the label was made with 0 and no notification has come
    // yet. It needs the counter built above.
    updateCoinsHolder();
}

std::shared_ptr<vxlibrary::LoadingBar> Hud::statusBar(const std::string& credit) const {
    auto it = statusBars_.find(credit);
    // An unknown credit gives null, which the callers must check: a notification may concern a
    // credit with no bar here.
    return it == statusBars_.end() ? nullptr : it->second;
}

// ---- interfaces

void Hud::updateCoinsHolder() {
    auto credits = context().wallet();
    // Without a wallet the counter shows 0.
    coinsHolder_->setValue(credits ? credits->getCredits(::Game::kCreditCoins) : 0);
}

std::vector<platform::display::Bounds> Hud::controlAreas() const {
    std::vector<platform::display::Bounds> areas;
    // A hidden Hud takes no touches, so it reports no areas.
    if (!isVisible()) return areas;
    for (const auto& part :
         {platform::display::DisplayObjectRef(headerGroup_), platform::display::DisplayObjectRef(barsGroup_)})
        if (part && part->isVisible())
            if (auto b = part->contentBounds(); !b.empty) areas.push_back(b);
    // The arrows may be sliding in or out: their places at rest are what counts.
    const double left = screen(context(), "screenLeft", 0), right = screen(context(), "screenRight", 320);
    for (auto [arrow, x] : {std::pair{left_, left + kArrowInset}, std::pair{right_, right - kArrowInset}}) {
        if (!arrow) continue;
        auto b = arrow->contentBounds();
        if (b.empty) continue;
        // Moves the measured box sideways to where the arrow rests. A left arrow hidden at -30
        // spans -59 to -1, its shift is 31 + 30 = 61, and the reported span is 2 to 60.
        const double shift = x - arrow->x();
        b.xMin += shift;
        b.xMax += shift;
        areas.push_back(b);
    }
    return areas;
}

void Hud::goToDestinationScene(const std::string& sceneFile) {
    post(context(), kGoToSceneNotification, {Value(sceneFile)});
}

void Hud::hideNavigationButtons() {
    const double left = screen(context(), "screenLeft", 0), right = screen(context(), "screenRight", 320);
    // Hiding and showing use the same tween name for an arrow, so both directions of its slide are
    // filed under one name.
    for (auto [arrow, x, tween] : {std::tuple{left_, left - kArrowOut, "leftMoveTransition"},
                                   std::tuple{right_, right + kArrowOut, "rightMoveTransition"}}) {
        TweenParams p;
        p.x = x;
        p.transition = "inBack";
        // The distance runs from where the arrow is now, not from its rest position, so a slide
        // turned round half-way is timed for the part that remains. It is negative for a move to
        // the left.
        p.time = Utils::timeForSpeed(kArrowSpeed, x - arrow->x(), 0);
        (void)startTransition(tween, context().transitions()->to(Value(arrow), std::move(p)));
    }
}

void Hud::showNavigationButtons() {
    const double left = screen(context(), "screenLeft", 0), right = screen(context(), "screenRight", 320);
    for (auto [arrow, x, tween] : {std::tuple{left_, left + kArrowInset, "leftMoveTransition"},
                                   std::tuple{right_, right - kArrowInset, "rightMoveTransition"}}) {
        TweenParams p;
        p.x = x;
        p.transition = "outBack";
        p.time = Utils::timeForSpeed(kArrowSpeed, x - arrow->x(), 0);
        (void)startTransition(tween, context().transitions()->to(Value(arrow), std::move(p)));
    }
}

void Hud::addEventListeners() {
    // A second call does nothing, so no notification is registered twice.
    if (listening_) return;
    listening_ = true;
    auto centre = context().notifications();
    // The owner is handed back to the handlers as their first argument and is also the key for
    // removing them. shared_from_this needs the Hud to be held by a shared pointer already.
    Value owner(shared_from_this());
    // The handlers hold no Hud, so they can be static: made on the first call and shared by later
    // Huds.
    static const auto attributes = handler(&Hud::onAttributes);
    static const auto status = handler(&Hud::onStatus);
    static const auto screenEvents = handler(&Hud::onScreen);
    static const auto capture = handler(&Hud::onCapture);
    static const auto counter = coins();
    static const auto prize = platform::makeFunction([](const Values& args) {
        auto hud = args.empty() ? nullptr : hudOf(args[0]);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        // Other phases of the prize notification leave the counter alone.
        if (hud && payload && (*payload)["phase"] == Value("retrievePrize")) hud->updateCoinsHolder();
    });
    static const auto load = platform::makeFunction([](const Values& args) {
        if (auto hud = args.empty() ? nullptr : hudOf(args[0])) hud->onLoadCharacter();
    });
    // Each name registered here must also be in the list of removeEventListeners.
    centre->registerHandler(Care::kAttributesManagerNotification, owner, attributes);
    centre->registerHandler(globalName(context(), "kStatusNotification"), owner, status);
    centre->registerHandler(globalName(context(), "kScreenNotification"), owner, screenEvents);
    centre->registerHandler(globalName(context(), "kScreenCaptureNotification"), owner, capture);
    centre->registerHandler(Care::kLoadCharacterNotification, owner, load);
    centre->registerHandler(vxlibrary::kNotificationDidBuy, owner, counter);
    centre->registerHandler(kLevelUpRewardNotification, owner, counter);
    centre->registerHandler(Care::kPrizeManagerNotification, owner, prize);

    // The event functions are stored in the Hud's own parts, so a strong pointer in them could
    // keep the Hud alive for good.
    std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
    levelEvents_ = context().events().addEventListener("playerLevel", [weak](const TableRef& e) {
        auto hud = weak.lock();
        if (!hud) return false;
        auto manager = (*e)["target"].asObjectOf<vxlibrary::VXPlayerLevelManager>();
        // A maxed manager overrules the figures in the event: the bar is filled to 100 whatever
        // they say. Otherwise the percentage comes from the event, worked out as in levelPercent.
        if (manager && manager->isMaxed()) {
            hud->levelBar_->setValue((*e)["currentLevel"].numberOr(1), 100, true);
        } else {
            const double toNext = (*e)["experienceDeltaToLevelUp"].numberOr(0);
            const double delta = (*e)["currentExperienceDelta"].numberOr(0);
            hud->levelBar_->setValue((*e)["currentLevel"].numberOr(1), toNext > 0 ? 100 * delta / toNext : 0,
                                     false);
        }
        return false;
    });
    // The bars lead to their rooms; these touches are not consumed.
    auto touch = [weak](std::string destination) {
        return [weak, destination](const TableRef& e) {
            auto hud = weak.lock();
            // Reacts to the end of a touch alone, so that one tap does not post the scene change
            // several times.
            if (hud && (*e)["phase"] == Value("ended"))
                hud->goToDestinationScene(Navigation::sceneFile(destination));
            return false;
        };
    };
    touchEvents_.push_back(levelBar_->addEventListener("touch", touch("screenRoom5")));
    // The destination is copied into each function, which outlives this loop.
    for (const auto& [credit, bar] : statusBars_)
        touchEvents_.push_back(bar->addEventListener("touch", touch(destinations_[credit])));
}

void Hud::removeEventListeners() {
    // Harmless without a matching addEventListeners. Clearing the flag lets the Hud start
    // listening again later.
    if (!listening_) return;
    listening_ = false;
    auto centre = context().notifications();
    Value owner(shared_from_this());
    // The same eight names as at registration, resolved in the same way. A name left out here
    // would keep its handler registered for this owner.
    for (const std::string& n :
         {std::string(Care::kAttributesManagerNotification), globalName(context(), "kStatusNotification"),
          globalName(context(), "kScreenNotification"), globalName(context(), "kScreenCaptureNotification"),
          std::string(Care::kLoadCharacterNotification), std::string(vxlibrary::kNotificationDidBuy),
          std::string(kLevelUpRewardNotification), std::string(Care::kPrizeManagerNotification)})
        centre->deregister(n, owner);
    levelEvents_.reset();
    touchEvents_.clear();
}

// ---- listeners

void Hud::onAttributes(const TableRef& payload) {
    auto manager = (*payload)["target"].asObjectOf<Care::AttributesManager>();
    if (!manager || !manager->trials()) return;
    // The manager's trials say which credit it governs, and that credit picks the bar. A missing
    // name becomes empty text and finds no bar unless one is kept under that key.
    const std::string credit = (*manager->trials()->params())["trialsCredit"].stringOr("");
    auto bar = statusBar(credit);
    auto credits = context().wallet();
    const double max = manager->trials()->getMaxTrials();
    if (!bar || !credits || max <= 0) return;
    // The balance as a share of the maximum: 30 of 40 fills 75 percent. A balance above the
    // maximum, such as 50 of 40, stops at 100. The check above rules out a maximum of 0.
    bar->setValue(std::min(100.0, 100 * credits->getCredits(credit) / max), true);
}

// Here the manager comes under "statusManager", not "target" as in onAttributes. Just the two
// phases below change anything.
void Hud::onStatus(const TableRef& payload) {
    const Value phase = (*payload)["phase"];
    auto manager = (*payload)["statusManager"].asObjectOf<Care::AttributesManager>();
    if (!manager || !manager->trials()) return;
    const std::string credit = (*manager->trials()->params())["trialsCredit"].stringOr("");
    if (phase == Value("didActivate")) pulse(credit, true);
    if (phase == Value("didDeactivate")) pulse(credit, false);
}

// While on, the bar swings in size towards 0.9 and back; switching off sends it to full size in
// 200 milliseconds. Both tweens carry the credit as their name, so each bar has its own.
void Hud::pulse(const std::string& credit, bool on) {
    auto bar = statusBar(credit);
    if (!bar) return;
    TweenParams p;
    p.xScale = on ? 0.9 : 1;
    p.yScale = on ? 0.9 : 1;
    p.time = 200;
    if (on) {
        p.loopCount = -1;
        p.loopDirection = vxlibrary::LoopDirection::Bounce;
    }
    (void)startTransition(credit, context().transitions()->to(Value(bar), std::move(p)));
}

void Hud::onLoadCharacter() {
    // The care service is held weakly and may be gone, and a character may have no level manager
    // yet. In either case the bar keeps what it shows.
    auto app = care_.lock();
    auto manager = app && app->characterManager() ? app->characterManager()->levelManager() : nullptr;
    if (!manager) return;
    levelBar_->setValue(manager->getLevel(), levelPercent(*manager), manager->isMaxed());
}

void Hud::onCapture(const TableRef& payload) {
    const Value phase = (*payload)["phase"];
    // Phases other than these two must not pass, or they would count as "not didCapture" and hide
    // the parts.
    if (phase != Value("willCapture") && phase != Value("didCapture")) return;
    const bool visible = phase == Value("didCapture");
    // The header and arrows are kept out of the captured picture and come back after it. The bars
    // are not touched here.
    for (const auto& part : {platform::display::DisplayObjectRef(headerGroup_), left_, right_})
        part->setVisible(visible);
}

// Takes the title from a display object's name or from a table's "name" field. Any other value, or
// an empty name, leaves the old title standing.
void Hud::setTitle(const Value& view) {
    Value viewName;
    if (auto object = view.asObject()) {
        if (auto d = std::dynamic_pointer_cast<platform::display::DisplayObject>(object))
            viewName = Value(d->name());
    } else if (auto t = view.tableOr()) {
        viewName = (*t)["name"];
    }
    if (!viewName.isString() || viewName.asString().empty()) return;
    std::string upper = viewName.asString();
    // Works byte by byte. The unsigned char parameter matters, since toupper is undefined for
    // negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    title_ = upper;
    header_->setText(upper);
}

void Hud::moveY(const platform::display::DisplayObjectRef& part, const std::string& tween, double y) {
    TweenParams p;
    p.y = y;
    p.time = kMoveTime;
    (void)startTransition(tween, context().transitions()->to(Value(part), std::move(p)));
}

void Hud::onScreen(const TableRef& payload) {
    const std::string phase = (*payload)["phase"].stringOr("");
    const std::string scene = (*payload)["sceneName"].stringOr("");
    const double top = screen(context(), "screenTop", 0);
    auto group = std::static_pointer_cast<platform::display::Group>(shared_from_this());
    const bool entering = phase == "willEnterScene";
    if (entering || phase == "exitScene") {
        // Controls are off from the start of a scene change until enterScene or didExitScene turns
        // them on again, so both of those branches must keep their enableUI call.
        Utils::disableUI(group);
        if (entering) setTitle((*payload)["target"]);
        bool moved = false;
        if (inList(scene, kGroupA)) {
            // With top at 0 the header goes from 75 to -75 on entering and returns to 75 on
            // leaving.
            moveY(headerGroup_, "headerMoveTransition", entering ? top - 75 : top + 75);
            moved = true;
        } else if (inList(scene, kGroupB)) {
            // This position is relative to the header group, where the buttons rest at 0.
            moveY(buttons_, "headerButtonsMoveTransition", entering ? top - 150 : 0);
            moved = true;
        }
        // Not part of the chain above, because a scene can be in this list and in another.
        if (inList(scene, kGroupC)) {
            moveY(topGroup_, "hudMoveTransition", entering ? -52 : 0);
            moved = true;
        }
        // The arrows move once however many lists matched, and stay put for a scene in none of
        // them.
        if (moved) entering ? hideNavigationButtons() : showNavigationButtons();
    } else if (phase == "enterScene") {
        Utils::enableUI(group);
    } else if (phase == "didExitScene") {
        Utils::enableUI(group);
        if (inList(scene, kInterstitial)) {
            // The ad service is optional, and the count below goes up with or without it.
            if (auto ads = context().ads()) ads->showInterstitial("ExitScreen");
            auto app = care_.lock();
            if (app && app->data()) {
                TableRef s = (*app->data())["session"].tableOr();
                // The first such exit creates the session table, and a missing count reads as 0,
                // so the count becomes 1.
                if (!s) {
                    s = Table::make();
                    app->data()->set("session", s);
                }
                s->set("sessionBannerCalled", (*s)["sessionBannerCalled"].numberOr(0) + 1);
            }
        }
    } else if (phase == "overlayEnded") {
        // When an overlay ends, the title is taken again from the view named in the payload,
        // without any sliding.
        setTitle((*payload)["target"]);
    }
}

}  // namespace Hud
