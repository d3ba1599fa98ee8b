#include "platform/Json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace platform::json {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kMaxExactInteger = 9007199254740992.0;

Value fromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return {};
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(static_cast<double>(j.get<std::int64_t>()));
        case Json::value_t::number_unsigned:
            return Value(static_cast<double>(j.get<std::uint64_t>()));
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            auto t = Table::make();
            std::int64_t i = 0;
            for (const auto& e : j) t->set(Value(++i), fromJson(e));
            return Value(t);
        }
        case Json::value_t::object: {
            auto t = Table::make();
            for (auto it = j.begin(); it != j.end(); ++it) t->set(Value(it.key()), fromJson(it.value()));
            return Value(t);
        }
        case Json::value_t::binary:
            return {};
    }
    return {};
}

Json toJson(const Value& v, std::unordered_set<const Table*>& open) {
    switch (v.type()) {
        case Value::Type::Nil:
            return nullptr;
        case Value::Type::Boolean:
            return v.asBool();
        case Value::Type::Number: {
            double d = v.asNumber();
            if (!std::isfinite(d)) throw JsonError("cannot encode a number that is not finite");
            if (std::floor(d) == d && std::fabs(d) <= kMaxExactInteger) return static_cast<std::int64_t>(d);
            return d;
        }
        case Value::Type::String:
            return v.asString();
        case Value::Type::Table: {
            const Table* t = v.asTable().get();
            if (!open.insert(t).second) throw JsonError("cannot encode a table that contains itself");
            Json out;
            if (t->isPureList()) {
                out = Json::array();
                for (const auto& e : t->listPart()) out.push_back(toJson(e, open));
            } else {
                out = Json::object();
                t->forEach([&](const Value& key, const Value& value) {
                    if (!key.isString() && !key.isNumber())
                        throw JsonError(std::string("cannot encode a key of type ") + key.typeName());
                    out[key.toString()] = toJson(value, open);
                });
            }
            open.erase(t);
            return out;
        }
        case Value::Type::Function:
            throw JsonError("cannot encode a function");
        case Value::Type::Object:
            throw JsonError("cannot encode an object");
    }
    return nullptr;
}

}  // namespace

DecodeResult decode(std::string_view text) {
    try {
        return {fromJson(Json::parse(text.begin(), text.end())), {}};
    } catch (const Json::parse_error& e) {
        return {{}, e.what()};
    }
}

std::string encode(const Value& value, bool pretty) {
    std::unordered_set<const Table*> open;
    Json j = toJson(value, open);
    try {
        return pretty ? j.dump(2) : j.dump();
    } catch (const Json::type_error& e) {  // invalid UTF-8 in a text
        throw JsonError(e.what());
    }
}

}  // namespace platform::json
