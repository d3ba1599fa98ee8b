/*
 * Loads the controller's table, hands out its records by reference and writes it back on request;
 * read must run before record, which uses the table without a null check.
 */
#include "Care/CareDocument.hpp"

#include <string>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Care {

using platform::Table;
using platform::TableRef;

void CareDocument::read() {
    data_ = vxlibrary::VXTableToFile::read(
        kApplicationDataFile, platform::Folder::Documents,
        vxlibrary::VXTableToFile::DefaultDocument{kApplicationDataDefault, platform::Folder::Resource});
    if (!data_) data_ = Table::make();
    if (!(*data_)["actions"].isTable()) data_->set("actions", Table::make());
}

TableRef CareDocument::record(const char* key) {
    TableRef r = (*data_)[key].tableOr();
    if (!r) {
        r = Table::make();
        // Stored before it is returned, so what the caller sets on a new record goes out with the
        // next save.
        data_->set(key, r);
    }
    return r;
}

void CareDocument::save() const {
    if (!data_) return;
    if (!vxlibrary::VXTableToFile::write(data_, kApplicationDataFile))
        platform::warn("Application", "save", std::string("could not write ") + kApplicationDataFile);
}

}  // namespace Care
