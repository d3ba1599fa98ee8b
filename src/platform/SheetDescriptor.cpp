/*
 * Turns the JSON text of an image sheet into a checked, constant descriptor and back, and finds
 * such descriptors by dotted module path. A load goes from the module path to a relative file
 * name, reads the file, decodes it and hands the result to the constructor, which checks it again
 * and builds the lookup from name to index. Frame indices count from 1 wherever they are passed in
 * or out, while the vectors behind them count from 0. Malformed input ends in an error that names
 * the module, and only a descriptor that passed the checks is cached.
 */
#include "platform/SheetDescriptor.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace platform {

namespace {

// Read into sorted maps, so that a descriptor of many names costs n log n rather than n squared;
// written in order (the generated file form).
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Callers rely on this never returning: they use the iterator or value they have just tested
// without an else branch.
[[noreturn]] void badDescriptor(const std::string& modulePath, const std::string& why) {
    raiseText("error loading module '" + modulePath + "': " + why);
}

int wholeNumber(const Json& record, const char* key, const std::string& modulePath,
                const std::string& where) {
    auto it = record.find(key);
    if (it == record.end()) badDescriptor(modulePath, where + " has no " + key);
    // The JSON type decides, not the value: 12.0 is parsed as a floating-point number and refused.
    if (!it->is_number_integer()) badDescriptor(modulePath, where + "." + key + " is not a whole number");
    auto v = it->get<std::int64_t>();
    // The range is tested on 64 bits, before the narrowing to int, so a huge number is refused
    // rather than cut down to a plausible one.
    if (v < 0 || v > 1'000'000) badDescriptor(modulePath, where + "." + key + " is out of range");
    return static_cast<int>(v);
}

}  // namespace

// The checks read the members, since the parameters have been moved from by then. They repeat part
// of what decode tests because a descriptor can also be built directly from names and frames.
SheetDescriptor::SheetDescriptor(std::string modulePath, std::vector<std::string> names, Sheet sheet)
    : modulePath_(std::move(modulePath)), names_(std::move(names)), sheet_(std::move(sheet)) {
    // This has to come first: the loop below uses one index for both lists.
    if (names_.size() != sheet_.frames.size())
        badDescriptor(modulePath_, "frame names and frames differ in count");
    if (sheet_.sheetContentWidth < 0 || sheet_.sheetContentHeight < 0)
        badDescriptor(modulePath_, "negative content size");
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const auto& f = sheet_.frames[i];
        if (names_[i].empty()) badDescriptor(modulePath_, "frame " + std::to_string(i + 1) + " has no name");
        if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0)
            badDescriptor(modulePath_, "frame " + names_[i] + " has an empty or negative rectangle");
        if (f.hasSource && (f.sourceX < 0 || f.sourceY < 0 || f.sourceWidth <= 0 || f.sourceHeight <= 0))
            badDescriptor(modulePath_, "frame " + names_[i] + " has a negative or empty source");
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // shows. The stored index is the position plus one, so names_[0] maps to 1.
        if (!frameIndex_.emplace(names_[i], static_cast<int>(i + 1)).second)
            badDescriptor(modulePath_, "frame name " + names_[i] + " repeats");
    }
}

SheetDescriptor SheetDescriptor::decode(std::string_view text, std::string modulePath) {
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded
    // value, and the next line reports it like the other format errors.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) badDescriptor(modulePath, "not JSON");
    if (!doc.is_object()) badDescriptor(modulePath, "not a JSON object");
    auto sheetIt = doc.find("sheet");
    auto indexIt = doc.find("frameIndex");
    if (sheetIt == doc.end() || !sheetIt->is_object()) badDescriptor(modulePath, "no sheet record");
    if (indexIt == doc.end() || !indexIt->is_object()) badDescriptor(modulePath, "no frameIndex record");
    auto framesIt = sheetIt->find("frames");
    if (framesIt == sheetIt->end() || !framesIt->is_array())
        badDescriptor(modulePath, "sheet has no frame list");

    Sheet sheet;
    sheet.sheetContentWidth = wholeNumber(*sheetIt, "sheetContentWidth", modulePath, "sheet");
    sheet.sheetContentHeight = wholeNumber(*sheetIt, "sheetContentHeight", modulePath, "sheet");
    for (const auto& record : *framesIt) {
        // The frame is not in the list yet, so the size plus one is its index: the first record is
        // "frame 1" in messages.
        std::string where = "frame " + std::to_string(sheet.frames.size() + 1);
        if (!record.is_object()) badDescriptor(modulePath, where + " is not a record");
        SheetFrame f;
        f.x = wholeNumber(record, "x", modulePath, where);
        f.y = wholeNumber(record, "y", modulePath, where);
        f.width = wholeNumber(record, "width", modulePath, where);
        f.height = wholeNumber(record, "height", modulePath, where);
        int sources = 0;
        for (const char* key : {"sourceX", "sourceY", "sourceWidth", "sourceHeight"})
            sources += record.contains(key);
        // Each key present adds one. A record with only sourceX and sourceY gives 2 and is
        // refused; 0 means an untrimmed frame and 4 a trimmed one.
        if (sources != 0 && sources != 4)
            badDescriptor(modulePath, where + " has some source fields but not all");
        if (sources == 4) {
            f.hasSource = true;
            f.sourceX = wholeNumber(record, "sourceX", modulePath, where);
            f.sourceY = wholeNumber(record, "sourceY", modulePath, where);
            f.sourceWidth = wholeNumber(record, "sourceWidth", modulePath, where);
            f.sourceHeight = wholeNumber(record, "sourceHeight", modulePath, where);
        }
        sheet.frames.push_back(f);
    }

    // The index must name every frame exactly once: it is the only source of the names.
    std::vector<std::string> names(sheet.frames.size());
    for (auto it = indexIt->begin(); it != indexIt->end(); ++it) {
        if (!it->is_number_integer())
            badDescriptor(modulePath, "frameIndex of " + it.key() + " is not a whole number");
        auto k = it->get<std::int64_t>();
        // With three frames, 1 to 3 pass and land in names[0] to names[2]; 0 and 4 are refused
        // before they can index the vector.
        if (k < 1 || k > static_cast<std::int64_t>(names.size()))
            badDescriptor(modulePath, "frameIndex of " + it.key() + " is outside the frame list");
        auto& slot = names[static_cast<std::size_t>(k - 1)];
        // An empty string marks a place not yet named, so a filled one means that two names claim
        // the same frame.
        if (!slot.empty()) badDescriptor(modulePath, "frameIndex gives " + std::to_string(k) + " twice");
        slot = it.key();
    }
    // Places still empty here belong to frames that the index left out.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].empty()) badDescriptor(modulePath, "frame " + std::to_string(i + 1) + " has no name");
    return SheetDescriptor(std::move(modulePath), std::move(names), std::move(sheet));
}

// Source fields are written only for frames that have them, in keeping with decode's rule of all
// four or none. The index is written from the positions in names_, counted from 1 as decode
// expects.
std::string SheetDescriptor::encode() const {
    OrderedJson frames = OrderedJson::array();
    for (const auto& f : sheet_.frames) {
        OrderedJson r = {{"x", f.x}, {"y", f.y}, {"width", f.width}, {"height", f.height}};
        if (f.hasSource) {
            r["sourceX"] = f.sourceX;
            r["sourceY"] = f.sourceY;
            r["sourceWidth"] = f.sourceWidth;
            r["sourceHeight"] = f.sourceHeight;
        }
        frames.push_back(std::move(r));
    }
    OrderedJson index = OrderedJson::object();
    for (std::size_t i = 0; i < names_.size(); ++i) index[names_[i]] = i + 1;
    OrderedJson doc = {{"sheet",
                        {{"frames", std::move(frames)},
                         {"sheetContentWidth", sheet_.sheetContentWidth},
                         {"sheetContentHeight", sheet_.sheetContentHeight}}},
                       {"frameIndex", std::move(index)}};
    return doc.dump(1) + "\n";
}

// The map's transparent comparator lets the view be looked up without building a string.
std::optional<int> SheetDescriptor::getFrameIndex(std::string_view name) const {
    auto it = frameIndex_.find(name);
    if (it == frameIndex_.end()) return std::nullopt;
    return it->second;
}

// The pointer leads into this descriptor's own frame list, so it must not outlive the descriptor.
const SheetFrame* SheetDescriptor::frame(int index) const {
    if (index < 1 || static_cast<std::size_t>(index) > sheet_.frames.size()) return nullptr;
    return &sheet_.frames[static_cast<std::size_t>(index - 1)];
}

// A reference cannot stand for "no frame", so a bad index throws here where frame() returns
// nullptr.
const std::string& SheetDescriptor::frameName(int index) const {
    if (index < 1 || static_cast<std::size_t>(index) > names_.size())
        throw std::out_of_range("no frame " + std::to_string(index) + " in " + modulePath_);
    return names_[static_cast<std::size_t>(index - 1)];
}

std::optional<std::string> sheetDescriptorFile(std::string_view modulePath) {
    if (modulePath.empty()) return std::nullopt;
    std::string file;
    std::size_t start = 0;
    // The comparison includes the end so that a trailing dot is caught: for "a." the second round
    // starts at 2, the size, finds an empty part and gives nothing. For "a" the start moves to 2,
    // past the size of 1, and the loop ends.
    while (start <= modulePath.size()) {
        std::size_t end = modulePath.find('.', start);
        if (end == std::string_view::npos) end = modulePath.size();
        std::string_view part = modulePath.substr(start, end - start);
        if (part.empty()) return std::nullopt;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
            // Slashes, backslashes, colons and spaces all end here, and since dots only separate
            // parts, ".." yields an empty part and is refused above.
            if (!ok) return std::nullopt;
        }
        if (!file.empty()) file += '/';
        file.append(part);
        start = end + 1;
    }
    file += ".json";
    if (!Files::isSafeRelativePath(file)) return std::nullopt;
    return file;
}

SheetDescriptorLoader::SheetDescriptorLoader(std::filesystem::path resourceFolder)
    : resourceFolder_(std::move(resourceFolder)) {}

// A path enters the cache only after its file has been read and decoded, so a failed load is tried
// afresh next time. The shared pointer keeps a descriptor usable after its loader is gone.
std::shared_ptr<const SheetDescriptor> SheetDescriptorLoader::load(std::string_view modulePath) {
    if (auto it = cache_.find(modulePath); it != cache_.end()) return it->second;
    std::string path(modulePath);
    auto file = sheetDescriptorFile(modulePath);
    // A malformed path and an unreadable file give the same message, so the caller sees just a
    // module that was not found.
    if (!file) raiseText("module '" + path + "' not found");
    auto text = Files::read(resourceFolder_ / *file);
    if (!text) raiseText("module '" + path + "' not found");
    auto descriptor = std::make_shared<const SheetDescriptor>(SheetDescriptor::decode(*text, path));
    cache_.emplace(path, descriptor);
    return descriptor;
}

// Needs a live runtime, as Runtime::current() throws without one.
std::shared_ptr<const SheetDescriptor> loadSheetDescriptor(std::string_view modulePath) {
    // One loader per resource folder of the current runtime: a fresh runtime reads the files again.
    struct Loaders {
        std::map<std::filesystem::path, SheetDescriptorLoader> byFolder;
    };
    auto& runtime = Runtime::current();
    const auto& folder = runtime.files().folder(Folder::Resource);
    // The reference outlasts the temporary shared pointer because the runtime's own cache slot
    // also holds the object.
    auto& loaders = runtime.cache<Loaders>()->byFolder;
    auto it = loaders.find(folder);
    // A loader is made at the first request for its folder; later requests for that folder reach
    // the same loader and thus its cached descriptors.
    if (it == loaders.end()) it = loaders.emplace(folder, SheetDescriptorLoader(folder)).first;
    return it->second.load(modulePath);
}

}  // namespace platform
