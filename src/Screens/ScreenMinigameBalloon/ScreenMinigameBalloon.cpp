#include "Screens/ScreenMinigameBalloon/ScreenMinigameBalloon.hpp"

#include "Screens/ScreenMinigameBalloon/AudioConfig.hpp"
#include "Screens/ScreenMinigameBalloon/Game.hpp"
#include "Screens/ScreenMinigameBalloon/GameConfiguration.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/ScreenMinigameBalloon/Hud.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// The game's "gameOver" takes the scene to the game-over screen with the round's figures.
const platform::FunctionRef& gameListener() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto scene = args.empty() ? nullptr : args[0].asObjectOf<ScreenMinigameBalloon>();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (!scene || !payload || (*payload)["phase"] != Value("gameOver")) return;
        scene->gameOverHandler(
            {(*payload)["score"], (*payload)["highScore"], (*payload)["coins"], (*payload)["experience"]});
    });
    return f;
}

}  // namespace

ScreenMinigameBalloon::ScreenMinigameBalloon() : MinigameScene(balloonVariant()) {}

ScreenMinigameBalloon::~ScreenMinigameBalloon() = default;

std::shared_ptr<Game> ScreenMinigameBalloon::balloonGame() const {
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<Hud> ScreenMinigameBalloon::balloonHud() const {
    return std::dynamic_pointer_cast<Hud>(hud());
}

MinigameScene::Built ScreenMinigameBalloon::buildGame() {
    const GameConfiguration configuration = GameConfiguration::create();
    auto game = Game::create(configuration);
    auto hud = Hud::create(configuration);
    return {game, hud};
}

void ScreenMinigameBalloon::enterScene(const TableRef& event) {
    if (auto h = balloonHud()) h->gameObject_start();
    if (auto g = balloonGame()) g->gameObject_start();
    MinigameScene::enterScene(event);
    vxlibrary::VXNotification::shared()->registerHandler(kGameNotification, Value(selfScene()),
                                                         gameListener());
    listening_ = true;
}

void ScreenMinigameBalloon::exitScene(const TableRef& event) {
    // Posts kMinigameFinishedNotification: the game, the HUD, the balloons, bees and pets stop.
    MinigameScene::exitScene(event);
    if (auto g = balloonGame()) g->release();
    if (listening_) {
        vxlibrary::VXNotification::shared()->deregister(kGameNotification, Value(selfScene()));
        listening_ = false;
    }
}

void ScreenMinigameBalloon::registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, kSceneFile, [] {
        (void)AudioConfig::load();
        return std::make_shared<ScreenMinigameBalloon>();
    });
}

}  // namespace Screens::ScreenMinigameBalloon
