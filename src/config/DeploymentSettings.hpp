#pragma once

// The addresses, ids and keys of a deployment (store identifiers, service keys, remote addresses).
// None is built in: each is empty unless the optional "zuu.conf" in the documents folder (a JSON
// object from setting name to text) or the environment gives it; the environment wins. Values
// are never printed, not even in a complaint about the file.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace config {

struct DeploymentSetting {
    const char* name;         // the key in zuu.conf
    const char* environment;  // the environment variable
};

class DeploymentSettings {
  public:
    static const std::vector<DeploymentSetting>& known();

    // Reads zuu.conf in folder (absent is fine) and the environment. A file that is not a JSON
    // object, a value that is not a text and an unknown name are warned about and skipped.
    static DeploymentSettings read(const std::filesystem::path& documentsFolder);
    // The file's part alone: the settings the text of a zuu.conf gives, with the same warnings.
    static DeploymentSettings parse(std::string_view text);

    // The setting's value, or "" when unset.
    std::string get(std::string_view name) const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace config
