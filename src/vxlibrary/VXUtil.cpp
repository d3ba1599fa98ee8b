/*
 * Gathers independent helpers for keys, debug printing, text, time stamps, bound functions,
 * scaling and files. The key functions share one counter object found through a global, so load
 * must run before them. The file helpers turn names into paths through safePath before they open
 * anything. Misuse such as an empty separator or an absent list raises, while an unreadable time
 * stamp or a failed copy comes back as a result.
 */
#include "vxlibrary/VXUtil.hpp"

#include "vxlibrary/VXMath.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary::VXUtil {

using platform::Table;

namespace {

constexpr const char* kModule = "VXUtil";

// The key behaviour and counters of one runtime, published as the global "VXUtil".
class KeyState : public platform::Object {
  public:
    std::string typeName() const override { return "VXUtil"; }

    bool debug = false;
    std::unordered_map<Value, double, platform::ValueHash> keyCounters;  // nil: the default group
    double groupCounter = 0;
};

std::shared_ptr<KeyState> keyState() {
    return requireGlobalObject<KeyState>("VXUtil");
}

bool debugFromConfig() {
    Value config = global("configVX");
    return config.isTable() && config.asTable()->get("debug").truthy();
}

// The wall clock in whole milliseconds, its digits reversed, the first six of them.
std::uint64_t seedFromWallClock(double wallSeconds) {
    // Reversing puts the fastest-changing digits first, so loads a moment apart get different
    // seeds: 1700000000.123 s is 1700000000123 ms, reversed 3210000000071, and the seed is 321000.
    long long ms = std::llround(wallSeconds * 1000.0);
    std::string digits = std::to_string(ms < 0 ? -ms : ms);
    std::reverse(digits.begin(), digits.end());
    return std::stoull(digits.substr(0, 6));
}

// The operation is passed in so that the raised message names the public function that was called.
std::filesystem::path safePath(std::string_view name, platform::Folder folder, const char* operation) {
    auto path = platform::Runtime::current().files().pathFor(name, folder);
    if (!path) platform::raise(kModule, operation, "unsafe file name " + injectiveToString(Value(name)));
    return *path;
}

bool canOpenForReading(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

class TablePrinter {
  public:
    explicit TablePrinter(const PrintTableOptions& options) : options_(options) {}

    void printTop(const Value& value) {
        if (!value.isTable()) {
            platform::log::print(value.toString());
            return;
        }
        platform::log::print(value.toString() + " {");
        entries(value.asTable(), "  ", 1);
        platform::log::print("}");
    }

  private:
    void entries(const TableRef& t, const std::string& indent, int depth) {
        // The set is kept for the whole print, so a table reached by two branches is written out
        // only at the first, even without a cycle. The insert comes before the depth test, so a
        // table cut off by depth also counts as seen.
        if (!seen_.insert(t.get()).second) {
            platform::log::print(indent + "*" + Value(t).toString());
            return;
        }
        // With maxDepth 1 the top entries print at depth 1, and a table among them arrives here
        // with depth 2 and prints only the limit line.
        if (options_.maxDepth && depth > *options_.maxDepth) {
            platform::log::print(indent + "(max depth limit reached)");
            return;
        }
        t->forEach([&](const Value& key, const Value& value) {
            const std::string keyText = key.toString();
            const std::string head = indent + "[" + keyText + "] => ";
            if (value.isTable()) {
                // Skipping by key concerns table values only; a text or number under the same key
                // still prints.
                if (skipsKey(key)) {
                    platform::log::print(head + "(skipped)");
                } else if (skipsValue(value.asTable())) {
                    platform::log::print(head + value.toString() + "{ (skipped) }");
                } else {
                    platform::log::print(head + value.toString() + " {");
                    // The head takes the key's length plus 6 characters, so the closing brace
                    // lines up under the value's text and the entries sit two further in: for key
                    // "ab", 8 and 10 past the current indent.
                    entries(value.asTable(), indent + std::string(keyText.size() + 8, ' '), depth + 1);
                    platform::log::print(indent + std::string(keyText.size() + 6, ' ') + "}");
                }
            } else if (value.isString()) {
                platform::log::print(head + "\"" + value.asString() + "\"");
            } else {
                platform::log::print(head + value.toString());
            }
        });
    }

    bool skipsKey(const Value& key) const {
        return std::find(options_.skipKeys.begin(), options_.skipKeys.end(), key) != options_.skipKeys.end();
    }
    bool skipsValue(const TableRef& t) const {
        return std::find(options_.skipValues.begin(), options_.skipValues.end(), t) !=
               options_.skipValues.end();
    }

    // Held by reference, so the options must outlive the printer; printTable uses the printer
    // within a single expression.
    const PrintTableOptions& options_;
    std::unordered_set<const Table*> seen_;
};

// Reads the run of digits at i (exactly exactDigits of them when given); false when there is none.
bool readNumber(std::string_view s, std::size_t& i, long long& out, std::size_t exactDigits = 0) {
    const std::size_t start = i;
    // Eighteen digits always fit a long long. A nineteenth is left unread, so the caller's next
    // separator test fails on it.
    const std::size_t most = exactDigits ? exactDigits : 18;
    long long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - start < most) {
        v = v * 10 + (s[i] - '0');
        ++i;
    }
    // On failure out is untouched, but i may have moved past some digits, so a caller can't retry
    // from the same cursor.
    if (i == start || (exactDigits && i - start != exactDigits)) return false;
    out = v;
    return true;
}

bool readChar(std::string_view s, std::size_t& i, char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
}

// Days from 1970-01-01 to the proleptic Gregorian date.
long long daysFromCivil(long long y, long long m, long long d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. 1970-01-01 becomes year 1969 with day 306 of that year, and the sum comes
    // to 719468 - 719468 = 0.
    y -= m <= 2;
    // Integer division truncates towards zero; taking off 399 for a negative year rounds down
    // instead, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

void load() {
    // Returning early keeps the existing counters; a fresh object would start again at 1 and
    // repeat keys already handed out.
    if (global("VXUtil").asObjectOf<KeyState>()) return;
    VXMath::load();
    auto state = std::make_shared<KeyState>();
    state->debug = debugFromConfig();

    auto& runtime = platform::Runtime::current();
    // A seed asked for (--seed) decides the draws; else the wall clock does.
    runtime.random().seed(runtime.options().seedGiven ? runtime.options().seed
                                                      : seedFromWallClock(runtime.clock().wallSeconds()));
    // The first five draws are thrown away. Their number is part of what a given seed produces, so
    // changing it shifts every later draw.
    for (int i = 0; i < 5; ++i) runtime.random().uniform();

    publish("VXUtil", state);
}

Value newKey(std::string_view name, const Value& group) {
    auto state = keyState();
    // Debug ignores the group, so two calls with the same name give equal keys.
    if (state->debug) return Value(name);
    // operator[] creates a missing counter at 0, so the first key of a group is 1; different
    // groups can give equal numbers.
    return Value(++state->keyCounters[group]);
}

Value newKeyGroup(std::string_view name) {
    auto state = keyState();
    if (state->debug) return Value(name);
    return Value(++state->groupCounter);
}

std::string injectiveToString(const Value& value) {
    if (value.isString()) return "\"" + value.asString() + "\"";
    return value.toString();
}

void printTable(const Value& value, const PrintTableOptions& options) {
    TablePrinter(options).printTop(value);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at the same place forever, and the loop below would not
    // end.
    if (separator.empty()) platform::raise(kModule, "split", "the separator is empty");
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // For ",a,,b," and "," the matches at 0, 2, 3 and 5 give nothing, "a", an empty piece and "b";
    // start then equals the size, so no tail is added.
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        if (at != 0) pieces.emplace_back(text.substr(start, at - start));  // a leading separator adds nothing
        start = at + separator.size();
    }
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

std::optional<double> makeTimeStamp(std::string_view s) {
    // One cursor runs through the whole text: each reader moves it past what it accepts, so the
    // order of the calls is the grammar.
    std::size_t i = 0;
    long long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, zoneHours = 0, zoneMinutes = 0;
    if (!readNumber(s, i, year) || !readChar(s, i, '-') || !readNumber(s, i, month) || !readChar(s, i, '-') ||
        !readNumber(s, i, day))
        return std::nullopt;
    if (i >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i]))) return std::nullopt;
    ++i;
    if (!readNumber(s, i, hour) || !readChar(s, i, ':') || !readNumber(s, i, minute) ||
        !readChar(s, i, ':') || !readNumber(s, i, second))
        return std::nullopt;
    double fraction = 0;
    if (readChar(s, i, '.')) {
        double scale = 0.1;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            fraction += (s[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
    }
    if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return std::nullopt;
    const int sign = s[i] == '-' ? -1 : 1;
    ++i;
    // Exactly two digits are taken, since an open-ended read would swallow the minutes of "+0530"
    // as well.
    if (!readNumber(s, i, zoneHours, 2)) return std::nullopt;
    // The result is ignored because the colon is optional.
    readChar(s, i, ':');
    // The end test rejects text left over after the zone.
    if (!readNumber(s, i, zoneMinutes, 2) || i != s.size()) return std::nullopt;
    // A second of 60, as in a leap second, passes and gives the same value as the start of the
    // next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        zoneHours > 23 || zoneMinutes > 59)
        return std::nullopt;

    // The fields are the time in the given zone: subtracting the offset gives universal time.
    const double local = static_cast<double>(daysFromCivil(year, month, day)) * 86400.0 +
                         static_cast<double>(hour * 3600 + minute * 60 + second) + fraction;
    // 1970-01-01T02:00:00+02:00 has local 7200 and offset 7200, which gives 0; a negative zone
    // adds its offset.
    return local - sign * static_cast<double>(zoneHours * 3600 + zoneMinutes * 60);
}

void kfEmpty(const Values&) {}

Values kfIdentity(const Values& values) {
    return values;
}

double minElement(const TableRef& list) {
    if (!list) platform::raise(kModule, "minElement", "list expected, got nil");
    double smallest = 10000;
    for (const Value& v : list->listPart()) smallest = std::min(smallest, v.asNumber());
    return smallest;
}

FunctionRef bind(FunctionRef operation, Values arguments) {
    if (!operation) platform::raise(kModule, "bind", "operation expected, got nil");
    return platform::makeFunction(
        [operation = std::move(operation), bound = std::move(arguments)](const Values& own) {
            // Each call extends its own copy, so the bound arguments stay the same between calls:
            // f bound to 1, 2 and called with 3 runs f(1, 2, 3).
            Values all = bound;
            all.insert(all.end(), own.begin(), own.end());
            return (*operation)(all);
        });
}

double fitProportion(double width, double height, double imageWidth, double imageHeight) {
    // The axis where the image is larger relative to the box decides. A 200 x 50 image in a 100 x
    // 100 box has ratios 2 and 0.5, so the scale is 100 / 200 = 0.5 and the result 100 x 25.
    return imageWidth / width >= imageHeight / height ? width / imageWidth : height / imageHeight;
}

double fillProportion(double width, double height, double imageWidth, double imageHeight) {
    // The same comparison picks the other axis: 200 x 50 over 100 x 100 scales by 100 / 50 = 2,
    // giving 400 x 100.
    return imageWidth / width >= imageHeight / height ? height / imageHeight : width / imageWidth;
}

bool doesFileExist(std::string_view name, platform::Folder folder) {
    return canOpenForReading(safePath(name, folder, "doesFileExist"));
}

TableRef setCollisionFilterForShapes(const Value& filter, const std::vector<TableRef>& shapes) {
    auto out = platform::Table::make();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!shapes[i])
            platform::raise("VXUtil", "setCollisionFilterForShapes",
                            "shape " + std::to_string(i + 1) + " is not a table");
        auto shape = VXTable::insertDefaultKeys(platform::Table::make(), shapes[i]);
        // Set after the fill, so this filter replaces one taken from the shape, while the shape's
        // own record keeps its filter.
        shape->set("filter", filter);
        out->append(Value(shape));
    }
    return out;
}

CopyResult copyFile(std::string_view sourceName, platform::Folder sourceFolder, std::string_view targetName,
                    platform::Folder targetFolder, bool overwrite) {
    // Both names are checked before any file is opened, so an unsafe target raises even when the
    // source is missing.
    const auto source = safePath(sourceName, sourceFolder, "copyFile");
    const auto target = safePath(targetName, targetFolder, "copyFile");

    std::ifstream in(source, std::ios::binary);
    if (!in.is_open()) return CopyResult::SourceMissing;
    if (!overwrite && canOpenForReading(target)) return CopyResult::TargetKept;

    auto temporary = target;
    temporary += ".copying";
    std::error_code ignored;
    // Truncation clears whatever an interrupted earlier copy left under the same temporary name.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        platform::log::print("writeFileName open error!");
        return CopyResult::Failed;
    }
    auto fail = [&](const char* message) {
        // Closed before removal because some systems refuse to delete an open file.
        out.close();
        std::filesystem::remove(temporary, ignored);
        platform::log::print(message);
        return CopyResult::Failed;
    };

    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        if (in.bad()) return fail("read error!");
        // The last read usually comes up short and sets the fail bit, so the byte count decides
        // what is written: 100000 bytes go out as 65536 and then 34464.
        if (in.gcount() > 0 && !out.write(buffer.data(), in.gcount())) return fail("write error!");
    }
    // Buffered data can still fail to reach the disk here or at close, so both are tested before
    // the rename replaces the target.
    if (!out.flush()) return fail("write error!");
    out.close();
    if (!out) return fail("write error!");
    std::error_code renamed;
    // The error_code overload turns a failed rename into a Failed result with the temporary file
    // removed, where the other overload would throw.
    std::filesystem::rename(temporary, target, renamed);
    if (renamed) return fail("write error!");
    return CopyResult::Copied;
}

}  // namespace vxlibrary::VXUtil
