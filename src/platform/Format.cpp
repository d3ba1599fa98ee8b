/*
 * Expands a format text in one pass, copying plain characters and handing C's own snprintf one
 * rebuilt conversion at a time. format gathers flags, width and precision into a small definition,
 * adds the length and letter itself, and takes the next argument through numberArgument or as
 * text. Arguments are used strictly in order, and those left over are ignored. Bad input throws,
 * so a caller gets the whole text or nothing.
 */
#include "platform/Format.hpp"

#include "platform/Integers.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {

// Errors count the format text as argument 1, so index 0 is reported as #2. A nil counts as
// missing here, while "%s" prints it through toString.
double numberArgument(const Values& args, std::size_t index) {
    if (index >= args.size() || args[index].isNil())
        throw std::invalid_argument("bad argument #" + std::to_string(index + 2) +
                                    " to 'format' (number expected, got no value)");
    const Value& v = args[index];
    if (v.isNumber()) return v.asNumber();
    if (v.isString()) {
        try {
            std::size_t used = 0;
            double d = std::stod(v.asString(), &used);
            // The whole text must be the number: "12" passes, "12px" stops after 2 characters and
            // ends in the type error below, as does a text on which stod throws.
            if (used == v.asString().size()) return d;
        } catch (const std::exception&) {
        }
    }
    throw std::invalid_argument("bad argument #" + std::to_string(index + 2) +
                                " to 'format' (number expected, got " + v.typeName() + ")");
}

}  // namespace

std::string format(std::string_view fmt, const Values& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i >= fmt.size()) throw std::invalid_argument("invalid conversion '%' to 'format'");
        if (fmt[i] == '%') {
            out += '%';
            continue;
        }
        // Collect the conversion: flags, width, precision, letter.
        std::string def = "%";
        while (i < fmt.size() && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos)
            def += fmt[i++];
        int digits = 0;
        // Two digits at most for width, and again for precision: in "%100d" the second 0 is taken
        // as the conversion letter and throws. This keeps the largest double under "%.99f", about
        // 410 characters, within the buffer.
        while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i])) && digits < 2) {
            def += fmt[i++];
            ++digits;
        }
        if (i < fmt.size() && fmt[i] == '.') {
            def += fmt[i++];
            digits = 0;
            while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i])) && digits < 2) {
                def += fmt[i++];
                ++digits;
            }
        }
        if (i >= fmt.size()) throw std::invalid_argument("invalid conversion '" + def + "' to 'format'");
        char conv = fmt[i];
        char buffer[512];
        switch (conv) {
            case 'd':
            case 'i': {
                double d = numberArgument(args, next++);
                // Clamped first, since casting a double beyond the integer's range is undefined:
                // 1e300 gives the largest long long and a NaN gives 0.
                long long n = clampedInteger<long long>(d);
                std::snprintf(buffer, sizeof buffer, (def + "lld").c_str(), n);
                out += buffer;
                break;
            }
            case 'x':
            case 'X':
            case 'o':
            case 'u': {
                double d = numberArgument(args, next++);
                long long n = clampedInteger<long long>(d);
                // The "ll" must match the long long passed. A negative number shows its two's
                // complement bits, so -1 under "%x" prints sixteen f's.
                std::snprintf(buffer, sizeof buffer, (def + "ll" + conv).c_str(), n);
                out += buffer;
                break;
            }
            case 'c': {
                double d = numberArgument(args, next++);
                out += static_cast<char>(clampedInteger<int>(d));
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                double d = numberArgument(args, next++);
                std::snprintf(buffer, sizeof buffer, (def + conv).c_str(), d);
                out += buffer;
                break;
            }
            case 's':
            case 'q': {
                if (next >= args.size())
                    throw std::invalid_argument("bad argument #" + std::to_string(next + 2) +
                                                " to 'format' (string expected, got no value)");
                std::string text = args[next++].toString();
                if (conv == 'q') text = "\"" + text + "\"";
                // A bare "%s" skips the buffer, so a text of whatever length, zero bytes included,
                // is copied whole.
                if (def == "%") {
                    out += text;
                } else {
                    std::snprintf(buffer, sizeof buffer, (def + 's').c_str(), text.c_str());
                    out += buffer;
                }
                break;
            }
            default:
                throw std::invalid_argument("invalid conversion '" + def + conv + "' to 'format'");
        }
    }
    return out;
}

}  // namespace platform
