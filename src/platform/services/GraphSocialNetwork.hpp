#pragma once

// The social network reached over HTTP at its graph address (https, or plain http to the loopback
// host for tests). Logging in shows an in-game consent pop-up naming the permissions: "Cancel" is a
// cancelled login, "Allow" exchanges the application id and the permissions for a session at
// GRAPH/session (a JSON POST answered with {"session": TEXT}); anything else is a failed login.
// Graph requests carry the session in an "Authorization: Bearer" header: a read is a GET of
// GRAPH/PATH, a post a form POST of the parameters, a picture (`source` = {baseDir, filename}) a
// multipart upload of that file. Dialogs are in-game pop-ups. The install publication is a POST of
// the application id alone to GRAPH/installs and answers nobody.
//
// Events go to the listener given at login, on the main loop (from HTTP completions and pop-up
// answers), as tables {name = "fbconnect", type = "session", phase = "login" | "logout" |
// "loginFailed" | "loginCancelled"}, {type = "request", response = BODY, status}, {type = "dialog",
// action, didComplete}, or {type, isError = true, response = TEXT} when an operation could not be
// done. The session is never put in an address, an event or a message.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/SocialNetwork.hpp"

namespace platform {
class Runtime;
}

namespace platform::services {

class GraphSocialNetwork : public SocialNetwork {
  public:
    // The address without a trailing "/"; it must pass http::isSecureOrLoopback.
    GraphSocialNetwork(Runtime& runtime, std::string graphAddress);
    ~GraphSocialNetwork() override;

    bool isAvailable() const override { return true; }
    void login(const std::string& appId, const std::vector<std::string>& permissions,
               Listener listener) override;
    void logout() override;
    void request(const std::string& path, const std::string& httpMethod, const TableRef& params) override;
    void showDialog(const std::string& action, const TableRef& params) override;
    void publishInstall(const std::string& appId) override;

    // The title and buttons of the consent pop-up.
    static constexpr const char* kConsentTitle = "Log in to share";
    static constexpr const char* kAllow = "Allow";
    static constexpr const char* kCancel = "Cancel";

    struct State;

  private:
    std::shared_ptr<State> state_;
};

// The graph path is relative to the graph address: no scheme, no leading "/", no ".." part, no
// spaces or control characters.
bool isGraphPath(const std::string& path);

}  // namespace platform::services
