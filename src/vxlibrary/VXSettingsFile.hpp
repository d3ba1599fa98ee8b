#pragma once

// The shared settings document "VXSettingsFile.json": setting name to value, held in memory from
// first use to the end of the run and saved whole. read() gives the stored value itself, so a
// record read and changed in place is saved with the next save. Saved at load (after the defaults
// of configVXSettingsFile are filled in), on every saving write, and on every suspend and exit.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class VXSettingsFile : public platform::Object {
  public:
    static constexpr const char* kFileName = "VXSettingsFile.json";

    // Creates the instance (once), registers its save on suspend and exit, runs init() and
    // publishes it as VXSettingsFile and VXSettings. A second call gives the published instance.
    static std::shared_ptr<VXSettingsFile> load();
    // The published instance; raises when it is not loaded.
    static std::shared_ptr<VXSettingsFile> current();

    std::string typeName() const override { return "VXSettingsFile"; }

    // Loads the record, fills in configVXSettingsFile without overwriting, and saves.
    void init();
    // The stored value (tables by reference), or nil.
    platform::Value read(std::string_view key);
    // Stores value under key (nil removes it); saves the whole document unless noSave.
    void write(std::string_view key, platform::Value value, bool noSave = false);
    // Writes the whole record; false when the file could not be written (the old file stays).
    bool save();
    // The whole record, loaded on first use.
    const platform::TableRef& get();

  private:
    VXSettingsFile() = default;
    platform::TableRef record_;
    platform::Subscription systemEvents_;
};

}  // namespace vxlibrary
