/*
 * Resolves the shipped and the working database paths and copies the first over the second, for
 * C++ callers and, through module(), for callers of the table's function.
 */
#include "assets/CopyProductDB.hpp"

#include "platform/Files.hpp"
#include "platform/Runtime.hpp"

namespace assets::CopyProductDB {

using platform::Files;
using platform::Folder;

bool copyDB() {
    auto& files = platform::Runtime::current().files();
    auto from = files.pathFor(kShippedDatabase, Folder::Resource);
    auto to = files.pathFor(kWorkingDatabase, Folder::Documents);
    // An unresolved path gives false before either one is dereferenced.
    return from && to && Files::copy(*from, *to);
}

platform::TableRef module() {
    return platform::Table::record(
        {{"copyDB", platform::makeFunction([](const platform::Values&) { return copyDB(); })}});
}

}  // namespace assets::CopyProductDB
