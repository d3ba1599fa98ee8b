#pragma once

// Reading the advert document, which comes from outside: a field of the wrong type is skipped
// (the default stands) with a warning naming where it was, and a number must be finite.
// Only the advert managers include this.

#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary::adsFields {

// The field as a table, or null (absent, or not a table: warned).
platform::TableRef table(const platform::TableRef& record, const char* key, const std::string& where);
bool boolean(const platform::TableRef& record, const char* key, bool fallback, const std::string& where);
// A finite number, else the fallback (warned unless absent).
double number(const platform::TableRef& record, const char* key, double fallback, const std::string& where);
// Whether the field holds a finite number (a present field that does not is warned).
bool hasNumber(const platform::TableRef& record, const char* key, const std::string& where);
std::string text(const platform::TableRef& record, const char* key, const std::string& where);
// A list of texts; entries that are not texts are skipped (warned). absent: set when the field is
// absent or not a list.
std::vector<std::string> texts(const platform::TableRef& record, const char* key, const std::string& where,
                               bool* absent = nullptr);

// The entry's module when it is enabled and names the one network the manager serves, else null
// (silently; a module this build lacks is warned).
std::shared_ptr<VXAdNetworkModule> servedModule(const platform::TableRef& entry, const char* served,
                                                const char* manager);

// Calls the module's init; a network whose parameters it refuses is warned about and skipped (false).
bool initModule(VXAdNetworkModule& module, const platform::TableRef& params, const char* manager,
                VXAdNetworkModule::Callback onClicked = {}, VXAdNetworkModule::Callback onClosed = {});

}  // namespace vxlibrary::adsFields
