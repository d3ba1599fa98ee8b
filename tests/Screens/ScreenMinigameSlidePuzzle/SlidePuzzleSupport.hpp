#pragma once

// Slide-puzzle boards over the whole game: a level written as rows of tile ids, a board built from it
// in a group on the stage, swipes given to the board as the recognizer reports them, and a wait until
// every pug rests.

#include <sstream>
#include <string>
#include <vector>

#include "Screens/ScreenMinigameSlidePuzzle/AudioConfig.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/BlockGrid.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"

namespace test::slide {

using namespace Screens::ScreenMinigameSlidePuzzle;

inline Level level(const std::vector<std::string>& rows, int colours = 1, int spawns = 1,
                   std::vector<std::string> hints = {}) {
    Level l;
    l.name = "fixture";
    l.height = static_cast<int>(rows.size());
    for (const auto& row : rows) {
        std::istringstream in(row);
        int id = 0, n = 0;
        while (in >> id) {
            l.data.push_back(id);
            ++n;
        }
        l.width = n;
    }
    l.numberOfColors = colours;
    l.pointsPerGift = 25;
    l.spawns = spawns;
    l.hints = std::move(hints);
    return l;
}

class BoardFixture : public MinigameFixture {
  protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        (void)AudioConfig::load();
    }
    // The board filled, in a screen-wide group of its own on the stage, taking swipes.
    BlockGridRef board(const Level& l) {
        touchGroup_ = platform::display::Group::create();
        auto cover = platform::display::Rect::create(0, 0, 320, 480);
        cover->setFillColor(0, 0, 0, 0);
        touchGroup_->insert(cover);
        rt().stage().root()->insert(touchGroup_);
        auto b = BlockGrid::create(::Game::Context::of(rt()), l);
        b->setPosition(20, 60);
        touchGroup_->insert(b);
        b->init();
        b->addEventListeners(touchGroup_);
        return b;
    }
    // The recognizer's report of a swipe that began on the pug.
    static void swipe(const BlockGridRef& b, const PugRef& pug, const char* gesture,
                      const char* phase = "moved") {
        const auto p = pug->localToContent({0, 0});
        vxlibrary::GestureRecognizer::Touches touches;
        touches[1] = platform::Table::record({{"id", 1}, {"phase", phase}, {"xStart", p.x}, {"yStart", p.y}});
        b->gestureRecognizerListener(gesture, 1, touches);
    }
    // Until no pug slides (at most 3 s).
    void settle(const BlockGridRef& b) {
        for (int i = 0; i < 180; ++i) {
            bool moving = false;
            for (const auto& p : b->pugs())
                if (!p->canMove()) moving = true;
            if (!moving) return;
            rt().advance(1000.0 / 60);
        }
        ADD_FAILURE() << "a pug is still sliding";
    }
    static std::pair<int, int> at(const PugRef& p) { return {p->column, p->row}; }

    platform::display::GroupRef touchGroup_;
};

}  // namespace test::slide
