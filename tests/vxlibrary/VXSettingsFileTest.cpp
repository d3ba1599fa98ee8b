/*
 * Checks the settings kept in a JSON document: how defaults and stored values combine, and when
 * changes reach the disk. Tests compare two views, the live object's read() and onDisk(), which
 * parses the saved document, so a change held only in memory can be told from a saved one. start()
 * publishes the defaults before loading, and restart() separates one run from the next.
 */
#include "vxlibrary/VXSettingsFile.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXSettingsFile;

class VXSettingsFileTest : public test::StoredStateFixture {
  protected:
    std::shared_ptr<VXSettingsFile> start() {
        publishSettingsDefaults();
        return VXSettingsFile::load();
    }
    // A missing document gives the text "<no document>", while a missing key in an existing
    // document gives nil. Comparisons with Value() therefore also prove that the document is
    // there.
    Value onDisk(const char* key) {
        auto doc = document(VXSettingsFile::kFileName);
        return doc ? doc->get(Value(key)) : Value("<no document>");
    }
};

TEST_F(VXSettingsFileTest, FirstRunWarnsOnceStartsEmptyAndSavesTheDefaults) {
    platform::log::Capture log;
    auto settings = start();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "WARNING : VXTableToFile : read - File VXSettingsFile.json does not exist.");
    EXPECT_EQ(settings->get()->size(), 2u);
    EXPECT_EQ(settings->read("firstPlay"), Value(true));
    EXPECT_EQ(onDisk("firstPlay"), Value(true));
    EXPECT_EQ(onDisk("didShowIdentification"), Value(false));
}

TEST_F(VXSettingsFileTest, LaterRunKeepsStoredValuesOverTheDefaults) {
    // The default for firstPlay is true, so storing false makes it visible which of the two wins
    // after the restart.
    start()->write("firstPlay", false);
    restart();
    platform::log::Capture log;
    auto settings = start();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(settings->read("firstPlay"), Value(false));
    EXPECT_EQ(settings->read("didShowIdentification"), Value(false));
}

TEST_F(VXSettingsFileTest, PublishedUnderBothNamesOnce) {
    auto settings = start();
    EXPECT_EQ(vxlibrary::global("VXSettings").asObjectOf<VXSettingsFile>(), settings);
    EXPECT_EQ(vxlibrary::global("VXSettingsFile").asObjectOf<VXSettingsFile>(), settings);
    // A second load returns the object already published and does not build another.
    EXPECT_EQ(VXSettingsFile::load(), settings);
}

TEST_F(VXSettingsFileTest, WithoutConfigurationWarnsAndSavesNothing) {
    platform::log::Capture log;
    VXSettingsFile::load();
    EXPECT_TRUE(log.contains("WARNING : VXSettingsFile : init - configVXSettingsFile not found!"));
    EXPECT_FALSE(platform::Files::exists(documentPath(VXSettingsFile::kFileName)));
}

TEST_F(VXSettingsFileTest, NoSaveChangesReachTheDiskAtTheNextSaveMoment) {
    for (const char* moment : {"save", platform::kApplicationSuspend, platform::kApplicationExit, "write"}) {
        SCOPED_TRACE(moment);
        restart();
        // Without this removal the document from the previous pass would already hold
        // kVXSfxEnabled as false, and the check that nothing is saved yet would fail.
        std::filesystem::remove(documentPath(VXSettingsFile::kFileName));
        auto settings = start();
        // The third argument holds back the save: the change is made in memory and the document
        // keeps its old content.
        settings->write("kVXSfxEnabled", false, true);
        settings->write("firstPlay", Value(), true);  // nil removes
        EXPECT_EQ(onDisk("kVXSfxEnabled"), Value());
        EXPECT_EQ(onDisk("firstPlay"), Value(true));
        if (std::string(moment) == "save") {
            settings->save();
        } else if (std::string(moment) == "write") {
            // An ordinary write saves the whole table, so the two changes held back earlier go to
            // disk along with "other".
            settings->write("other", 1);
        } else {
            rt().dispatchSystemEvent(moment);
        }
        EXPECT_EQ(onDisk("kVXSfxEnabled"), Value(false));
        EXPECT_EQ(onDisk("firstPlay"), Value());
    }
}

TEST_F(VXSettingsFileTest, ResumeDoesNotSave) {
    auto settings = start();
    settings->write("kVXSfxEnabled", false, true);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    EXPECT_EQ(onDisk("kVXSfxEnabled"), Value());
}

TEST_F(VXSettingsFileTest, ReadGivesTheStoredRecordItself) {
    auto settings = start();
    settings->write("kScreenRoom1Data", Table::record({{"visits", 1}}));
    restart();
    settings = start();
    auto room = settings->read("kScreenRoom1Data").asTable();
    // The record is changed in place, with no write() to announce it. The save on suspend still
    // stores visits as 2, because read() handed out the table the settings hold and not a copy.
    room->set("visits", 2);
    EXPECT_EQ(settings->read("kScreenRoom1Data").asTable(), room);
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_EQ((*onDisk("kScreenRoom1Data").asTable())["visits"], Value(2));
}

TEST_F(VXSettingsFileTest, CorruptDocumentIsKeptAsideAndTheDefaultsStartAgain) {
    writeFile(documentPath(VXSettingsFile::kFileName), "{\"firstPlay\": fal");
    platform::log::Capture log;
    auto settings = start();
    // A damaged document gives one warning in total, so the "does not exist" warning is not
    // printed as well.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("kept aside as VXSettingsFile.json.corrupt"));
    EXPECT_EQ(fileText(documentPath("VXSettingsFile.json.corrupt")), "{\"firstPlay\": fal");
    EXPECT_EQ(settings->read("firstPlay"), Value(true));
    EXPECT_EQ(onDisk("firstPlay"), Value(true));
}
