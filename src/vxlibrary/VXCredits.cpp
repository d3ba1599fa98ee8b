/*
 * Holds named credit balances in one wallet table, read from a file on first use and written back
 * by saveCredits. Loading the module drops unusable balances, fills absent ones from the global
 * configVXCredits and then publishes the object. Later reads and changes work on the table in
 * memory; changes made with noSave reach the file at the next save, at the latest when the
 * application is suspended or exits normally.
 */
#include "vxlibrary/VXCredits.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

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

namespace {

// A stored balance: a number the game counts with, or a text that reads wholly as one.
std::optional<double> balanceOf(const Value& v) {
    // The limit holds for both signs, and NaN fails the comparison, so it is refused as well.
    auto counted = [](double d) { return std::fabs(d) <= VXTableToFile::kLargestStoredNumber; };
    if (v.isNumber()) return counted(v.asNumber()) ? std::optional(v.asNumber()) : std::nullopt;
    if (!v.isString()) return std::nullopt;
    const std::string& s = v.asString();
    double out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12" gives 12, while "12a" stops before the end and an empty
    // text fails to parse.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !counted(out)) return std::nullopt;
    return out;
}

// Balances that are no number are dropped (so the defaults fill them), with one warning naming them.
void dropUnusableBalances(const TableRef& wallet) {
    // Names are collected first and removed afterwards, so the table is not changed while forEach
    // walks it.
    std::vector<Value> bad;
    wallet->forEach([&](const Value& name, const Value& balance) {
        if (!name.isString() || !balanceOf(balance)) bad.push_back(name);
    });
    if (bad.empty()) return;
    std::string names;
    for (const auto& name : bad) {
        names += (names.empty() ? "" : ", ") + name.toString();
        // Setting nil removes the name, which lets init treat it as absent and insert the default.
        wallet->set(name, Value());
    }
    platform::warn("VXCredits", "init",
                   std::string(VXCredits::kFileName) + ": the balances of " + names +
                       " are not numbers and take their defaults");
}

}  // namespace

std::shared_ptr<VXCredits> VXCredits::load() {
    if (auto existing = global("VXCredits").asObjectOf<VXCredits>()) return existing;
    std::shared_ptr<VXCredits> credits(new VXCredits());
    // The listener must not keep the credits alive, so it holds them weakly and does nothing once
    // they are gone.
    std::weak_ptr<VXCredits> weak = credits;
    credits->systemEvents_ =
        Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            std::string type = (*e)["type"].stringOr("");
            if (type == platform::kApplicationSuspend || type == platform::kApplicationExit) {
                if (auto self = weak.lock()) self->saveCredits();
            }
            return false;
        });
    // Runs before publishing, so code that finds the global sees a wallet with its defaults filled
    // in.
    credits->init();
    publish("VXCredits", credits);
    return credits;
}

std::shared_ptr<VXCredits> VXCredits::current() {
    return requireGlobalObject<VXCredits>("VXCredits");
}

const TableRef& VXCredits::wallet() {
    // The file is read only while there is no wallet; after that the table in memory is what
    // counts.
    if (!wallet_) {
        wallet_ = VXTableToFile::readObject(kFileName);
        if (wallet_)
            dropUnusableBalances(wallet_);
        else
            wallet_ = Table::make();
    }
    return wallet_;
}

void VXCredits::init() {
    // Called for its effect: wallet_ is used directly below and must exist by then.
    wallet();
    Value defaults = global("configVXCredits");
    if (!defaults.isTable()) {
        platform::warn("VXCredits", "init", "configVXCredits not found!");
        return;
    }
    // Only absent names take their default: a player who spent every coin gets none back.
    VXTable::insertDefaultKeys(wallet_, defaults.asTable());
    saveCredits();
}

double VXCredits::getCredits(std::string_view name) {
    // An absent or unusable balance reads as 0 here, whereas changeBy and changeAll raise an error
    // for an unusable one.
    return balanceOf(wallet()->get(Value(name))).value_or(0);
}

void VXCredits::setCredits(std::string_view name, double value, bool noSave) {
    wallet()->set(Value(name), value);
    if (!noSave) saveCredits();
}

double VXCredits::changeBy(std::string_view name, double amount, bool noSave, const char* operation) {
    Value stored = wallet()->get(Value(name));
    // An absent name starts from 0. A balance stored as the text "50" plus 5 is written back as
    // the number 55.
    std::optional<double> balance = stored.isNil() ? 0.0 : balanceOf(stored);
    if (!balance) platform::raise("VXCredits", operation, "credits currentValue not found");
    double updated = *balance + amount;
    setCredits(name, updated, noSave);
    return updated;
}

double VXCredits::addCredits(std::string_view name, double amount, bool noSave) {
    return changeBy(name, amount, noSave, "addCredits");
}

double VXCredits::removeCredits(std::string_view name, double amount, bool noSave) {
    return changeBy(name, -amount, noSave, "removeCredits");
}

// Every balance is worked out before the first write, so an error on a later name leaves the
// wallet as it was.
bool VXCredits::changeAll(const std::vector<Change>& changes) {
    // Worked out on a copy of the touched balances, so a name that appears twice adds up.
    std::vector<std::pair<std::string, double>> updated;
    for (const auto& change : changes) {
        auto it = std::find_if(updated.begin(), updated.end(),
                               [&](const auto& entry) { return entry.first == change.name; });
        if (it == updated.end()) {
            Value stored = wallet()->get(Value(change.name));
            std::optional<double> balance = stored.isNil() ? 0.0 : balanceOf(stored);
            if (!balance) platform::raise("VXCredits", "changeAll", "credits currentValue not found");
            updated.emplace_back(change.name, *balance);
            // Adding to the vector may move its entries, so the iterator is taken again.
            it = updated.end() - 1;
        }
        // With 100 coins, changes of -30 and +10 to the same name give 70, then 80, and only 80 is
        // stored.
        it->second += change.amount;
    }
    // The single save after this loop puts all the changes into the file together.
    for (const auto& [name, balance] : updated) wallet()->set(Value(name), balance);
    return saveCredits();
}

bool VXCredits::saveCredits() {
    return VXTableToFile::write(wallet(), kFileName);
}

}  // namespace vxlibrary
