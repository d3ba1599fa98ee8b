/*
 * Moves the game between rooms and minigames and shows the overlays in between, carrying one pet,
 * one gift group and one header bar along. create registers for navigation, screen, prize, gift
 * and level events, and these then drive the private steps. A minigame request arms a flag that
 * the next screen event uses up to bring the shared objects back to the stage; a room request
 * shows them again. The first-run steps call one another in turn and share one stored
 * continuation, which is emptied before it is run or handed on, so that it runs once.
 */
#include "Application/Navigation.hpp"

#include <cmath>

#include "Application/Application.hpp"
#include "Game/CoinCredit.hpp"
#include "Hud/Hud.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "Utils/Utils.hpp"
#include "config/VXAudioConfig.hpp"
#include "platform/Files.hpp"
#include "platform/Format.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXShop.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kRooms[] = {"screenRoom1", "screenRoom2", "screenRoom3", "screenRoom4", "screenRoom5"};

std::shared_ptr<Navigation> self(const Value& owner) {
    return owner.asObjectOf<Navigation>();
}

std::shared_ptr<vxlibrary::VXAudio> audio() {
    return vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
}

// The catalogue key of the house music, which its global holds.
Value houseMusic() {
    const Value key = vxlibrary::global("kBGMGame");
    return key.isNil() ? Value("kBGMGame") : key;
}

std::shared_ptr<vxlibrary::VXSettingsFile> settings() {
    return vxlibrary::VXSettingsFile::current();
}

// Returns the payload's own options table when there is one, so what goToScene adds to params is
// written into the payload's table too. Callers may use params unchecked, because it is a table in
// either case. The payload must not be null.
TableRef optionsOf(const TableRef& payload) {
    TableRef options = (*payload)["options"].tableOr();
    if (!options) options = Table::make();
    if (!(*options)["params"].isTable()) options->set("params", Table::make());
    return options;
}

// Turns a member function into a notification handler that holds no instance: the owner given at
// registration comes as the first argument, the payload as the third. A post lacking either is
// dropped, so the methods may rely on a payload that is not null.
platform::FunctionRef handler(void (Navigation::*method)(const TableRef&)) {
    return platform::makeFunction([method](const Values& args) {
        auto nav = args.empty() ? nullptr : self(args[0]);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (nav && payload) ((*nav).*method)(payload);
    });
}

// Null for a missing or unreadable file, for text that does not decode and for a root that is not
// a table. The file is decoded anew on each call, so openLevelUp can write into the result without
// the change showing up next time.
TableRef readResource(const std::string& name) {
    auto path = platform::Runtime::current().files().pathFor(name, platform::Folder::Resource);
    auto text = path ? platform::Files::read(*path) : std::nullopt;
    if (!text) return nullptr;
    auto decoded = platform::json::decode(*text);
    return decoded.ok() ? decoded.value.tableOr() : nullptr;
}

// Null when there is no database, name or product; grantFood uses this to test what can be given.
std::shared_ptr<vxlibrary::Product> product(const std::string& name) {
    auto db = vxlibrary::VXProductsDB::load();
    return db && !name.empty() ? db->getProduct(name) : nullptr;
}

// Gives the product's credits for nothing.
bool giveProduct(const std::string& name) {
    auto p = product(name);
    auto shop = vxlibrary::VXShop::load();
    if (!p || !shop) return false;
    shop->unlockProduct(p);
    return true;
}

Value pick(const TableRef& list) {
    if (!list || list->length() == 0) return Value();
    // Lists count from 1, so three entries draw from 1 to 3. An empty list is turned away first,
    // since it leaves no valid range.
    return list->at(
        platform::Runtime::current().random().range(1, static_cast<std::int64_t>(list->length())));
}

}  // namespace

std::shared_ptr<Navigation> Navigation::create(Parts parts) {
    auto nav = std::make_shared<Navigation>();
    nav->parts_ = std::move(parts);
    static const auto navigation = handler(&Navigation::onNavigation);
    static const auto screen = handler(&Navigation::onScreen);
    static const auto prize = platform::makeFunction([](const Values& args) {
        auto nav = args.empty() ? nullptr : self(args[0]);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (nav && payload && (*payload)["phase"] == Value("givePrize") && nav->parts_.gifts)
            nav->parts_.gifts->addGift((*payload)["prize"].tableOr());
    });
    static const auto gift = platform::makeFunction([](const Values& args) {
        auto nav = args.empty() ? nullptr : self(args[0]);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (nav && payload && (*payload)["phase"] == Value("willOpen"))
            (void)nav->grantGift((*payload)["target"].asObjectOf<Sprites::Gift>());
    });
    auto centre = vxlibrary::VXNotification::shared();
    Value owner(nav);
    centre->registerHandler(kNavigationNotification, owner, navigation);
    centre->registerHandler(kScreenNotification, owner, screen);
    centre->registerHandler(kPrizeManagerNotification, owner, prize);
    centre->registerHandler(Sprites::kGiftNotification, owner, gift);
    nav->listening_ = true;
    // The listener gets a weak pointer because a strong one would keep the navigation alive for as
    // long as the listener exists.
    std::weak_ptr<Navigation> weak = nav;
    nav->levelEvents_ =
        platform::Runtime::current().events().addEventListener("playerLevel", [weak](const TableRef& e) {
            auto n = weak.lock();
            if (!n || (*e)["phase"] != Value("levelIncrease")) return false;
            auto app = n->parts_.application.lock();
            if (app && app->character() && (*e)["currentLevel"].isNumber())
                app->character()->setLevel((*e)["currentLevel"].asNumber());
            // The level shown is read from the level manager, not from the event.
            n->openLevelUp();
            TableRef data = app ? app->data() : nullptr;
            if (data) {
                TableRef level = (*data)["level"].tableOr();
                if (!level) {
                    level = Table::make();
                    data->set("level", level);
                }
                const double now = platform::Runtime::current().clock().wallSeconds();
                // Whole minutes since the last level-up: a stored time of 1000 and a clock at 1150
                // give floor(150 / 60) = 2. The first level-up has no stored time and logs 0.
                const double minutes = (*level)["levelUpTime"].isNumber()
                                           ? std::floor((now - (*level)["levelUpTime"].asNumber()) / 60)
                                           : 0;
                if (auto analytics = vxlibrary::global(vxlibrary::VXAnalytics::kGlobal)
                                         .asObjectOf<vxlibrary::VXAnalytics>())
                    analytics->logEvent(
                        "LevelUp",
                        Table::record({{"timeSinceLastLevelUp", platform::format("%d", {Value(minutes)})},
                                       {"currentLevel", platform::format("%d", {(*e)["currentLevel"]})}}));
                // Stored after the event is logged, because the minutes above need the previous
                // time.
                level->set("levelUpTime", now);
            }
            return false;
        });
    return nav;
}

// The centre forgets a gone owner's entries by itself on its next post.
Navigation::~Navigation() = default;

void Navigation::onNavigation(const TableRef& payload) {
    const std::string phase = (*payload)["phase"].stringOr("");
    if (phase == "goToScene") goToScene(payload);
    if (phase == "goToMinigame") goToMinigame(payload);
}

// Undoes what goToMinigame paused, muted and hid, adds the pet and the gifts to the options'
// params and then changes the scene. It also serves changes from one room to another.
void Navigation::goToScene(const TableRef& payload) {
    auto& rt = platform::Runtime::current();
    auto app = parts_.application.lock();
    if (app) {
        if (app->chronometer()) app->chronometer()->resume();
        app->resumeAllTimers();
    }
    resumeAllTimers();
    if (auto a = audio()) {
        a->stopGroup(vxlibrary::global("kMinigamesSoundGroup").stringOr("kMinigamesSoundGroup"));
        // The house music plays on through every room: started again it would find its channel busy.
        const Value music = houseMusic();
        // A device that plays nothing loaded nothing: nothing to start.
        if (a->soundIsLoaded(music) && a->channelKey(config::VXAudioConfig::kMusicChannel) != music)
            (void)a->playSound(music);
    }
    rt.physics().start();
    rt.physics().setGravity(0, 40);
    auto root = rt.stage().root();
    for (const auto& part :
         {parts_.character, platform::display::DisplayObjectRef(parts_.gifts), parts_.hud}) {
        if (!part) continue;
        // The header bar is not moved here, as rescue has put it back on the stage after a
        // minigame; it is just made visible again.
        if (part != parts_.hud) root->insert(part);
        part->setVisible(true);
    }
    TableRef options = optionsOf(payload);
    TableRef params = (*options)["params"].asTable();
    if (parts_.character) params->set("character", Value(parts_.character));
    if (parts_.gifts) params->set("gifts", Value(parts_.gifts));
    // Brings the pet back from the place left of the screen where goToMinigame parks it.
    if (parts_.character) parts_.character->setPosition(160, 270);
    // A minigame has paid its coins meanwhile.
    if (auto hud = std::dynamic_pointer_cast<Hud::Hud>(parts_.hud)) hud->updateCoinsHolder();
    if (auto a = audio())
        a->unmuteGroup(vxlibrary::global("kCharacterSoundGroup").stringOr("kCharacterSoundGroup"));
    rt.scenes().gotoScene((*payload)["screenFile"].stringOr(""), options);
    // The scene layer is made at the bottom of the stage by the change itself; the touch layer goes
    // under it then, so that the scenes' and overlays' own controls take their touches first.
    std::weak_ptr<platform::display::DisplayObject> touchLayer = app ? app->touchLayer() : nullptr;
    rt.defer([touchLayer] {
        if (auto layer = touchLayer.lock()) layer->toBack();
    });
}

// Opens the pre-game screen, not the minigame itself, whose file and options travel along as
// nextScreenFile and nextScreenOptions. The clock, the timers and the pet's sounds stay stopped
// until goToScene.
void Navigation::goToMinigame(const TableRef& payload) {
    auto& rt = platform::Runtime::current();
    Utils::disableUI(rt.stage().root());
    if (auto app = parts_.application.lock()) {
        if (app->chronometer()) app->chronometer()->pause();
        app->pauseAllTimers();
    }
    pauseAllTimers();
    if (auto scene = (*payload)["scene"].asObjectOf<platform::display::Group>(); scene && parts_.hud)
        scene->insert(parts_.hud);
    TableRef options = optionsOf(payload);
    std::weak_ptr<platform::display::DisplayObject> pet = parts_.character;
    // Moves the pet out of view to the left after a delay: with screenLeft at 0 and a width of 120
    // it goes to x = -120. Started after pauseAllTimers, which could otherwise hold it back too.
    startTimer(501, vxlibrary::TimerCallback([pet](const vxlibrary::TimerEvent&) {
                   if (auto p = pet.lock())
                       p->setPosition(vxlibrary::global("screenLeft").numberOr(0) - p->width(), 0);
               }));
    // Makes the next screen event run rescue, before the scene that now holds the header bar can
    // take it along.
    rescueRegistered_ = true;
    if (auto a = audio()) {
        a->muteGroup(vxlibrary::global("kCharacterSoundGroup").stringOr("kCharacterSoundGroup"));
        (void)a->stopSound(houseMusic());
    }
    TableRef next = Table::record({{"effect", (*options)["effect"]},
                                   {"time", (*options)["time"]},
                                   {"params", Table::record({{"nextScreenFile", (*payload)["screenFile"]},
                                                             {"nextScreenOptions", options}})}});
    rt.scenes().gotoScene(sceneFile("preGameScreen"), next);
}

// Moving the parts to the stage root lets them outlive the scene they were in. They stay hidden
// until goToScene shows them. The flag is cleared first, so one minigame request leads to one
// rescue.
void Navigation::rescue() {
    rescueRegistered_ = false;
    auto root = platform::Runtime::current().stage().root();
    for (const auto& part :
         {parts_.hud, parts_.character, platform::display::DisplayObjectRef(parts_.gifts)}) {
        if (!part) continue;
        root->insert(part);
        part->setVisible(false);
    }
}

void Navigation::onScreen(const TableRef& payload) {
    // The first screen event after a minigame request, of any phase.
    if (rescueRegistered_) rescue();
    const std::string scene = (*payload)["sceneName"].stringOr("");
    // The first run's tutorial left with the back key: the rest of the chain still runs, or the
    // game clock would never start in this run.
    if (tutorialPending_ && (*payload)["phase"] == Value("didExitScene") &&
        scene == sceneFile("tutorialScreen")) {
        // Cleared before the chain goes on, so the tutorial's own callback, should it still come,
        // finds nothing pending and does not run the steps twice.
        tutorialPending_ = false;
        (void)identificationStep();
        return;
    }
    if ((*payload)["phase"] != Value("enterScene")) return;
    auto app = parts_.application.lock();
    // The scene manager puts its layer at the back of the stage on first use; the touch layer
    // belongs behind it, so the rooms' controls get their touches first.
    if (app && app->touchLayer()) app->touchLayer()->toBack();
    if (!app || !app->data() || scene.empty()) return;
    // Only the rooms listed in kRooms are remembered; the tutorial and the pre-game screen leave
    // lastScreen as it was.
    for (const char* room : kRooms)
        if (sceneFile(room) == scene) app->data()->set("lastScreen", scene);
}

// ---- the first-run chain

double Navigation::currentLevel() const {
    auto app = parts_.application.lock();
    auto manager = app && app->characterManager() ? app->characterManager()->levelManager() : nullptr;
    return manager ? manager->getLevel() : 1;
}

void Navigation::runFirstRunChain(std::function<void()> continuation) {
    // Stored first, because newSlotStep may run it before this call returns when there is no
    // overlay to wait for.
    continuation_ = std::move(continuation);
    auto s = settings();
    const Value first = s->read("firstPlay");
    if (first.isNil() || first.truthy()) {
        tutorialStep();
    } else {
        (void)identificationStep();
    }
}

void Navigation::tutorialStep() {
    auto& rt = platform::Runtime::current();
    std::weak_ptr<Navigation> weak = std::static_pointer_cast<Navigation>(shared_from_this());
    // The tutorial is the first frame. What the first start keeps for later, that it was played and
    // the level's new items, comes after it is shown: a kill before that finds a first start again.
    rt.afterFirstFrame([weak] {
        auto n = weak.lock();
        if (!n) return;
        settings()->write("firstPlay", false);
        if (auto app = n->parts_.application.lock(); app && app->itemsManager())
            (void)app->itemsManager()->updateNewItemsForLevel(n->currentLevel());
    });
    auto after = platform::makeFunction([weak](const Values&) {
        auto n = weak.lock();
        if (!n || !n->tutorialPending_) return;
        n->tutorialPending_ = false;
        if (!n->identificationStep()) platform::Runtime::current().scenes().hideOverlay("slideDown", 400);
    });
    // Set before the overlay is shown, since its callback and its exit event are both ignored
    // while the flag is false.
    tutorialPending_ = true;
    rt.scenes().showOverlay(
        sceneFile("tutorialScreen"),
        Table::record({{"effect", ""}, {"params", Table::record({{"callback", Value(after)}})}}));
}

// Shows the identity card unless it was shown before. The result is true just when the card was
// opened, which tells the tutorial's callback not to hide the overlay. In the other cases
// newSlotStep has already run.
bool Navigation::identificationStep() {
    auto s = settings();
    // A build without the identity card goes on without it (the clock must start) and leaves the
    // setting for the card.
    const std::string card = sceneFile("identificationScreen");
    if (!s->read("didShowIdentification").truthy() &&
        (card.empty() || !platform::Runtime::current().modules().hasFactory(card))) {
        (void)newSlotStep();
        return false;
    }
    // Read before the write below, which would otherwise make the card look shown already. Writing
    // ahead of the overlay means the card counts as shown even if the player leaves it unfinished.
    const bool shown = s->read("didShowIdentification").truthy();
    s->write("didShowIdentification", true);
    if (shown) {
        (void)newSlotStep();
        return false;
    }
    std::weak_ptr<Navigation> weak = std::static_pointer_cast<Navigation>(shared_from_this());
    auto after = platform::makeFunction([weak](const Values&) -> Value {
        auto n = weak.lock();
        return n ? n->newSlotStep() : Value();
    });
    platform::Runtime::current().scenes().showOverlay(
        sceneFile("identificationScreen"),
        Table::record({{"effect", ""}, {"params", Table::record({{"callback", Value(after)}})}}));
    return true;
}

// The last step. It returns false when the setting says it ran before, true when the level-up
// overlay was opened and nil when the level did not match. With the overlay the continuation waits
// for its callback; otherwise it runs at once.
Value Navigation::newSlotStep() {
    auto s = settings();
    auto run = [this] {
        // exchange empties the member before the call, so a continuation that starts the chain
        // again can store a new one.
        if (auto k = std::exchange(continuation_, nullptr)) k();
    };
    if (s->read("didShowUnlockCharacter").truthy()) {
        run();
        return Value(false);
    }
    s->write("didShowUnlockCharacter", true);
    auto app = parts_.application.lock();
    // Without a character manager the unlock level is 50 while currentLevel gives 1, so the two do
    // not match and no offer is made.
    const double unlock =
        app && app->characterManager() ? app->characterManager()->getLevelToUnlockNewSlot() : 50;
    if (currentLevel() == unlock) {
        auto k = std::exchange(continuation_, nullptr);
        return Value(openLevelUp(k ? k : [] {}));
    }
    run();
    return Value();
}

bool Navigation::openLevelUp(std::function<void()> continuation) {
    const double level = currentLevel();
    TableRef all = readResource("assets/Data/LevelUpData.json");
    // Entries are keyed by the level as text, so level 7 looks up "7".
    TableRef entry = all ? all->get(Value(platform::format("%d", {Value(level)}))).tableOr() : nullptr;
    if (!entry) entry = Table::make();
    const Value unlock = (*entry)["unlockCharacter"];
    // Only a value of exactly true tries to make a slot, and didUnlockCharacter then tells whether
    // one was really made. Other values are passed on as they are.
    if (unlock == Value(true)) {
        auto app = parts_.application.lock();
        const bool made =
            app && app->characterManager() && app->characterManager()->createNewSlotIfAble().has_value();
        entry->set("didUnlockCharacter", made);
    } else {
        entry->set("didUnlockCharacter", unlock);
    }
    TableRef params = Table::record({{"level", level}, {"data", entry}});
    if (continuation)
        params->set("callback",
                    Value(platform::makeFunction([k = std::move(continuation)](const Values&) { k(); })));
    platform::Runtime::current().scenes().showOverlay(
        sceneFile("levelUpScreen"), Table::record({{"effect", "fade"}, {"time", 400}, {"params", params}}));
    return true;
}

// ---- gifts

TableRef Navigation::grantFood(const TableRef& prize) {
    // Draws one food, unlocks its product and writes the outcome into the prize table itself. Null
    // means that nothing was unlocked and the prize is unchanged.
    TableRef foods = Table::make();
    TableRef data = readResource("assets/Data/Food.json");
    // Only foods that can be given: a configured food without a product falls back to one that has.
    if (TableRef listed = (*prize)["foods"].tableOr())
        for (const Value& f : listed->listPart())
            if (f.isString() && product(f.asString())) foods->append(f);
    // Reached also when the prize lists no foods at all. If the order list leaves nothing either,
    // pick gives nil and the test below ends the grant.
    if (foods->length() == 0 && data)
        if (TableRef order = (*data)["order"].tableOr())
            for (const Value& f : order->listPart())
                if (f.isString() && product(f.asString())) foods->append(f);
    const Value food = pick(foods);
    if (!food.isString() || !giveProduct(food.asString())) return nullptr;
    // Needed because the prize may have come in as an equip type and is now a food gift.
    prize->set("type", "food");
    TableRef info = data ? (*data)["info"].tableOr() : nullptr;
    TableRef record = info ? info->get(food).tableOr() : nullptr;
    prize->set("foodInfo", record ? Value(record) : Value(Table::record({{"id", food}})));
    return prize;
}

// The prize table belongs to the gift and is changed in place, so the gift handed to the overlay
// carries the outcome. An unknown type grants nothing and opens no overlay, but is retrieved like
// the rest.
bool Navigation::grantGift(const std::shared_ptr<Sprites::Gift>& gift) {
    if (!gift || !gift->data()) return false;
    TableRef prize = gift->data();
    const std::string type = (*prize)["type"].stringOr("");
    bool granted = false;
    if (type == "food") {
        granted = grantFood(prize) != nullptr;
    } else if (type == "coins") {
        // One of the listed amounts is drawn, so 10, 20 and 50 pay one of these and not their sum.
        // Without a list the amount is 0.
        const Value value = pick((*prize)["values"].tableOr());
        const double coins = value.numberOr(0);
        vxlibrary::VXCredits::current()->addCredits(Game::kCreditCoins, coins);
        prize->set("value", coins);
        granted = true;
    } else if (type == "equipItem" || type == "equipBackgroundItem" || type == "equipCategory" ||
               type == "equipBackgroundCategory") {
        // A category prize draws an owned-or-not item of the level range; what cannot be found,
        // is owned already or has no product becomes a food gift.
        std::string id = (*prize)["productId"].stringOr("");
        if (type == "equipCategory" || type == "equipBackgroundCategory") {
            // A productId already in a category prize is not used; the id comes from the draw
            // alone.
            id.clear();
            std::vector<std::string> categories;
            if (TableRef list = (*prize)["categories"].tableOr())
                for (const Value& c : list->listPart())
                    if (c.isString()) categories.push_back(c.asString());
            if (!categories.empty()) {
                // The call returns a function, and the first item it yields is taken. The range
                // ends at the player's level, so at level 12 it is 1 to 12; no item leaves the id
                // empty and leads to food.
                auto next = ItemsManager::ItemDBManager::load()->getItemsForBetweenUnlockLevels(
                    1, currentLevel(), categories);
                if (auto item = next()) id = item->id();
            }
        }
        const bool owned = !id.empty() && vxlibrary::VXCredits::current()->getCredits(id) > 0;
        if (!id.empty() && !owned && giveProduct(id)) {
            prize->set("productId", id);
            granted = true;
        } else {
            granted = grantFood(prize) != nullptr;
        }
    }
    // Retrieved whatever happened, so a prize that cannot be given never blocks the later ones.
    if (parts_.prizeManager) parts_.prizeManager->retrievePrize(prize);
    if (granted) {
        TableRef params = Table::record({{"gift", Value(gift)}});
        if (parts_.character) params->set("character", Value(parts_.character));
        if (const std::string file = sceneFile("giftScreen"); !file.empty())
            platform::Runtime::current().scenes().showOverlay(
                file, Table::record({{"effect", "fade"}, {"time", 0}, {"params", params}}));
    }
    return granted;
}

}  // namespace Application
