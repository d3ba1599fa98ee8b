/*
 * Checks file access in the fixture's data folder: where the default folders lie, reading, copying
 * and appending, and writes that replace a document whole or leave it as it was. The write fault
 * and the hold on writes are set through static calls and so outlast a single call; a test that
 * sets one must clear it again before it ends. The last tests fork real processes, because only a
 * killed writer leaves half-made temporaries with the process number of something no longer
 * running.
 */
#include "platform/Files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "support/TestRuntime.hpp"

namespace fs = std::filesystem;
using platform::Files;
using platform::Folder;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
  public:
    // The old value is copied into a string because the pointer from getenv may no longer hold
    // once setenv has run. A null value clears the variable, which is not the same as setting it
    // to "".
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable was not set before, so it is removed again rather than left
    // as an empty string.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// ASSERT_TRUE returns from the function it stands in, so a failed write marks the test as failed
// but the caller carries on. Missing parent folders are made by the write; several tests below
// rely on that.
void writeOrFail(const fs::path& p, std::string_view content) {
    ASSERT_TRUE(Files::writeAtomic(p, content));
}

}  // namespace

// dataDir() already holds the runtime's tmp folder, which the tests that list its entries have to
// count in.
class FilesTest : public test::RuntimeFixture {};

TEST_F(FilesTest, DefaultFoldersFollowTheEnvironment) {
    struct Case {
        const char* xdgData;
        const char* xdgPictures;
        const char* home;
        fs::path documents;
        fs::path pictures;
    };
    // A variable that is set but empty gives the same folders as one that is not set, as the third
    // case shows.
    const Case cases[] = {
        {"/x/data", "/x/pics", "/home/p", "/x/data/zuu", "/x/pics/Zuu"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/zuu", "/home/p/Pictures/Zuu"},
        {"", "", "/home/q", "/home/q/.local/share/zuu", "/home/q/Pictures/Zuu"},
    };
    for (const auto& c : cases) {
        // XDG_CONFIG_HOME is cleared and HOME replaced so that the user-dirs.dirs of whoever runs
        // the test does not decide the pictures folder.
        EnvVar data("XDG_DATA_HOME", c.xdgData), pictures("XDG_PICTURES_DIR", c.xdgPictures),
            home("HOME", c.home), config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(Files::defaultDocumentsFolder(), c.documents);
        EXPECT_EQ(Files::defaultPicturesFolder(), c.pictures);
    }
}

TEST_F(FilesTest, AnInstalledBinaryFindsTheResourcesInstalledBesideIt) {
    const fs::path prefix = dataDir() / "prefix";
    writeOrFail(prefix / "bin" / "zuu", "");
    // A bin folder without a whole resource folder beside it (the build tree's binary) finds none.
    fs::create_directories(prefix / "share" / "zuu");
    // The folder share/zuu exists but has no art-files.txt yet; it is that file, written next,
    // that makes it count as a resource folder.
    EXPECT_EQ(Files::installedResourceFolder(prefix / "bin" / "zuu"), std::nullopt);
    writeOrFail(prefix / "share" / "zuu" / "art-files.txt", "Default.png\n");
    EXPECT_EQ(Files::installedResourceFolder(prefix / "bin" / "zuu"), prefix / "share" / "zuu");
    // The environment still has the last word.
    EnvVar resources("ZUU_RESOURCE_DIR", "/x/resources");
    EXPECT_EQ(Files::defaultResourceFolder(), "/x/resources");
}

TEST_F(FilesTest, ThePicturesFolderFollowsTheUserDirsFile) {
    struct Case {
        const char* file;
        const char* xdgPictures;
        fs::path pictures;
    };
    // In the last case three lines name the variable and none counts: one is commented out, one
    // has no quotes round its value, and $HOMEz is not $HOME followed by a slash.
    const Case cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr,
         "/home/p/Bilder/Zuu"},
        {"  XDG_PICTURES_DIR=\"/media/photos\"", nullptr, "/media/photos/Zuu"},
        // The user's own variable comes first.
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/x/pics", "/x/pics/Zuu"},
        // $HOME alone means the folder is switched off; a commented line and junk count for nothing.
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr, "/home/p/Pictures/Zuu"},
        {"#XDG_PICTURES_DIR=\"/media/x\"\nXDG_PICTURES_DIR=$HOME/y\nXDG_PICTURES_DIR=\"$HOMEz\"\n", nullptr,
         "/home/p/Pictures/Zuu"},
    };
    const fs::path config = dataDir() / "config";
    for (const auto& c : cases) {
        writeOrFail(config / "user-dirs.dirs", c.file);
        EnvVar pictures("XDG_PICTURES_DIR", c.xdgPictures), home("HOME", "/home/p"),
            xdgConfig("XDG_CONFIG_HOME", config.c_str());
        EXPECT_EQ(Files::defaultPicturesFolder(), c.pictures) << c.file;
    }
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    writeOrFail(dataDir() / "home" / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    // The path is a temporary that dies at the end of this declaration; that is enough, because
    // setenv copies the value.
    EnvVar pictures("XDG_PICTURES_DIR", nullptr), home("HOME", (dataDir() / "home").c_str()),
        xdgConfig("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(Files::defaultPicturesFolder(), dataDir() / "home" / "Fotos" / "Zuu");
}

TEST_F(FilesTest, TheRuntimeUsesTheGivenDataFolderWithItsTemporaryFolderInside) {
    EXPECT_EQ(rt().files().folder(Folder::Documents), dataDir());
    EXPECT_EQ(rt().files().folder(Folder::Temporary), dataDir() / "tmp");
    EXPECT_TRUE(fs::is_directory(dataDir() / "tmp"));
}

TEST_F(FilesTest, ReadingWhatIsNotAFileIsAnAnswer) {
    EXPECT_FALSE(Files::read(dataDir() / "absent.json"));
    EXPECT_FALSE(Files::read(dataDir()));  // a folder
    EXPECT_FALSE(Files::exists(dataDir()));
    EXPECT_FALSE(Files::exists(dataDir() / "absent.json"));
    EXPECT_FALSE(Files::modificationTime(dataDir() / "absent.json"));
    // The length is given because the text holds a zero byte: built from the bare literal, the
    // string would stop after "a".
    const std::string binary("a\0b\xff\n", 5);
    writeOrFail(dataDir() / "deep" / "er" / "blob", binary);
    EXPECT_EQ(Files::read(dataDir() / "deep" / "er" / "blob"), binary);
    EXPECT_TRUE(Files::exists(dataDir() / "deep" / "er" / "blob"));
}

TEST_F(FilesTest, CopyAppendAndModificationTime) {
    const auto from = dataDir() / "from.txt";
    const auto to = dataDir() / "to.txt";
    writeOrFail(from, "content");
    writeOrFail(to, "old");
    // A source that cannot be read must fail the copy before the target is touched.
    EXPECT_FALSE(Files::copy(dataDir() / "absent", to));
    EXPECT_EQ(Files::read(to), "old");
    EXPECT_TRUE(Files::copy(from, to));
    EXPECT_EQ(Files::read(to), "content");
    // A new target is copied whole, past any one buffer, and leaves no temporary beside it.
    std::string large(200000, '\0');
    // The pattern repeats every 251 bytes, a prime, so it never lines up with a buffer whose size
    // is a power of two; a block lost, repeated or swapped in the copy would show.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    writeOrFail(dataDir() / "large.db", large);
    EXPECT_TRUE(Files::copy(dataDir() / "large.db", dataDir() / "copies" / "large.db"));
    EXPECT_EQ(Files::read(dataDir() / "copies" / "large.db"), large);
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir() / "copies"), fs::directory_iterator()), 1);

    const auto log = dataDir() / "sub" / "lines.jsonl";
    EXPECT_TRUE(Files::append(log, "{\"a\":1}\n"));
    EXPECT_TRUE(Files::append(log, "{\"b\":2}\n"));
    EXPECT_EQ(Files::read(log), "{\"a\":1}\n{\"b\":2}\n");

    // The half second checks that the fraction is kept: a time cut to whole seconds would be 0.5
    // off, far outside the tolerance.
    const struct timespec times[2] = {{1700000000, 500000000}, {1700000000, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, from.c_str(), times, 0), 0);
    auto seconds = Files::modificationTime(from);
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, 1700000000.5, 1e-3);
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldContent) {
    const auto doc = dataDir() / "doc.json";
    writeOrFail(doc, "{\"v\":1}");
    writeOrFail(dataDir() / "file", "x");
    EXPECT_FALSE(Files::writeAtomic(dataDir() / "file" / "below", "y"));  // the parent is a file
    fs::create_directory(dataDir() / "folder");
    EXPECT_FALSE(Files::writeAtomic(dataDir() / "folder", "z"));  // cannot replace a folder
    EXPECT_EQ(Files::read(doc), "{\"v\":1}");
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dataDir())) ++entries;
    EXPECT_EQ(entries, 4u);  // doc.json, file, folder, tmp: no temporaries left behind
}

// Tests run as root, where permissions stop no write: the injected fault stands in for a full disk.
TEST_F(FilesTest, AnInjectedWriteFaultFailsTheWriteWithItsReasonAndTouchesNothing) {
    const auto doc = dataDir() / "doc.json";
    writeOrFail(doc, "{\"v\":1}");
    // The fault is asked for each path written and answers with an errno value, or 0 to let the
    // write through.
    Files::setWriteFault([&](const fs::path& p) { return p == doc ? ENOSPC : 0; });
    std::string why;
    EXPECT_FALSE(Files::writeAtomic(doc, "{\"v\":2}", &why));
    EXPECT_EQ(why, std::strerror(ENOSPC));
    // The fault holds for copies too, going by the target path.
    EXPECT_FALSE(Files::copy(doc, doc));
    // This replaces the first fault, so only new.db fails from here on.
    Files::setWriteFault([&](const fs::path& p) { return p == dataDir() / "new.db" ? ENOSPC : 0; });
    EXPECT_FALSE(Files::copy(doc, dataDir() / "new.db"));
    EXPECT_FALSE(fs::exists(dataDir() / "new.db"));
    EXPECT_TRUE(Files::writeAtomic(dataDir() / "other.json", "{}"));  // other paths go through
    // Cleared before the test ends: the lambda refers to this test's objects, and a fault left in
    // place would reach the writes of later tests.
    Files::setWriteFault({});
    EXPECT_EQ(Files::read(doc), "{\"v\":1}");
    EXPECT_TRUE(Files::writeAtomic(doc, "{\"v\":3}", &why));
    EXPECT_EQ(Files::read(doc), "{\"v\":3}");
}

// Start-up's hold: held documents are seen by reads, written once each with their last content in
// the order first written, and a failure then keeps the old content and says so.
TEST_F(FilesTest, HeldWritesAreReadBackAndWrittenOnceEachWhenReleased) {
    const auto settings = dataDir() / "settings.json";
    const auto wallet = dataDir() / "wallet.json";
    const auto failing = dataDir() / "failing.json";
    const auto database = dataDir() / "data.db";
    writeOrFail(settings, "{\"v\":0}");
    writeOrFail(failing, "{\"old\":true}");
    // Kept to compare inode numbers later: replacing a file by a rename gives the path a new
    // inode, even where the content would look the same.
    struct stat before {};
    ASSERT_EQ(::stat(settings.c_str(), &before), 0);

    Files::holdWrites();
    EXPECT_TRUE(Files::holdingWrites());
    EXPECT_TRUE(Files::writeAtomic(settings, "{\"v\":1}"));
    EXPECT_TRUE(Files::writeAtomic(wallet, "{\"coins\":5}"));
    // A second write of the same document under the hold: only this content may reach the disk.
    EXPECT_TRUE(Files::writeAtomic(settings, "{\"v\":2}"));
    EXPECT_TRUE(Files::writeAtomic(failing, "{\"new\":true}"));
    EXPECT_TRUE(Files::copy(wallet, database));  // a copy is written at once, from what is held
    EXPECT_EQ(Files::read(settings), "{\"v\":2}");
    EXPECT_TRUE(Files::exists(wallet));
    // Nothing of it is on disk but the copy.
    struct stat now {};
    // Asked of the system directly, since Files::read and Files::exists answer from what is held
    // and cannot tell whether the disk has changed.
    ASSERT_EQ(::stat(settings.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, before.st_ino);
    EXPECT_FALSE(fs::exists(wallet));
    EXPECT_EQ(Files::read(database), "{\"coins\":5}");
    // A fault set now fails the write at once, held or not.
    Files::setWriteFault([&](const fs::path& p) { return p == database ? ENOSPC : 0; });
    // The database file was written at once by the copy, so this refusal shows that a fault is not
    // put off until the release.
    EXPECT_FALSE(Files::writeAtomic(database, "x"));

    // The held write of failing.json has already returned true, so its failure can only appear at
    // the release, and the log is where it is reported. The capture must therefore exist before
    // writeHeld() runs.
    Files::setWriteFault([&](const fs::path& p) { return p == failing ? ENOSPC : 0; });
    platform::log::Capture log;
    Files::writeHeld();
    Files::setWriteFault({});
    EXPECT_FALSE(Files::holdingWrites());
    EXPECT_EQ(Files::read(settings), "{\"v\":2}");
    EXPECT_EQ(Files::read(wallet), "{\"coins\":5}");
    EXPECT_EQ(Files::read(failing), "{\"old\":true}");
    EXPECT_EQ(
        log.count("the document failing.json could not be saved (" + std::string(std::strerror(ENOSPC))), 1u)
        << log.text();
    // Released, writes go to disk at once again.
    EXPECT_TRUE(Files::writeAtomic(wallet, "{\"coins\":6}"));
    struct stat written {};
    EXPECT_EQ(::stat(wallet.c_str(), &written), 0);
    // {"coins":6} is 11 bytes long, and stat reads the size from the disk.
    EXPECT_EQ(written.st_size, 11);
}

// Such paths are refused, not tidied up: "a//b" and "a/./b" would stay inside the folder and still
// get no path.
TEST_F(FilesTest, PathsFromDataStayInsideTheirFolder) {
    for (const char* bad : {"../x.json", "/etc/passwd", "a/../b", "a//b", "", "a/./b", "x\\y"})
        EXPECT_FALSE(rt().files().pathFor(bad, Folder::Documents)) << bad;
    EXPECT_EQ(rt().files().pathFor("sub/file.json", Folder::Documents), dataDir() / "sub" / "file.json");
    EXPECT_FALSE(Files::isBaseName("a/b"));
    EXPECT_TRUE(Files::isBaseName("VXSettingsFile.json"));
}

// The content survives under the added .corrupt ending, and the original name is free for a new
// document.
TEST_F(FilesTest, KeepAsideMovesTheDocumentOutOfTheWay) {
    const auto doc = dataDir() / "doc.json";
    writeOrFail(doc, "{broken");
    EXPECT_TRUE(Files::keepAside(doc));
    EXPECT_FALSE(Files::exists(doc));
    EXPECT_EQ(Files::read(dataDir() / "doc.json.corrupt"), "{broken");
}

// A writer killed at any moment of a write leaves the old document or the new one, never a mix; the
// temporaries it leaves are swept.
TEST_F(FilesTest, AWriteKilledAtAnyMomentLeavesTheOldOrTheNewDocument) {
    const auto doc = dataDir() / "doc.json";
    const std::string pad(20000, 'x');
    // The second version is about twice as long as the first, so a cut or mixed file can equal
    // neither of them.
    const std::string versions[2] = {
        platform::json::encode(platform::Value(platform::Table::record({{"version", 1}, {"pad", pad}}))),
        platform::json::encode(
            platform::Value(platform::Table::record({{"version", 2}, {"pad", pad + pad}}))),
    };
    writeOrFail(doc, versions[0]);
    // Each round starts from whatever the last killed writer left, so the document carries over
    // from one round to the next.
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // The child writes the two versions in turn until it is killed. It leaves by _exit
            // when something fails, so that it never runs the test framework's or the fixture's
            // clean-up that belongs to the parent.
            for (int n = 0;; ++n) {
                if (!Files::writeAtomic(doc, versions[(round + n) % 2])) ::_exit(3);
                // One byte tells the parent that a whole write is done.
                if (::write(pipeFds[1], "w", 1) != 1) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        // Let it finish a few writes (the kill then lands inside a later one), without a clock.
        char buffer[4];
        // The kill comes after 0, 1 or 2 reported writes, depending on the round, so it meets the
        // writer at different stages; with 0 it may even come before the first write.
        const int wanted = round % 3;
        int got = 0;
        while (got < wanted) {
            ssize_t n = ::read(pipeFds[0], buffer, static_cast<size_t>(wanted - got));
            // The parent has closed its own writing end, so a child that dies early ends this read
            // instead of blocking it for good.
            if (n <= 0) break;
            got += static_cast<int>(n);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        // A child that left with code 3 or 4 was not ended by a signal, so a failing write is not
        // mistaken for the kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own in round " << round;
        auto content = Files::read(doc);
        ASSERT_TRUE(content) << round;
        ASSERT_TRUE(platform::json::decode(*content).ok()) << round;
        ASSERT_TRUE(*content == versions[0] || *content == versions[1]) << round;
    }
    // Every writer has been waited for by now, so no temporary still belongs to a running process
    // and all of them can go.
    Files::removeStaleTemporaries(dataDir());
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(dataDir())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"doc.json", "tmp"}));
}

TEST_F(FilesTest, OnlyTemporariesOfWritersThatAreGoneAreSwept) {
    // This yields the number of a process that has surely ended. The waitpid matters: until it is
    // waited for, an ended child still occupies its process number.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // A temporary is named after its document, then ".tmp-", the writer's process number and a
    // further number.
    const std::string stale = "doc.json.tmp-" + std::to_string(gone) + "-17";
    const std::string ours = "doc.json.tmp-" + std::to_string(::getpid()) + "-18";
    for (const auto& name : {stale, ours, std::string("notes.tmp-abc-1"), std::string("plain.json")})
        writeOrFail(dataDir() / name, "x");
    // Only the ended child's file goes. This process is still running, "abc" is no process number,
    // and plain.json has no temporary ending at all.
    EXPECT_EQ(Files::removeStaleTemporaries(dataDir()), 1u);
    EXPECT_FALSE(Files::exists(dataDir() / stale));
    EXPECT_TRUE(Files::exists(dataDir() / ours));
    EXPECT_TRUE(Files::exists(dataDir() / "notes.tmp-abc-1"));
    EXPECT_TRUE(Files::exists(dataDir() / "plain.json"));
}
