// Memory end to end on the headless surface at scale 2 in the whole game: the game room's list to
// MEMORY and PLAY!, then headless scripts written from where the controls stand (the cards'
// places read from dump-tree, the seed fixed) that turn a mismatching and a matching pair, pause
// between the two cards of a pair and resume, restart in place, complete the new board and reach
// the game-over screen, whose documents print-doc shows; RETRY until the other card colour is dealt.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "Application/Application.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"
#include "Screens/ScreenMinigameMemory/MemoryCardGame.hpp"
#include "Screens/ScreenMinigameMemory/ScreenMinigameMemory.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/ScreenRoom1/ScreenMinigames.hpp"
#include "Startup.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"

namespace {

namespace fs = std::filesystem;
using platform::TableRef;
using platform::Value;
namespace Memory = Screens::ScreenMinigameMemory;

class MemoryRun : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        shots = test::freshFolder("memory-shots");  // kept for a look after the run
        fs::create_directories(shots);
        test::attachHeadlessSurface(rt(), 2);
        test::seedFirstRunSeen(dataDir());
        zuu::startup(rt());
        rt().advance(3500);
    }

    std::string run(const std::string& lines) { return test::runScript(rt(), lines, shots); }
    static std::string tapAt(const platform::display::DisplayObjectRef& o) { return test::tapLine(*o); }
    template <typename T>
    std::shared_ptr<T> scene() {
        return std::dynamic_pointer_cast<T>(rt().scenes().currentScene());
    }
    template <typename T>
    std::shared_ptr<T> overlay() {
        return std::dynamic_pointer_cast<T>(rt().scenes().overlay());
    }

    // From the game room (the list open or not) through MEMORY and PLAY! into the minigame.
    void enterMemory() {
        if (!overlay<Screens::ScreenRoom1::ScreenMinigames>()) {
            auto room = rt().scenes().currentScene();
            ASSERT_TRUE(room);
            auto button = room->view()->findByName("minigamesButton");
            ASSERT_TRUE(button);
            ASSERT_EQ(run(tapAt(button) + "wait 1000\n"), "");
        }
        auto list = overlay<Screens::ScreenRoom1::ScreenMinigames>();
        ASSERT_TRUE(list);
        for (int i = 0; i < 12; ++i) {
            std::shared_ptr<platform::widget::Button> memory;
            for (const auto& b : list->buttons())
                if (b->label() && b->label()->text() == "MEMORY") memory = b;
            const auto y = memory ? (memory->contentBounds().yMin + memory->contentBounds().yMax) / 2 : 1000;
            if (y > 60 && y < 440) {
                ASSERT_EQ(run(tapAt(memory) + "wait 1500\n"), "");
                break;
            }
            ASSERT_EQ(run(y >= 440 ? "drag 160 400 160 150 300\nwait 2500\n"
                                   : "drag 160 150 160 400 300\nwait 2500\n"),
                      "");
        }
        auto pre = scene<Screens::ScreenPreGame::ScreenPreGame>();
        ASSERT_TRUE(pre) << "MEMORY leads to the pre-game screen";
        ASSERT_EQ(run(tapAt(pre->playButton()) + "wait 1000\n"), "");
        ASSERT_TRUE(scene<Memory::ScreenMinigameMemory>());
    }

    // The cards of the last dump of the tree: each food's two centres.
    std::map<std::string, std::vector<std::pair<long, long>>> dumpedCards() {
        platform::log::Capture log;
        EXPECT_EQ(run("dump-tree\n"), "");
        auto trees = test::printedTrees(log.text());
        std::map<std::string, std::vector<std::pair<long, long>>> out;
        if (trees.empty()) return out;
        static const std::regex card(R"re(MemoryCard name="([a-z_]+)" x=([-0-9.]+) y=([-0-9.]+))re");
        const std::string& tree = trees.back();
        for (auto it = std::sregex_iterator(tree.begin(), tree.end(), card); it != std::sregex_iterator();
             ++it)
            out[(*it)[1]].push_back({std::lround(std::stod((*it)[2])), std::lround(std::stod((*it)[3]))});
        return out;
    }
    static std::string tapCard(const std::pair<long, long>& at) {
        return "tap " + std::to_string(at.first) + " " + std::to_string(at.second) + "\n";
    }
    std::string colour() { return scene<Memory::ScreenMinigameMemory>()->memoryGame()->colours().back; }
    std::string pauseChoice(int i) {
        auto p = overlay<Screens::ScreenPause::ScreenPause>();
        return p ? tapAt(p->button(i)) : std::string("# no pause overlay\n");
    }

    fs::path shots;
};

TEST_F(MemoryRun, PairsPauseRestartACompletedBoardAndBothColours) {
    enterMemory();
    const double coins = vxlibrary::VXCredits::current()->getCredits("kCreditCoins");
    auto cards = dumpedCards();
    ASSERT_EQ(cards.size(), 8u);
    for (const auto& [food, at] : cards) ASSERT_EQ(at.size(), 2u) << food;
    const std::string first = colour();
    auto a = cards["watermelon"], b = cards["banana"], c = cards["bread"];

    // The board face down; a mismatch before it turns back; a match.
    std::string s = "screenshot board-" + first + "\n" + tapCard(a[0]) + tapCard(b[0]) + "wait 700\n" +
                    "screenshot mismatch\nwait 1200\n" + tapCard(a[0]) + tapCard(a[1]) + "wait 700\n" +
                    "screenshot match\n" + tapCard(c[0]) + "wait 100\nkey back\nwait 600\n";
    ASSERT_EQ(run(s), "");
    auto g = scene<Memory::ScreenMinigameMemory>()->memoryGame();
    EXPECT_EQ(g->scoreCurrent(), 58);
    ASSERT_TRUE(overlay<Screens::ScreenPause::ScreenPause>()) << "paused between the two cards of a pair";
    ASSERT_EQ(
        run("screenshot paused-mid-pair\n" + pauseChoice(0) + "wait 800\n" + tapCard(c[1]) + "wait 800\n"),
        "");
    EXPECT_EQ(g->scoreCurrent(), 57);
    EXPECT_FALSE(g->firstCard());
    int matched = 0;
    for (const auto& card : g->cards()) matched += card->correct();
    EXPECT_EQ(matched, 4) << "the pair begun before the pause was completed after it";

    // RESTART in place: a new board in the same colour.
    ASSERT_EQ(run("key back\nwait 600\n"), "");
    ASSERT_EQ(run(pauseChoice(1) + "wait 800\n"), "");
    EXPECT_EQ(g->scoreCurrent(), 60);
    EXPECT_EQ(colour(), first);
    cards = dumpedCards();
    ASSERT_EQ(cards.size(), 8u);

    // The new board completed, the game-over screen and the documents.
    s = "";
    for (const auto& [food, at] : cards) s += tapCard(at[0]) + tapCard(at[1]) + "wait 50\n";
    s += "wait 2500\n";
    platform::log::Capture log;
    ASSERT_EQ(run(s), "");
    for (int i = 0; i < 10 && overlay<Screens::ScreenLevelUp::ScreenLevelUp>(); ++i)
        ASSERT_EQ(run("wait 1000\ntap 160 404\nwait 800\n"), "");
    auto over = scene<Screens::ScreenGameOver::ScreenGameOver>();
    ASSERT_TRUE(over);
    ASSERT_EQ(run("screenshot gameover\nprint-doc VXSettingsFile.json\nprint-doc VXCreditsFile.json\n"), "");
    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u) << log.text();
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef memory = (*scores)["kHighScoreCategoryMinigameMemory"].tableOr();
    ASSERT_TRUE(memory) << "the category is stored";
    TableRef best = (*memory)["highScores"].tableOr();
    ASSERT_TRUE(best);
    ASSERT_EQ(best->length(), 1u) << "only the completed board stored a score";
    EXPECT_EQ(best->at(1), Value(52));
    EXPECT_EQ((*docs[1])["kCreditCoins"].numberOr(-1), coins + 26);

    // RETRY deals a new scene and with it a new colour draw; until the other colour comes, the
    // board is left through the pause overlay's EXIT and entered again from the list.
    ASSERT_EQ(run(tapAt(over->retryButton()) + "wait 1500\n"), "");
    for (int visit = 0; visit < 12 && scene<Memory::ScreenMinigameMemory>() && colour() == first; ++visit) {
        ASSERT_EQ(run("key back\nwait 600\n"), "");
        ASSERT_EQ(run(pauseChoice(2) + "wait 1500\n"), "");
        enterMemory();
    }
    ASSERT_TRUE(scene<Memory::ScreenMinigameMemory>());
    const std::string second = colour();
    ASSERT_NE(second, first);
    ASSERT_EQ(run("screenshot board-" + second + "\n"), "");

    for (const char* name : {"board-card_red_back", "board-card_blue_back", "mismatch", "match",
                             "paused-mid-pair", "gameover"}) {
        auto bitmap = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(bitmap) << name;
        EXPECT_EQ(bitmap->width(), 640);
        EXPECT_GT(test::colours(*bitmap), 20u) << name;
    }
}

}  // namespace
