/*
 * Holds the bubble patterns and connector rows as constant data and hands them out, whole or by
 * random draw. Access to the patterns goes through patterns(), which has checkWaves test the
 * library before the first use, so randomAWave can index it without further tests. The draws come
 * from the current runtime's random generator, so a runtime has to exist before either random
 * function is called. The connectors are not put through the check.
 */
#include "Screens/ScreenMinigameBubble/Waves.hpp"

#include <stdexcept>
#include <string>

#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameBubble::Waves {

namespace {

// The first five patterns keep the looks the game was tuned with; the rest vary the rounds. Every
// row holds a bubble and every last row does, so a first feed starts right under its connector.
const std::vector<Pattern> kLibrary = {
    // diagonal bands of 1, 2 and a gap
    {
        {1, 2, 0, 1, 2, 0, 1, 2, 0},
        {2, 0, 1, 2, 0, 1, 2, 0, 1},
        {0, 1, 2, 0, 1, 2, 0, 1, 2},
        {1, 2, 0, 1, 2, 0, 1, 2, 0},
        {2, 0, 1, 2, 0, 1, 2, 0, 1},
        {0, 1, 2, 0, 1, 2, 0, 1, 2},
        {1, 2, 0, 1, 2, 0, 1, 2, 0},
        {2, 0, 1, 2, 0, 1, 2, 0, 1},
        {0, 1, 2, 0, 1, 2, 0, 1, 2},
        {1, 2, 0, 1, 2, 0, 1, 2, 0},
        {2, 0, 1, 2, 0, 1, 2, 0, 1},
        {0, 1, 2, 0, 1, 2, 0, 1, 2},
        {1, 2, 0, 1, 2, 0, 1, 2, 0},
    },
    // a large figure in three colours, narrowing towards the bottom
    {
        {4, 4, 4, 4, 6, 4, 4, 4, 4},
        {4, 4, 4, 4, 6, 4, 4, 4, 4},
        {5, 4, 4, 4, 6, 4, 4, 4, 5},
        {5, 4, 4, 4, 6, 4, 4, 4, 5},
        {0, 5, 4, 4, 6, 4, 4, 5, 0},
        {0, 5, 4, 4, 6, 4, 4, 5, 0},
        {0, 4, 5, 5, 6, 5, 5, 4, 0},
        {0, 4, 5, 5, 6, 5, 5, 4, 0},
        {0, 0, 4, 5, 6, 5, 4, 0, 0},
        {0, 0, 4, 5, 6, 5, 4, 0, 0},
        {0, 0, 4, 5, 6, 5, 4, 0, 0},
        {0, 0, 4, 5, 6, 5, 4, 0, 0},
        {0, 0, 0, 4, 6, 4, 0, 0, 0},
        {0, 0, 0, 4, 6, 4, 0, 0, 0},
        {0, 0, 0, 4, 6, 4, 0, 0, 0},
        {0, 0, 0, 4, 6, 4, 0, 0, 0},
        {0, 0, 0, 0, 4, 0, 0, 0, 0},
    },
    // an outline of 4 around bands of 1 and 2, with gaps
    {
        {0, 4, 4, 4, 4, 4, 4, 4, 0},
        {4, 1, 1, 1, 1, 1, 1, 1, 4},
        {4, 2, 0, 2, 2, 2, 0, 2, 4},
        {4, 2, 2, 2, 0, 2, 2, 2, 4},
        {4, 1, 1, 1, 1, 1, 1, 1, 4},
        {4, 1, 1, 1, 1, 1, 1, 1, 4},
        {4, 2, 2, 2, 2, 2, 2, 2, 4},
        {4, 2, 0, 2, 0, 2, 0, 2, 4},
        {4, 1, 1, 1, 1, 1, 1, 1, 4},
        {4, 1, 1, 1, 1, 1, 1, 1, 4},
        {4, 2, 2, 2, 2, 2, 2, 2, 4},
        {4, 2, 2, 2, 0, 2, 2, 2, 4},
        {4, 1, 0, 1, 1, 1, 0, 1, 4},
        {4, 1, 1, 1, 1, 1, 1, 1, 4},
        {0, 4, 4, 4, 4, 4, 4, 4, 0},
    },
    // two small figures side by side, a bar of 4 and rows of 3 and 1
    {
        {0, 4, 4, 0, 0, 0, 4, 4, 0},
        {4, 3, 3, 4, 0, 4, 3, 3, 4},
        {4, 3, 3, 4, 0, 4, 3, 3, 4},
        {0, 4, 4, 0, 0, 0, 4, 4, 0},
        {4, 4, 4, 4, 4, 4, 4, 4, 0},
        {3, 3, 3, 3, 3, 3, 3, 3, 3},
        {0, 1, 1, 1, 1, 1, 1, 1, 1},
        {3, 3, 3, 3, 3, 3, 3, 3, 3},
        {1, 1, 1, 1, 1, 1, 1, 1, 1},
        {0, 3, 3, 3, 3, 3, 3, 3, 3},
        {1, 1, 1, 1, 1, 1, 1, 1, 1},
        {3, 3, 3, 3, 3, 3, 3, 3, 3},
        {0, 1, 1, 1, 1, 1, 1, 1, 1},
    },
    // bands of 6, 4, 6, 5 running diagonally one way and then back
    {
        {6, 6, 4, 4, 6, 6, 5, 5, 6},
        {6, 4, 4, 6, 6, 5, 5, 6, 6},
        {4, 4, 6, 6, 5, 5, 6, 6, 4},
        {4, 6, 6, 5, 5, 6, 6, 4, 4},
        {6, 6, 5, 5, 6, 6, 4, 4, 6},
        {6, 5, 5, 6, 6, 4, 4, 6, 6},
        {5, 5, 6, 6, 4, 4, 6, 6, 5},
        {6, 5, 5, 6, 6, 4, 4, 6, 6},
        {6, 6, 5, 5, 6, 6, 4, 4, 6},
        {4, 6, 6, 5, 5, 6, 6, 4, 4},
        {4, 4, 6, 6, 5, 5, 6, 6, 4},
        {6, 4, 4, 6, 6, 5, 5, 6, 6},
        {6, 6, 4, 4, 6, 6, 5, 5, 6},
    },
    // blocks of 1, 2 and 3, three wide, with holes
    {
        {1, 1, 1, 2, 2, 2, 3, 3, 3},
        {1, 1, 1, 2, 2, 2, 3, 3, 3},
        {1, 0, 1, 2, 2, 0, 3, 3, 3},
        {2, 2, 2, 3, 3, 3, 1, 1, 1},
        {2, 2, 2, 3, 3, 3, 1, 1, 1},
        {2, 2, 2, 3, 3, 3, 1, 1, 1},
        {3, 0, 3, 1, 1, 0, 2, 2, 2},
        {3, 3, 3, 1, 1, 1, 2, 2, 2},
        {3, 3, 3, 1, 1, 1, 2, 2, 2},
        {1, 1, 1, 2, 2, 2, 3, 3, 3},
        {1, 0, 1, 2, 2, 0, 3, 3, 3},
    },
    // columns of five colours, broken by two rows of gaps
    {
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {0, 2, 0, 4, 0, 1, 0, 3, 0},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {0, 2, 0, 4, 0, 1, 0, 3, 0},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
        {1, 2, 3, 4, 5, 1, 2, 3, 4},
    },
    // chevrons of 2, 5 and 6 pointing up
    {
        {6, 5, 5, 2, 2, 2, 5, 5, 6},
        {6, 6, 5, 5, 2, 5, 5, 6, 6},
        {2, 6, 6, 5, 5, 5, 6, 6, 2},
        {2, 2, 6, 6, 5, 6, 6, 2, 2},
        {5, 2, 2, 6, 6, 6, 2, 2, 5},
        {5, 5, 2, 2, 6, 2, 2, 5, 5},
        {6, 5, 5, 2, 2, 2, 5, 5, 6},
        {6, 6, 5, 5, 2, 5, 5, 6, 6},
        {2, 6, 6, 5, 5, 5, 6, 6, 2},
        {2, 2, 6, 6, 5, 6, 6, 2, 2},
        {5, 2, 2, 6, 6, 6, 2, 2, 5},
        {5, 5, 2, 2, 6, 2, 2, 5, 5},
        {6, 5, 5, 2, 2, 2, 5, 5, 6},
        {6, 6, 5, 5, 2, 5, 5, 6, 6},
    },
    // rings of 1, 3 and 5 around a hollow centre
    {
        {3, 3, 3, 3, 3, 3, 3, 3, 3},
        {3, 1, 1, 1, 1, 1, 1, 1, 3},
        {3, 1, 1, 1, 1, 1, 1, 1, 3},
        {3, 1, 5, 5, 5, 5, 5, 1, 3},
        {3, 1, 5, 3, 3, 3, 5, 1, 3},
        {3, 1, 5, 3, 0, 3, 5, 1, 3},
        {3, 1, 5, 3, 0, 3, 5, 1, 3},
        {3, 1, 5, 3, 0, 3, 5, 1, 3},
        {3, 1, 5, 3, 3, 3, 5, 1, 3},
        {3, 1, 5, 5, 5, 5, 5, 1, 3},
        {3, 1, 1, 1, 1, 1, 1, 1, 3},
        {3, 1, 1, 1, 1, 1, 1, 1, 3},
        {3, 3, 3, 3, 3, 3, 3, 3, 3},
    },
};

// Same form as a pattern row: nine values that index the kinds the grid supplies, not fixed
// colours. The rows have no 0, so a connector spans the full width and leaves no gap between the
// rows it joins. A further connector needs a larger array size here and in the header, and a
// higher bound in randomAConnector.
const std::array<Row, 3> kConnectors = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 2, 2, 1, 1, 2, 2, 1},
    {1, 1, 2, 2, 3, 3, 2, 2, 1},
}};

}  // namespace

// Takes the library as a parameter, so it can be run on other data than the built-in patterns. It
// stops at the first breach. It tests values and emptiness but not that a row holds a bubble, so a
// new pattern has to keep that rule by its own layout. The width needs no test: Row is a fixed
// array of nine, a longer row does not compile, and a shorter one is filled up with 0, which means
// gaps at its right end.
void checkWaves(const std::vector<Pattern>& library) {
    if (library.empty()) throw std::invalid_argument("ERROR : Waves : load - the pattern library is empty");
    for (std::size_t i = 0; i < library.size(); ++i) {
        // Patterns are numbered from 1 in the messages, so a fault in library[2] is reported as
        // pattern 3.
        if (library[i].empty())
            throw std::invalid_argument("ERROR : Waves : load - pattern " + std::to_string(i + 1) +
                                        " has no rows");
        // Both ends of the range are allowed: 0 is a gap and kMaxValue the last kind, so 8 passes
        // while 9 and -1 throw.
        for (const Row& row : library[i])
            for (int v : row)
                if (v < 0 || v > kMaxValue)
                    throw std::invalid_argument("ERROR : Waves : load - pattern " + std::to_string(i + 1) +
                                                " holds the value " + std::to_string(v));
    }
}

const std::vector<Pattern>& patterns() {
    // The static initialiser runs the check once, at the first call, and the comma expression
    // turns the void call into a value to store. If the check throws, the variable stays
    // uninitialised, so the next call checks and throws again.
    static const bool checked = (checkWaves(kLibrary), true);
    (void)checked;
    return kLibrary;
}

const Pattern& randomAWave() {
    const auto& library = patterns();
    // Both bounds are included, hence the minus one: with nine patterns the draw runs from 0 to 8,
    // and a 4 gives the fifth pattern. An empty library would make the upper bound -1, but
    // patterns() has thrown by then.
    const auto i =
        platform::Runtime::current().random().range(0, static_cast<std::int64_t>(library.size()) - 1);
    // The reference points into the constant library, so it stays valid after later draws.
    return library[static_cast<std::size_t>(i)];
}

const std::array<Row, 3>& connectors() {
    return kConnectors;
}

Pattern randomAConnector() {
    // The bound 2 is the last index of kConnectors and has to follow its size.
    const auto i = platform::Runtime::current().random().range(0, 2);
    // The chosen row is copied into a one-row pattern, so a caller can feed it in the same way as
    // a wave.
    return {kConnectors[static_cast<std::size_t>(i)]};
}

}  // namespace Screens::ScreenMinigameBubble::Waves
