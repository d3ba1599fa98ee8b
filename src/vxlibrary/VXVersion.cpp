#include "vxlibrary/VXVersion.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace vxlibrary::VXVersion {

using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kModule = "VXVersion";

std::string numberText(double n) {
    return Value(n).toString();
}

// The module's record of operations, through the game's module loader.
TableRef loadModule(const Value& path, const char* operation) {
    if (!path.isString())
        platform::raise(kModule, operation, std::string("module path expected, got ") + path.typeName());
    Value module;
    try {
        module = require(path.asString());
    } catch (const platform::LibraryError&) {
        // Before the redirecting loader is installed a missing module raises; the step reports it below.
    }
    if (!module.isTable())
        platform::raise(kModule, operation, "module \"" + path.asString() + "\" not found!");
    return module.asTable();
}

Value firstResult(const Values& results) {
    return results.empty() ? Value() : results[0];
}

// Runs one initial set-up step; nil when the step names no operation (skipped without a word).
Value runInitialStep(const Value& step) {
    if (step.isFunction()) return firstResult((*step.asFunction())({}));
    if (!step.isTable())
        platform::raise(kModule, "init", std::string("step expected, got ") + step.typeName());
    auto module = loadModule((*step.asTable())["module"], "init");
    Value op = module->get((*step.asTable())["init"]);
    if (!op.isFunction()) return Value();
    return firstResult((*op.asFunction())({}));
}

Value fixtureFor(const TableRef& fixtures, double version) {
    if (!fixtures) return Value();
    Value step = fixtures->get(Value(version));
    // A configuration read from JSON has its number keys as texts.
    if (step.isNil()) step = fixtures->get(Value(numberText(version)));
    return step;
}

// A stored version the steps can count from: a whole number from 0 (the migrations add 1 at a time,
// so a fraction, a huge or a negative number would never reach the target).
bool usableVersion(const Value& v) {
    return v.isNumber() && std::isfinite(v.asNumber()) && v.asNumber() == std::floor(v.asNumber()) &&
           v.asNumber() >= 0 && v.asNumber() <= 9007199254740992.0;
}

TableRef configuration() {
    Value config = global("configVXVersion");
    return config.isTable() ? config.asTable() : nullptr;
}

}  // namespace

void load() {
    publish("kVXVersionNumber", kVXVersionNumber);
}

Value getVersion() {
    return VXSettingsFile::current()->read(kVXVersionNumber);
}

void setVersion(const Value& version) {
    if (!version.isNumber())
        platform::raise(kModule, "setVersion",
                        std::string("expected number on version (got ") + version.typeName() + "instead)!");
    auto settings = VXSettingsFile::current();
    settings->write(kVXVersionNumber, version);
    settings->save();
}

void init() {
    auto config = configuration();
    if (!config) platform::raise(kModule, "init", "configVXVersion not found!");
    Value target = (*config)["version"];
    Value stored = getVersion();
    if (!stored.isNil() && !usableVersion(stored)) {
        // Read as a first start: the set-up steps (a fresh catalogue) are safe to run again.
        const std::string what =
            stored.isNumber() ? numberText(stored.asNumber()) : std::string("a ") + stored.typeName();
        platform::warn(kModule, "init",
                       "stored version (" + what + ") is not a version number; set-up runs again");
        VXSettingsFile::current()->write(kVXVersionNumber, Value(), true);
        stored = Value();
    }
    if (!stored.isNil()) {
        if (!target.isNumber())
            platform::raise(kModule, "init", std::string("version expected, got ") + target.typeName());
        forwardToVersion(target.asNumber());
        return;
    }
    if (auto steps = (*config)["initialSetup"].tableOr()) {
        for (std::size_t i = 1; i <= steps->length(); ++i) {
            Value result = runInitialStep(steps->at(static_cast<std::int64_t>(i)));
            // A step that says it failed (a product database that was not copied) must run again.
            if (result.isBool() && !result.asBool()) {
                platform::warn(kModule, "init",
                               "failed when running initial setup step #" + std::to_string(i) + "!");
                return;
            }
        }
    }
    setVersion(target);
}

void forwardToVersion(double target) {
    Value stored = getVersion();
    if (!stored.isNumber())
        platform::raise(
            kModule, "forwardToVersion",
            std::string("stored version is not a number (got ") + stored.typeName() + " instead)!");
    double current = stored.asNumber();
    if (target < current) {
        platform::warn(kModule, "forwardToVersion", "update version is older that current version!");
        return;
    }
    auto config = configuration();
    TableRef fixtures = config ? (*config)["fixtures"].tableOr() : nullptr;
    while (current < target) {
        Value step = fixtureFor(fixtures, current + 1);
        bool done = step.isNil() || loadFixture(step).truthy();
        if (!done) {
            platform::warn(kModule, "forwardToVersion",
                           "failed when running fixture #" + numberText(current + 1) +
                               "! (current version: " + numberText(current) + ")");
            return;
        }
        current += 1;
        setVersion(current);  // at once: an interrupted migration resumes from here
    }
}

Value loadFixture(const Value& step) {
    if (step.isFunction()) return firstResult((*step.asFunction())({}));
    if (!step.isTable())
        platform::raise(kModule, "loadFixture", std::string("fixture expected, got ") + step.typeName());
    auto module = loadModule((*step.asTable())["module"], "loadFixture");
    Value name = (*step.asTable())["load"];
    Value op = module->get(name);
    if (!op.isFunction())
        platform::raise(kModule, "loadFixture", "load method " + name.toString() + " not found!");
    return firstResult((*op.asFunction())({}));
}

}  // namespace vxlibrary::VXVersion
