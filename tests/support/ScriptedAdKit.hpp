#pragma once

// An ad network kit that a test drives: it records what it is asked and delivers the events the
// test queues with emit() on the next poll (the next frame), as a kit does.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdKit.hpp"

namespace test {

class ScriptedAdKit : public platform::services::AdKit {
  public:
    struct Banner : platform::services::AdKitBanner {
        double x = 0, y = 0, width = 0, height = 0;
        platform::services::AdKitListener listener;
        bool released = false;
        void release() override { released = true; }
    };
    struct Fullscreen : platform::services::AdKitFullscreen {
        platform::services::PlatformKeyed placement;
        platform::services::AdKitListener listener;
        int shown = 0;
        void show() override { ++shown; }
    };

    void startSession(const platform::services::PlatformKeyed& ids) override { sessions.push_back(ids); }
    void setTestingMode() override { ++testingModes; }
    std::shared_ptr<platform::services::AdKitBanner> createBanner(
        double x, double y, double w, double h, platform::services::AdKitListener l) override {
        auto b = std::make_shared<Banner>();
        b->x = x, b->y = y, b->width = w, b->height = h, b->listener = std::move(l);
        banners.push_back(b);
        return b;
    }
    std::shared_ptr<platform::services::AdKitFullscreen> createFullscreen(
        platform::services::AdKitListener l, const platform::services::PlatformKeyed& placement) override {
        auto f = std::make_shared<Fullscreen>();
        f->placement = placement;
        f->listener = std::move(l);
        adverts.push_back(f);
        return f;
    }
    // Queues an event for the listener of an advert or banner.
    void emit(const std::shared_ptr<Fullscreen>& advert, std::string type) {
        queued.push_back({advert->listener, std::move(type)});
    }
    void emit(const std::shared_ptr<Banner>& banner, std::string type) {
        queued.push_back({banner->listener, std::move(type)});
    }
    void poll() override {
        auto due = std::exchange(queued, {});
        for (auto& [listener, type] : due)
            if (listener) listener(type);
    }

    std::vector<platform::services::PlatformKeyed> sessions;
    int testingModes = 0;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Fullscreen>> adverts;
    std::vector<std::pair<platform::services::AdKitListener, std::string>> queued;
};

}  // namespace test
