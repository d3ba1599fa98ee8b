#pragma once

// printf-like formatting over Values. "%d" truncates toward zero (100.6 gives 100); flags "-+ #0",
// width and precision as in C; "%s" takes any value's plain text form; "%%" is a percent sign.
// The format is always the code's own text: data goes in the arguments, never in the format.

#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace platform {

// Throws std::invalid_argument for a bad conversion, a missing argument or a number expected
// and something else given.
[[nodiscard]] std::string format(std::string_view fmt, const Values& args);

template <typename... A>
[[nodiscard]] std::string formatValues(std::string_view fmt, A&&... args) {
    return format(fmt, Values{Value(std::forward<A>(args))...});
}

}  // namespace platform
