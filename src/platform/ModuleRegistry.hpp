#pragma once

// Modules by path ("vxlibrary.VXTimer", "assets.Avatar.Body-sheet"): components joined by ".",
// each made of letters, digits, "_" and "-". A path names either a C++ factory registered under it
// (the code's own modules) or, when none is, a data module: the JSON file of the components joined
// by "/" plus ".json" under the resource folder. Nothing is read from anywhere else.
//
// A module is loaded once: its load-time code (the factory) runs under protection, and what it
// gives is kept until drop(). A factory that throws, a missing module and a bad path all come back
// as a failed load with the reason; a failed load is not kept, so the next load tries again.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace platform {

class Files;

// The module's load-time code; what it returns is the module (nil stands for "loaded, no value",
// kept as true so that a load that gave something is never nil).
using ModuleFactory = std::function<Value()>;

struct ModuleLoad {
    Value module;       // nil when the load failed
    std::string error;  // the reason, when it failed
    bool ok() const { return error.empty(); }
};

// A replacement of the module-load operation that the library installs for the whole game.
class ModuleLoader {
  public:
    virtual ~ModuleLoader() = default;
    // The module for path, or nil when it could not be loaded (the loader reports why).
    virtual Value load(std::string_view path) = 0;
    // Forgets what load remembered for path; returns the path whose module it had given, or path.
    virtual std::string forget(std::string_view path) = 0;
};

class ModuleRegistry {
  public:
    explicit ModuleRegistry(const Files& files);
    ModuleRegistry(const ModuleRegistry&) = delete;
    ModuleRegistry& operator=(const ModuleRegistry&) = delete;

    static bool isValidPath(std::string_view path);

    // Registers (or replaces) the factory of path; throws std::invalid_argument for a bad path.
    void registerFactory(const std::string& path, ModuleFactory factory);
    bool hasFactory(std::string_view path) const;

    // The module of path, loading it first when it is not loaded. A module that asks, while it
    // loads, for itself (directly or through others) fails instead of recursing.
    [[nodiscard]] ModuleLoad load(std::string_view path);
    bool isLoaded(std::string_view path) const;
    // The loaded module, or nil.
    Value loaded(std::string_view path) const;
    // Forgets the loaded module, so that the next load runs its code again. False when not loaded.
    bool drop(std::string_view path);

    // The game's module load: the installed loader when there is one, else load(), which raises
    // platform::LibraryError with the reason when it fails.
    Value require(std::string_view path);
    // Unloads path: the installed loader forgets it, and the module it had given is dropped.
    void unrequire(std::string_view path);
    void installLoader(std::shared_ptr<ModuleLoader> loader) { loader_ = std::move(loader); }
    bool hasInstalledLoader() const { return loader_ != nullptr; }

    // Drops every loaded module and the installed loader (the factories stay).
    void clear();

  private:
    ModuleLoad loadData(const std::string& path);

    const Files& files_;
    std::map<std::string, ModuleFactory, std::less<>> factories_;
    std::map<std::string, Value, std::less<>> loaded_;
    std::set<std::string, std::less<>> loading_;
    std::shared_ptr<ModuleLoader> loader_;
};

}  // namespace platform
