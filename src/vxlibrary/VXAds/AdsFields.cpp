/*
 * Turns loosely typed advert fields into plain C++ values, so that a bad field costs a default and
 * a warning instead of an error. The readers let a missing record or field pass silently and send
 * a wrong type through wrongType. servedModule uses them to pick a manager's one network, and
 * initModule then starts it. Nothing is kept between calls.
 */
#include "vxlibrary/VXAds/AdsFields.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"

namespace vxlibrary::adsFields {

using platform::TableRef;
using platform::Value;

namespace {

void wrongType(const std::string& where, const char* key, const char* wanted) {
    platform::warn("VXAds", "init", where + " field '" + key + "' is not " + wanted + "; skipped");
}

}  // namespace

TableRef table(const TableRef& record, const char* key, const std::string& where) {
    if (!record) return nullptr;
    const Value v = (*record)[key];
    if (v.isNil()) return nullptr;
    if (!v.isTable()) {
        wrongType(where, key, "an object");
        return nullptr;
    }
    return v.asTable();
}

// No conversion is tried: an "enabled" holding the text "true" is warned about and gives the
// fallback.
bool boolean(const TableRef& record, const char* key, bool fallback, const std::string& where) {
    if (!record) return fallback;
    const Value v = (*record)[key];
    if (v.isNil()) return fallback;
    if (!v.isBool()) {
        wrongType(where, key, "true or false");
        return fallback;
    }
    return v.asBool();
}

bool hasNumber(const TableRef& record, const char* key, const std::string& where) {
    if (!record) return false;
    const Value v = (*record)[key];
    if (v.isNil()) return false;
    // An infinity or NaN counts as a number by type, but would spoil the weights and periods
    // worked out from it.
    if (!v.isNumber() || !std::isfinite(v.asNumber())) {
        wrongType(where, key, "a finite number");
        return false;
    }
    return true;
}

// With a fallback of 1, a weight given as the text "2" yields 1, after the warning from hasNumber.
double number(const TableRef& record, const char* key, double fallback, const std::string& where) {
    return hasNumber(record, key, where) ? (*record)[key].asNumber() : fallback;
}

// Absent, wrongly typed and truly empty all come back as "", so a caller cannot tell them apart.
std::string text(const TableRef& record, const char* key, const std::string& where) {
    if (!record) return "";
    const Value v = (*record)[key];
    if (v.isNil()) return "";
    if (!v.isString()) {
        wrongType(where, key, "a text");
        return "";
    }
    return v.asString();
}

std::vector<std::string> texts(const TableRef& record, const char* key, const std::string& where,
                               bool* absent) {
    std::vector<std::string> out;
    const Value v = record ? (*record)[key] : Value();
    TableRef list = v.tableOr();
    // An empty list still counts as present: absent is then false and the result empty.
    if (absent) *absent = !list;
    if (!list) {
        if (!v.isNil()) wrongType(where, key, "a list");
        return out;
    }
    for (const Value& item : list->listPart()) {
        if (item.isString()) {
            out.push_back(item.asString());
        } else {
            wrongType(where, key, "a list of texts (an entry)");
        }
    }
    return out;
}

std::shared_ptr<VXAdNetworkModule> servedModule(const TableRef& entry, const char* served,
                                                const char* manager) {
    if (!entry) return nullptr;
    const std::string name = text(entry, "name", "network entry");
    // The name is compared first, so another network's entry is dropped without its "enabled"
    // being read. A missing "enabled" means off.
    if (name != served || !boolean(entry, "enabled", false, "network '" + name + "'")) return nullptr;
    auto module = networkModule(name);
    if (!module)
        platform::warn(manager, "addNetwork", "no module for the network '" + name + "' in this build");
    return module;
}

bool initModule(VXAdNetworkModule& module, const TableRef& params, const char* manager,
                VXAdNetworkModule::Callback onClicked, VXAdNetworkModule::Callback onClosed) {
    try {
        // The callbacks are moved into the call, so they are used up even when init throws.
        module.init(params, std::move(onClicked), std::move(onClosed));
        return true;
    } catch (const std::exception& e) {
        platform::warn(manager, "addNetwork", "network '" + module.networkName() + "' skipped: " + e.what());
        return false;
    }
}

}  // namespace vxlibrary::adsFields
