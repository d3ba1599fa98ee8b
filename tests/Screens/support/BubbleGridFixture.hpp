#pragma once

// A bubble grid on a fresh runtime (the library and the shared helpers started, no scene): the grid
// stands in the stage where the game puts it, with its shooter, and the helpers write chosen bubbles
// into a window that the feed leaves alone, so a test decides every cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleMessages.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "Screens/ScreenMinigameBubble/Grid.hpp"
#include "Screens/ScreenMinigameBubble/Shooter.hpp"
#include "Startup.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXGameLivesManager.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace test {

namespace bubble = Screens::ScreenMinigameBubble;

class GridFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "audio channel");
        bubble::publishVocabulary();
        (void)Screens::loadSoundTable(bubble::BubbleSounds::kTable);
        layer = platform::display::Group::create();
        rt().stage().root()->insert(layer);
        shooter = bubble::Shooter::create();
        shooter->setPosition(150, 458);
        layer->insert(shooter);
        grid = bubble::Grid::create(bubble::GridParams::game());
        grid->setPosition(25, -4);
        layer->insert(grid);
        listen(bubble::kGridRemovedBlocksNotification, [this](const platform::Values& a) {
            removed.push_back(bubble::removedBlocks(a).value_or(std::vector<bubble::BlockRef>{}));
        });
        listen(bubble::kComboChangedNotification,
               [this](const platform::Values& a) { combos.push_back(bubble::comboChain(a).value_or(-1)); });
        listen(bubble::kMessageNotification, [this](const platform::Values&) { ++messages; });
    }
    void TearDown() override {
        grid.reset();
        shooter.reset();
        layer.reset();
        RuntimeFixture::TearDown();
    }

    void listen(const char* name, std::function<void(const platform::Values&)> f) {
        vxlibrary::VXNotification::shared()->registerHandler(
            name, platform::Value(owner), platform::makeFunction([f](const platform::Values& a) { f(a); }));
    }

    // An empty window 1 ... 19 that the feed leaves alone and that never moves (no rows are required
    // under the ceiling): each test writes its own bubbles.
    void blankWindow() {
        grid->clear();
        grid->movedFirstTime = true;
        grid->lastInsertedRow = 10000;
        grid->minNumberOfRows = 0;
        grid->shooter = shooter;
    }
    bubble::BlockRef put(int c, int r, const std::string& type) {
        auto b = bubble::Block::create(type, grid->blockWidth, grid->blockHeight);
        grid->setBlockCoordinates(b, c, r);
        grid->storeBlock(b);
        return b;
    }
    // The shot comes to rest in (c, r): placed there, then searched as a landing does.
    bubble::BlockRef land(int c, int r, const std::string& type) {
        auto b = put(c, r, type);
        b->firstInPath = true;
        grid->beginPath(b);
        grid->insertAdjacentsBlocksToPathOfSameType();
        return b;
    }
    // A bubble in flight from a layer point with a velocity in units per frame.
    bubble::BlockRef fly(double x, double y, double vx, double vy,
                         const std::string& type = bubble::kBlockType1) {
        auto b = bubble::Block::create(type, grid->blockWidth, grid->blockHeight);
        grid->blocksGroup()->insert(b);
        b->setPosition(x, y);
        b->xSpeed = vx;
        b->ySpeed = vy;
        grid->movingBlock = b;
        return b;
    }
    // Steps the flight by hand until it settles (or the frames run out).
    int stepUntilSettled(int frames = 200) {
        int n = 0;
        while (grid->movingBlock && n < frames) {
            grid->enterFrame();
            ++n;
        }
        return n;
    }
    bool played(const char* global) {
        auto audio = vxlibrary::VXAudio::current();
        const platform::Value key = vxlibrary::global(global);
        if (key.isNil()) return false;
        const bool on = !audio->channelsOf(key).empty();
        (void)audio->stopSound(key);
        return on;
    }
    void touch(const char* phase, double x, double y) {
        grid->touchEventListener(platform::Table::record({{"phase", phase}, {"x", x}, {"y", y}}));
    }
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& col : grid->matrix())
            for (const auto& cell : col)
                if (cell && cell->block && cell->block->type() == type) ++n;
        return n;
    }

    platform::TableRef owner = platform::Table::make();
    platform::display::GroupRef layer;
    std::shared_ptr<bubble::Shooter> shooter;
    bubble::GridRef grid;
    std::vector<std::vector<bubble::BlockRef>> removed;
    std::vector<double> combos;
    int messages = 0;
};

}  // namespace test
