#pragma once

// Reading a matching board as a player does: the first group of a basic type with at least (or,
// with exact, just) the given number of figures, looked for column by column, each from the top,
// without touching the board. Used by the tests, the script that plays a round and the benchmark.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "Screens/ScreenMinigameMatch3/BlockGrid.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"

namespace test::match3 {

// The visible cells (column, row of the matrix) of the group around a cell.
inline std::vector<std::pair<int, int>> groupAt(const Screens::ScreenMinigameMatch3::BlockGrid& g, int c,
                                                int r) {
    std::vector<std::pair<int, int>> out;
    auto first = g.cell(c, r);
    if (!first || !Screens::ScreenMinigameMatch3::isBasicType(first->type())) return out;
    out.emplace_back(c, r);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto [x, y] = out[i];
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (auto [nx, ny] : next) {
            if (nx < 1 || nx > g.columns() || !g.isVisibleRow(ny)) continue;
            auto f = g.cell(nx, ny);
            if (f && f->type() == first->type() &&
                std::find(out.begin(), out.end(), std::pair{nx, ny}) == out.end())
                out.emplace_back(nx, ny);
        }
    }
    return out;
}

inline std::optional<std::pair<int, int>> findGroup(const Screens::ScreenMinigameMatch3::BlockGrid& g,
                                                    std::size_t size, bool exact = false,
                                                    int firstColumn = 1) {
    for (int c = firstColumn; c <= g.columns(); ++c)
        for (int r = g.offset().top + 1; r <= g.offset().top + g.rows(); ++r) {
            const auto group = groupAt(g, c, r);
            if (exact ? group.size() == size : group.size() >= size) return std::pair{c, r};
        }
    return std::nullopt;
}

// The content point of a cell's centre.
inline platform::display::Point cellCentre(const Screens::ScreenMinigameMatch3::BlockGrid& g, int c, int r) {
    return g.localToContent({(c - 0.5) * g.blockWidth(), (r - 0.5) * g.blockHeight()});
}

}  // namespace test::match3
