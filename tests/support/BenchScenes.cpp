#include "support/BenchScenes.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <type_traits>
#include <vector>
#include "Application/Application.hpp"
#include "Application/Navigation.hpp"
#include "Care/CharacterPet.hpp"
#include "Character/Character.hpp"
#include "Demo/Demo.hpp"
#include "Galleries/SheetGallery.hpp"
#include "Galleries/StyleGallery.hpp"
#include "Galleries/WidgetGallery.hpp"
#include "Hud/Hud.hpp"
#include "Screens/Catalogue/CatalogueKind.hpp"
#include "Screens/Catalogue/CatalogueSupport.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/RoomFrame.hpp"
#include "Screens/ScreenFoodCategory/ScreenFoodCategory.hpp"
#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"
#include "Screens/ScreenMenu/ScreenMenu.hpp"
#include "Screens/ScreenMinigameBalloon/Game.hpp"
#include "Screens/ScreenMinigameBalloon/ScreenMinigameBalloon.hpp"
#include "Screens/ScreenMinigameBasketball/Character.hpp"
#include "Screens/ScreenMinigameBasketball/Game.hpp"
#include "Screens/ScreenMinigameBasketball/ScreenMinigameBasketball.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "Screens/ScreenMinigameBubble/Game.hpp"
#include "Screens/ScreenMinigameBubble/Grid.hpp"
#include "Screens/ScreenMinigameBubble/ScreenMinigameBubble.hpp"
#include "Screens/ScreenMinigameBubble/Shooter.hpp"
#include "Screens/ScreenMinigameDucks/Game.hpp"
#include "Screens/ScreenMinigameDucks/ScreenMinigameDucks.hpp"
#include "Screens/ScreenMinigameJump/Character.hpp"
#include "Screens/ScreenMinigameJump/Game.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump/PatternStage.hpp"
#include "Screens/ScreenMinigameJump/ScreenMinigameJump.hpp"
#include "Screens/ScreenMinigameJump2/Game.hpp"
#include "Screens/ScreenMinigameJump2/ScreenMinigameJump2.hpp"
#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/ScreenMinigameMemory/MemoryCardGame.hpp"
#include "Screens/ScreenMinigameMemory/ScreenMinigameMemory.hpp"
#include "Screens/ScreenMinigameOddOneOut/Game.hpp"
#include "Screens/ScreenMinigameOddOneOut/ScreenMinigameOddOneOut.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Game.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/ScreenMinigameSlidePuzzle.hpp"
#include "Screens/ScreenMinigameSort/ScreenMinigameSort.hpp"
#include "Screens/ScreenMinigameSort/SortGame.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/ScreenRoom1/Activity1.hpp"
#include "Screens/ScreenRoom1/ScreenRoom1.hpp"
#include "Screens/ScreenRoom3/ScreenRoom3.hpp"
#include "Screens/ScreenRoom4/ScreenRoom4.hpp"
#include "Screens/ScreenRoom5/ScreenRoom5.hpp"
#include "Sprites/Gift.hpp"
#include "Startup.hpp"
#include "e2e/support/Match3Play.hpp"
#include "e2e/support/ParticlesScene.hpp"
#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Body.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/GraphSocialNetwork.hpp"
#include "platform/services/HouseAdverts.hpp"
#include "support/FirstRun.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAds/VXBanner.hpp"
#include "vxlibrary/VXAdsOverlay.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"
#include "vxlibrary/VXMoreGames.hpp"
#include "vxlibrary/VXParticles.hpp"

namespace display = platform::display;
using display::Color;
using platform::Runtime;

namespace test {

namespace {

display::GroupRef root(Runtime& rt) {
    return rt.stage().root();
}

display::DisplayObjectRef findNamed(const display::DisplayObjectRef& from, const std::string& name) {
    if (!from) return nullptr;
    if (from->name() == name) return from;
    if (auto* group = dynamic_cast<display::Group*>(from.get()))
        for (const auto& child : group->children())
            if (auto found = findNamed(child, name)) return found;
    return nullptr;
}

// The style gallery turned to page `page` (from 1) by the key its readers use.
std::function<bool(Runtime&)> styleGalleryPage(int page) {
    return [page](Runtime& rt) {
        if (!Galleries::showStyleGallery(rt)) return false;
        for (int i = 1; i < page; ++i) {
            rt.input().key("right", "down");
            rt.input().key("right", "up");
        }
        return findNamed(root(rt), "page" + std::to_string(page)) != nullptr;
    };
}

// The style gallery turned by the key to the first page that holds an object of that name.
std::function<bool(Runtime&)> styleGalleryPageWith(std::string name) {
    return [name](Runtime& rt) {
        if (!Galleries::showStyleGallery(rt)) return false;
        for (int i = 0; i < 100 && !findNamed(root(rt), name); ++i) {
            rt.input().key("right", "down");
            rt.input().key("right", "up");
        }
        return findNamed(root(rt), name) != nullptr;
    };
}

// The gallery's pages: turned until it wraps round to the first.
int styleGalleryPages() {
    // A folder of this process: several may count at once.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zuu-scene-bench-pages-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder);
    int pages = 0;
    {
        platform::RuntimeOptions o;
        o.documentsFolder = folder;
        o.picturesFolder = folder / "Pictures";
        Runtime rt(o);
        if (Galleries::showStyleGallery(rt)) {
            pages = 1;
            for (; pages < 100; ++pages) {
                rt.input().key("right", "down");
                rt.input().key("right", "up");
                if (findNamed(root(rt), "page1")) break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return pages;
}

// A page of the widget gallery, its motion running.
std::function<bool(Runtime&)> widgetGalleryPage(std::string page) {
    return [page = std::move(page)](Runtime& rt) { return Galleries::showWidgetGallery(rt, page, true); };
}

std::function<bool(Runtime&)> sheetGallery(std::vector<std::string> sheets) {
    return [sheets](Runtime& rt) { return Galleries::showSheetGallery(rt, sheets); };
}

bool particleScene(Runtime& rt) {
    auto scene = std::make_shared<test::ParticlesDemo>();
    scene->build(rt);
    // The scene lives as long as the runtime: its emitters hold what they need, the holder keeps
    // the rest.
    rt.globals()->set("benchParticleScene",
                      platform::Value(std::static_pointer_cast<platform::Object>(scene)));
    return true;
}

// One full-screen shape, and the same triangles drawn by SDL directly.
std::shared_ptr<display::Rect> fullScreenRect(Runtime& rt) {
    auto r = display::Rect::create(0, 0, 320, 480);
    root(rt)->insert(r);
    return r;
}

}  // namespace

std::shared_ptr<display::Bitmap> rings(int n) {
    auto b = std::make_shared<display::Bitmap>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot(x - n / 2.0, y - n / 2.0);
            b->setPixel(
                x, y,
                {static_cast<std::uint8_t>(128 + 127 * std::sin(d / 9)),
                 static_cast<std::uint8_t>(x * 255 / n), static_cast<std::uint8_t>(y * 255 / n), 255});
        }
    return b;
}

namespace {

// A mask of n x n pixels: a white disc fading out to black at its rim.
std::shared_ptr<display::Bitmap> discMask(int n) {
    auto b = std::make_shared<display::Bitmap>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0) / (n / 2.0);
            const auto v = static_cast<std::uint8_t>(std::lround(255 * std::clamp((1 - d) * 4, 0.0, 1.0)));
            b->setPixel(x, y, {v, v, v, 255});
        }
    return b;
}

// Sparks of two 8 x 8 frames of one picture, as the particle benchmark's fountain.
display::ImageSheetRef sparkSheet() {
    display::Bitmap picture(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = x % 8 - 4, dy = y - 4;
            const std::uint8_t a = dx * dx + dy * dy <= 12 ? 255 : 0;
            picture.setPixel(x, y, {255, static_cast<std::uint8_t>(x < 8 ? 220 : 120), 80, a});
        }
    const auto file = std::filesystem::temp_directory_path() / "zuu-scene-bench-sparks.png";
    if (!picture.savePng(file)) return nullptr;
    display::SheetFrames frames;
    frames.frames = {{"a", 0, 0, 8, 8, std::nullopt}, {"b", 8, 0, 8, 8, std::nullopt}};
    frames.sheetContentWidth = 16;
    frames.sheetContentHeight = 8;
    return display::ImageSheet::load(file, frames);
}

constexpr double kSparkLife = 2000;

// A fountain kept at kBenchParticles live rotated sparks, additive.
bool manyParticles(Runtime& rt) {
    auto sheet = sparkSheet();
    if (!sheet) return false;
    auto ps = vxlibrary::VXParticles::load();
    using platform::Table;
    ps->CreateParticleType("spark", Table::record({{"ImageSheet", vxlibrary::imageSheetValue(sheet)},
                                                   {"frames", Table::list({"a", "b"})},
                                                   {"emissionShape", 3},
                                                   {"emissionRadius", 140},
                                                   {"velocityStart", 5},
                                                   {"velocityVariation", 10},
                                                   {"directionVariation", 360},
                                                   {"rotationChange", 90},
                                                   {"blendMode", "add"},
                                                   {"fadeOutDelay", kSparkLife / 2},
                                                   {"fadeOutSpeed", -0.2},
                                                   {"lifeTime", kSparkLife}}));
    ps->CreateEmitter("fountain", 160, 240);
    ps->AttachParticleType("fountain", "spark", kBenchParticles * 1000 / kSparkLife, 1e12, 0);
    ps->StartEmitter("fountain");
    ps->StartAutoUpdate();
    // Two lifetimes: births and deaths are in balance from here on.
    rt.advance(2 * kSparkLife);
    rt.globals()->set("benchParticles", platform::Value(std::static_pointer_cast<platform::Object>(ps)));
    return true;
}

// The game started and gone to room n, shown still (its pet idling, its own pulses running).
bool roomScene(Runtime& rt, int room) {
    // As a player who has seen the first run: its overlays would cover the room.
    test::seedFirstRunSeen(rt.files().folder(platform::Folder::Documents));
    zuu::startup(rt);
    auto app = vxlibrary::global("Application").asObjectOf<Application::Application>();
    if (!app || !app->navigation()) return false;
    app->navigation()->goToScene(
        platform::Table::record({{"phase", "goToScene"},
                                 {"screenFile", Screens::roomSceneFile(room)},
                                 {"options", platform::Table::record({{"effect", ""}, {"time", 0}})}}));
    for (int i = 0; i < 10; ++i) rt.stepFrame();
    return rt.scenes().currentSceneName() == Screens::roomSceneFile(room);
}

// The game room under a house interstitial (the desktop's advert plug-ins), as the light switched
// off or a game over shows it.
// The house adverts show only where they lead somewhere: the house link is set, as a deployment sets it.
bool setHouseLink(Runtime& rt) {
    const auto documents = rt.files().folder(platform::Folder::Documents);
    return platform::Files::writeAtomic(documents / "zuu.conf",
                                        R"({"makerSiteUrl": "https://maker.example/zuu"})");
}

bool roomUnderHouseInterstitial(Runtime& rt) {
    if (!setHouseLink(rt)) return false;
    auto plugins = std::make_unique<platform::services::HouseAdvertPlugins>();
    auto house = plugins->adverts();
    rt.services().setPlugins(std::move(plugins));
    if (!roomScene(rt, 1)) return false;
    auto ads = vxlibrary::VXAds::current();
    if (!ads) return false;
    ads->interstitial().interstitialEnabled(true);
    ads->interstitial().showInterstitial("GameScreen", "chartboost");
    for (int i = 0; i < 30 && house->showing().empty(); ++i) rt.stepFrame();
    return house->showing() == "interstitial";
}

// The game room with a house banner drawn at the bottom of the screen (the desktop's house
// plug-ins and its document), cycling every 5 s so the page is drawn again meanwhile.
bool roomWithHouseBanner(Runtime& rt) {
    if (!setHouseLink(rt)) return false;
    rt.services().setPlugins(std::make_unique<platform::services::HouseAdvertPlugins>());
    if (!roomScene(rt, 1)) return false;
    auto ads = vxlibrary::VXAds::current();
    auto* banner = ads ? dynamic_cast<vxlibrary::VXBanner*>(&ads->bannerRotator()) : nullptr;
    if (!banner) return false;
    banner->setConfiguration(platform::Table::record({{"cyclingPeriod", 5}}));
    ads->setBannerAnchorPoint(vxlibrary::VXAds::bottomCenter);
    ads->setBannerPosition(160, rt.contentArea().screenOriginY() + rt.contentArea().visibleHeight());
    ads->showBanner();
    for (int i = 0; i < 10; ++i) rt.stepFrame();
    return banner->popupUp();
}

// The game room under the advert overlay: the dimmed screen, its close button and the house web
// advert in the top square (the platform's web pop-up).
bool roomUnderAdsOverlay(Runtime& rt) {
    if (!roomScene(rt, 1)) return false;
    rt.scenes().showOverlay(vxlibrary::VXAdsOverlay::kPath);
    for (int i = 0; i < 10; ++i) rt.stepFrame();
    return rt.scenes().overlayName() == vxlibrary::VXAdsOverlay::kPath && rt.popups().webPopupShowing();
}

// What keeps a scene busy while it is measured: a frame listener held by a global of the runtime, so
// it lives as long as the scene, with a count the step may use as it likes.
struct FrameDriver : platform::Object {
    explicit FrameDriver(std::string type) : type_(std::move(type)) {}
    std::string typeName() const override { return type_; }
    platform::Subscription frame;
    int count = 0;

  private:
    std::string type_;
};

// step(target, driver) on every frame while the target lives; the driver is the global of that name.
template <class Target, class Step>
void keepBusy(Runtime& rt, const char* global, const char* type, const std::shared_ptr<Target>& target,
              Step step) {
    auto driver = std::make_shared<FrameDriver>(type);
    std::weak_ptr<Target> weak = target;
    std::weak_ptr<FrameDriver> self = driver;
    driver->frame = rt.events().addEventListener("enterFrame", [weak, self, step](const platform::TableRef&) {
        auto t = weak.lock();
        auto d = self.lock();
        if (t && d) step(*t, *d);
        return false;
    });
    rt.globals()->set(global, platform::Value(std::static_pointer_cast<platform::Object>(driver)));
}

// The game started, in the kitchen, with the shown food held over the pet and moved in a small
// circle every frame (the pet's eyes follow it, its mouth opens on contact).
bool kitchenDragScene(Runtime& rt) {
    test::seedFirstRunSeen(rt.files().folder(platform::Folder::Documents));
    zuu::startup(rt);
    auto app = vxlibrary::global("Application").asObjectOf<Application::Application>();
    if (!app || !app->navigation()) return false;
    app->navigation()->goToScene(
        platform::Table::record({{"phase", "goToScene"},
                                 {"screenFile", Screens::roomSceneFile(3)},
                                 {"options", platform::Table::record({{"effect", ""}, {"time", 0}})}}));
    for (int i = 0; i < 10; ++i) rt.stepFrame();
    auto kitchen = std::dynamic_pointer_cast<Screens::ScreenRoom3::ScreenRoom3>(rt.scenes().currentScene());
    auto food = kitchen ? kitchen->currentFood() : nullptr;
    if (!food || rt.scenes().overlay()) return false;
    rt.input().touch(1, platform::input::Phase::Began, food->x(), food->y());
    struct Mover : platform::Object {
        platform::Subscription frame;
        std::string typeName() const override { return "KitchenDrag"; }
    };
    auto mover = std::make_shared<Mover>();
    mover->frame = rt.events().addEventListener("enterFrame", [n = 0](const platform::TableRef&) mutable {
        const double a = ++n * 0.05;
        platform::Runtime::current().input().touch(1, platform::input::Phase::Moved, 160 + 40 * std::cos(a),
                                                   240 + 30 * std::sin(a));
        return false;
    });
    rt.globals()->set("benchKitchenDrag", platform::Value(std::static_pointer_cast<platform::Object>(mover)));
    return true;
}

// The gift overlay of a hat over the started game (the pet and its floor hidden until the rooms
// hold them): the light spinning, the icon pulsing and the share tag shown.
bool giftOverlayScene(Runtime& rt) {
    test::seedFirstRunSeen(rt.files().folder(platform::Folder::Documents));
    zuu::startup(rt);
    auto app = vxlibrary::global("Application").asObjectOf<Application::Application>();
    if (!app) return false;
    if (app->petLayer()) app->petLayer()->setVisible(false);
    auto gift = Sprites::Gift::create(
        platform::Table::record({{"type", "equipItem"}, {"productId", "kHat1Color01"}}));
    gift->setPosition(200, 300);
    rt.stage().root()->insert(0, gift);  // under the scenes, where a room holds its boxes
    rt.globals()->set("benchGift", platform::Value(gift));
    rt.scenes().showOverlay(
        Navigation::sceneFile("giftScreen"),
        platform::Table::record(
            {{"effect", ""}, {"params", platform::Table::record({{"gift", platform::Value(gift)}})}}));
    rt.advance(1200);
    return rt.scenes().overlayName() == Navigation::sceneFile("giftScreen");
}

// The coins gift overlay over the started game: the pile pulsing, its count under it.
bool coinsGiftScene(Runtime& rt) {
    test::seedFirstRunSeen(rt.files().folder(platform::Folder::Documents));
    zuu::startup(rt);
    auto app = vxlibrary::global("Application").asObjectOf<Application::Application>();
    if (!app) return false;
    if (app->petLayer()) app->petLayer()->setVisible(false);
    auto gift = Sprites::Gift::create(platform::Table::record({{"type", "coins"}, {"value", 250}}));
    gift->setPosition(200, 300);
    rt.stage().root()->insert(0, gift);
    rt.globals()->set("benchGift", platform::Value(gift));
    rt.scenes().showOverlay(
        Navigation::sceneFile("giftScreen"),
        platform::Table::record(
            {{"effect", ""}, {"params", platform::Table::record({{"gift", platform::Value(gift)}})}}));
    rt.advance(1200);
    return rt.scenes().overlayName() == Navigation::sceneFile("giftScreen");
}

// The level-up overlay of level 2 (its unlocked items) over the started game room.
bool levelUpOverRoomScene(Runtime& rt) {
    if (!roomScene(rt, 1)) return false;
    rt.scenes().showOverlay(
        Screens::ScreenLevelUp::kSceneFile,
        platform::Table::record({{"effect", ""}, {"params", platform::Table::record({{"level", 2}})}}));
    rt.advance(600);
    return rt.scenes().overlayName() == Screens::ScreenLevelUp::kSceneFile;
}

// The identity card over the laboratory, for a pet with a name of the longest length (ten letters).
bool idCardScene(Runtime& rt) {
    if (!roomScene(rt, 5)) return false;
    auto app = vxlibrary::global("Application").asObjectOf<Application::Application>();
    auto room = std::dynamic_pointer_cast<Screens::ScreenRoom5::ScreenRoom5>(rt.scenes().currentScene());
    auto pet = app ? std::dynamic_pointer_cast<Care::CharacterPet>(app->character()) : nullptr;
    if (!pet || !pet->character() || !room) return false;
    pet->character()->setInfo("name", platform::Value("MAXIMILIAN"));
    room->idReleased();
    rt.advance(1000);
    return rt.scenes().overlayName() == Navigation::sceneFile("identificationScreen");
}

// The game started in the game room with the ball activity running: the ball is kicked from
// below whenever it comes down near the floor, so it is always in flight over the pet.
bool gameRoomBallScene(Runtime& rt) {
    test::seedFirstRunSeen(rt.files().folder(platform::Folder::Documents));
    zuu::startup(rt);
    for (int i = 0; i < 10; ++i) rt.stepFrame();
    auto room = std::dynamic_pointer_cast<Screens::ScreenRoom1::ScreenRoom1>(rt.scenes().currentScene());
    if (!room) return false;
    room->initActivity1();
    auto ball = std::dynamic_pointer_cast<Screens::ScreenRoom1::Activity1>(room->currentActivity());
    if (!ball) return false;
    keepBusy(rt, "benchBallKicker", "BallKicker", ball, [](Screens::ScreenRoom1::Activity1& a, FrameDriver&) {
        if (!a.ballBody()) return;
        const auto at = a.ball()->localToContent({0, 0});
        if (at.y > 330 && a.ballBody()->linearVelocity().y >= 0) {
            auto& input = platform::Runtime::current().input();
            input.touch(1, platform::input::Phase::Began, at.x, at.y + 10);
            input.touch(1, platform::input::Phase::Ended, at.x, at.y + 10);
        }
    });
    return true;
}

// The header bar over a plain room floor, its coins counted in, two needs set and one bar pulsing.
bool headerBarScene(Runtime& rt) {
    zuu::startupThrough(rt, "Utils");
    fullScreenRect(rt)->setFillColor(236, 224, 200);
    auto hud = Hud::Hud::create(Game::Context::of(rt), nullptr);
    rt.stage().root()->insert(hud);
    hud->statusBar("kCreditFood")->setValue(40, true);
    hud->statusBar("kCreditEnergy")->setValue(75, true);
    hud->statusBar("kCreditLove")->setValue(90, true);
    return true;
}

// The minigame screens over the whole game's start-up, shown at once (no transition). As on the way
// into a minigame, the controller's pet, gift group and stand-in floor are out of sight; the header
// bar stays over the list only.
// The parameters are a table, or a function that makes it once the game has started (scene files
// are the game's settings, unknown before).
template <class Params>
bool minigameScreen(Runtime& rt, const char* screen, Params&& made, bool overlay) {
    // As a player who has seen the first run: its overlays would hold the stage first.
    test::seedFirstRunSeen(rt.files().folder(platform::Folder::Documents));
    zuu::startup(rt);
    platform::TableRef params;
    if constexpr (std::is_invocable_v<Params>)
        params = made();
    else
        params = std::forward<Params>(made);
    auto app = rt.globals()->get("Application").asObjectOf<Application::Application>();
    if (!app || !app->navigation()) return false;
    const auto& parts = app->navigation()->parts();
    for (const auto& part : {parts.character, display::DisplayObjectRef(parts.gifts),
                             display::DisplayObjectRef(app->petLayer())})
        if (part) part->setVisible(false);
    if (!overlay && parts.hud) parts.hud->setVisible(false);
    const std::string file = Navigation::sceneFile(screen);
    auto options = platform::Table::record({{"effect", ""}, {"params", params}});
    if (overlay)
        rt.scenes().showOverlay(file, options);
    else
        rt.scenes().gotoScene(file, options);
    rt.runDeferred();
    return overlay ? rt.scenes().overlayName() == file : rt.scenes().currentSceneName() == file;
}

// The pre-game screen of a minigame (its scene's key): the title and tutorial picture.
std::function<bool(Runtime&)> preGameScene(std::string game) {
    return [game](Runtime& rt) {
        if (!minigameScreen(
                rt, "preGameScreen",
                [&] {
                    return platform::Table::record({{"nextScreenFile", Navigation::sceneFile(game)}});
                },
                false))
            return false;
        auto pre =
            std::dynamic_pointer_cast<Screens::ScreenPreGame::ScreenPreGame>(rt.scenes().currentScene());
        return pre && pre->nextScreenFile() == Navigation::sceneFile(game);
    };
}

// A minigame's scene as its own type, shown over the whole start-up as minigameScreen shows it;
// nothing when it does not show.
template <class Scene>
std::shared_ptr<Scene> startMinigame(Runtime& rt, const char* screen,
                                     platform::TableRef params = platform::Table::make()) {
    if (!minigameScreen(rt, screen, std::move(params), false)) return nullptr;
    return std::dynamic_pointer_cast<Scene>(rt.scenes().currentScene());
}

// Sorting mid-round: all four boxes up and a swipe every 12 frames, each into the food's box, so a
// food is always flying and the queue sliding while the clock runs.
bool sortRoundScene(Runtime& rt) {
    using G = Screens::ScreenMinigameSort::SortGame;
    auto scene = startMinigame<Screens::ScreenMinigameSort::ScreenMinigameSort>(rt, "minigameSortScreen");
    auto game = scene ? scene->sortGame() : nullptr;
    if (!game) return false;
    game->increaseScore(12);
    keepBusy(rt, "benchSortSwiper", "SortSwiper", game, [](G& g, FrameDriver& d) {
        if (++d.count % 12 || !g.frontTakesSwipes()) return;
        const int kind = g.itemBuffer().front()->type;
        const bool right = g.boxKind(G::UpperRight) == kind || g.boxKind(G::LowerRight) == kind;
        auto& input = platform::Runtime::current().input();
        input.touch(1, platform::input::Phase::Began, 160, 300);
        input.touch(1, platform::input::Phase::Moved, right ? 200 : 120, 300);
        input.touch(1, platform::input::Phase::Ended, right ? 200 : 120, 300);
    });
    return true;
}

// Bubble Pop's shots: whenever the grid can shoot, a touch released at the next of a fan of aims
// (straight, both walls and between), so a bubble is nearly always in flight over the window.
void keepShooting(Runtime& rt, const std::shared_ptr<Screens::ScreenMinigameBubble::Grid>& grid,
                  const char* global) {
    keepBusy(
        rt, global, "BubbleBenchShooter", grid, [](Screens::ScreenMinigameBubble::Grid& g, FrameDriver& d) {
            if (!g.canShoot || !g.currentBlock) return;
            static const double aims[] = {0, 55, -55, 20, -35, 60, -10, -60, 35};
            const double a = aims[d.count++ % 9] * 3.14159265358979 / 180;
            const auto c = g.currentBlock->localToContent({0, 0});
            auto& input = platform::Runtime::current().input();
            input.touch(1, platform::input::Phase::Began, c.x + 150 * std::sin(a), c.y - 150 * std::cos(a));
            input.touch(1, platform::input::Phase::Ended, c.x + 150 * std::sin(a), c.y - 150 * std::cos(a));
        });
}

// The grid on its own as the game places it, filled by its first update, shots flying over it.
bool bubbleGridScene(Runtime& rt) {
    zuu::startupThrough(rt, "Utils");
    namespace bubble = Screens::ScreenMinigameBubble;
    bubble::publishVocabulary();
    (void)Screens::loadSoundTable(bubble::BubbleSounds::kTable);
    auto layer = display::Group::create();
    rt.stage().root()->insert(layer);
    auto shooter = bubble::Shooter::create();
    shooter->setPosition(150, rt.globals()->get("screenBottom").numberOr(480) - 22);
    layer->insert(shooter);
    auto grid = bubble::Grid::create(bubble::GridParams::game());
    grid->setPosition(25, rt.globals()->get("centerY").numberOr(240) - 244);
    layer->insert(grid);
    grid->update();
    grid->shooter = shooter;
    grid->insertNextBlocks();
    rt.globals()->set("benchBubbleGrid", platform::Value(std::static_pointer_cast<platform::Object>(grid)));
    keepShooting(rt, grid, "benchBubbleGridShooter");
    return true;
}

// A round of Bubble Pop mid-play: the whole start-up, the scene, shots fired as soon as allowed.
bool bubbleRoundScene(Runtime& rt) {
    auto scene =
        startMinigame<Screens::ScreenMinigameBubble::ScreenMinigameBubble>(rt, "minigameBubbleScreen");
    auto game = scene ? scene->bubbleGame() : nullptr;
    if (!game) return false;
    keepShooting(rt, game->grid(), "benchBubbleRoundShooter");
    return true;
}

// A catalogue level over the bedroom, the pet beside it: the wardrobe's categories, the hat
// groups or the first hat group's items.
bool catalogueScene(Runtime& rt, const char* level) {
    if (!roomScene(rt, 2)) return false;
    namespace cat = Screens::Catalogue;
    const std::string which = level;
    auto params = platform::Table::make();
    const char* file = cat::kSkinCategoryFile;
    if (which == "group") {
        file = cat::kSkinGroupFile;
        params =
            platform::Table::record({{"categoryId", "kSkinCategoryHat"},
                                     {"categoryName", "Hat"},
                                     {"itemsOrder", cat::listOf(cat::iconsForCategory("kSkinCategoryHat"))},
                                     {"unequipItem", "kHatUnequip"}});
    } else if (which == "list") {
        file = cat::kSkinListFile;
        params = platform::Table::record(
            {{"itemsOrder", cat::listOf(cat::itemsForGroup("kHat2"))},
             {"backButtonEventParams", platform::Table::record({{"filename", cat::kSkinCategoryFile},
                                                                {"params", platform::Table::make()}})}});
    }
    rt.scenes().showOverlay(file, platform::Table::record({{"effect", ""}, {"params", params}}));
    for (int i = 0; i < 5; ++i) rt.stepFrame();
    return rt.scenes().overlayName() == file;
}

// The game started in the kitchen with the food shop's sweets open, the list held by a finger
// that moves it up and down every frame (rows built as they come near the screen).
bool foodListScrolledScene(Runtime& rt) {
    if (!roomScene(rt, 3)) return false;
    auto kitchen = std::dynamic_pointer_cast<Screens::ScreenRoom3::ScreenRoom3>(rt.scenes().currentScene());
    if (!kitchen) return false;
    kitchen->buyReleased();
    for (int i = 0; i < 40; ++i) rt.stepFrame();
    auto shop =
        std::dynamic_pointer_cast<Screens::ScreenFoodCategory::ScreenFoodCategory>(rt.scenes().overlay());
    if (!shop) return false;
    shop->openCategory(Screens::ScreenFoodCategory::categories()[5]);
    for (int i = 0; i < 10; ++i) rt.stepFrame();
    if (rt.scenes().overlayName() != Navigation::sceneFile("foodListScreen")) return false;
    rt.input().touch(1, platform::input::Phase::Began, 160, 300);
    struct Mover : platform::Object {
        platform::Subscription frame;
        std::string typeName() const override { return "FoodListScroll"; }
    };
    auto mover = std::make_shared<Mover>();
    mover->frame = rt.events().addEventListener("enterFrame", [n = 0](const platform::TableRef&) mutable {
        const double a = ++n * 0.04;
        platform::Runtime::current().input().touch(1, platform::input::Phase::Moved, 160,
                                                   300 - 180 * std::sin(a));
        return false;
    });
    rt.globals()->set("benchFoodListScroll",
                      platform::Value(std::static_pointer_cast<platform::Object>(mover)));
    return true;
}

// The game started in the bathroom with the potion shop open over it.
bool potionListScene(Runtime& rt) {
    if (!roomScene(rt, 4)) return false;
    auto bathroom = std::dynamic_pointer_cast<Screens::ScreenRoom4::ScreenRoom4>(rt.scenes().currentScene());
    if (!bathroom) return false;
    bathroom->buyReleased();
    for (int i = 0; i < 40; ++i) rt.stepFrame();
    return rt.scenes().overlayName() == Navigation::sceneFile("potionListScreen");
}

// Matching past its countdown with the whole board kept falling: whenever it rests, the first
// group of three or more is tapped, so figures explode, refill and fall all the time.
bool matchingFallScene(Runtime& rt) {
    namespace M = Screens::ScreenMinigameMatch3;
    if (!minigameScreen(rt, "minigameMatch3Screen", platform::TableRef(), false)) return false;
    rt.advance(3500);
    auto scene = std::dynamic_pointer_cast<M::ScreenMinigameMatch3>(rt.scenes().currentScene());
    if (!scene || !scene->gameRush()) return false;
    keepBusy(rt, "benchMatchTapper", "MatchTapper", scene->gameRush()->grid(),
             [](M::BlockGrid& g, FrameDriver&) {
                 if (g.state() != platform::Value(M::kGridStateDefault)) return;
                 if (auto at = test::match3::findGroup(g, 3)) {
                     const auto p = test::match3::cellCentre(g, at->first, at->second);
                     (void)g.touchEventListener(
                         platform::Table::record({{"phase", "began"}, {"x", p.x}, {"y", p.y}}));
                 }
             });
    return true;
}

// "ZUU SLIDE" on its four-pug board ("levelFour-1"): whenever a pug rests it is swiped on, each in
// turn in the next direction, so pugs slide, bump and collect stars all the time; the clock is kept
// from running out.
bool slidePuzzleScene(Runtime& rt) {
    namespace S = Screens::ScreenMinigameSlidePuzzle;
    auto scene = startMinigame<S::ScreenMinigameSlidePuzzle>(rt, "minigameSlidePuzzleScreen");
    auto game = scene ? scene->slideGame() : nullptr;
    if (!game) return false;
    const S::Level* four = nullptr;
    for (const auto& e : game->levels().at(S::kEasyPatterns))
        if (e.level.name == "levelFour-1") four = &e.level;
    if (!four) return false;
    for (int i = 0; i < 10; ++i) rt.stepFrame();
    auto grid = game->grid();
    grid->removeEventListeners();
    grid->clear();
    grid->setLevel(*four);
    grid->init();
    grid->addEventListeners(game);
    if (grid->pugs().size() != 4) return false;
    keepBusy(rt, "benchSlideSwiper", "SlideSwiper", game, [](S::Game& g, FrameDriver& d) {
        if (g.finished()) return;
        if (g.chronometer()->time() < 20) g.chronometer()->increaseTime(30);
        const char* gestures[] = {vxlibrary::kGestureSwipeUp, vxlibrary::kGestureSwipeRight,
                                  vxlibrary::kGestureSwipeDown, vxlibrary::kGestureSwipeLeft};
        const auto& pugs = g.grid()->pugs();
        for (std::size_t i = 0; i < pugs.size(); ++i) {
            if (!pugs[i]->canMove()) continue;
            const auto p = pugs[i]->localToContent({0, 0});
            vxlibrary::GestureRecognizer::Touches touches;
            touches[1] = platform::Table::record({{"phase", "moved"}, {"xStart", p.x}, {"yStart", p.y}});
            g.grid()->gestureRecognizerListener(gestures[(d.count++ + i) % 4], 1, touches);
        }
    });
    return true;
}

// The jumping minigames' climb: the pet thrown up again whenever it sinks below the middle of the
// screen and steered to and fro by the tilt.
template <class Game>
void climb(Game& g, FrameDriver& d) {
    if (!g.character()->body()) return;
    auto& input = platform::Runtime::current().input();
    input.setTilt({(++d.count / 90) % 2 ? 0.15 : -0.15, 0, -1});
    const auto at = g.character()->localToContent({0, 0});
    auto body = g.character()->body();
    if (at.y > 260 && body->linearVelocity().y > 0) body->setLinearVelocity(body->linearVelocity().x, -900);
}

// "JUMPING" after START: the pet kept climbing (thrown up again whenever it sinks below the
// middle of the screen) and steered to and fro by the tilt, so platforms stream in and out.
bool jumpClimbScene(Runtime& rt) {
    // As a player who has seen the first run, so no first-run overlay covers the climb.
    const auto settings = rt.files().folder(platform::Folder::Documents) / "VXSettingsFile.json";
    if (!platform::Files::exists(settings))
        (void)platform::Files::writeAtomic(
            settings,
            R"({"firstPlay": false, "didShowIdentification": true, "didShowUnlockCharacter": true})");
    auto scene = startMinigame<Screens::ScreenMinigameJump::ScreenMinigameJump>(rt, "minigameJumpScreen");
    auto game = scene ? scene->jumpGame() : nullptr;
    if (!game) return false;
    game->transitionWithInput(platform::Value(Screens::ScreenMinigameJump::kGameInputStart));
    keepBusy(rt, "benchJumpClimber", "JumpClimber", game, climb<Screens::ScreenMinigameJump::Game>);
    return true;
}

// "BOWLING" with the pet released and every duck kept gliding: a body that slows down is sent off
// again, so contacts, points labels and colour changes go on all the time and no throw settles.
bool bowlingThrowScene(Runtime& rt) {
    if (!minigameScreen(rt, "minigameDucksScreen", platform::Table::make(), false)) return false;
    rt.stepFrame();
    auto scene = std::dynamic_pointer_cast<Screens::ScreenMinigameDucks::ScreenMinigameDucks>(
        rt.scenes().currentScene());
    auto game = scene ? scene->ducksGame() : nullptr;
    if (!game || !game->character()) return false;
    const auto at = game->character()->object->localToContent({0, 0});
    rt.input().touch(1, platform::input::Phase::Began, at.x, at.y);
    rt.input().touch(1, platform::input::Phase::Ended, at.x, at.y);
    keepBusy(rt, "benchBowlingPusher", "BowlingPusher", game,
             [](Screens::ScreenMinigameDucks::Game& g, FrameDriver& d) {
                 for (const auto& duck : g.ducks()) {
                     if (!duck->body) continue;
                     const auto v = duck->body->linearVelocity();
                     if (std::hypot(v.x, v.y) > 120) continue;
                     const double a = 2.399963 * ++d.count;  // a new direction each time
                     duck->body->setLinearVelocity(320 * std::cos(a), 320 * std::sin(a));
                 }
             });
    return true;
}

// "ZUU HOP" after START in its fourth wave (medium and hard patterns, many moving platforms): the
// pet thrown up again whenever it sinks below the middle and steered to and fro, so platforms
// stream in and out while the moving ones sweep.
bool hopClimbScene(Runtime& rt) {
    auto scene = startMinigame<Screens::ScreenMinigameJump2::ScreenMinigameJump2>(rt, "minigameJump2Screen");
    auto game = scene ? scene->hopGame() : nullptr;
    if (!game) return false;
    game->transitionWithInput(platform::Value(Screens::ScreenMinigameJump::kGameInputStart));
    game->wavesManager().goToWave(4);
    game->loadCurrentWave();
    keepBusy(rt, "benchHopClimber", "HopClimber", game, climb<Screens::ScreenMinigameJump2::Game>);
    return true;
}

// Basketzuu in play: the waiting pet is thrown whenever it can be grabbed, straight up or to
// either side in turn, so three or four pets are always rising, falling through the hoops or
// bouncing off the rims, with the hoops moving from the second wave on.
bool basketFlightScene(Runtime& rt) {
    namespace B = Screens::ScreenMinigameBasketball;
    if (!minigameScreen(rt, "minigameBasketballScreen", platform::Table::make(), false)) return false;
    // As on the way in from the list: the controller's own clock is paused while a minigame shows.
    if (auto app = rt.globals()->get("Application").asObjectOf<Application::Application>())
        if (app->chronometer()) app->chronometer()->pause();
    auto scene = std::dynamic_pointer_cast<B::ScreenMinigameBasketball>(rt.scenes().currentScene());
    auto game = scene ? std::dynamic_pointer_cast<B::Game>(scene->game()) : nullptr;
    if (!game) return false;
    game->increaseScore(200);  // the second wave: the bottom hoop moves
    keepBusy(rt, "benchBasketThrower", "BasketThrower", game, [](B::Game& g, FrameDriver& d) {
        auto pet = g.currentCharacter();
        if (!pet) return;
        auto& input = platform::Runtime::current().input();
        const auto at = pet->localToContent({0, 0});
        input.touch(1, platform::input::Phase::Began, at.x, at.y);
        const double sideways[] = {0, -0.12, 0.12, 0.04};
        pet->body()->setLinearVelocity(sideways[d.count++ % 4], -1);
        input.touch(1, platform::input::Phase::Ended, at.x, at.y);
    });
    return true;
}

// An overlay of the house over a plain floor (under the scenes, as a room is), shown on the first
// frames.
bool houseOverlayScene(Runtime& rt, const char* file, platform::TableRef params) {
    zuu::startupThrough(rt, "Utils");
    (void)rt.scenes().layer();
    auto floor = fullScreenRect(rt);
    floor->setFillColor(236, 224, 200);
    floor->toBack();
    rt.scenes().showOverlay(file, platform::Table::record({{"effect", ""}, {"params", std::move(params)}}));
    return true;
}

// The more-games page over the main menu, showing the maker's page of text and store links (given to
// the web view as loaded, so nothing is fetched while it is measured).
bool moreGamesScene(Runtime& rt) {
    if (!houseOverlayScene(rt, Screens::ScreenMenu::kSceneFile, platform::Table::make())) return false;
    rt.advance(600);
    auto page = vxlibrary::VXMoreGames::current();
    page->open("http://127.0.0.1:9/more?game=myzuu");
    if (!page->webView()) return false;
    page->webView()->showHtml(
        "<h2>More games from the makers of Zuu</h2><p>Zuu Hop: jump from cloud to cloud.</p>"
        "<a href='market://details?id=com.maker.zuuhop'>Get Zuu Hop</a><p>Zuu Slide: put the picture back "
        "together.</p><a href='market://details?id=com.maker.zuuslide'>Get Zuu Slide</a>",
        "http://127.0.0.1:9/more?game=myzuu");
    return page->isOpen() && page->webView()->showing() == "text";
}

// Zuubblegum in its fourth level: three bees flying about and bouncing, and a pile of fixed balloons
// with their tinted pets, set down and fixed without scoring (so the level goes on); bees pop only
// an inflating balloon, so the pile stays while they bounce off it.
bool balloonPileScene(Runtime& rt) {
    auto scene =
        startMinigame<Screens::ScreenMinigameBalloon::ScreenMinigameBalloon>(rt, "minigameBalloonScreen");
    auto game = scene ? scene->balloonGame() : nullptr;
    if (!game) return false;
    for (int level = 0; level < 3; ++level) {
        game->setScore(game->totalScore());
        rt.advance(1400);
    }
    const double spots[][2] = {{70, 420}, {170, 420}, {260, 420}, {110, 330}, {220, 330}, {160, 240}};
    for (const auto& p : spots) {
        auto b = game->addBalloon(p[0], p[1]);
        if (!b) continue;
        rt.advance(700);
        game->completeBalloon(b, {});
        rt.advance(200);
    }
    rt.advance(1500);
    return game->enemies().size() == 3 && game->balloons().size() >= 4;
}

// The main menu's share with a graph address set: the login's consent pop-up stands over the menu
// (nothing is sent before the player allows it, so the address needs no server).
bool consentOverMenuScene(Runtime& rt) {
    if (!houseOverlayScene(rt, Screens::ScreenMenu::kSceneFile, platform::Table::make())) return false;
    rt.services().setSocialNetwork(
        std::make_unique<platform::services::GraphSocialNetwork>(rt, "http://127.0.0.1:9"));
    auto fb = rt.globals()->get(vxlibrary::VXFB::kGlobal).asObjectOf<vxlibrary::VXFB>();
    if (!fb) return false;
    fb->postToWall(platform::Table::record({{"name", "My Zuu"}}));
    return rt.popups().alertsShowing() == 1;
}

// Memory's board over the whole start-up while a pair turns: every 1.2 s a finger turns two cards of
// different foods, which turn back a second later, so one pair is always turning up or down.
bool memoryBoardScene(Runtime& rt) {
    // A player past the first-run overlays, which would stand over the board.
    test::seedFirstRunSeen(rt.files().folder(platform::Folder::Documents));
    namespace M = Screens::ScreenMinigameMemory;
    auto screen = startMinigame<M::ScreenMinigameMemory>(rt, "minigameMemoryScreen", nullptr);
    if (!screen || !screen->memoryGame()) return false;
    keepBusy(rt, "benchMemoryTurner", "MemoryTurner", screen->memoryGame(),
             [](M::MemoryCardGame& g, FrameDriver& d) {
                 if (d.count++ % 72 != 0) return;
                 std::shared_ptr<M::MemoryCard> first, second;
                 for (const auto& c : g.cards()) {
                     if (!c->listening()) continue;
                     if (!first)
                         first = c;
                     else if (c->foodName() != first->foodName()) {
                         second = c;
                         break;
                     }
                 }
                 auto& input = platform::Runtime::current().input();
                 for (const auto& c : {first, second}) {
                     if (!c) continue;
                     input.touch(1, platform::input::Phase::Began, c->x(), c->y());
                     input.touch(1, platform::input::Phase::Ended, c->x(), c->y());
                 }
             });
    return true;
}

}  // namespace

// Every scene: one line each. Rooms, overlays and minigames join here as they land.
std::vector<SceneCase> benchScenes() {
    std::vector<SceneCase> list = {
        {"empty stage", [](Runtime&) { return true; }},
        {"full-screen solid fill",
         [](Runtime& rt) {
             fullScreenRect(rt)->setFillColor(236, 232, 244);
             return true;
         }},
        {"full-screen gradient",
         [](Runtime& rt) {
             fullScreenRect(rt)->setFillGradient(
                 {Color::rgba(20, 24, 60), Color::rgba(60, 30, 80), display::GradientDirection::Down});
             return true;
         }},
        {"rounded panel and circle",
         [](Runtime& rt) {
             auto panel = display::RoundedRect::create(20, 60, 280, 300, 18);
             panel->setFillColor(250, 246, 230);
             panel->setStrokeColor(90, 60, 40);
             panel->setStrokeWidth(3);
             root(rt)->insert(panel);
             auto dot = display::Circle::create(160, 420, 24);
             dot->setFillColor(230, 80, 90);
             root(rt)->insert(dot);
             return true;
         }},
        {"masked 400 x 400 picture",
         [](Runtime& rt) {
             auto image = display::Image::fromBitmap(rings(200), 200, 200);
             image->setPosition(160, 240);
             image->setMask(discMask(200));
             root(rt)->insert(image);
             return true;
         }},
        {"5,000 additive particles", manyParticles},
        {"particle scene", particleScene},
        {"demo", [](Runtime& rt) { return Demo::start(rt); }},
        {"sheet gallery: General", sheetGallery({"assets.General.General-sheet"})},
        {"sheet gallery: Tiles", sheetGallery({"assets.General.Tiles-sheet"})},
        {"sheet gallery: Body", sheetGallery({"assets.Avatar.Body-sheet"})},
        {"sheet gallery: Eye, Mouth", sheetGallery({"assets.Avatar.Eye-sheet", "assets.Avatar.Mouth-sheet"})},
        {"sheet gallery: foods", sheetGallery({"assets.Food.AppleGreen-sheet", "assets.Food.Banana-sheet",
                                               "assets.Food.Bread-sheet", "assets.Food.Cookie-sheet"})},
        {"widget gallery: lists, gliding", widgetGalleryPage("lists")},
        {"widget gallery: controls, moving", widgetGalleryPage("controls")},
        {"widget gallery: effects, scrolling", widgetGalleryPage("effects")},
        {"widget gallery: stored state, moving", widgetGalleryPage("stored state")},
        {"widget gallery: database", widgetGalleryPage("database")},
        {"widget gallery: map scroll, gliding", widgetGalleryPage("map scroll")},
        {"widget gallery: big map, gliding", widgetGalleryPage("big map")},
        {"widget gallery: developer, meter and loading bar", widgetGalleryPage("developer")},
        {"widget gallery: level, swinging bodies", widgetGalleryPage("level")},
        {"header bar over a test scene", headerBarScene},
        {"style gallery: 170 small pets, idling", styleGalleryPageWith("smallPetField")},
        {"widget gallery: skeleton, 20 pets", widgetGalleryPage("skeleton")},
        {"widget gallery: achievements, banners sliding", widgetGalleryPage("achievements")},
        {"minigame list",
         [](Runtime& rt) {
             return minigameScreen(
                 rt, "minigamesScreen",
                 platform::Table::record({{"overlayEndedCallbacksReference", platform::Table::make()}}),
                 true);
         }},
        {"minigame pre-game screen", preGameScene("minigameBubbleScreen")},
        {"odd zuu out: the largest board of dressed figures",
         [](Runtime& rt) {
             auto scene = startMinigame<Screens::ScreenMinigameOddOneOut::ScreenMinigameOddOneOut>(
                 rt, "minigameOddOneOutScreen");
             auto game = scene ? scene->oddGame() : nullptr;
             if (!game) return false;
             // Score 24 walks the waves up to the last one, whose boards are 4 x 4 of dressed figures.
             game->setScore(24);
             for (int i = 0; i < 8; ++i) game->updateWaves();
             game->reloadBoard();
             return game->boardElements().size() == 16;
         }},
        {"minigame game-over screen",
         [](Runtime& rt) {
             if (!minigameScreen(
                     rt, "gameOverScreen",
                     [] {
                         return Screens::gameOverParams(Navigation::sceneFile("minigameBubbleScreen"),
                                                        {1200, 1200, false, 10, 40});
                     },
                     false))
                 return false;
             // The round's experience raises a new player's level; the level-up overlay has a line of
             // its own, so it is closed here and the screen under it is measured.
             for (int i = 0; i < 90; ++i) rt.stepFrame();
             if (rt.scenes().overlay()) rt.scenes().hideOverlay("", 0);
             for (int i = 0; i < 10; ++i) rt.stepFrame();
             return !rt.scenes().overlay() &&
                    rt.scenes().currentSceneName() == Navigation::sceneFile("gameOverScreen");
         }},
        {"minigame Sorting, a round mid-play", sortRoundScene},
        {"bubble grid: a bubble in flight over a full window", bubbleGridScene},
        {"bubble pop, a round mid-play", bubbleRoundScene},
        {"matching, the full board falling", matchingFallScene},
        {"zuu slide, a four-pug board sliding", slidePuzzleScene},
        {"whack a zuu, mid-wave",
         [](Runtime& rt) {
             if (!minigameScreen(rt, "minigameWhackScreen", platform::Table::make(), false)) return false;
             rt.advance(20000);  // into the third wave: targets rising, up and going down
             return true;
         }},
        {"level-up overlay with unlocked items",
         [](Runtime& rt) {
             return houseOverlayScene(rt, Screens::ScreenLevelUp::kSceneFile,
                                      platform::Table::record({{"level", 2}}));
         }},
        {"main menu",
         [](Runtime& rt) {
             return houseOverlayScene(rt, Screens::ScreenMenu::kSceneFile, platform::Table::make());
         }},
        {"social share: the consent pop-up over the main menu", consentOverMenuScene},
        {"more-games page over the main menu", moreGamesScene},
        {"kitchen, a food dragged over the pet", kitchenDragScene},
        {"game room, the ball activity in play", gameRoomBallScene},
        {"bedroom", [](Runtime& rt) { return roomScene(rt, 2); }},
        {"game room under a house interstitial", roomUnderHouseInterstitial},
        {"game room with a house banner, cycling", roomWithHouseBanner},
        {"game room under the advert overlay", roomUnderAdsOverlay},
        {"bathroom", [](Runtime& rt) { return roomScene(rt, 4); }},
        {"laboratory", [](Runtime& rt) { return roomScene(rt, 5); }},
        {"gift overlay: item, spinning", giftOverlayScene},
        {"gift overlay: coins", coinsGiftScene},
        {"identity card over the laboratory", idCardScene},
        {"level-up overlay over the game room", levelUpOverRoomScene},
        {"memory: the board while a pair turns", memoryBoardScene},
        {"food list: sweets, scrolled by a finger", foodListScrolledScene},
        {"potion list", potionListScene},
        {"wardrobe categories over the bedroom", [](Runtime& rt) { return catalogueScene(rt, "category"); }},
        {"wardrobe hat groups over the bedroom", [](Runtime& rt) { return catalogueScene(rt, "group"); }},
        {"wardrobe hat list over the bedroom", [](Runtime& rt) { return catalogueScene(rt, "list"); }},
        {"jumping: a climb with platforms streaming", jumpClimbScene},
        {"bowling: a throw with every body moving", bowlingThrowScene},
        {"zuu hop: a climb among moving platforms", hopClimbScene},
        {"basketzuu: pets in flight through moving hoops", basketFlightScene},
        {"zuubblegum: balloons piled and bees flying", balloonPileScene},
    };
    // The other minigames' pre-game screens: each its own title and tutorial picture.
    for (const char* game :
         {"minigameBalloonScreen", "minigameBasketballScreen", "minigameDucksScreen", "minigameJump2Screen",
          "minigameJumpScreen", "minigameMatch3Screen", "minigameMemoryScreen", "minigameOddOneOutScreen",
          "minigameSlidePuzzleScreen", "minigameSortScreen", "minigameWhackScreen"})
        list.push_back({std::string("pre-game screen of ") + game, preGameScene(game)});
    for (int page = 1, pages = styleGalleryPages(); page <= pages; ++page)
        list.push_back({"style gallery page " + std::to_string(page), styleGalleryPage(page)});
    return list;
}

}  // namespace test
