// The standard base64 form of HTTP Basic authentication, padding included.

#include "platform/http/UrlEncoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three bytes give four characters; one or two left over are padded with = to four.
TEST(UrlEncodingTest, Base64EncodesWithTheStandardAlphabetAndPadding) {
    // The last case reaches both symbols: its bits split into 62, 63, 60 and 0, which are +, /, 8
    // and A.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        {std::string("\xfb\xff\x00", 3), "+/8A"},
    };
    for (const auto& [bytes, encoded] : cases)
        EXPECT_EQ(platform::http::base64Encode(bytes), encoded) << bytes;
}

}  // namespace
