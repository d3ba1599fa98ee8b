/*
 * Turns arbitrary bytes into text that fits addresses, form bodies and headers, and judges an
 * address by its scheme and host. The functions share no state; formEncode() builds on
 * percentEncode() and the others stand alone. Input is taken byte by byte, so UTF-8 text needs no
 * decoding first.
 */
#include "platform/http/UrlEncoding.hpp"

#include <algorithm>
#include <cstdint>

namespace platform::http {

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a byte from 0x80 up could be negative as a plain char and would index
    // before the table. The byte 0xE9 gives the indexes 14 and 9, so "%E9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // A pair adds at least its "=", so out is empty only before the first one. The pairs (a,
        // "1 2") and (b, "") give "a=1%202&b=".
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

bool isSecureOrLoopback(std::string_view address) {
    const auto hostOf = [&](std::string_view scheme) -> std::string_view {
        if (address.substr(0, scheme.size()) != scheme) return {};
        std::string_view rest = address.substr(scheme.size());
        return rest.substr(0, rest.find_first_of("/?#"));
    };
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    if (std::string_view host = hostOf("https://"); !host.empty())
        return host.find('@') == std::string_view::npos && host.front() != ':';
    std::string_view host = hostOf("http://");
    for (std::string_view loopback : {std::string_view("127.0.0.1"), std::string_view("localhost")})
        if (host == loopback || (host.substr(0, loopback.size()) == loopback &&
                                 host.size() > loopback.size() && host[loopback.size()] == ':'))
            return true;
    return false;
}

std::string base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n input bytes give n + 1 digits, then padding: "M" (0x4D) makes the group 0x4D0000,
        // whose first two six-bit parts, 19 and 16, give "TQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

}  // namespace platform::http
