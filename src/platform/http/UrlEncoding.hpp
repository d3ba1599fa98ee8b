#pragma once

// Pieces of addresses and form bodies built from values that come from elsewhere (ids, texts).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::http {

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string percentEncode(std::string_view text);
// An application/x-www-form-urlencoded body of the pairs, in order.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
// An https address with a host, or plain http to the loopback host (127.0.0.1 or localhost, for
// tests); nothing else may carry a session.
bool isSecureOrLoopback(std::string_view address);
// The standard base64 form (with "+", "/" and "=" padding), as HTTP Basic authentication takes it.
std::string base64Encode(std::string_view bytes);

}  // namespace platform::http
