/*
 * Prints leveled values to the console and appends those that are no tables to a file, if the
 * debug flag was on at load. info, warning, error and log just choose a level name; customPrint
 * checks the switch and does the output. load also publishes the level names and a global print
 * function that reaches the logger through a weak pointer.
 */
#include "vxlibrary/VXLogger.hpp"

#include <string>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Value;
using platform::Values;

namespace {

bool debugOn() {
    Value config = global("configVX");
    return config.isTable() && config.asTable()->get("debug").truthy();
}

}  // namespace

std::shared_ptr<VXLogger> VXLogger::load() {
    if (auto loaded = global(kGlobal).asObjectOf<VXLogger>()) return loaded;
    auto logger = std::make_shared<VXLogger>();
    // The console needs no switch to unbuffered: the log sink flushes every line.
    logger->enabled_ = debugOn();
    publish("kLoggerInfo", kLoggerInfo);
    publish("kLoggerWarning", kLoggerWarning);
    publish("kLoggerError", kLoggerError);
    publish("kLoggerCritical", kLoggerCritical);
    publish("kLoggerDebug", kLoggerDebug);
    std::weak_ptr<VXLogger> weak = logger;
    // The function does nothing once the logger is gone. A first argument that is no text gives an
    // empty level name, so lines start with ":1: ".
    publish("customPrint", platform::makeFunction([weak](const Values& args) {
                auto self = weak.lock();
                if (!self || args.empty()) return;
                self->customPrint(args[0].isString() ? std::string_view(args[0].asString()) : "",
                                  Values(args.begin() + 1, args.end()));
            }));
    publish(kGlobal, logger);
    return logger;
}

std::shared_ptr<VXLogger> VXLogger::current() {
    return requireGlobalObject<VXLogger>(kGlobal);
}

void VXLogger::info(const Values& values) {
    customPrint("INFO", values);
}

void VXLogger::warning(const Values& values) {
    customPrint("WARNING", values);
}

void VXLogger::error(const Values& values) {
    customPrint("ERROR", values);
}

void VXLogger::log(const Values& arguments) {
    if (arguments.empty()) return;
    const Value& level = arguments[0];
    Values rest(arguments.begin() + 1, arguments.end());
    // kLoggerDebug has the same text as kLoggerInfo, so debug messages match here and need no
    // branch.
    if (level == Value(kLoggerInfo)) return info(rest);
    if (level == Value(kLoggerWarning)) return warning(rest);
    if (level == Value(kLoggerError)) return error(rest);
    if (level == Value(kLoggerCritical)) return customPrint("CRITICAL", rest);
    info({level});
}

void VXLogger::customPrint(std::string_view levelName, const Values& values) {
    if (!enabled_) return;
    platform::log::print("");
    const auto file = platform::Runtime::current().files().folder(platform::Folder::Documents) / kLogFile;
    // Tables use up a number too: "a", a table, "b" at INFO are numbered 1, 2 and 3 on the
    // console, while the file receives just the lines a and b, without prefixes.
    int n = 0;
    for (const auto& value : values) {
        if (value.isNil()) break;
        std::string prefix = std::string(levelName) + ":" + std::to_string(++n) + ": ";
        if (value.isTable()) {
            platform::log::print(prefix);
            VXUtil::printTable(value);
            continue;
        }
        platform::log::print(prefix + value.toString());
        // A failed write gives a warning and the loop goes on with the next value.
        if (!platform::Files::append(file, value.toString() + "\n"))
            platform::warn("VXLogger", "customPrint", "log.txt cannot be written");
    }
}

}  // namespace vxlibrary
