#pragma once

// The keys that turn a gallery's pages: right forward, left back (in a script `key right`,
// `key left`).

#include <functional>

#include "platform/Subscription.hpp"

namespace platform {
class Runtime;
}

namespace Galleries {

// `turn` is called with +1 or -1 at a key press; the listener lives as long as the subscription.
[[nodiscard]] platform::Subscription addPageKeys(platform::Runtime& runtime,
                                                 std::function<void(int by)> turn);

}  // namespace Galleries
