#include "platform/services/LinkOpener.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::services::DesktopLinkOpener;

class LinkOpenerTest : public test::RuntimeFixture {};

TEST_F(LinkOpenerTest, AddressesAreRecordedAndPrintedButNotLaunchedUnlessAsked) {
    platform::log::Capture capture;
    auto& links = rt().services().links();
    EXPECT_TRUE(links.openUrl("https://store.example/app?id=123&key=secret#top"));
    EXPECT_TRUE(links.openUrl("market://details?id=zuu"));
    // An address that is empty or holds a space or a line break is refused: the call returns false
    // and neither the record nor the log gets an entry.
    for (const char* bad : {"", "https://a b", "https://x\n-rf"}) EXPECT_FALSE(links.openUrl(bad));
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://store.example/app?id=123&key=secret#top",
                                                        "market://details?id=zuu"}));
    // The log cuts an address at its query, since a query can carry keys; opened() keeps the
    // address whole.
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"Open link (not launched): https://store.example/app?…",
                                        "Open link (not launched): market://details?…"}));
    EXPECT_FALSE(capture.contains("secret"));
}

// With --open-links the address goes to xdg-open as one argument, never through a shell.
TEST_F(LinkOpenerTest, WhenAskedTheAddressIsHandedToXdgOpenAsItStands) {
    const auto bin = dataDir() / "bin";
    std::filesystem::create_directories(bin);
    // A pipe, not a plain file, lets the test wait for the other process: its data and its close
    // both wake the poll below.
    const auto fifo = dataDir() / "opened.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // printf '%s' adds no line break, so what arrives can be compared with the address exactly.
    ASSERT_TRUE(platform::Files::writeAtomic(bin / "xdg-open",
                                             "#!/bin/sh\nprintf '%s' \"$1\" > \"" + fifo.string() + "\"\n"));
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    // Without O_NONBLOCK this open would wait for a writer that has not been started yet.
    int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // A shell would split this at the semicolon, expand ${IFS} and run the part in $(); as a
    // single argument it stays plain text.
    const std::string url = "https://example.org/a;touch${IFS}pwned?q=$(id)";
    {
        DesktopLinkOpener links(true);
        platform::log::Capture capture;
        EXPECT_TRUE(links.openUrl(url));
        EXPECT_TRUE(links.openUrl("market://details?id=zuu"));  // no scheme a browser takes: recorded only
        EXPECT_EQ(capture.lines()[0], "Open link: https://example.org/a;touch${IFS}pwned?…");
        EXPECT_EQ(capture.lines()[1], "Open link (not launched): market://details?…");

        std::string got;
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0) {  // ends at the writer's close (hang-up) or after ten seconds
            char buffer[256];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A read may bring only part of the address, so the pieces are joined until the writer
            // closes.
            if (n > 0) got.append(buffer, static_cast<size_t>(n));
            if (n == 0 && !got.empty()) break;
            if (p.revents & POLLHUP && n <= 0) break;
        }
        EXPECT_EQ(got, url);
    }
    ::close(fd);
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "pwned"));
}
