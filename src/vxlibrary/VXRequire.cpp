/*
 * Replaces the runtime's module load with one that can send a request to another path and fall
 * back through several candidates. load() installs the loader; from then on a request goes through
 * the cache, is split by splitPath, may be redirected, and resolve() tries the candidates in turn.
 * The cache and forget() work on the path that really gave the module, since that is the name the
 * registry knows it by.
 */
#include "vxlibrary/VXRequire.hpp"

#include <map>
#include <memory>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::ModuleRegistry;
using platform::Runtime;
using platform::Table;
using platform::Value;
using platform::Values;

namespace VXRequire {

namespace {

std::string joined(const PathParts& p) {
    return p.prefix + p.name + (p.suffix ? "-" + *p.suffix : "");
}

// The load cache keeps the path of the module each request gave, not the module: the registry
// alone keeps modules alive, and a dropped one is simply looked up afresh.
class RedirectingLoader : public platform::ModuleLoader {
  public:
    Value load(std::string_view path) override {
        auto& registry = Runtime::current().modules();
        std::string requested(path);
        // An entry counts only while the registry still holds its module. Otherwise it is dropped
        // and the search starts again, so a changed redirect can take effect.
        if (auto it = cache_.find(requested); it != cache_.end()) {
            if (registry.isLoaded(it->second)) return registry.loaded(it->second);
            cache_.erase(it);
        }

        PathParts parts = splitPath(requested);
        if (!parts.suffix) redirect(parts);

        std::string given;
        Value module = resolve(registry, parts, given);
        if (!module.isNil()) cache_[requested] = given;
        return module;
    }

    // Returns the path the registry uses and drops each request that led there. If "game.Foo" was
    // redirected to "game.Foo-2", forgetting it returns "game.Foo-2" and removes both spellings
    // from the cache.
    std::string forget(std::string_view path) override {
        std::string given(path);
        if (auto it = cache_.find(given); it != cache_.end()) given = it->second;
        std::erase_if(cache_, [&](const auto& e) { return e.first == path || e.second == given; });
        return given;
    }

  private:
    // Redirects are keyed by the bare name, without the prefix, and are followed one step. For
    // "game.Foo" the target "Foo-2" gives "game.Foo-2", as a target without a prefix keeps the old
    // one, while "lib.Foo-2" replaces it.
    static void redirect(PathParts& parts) {
        Value redirects = global("VXRequireConfig");
        if (!redirects.isTable()) return;
        Value target = redirects.asTable()->get(Value(parts.name));
        if (!target.isString()) return;
        PathParts to = splitPath(target.asString());
        if (!to.prefix.empty()) parts.prefix = to.prefix;
        parts.name = to.name;
        parts.suffix = to.suffix;
    }

    // For "game.Foo-2" the candidates are "vxlibrary.old.Foo-2", "game.Foo-2" and "game.Foo", in
    // that order. given is left at the candidate tried last, which on success is the path to
    // cache.
    static Value resolve(ModuleRegistry& registry, const PathParts& parts, std::string& given) {
        if (parts.suffix) {
            // A missing old copy is the usual case and says nothing.
            given = std::string(kOldCopyFolder) + parts.name + "-" + *parts.suffix;
            if (auto old = registry.load(given); old.ok()) return old.module;
        }
        given = joined(parts);
        auto self = registry.load(given);
        if (self.ok()) return self.module;
        platform::log::error(self.error);
        if (!parts.suffix) return {};

        given = parts.prefix + parts.name;
        auto plain = registry.load(given);
        if (plain.ok()) return plain.module;
        platform::log::error(plain.error);
        return {};
    }

    std::map<std::string, std::string, std::less<>> cache_;
};

}  // namespace

// "a.b.Foo-1-2" gives the prefix "a.b.", the name "Foo" and the suffix "1-2"; "Foo-" gives "Foo"
// without a suffix.
PathParts splitPath(std::string_view path) {
    PathParts parts;
    auto components = stringSplit(path, ".");
    if (components.empty()) return parts;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) parts.prefix += components[i] + ".";
    const std::string& last = components.back();
    auto dash = last.find('-');
    parts.name = last.substr(0, dash);
    if (dash != std::string::npos && dash + 1 < last.size()) parts.suffix = last.substr(dash + 1);
    return parts;
}

std::vector<std::string> stringSplit(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        // Only a separator at the very start of the text is skipped: ",,a" gives an empty piece
        // and then "a".
        if (at != 0) pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

Value load() {
    Runtime::current().modules().installLoader(std::make_shared<RedirectingLoader>());
    publish("stringSplit", platform::makeFunction([](const Values& args) {
                if (args.size() < 2 || !args[0].isString() || !args[1].isString())
                    platform::raise("VXRequire", "stringSplit", "text and separator must be texts");
                auto list = Table::make();
                for (auto& piece : stringSplit(args[0].asString(), args[1].asString())) list->append(piece);
                return Value(list);
            }));
    return {};
}

}  // namespace VXRequire

Value require(std::string_view path) {
    return Runtime::current().modules().require(path);
}

}  // namespace vxlibrary
