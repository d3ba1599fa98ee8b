#pragma once

// One table per JSON document. Documents live in the documents folder unless the caller names
// another; a shipped default document (usually in the read-only resource folder) stands in for a
// stored one that is missing or unreadable. Writes are atomic: a crash leaves the old or the new text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.hpp"
#include "platform/Value.hpp"

namespace vxlibrary::VXTableToFile {

inline constexpr const char* kDefaultFileName = "data.txt";

struct DefaultDocument {
    std::string fileName;  // a relative path inside directory ("assets/Data/Defaults/X.json")
    platform::Folder directory = platform::Folder::Documents;
};

// The stored table; else the default's table, whose text then becomes the stored document; else
// nullptr ("false") with the warning "File NAME does not exist.". A stored document that exists
// but does not decode to a table is kept aside as NAME.corrupt (one warning) before anything
// replaces it. fileName must be a base name; anything else raises.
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
// save tries again.
[[nodiscard]] bool write(const platform::TableRef& table, std::string_view fileName = kDefaultFileName,
                         platform::Folder directory = platform::Folder::Documents);

}  // namespace vxlibrary::VXTableToFile
