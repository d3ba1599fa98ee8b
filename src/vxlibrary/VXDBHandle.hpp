#pragma once

// The database handle `db` that VXSettingsDB and VXAlert work on. It is a file of its own in the
// documents folder, never "data.db": a data version replaces that file whole and would wipe the
// player's settings and the alert counts. open() opens it and publishes it as `db`; it is closed
// at exit (or by close()).

#include <memory>
#include <string_view>

#include "platform/Database.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class VXDBHandle : public platform::Object {
  public:
    static constexpr const char* kFileName = "VXLibrarySettings.db";

    // Opens the file (creating it) and publishes the handle as `db`; a second call gives the
    // published handle. Throws platform::DatabaseError when the file cannot be opened.
    static std::shared_ptr<VXDBHandle> open();
    // The published handle; raises when no handle is published.
    static std::shared_ptr<VXDBHandle> current();
    // Closes the connection and removes the global `db`.
    static void close();

    std::string typeName() const override { return "VXDBHandle"; }
    const std::shared_ptr<platform::Database>& database() const { return database_; }

    // Runs one statement of the code's own text with bound parameters; a refusal of the database
    // warns in the name of the module and operation and gives false.
    bool run(std::string_view module, std::string_view operation, std::string_view sql,
             const platform::Values& params = {});
    // The first row of a query, or nil when there is none; a refusal warns and gives nil.
    platform::Value firstRow(std::string_view module, std::string_view operation, std::string_view sql,
                             const platform::Values& params = {});

  private:
    VXDBHandle() = default;
    std::shared_ptr<platform::Database> database_;
    platform::Subscription exitListener_;
};

}  // namespace vxlibrary
