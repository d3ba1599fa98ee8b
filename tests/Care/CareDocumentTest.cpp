// The controller's document: read at init (the shipped default on a first start), written at
// suspend and exit, and never half-written.

#include "Care/CareDocument.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "Application/support/CareFixture.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"

namespace {

using namespace Care;
using platform::TableRef;
using platform::Value;

class CareDocumentTest : public test::CareFixture {};

TEST_F(CareDocumentTest, AFirstStartReadsTheShippedDefaultAndASavedDocumentComesBack) {
    CareDocument first;
    EXPECT_EQ(first.data(), nullptr);
    first.save();  // nothing before read
    EXPECT_FALSE(platform::Files::exists(dataDir() / kApplicationDataFile));

    first.read();
    ASSERT_TRUE(first.data());
    EXPECT_TRUE((*first.data())["actions"].isTable());
    EXPECT_TRUE((*first.data())["level"].isTable()) << "the shipped default's records";
    // The record handed out is the table inside the document, so a value set through it reaches
    // the file at the next save without being written back.
    TableRef session = first.record("session");
    EXPECT_EQ(first.record("session"), session) << "made once, then found";
    session->set("earnedCoins", 12);
    first.data()->set("lastScreen", "Screens.ScreenRoom3.ScreenRoom3");
    first.save();

    // A second object shares no memory with the first, so what it finds can only have come from
    // the file.
    CareDocument second;
    second.read();
    EXPECT_EQ((*second.data())["lastScreen"], Value("Screens.ScreenRoom3.ScreenRoom3"));
    EXPECT_EQ((*second.record("session"))["earnedCoins"], Value(12));
}

TEST_F(CareDocumentTest, AWriteThatFailsWarnsAndKeepsTheStoredDocument) {
    CareDocument document;
    document.read();
    document.data()->set("lastScreen", "kept");
    document.save();
    // The whole text is kept, so the comparison at the end would notice a truncated file as well
    // as a changed one.
    const auto stored = platform::Files::read(dataDir() / kApplicationDataFile);
    ASSERT_TRUE(stored);

    document.data()->set("lastScreen", "lost");
    platform::log::Capture log;
    // ENOSPC is the error of a full disk. The fault is set on the class, not on this document, so
    // it has to be cleared right after the save or later writes would fail too.
    platform::Files::setWriteFault([](const std::filesystem::path&) { return ENOSPC; });
    document.save();
    platform::Files::setWriteFault({});
    EXPECT_TRUE(log.contains("WARNING : Application : save - could not write ApplicationData.json"))
        << log.text();
    EXPECT_EQ(platform::Files::read(dataDir() / kApplicationDataFile), stored);
}

}  // namespace
