#pragma once

// The whole game started, with a matching board built from a written layout: one string a visible
// row, top first, digits 1 to 6 for kBlockType1 to kBlockType6 and '.' for a cell left to the fill.
// Grid events and the miss notification are recorded in order.

#include <memory>
#include <string>
#include <vector>

#include "Screens/GridEventMessage.hpp"
#include "Screens/ScreenMinigameMatch3/BlockGrid.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace test::match3 {

namespace M = Screens::ScreenMinigameMatch3;

class BoardFixture : public MinigameFixture {
  protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        M::publishMatch3Globals();
        recorder_ = platform::Table::make();
        auto centre = vxlibrary::VXNotification::shared();
        std::weak_ptr<std::vector<std::string>> weak = phases_;
        centre->registerHandler(M::kGridEvent, platform::Value(recorder_),
                                platform::makeFunction([weak](const platform::Values& a) {
                                    auto p = weak.lock();
                                    if (auto e = Screens::gridEvent(a); p && e) p->push_back(e->name);
                                }));
        centre->registerHandler(M::kSpellCastMissNotification, platform::Value(recorder_),
                                platform::makeFunction([weak](const platform::Values&) {
                                    if (auto p = weak.lock()) p->push_back("miss");
                                }));
    }
    void TearDown() override {
        if (grid) grid->stop();
        grid.reset();
        MinigameFixture::TearDown();
    }

    static M::BlockGridParams params(const std::vector<std::string>& layout, int columns = 8, int rows = 9) {
        M::BlockGridParams p;
        p.columns = columns;
        p.rows = rows;
        p.offset = {0, rows, 0, 0};
        p.blockWidth = 40;
        p.blockHeight = 40;
        for (const char* t : {M::kBlockType1, M::kBlockType2, M::kBlockType3, M::kBlockType4})
            p.blockConfigurations.push_back({t, 0});
        p.chanceToBlockEqualToBelow = 20;
        for (const auto& line : layout) {
            std::vector<std::string> row;
            for (char ch : line) row.push_back(ch == '.' ? "" : "kBlockType" + std::string(1, ch));
            p.initialConfiguration.push_back(row);
        }
        return p;
    }

    // Builds and starts the board on the stage, with taps taken.
    void build(const std::vector<std::string>& layout, int columns = 8, int rows = 9) {
        grid = M::BlockGrid::create(::Game::Context::of(rt()), params(layout, columns, rows));
        grid->setPosition(0, 65 - rows * 40);
        rt().stage().root()->insert(grid);
        grid->init();
        grid->addEventListeners();
        rt().advance(20);  // the figures stand
    }

    platform::TableRef touchAt(int column, int row) const {
        const auto p = grid->localToContent({(column - 0.5) * 40, (row - 0.5) * 40});
        return platform::Table::record({{"phase", "began"}, {"x", p.x}, {"y", p.y}});
    }
    // A tap on a visible cell: row 1 is the board's top visible row.
    void tapCell(int column, int row) {
        (void)grid->touchEventListener(touchAt(column, row + grid->offset().top));
    }
    std::string typeAt(int column, int row) const {
        auto f = grid->cell(column, row + grid->offset().top);
        return f ? f->type() : "";
    }
    std::vector<std::string> phases() const { return *phases_; }
    void clearPhases() { phases_->clear(); }

    std::shared_ptr<M::BlockGrid> grid;

  private:
    platform::TableRef recorder_;
    std::shared_ptr<std::vector<std::string>> phases_ = std::make_shared<std::vector<std::string>>();
};

inline std::shared_ptr<M::Block> makeBlock(const std::string& type) {
    M::BlockParams p;
    p.type = type;
    p.width = 40;
    p.height = 40;
    return M::Block::create(p);
}

// A full board with no two equal neighbours: (column + 2 row) mod 4.
inline std::vector<std::string> noGroupLayout(int columns = 8, int rows = 9) {
    std::vector<std::string> layout;
    for (int r = 1; r <= rows; ++r) {
        std::string line;
        for (int c = 1; c <= columns; ++c) line += static_cast<char>('1' + (c + 2 * r) % 4);
        layout.push_back(line);
    }
    return layout;
}

}  // namespace test::match3
