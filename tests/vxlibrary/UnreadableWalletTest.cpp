// Every failure of the decoder is an unreadable document: the wallet module still loads, the file
// is kept aside and the defaults take its place, with one warning.

#include <gtest/gtest.h>

#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using vxlibrary::VXCredits;

namespace {

class UnreadableWalletTest : public test::StoredStateFixture {};

// Builds the opening part depth times, then the closing part as often: a depth of 2 with brackets
// gives [[]].
std::string nested(std::size_t depth, const char* open, const char* close) {
    std::string s;
    for (std::size_t i = 0; i < depth; ++i) s += open;
    for (std::size_t i = 0; i < depth; ++i) s += close;
    return s;
}

}  // namespace

TEST_F(UnreadableWalletTest, HugeNumbersAndDeepNestingLeaveTheDefaults) {
    const std::string cases[] = {
        R"({"kCreditCoins": 1e+9999})", R"({"kCreditCoins": -1e+9999})", "[1.5e+9999]",
        nested(50000, "[", "]"),        nested(50000, "{\"a\":", "}"),   "{\"kCreditCoins\": \"\xff\xfe\"}",
    };
    for (const auto& stored : cases) {
        // The nested texts are 100,000 characters or longer, so a failure message shows only the
        // first 40.
        SCOPED_TRACE(stored.substr(0, 40));
        restart();
        // Removes the copy kept by the previous round; otherwise the comparison below could pass
        // on an old file.
        std::filesystem::remove(documentPath("VXCreditsFile.json.corrupt"));
        writeFile(documentPath(VXCredits::kFileName), stored);
        platform::log::Capture log;
        // The defaults have to be published before the load, which falls back on them when the
        // file cannot be read.
        vxlibrary::publish("configVXCredits", Table::record({{"kCreditCoins", 1000}}));
        auto credits = VXCredits::load();
        ASSERT_NE(credits, nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        // The copy holds the stored text byte for byte, including bytes that are not valid UTF-8.
        EXPECT_EQ(fileText(documentPath("VXCreditsFile.json.corrupt")), stored);
        EXPECT_EQ(credits->getCredits("kCreditCoins"), 1000);
        EXPECT_EQ(fileText(documentPath(VXCredits::kFileName)).find("e+9999"), std::string::npos);
    }
}

TEST(DeepDocuments, TheDeepestReadableDocumentSurvivesADeepCopyAndEncoding) {
    const std::string text = nested(platform::json::kMaxDepth, "[", "]");
    auto decoded = platform::json::decode(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    // Copy and encode have to manage every depth the decoder accepts; a lower limit in either
    // would break on a document that had loaded well.
    auto copied = vxlibrary::VXTable::copy(decoded.value.asTable());
    EXPECT_EQ(platform::json::encode(platform::Value(copied)), text);
}
