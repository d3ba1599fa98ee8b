/*
 * Reduces HTML to blocks of plain text, each with the link it belongs to, plus the first image,
 * and resolves references against a page's address. readPage walks the page from one '<' to the
 * next, giving the text between tags to a Builder and the tags to readTag. The Builder joins the
 * text and closes a block at each line break or link edge. Malformed markup does not stop the
 * reading: something left unclosed runs to the end of the page.
 */
#include "platform/popups/WebPage.hpp"

#include <cctype>
#include <cstdint>
#include <optional>

#include "platform/Utf8.hpp"

namespace platform::popups::web {

namespace {

char lower(char c) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Tests bytes for ASCII spaces, so a no-break space, written from an entity as two other bytes, is
// not collapsed with them.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != lower(prefix[i])) return false;
    return true;
}

// Where "</name" starts at or after from (any case), or npos.
std::size_t findClosing(std::string_view html, std::size_t from, std::string_view name) {
    for (std::size_t i = html.find('<', from); i != std::string_view::npos; i = html.find('<', i + 1)) {
        if (i + 1 < html.size() && html[i + 1] == '/' && startsWithNoCase(html.substr(i + 2), name)) {
            const std::size_t end = i + 2 + name.size();
            // The name must end here: "</styles" does not close "style", while "</style>" and
            // "</style >" do.
            if (end >= html.size() || !std::isalnum(static_cast<unsigned char>(html[end]))) return i;
        }
    }
    return std::string_view::npos;
}

void appendCodePoint(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and values past the end of Unicode have no valid character to write, so the
    // replacement character takes their place.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    auto byte = [&](std::uint32_t v) { out += static_cast<char>(static_cast<unsigned char>(v)); };
    // Writes UTF-8, the lead byte telling the length and each later byte carrying six bits. 0xE9
    // becomes C3 A9, and 0x2014 becomes E2 80 94.
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

// Decodes the entity at text[0] == '&'; returns how many bytes it took (0: not an entity).
std::size_t decodeEntity(std::string_view text, std::string& out) {
    static const struct {
        const char* name;
        std::uint32_t cp;
    } named[] = {{"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
                 {"apos", '\''},     {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},
                 {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"trade", 0x2122}};
    const std::size_t semi = text.find(';');
    // The body must be 1 to 9 characters long, so "&;" and a '&' with its ';' far off in the text
    // are left as they are.
    if (semi == std::string_view::npos || semi < 2 || semi > 10) return 0;
    std::string_view body = text.substr(1, semi - 1);
    if (body[0] == '#') {
        std::uint32_t cp = 0;
        // For "&#x41;" the body is "#x41" and the digits "41" give 4 * 16 + 1 = 65, the letter A;
        // with the ';' at 5 the result is 6 bytes taken.
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        for (char c : digits) {
            const int d = std::isdigit(static_cast<unsigned char>(c))           ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c)) ? lower(c) - 'a' + 10
                                                                                : -1;
            // Nothing has been written to out yet, so the caller can still copy the '&' as plain
            // text.
            if (d < 0) return 0;
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            if (cp > 0x10FFFF) cp = 0x110000;  // stays out of range without overflowing
        }
        appendCodePoint(out, cp);
        return semi + 1;
    }
    for (const auto& e : named) {
        if (body == e.name) {
            appendCodePoint(out, e.cp);
            return semi + 1;
        }
    }
    return 0;
}

std::string decodeText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (std::size_t n = decodeEntity(text.substr(i), out)) {
                // One less than the length, as the loop adds the last step: in "a&amp;b" i goes
                // from 1 to 5 and then to 6, the "b".
                i += n - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct Tag {
    std::string name;  // lower case, without "/"
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case, values decoded
    std::optional<std::string> attribute(std::string_view n) const {
        // The first of several attributes with the same name wins.
        for (const auto& [k, v] : attributes)
            if (k == n) return v;
        return std::nullopt;
    }
};

// Reads the tag between '<' at start and its '>'; returns the position after it.
std::size_t readTag(std::string_view html, std::size_t start, Tag& tag) {
    // Leaves i just past the '>', or at the end of the page if there is none. Every turn of the
    // attribute loop moves i on, even at a stray '=', whose empty key is then dropped.
    std::size_t i = start + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '-'))
        tag.name += lower(html[i++]);
    while (i < html.size() && html[i] != '>') {
        if (isSpace(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        std::string key;
        while (i < html.size() && !isSpace(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/')
            key += lower(html[i++]);
        while (i < html.size() && isSpace(html[i])) ++i;
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && isSpace(html[i])) ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                // A quoted value is searched for its own quote mark, so a '>' or the other kind of
                // quote inside it does not end the tag.
                const std::size_t end = html.find(quote, i);
                const std::size_t stop = end == std::string_view::npos ? html.size() : end;
                value = decodeText(html.substr(i, stop - i));
                i = end == std::string_view::npos ? html.size() : end + 1;
            } else {
                // An unquoted value runs to a space or '>', so the slashes of a path stay part of
                // it.
                const std::size_t from = i;
                while (i < html.size() && !isSpace(html[i]) && html[i] != '>') ++i;
                value = decodeText(html.substr(from, i - from));
            }
        }
        if (!key.empty()) tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return i < html.size() ? i + 1 : html.size();
}

// Asked for opening and closing tags alike. Breaks in a row add no empty blocks, since flush skips
// a block without text.
bool breaksLine(const std::string& name) {
    static const char* blocks[] = {"p",       "div",    "br",     "li",      "ul",     "ol", "h1",
                                   "h2",      "h3",     "h4",     "h5",      "h6",     "tr", "table",
                                   "section", "header", "footer", "article", "center", "hr"};
    for (const char* b : blocks)
        if (name == b) return true;
    return false;
}

// Gathers text in current_ until a break or a link edge moves it to blocks_. While a link is open,
// current_.href holds its address, which each block made inside it gets.
class Builder {
  public:
    void text(std::string_view raw) {
        for (char c : decodeText(raw)) {
            if (isSpace(c)) {
                // A run of spaces is only noted and is written as one before the next character,
                // so "a \n b" gives "a b" and a block neither starts nor ends with a space. The
                // note lasts across calls, keeping the space in text split by a tag such as bold.
                pendingSpace_ = true;
                continue;
            }
            if (pendingSpace_ && !current_.text.empty()) current_.text += ' ';
            pendingSpace_ = false;
            current_.text += c;
        }
    }
    void lineBreak() {
        flush();
        pendingSpace_ = false;
    }
    void openLink(std::string href) {
        // Flushed before href changes, so the text so far keeps the link it stood in. A link
        // opened inside another thus ends the first.
        flush();
        current_.href = std::move(href);
        inLink_ = true;
    }
    void closeLink() {
        if (!inLink_) return;
        // The order matters: clearing href first would take the link from the text just gathered.
        flush();
        current_.href.clear();
        inLink_ = false;
    }
    bool inLink() const { return inLink_; }
    const std::string& linkHref() const { return current_.href; }
    std::vector<Block> finish() {
        flush();
        return std::move(blocks_);
    }

  private:
    void flush() {
        // The href is saved over the reset, so a link that spans a line break gives two blocks
        // with the same address.
        std::string href = current_.href;
        current_.text = utf8::valid(current_.text);
        if (!current_.text.empty()) blocks_.push_back(std::move(current_));
        current_ = Block{};
        current_.href = std::move(href);
        pendingSpace_ = false;
    }
    std::vector<Block> blocks_;
    Block current_;
    bool inLink_ = false;
    bool pendingSpace_ = false;
};

// The length without the ':', or 0 for no scheme: "http:" gives 4, while "a/b:c" gives 0 because
// the '/' comes before the colon.
std::size_t schemeLength(std::string_view address) {
    // A scheme: a letter, then letters, digits, "+", "-", "."; then ":".
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return 0;
    for (std::size_t i = 1; i < address.size(); ++i) {
        const char c = address[i];
        if (c == ':') return i;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

Page readPage(std::string_view html) {
    Page page;
    Builder builder;
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t lt = html.find('<', i);
        if (lt == std::string_view::npos) {
            builder.text(html.substr(i));
            break;
        }
        builder.text(html.substr(i, lt - i));
        // Tested before the general "<!" case, which would end a comment at the first '>' inside
        // it.
        if (html.substr(lt).starts_with("<!--")) {
            const std::size_t end = html.find("-->", lt + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        if (lt + 1 < html.size() && (html[lt + 1] == '!' || html[lt + 1] == '?')) {
            const std::size_t end = html.find('>', lt);
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        const bool tagStart = lt + 1 < html.size() &&
                              (std::isalpha(static_cast<unsigned char>(html[lt + 1])) || html[lt + 1] == '/');
        if (!tagStart) {
            // A '<' with no letter or '/' after it, as in "1 < 2", is shown as text.
            builder.text("<");
            i = lt + 1;
            continue;
        }
        Tag tag;
        i = readTag(html, lt, tag);
        if (!tag.closing && (tag.name == "script" || tag.name == "style" || tag.name == "title" ||
                             tag.name == "head" || tag.name == "noscript" || tag.name == "template")) {
            // Their content is not shown: skip to the closing tag.
            const std::size_t end = findClosing(html, i, tag.name);
            if (end == std::string_view::npos) break;
            Tag closing;
            i = readTag(html, end, closing);
            continue;
        }
        if (tag.name == "a") {
            if (tag.closing) {
                builder.closeLink();
            } else {
                builder.openLink(std::string(trim(tag.attribute("href").value_or(""))));
            }
        } else if (tag.name == "img" && !tag.closing) {
            const std::string src(trim(tag.attribute("src").value_or("")));
            // The first image with a source is kept, along with its link if it stands in one;
            // later ones add just their alt text.
            if (page.imageSource.empty() && !src.empty()) {
                page.imageSource = src;
                if (builder.inLink()) page.imageHref = builder.linkHref();
            }
            // The spaces keep the alt text apart from the words around it, and the Builder folds
            // them into one.
            if (auto alt = tag.attribute("alt"); alt && !alt->empty()) builder.text(" " + *alt + " ");
        } else if (breaksLine(tag.name)) {
            builder.lineBreak();
        }
    }
    page.blocks = builder.finish();
    return page;
}

std::string withoutQuery(std::string_view address) {
    // With no '?' or '#' cut is npos, and substr returns the whole address.
    const std::size_t cut = address.find_first_of("?#");
    return std::string(address.substr(0, cut));
}

// An empty result means there is nothing to load: the reference is empty, a place on the same page
// or a script, or it is relative and the base has no scheme.
std::string resolve(std::string_view base, std::string_view reference) {
    reference = trim(reference);
    if (reference.empty() || reference.front() == '#') return {};
    if (const std::size_t n = schemeLength(reference)) {
        // The length is compared too, so a longer scheme that merely begins with these ten letters
        // is not caught.
        if (startsWithNoCase(reference, "javascript") && n == 10) return {};
        return std::string(reference);
    }
    const std::size_t schemeEnd = schemeLength(base);
    if (schemeEnd == 0) return {};
    const std::string_view scheme = base.substr(0, schemeEnd);  // without ":"
    // Must come before the test for a single '/', which would match it as well and keep the old
    // host.
    if (reference.starts_with("//")) return std::string(scheme) + ":" + std::string(reference);
    // The origin: scheme "://" host (for file:// the host is empty).
    std::size_t pathStart = schemeEnd + 1;
    if (base.substr(pathStart).starts_with("//")) {
        // Starts past the two slashes, so the first '/', '?' or '#' found ends the host.
        pathStart = base.find_first_of("/?#", pathStart + 2);
        if (pathStart == std::string_view::npos) pathStart = base.size();
    }
    const std::string origin(base.substr(0, pathStart));
    // The query is cut off first, or a '/' inside it would be taken for the end of the folder.
    const std::string path = withoutQuery(base.substr(pathStart));
    if (reference.front() == '/') return origin + std::string(reference);
    if (reference.front() == '?') return origin + path + std::string(reference);
    const std::size_t slash = path.rfind('/');
    // Keeps the path up to its last slash: with path "/a/b" and reference "c" the folder is "/a/"
    // and the result ends in "/a/c". A base with no path gets "/".
    const std::string folder = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
    return origin + folder + std::string(reference);
}

}  // namespace platform::popups::web
