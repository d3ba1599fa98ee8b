#pragma once

// One table per JSON document. Documents live in the documents folder unless the caller names
// another; a shipped default document (usually in the read-only resource folder) stands in for a
// stored one that is missing or unreadable. Writes are atomic: a crash leaves the old or the new text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.hpp"
#include "platform/Value.hpp"

namespace vxlibrary::VXTableToFile {

inline constexpr const char* kDefaultFileName = "data.txt";

// The largest stored document that is read: the largest the game writes is the new-items list with
// every item of the catalogue in it (about 150 KB); 4 MiB leaves room for catalogues many times as
// large, and a document past it (a runaway or a planted one) would cost seconds at every save.
inline constexpr std::uintmax_t kMaxDocumentBytes = 4u << 20;
// The largest magnitude a stored number may have: past 2^53 a double no longer counts in whole units
// and no 64-bit integer conversion is safe for long. No balance, level, count or time comes near.
inline constexpr double kLargestStoredNumber = 9007199254740992.0;

// Told once on screen when saving starts to fail, and again only after every save went through.
inline constexpr const char* kSaveFailedTitle = "Progress not saved";
inline constexpr const char* kSaveFailedMessage =
    "Zuu cannot save your progress: the device's storage is full. Free some space and Zuu will save "
    "again.";

struct DefaultDocument {
    std::string fileName;  // a relative path inside directory ("assets/Data/Defaults/X.json")
    platform::Folder directory = platform::Folder::Documents;
};

// The stored table; else the default's table, whose text then becomes the stored document; else
// nullptr ("false") with the warning "File NAME does not exist.". A stored document that exists but
// cannot be used is kept aside as NAME.corrupt (one warning) before anything replaces it: text that
// does not decode to a table, a document larger than kMaxDocumentBytes, a number beyond
// kLargestStoredNumber anywhere in it, or a shape other than its default's (a list where the default
// is a record of named fields, or the other way round). fileName must be a base name; else raises.
platform::TableRef read(std::string_view fileName = kDefaultFileName,
                        platform::Folder directory = platform::Folder::Documents,
                        const std::optional<DefaultDocument>& defaultDocument = std::nullopt);

// As read, for a document that must be a JSON object (named fields): a list, or a table with list
// elements, is unreadable like text that does not decode (kept aside as NAME.corrupt).
platform::TableRef readObject(std::string_view fileName,
                              platform::Folder directory = platform::Folder::Documents);

// Replaces the document's whole content with the table's JSON. A null table or a bad file name
// raises; false when the file cannot be written (the old content stays). A failed write warns once
// for that document, and again only after one of its writes has gone through; the owner's next
// save tries again. The first failure while no other document is failing also shows the player the
// alert kSaveFailedTitle / kSaveFailedMessage.
[[nodiscard]] bool write(const platform::TableRef& table, std::string_view fileName = kDefaultFileName,
                         platform::Folder directory = platform::Folder::Documents);

}  // namespace vxlibrary::VXTableToFile
