#pragma once

// A shared library opened at run time (dlopen) instead of linked, so that a start that never needs it
// does not load it and what it brings. Kept open for the life of the process, as a linked library
// would be.

#include <dlfcn.h>

#include <initializer_list>
#include <string>
#include <type_traits>

namespace platform {

class RuntimeLibrary {
  public:
    // Opens the first of `files` that loads; `what` names the library in the reason it cannot be used
    // ("the image library"). Its functions, and those of the libraries it brings, are bound at their
    // first calls, as a linked library's are: binding the sound library's two dozen codec libraries
    // at once was a fifth of its opening.
    RuntimeLibrary(std::initializer_list<const char*> files, std::string what) : what_(std::move(what)) {
        for (const char* file : files)
            if ((handle_ = ::dlopen(file, RTLD_LAZY | RTLD_LOCAL))) return;
        const char* why = ::dlerror();
        missing_ = what_ + " " + (files.size() ? *files.begin() : "") + " cannot be loaded (" +
                   (why ? why : "not found") + ")";
    }

    // Points `fn` at the library's `symbol`; the first one it lacks becomes the reason.
    template <typename Fn>
    void bind(Fn& fn, const char* symbol) {
        static_assert(std::is_pointer_v<Fn>);
        fn = handle_ ? reinterpret_cast<Fn>(::dlsym(handle_, symbol)) : nullptr;
        if (!fn && missing_.empty()) missing_ = what_ + " has no " + symbol;
    }

    // Why it cannot be used: empty when it was opened and has every symbol bound so far.
    const std::string& missing() const { return missing_; }

  private:
    void* handle_ = nullptr;
    std::string what_;
    std::string missing_;
};

}  // namespace platform
