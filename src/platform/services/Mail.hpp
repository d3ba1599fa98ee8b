#pragma once

// The mail composer. The desktop stand-in writes the message as a .eml file (MIME, the attachments
// inside it) into the pictures folder beside the saved pictures, for the player to send by hand.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/SavedFile.hpp"

namespace platform {
class Clock;
}

namespace platform::services {

struct MailMessage {
    std::vector<std::string> to = {};
    std::vector<std::string> cc = {};
    std::vector<std::string> bcc = {};
    std::string subject = {};
    std::string body = {};
    bool isBodyHtml = false;
    std::vector<std::filesystem::path> attachments = {};
};

class Mail {
  public:
    virtual ~Mail() = default;
    virtual SavedFile compose(const MailMessage& message) = 0;
};

class DesktopMail : public Mail {
  public:
    // The clock dates the message and names its file.
    DesktopMail(std::filesystem::path picturesFolder, const Clock& clock);
    // Fails, writing nothing, when an attachment cannot be read.
    SavedFile compose(const MailMessage& message) override;

  private:
    std::filesystem::path folder_;
    const Clock& clock_;
};

}  // namespace platform::services
