/*
 * Holds the checks shared by the manifest readers. Each takes a JSON value and a Where, and the
 * first mismatch throws a ManifestError through Where::fail, so callers need no error returns.
 */
#include "art/ManifestReading.hpp"

#include <cstdint>
#include <vector>

namespace art::reading {

void Where::fail(const std::string& what) const {
    std::string s = file;
    // Empty parts are left out, giving for example "a.json: Title: size is out of range" when no
    // frame is set.
    if (!sheet.empty()) s += ": " + sheet;
    if (!frame.empty()) s += ": frame " + frame;
    throw ManifestError(s + ": " + what);
}

void onlyKeys(const Json& j, std::initializer_list<const char*> allowed, const Where& w) {
    // The value must be an object, since key() throws on the iterators of other types; callers
    // test that first.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) w.fail("unknown key \"" + it.key() + "\"");
    }
}

int whole(const Json& j, const std::string& what, const Where& w, int lo, int hi) {
    if (!j.is_number_integer()) w.fail(what + " is not a whole number");
    // Read as 64 bits so that 5000000000 fails the range test instead of being cut to fit an int.
    // Both bounds are inclusive.
    auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) w.fail(what + " is out of range");
    return static_cast<int>(v);
}

Params paramsOf(const Json& j, const Where& w) {
    if (!j.is_object()) w.fail("params is not a record");
    Params p;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        // Whole numbers and fractions alike are stored as double.
        if (v.is_number()) {
            p.set(it.key(), v.get<double>());
        } else if (v.is_string()) {
            p.set(it.key(), v.get<std::string>());
        } else if (v.is_boolean()) {
            p.set(it.key(), v.get<bool>());
        } else if (v.is_array()) {
            std::vector<double> list;
            // An empty list is accepted and stored, so has() is true for it although numbers()
            // gives the same result as for an absent key.
            for (const auto& e : v) {
                if (!e.is_number()) w.fail("parameter " + it.key() + " mixes numbers with other values");
                list.push_back(e.get<double>());
            }
            p.set(it.key(), std::move(list));
        } else {
            // Reached by null and by nested records.
            w.fail("parameter " + it.key() + " is neither a number, a text, a flag nor a list of numbers");
        }
    }
    return p;
}

}  // namespace art::reading
