/*
 * Explores a level as a graph whose nodes are the pugs' cells and whose edges are single slides,
 * then checks which cells each colour can still sweep. slide() plays one move, and analyse()
 * collects positions breadth first from the start cells. If the search finishes, sweep sets are
 * spread backwards along the edges until they settle; if it hits the limit, each position is
 * explored separately with one colour moving. Both ways compare the sweepable cells with those
 * where a star could be laid.
 */
#include "Screens/ScreenMinigameSlidePuzzle/Solver.hpp"

#include <algorithm>
#include <bitset>
#include <map>
#include <unordered_map>

#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/MoveRules.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::Solver {

namespace {

// Sizes the bitsets and also keeps key() unambiguous: it stores each cell number in one char, and
// only 256 different numbers fit.
constexpr std::size_t kMaxCells = 256;
using Cells = std::bitset<kMaxCells>;

constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// The order of the pugs is part of the key, so two pugs that have swapped cells make a different
// position.
std::string key(const std::vector<int>& p) {
    return std::string(p.begin(), p.end());
}

}  // namespace

int elementKind(const Level& level, int column, int row) {
    const int tile = level.tile(column, row);
    return isBuildableElement(tile) && tile != kElementTypeSpawn ? tile : kElementTypeNothing;
}

Slide slide(const Level& level, const std::vector<int>& positions, std::size_t mover, int columnStep,
            int rowStep) {
    Slide out;
    // Cells count from 0, columns and rows from 1. With a width of 6, cell 13 is column 2, row 3,
    // and (3 - 1) * 6 + 2 - 1 gives 13 again.
    int column = positions[mover] % level.width + 1, row = positions[mover] / level.width + 1;
    for (;;) {
        const int c = column + columnStep, r = row + rowStep;
        const bool on = c >= 1 && c <= level.width && r >= 1 && r <= level.height;
        // Meaningful only when on is true: with a width of 6, column 0 of row 3 would give 11, the
        // last cell of row 2.
        const int target = (r - 1) * level.width + c - 1;
        bool occupied = false;
        if (on)
            for (std::size_t i = 0; i < positions.size(); ++i)
                if (i != mover && positions[i] == target) occupied = true;
        const auto verdict = judgeStep(elementKind(level, column, row),
                                       on ? std::optional<int>(elementKind(level, c, r)) : std::nullopt,
                                       occupied, columnStep, rowStep);
        // The edge of the board refuses the step at the latest, so the loop ends. If the first
        // step is refused, passed stays empty and the cell is the starting one.
        if (verdict != StepVerdict::Allowed) break;
        column = c, row = r;
        out.passed.push_back(target);
    }
    out.cell = (row - 1) * level.width + column - 1;
    return out;
}

// A pug's place in this list is its index throughout the search, and its colour follows from that
// index.
std::vector<int> startCells(const Level& level) {
    std::vector<int> cells;
    for (int r = 1; r <= level.height; ++r)
        for (int c = 1; c <= level.width; ++c)
            if (level.tile(c, r) == kElementTypeStart) cells.push_back((r - 1) * level.width + c - 1);
    return cells;
}

Report analyse(const Level& level, std::size_t maxPositions) {
    Report report;
    const int n = level.width * level.height;
    if (n > static_cast<int>(kMaxCells) || n <= 0) {
        report.problems.push_back("the board is too large to search");
        return report;
    }
    const std::vector<int> start = startCells(level);
    if (start.empty()) return report;

    // Every position reachable, its successors and what each pug sweeps on the way.
    std::unordered_map<std::string, std::size_t> index;
    std::vector<std::vector<int>> positions;
    struct Edge {
        std::size_t to;
        std::size_t mover;
        std::vector<int> passed;
    };
    std::vector<std::vector<Edge>> edges;
    // Returns the number of a position, adding it if new. Numbers follow the order of discovery,
    // and edges grows together with positions so that one index serves both.
    auto visit = [&](const std::vector<int>& p) {
        auto [it, fresh] = index.emplace(key(p), positions.size());
        if (fresh) {
            positions.push_back(p);
            edges.emplace_back();
        }
        return it->second;
    };
    visit(start);
    // The growing list is its own queue. The limit is tested before each position is expanded, so
    // the count can pass it: with four pugs, one expansion adds up to 16 positions.
    for (std::size_t s = 0; s < positions.size() && positions.size() <= maxPositions; ++s)
        for (std::size_t m = 0; m < start.size(); ++m)
            for (const auto& step : kSteps) {
                Slide sl = slide(level, positions[s], m, step[0], step[1]);
                if (sl.passed.empty()) continue;
                // This is a copy because visit() may reallocate positions; for the same reason
                // edges[s] is looked up only after that call.
                std::vector<int> next = positions[s];
                next[m] = sl.cell;
                const std::size_t t = visit(next);
                edges[s].push_back({t, m, std::move(sl.passed)});
            }
    report.positions = positions.size();
    report.complete = positions.size() <= maxPositions;

    // The cells off every line of the pugs and without a solid element.
    Cells open;
    std::vector<Cells> rowCells(static_cast<std::size_t>(level.height)),
        columnCells(static_cast<std::size_t>(level.width));
    for (int cell = 0; cell < n; ++cell) {
        const int c = cell % level.width, r = cell / level.width;
        if (!isSolidElement(elementKind(level, c + 1, r + 1))) open.set(static_cast<std::size_t>(cell));
        rowCells[static_cast<std::size_t>(r)].set(static_cast<std::size_t>(cell));
        columnCells[static_cast<std::size_t>(c)].set(static_cast<std::size_t>(cell));
    }
    // Removes each pug's whole row and column from the open cells. On a 4 by 4 board without solid
    // elements, one pug removes 7 cells and leaves 9.
    auto layable = [&](const std::vector<int>& p) {
        Cells cells = open;
        for (int q : p)
            cells &= ~(rowCells[static_cast<std::size_t>(q / level.width)] |
                       columnCells[static_cast<std::size_t>(q % level.width)]);
        return cells;
    };

    // Must be at least 1, as it is the divisor that gives a pug its colour. With more colours than
    // pugs, some colour has no pug and every layable cell is reported for it.
    const int colours = level.numberOfColors;
    std::map<std::string, std::size_t> problems;
    // Equal messages are merged, so the number reported counts failed checks rather than distinct
    // positions.
    auto note = [&](const Cells& missing, int k) {
        if (missing.none()) return;
        for (int cell = 0; cell < n; ++cell)
            if (missing.test(static_cast<std::size_t>(cell)))
                ++problems["colour " + std::to_string(k + 1) + " cannot sweep column " +
                           std::to_string(cell % level.width + 1) + ", row " +
                           std::to_string(cell / level.width + 1)];
    };
    if (!report.complete) {
        // Too many positions: each one reached, with only the pugs of one colour moving.
        for (std::size_t s = 0; s < std::min(positions.size(), maxPositions); ++s)
            for (int k = 0; k < colours; ++k) {
                Cells swept;
                std::unordered_map<std::string, bool> been{{key(positions[s]), true}};
                std::vector<std::vector<int>> todo{positions[s]};
                while (!todo.empty()) {
                    auto p = std::move(todo.back());
                    todo.pop_back();
                    for (std::size_t m = 0; m < p.size(); ++m) {
                        // With three colours, pugs 0, 1, 2 and 3 get colours 1, 2, 0 and 1.
                        if (static_cast<int>((m + 1) % colours) != k) continue;
                        for (const auto& step : kSteps) {
                            Slide sl = slide(level, p, m, step[0], step[1]);
                            for (int cell : sl.passed) swept.set(static_cast<std::size_t>(cell));
                            auto next = p;
                            next[m] = sl.cell;
                            // A slide that goes nowhere yields the same key as p and is dropped
                            // here, as is a position already seen, so the walk ends.
                            if (been.emplace(key(next), true).second) todo.push_back(std::move(next));
                        }
                    }
                }
                note(layable(positions[s]) & ~swept, k);
            }
        for (const auto& [text, count] : problems)
            report.problems.push_back(text + " (" + std::to_string(count) + " times)");
        return report;
    }
    {
        auto colourOf = [&](std::size_t pug) { return static_cast<int>((pug + 1) % colours); };
        // sweep[s][k]: cells a pug of colour k can still pass over from position s.
        std::vector<std::vector<Cells>> sweep(positions.size(), std::vector<Cells>(colours));
        for (std::size_t s = 0; s < positions.size(); ++s)
            for (const Edge& e : edges[s])
                for (int cell : e.passed) sweep[s][colourOf(e.mover)].set(static_cast<std::size_t>(cell));
        // Each position takes over what its successors can sweep, repeated because slides can form
        // cycles. If 0 leads to 1, 1 to 2, and only 2 sweeps cell 7, the first pass brings 7 to
        // position 1, the second to 0, and the third changes nothing. Sets only grow, so this
        // ends.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t s = 0; s < positions.size(); ++s)
                for (const Edge& e : edges[s])
                    for (int k = 0; k < colours; ++k) {
                        const Cells merged = sweep[s][k] | sweep[e.to][k];
                        if (merged != sweep[s][k]) {
                            sweep[s][k] = merged;
                            changed = true;
                        }
                    }
        }
        auto require = [&](const Cells& laid, std::size_t from) {
            for (int k = 0; k < colours; ++k) note(laid & ~sweep[from][k], k);
        };
        for (std::size_t s = 0; s < positions.size(); ++s) {
            require(layable(positions[s]), s);
            // A collection mid-slide lays its replacement with the collector on the cell it reached.
            for (const Edge& e : edges[s])
                for (int cell : e.passed) {
                    // The star is placed with the collector at this cell but judged from e.to,
                    // where the slide ends. The cells still ahead in the slide share the
                    // collector's row or column, so they are never among those laid.
                    std::vector<int> p = positions[s];
                    p[e.mover] = cell;
                    require(layable(p), e.to);
                }
        }
    }
    for (const auto& [text, count] : problems)
        report.problems.push_back(text + " (" + std::to_string(count) + " times)");
    return report;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle::Solver
