#include "vxlibrary/VXDB.hpp"

#include <algorithm>
#include <cctype>

#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/ClassModel.hpp"

namespace vxlibrary::VXDB {

using platform::Value;

std::filesystem::path path() {
    return platform::Runtime::current().files().folder(platform::Folder::Documents) / fileName;
}

bool copyDefaultDB(platform::Folder sourceDirectory, std::string_view sourceFileName) {
    auto& files = platform::Runtime::current().files();
    auto source = files.pathFor(sourceFileName, sourceDirectory);
    if (!source || !platform::Files::exists(*source)) return false;
    return platform::Files::copy(*source, path());
}

void load() {
    auto& model = ClassModel::current();
    model.defineType("serializable", [](const Value& v) { return v.isTable(); });
    // Text that is no JSON stays text and then fails the type check, naming the attribute.
    model.registerConversion("serializable", Value::Type::String, [](const Value& v) {
        auto decoded = platform::json::decode(v.asString());
        return decoded.ok() ? decoded.value : v;
    });
    model.defineType("bool", [](const Value& v) { return v.isBool(); });
    model.registerConversion("bool", Value::Type::String, [](const Value& v) {
        std::string s = v.asString();
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return Value(s == "true");
    });
}

}  // namespace vxlibrary::VXDB
