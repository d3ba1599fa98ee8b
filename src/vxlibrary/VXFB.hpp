#pragma once

// The game's client of the social network. Every exchange (login, logout, graph requests,
// dialogs) goes through one serial queue: one request in flight, the others waiting in order. A
// request made while logged out waits behind a login that goes out first. Each request's callback
// is called once, with the result buffer (the collected list of a list request, the decoded answer
// of a single one) or with the error result {isError = true, response = TEXT} that ended it.
// The login flag "kVXFBDidLogin" is kept in the settings document; every run starts logged out.
// Score and achievement posts bypass the queue: plain HTTP posts to the graph address with the
// application token in the body.

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class VXFB;

struct VXFBRequest {
    enum Type { Login = 1, Logout = 2, Graph = 3, Dialog = 4 };
    using Callback = std::function<void(const platform::Value& result)>;
    using Handler = void (VXFB::*)(const platform::Value& answer, const platform::TableRef& params);

    int type = Graph;
    std::string appId;
    std::function<void(const platform::TableRef& event)> listener;
    std::vector<std::string> permission;
    Callback callback;
    std::string path;
    std::string httpMethod;
    platform::TableRef params;
    std::string action;
    bool cleanbuffer = false;
    Handler processResponse = nullptr;
    platform::TableRef processResponseParams;
    // The pages a list request has asked for, so a repeated address ends it.
    std::set<std::string> pagesSeen;
};

class VXFB : public platform::Object {
  public:
    using Callback = VXFBRequest::Callback;
    static constexpr const char* kGlobal = "VXFB";
    static constexpr const char* kDidLoginKey = "kVXFBDidLogin";
    static constexpr const char* kSharingUnavailableTitle = "Sharing";
    static constexpr const char* kSharingUnavailable =
        "Sharing is not available now. Please try again later.";
    // A list request follows at most this many pages.
    static constexpr std::size_t kMaxPages = 100;

    // Makes sure configVXFB exists (an empty table when none is published), takes appId, appToken
    // and graphUrl from it and publishes the module; a second call gives the published one.
    static std::shared_ptr<VXFB> load();
    static std::shared_ptr<VXFB> current();
    static const std::vector<std::string>& defaultPermissions();
    // Unless the result is an error: "Share on Facebook" / "Message posted!" / "Ok".
    static void defaultPostCallback(const platform::Value& result);

    std::string typeName() const override { return "VXFB"; }

    void login(Callback callback = {}, std::vector<std::string> permissions = {});
    void logout(Callback callback = {});
    // An empty callback is the default post callback.
    void postToWall(const platform::TableRef& params, Callback callback = {},
                    const std::string& target = "me");
    void postPhotoToWall(const platform::TableRef& params, Callback callback = {},
                         const std::string& target = "me");
    // The picture FILENAME of the folder, with the message (an empty one sends the picture alone).
    void postPhotoToUserAlbum(const std::string& message, platform::Folder folder,
                              const std::string& fileName, Callback callback);
    void showDialog();
    void getPlatformInfo();
    void getUserInfo(Callback callback = {}, const std::string& userId = "me");
    void getUserFriends(Callback callback, const std::string& userId = "me");
    void getUserFriendsWithApp(Callback callback, const std::string& userId = "me");
    void likeObject(const std::string& objectId, Callback callback);
    void setScore(double score, std::function<void()> callback);
    void completeAchievement(const std::string& achievementUrl,
                             std::function<void(const platform::TableRef& result)> callback);
    bool didLogin() const;

    // Step 1 of every queued operation.
    void submit(std::shared_ptr<VXFBRequest> request);
    // The client's own listener: every event of the social-network interface.
    void handleEvent(const platform::TableRef& event);

    bool loggedIn() const { return loggedIn_; }
    const std::string& userId() const { return userId_; }
    bool busy() const { return inFlight_ != nullptr; }
    std::size_t queued() const { return queue_.size(); }
    const platform::Value& resultBuffer() const { return buffer_; }

    void singleHandler(const platform::Value& answer, const platform::TableRef& params);
    void listHandler(const platform::Value& answer, const platform::TableRef& filter);

  private:
    VXFB() = default;
    std::shared_ptr<VXFBRequest> graph(std::string path, std::string method, platform::TableRef params,
                                       Callback callback, VXFBRequest::Handler handler, bool cleanbuffer);
    void send(const std::shared_ptr<VXFBRequest>& request);
    void finish(const platform::Value* result = nullptr);
    void resubmitAhead(const std::shared_ptr<VXFBRequest>& request);
    void writeDidLogin(bool value);
    // Calls post with the user id, after a getUserInfo when there is none yet; nothing without one.
    void withUserId(std::function<void(const std::string& userId)> post);
    void postToGraph(const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                     std::function<void(bool networkError, long status, const std::string& body)> done);

    std::string appId_, appToken_, graphUrl_;
    bool loggedIn_ = false;
    std::string userId_;
    std::shared_ptr<VXFBRequest> inFlight_;
    platform::Value buffer_;
    std::deque<std::shared_ptr<VXFBRequest>> queue_;
};

}  // namespace vxlibrary
