// A JSON file begun ahead gives what reading it then gives: the file as it is when it is read.

#include "platform/JsonFile.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/BackgroundWork.hpp"
#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"

namespace json = platform::json;
using platform::Files;

namespace {

class JsonFileTest : public test::RuntimeFixture {};

}  // namespace

TEST_F(JsonFileTest, ReadAheadGivesTheFileAsItIsWhenRead) {
    const auto file = dataDir() / "doc.json";
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file when the read ahead begins
        const char* after;   // written after it began (nullptr: the file is removed)
        bool changed;        // else the file stays as it was
        const char* expected;
    };
    for (const Case& c : {Case{"unchanged", R"({"a":1})", R"({"a":1})", false, R"({"a":1})"},
                          Case{"rewritten", R"({"a":1})", R"({"a":12345})", true, R"({"a":12345})"},
                          Case{"made since", nullptr, R"({"b":2})", true, R"({"b":2})"},
                          Case{"removed since", R"({"a":1})", nullptr, true, nullptr},
                          Case{"not JSON", "{oops", "{oops", false, nullptr}}) {
        std::filesystem::remove(file);
        if (c.before) {
            ASSERT_TRUE(Files::writeAtomic(file, c.before));
        }
        json::readFileAhead(file);
        if (c.changed) std::filesystem::remove(file);
        if (c.changed && c.after) {
            ASSERT_TRUE(Files::writeAtomic(file, c.after));
        }
        const auto read = json::readFile(file);
        if (!c.after) {
            EXPECT_FALSE(read) << c.name;
            continue;
        }
        ASSERT_TRUE(read) << c.name;
        if (!c.expected) {
            EXPECT_FALSE(read->ok()) << c.name;
            continue;
        }
        ASSERT_TRUE(read->ok()) << c.name << ": " << read->error;
        EXPECT_EQ(json::encode(read->value), c.expected) << c.name;
    }
}

// A write held at the start is not on the disk yet: the stamp is the old file's, the content not.
TEST_F(JsonFileTest, AWriteHeldAfterTheReadAheadIsWhatIsRead) {
    const auto file = dataDir() / "held.json";
    ASSERT_TRUE(Files::writeAtomic(file, R"({"a":1})"));
    Files::holdWrites();
    json::readFileAhead(file);
    // Once every worker has begun a job queued after it, the read ahead is done: it read {"a":1}.
    const unsigned workers = platform::backgroundWorkerCount();
    std::atomic<unsigned> begun{0}, ended{0};
    for (unsigned k = 0; k < workers; ++k)
        platform::runInBackground([&] {
            begun.fetch_add(1);
            while (begun.load() < workers) std::this_thread::yield();
            ended.fetch_add(1);
        });
    while (ended.load() < workers) std::this_thread::yield();
    ASSERT_TRUE(Files::writeAtomic(file, R"({"a":2})"));
    const auto read = json::readFile(file);
    Files::writeHeld();
    ASSERT_TRUE(read && read->ok());
    EXPECT_EQ(json::encode(read->value), R"({"a":2})");
}
