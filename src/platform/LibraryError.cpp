/*
 * Builds the library's two message forms and delivers them: the raising calls throw the text as a
 * LibraryError, while warn hands it to the log and returns, so its caller carries on.
 */
#include "platform/LibraryError.hpp"

#include "platform/Log.hpp"

namespace platform {

// With module "Json", operation "decode" and complaint "bad input" the result is "ERROR : Json :
// decode - bad input".
std::string errorText(std::string_view module, std::string_view operation, std::string_view complaint) {
    std::string s = "ERROR : ";
    s.append(module).append(" : ").append(operation).append(" - ").append(complaint);
    return s;
}

std::string warningText(std::string_view module, std::string_view operation, std::string_view complaint) {
    std::string s = "WARNING : ";
    s.append(module).append(" : ").append(operation).append(" - ").append(complaint);
    return s;
}

void raise(std::string_view module, std::string_view operation, std::string_view complaint) {
    throw LibraryError(errorText(module, operation, complaint));
}

void raiseText(std::string message) {
    throw LibraryError(std::move(message));
}

void warn(std::string_view module, std::string_view operation, std::string_view complaint) {
    log::warning(warningText(module, operation, complaint));
}

}  // namespace platform
