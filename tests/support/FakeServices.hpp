/*
 * Calls are appended to public vectors in the order they come, and the answers are read from
 * public fields a test sets beforehand, such as succeed, modules or reply. Plain answers are
 * returned on the spot, while the social and game networks queue events that reach a listener only
 * inside poll(), so a test must poll before it looks for their effect. A refused save or a failed
 * plug-in load is recorded like a successful one. The classes share no state with one another.
 */
#pragma once

// Recording stand-ins for the phone services: each keeps what it was asked, answers as a test says, and
// delivers late answers on poll() like the real ones. Install with rt().services().setX(...).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Services.hpp"

namespace test {

namespace svc = platform::services;

class FakeLocalNotifications : public svc::LocalNotifications {
  public:
    struct Call {
        svc::NotificationOptions options;
        double secondsFromNow = -1;  // -1 when scheduled at a UTC moment
        svc::UtcTime at;
    };
    std::uint64_t schedule(const svc::NotificationOptions& o, double secondsFromNow) override {
        calls.push_back({o, secondsFromNow, {}});
        // The id is raised before use, so the first one is 1 and 0 is never handed out by a fresh
        // object.
        list.push_back({++lastId, o, secondsFromNow});
        return lastId;
    }
    std::uint64_t scheduleAt(const svc::NotificationOptions& o, const svc::UtcTime& when) override {
        calls.push_back({o, -1, when});
        // The pending list holds the moment as the number utcSeconds() gives, where schedule()
        // puts a delay; to tell the two apart, look in calls, where secondsFromNow is -1 for this
        // one.
        list.push_back({++lastId, o, svc::utcSeconds(when)});
        return lastId;
    }
    void cancelAll() override {
        ++cancelled;
        // Only the pending list is emptied: calls keeps its history and lastId runs on, so after
        // ids 1 and 2 the next one is 3.
        list.clear();
    }
    void setBadge(int b) override { badges.push_back(b); }
    int badge() const override { return badges.empty() ? 0 : badges.back(); }
    std::vector<svc::ScheduledNotification> scheduled() const override { return list; }

    std::vector<Call> calls;
    std::vector<svc::ScheduledNotification> list;
    std::vector<int> badges;
    int cancelled = 0;
    std::uint64_t lastId = 0;
};

class FakeAnalytics : public svc::Analytics {
  public:
    void logEvent(const std::string& name, const platform::TableRef& params) override {
        events.emplace_back(name, params);
    }
    std::vector<std::pair<std::string, platform::TableRef>> events;
};

class FakeNativePlugins : public svc::NativePlugins {
  public:
    bool has(const std::string& name) const override {
        // Noted before the lookup, so names that are not found are kept too; the list is mutable
        // because this method is const.
        asked.push_back(name);
        for (const auto& [n, m] : modules)
            if (n == name) return true;
        return false;
    }
    platform::TableRef load(const std::string& name) override {
        loaded.push_back(name);
        // The first entry of that name wins if a test adds two; without one the result is null.
        for (const auto& [n, m] : modules)
            if (n == name) return m;
        return nullptr;
    }
    std::vector<std::pair<std::string, platform::TableRef>> modules;
    mutable std::vector<std::string> asked;
    std::vector<std::string> loaded;
};

// Answers only when the test says so (answer()), on the next poll.
class FakeSocialNetwork : public svc::SocialNetwork {
  public:
    bool isAvailable() const override { return available; }
    void login(const std::string& appId, const std::vector<std::string>& permissions, Listener l) override {
        // Only the number of permissions is kept: app id "42" with two of them gives "login 42 2".
        calls.push_back("login " + appId + " " + std::to_string(permissions.size()));
        // A later login replaces this listener, and logout() leaves it in place.
        listener = std::move(l);
    }
    void logout() override { calls.push_back("logout"); }
    void request(const std::string& path, const std::string& method, const platform::TableRef& p) override {
        calls.push_back("request " + method + " " + path);
        params.push_back(p);
    }
    void showDialog(const std::string& action, const platform::TableRef&) override {
        calls.push_back("dialog " + action);
    }
    void publishInstall(const std::string& appId) override { calls.push_back("publishInstall " + appId); }
    void answer(platform::TableRef event) { queued.push_back(std::move(event)); }
    void poll() override {
        // The queue is taken out first, so an answer() made from within the listener waits for the
        // next poll and does not disturb this loop. Events polled before any login are dropped.
        auto ready = std::move(queued);
        queued.clear();
        for (auto& e : ready)
            if (listener) listener(e);
    }
    bool available = true;
    std::vector<std::string> calls;
    std::vector<platform::TableRef> params;  // of each request, in order
    Listener listener;
    std::vector<platform::TableRef> queued;
};

class FakeGameNetwork : public svc::GameNetwork {
  public:
    bool isAvailable() const override { return available; }
    std::string service() const override { return serviceName; }
    void init(const std::string& service, Listener l) override { record("init " + service, std::move(l)); }
    void request(const std::string& command, const platform::TableRef& params, Listener l) override {
        record("request " + command, std::move(l));
        // Only request() sets this; show() ignores its parameters, so the last request's stay
        // here.
        lastParams = params;
    }
    void show(const std::string& screen, const platform::TableRef&, Listener l) override {
        record("show " + screen, std::move(l));
    }
    void poll() override {
        // Taken out before the loop, since a listener may make a new call, and record() would then
        // append to the vector being walked.
        auto ready = std::move(queued);
        queued.clear();
        for (auto& [l, e] : ready) l(e);
    }
    // The answer every later call gets (none: calls stay unanswered).
    platform::TableRef reply;
    bool available = true;
    std::string serviceName = "gamecenter";
    std::vector<std::string> calls;
    platform::TableRef lastParams;

  private:
    void record(std::string call, Listener l) {
        calls.push_back(std::move(call));
        // The reply is picked up when the call is made, so assigning another one later changes
        // only the calls that follow. A call without a listener is recorded but queues nothing.
        if (reply && l) queued.emplace_back(std::move(l), reply);
    }
    std::vector<std::pair<Listener, platform::TableRef>> queued;
};

class FakePhotoAlbum : public svc::PhotoAlbum {
  public:
    svc::SavedFile saveImage(std::string_view bytes, const std::string& name) override {
        // The view's bytes are copied into a string, as the caller's buffer may be gone when the
        // test looks.
        images.emplace_back(name, std::string(bytes));
        return {succeed, name, succeed ? "" : "refused by the test"};
    }
    svc::SavedFile saveImageFile(const std::filesystem::path& file) override {
        files.push_back(file);
        return {succeed, file, succeed ? "" : "refused by the test"};
    }
    bool succeed = true;
    std::vector<std::pair<std::string, std::string>> images;
    std::vector<std::filesystem::path> files;
};

class FakeMail : public svc::Mail {
  public:
    svc::SavedFile compose(const svc::MailMessage& m) override {
        messages.push_back(m);
        return {succeed, "mail.eml", succeed ? "" : "refused by the test"};
    }
    bool succeed = true;
    std::vector<svc::MailMessage> messages;
};

class FakeLinkOpener : public svc::LinkOpener {
  public:
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        // An empty address is recorded as well, but reported as not opened.
        return !url.empty();
    }
    std::vector<std::string> opened() const override { return urls; }
    std::vector<std::string> urls;
};

class FakeDeviceInfo : public svc::DeviceInfo {
  public:
    svc::DeviceFacts facts() const override { return value; }
    svc::DeviceFacts value{"iPhone OS", "iPad Simulator", 2, 0, -44, 0, 0, 160};
};

}  // namespace test
