#pragma once

// What the manifest readers share: where a complaint is about, and the checks of keys, whole numbers
// and parameter records. Private to tools/art.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "art/Manifest.hpp"

namespace art::reading {

using Json = nlohmann::ordered_json;

// The file, and the sheet (or entry) and frame when known; fail throws ManifestError naming them.
struct Where {
    std::string file;
    std::string sheet;
    std::string frame;
    [[noreturn]] void fail(const std::string& what) const;
};

void onlyKeys(const Json& j, std::initializer_list<const char*> allowed, const Where& w);
int whole(const Json& j, const std::string& what, const Where& w, int lo = 0, int hi = 100000);
Params paramsOf(const Json& j, const Where& w);

}  // namespace art::reading
