/*
 * Appends each event to a file as one line of JSON. logEvent builds a record of time and name,
 * then adds a copy of the parameters that writable has made fit for JSON. When the append fails
 * the event is dropped with a warning and not retried.
 */
#include "platform/services/Analytics.hpp"

#include <cmath>

#include "platform/Clock.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"

namespace platform::services {

namespace {

// A copy that JSON can hold: functions and objects become their kind of value, cycles and deep nests stop.
Value writable(const Value& v, int depth) {
    switch (v.type()) {
        case Value::Type::Function:
        case Value::Type::Object:
            return Value(std::string(v.typeName()));
        case Value::Type::Number:
            // JSON has no NaN or infinity, so these are written as text.
            return std::isfinite(v.asNumber()) ? v : Value(v.toString());
        case Value::Type::Table: {
            // The parameter table is depth 0, so a table that holds itself is copied 17 times
            // (depths 0 to 16) before the text "table" ends the chain.
            if (depth > 16) return Value("table");
            auto out = Table::make();
            v.asTable()->forEach(
                [&](const Value& key, const Value& value) { out->set(key, writable(value, depth + 1)); });
            return Value(out);
        }
        default:
            return v;
    }
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path documentsFolder, const Clock& clock)
    : file_(std::move(documentsFolder) / kAnalyticsFile), clock_(clock) {}

void DesktopAnalytics::logEvent(const std::string& name, const TableRef& params) {
    auto line = Table::record({{"time", clock_.wallSeconds()}, {"event", name}});
    if (params) line->set("params", writable(Value(params), 0));
    if (!Files::append(file_, json::encode(Value(line)) + "\n"))
        warn("Analytics", "logEvent", "the analytics file cannot be written");
}

}  // namespace platform::services
