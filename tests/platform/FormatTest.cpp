/*
 * Checks that platform::format takes its arguments as a list of Values and gives printf-style
 * text, with bad use reported as std::invalid_argument.
 */
#include "platform/Format.hpp"

#include <gtest/gtest.h>

using platform::format;
using platform::Value;
using platform::Values;

TEST(Format, Conversions) {
    struct Case {
        const char* fmt;
        Values args;
        const char* expected;
    };
    // %d drops the fraction toward zero, so 100.6 gives 100 and -2.7 gives -2, and it reads
    // numeric text such as "12". 2.25 is exact in binary, a true tie, and %.1f takes it to the
    // even digit, 2.2.
    const Case cases[] = {
        {"%d", {100.6}, "100"},
        {"%d", {-2.7}, "-2"},
        {"%02d", {5}, "05"},
        {"%05d", {42}, "00042"},
        {"%s", {"text"}, "text"},
        {"%s", {7}, "7"},
        {"%s", {Value()}, "nil"},
        {"%.1f", {2.25}, "2.2"},
        {"%.1f", {73.26}, "73.3"},
        {"%g", {0.5}, "0.5"},
        {"%d%%", {50}, "50%"},
        {"x%sy%dz", {"-", 3}, "x-y3z"},
        {"%d", {"12"}, "12"},
        // Past the range of the integer the conversion takes: clamped, never undefined.
        {"%d", {1e19}, "9223372036854775807"},
        {"%d", {-1e19}, "-9223372036854775808"},
        {"%x", {1e300}, "7fffffffffffffff"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.fmt, c.args), c.expected) << c.fmt;
}

TEST(Format, DataInArgumentsIsNeverAFormat) {
    EXPECT_EQ(format("%s", {"100%d %s"}), "100%d %s");
}

// In order: too few arguments, text that is no number, an unknown conversion, and a % that ends
// the format.
TEST(Format, BadUseIsAnError) {
    EXPECT_THROW((void)format("%d", {}), std::invalid_argument);
    EXPECT_THROW((void)format("%d", {"abc"}), std::invalid_argument);
    EXPECT_THROW((void)format("%y", {1}), std::invalid_argument);
    EXPECT_THROW((void)format("50%", {}), std::invalid_argument);
}
