/*
 * Turns JSON text into Values and back, both ways with an explicit stack in place of recursion, so
 * deep nesting cannot exhaust the call stack. decode feeds the parser's events to a Builder, which
 * hangs each new table on its parent at once and then fills it through a shared reference. encode
 * walks the open tables, writing one item per turn and going down whenever an item is a table.
 * Reading reports problems as a message with a position, while writing throws JsonError for what
 * JSON cannot hold.
 */
#include "platform/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::json {

namespace {

using Json = nlohmann::json;

// This is 2 to the power 53. Up to it each whole number has a double of its own; beyond it
// neighbours start to share one.
constexpr double kMaxExactInteger = 9007199254740992.0;

// "line L, column C" of the byte at offset (both from 1). Only positions, never the text itself.
std::string place(std::string_view text, std::size_t offset) {
    // Clamped, so an offset past the end names the place just after the last byte.
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The offset of the bracket that opens level `depth`, skipping texts.
std::size_t offsetOfDepth(std::string_view text, int depth) {
    int level = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // The byte after a backslash is skipped, so an escaped quote does not end the text and
            // brackets behind it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // In "[[1]]" depth 2 is reached at offset 1.
            if (++level == depth) return i;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return text.size();
}

// Builds the value as the parser reads it, with a stack of open containers instead of recursion.
class Builder {
  public:
    // These callbacks are called by the parser, and returning false from one stops it. A null in a
    // list still uses up a position: in [null, 5] the 5 is set at 2.
    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    // Integers become doubles, so those past 2^53 may round: 9007199254740993 turns into
    // 9007199254740992.
    bool number_integer(Json::number_integer_t n) { return add(Value(static_cast<double>(n))); }
    bool number_unsigned(Json::number_unsigned_t n) { return add(Value(static_cast<double>(n))); }
    bool number_float(Json::number_float_t d, const Json::string_t&) {
        // The callback is given no position, so npos asks failAt for a message without a place.
        if (!std::isfinite(d)) return failAt(std::string::npos, "a number out of range");
        return add(Value(d));
    }
    bool string(Json::string_t& s) { return add(Value(std::move(s))); }
    // JSON text has no binary values; the parser's interface demands the callback.
    bool binary(Json::binary_t&) { return add(Value()); }
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool key(Json::string_t& k) {
        // The key waits in the frame until its value arrives through add or open. A repeated key
        // is set again, in the order of the text.
        stack_.back().key = Value(std::move(k));
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // Position counts the bytes read, the offending one included.
        const std::size_t offset = position > 0 ? position - 1 : 0;
        if (dynamic_cast<const nlohmann::detail::out_of_range*>(&e))
            return failAt(offset, "a number out of range");
        // The library's own message is dropped, as it may quote the content; just the kind of
        // problem and its place are kept.
        return failAt(offset, offset >= text_.size() ? "unexpected end of the text" : "a syntax error");
    }

    // The text is viewed, not copied, and must outlive the builder, which needs it to work out
    // places.
    explicit Builder(std::string_view text) : text_(text) {}
    Value take() { return std::move(result_); }
    const std::string& error() const { return error_; }
    bool tooDeep() const { return tooDeep_; }

  private:
    // An open container. next is the last list position handed out, so the first item goes to 1;
    // key is the object key waiting for its value.
    struct Frame {
        TableRef table;
        bool array = false;
        std::int64_t next = 0;
        Value key;
    };

    bool add(Value v) {
        // With nothing open the value is the whole document, as in the text "5".
        if (stack_.empty()) {
            result_ = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (f.array)
            f.table->set(Value(static_cast<double>(++f.next)), std::move(v));
        else
            f.table->set(f.key, std::move(v));
        return true;
    }
    bool open(bool array) {
        // Tested before the push, so kMaxDepth levels are accepted and the next bracket is
        // refused.
        if (stack_.size() >= static_cast<std::size_t>(kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        auto t = Table::make();
        Value v(t);
        // The table joins its parent while still empty, and must do so before the push, since add
        // writes into the top of the stack. Later items reach it because both hold the same table.
        if (!stack_.empty()) add(v);
        stack_.push_back({std::move(t), array, 0, {}});
        if (stack_.size() == 1) result_ = std::move(v);
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }
    bool failAt(std::size_t offset, const std::string& what) {
        // The first failure is kept, as it lies nearest the cause.
        if (error_.empty())
            error_ = offset == std::string::npos ? what : what + " at " + place(text_, offset);
        return false;
    }

    std::string_view text_;
    std::vector<Frame> stack_;
    Value result_;
    std::string error_;
    bool tooDeep_ = false;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
void validUtf8OrThrow(std::string_view s) {
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        const unsigned char c = byte(i);
        std::size_t n = 0;
        std::uint32_t cp = 0, min = 0;
        // n is the number of bytes to follow, cp the bits gathered so far and min the smallest
        // code point that needs this length.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07, min = 0x10000;
        } else {
            throw JsonError("cannot encode a text that is not valid UTF-8");
        }
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80)
                throw JsonError("cannot encode a text that is not valid UTF-8");
            // Six bits a byte: C3 A9 starts as 3 and becomes 0xE9.
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // A value below min was written too long: C0 80 gives 0, under 0x80. ED A0 80 gives
        // 0xD800, a surrogate.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw JsonError("cannot encode a text that is not valid UTF-8");
        i += n + 1;
    }
}

void writeText(std::string& out, std::string_view s) {
    // Checked before the opening quote is added, so the loop below can copy bytes above 0x7F
    // unchanged.
    validUtf8OrThrow(s);
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Integral numbers as integers; others in their shortest round-trip digits, placed as a point
// number when the point falls within 15 places (0.0001, 73.2) and in exponent form beyond.
void writeNumber(std::string& out, double d) {
    if (!std::isfinite(d)) throw JsonError("cannot encode a number that is not finite");
    char buf[64];
    // Within this bound the cast is exact and in range. 3.0 is written as 3, and negative zero as
    // 0.
    if (std::floor(d) == d && std::fabs(d) <= kMaxExactInteger) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(d));
        out.append(buf, r.ptr);
        return;
    }
    // Without a precision to_chars gives the fewest digits that read back as the same double: 73.2
    // comes out as 7.32e+01.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    int exponent = 0;
    // from_chars takes a minus but not a plus, so a plus is stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
    bool negative = false;
    if (!mantissa.empty() && mantissa.front() == '-') {
        negative = true;
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    const int point = exponent + 1;  // digits before the decimal point
    const int k = static_cast<int>(digits.size());
    // For 73.2 the digits are 732 and the exponent 1, so the point goes after 2 of them.
    if (point > 0 && point <= 15 && point < k) {
        if (negative) out += '-';
        out.append(digits, 0, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits, static_cast<std::size_t>(point));
    } else if (point <= 0 && point > -4) {
        if (negative) out += '-';
        out += "0.";
        // 0.0001 has exponent -4, so point is -3 and three zeros precede the 1. 0.00001 falls
        // outside and stays 1e-05.
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else {
        out += sci;
    }
}

// The value is a pointer into the table being encoded, which must not change meanwhile. Null marks
// an entry to be dropped.
struct Entry {
    std::string key;
    const Value* value;
};

// A table whose closing bracket is still owed; next is the index of the item to write, from 0.
struct Open {
    const Table* table;
    bool array;
    std::vector<Entry> entries;  // objects only
    std::size_t next = 0;
};

// Gathers the members in the order forEach gives them, with number keys as text, since JSON keys
// are texts. Keys of other types throw.
std::vector<Entry> objectEntries(const Table& t) {
    std::vector<Entry> entries;
    entries.reserve(t.size());
    bool numberKeys = false, textKeys = false;
    t.forEach([&](const Value& key, const Value& value) {
        if (key.isNumber()) {
            numberKeys = true;
            double d = key.asNumber();
            std::string text;
            writeNumber(text, d);
            entries.push_back({std::move(text), &value});
        } else if (key.isString()) {
            textKeys = true;
            entries.push_back({key.asString(), &value});
        } else {
            throw JsonError(std::string("cannot encode a key of type ") + key.typeName());
        }
    });
    // Two keys of the same kind cannot end up as the same text, so just a mixture needs the search
    // for duplicates.
    if (!(numberKeys && textKeys)) return entries;
    // The number 1 and the text "1" meet as one key: the later value wins, in the earlier place.
    {
        // The map's keys view the strings inside entries, so nothing may be erased or moved until
        // it is gone; hence the inner block, with the erasing after it.
        std::unordered_map<std::string_view, std::size_t> seen;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto [it, fresh] = seen.emplace(entries[i].key, i);
            if (!fresh) {
                // With 1 set to a and then "1" set to b, the first entry takes b and the second is
                // marked for removal.
                entries[it->second].value = entries[i].value;
                entries[i].value = nullptr;
            }
        }
    }
    std::erase_if(entries, [](const Entry& e) { return e.value == nullptr; });
    return entries;
}

}  // namespace

// Parser failures and lack of memory come back as an error text and not as an exception.
DecodeResult decode(std::string_view text) {
    try {
        Builder builder(text);
        // The parser reads to the end of the text, so something more after a complete document is
        // an error too.
        const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
        if (ok) return {builder.take(), {}};
        // The builder records no message for depth, so this is asked first. The text is scanned
        // again to find the bracket that opened one level too many.
        if (builder.tooDeep())
            return {{},
                    "nested more than " + std::to_string(kMaxDepth) + " levels deep at " +
                        place(text, offsetOfDepth(text, kMaxDepth + 1))};
        if (!builder.error().empty()) return {{}, builder.error()};
        return {{}, "not readable as JSON"};
    } catch (const std::bad_alloc&) {
        return {{}, "too large to read"};
    } catch (const std::exception&) {
        return {{}, "not readable as JSON"};
    }
}

// Output collects in a local text, so a JsonError on the way leaves the caller with no
// half-written document.
std::string encode(const Value& value, bool pretty) {
    std::string out;
    std::vector<Open> stack;
    // Holds the tables between the root and the current item, not those already finished. A table
    // met twice side by side is written twice; one met inside itself would never end and throws.
    std::unordered_set<const Table*> open;
    const auto newline = [&](std::size_t depth) {
        if (!pretty) return;
        out += '\n';
        out.append(depth * 2, ' ');
    };
    // Writes a scalar, or opens a table and leaves it on the stack.
    const auto write = [&](const Value& v) {
        switch (v.type()) {
            case Value::Type::Nil:
                out += "null";
                return;
            case Value::Type::Boolean:
                out += v.asBool() ? "true" : "false";
                return;
            case Value::Type::Number:
                writeNumber(out, v.asNumber());
                return;
            case Value::Type::String:
                writeText(out, v.asString());
                return;
            case Value::Type::Table: {
                const Table* t = v.asTable().get();
                if (!open.insert(t).second) throw JsonError("cannot encode a table that contains itself");
                if (t->isPureList()) {
                    out += '[';
                    stack.push_back({t, true, {}, 0});
                } else {
                    out += '{';
                    stack.push_back({t, false, objectEntries(*t), 0});
                }
                return;
            }
            case Value::Type::Function:
                throw JsonError("cannot encode a function");
            case Value::Type::Object:
                throw JsonError("cannot encode an object");
        }
    };
    write(value);
    while (!stack.empty()) {
        Open& top = stack.back();
        const std::size_t count = top.array ? top.table->length() : top.entries.size();
        // The count is taken anew on each turn, and next equal to it means the table is finished,
        // at once for an empty one.
        if (top.next == count) {
            // Copied out, because top refers to an element that pop_back destroys.
            const bool array = top.array;
            open.erase(top.table);
            stack.pop_back();
            // An empty table closes on the same line, as [] or {}. Otherwise the bracket is
            // indented to the depth of its parent.
            if (count > 0) newline(stack.size());
            out += array ? ']' : '}';
            continue;
        }
        if (top.next > 0) out += ',';
        // The stack's size is the item's depth: inside one open table a pretty item is indented by
        // 2 spaces, inside two by 4.
        newline(stack.size());
        const Value* item;
        if (top.array) {
            item = &top.table->listPart()[top.next];
        } else {
            writeText(out, top.entries[top.next].key);
            out += pretty ? ": " : ":";
            item = top.entries[top.next].value;
        }
        ++top.next;  // before write: it may grow the stack and move `top`
        // A table is just opened here; its items follow on later turns, and then this one resumes
        // at next.
        write(*item);
    }
    return out;
}

}  // namespace platform::json
