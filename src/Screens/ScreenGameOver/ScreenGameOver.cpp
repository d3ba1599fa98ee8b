/*
 * Builds the result box of a finished minigame round and answers its buttons. createScene does
 * most of the work: it reads the parameters, lays out the display, grants the experience and
 * reports the round, and leaves the score, the minigame's name and the back key callback in
 * members. enterScene and exitScene form a pair around the time on screen, for the interstitial,
 * the session's counter and the back key. The button handlers rely on what createScene stored, so
 * it has to run first; they log the tap and then navigate or share.
 */
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"

#include <cmath>

#include "Care/Services.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/MinigameRegistry.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/MinigamesData.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Sprites/SpritePool.hpp"
#include "Utils/Utils.hpp"
#include "platform/Format.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenGameOver {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// The scene holds the buttons and the back key callback, so a strong pointer captured here would
// form a cycle and keep the scene alive. With the weak one, a call that comes after the scene is
// gone does nothing and still returns true.
platform::FunctionRef method(const std::weak_ptr<ScreenGameOver>& weak, void (ScreenGameOver::*m)()) {
    return platform::makeFunction([weak, m](const Values&) {
        if (auto s = weak.lock()) ((*s).*m)();
        return Value(true);
    });
}

}  // namespace

// Rounds down to a multiple of the minigame's score step: with a step of 50, 1234 gives
// floor(24.68) * 50 = 1200. A name that matches no row keeps step 1, which returns the score
// untouched, fractions included.
double roundedScore(const std::string& name, double score) {
    double step = 1;
    for (const auto& row : MinigameRegistry::kRows)
        if (name == row.name) step = row.scoreStep;
    return step == 1 ? score : std::floor(score / step) * step;
}

// Goes word by word and copies spaces one at a time, so double spaces and spaces at either end
// survive. In "BUBBLE POP" the first word spans 0 to 6 and reaches capitalizeWords as "B" and
// "UBBLE".
std::string capitalizedName(const std::string& name) {
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] == ' ') {
            out += name[i++];
            continue;
        }
        std::size_t end = name.find(' ', i);
        if (end == std::string::npos) end = name.size();
        out += Utils::capitalizeWords(std::string_view(name).substr(i, 1),
                                      std::string_view(name).substr(i + 1, end - i - 1));
        // end is either the next space or the end of the name, in both cases beyond i, so the loop
        // always moves on.
        i = end;
    }
    return out;
}

void ScreenGameOver::createScene(const TableRef& event) {
    TableRef params = (*event)["params"].tableOr(Table::make());
    previousScreenFile_ = (*params)["previousScreenFile"].stringOr(
        Navigation::sceneFile(std::string(MinigameRegistry::kFallbackFileGlobal)));
    // A screen opened without a round shows these.
    const RoundResult round =
        ::Game::gameOverResult((*params)["round"]).value_or(RoundResult{2444401, 2444400, false, 0, 0});
    // Kept in a member because shareButtonEvent needs it later; the other figures of the round are
    // used only in this method.
    score_ = round.score;
    const double highScore = round.highScore;
    const double coins = round.coins;
    const double experience = round.experience;

    auto style = context().style();
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);
    const double top = screen(context(), "screenTop", 0), left = screen(context(), "screenLeft", 0),
                 right = screen(context(), "screenRight", 320);

    background_ = MinigamesBackground::create(false);
    view()->insert(background_);
    view()->insert(style->newHeader(
        Table::record({{"style", "hudTitleHeader"}, {"label", "GAME OVER"}, {"x", cx}, {"y", top + 20}})));

    auto box =
        style->newBox(Table::record({{"style", 2}, {"width", 312}, {"height", 220}, {"x", cx}, {"y", cy}}));
    view()->insert(box);
    box->insert(style->newText(
        {.style = 15, .label = platform::format("SCORE: %d", {Value(score_)}), .x = 0, .y = -72}));
    box->insert(style->newText(
        {.style = 16, .label = platform::format("HIGHSCORE: %d", {Value(highScore)}), .x = 0, .y = -32}));
    // The default round earns the mark too, since 2444400 <= 2444401. In a round without a record
    // newRecord_ stays null, which is what showsNewRecord tests.
    if (highScore <= score_) {
        const std::string folder =
            context().constant("minigamesResourcesFolder").stringOr("assets/Minigames/");
        const std::string path = context().constant("minigamesResourcesPath").stringOr("assets.Minigames.");
        newRecord_ = style->newImage({.name = "new_record",
                                      .imageSheet = folder + "Minigames-sheet.png",
                                      .sheetInfo = path + "Minigames-sheet"});
        newRecord_->setPosition(100, -120);
        box->insert(newRecord_);
        playSoundNamed(context(), "kSFXNewHighscore");
    }
    auto coinsLine = platform::display::Group::create();
    coinsLine->setPosition(0, 12);
    box->insert(coinsLine);
    auto coin = Sprites::SpriteCoins::create();
    coin->setPosition(0, 0);
    coin->setScale(0.8, 0.8);
    coin->setVisible(true);
    coin->setSequence(Sprites::kSequenceCoinRotate);
    coin->play();
    coinsLine->insert(coin);
    auto coinsText =
        style->newText({.style = 15, .label = platform::format("+%d", {Value(coins)}), .x = 0, .y = 0});
    // Its right edge 2 left of the coin.
    coinsText->setX(-(coinsLine->width() + coinsText->width()) / 2 - 2);
    // Inserted only after its x is set, because the width of coinsLine has to be that of the coin
    // alone. With a coin 20 wide and a text 40 wide, x is -(20 + 40) / 2 - 2 = -32: the text ends
    // at -12 and the coin begins at -10.
    coinsLine->insert(coinsText);

    std::weak_ptr<ScreenGameOver> weak = std::static_pointer_cast<ScreenGameOver>(selfScene());
    retry_ = style->newButton({.id = "btRetry",
                               .style = 1,
                               .label = "RETRY",
                               .x = 0,
                               .y = 70,
                               .onRelease = method(weak, &ScreenGameOver::retryButtonEvent)});
    box->insert(retry_);
    share_ = style->newButton({.id = "btShare",
                               .style = "shareButton",
                               .label = "SHARE",
                               // In RETRY's row, its right edge inside the box's frame.
                               .x = 98,
                               .y = 70,
                               .onRelease = method(weak, &ScreenGameOver::shareButtonEvent)});
    box->insert(share_);

    close_ = style->newButton({.style = 6, .onRelease = method(weak, &ScreenGameOver::closeButtonEvent)});
    close_->setPosition(right - close_->width() / 2 - 3, top + close_->height() / 2 + 4);
    view()->insert(close_);
    back_ = style->newButton({.style = 13, .onRelease = method(weak, &ScreenGameOver::backButtonEvent)});
    back_->setPosition(left + back_->width() / 2 + 3, top + back_->height() / 2 + 4);
    view()->insert(back_);

    // The round is granted here, once per visit, whichever button follows.
    if (auto app = context().care())
        (void)app->performAction(Value(constantNamed(context(), "kActionMinigame")),
                                 {Value(Table::record({{"experience", experience}}))});
    // An unknown scene file leaves the name empty instead of failing. The name has to be set
    // before the event below and before a button can be tapped, as log and the share text read it
    // too.
    const Metadata* record = MinigamesData::load()->minigamesMetadata(previousScreenFile_);
    minigameName_ = record ? record->name : "";
    logEvent(context(), platform::format("SplitMinigameGameOver-%s", {Value(minigameName_)}),
             Table::record({{"totalScore", roundedScore(minigameName_, score_)},
                            {"coins", platform::format("%d", {Value(coins)})}}));
    // Held in a member so that exitScene can remove the very function object that enterScene
    // added; a second call of method would make a different one. The back key thus does the same
    // as the back button.
    backKeyListener_ = method(weak, &ScreenGameOver::backButtonEvent);
}

void ScreenGameOver::enterScene(const TableRef&) {
    if (auto ads = context().ads()) ads->showInterstitial("GameOverScreen");
    if (auto app = context().care(); app && app->data()) {
        TableRef session = (*app->data())["session"].tableOr();
        if (!session) {
            // The new table is put into the data before the counter is written, so the count lands
            // in the stored session. A missing counter reads as 0, which makes the first visit 1.
            session = Table::make();
            app->data()->set("session", session);
        }
        session->set("sessionBannerCalled", (*session)["sessionBannerCalled"].numberOr(0) + 1);
    }
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->addBackKeyListener(backKeyListener_);
}

// Undoes enterScene: an interstitial still pending is dropped, and the back key no longer reaches
// this scene. The background is stopped here as well, since createScene was what made it.
void ScreenGameOver::exitScene(const TableRef&) {
    if (auto ads = context().ads()) ads->ignorePendingInterstitial();
    if (background_) background_->stop();
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->removeBackKeyListener(backKeyListener_);
}

void ScreenGameOver::log(const char* event) {
    playSoundNamed(context(), "kSFXButton1");
    logEvent(context(), event, Table::record({{"minigameName", minigameName_}}));
}

void ScreenGameOver::closeButtonEvent() {
    log("GameOverQuit");
    returnToGameRoom(context());
}

void ScreenGameOver::backButtonEvent() {
    log("GameOverBack");
    leaveMinigame(context());
}

void ScreenGameOver::retryButtonEvent() {
    log("GameOverRetry");
    // A tired pet may not play another round, so RETRY then ends like the close button, in the
    // game room.
    if (isPetTired(context())) {
        returnToGameRoom(context());
        return;
    }
    context().scenes().gotoScene(previousScreenFile_,
                                 Table::record({{"time", 400}, {"effect", "crossFade"}}));
}

void ScreenGameOver::shareButtonEvent() {
    log("GameOverShare");
    TableRef fb = context().constant("configVXFB").tableOr();
    // Works on a copy because the description is overwritten below. Writing into the configuration
    // itself would replace the template, and the next share would find the old score in place of
    // the placeholders.
    TableRef share =
        fb ? vxlibrary::VXTable::copy((*fb)["shareScore"].tableOr(Table::make())) : Table::make();
    // The template takes the score first and the name second: "%s %s" with 1200 and "BUBBLE POP"
    // gives "1200 Bubble Pop". The score is the exact one, not the rounded figure sent to
    // analytics.
    const std::string description = (*share)["description"].stringOr("%s %s");
    share->set("description", platform::format(description, {Value(platform::format("%d", {Value(score_)})),
                                                             Value(capitalizedName(minigameName_))}));
    if (auto vxfb = context().loaded<vxlibrary::VXFB>())
        vxfb->postToWall(share);
    else
        platform::warn("ScreenGameOver", "postToWall", "VXFB is not loaded");
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The factory makes a new scene object on each call, so score, record mark and buttons start
    // fresh.
    platform::scenes::registerScene(registry, "Screens.ScreenGameOver.ScreenGameOver",
                                    [context] { return std::make_shared<ScreenGameOver>(context); });
}

}  // namespace Screens::ScreenGameOver
