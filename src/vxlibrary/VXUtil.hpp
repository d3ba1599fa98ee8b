#pragma once

// The library's box of small operations: in-memory keys, table printing for debugging, text splitting,
// file checks and copies, scaling proportions, and the seeding of the random generator at load.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/Value.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Sprite.hpp"

namespace vxlibrary::VXUtil {

using platform::FunctionRef;
using platform::TableRef;
using platform::Value;
using platform::Values;

// Runs once per runtime (a second call does nothing): fixes the key behaviour from `debug` of the global
// table configVX (an absent table or field means off), seeds the runtime's random generator from the wall
// clock (from the runtime's seed instead when one was asked for, RuntimeOptions::seedGiven), and publishes
// the key counters as the global "VXUtil".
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
// A list of new shape records, one per shape in order: each filled from the shape by
// VXTable::insertDefaultKeys (its sub-tables shared, not copied) and given `filter`. Raises
// "ERROR : VXUtil : setCollisionFilterForShapes - shape N is not a table" for an absent shape.
TableRef setCollisionFilterForShapes(const Value& filter, const std::vector<TableRef>& shapes);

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
// A sheet image is a resource path ("assets/General/General-sheet.png") or a loaded sheet (a
// widget::SheetValue); a descriptor is a module path ("assets.General.General-sheet"), a loaded
// descriptor (a SheetInfoValue) or a table of the descriptor's file form {sheet, frameIndex}. A frame
// is a name or a position from 1.

// A loaded descriptor carried in a Value.
class SheetInfoValue : public platform::Object {
  public:
    explicit SheetInfoValue(std::shared_ptr<const platform::SheetDescriptor> d) : descriptor_(std::move(d)) {}
    std::string typeName() const override { return "sheetInfo"; }
    const std::shared_ptr<const platform::SheetDescriptor>& descriptor() const { return descriptor_; }
    static Value of(std::shared_ptr<const platform::SheetDescriptor> descriptor);

  private:
    std::shared_ptr<const platform::SheetDescriptor> descriptor_;
};

struct LoadedSheet {
    platform::display::ImageSheetRef sheet;
    std::shared_ptr<const platform::SheetDescriptor> info;
};

// The sheet and its descriptor. The sheet of an image path is made once while anything holds it
// (later requests for the path get it, whatever their descriptor). A descriptor path that does not
// load prints why. Raises "ERROR : VXUtil : newImageSheet - sheetInfo could not be created" when no
// descriptor results (tested first) and "... - imageSheet could not be created" when no sheet does.
LoadedSheet newImageSheet(const Value& image, const Value& descriptor);
// Reads the picture newImageSheet would read for the image path ahead of the first frame (see
// display::Bitmap::readAhead); raises as newImageSheet does for an unsafe path.
void readImageSheetAhead(std::string_view image);
// The descriptor module at the path (raises as the descriptor loader does).
std::shared_ptr<const platform::SheetDescriptor> scaledImageSheet(std::string_view path);

// A new image of one frame, or null when the descriptor has no such frame. Unless plain, an image of a
// trimmed frame reports its untrimmed size (see display::Image). Raises "ERROR : VXUtil :
// imageFromImageSheet - missing input " when one of the three is absent, and "VXUtil :
// getSheetInfoAndIndex - Incorrect sheetNameOrSheetInfo!" / "... - Incorrect imageNameOrIndex!" for a
// descriptor or frame of another kind.
std::shared_ptr<platform::display::Image> imageFromImageSheet(const platform::display::ImageSheetRef& sheet,
                                                              const Value& descriptor, const Value& frame,
                                                              bool plain = false);
// The frame's untrimmed width and height; nothing for a frame the descriptor lacks. Raises
// "VXUtil : imageFromImageSheetSize - Incorrect sheetNameOrSheetInfo!" for a descriptor of another kind.
std::optional<std::pair<double, double>> imageFromImageSheetSize(const Value& ignored,
                                                                 const Value& descriptor,
                                                                 const Value& frameName);
// The frame scaled uniformly to cover the visible screen (fillProportion of its untrimmed size); its
// width and height still read the unscaled untrimmed size.
std::shared_ptr<platform::display::Image> bgImageFromImageSheet(const platform::display::ImageSheetRef& sheet,
                                                                const Value& descriptor, const Value& frame);
// The image file (a resource path) at bgWidth x bgHeight of the content configuration, scaled to cover
// the visible screen, centred on it; null, with the platform's warning, when it cannot be read.
std::shared_ptr<platform::display::Image> bgImageFromImageName(std::string_view path);

// One position per known name (a text or a list of texts), in order; unknown names add nothing.
std::vector<int> frameIndexesFromImageSheetByName(const Value& descriptor, const Value& nameOrNames);
// The format (one number placeholder, "teleporter1_0%d") applied to first, first + step ... last.
std::vector<std::string> numberedImageNames(std::string_view format, double first, double last,
                                            double step = 1);
std::vector<int> frameIndexesFromImageSheetByFormat(const Value& descriptor, std::string_view format,
                                                    double first, double last, double step = 1);
std::shared_ptr<platform::display::Sprite> newSprite(
    const platform::display::ImageSheetRef& sheet, std::vector<platform::display::SpriteSequence> sequences);
// Calls the handler (when given) with each of the sprite's animation events, and removes the sprite
// from its group on an event of that phase. The listener lives as long as the sprite.
using SpriteEventHandler = std::function<void(const TableRef& event)>;
void addSelfRemoveToSprite(const std::shared_ptr<platform::display::Sprite>& sprite,
                           std::string_view phase = "loop", SpriteEventHandler handler = {});
void addSelfRemoveToSprite(const std::shared_ptr<platform::display::Sprite>& sprite,
                           SpriteEventHandler handler);

// Whether the value is a display object. (The original asked for a parent group, which every object of
// its engine had from birth; ours get one only when inserted, so the test is the type alone.)
bool isDisplayObject(const Value& value);

// A display object that holds several buttons (a state button) for depressButton.
class ButtonCollection {
  public:
    virtual ~ButtonCollection() = default;
    virtual std::vector<platform::display::DisplayObjectRef> buttonList() const = 0;
};
// Releases a pressed button without firing it: the button (each button of a collection) is sent a touch
// of the phase at x 0, one screen height below the bottom of its content bounds, and the touch focus on
// it is released.
void depressButton(const Value& button, std::string_view phase = "moved");

}  // namespace vxlibrary::VXUtil
