#pragma once

// The wallet's coin credit, the one name every payer and price reader uses (a constant that holds
// its own name, as the configuration's credit table does).

namespace Game {

inline constexpr const char* kCreditCoins = "kCreditCoins";

}  // namespace Game
