#pragma once

// Named settings kept as text in the table `settings` of the database `db` (see VXDBHandle), with
// defaults from the configuration list configVXSettings (entries {key, defaultValue}). Settings
// exist only through that list: saving a name without a row stores nothing. A statement the
// database refuses warns through the log sink.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXDBHandle;

class VXSettingsDB : public platform::Object {
  public:
    // Loads VXDB, runs init() on the published `db` and publishes the module as VXSettingsDB; a
    // second call gives the published module. Raises when `db` is not published.
    static std::shared_ptr<VXSettingsDB> load();

    std::string typeName() const override { return "VXSettingsDB"; }

    // Creates the table when absent and inserts each default of configVXSettings whose name has
    // no row yet; rows present keep their values.
    void init();
    // Sets the text of an existing row (numbers in their plain text form: 0, 73.2).
    void save(std::string_view name, const platform::Value& value);
    // The setting's text, or nothing (with the message of an unknown name).
    std::optional<std::string> load(std::string_view name);

  private:
    explicit VXSettingsDB(std::shared_ptr<VXDBHandle> db) : db_(std::move(db)) {}
    std::shared_ptr<VXDBHandle> db_;
};

}  // namespace vxlibrary
