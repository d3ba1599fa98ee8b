/*
 * Holds the settings document in memory and writes it back whole to one file. load() creates the
 * shared instance, hooks its save to suspend and exit, merges the configured defaults and
 * publishes it. Reads and writes go through get(), which fetches the file on first use, so they
 * all work on the same record.
 */
#include "vxlibrary/VXSettingsFile.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;

std::shared_ptr<VXSettingsFile> VXSettingsFile::load() {
    if (auto existing = global("VXSettingsFile").asObjectOf<VXSettingsFile>()) return existing;
    std::shared_ptr<VXSettingsFile> settings(new VXSettingsFile());
    std::weak_ptr<VXSettingsFile> weak = settings;
    // The instance owns this subscription, so the handler holds it weakly; otherwise the two could
    // keep each other alive.
    settings->systemEvents_ =
        Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            std::string type = (*e)["type"].stringOr("");
            if (type == platform::kApplicationSuspend || type == platform::kApplicationExit) {
                if (auto self = weak.lock()) self->save();
            }
            return false;
        });
    settings->init();
    publish("VXSettingsFile", settings);
    publish("VXSettings", settings);
    return settings;
}

std::shared_ptr<VXSettingsFile> VXSettingsFile::current() {
    return requireGlobalObject<VXSettingsFile>("VXSettingsFile");
}

const TableRef& VXSettingsFile::get() {
    if (!record_) {
        record_ = VXTableToFile::readObject(kFileName);
        // When no object can be read, an empty record takes its place, so record_ is set for every
        // caller and the file is not read again.
        if (!record_) record_ = Table::make();
    }
    return record_;
}

void VXSettingsFile::init() {
    get();
    Value defaults = global("configVXSettingsFile");
    if (!defaults.isTable()) {
        platform::warn("VXSettingsFile", "init", "configVXSettingsFile not found!");
        // Without defaults the record is still usable, but nothing is written at this point.
        return;
    }
    // A copy: a default record changed in place later must not change the configuration table.
    VXTable::insertDefaultKeys(record_, VXTable::copy(defaults.asTable()));
    save();
}

Value VXSettingsFile::read(std::string_view key) {
    return get()->get(Value(key));
}

void VXSettingsFile::write(std::string_view key, Value value, bool noSave) {
    get()->set(Value(key), std::move(value));
    // With noSave the change lives in memory until some later save, at the latest the one on
    // suspend or exit. This suits a run of writes that should cost one file write.
    if (!noSave) save();
}

bool VXSettingsFile::save() {
    return VXTableToFile::write(get(), kFileName);
}

}  // namespace vxlibrary
