#pragma once

// The library's box of small operations: in-memory keys, table printing for debugging, text splitting,
// file checks and copies, scaling proportions, and the seeding of the random generator at load.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Value.hpp"

namespace vxlibrary::VXUtil {

using platform::FunctionRef;
using platform::TableRef;
using platform::Value;
using platform::Values;

// Runs once per runtime (a second call does nothing): fixes the key behaviour from `debug` of the global
// table configVX (an absent table or field means off), seeds the runtime's random generator from the wall
// clock, and publishes the key counters as the global "VXUtil".
void load();

// ---------------------------------------------------------------- keys
// Keys are valid in memory only: in release they are counters that depend on the order of the calls.

// Debug: the name itself. Release: the next number (1, 2, 3 ...) of the group's counter; a nil group is
// the default group. Raises when VXUtil is not loaded.
Value newKey(std::string_view name, const Value& group = {});
// Debug: the name itself. Release: the next number of the group counter.
Value newKeyGroup(std::string_view name);

// ---------------------------------------------------------------- texts and printing

// Texts in double quotes, every other value in its plain text form (5 gives 5, "5" gives "5" quoted).
std::string injectiveToString(const Value& value);

struct PrintTableOptions {
    // Levels of entries shown: the top table's entries are level 1; a table whose entries would lie
    // deeper prints "(max depth limit reached)" in their place. Empty: unlimited.
    std::optional<int> maxDepth;
    Values skipKeys;                   // entries with these keys print "(skipped)" for a table value
    std::vector<TableRef> skipValues;  // these tables print "{ (skipped) }" after their text form
};
// Prints the value through the log sink, one line per call of log::print. A table met a second time
// prints "*" and its text form in place of its entries, so a table that contains itself is safe.
void printTable(const Value& value, const PrintTableOptions& options = {});

// The pieces of text between the separator (a literal text, not empty), in order: a separator at the very
// start gives no empty first piece, adjacent separators give an empty piece between them, and the text
// after the last separator counts only when it is not empty. An empty text gives no piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

// Reads "YYYY-MM-DD" + one letter + "hh:mm:ss[.fff]" + sign + "HH[:]MM" and returns Unix seconds of that
// moment (the fields are the time in the given zone). Nothing when the text has another form.
std::optional<double> makeTimeStamp(std::string_view text);

// ---------------------------------------------------------------- small operations

void kfEmpty(const Values& ignored = {});
Values kfIdentity(const Values& values);
// The smallest number of the list part, counting from 10000 (a list of larger values or an empty list
// gives 10000).
double minElement(const TableRef& list);
// An operation calling operation(arguments..., its own arguments...); nil arguments keep their places.
FunctionRef bind(FunctionRef operation, Values arguments);

// The uniform scale at which an image fits inside the box.
double fitProportion(double width, double height, double imageWidth, double imageHeight);
// The uniform scale at which an image covers the box.
double fillProportion(double width, double height, double imageWidth, double imageHeight);

// ---------------------------------------------------------------- files
// Names are relative to the folder: base names or relative paths of safe components ("a/b.db", never
// ".." or an absolute path); an unsafe name raises.

// True when the file can be opened for reading.
bool doesFileExist(std::string_view name, platform::Folder folder);

enum class CopyResult {
    SourceMissing,  // nothing copied: the source does not exist
    TargetKept,     // nothing copied: the target exists and overwrite was not asked for (the result 1)
    Failed,         // "writeFileName open error!", "read error!" or "write error!" was printed
    Copied,         // the whole content was copied (the result 2)
};
// Byte-for-byte copy. The target is replaced atomically (a temporary file beside it, then a rename), so a
// failed copy leaves an existing target as it was.
[[nodiscard]] CopyResult copyFile(std::string_view sourceName, platform::Folder sourceFolder,
                                  std::string_view targetName, platform::Folder targetFolder,
                                  bool overwrite = false);

// ---------------------------------------------------------------- display
// Image sheets, trimmed images, frame lookups, sprites, depressButton, isDisplayObject and the background
// images come with the display objects and are declared here when those exist.

}  // namespace vxlibrary::VXUtil
