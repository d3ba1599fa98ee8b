/*
 * Checks that pictures and mails end up as files in the Pictures folder under the test's data
 * directory. A taken name gets a number instead of being overwritten, and a refused call returns a
 * result that is not ok and leaves no file behind. The mail test reads the written message back
 * and decodes its parts with the two helpers, so it compares contents and not only headers.
 */
#include "platform/services/PhotoAlbum.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/services/Mail.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// The length is passed because the picture holds zero bytes, at the first of which a plain C
// string would end.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR-rest-of-a-picture", 33);
const std::string kJpeg("\xFF\xD8\xFF\xE0-a-jpeg", 11);

// Gathers six bits per character and emits a byte whenever eight are there. "SGk=" gives 18, 6 and
// 36: after the second character 12 bits yield 'H' and leave 4, after the third 10 bits yield 'i'
// and leave 2, which are dropped.
std::string decodeBase64(const std::string& in) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : in) {
        const auto pos =
            std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/").find(c);
        // Padding and line breaks are not in the alphabet and are skipped, so the caller need not
        // trim what partAfter() returns.
        if (pos == std::string::npos) continue;
        value = (value << 6) | static_cast<int>(pos);
        if ((bits += 6) >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return out;
}

// The part of a message between "\r\n\r\n" after marker and the next boundary line.
std::string partAfter(const std::string& eml, const std::string& marker) {
    auto at = eml.find(marker);
    if (at == std::string::npos) return {};
    // The 4 steps over the blank line that ends the part's headers.
    auto start = eml.find("\r\n\r\n", at) + 4;
    return eml.substr(start, eml.find("--zuu-boundary", start) - start);
}

}  // namespace

class PhotoAlbumTest : public test::RuntimeFixture {
  protected:
    std::filesystem::path pictures() const { return dataDir() / "Pictures"; }
};

TEST_F(PhotoAlbumTest, PicturesGoToThePicturesFolderWithoutReplacingOne) {
    auto& album = rt().services().photoAlbum();
    auto first = album.saveImage(kPng, "PIC_MYZUU.png");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.path, pictures() / "PIC_MYZUU.png");
    auto second = album.saveImage(kPng, "PIC_MYZUU.png");
    EXPECT_EQ(second.path, pictures() / "PIC_MYZUU-2.png");
    auto jpeg = album.saveImage(kJpeg, "shot.png");  // the bytes decide the kind
    EXPECT_EQ(jpeg.path, pictures() / "shot.jpg");
    EXPECT_EQ(platform::Files::read(jpeg.path), kJpeg);

    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "tmp" / "PIC_MYZUU.jpg", kJpeg));
    // The picture keeps the name of its source file. PIC_MYZUU.png does not clash with it, since
    // the extension differs, so no number is added.
    auto fromFile = album.saveImageFile(dataDir() / "tmp" / "PIC_MYZUU.jpg");
    EXPECT_EQ(fromFile.path, pictures() / "PIC_MYZUU.jpg");

    struct Bad {
        std::string bytes, name;
    };
    // One case has bytes that are neither PNG nor JPEG; the other two have good bytes but a name
    // with a path in it. From the Pictures folder, "../escape.png" would land directly in the data
    // directory, which is checked below.
    for (const auto& [bytes, name] :
         {Bad{"GIF89a", "x.gif"}, Bad{kPng, "../escape.png"}, Bad{kPng, "a/b.png"}}) {
        auto r = album.saveImage(bytes, name);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_FALSE(album.saveImageFile(dataDir() / "absent.png").ok);
    EXPECT_FALSE(platform::Files::exists(dataDir() / "escape.png"));
}

TEST_F(PhotoAlbumTest, AMailIsWrittenAsAnEmlFileWithItsPictureAttached) {
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "tmp" / "PIC_MYZUU.jpg", kJpeg));
    platform::services::MailMessage m;
    m.to = {"friend@example.org"};
    // The line break would start a new header if written as it is. Carriage return and line feed
    // each become a space, hence the two spaces expected before "Bcc:".
    m.subject = "Look at my Zuu\r\nBcc: everyone@example.org";
    m.body = "<b>Hello</b> from the game";
    m.isBodyHtml = true;
    m.attachments = {dataDir() / "tmp" / "PIC_MYZUU.jpg"};
    auto r = rt().services().mail().compose(m);
    ASSERT_TRUE(r.ok) << r.error;
    // The file name carries the runtime's time, and the Date header must show the same moment.
    EXPECT_EQ(r.path, dataDir() / "Pictures" / "Mail-20260101-000000.eml");
    const std::string eml = *platform::Files::read(r.path);
    EXPECT_NE(eml.find("To: friend@example.org\r\n"), std::string::npos);
    EXPECT_NE(eml.find("Subject: Look at my Zuu  Bcc: everyone@example.org\r\n"), std::string::npos);
    EXPECT_EQ(eml.find("\r\nBcc:"), std::string::npos);  // the subject could not add a header
    EXPECT_NE(eml.find("Date: Thu, 01 Jan 2026 00:00:00 +0000\r\n"), std::string::npos);
    EXPECT_EQ(decodeBase64(partAfter(eml, "Content-Type: text/html")), m.body);
    EXPECT_NE(eml.find("Content-Disposition: attachment; filename=\"PIC_MYZUU.jpg\""), std::string::npos);
    EXPECT_EQ(decodeBase64(partAfter(eml, "Content-Type: image/jpeg")), kJpeg);

    // A subject outside ASCII has to be written as a Base64 encoded word. The clock has not moved,
    // so this second mail gets the suffix -2.
    m.subject = "Zuu ♥";
    auto second = rt().services().mail().compose(m);
    EXPECT_EQ(second.path, dataDir() / "Pictures" / "Mail-20260101-000000-2.eml");
    EXPECT_NE(platform::Files::read(second.path)->find("Subject: =?UTF-8?B?"), std::string::npos);

    m.attachments = {dataDir() / "absent.jpg"};
    auto failed = rt().services().mail().compose(m);
    EXPECT_FALSE(failed.ok);
    // -3 is the name a third mail would have taken, so the failed one left nothing behind.
    EXPECT_FALSE(platform::Files::exists(dataDir() / "Pictures" / "Mail-20260101-000000-3.eml"));
}
