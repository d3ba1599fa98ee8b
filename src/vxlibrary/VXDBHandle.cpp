/*
 * Keeps one database connection shared through the global `db` and turns the database's refusals
 * into warnings and plain results for the modules that query it. The global decides whether a
 * handle exists: opening reuses what it holds, and closing shuts the connection before clearing
 * it.
 */
#include "vxlibrary/VXDBHandle.hpp"

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::TableRef;
using platform::Value;

std::shared_ptr<VXDBHandle> VXDBHandle::open() {
    if (auto existing = global("db").asObjectOf<VXDBHandle>()) return existing;
    auto& rt = Runtime::current();
    std::shared_ptr<VXDBHandle> handle(new VXDBHandle());
    handle->database_ = platform::Database::open(rt.files().folder(platform::Folder::Documents) / kFileName);
    // The handle owns this subscription, so the listener holds the handle weakly and does not keep
    // it alive.
    std::weak_ptr<VXDBHandle> weak = handle;
    handle->exitListener_ = rt.events().addEventListener("system", [weak](const TableRef& e) {
        if ((*e)["type"].stringOr("") == platform::kApplicationExit) {
            if (auto self = weak.lock()) self->database_->close();
        }
        return false;
    });
    // Published last, so a database that fails to open leaves no handle in `db`.
    publish("db", handle);
    return handle;
}

std::shared_ptr<VXDBHandle> VXDBHandle::current() {
    return requireGlobalObject<VXDBHandle>("db");
}

void VXDBHandle::close() {
    if (auto handle = global("db").asObjectOf<VXDBHandle>()) {
        handle->database_->close();
        handle->exitListener_ = {};
    }
    publish("db", Value());
}

bool VXDBHandle::run(std::string_view module, std::string_view operation, std::string_view sql,
                     const platform::Values& params) {
    try {
        database_->run(sql, params);
        return true;
    } catch (const platform::DatabaseError& e) {
        platform::warn(module, operation, e.what());
        return false;
    }
}

Value VXDBHandle::firstRow(std::string_view module, std::string_view operation, std::string_view sql,
                           const platform::Values& params) {
    try {
        auto statement = database_->prepare(sql, params);
        if (statement.step()) return Value(statement.row());
    } catch (const platform::DatabaseError& e) {
        platform::warn(module, operation, e.what());
    }
    // No row and a refused query both end here; only the warning tells them apart.
    return Value();
}

}  // namespace vxlibrary
