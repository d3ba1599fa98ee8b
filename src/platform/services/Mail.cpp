/*
 * Turns a message into the text of a mail file and saves it in a folder; nothing is sent. compose
 * reads all attachments, builds the multipart text in memory with the helpers above it, and writes
 * it once at the end. A failure returns a SavedFile with the reason in place of a path.
 */
#include "platform/services/Mail.hpp"

#include <cmath>
#include <ctime>

#include "platform/Clock.hpp"
#include "platform/Files.hpp"

namespace platform::services {

namespace {

// Packs three bytes into 24 bits and cuts them into four 6-bit digits. Missing bytes count as 0
// and digits made of them alone become =: the single byte M (77) gives digits 19 and 16, so TQ==.
std::string base64(std::string_view in, bool wrap) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        const unsigned a = static_cast<unsigned char>(in[i]);
        const unsigned b = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
        const unsigned c = i + 2 < in.size() ? static_cast<unsigned char>(in[i + 2]) : 0;
        const unsigned n = (a << 16) | (b << 8) | c;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
        // A line is full at 76 characters, or 57 input bytes. Without wrap the column stays 0.
        if (wrap && (column += 4) >= 76) {
            out += "\r\n";
            column = 0;
        }
    }
    // Ends a partly filled last line, so that the boundary that follows starts on its own line.
    if (wrap && column) out += "\r\n";
    return out;
}

// A header value cannot start a header of its own: line breaks become spaces.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return s;
}

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Text beyond ASCII goes into the header as base64 with its charset named: é becomes
// =?UTF-8?B?w6k=?=.
std::string encodedWord(const std::string& s) {
    return isAscii(s) ? s : "=?UTF-8?B?" + base64(s, false) + "?=";
}

std::string addressList(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& a : list) out += (out.empty() ? "" : ", ") + oneLine(a);
    return out;
}

std::string mimeType(const std::filesystem::path& p, std::string_view bytes) {
    // The leading bytes decide, not the name: a PNG named photo.jpg is image/png.
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "image/png";
    if (bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return "image/jpeg";
    return "application/octet-stream";
}

// A file name inside a quoted parameter: no quotes, backslashes or line breaks.
std::string quotedName(std::string name) {
    for (char& c : name)
        if (c == '"' || c == '\\' || c == '\r' || c == '\n') c = '_';
    return name;
}

}  // namespace

DesktopMail::DesktopMail(std::filesystem::path picturesFolder, const Clock& clock)
    : folder_(std::move(picturesFolder)), clock_(clock) {}

SavedFile DesktopMail::compose(const MailMessage& m) {
    // All attachments are read before anything is written, so an unreadable one leaves no partial
    // mail behind.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (const auto& a : m.attachments) {
        auto bytes = Files::read(a);
        if (!bytes) return {false, {}, "the attachment " + a.filename().string() + " cannot be read"};
        files.emplace_back(a, std::move(*bytes));
    }
    // One reading of the clock serves the Date header, the boundary and the file name.
    const std::time_t now = static_cast<std::time_t>(std::floor(clock_.wallSeconds()));
    std::tm t{};
    ::gmtime_r(&now, &t);
    char date[64], stamp[32];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &t);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    // Cannot occur inside a part's content, which is base64 and has no hyphen.
    const std::string boundary = "zuu-boundary-" + std::string(stamp);

    std::string eml;
    if (!m.to.empty()) eml += "To: " + addressList(m.to) + "\r\n";
    if (!m.cc.empty()) eml += "Cc: " + addressList(m.cc) + "\r\n";
    if (!m.bcc.empty()) eml += "Bcc: " + addressList(m.bcc) + "\r\n";
    eml += "Subject: " + encodedWord(oneLine(m.subject)) + "\r\n";
    eml += std::string("Date: ") + date + "\r\n";
    eml += "X-Unsent: 1\r\n";
    eml += "MIME-Version: 1.0\r\n";
    eml += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    eml += "--" + boundary + "\r\n";
    eml +=
        std::string("Content-Type: ") + (m.isBodyHtml ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    eml += "Content-Transfer-Encoding: base64\r\n\r\n";
    eml += base64(m.body, true);
    for (const auto& [path, bytes] : files) {
        const std::string name = quotedName(path.filename().string());
        eml += "--" + boundary + "\r\n";
        eml += "Content-Type: " + mimeType(path, bytes) + "; name=\"" + name + "\"\r\n";
        eml += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        eml += "Content-Transfer-Encoding: base64\r\n\r\n";
        eml += base64(bytes, true);
    }
    // The two hyphens after the boundary mark the end of the last part.
    eml += "--" + boundary + "--\r\n";

    // The stamp has whole seconds, so two mails in one second ask freePath for the same base name.
    const auto path = freePath(folder_, std::string("Mail-") + stamp, ".eml");
    if (!Files::writeAtomic(path, eml))
        return {false, {}, "the mail cannot be written to " + folder_.string()};
    return {true, path, {}};
}

}  // namespace platform::services
