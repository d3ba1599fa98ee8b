/*
 * Resolves dotted paths to modules and keeps each one that loads. The registry's own load tries
 * the kept modules first, then a registered factory, then a JSON file, and reports failures as
 * text. The require and unrequire calls sit above it and go through the installed loader when
 * there is one; without a loader, require turns a failed load into an exception.
 */
#include "platform/ModuleRegistry.hpp"

#include <stdexcept>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"

namespace platform {

namespace {

bool isComponentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A path as it may appear in a message: control characters would break the log line.
std::string shown(std::string_view path) {
    std::string s = "'";
    for (char c : path) s += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    s += "'";
    return s;
}

}  // namespace

ModuleRegistry::ModuleRegistry(const Files& files) : files_(files) {}

bool ModuleRegistry::isValidPath(std::string_view path) {
    // Every component is non-empty, so "..", a leading "." and "/" (an absolute path) never pass.
    if (path.empty()) return false;
    // True at the start and after each dot. For "a..b" the second dot finds it still true and the
    // path is refused; for "a." the loop ends with it true and the last line refuses it.
    bool componentEmpty = true;
    for (char c : path) {
        if (c == '.') {
            if (componentEmpty) return false;
            componentEmpty = true;
        } else if (isComponentChar(c)) {
            componentEmpty = false;
        } else {
            return false;
        }
    }
    return !componentEmpty;
}

void ModuleRegistry::registerFactory(const std::string& path, ModuleFactory factory) {
    if (!isValidPath(path)) throw std::invalid_argument("invalid module path " + shown(path));
    // Replacing a factory leaves an already loaded module in place; the new one runs only after a
    // drop.
    factories_[path] = std::move(factory);
}

bool ModuleRegistry::hasFactory(std::string_view path) const {
    return factories_.find(path) != factories_.end();
}

ModuleLoad ModuleRegistry::load(std::string_view path) {
    if (auto it = loaded_.find(path); it != loaded_.end()) return {it->second, {}};
    if (!isValidPath(path)) return {{}, "invalid module path " + shown(path)};
    std::string key(path);
    if (loading_.count(key)) return {{}, "loop loading module " + shown(path)};

    auto f = factories_.find(key);
    if (f == factories_.end()) return loadData(key);

    // The factory may load other modules and register or drop some: nothing is held across the call.
    ModuleFactory factory = f->second;
    // Marks the path while its factory runs. If "a" loads "b" and "b" loads "a", the inner load
    // finds the mark and fails with the loop message.
    loading_.insert(key);
    Value module;
    try {
        module = factory();
    } catch (const std::exception& e) {
        loading_.erase(key);
        return {{}, "error loading module " + shown(path) + ": " + e.what()};
    }
    loading_.erase(key);
    if (module.isNil()) module = true;
    loaded_[key] = module;
    return {module, {}};
}

ModuleLoad ModuleRegistry::loadData(const std::string& path) {
    std::string relative;
    // "assets.Avatar.Body-sheet" becomes "assets/Avatar/Body-sheet.json". The path has passed
    // isValidPath, so no component is empty.
    for (char c : path) relative += c == '.' ? '/' : c;
    relative += ".json";
    auto file = files_.pathFor(relative, Folder::Resource);
    auto text = file ? Files::read(*file) : std::nullopt;
    if (!text) return {{}, "module " + shown(path) + " not found"};
    auto decoded = json::decode(*text);
    if (!decoded.ok()) return {{}, "error loading module " + shown(path) + ": " + decoded.error};
    // A file holding a JSON null is kept as true, like a factory that returns nil.
    Value module = decoded.value.isNil() ? Value(true) : decoded.value;
    loaded_[path] = module;
    return {module, {}};
}

bool ModuleRegistry::isLoaded(std::string_view path) const {
    return loaded_.find(path) != loaded_.end();
}

Value ModuleRegistry::loaded(std::string_view path) const {
    auto it = loaded_.find(path);
    return it == loaded_.end() ? Value() : it->second;
}

bool ModuleRegistry::drop(std::string_view path) {
    auto it = loaded_.find(path);
    if (it == loaded_.end()) return false;
    // Released outside the map: the module's destructors may load or drop modules.
    Value module = std::move(it->second);
    // The entry goes first; the local value is released at return, when the map no longer holds
    // the path.
    loaded_.erase(it);
    return true;
}

Value ModuleRegistry::require(std::string_view path) {
    // The local copy keeps the loader alive should its load install another one or clear the
    // registry.
    if (auto loader = loader_) return loader->load(path);
    auto result = load(path);
    if (!result.ok()) raiseText(result.error);
    return result.module;
}

void ModuleRegistry::unrequire(std::string_view path) {
    std::string given(path);
    if (auto loader = loader_) given = loader->forget(path);
    drop(given);
    // The loader may have served the path from another module, so both names are dropped when they
    // differ.
    if (given != path) drop(path);
}

void ModuleRegistry::clear() {
    // Moved to a local so that the modules are destroyed last, when the registry is already empty
    // and has no loader. A destructor that calls back in then never touches a map being cleared.
    auto loaded = std::move(loaded_);
    loaded_.clear();
    loader_.reset();
    loaded.clear();
}

}  // namespace platform
