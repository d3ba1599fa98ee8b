#include "Screens/ScreenMinigameOddOneOut/ScreenMinigameOddOneOut.hpp"

#include "Screens/ScreenMinigameOddOneOut/AudioConfig.hpp"
#include "Screens/ScreenMinigameOddOneOut/Element.hpp"
#include "Screens/ScreenMinigameOddOneOut/Game.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConfiguration.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/Hud.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// The game's "gameOver" takes the scene to the game-over screen with the round's figures.
const platform::FunctionRef& gameListener() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto scene = args.empty() ? nullptr : args[0].asObjectOf<ScreenMinigameOddOneOut>();
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (!scene || !payload || (*payload)["phase"] != Value("gameOver")) return;
        scene->gameOverHandler(
            {(*payload)["score"], (*payload)["highScore"], (*payload)["coins"], (*payload)["experience"]});
    });
    return f;
}

}  // namespace

ScreenMinigameOddOneOut::ScreenMinigameOddOneOut() : MinigameScene(oddOneOutVariant()) {}

ScreenMinigameOddOneOut::~ScreenMinigameOddOneOut() = default;

std::shared_ptr<Game> ScreenMinigameOddOneOut::oddGame() const {
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<Hud> ScreenMinigameOddOneOut::oddHud() const {
    return std::dynamic_pointer_cast<Hud>(hud());
}

MinigameScene::Built ScreenMinigameOddOneOut::buildGame() {
    const GameConfiguration configuration;
    auto game = Game::create(configuration);
    auto hud = Hud::create();
    // The 16 figures are built now, before the first board, and recycled from board to board.
    Element::initCache();
    return {game, hud};
}

void ScreenMinigameOddOneOut::enterScene(const TableRef& event) {
    // The HUD first, so that the clock's first post after the game's start sets it to 1:00.
    if (auto h = oddHud()) h->gameObject_start();
    if (auto g = oddGame()) g->gameObject_start();
    MinigameScene::enterScene(event);
    vxlibrary::VXNotification::shared()->registerHandler(kGameNotification, Value(selfScene()),
                                                         gameListener());
    listening_ = true;
}

void ScreenMinigameOddOneOut::exitScene(const TableRef& event) {
    // Posts kMinigameFinishedNotification: the game, the HUD and the board's figures stop.
    MinigameScene::exitScene(event);
    Element::cleanupCache();
    if (listening_) {
        vxlibrary::VXNotification::shared()->deregister(kGameNotification, Value(selfScene()));
        listening_ = false;
    }
}

void ScreenMinigameOddOneOut::registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, kSceneFile, [] {
        (void)AudioConfig::load();
        return std::make_shared<ScreenMinigameOddOneOut>();
    });
}

}  // namespace Screens::ScreenMinigameOddOneOut
