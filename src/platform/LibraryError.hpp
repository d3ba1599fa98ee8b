#pragma once

// The library's message forms: "ERROR : Module : operation - complaint" raised,
// "WARNING : Module : operation - complaint" printed.

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class LibraryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string errorText(std::string_view module, std::string_view operation, std::string_view complaint);
std::string warningText(std::string_view module, std::string_view operation, std::string_view complaint);

[[noreturn]] void raise(std::string_view module, std::string_view operation, std::string_view complaint);
// Raises the message exactly as given (for the few messages that do not follow the form).
[[noreturn]] void raiseText(std::string message);
void warn(std::string_view module, std::string_view operation, std::string_view complaint);

}  // namespace platform
