// Saves on a real full disk and a real read-only folder: a small file system of its own mounted as
// the documents folder (where the machine lets tests mount one; root ignores permissions, so a
// chmod would prove nothing).

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Log.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXCredits;
using vxlibrary::VXSettingsFile;

// Mounts a 64 KiB tmpfs over the documents folder for one test and takes it away afterwards. The
// mount is made in customise, which has to run within the base SetUp, because the result is
// checked right after it.
class FullFolderTest : public test::StoredStateFixture {
  protected:
    void customise(platform::RuntimeOptions& o) override {
        mounted_ = ::mount("tmpfs", dataDir_.c_str(), "tmpfs", 0, "size=64k") == 0;
        // Kept at once, since later calls may overwrite errno before the skip message is built.
        mountError_ = mounted_ ? 0 : errno;
        StoredStateFixture::customise(o);
    }
    void SetUp() override {
        StoredStateFixture::SetUp();
        // The skip leaves SetUp here, but TearDown still runs, so it has to cope with a folder
        // that was never mounted.
        if (!mounted_)
            GTEST_SKIP() << "needs root to mount a small file system as the documents folder: "
                         << std::strerror(mountError_);
        publishSettingsDefaults();
        vxlibrary::publish("configVXCredits", Table::record({{"kCreditCoins", 1000}}));
        VXSettingsFile::load();
    }
    void TearDown() override {
        // The runtime goes first, while its folder is still there. MNT_DETACH then takes the mount
        // away even if something in it is still open.
        runtime_.reset();
        if (mounted_) ::umount2(dataDir_.c_str(), MNT_DETACH);
        StoredStateFixture::TearDown();
    }
    // MS_REMOUNT changes the mounted file system in place and keeps its files; flags of 0 make it
    // writable again.
    void remount(unsigned long flags) {
        ASSERT_EQ(::mount("tmpfs", dataDir_.c_str(), "tmpfs", MS_REMOUNT | flags, "size=64k"), 0)
            << std::strerror(errno);
    }
    bool mounted_ = false;
    int mountError_ = 0;
};

TEST_F(FullFolderTest, AFullDiskWarnsOnceKeepsTheLastGoodDocumentAndTheNextSaveTriesAgain) {
    auto settings = VXSettingsFile::current();
    settings->write("name", "Zuu");
    const std::string good = fileText(documentPath(VXSettingsFile::kFileName));
    platform::log::Capture log;
    settings->write("big", std::string(100 * 1024, 'x'));  // beyond the 64 KiB of the disk
    // This save fails too, because the 102400 bytes of big are still held in memory, yet the log
    // below has one warning for both.
    settings->write("level", 2);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING : VXTableToFile : write - File VXSettingsFile.json could not be saved (" +
                  std::string(std::strerror(ENOSPC)) +
                  "); the last saved copy stays and the next save tries again"}));
    EXPECT_EQ(fileText(documentPath(VXSettingsFile::kFileName)), good);
    // Room again: the next save writes everything held, no more warnings.
    settings->write("big", Value());
    // Level was set while the disk was full, so it can only have come from the values held in
    // memory.
    EXPECT_EQ((*document(VXSettingsFile::kFileName))["level"], Value(2));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FullFolderTest, AReadOnlyFolderWarnsOnceAndTheDocumentsStayReadable) {
    auto credits = VXCredits::load();
    credits->addCredits("kCreditCoins", 5);
    remount(MS_RDONLY);
    // Capturing starts after the first, successful save, so the log covers just the two failing
    // ones.
    platform::log::Capture log;
    credits->addCredits("kCreditCoins", 5);
    credits->addCredits("kCreditCoins", 5);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING : VXTableToFile : write - File VXCreditsFile.json could not be saved (" +
                  std::string(std::strerror(EROFS)) +
                  "); the last saved copy stays and the next save tries again"}));
    // 1000 from the defaults and the 5 saved before the remount; the two later additions are only
    // in memory.
    EXPECT_EQ((*document(VXCredits::kFileName))["kCreditCoins"], Value(1005));
    remount(0);
    EXPECT_TRUE(credits->saveCredits());
    // No coins are added in between: 1000 + 3 * 5 shows that the failed saves lost nothing.
    EXPECT_EQ((*document(VXCredits::kFileName))["kCreditCoins"], Value(1015));
}
