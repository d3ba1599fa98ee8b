#pragma once

// The one seedable random generator of the engine; tests fix its seed.

#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Uniform in [0, 1).
    double uniform();
    // Uniform whole number in [low, high]; high < low throws std::invalid_argument.
    std::int64_t range(std::int64_t low, std::int64_t high);

  private:
    std::mt19937_64 engine_;
};

}  // namespace platform
