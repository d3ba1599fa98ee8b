/*
 * Checks how VXTableToFile stores tables as JSON documents and reads them back, above all when
 * something goes wrong. A read takes the stored document if it is usable; otherwise an unusable
 * file is moved aside under a ".corrupt" name and the shipped default, if one is given, takes its
 * place. A write replaces the whole document or leaves the last good one. The tests set up real
 * files through the fixture, force write errors through a fault hook, and look at the files, the
 * captured log and the alerts on screen.
 */
#include "vxlibrary/VXTableToFile.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/popups/Alert.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Folder;
using platform::Table;
using vxlibrary::VXTableToFile::DefaultDocument;
namespace VXTableToFile = vxlibrary::VXTableToFile;

class VXTableToFileTest : public test::StoredStateFixture {
  protected:
    // The default lives in the resource folder, apart from the documents, and is there only after
    // a test has called shipDefault.
    const DefaultDocument shipped{"assets/Data/Defaults/Thing.json", Folder::Resource};
    void shipDefault(const std::string& text) { writeFile(resourceDir_ / shipped.fileName, text); }
};

TEST_F(VXTableToFileTest, MissingDocumentWithoutDefaultIsFalseWithOneWarning) {
    platform::log::Capture log;
    // A missing document is an ordinary result, null and not an error, and reading does not create
    // the file.
    EXPECT_EQ(VXTableToFile::read("Thing.json"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "WARNING : VXTableToFile : read - File Thing.json does not exist.");
    EXPECT_FALSE(platform::Files::exists(documentPath("Thing.json")));
}

TEST_F(VXTableToFileTest, MissingDocumentTakesTheDefaultsTextUnchanged) {
    // The odd spacing is deliberate: encoding the table again would lose it, so equal text proves
    // that the default was copied and not rewritten.
    const std::string text = "{ \"a\" : 1,\n  \"b\": [1, 2] }";
    shipDefault(text);
    platform::log::Capture log;
    auto t = VXTableToFile::read("Thing.json", Folder::Documents, shipped);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["a"], platform::Value(1));
    EXPECT_EQ(fileText(documentPath("Thing.json")), text);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXTableToFileTest, StoredDocumentWinsOverTheDefault) {
    shipDefault("{\"a\": 1}");
    writeFile(documentPath("Thing.json"), "{\"a\": 2}");
    // Both files hold the key "a", so the 2 can come only from the stored document.
    auto t = VXTableToFile::read("Thing.json", Folder::Documents, shipped);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["a"], platform::Value(2));
}

TEST_F(VXTableToFileTest, UndecodableDocumentIsKeptAsideBeforeItsDefaultReplacesIt) {
    struct Case {
        const char* stored;
        bool withDefault;
    };
    // "42" is valid JSON but not a table, and is treated like text that does not parse.
    for (Case c : {Case{"not json {", true}, Case{"not json {", false}, Case{"42", true}, Case{"", false}}) {
        SCOPED_TRACE(std::string(c.stored) + (c.withDefault ? " with default" : " without default"));
        // Clears the copy of the previous round, so that the one found later was made by this
        // read.
        std::filesystem::remove(documentPath("Thing.json.corrupt"));
        shipDefault("{\"fresh\": true}");
        writeFile(documentPath("Thing.json"), c.stored);
        platform::log::Capture log;
        auto t = c.withDefault ? VXTableToFile::read("Thing.json", Folder::Documents, shipped)
                               : VXTableToFile::read("Thing.json");
        // One warning in both variants: without a default there is no second one about the file
        // that is now missing.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(
            log.lines()[0],
            "WARNING : VXTableToFile : read - File Thing.json could not be decoded and was kept aside as "
            "Thing.json.corrupt");
        EXPECT_EQ(fileText(documentPath("Thing.json.corrupt")), c.stored);
        if (c.withDefault) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ((*t)["fresh"], platform::Value(true));
            EXPECT_EQ(fileText(documentPath("Thing.json")), "{\"fresh\": true}");
        } else {
            EXPECT_EQ(t, nullptr);
            // The bad file was moved, not copied, so a later read meets a missing document instead
            // of the same damage.
            EXPECT_FALSE(platform::Files::exists(documentPath("Thing.json")));
        }
    }
}

TEST_F(VXTableToFileTest, UndecodableDefaultIsNotStored) {
    shipDefault("{broken");
    platform::log::Capture log;
    // The default is decoded before it is stored; otherwise a broken one would become the player's
    // document and be set aside on the next read.
    EXPECT_EQ(VXTableToFile::read("Thing.json", Folder::Documents, shipped), nullptr);
    EXPECT_FALSE(platform::Files::exists(documentPath("Thing.json")));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXTableToFileTest, WriteReplacesTheWholeContentAndReadsBackEqual) {
    // The longer document goes first, so that text left over from it would show up behind the
    // shorter one.
    auto longer = Table::record({{"name", "a rather long text that makes the document long"}, {"n", 1}});
    ASSERT_TRUE(VXTableToFile::write(longer, "Thing.json"));
    auto shorter = Table::record({{"n", 73.2}, {"list", Table::list({1, "two", false})}});
    ASSERT_TRUE(VXTableToFile::write(shorter, "Thing.json"));
    EXPECT_EQ(fileText(documentPath("Thing.json")), platform::json::encode(shorter));
    auto back = VXTableToFile::read("Thing.json");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ((*back)["n"], platform::Value(73.2));
    EXPECT_EQ((*back)["list"].asTable()->length(), 3u);
    // Reading gives what was last written and not a merge with the earlier document.
    EXPECT_FALSE((*back).has("name"));
    // Nothing but the document is left behind by the atomic write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir()), {}), 2);  // Thing.json, tmp/
}

TEST_F(VXTableToFileTest, DefaultFileNameIsDataTxt) {
    ASSERT_TRUE(VXTableToFile::write(Table::record({{"k", 1}})));
    EXPECT_TRUE(platform::Files::exists(documentPath("data.txt")));
    EXPECT_EQ((*VXTableToFile::read())["k"], platform::Value(1));
}

TEST_F(VXTableToFileTest, BadArgumentsRaise) {
    // Misuse raises an error, unlike a save that fails on the disk, which returns false.
    try {
        (void)VXTableToFile::write(nullptr, "Thing.json");
        FAIL() << "expected an error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXTableToFile : write - table to write is nil!");
    }
    // A name has to be a plain file name: anything with a folder in it or leading upwards is
    // refused, in reads and writes alike. The table passed to write is a valid one, so only the
    // name can be the reason.
    for (const char* name : {"../Thing.json", "sub/Thing.json", "/tmp/Thing.json", "", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(VXTableToFile::read(name), platform::LibraryError);
        EXPECT_THROW((void)VXTableToFile::write(Table::make(), name), platform::LibraryError);
    }
    // A function has no JSON form, so the table is refused as a whole instead of being stored
    // without that field.
    auto withFunction = Table::record({{"f", platform::makeFunction([](const platform::Values&) {})}});
    EXPECT_THROW((void)VXTableToFile::write(withFunction, "Thing.json"), platform::LibraryError);
}

TEST_F(VXTableToFileTest, AFailedSaveWarnsOnceUntilOneGoesThroughAndKeepsTheLastGoodFile) {
    ASSERT_TRUE(VXTableToFile::write(Table::record({{"n", 1}}), "Thing.json"));
    // The hook gets the path and returns an error number, or 0 to let the write through. It picks
    // by file name, so Other.json can still be saved while Thing.json fails.
    platform::Files::setWriteFault(
        [](const std::filesystem::path& p) { return p.filename() == "Thing.json" ? ENOSPC : 0; });
    platform::log::Capture log;
    // Three failures in a row, each reported to the caller by false, but only the first one is
    // logged.
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(VXTableToFile::write(Table::record({{"n", n}}), "Thing.json"));
    const std::string warning = "WARNING : VXTableToFile : write - File Thing.json could not be saved (" +
                                std::string(std::strerror(ENOSPC)) +
                                "); the last saved copy stays and the next save tries again";
    EXPECT_EQ(log.lines(), std::vector<std::string>{warning});
    // The document still holds n = 1 from before the failures: a failed write must not touch the
    // file it was to replace.
    EXPECT_EQ((*document("Thing.json"))["n"], platform::Value(1));
    // Another document warns for itself.
    ASSERT_TRUE(VXTableToFile::write(Table::record({{"n", 1}}), "Other.json"));
    platform::Files::setWriteFault({});
    // The successful save does two things: it stores the 5 and ends the silence, so a later
    // failure of this document is logged again.
    ASSERT_TRUE(VXTableToFile::write(Table::record({{"n", 5}}), "Thing.json"));
    EXPECT_EQ((*document("Thing.json"))["n"], platform::Value(5));
    // After a save that went through, the next failure is news again.
    platform::Files::setWriteFault([](const std::filesystem::path&) { return EROFS; });
    EXPECT_FALSE(VXTableToFile::write(Table::record({{"n", 6}}), "Thing.json"));
    platform::Files::setWriteFault({});
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines().back().find(std::strerror(EROFS)), std::string::npos);
}

TEST_F(VXTableToFileTest, ADocumentOfNamedFieldsRefusesAList) {
    for (const char* stored : {"[1,2,3]", "{\"1\": 1}", "[]"}) {
        SCOPED_TRACE(stored);
        std::filesystem::remove(documentPath("Thing.json.corrupt"));
        writeFile(documentPath("Thing.json"), stored);
        platform::log::Capture log;
        // Only the list with elements is refused. An empty list has nothing that sets it apart
        // from an empty record, and the key "1" in an object is still a name, so both are accepted
        // without a warning.
        auto t = VXTableToFile::readObject("Thing.json");
        const bool list = std::string(stored) == "[1,2,3]";
        EXPECT_EQ(t == nullptr, list);
        EXPECT_EQ(platform::Files::exists(documentPath("Thing.json.corrupt")), list);
        EXPECT_EQ(log.lines().size(), list ? 1u : 0u);
    }
}

TEST_F(VXTableToFileTest, DocumentsOfAShapeTheirOwnerCannotUseAreKeptAsideBeforeTheDefault) {
    const std::string fresh = "{\"fresh\": true}";
    shipDefault(fresh);
    // The value alone fills the cap, and the 9 characters around it push the document over.
    const std::string huge = "{\"k\": \"" + std::string(VXTableToFile::kMaxDocumentBytes, 'x') + "\"}";
    struct Case {
        const char* name;
        std::string stored;
    };
    // 2^53 is about 9.007e15; beyond it a double can no longer hold every whole number, so a count
    // could not be trusted to change by one. The check goes into nested tables and looks at the
    // size without the sign, as -1e17 shows.
    for (const Case& c : {Case{"a list where the default is a record", "[1, 2]"},
                          Case{"a list beginning with null", "[null, 1]"},
                          Case{"a balance past 2^53", "{\"kCreditCoins\": 1e19}"},
                          Case{"a count deep inside past 2^53", "{\"a\": {\"b\": [1, -1e17]}}"},
                          Case{"a document past the size cap", huge}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(documentPath("Thing.json.corrupt"));
        writeFile(documentPath("Thing.json"), c.stored);
        platform::log::Capture log;
        auto t = VXTableToFile::read("Thing.json", Folder::Documents, shipped);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((*t)["fresh"], platform::Value(true));
        EXPECT_EQ(fileText(documentPath("Thing.json.corrupt")), c.stored);
        EXPECT_EQ(fileText(documentPath("Thing.json")), fresh);
        ASSERT_EQ(log.lines().size(), 1u);
        // These documents do parse, so the warning differs from the one for undecodable text and
        // gives its reason in the brackets.
        EXPECT_NE(log.lines()[0].find("cannot be used ("), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("kept aside as Thing.json.corrupt"), std::string::npos);
    }
    // 2^53 itself still counts, and a list default takes a list but not a record.
    writeFile(documentPath("Thing.json"), "{\"n\": 9007199254740992, \"m\": -9007199254740992}");
    EXPECT_EQ((*VXTableToFile::read("Thing.json", Folder::Documents, shipped))["n"],
              platform::Value(9007199254740992.0));
    // From here the default is a list, which turns the expected shape round: [5, 6] is kept with
    // its length of 2.
    shipDefault("[1]");
    writeFile(documentPath("Thing.json"), "[5, 6]");
    EXPECT_EQ(VXTableToFile::read("Thing.json", Folder::Documents, shipped)->length(), 2u);
    writeFile(documentPath("Thing.json"), "{\"a\": 1}");
    // The record is refused, and the length of 1 is that of the default [1]. Its copy replaces the
    // one the loop left under the same name.
    EXPECT_EQ(VXTableToFile::read("Thing.json", Folder::Documents, shipped)->length(), 1u);
    EXPECT_EQ(fileText(documentPath("Thing.json.corrupt")), "{\"a\": 1}");
}

TEST_F(VXTableToFileTest, ARecordOfNamedFieldsRefusesAListBeginningWithNull) {
    // The first entry is null, so looking for a value at position 1 would not be enough to
    // recognise this as a list.
    writeFile(documentPath("Thing.json"), "[null, {\"a\": 1}]");
    platform::log::Capture log;
    EXPECT_EQ(VXTableToFile::readObject("Thing.json"), nullptr);
    EXPECT_EQ(fileText(documentPath("Thing.json.corrupt")), "[null, {\"a\": 1}]");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(VXTableToFileTest, FailingSavesTellThePlayerOnceUntilEveryDocumentSavesAgain) {
    auto& popups = rt().popups();
    // Makes every write fail, whatever the file, in contrast to the hook further down that singles
    // out one document.
    auto failAll = [] {
        platform::Files::setWriteFault([](const std::filesystem::path&) { return ENOSPC; });
    };
    failAll();
    platform::log::Capture log;
    EXPECT_FALSE(VXTableToFile::write(Table::record({{"n", 1}}), "A.json"));
    EXPECT_FALSE(VXTableToFile::write(Table::record({{"n", 1}}), "B.json"));
    EXPECT_FALSE(VXTableToFile::write(Table::record({{"n", 2}}), "A.json"));
    // Two documents and three failures give one alert, since the player is told about the spell as
    // a whole, while the log keeps a warning for each document.
    ASSERT_EQ(popups.alertsShowing(), 1u);
    EXPECT_EQ(popups.topAlert()->title(), VXTableToFile::kSaveFailedTitle);
    EXPECT_EQ(popups.topAlert()->message(), VXTableToFile::kSaveFailedMessage);
    EXPECT_EQ(log.lines().size(), 2u);  // one warning a document
    // A comes back but B still fails: the same spell, nothing new on screen.
    platform::Files::setWriteFault(
        [](const std::filesystem::path& p) { return p.filename() == "B.json" ? ENOSPC : 0; });
    EXPECT_TRUE(VXTableToFile::write(Table::record({{"n", 3}}), "A.json"));
    // Saving A takes it off the failing documents but leaves B, so the spell goes on; one success
    // must not be enough to bring up a new alert.
    EXPECT_FALSE(VXTableToFile::write(Table::record({{"n", 2}}), "B.json"));
    EXPECT_EQ(popups.alertsShowing(), 1u);
    // Every document saved again: the next failure is news.
    platform::Files::setWriteFault({});
    EXPECT_TRUE(VXTableToFile::write(Table::record({{"n", 3}}), "B.json"));
    failAll();
    EXPECT_FALSE(VXTableToFile::write(Table::record({{"n", 4}}), "A.json"));
    platform::Files::setWriteFault({});
    // The first alert was never closed, so the new one makes two.
    EXPECT_EQ(popups.alertsShowing(), 2u);
}
