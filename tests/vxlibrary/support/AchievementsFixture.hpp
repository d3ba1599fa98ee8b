#pragma once

// The library started up to the control library, with the analytics service recorded, and a restart
// that keeps the documents folder (a later run of the game).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "vxlibrary/Globals.hpp"

namespace test {

class LoggedAnalytics : public platform::services::Analytics {
  public:
    explicit LoggedAnalytics(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void logEvent(const std::string& name, const platform::TableRef&) override {
        log_->push_back("analytics " + name);
    }

  private:
    std::shared_ptr<std::vector<std::string>> log_;
};

class AchievementsFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        start();
    }
    void TearDown() override {
        subscriptions_.clear();
        RuntimeFixture::TearDown();
    }
    void customise(platform::RuntimeOptions& o) override { options_ = o; }

    // The process ends without an exit event and starts again on the same folders.
    void restart() {
        subscriptions_.clear();
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options_);
        start();
    }
    void start() {
        zuu::startupThrough(rt(), "widget");
        rt().services().setAnalytics(std::make_unique<LoggedAnalytics>(log_));
    }

    // Every "achievements" event from now on, and the analytics events, as one ordered log.
    void record() {
        subscriptions_.push_back(
            rt().events().addEventListener("achievements", [this](const platform::TableRef& e) {
                std::string line = "event " + (*e)["phase"].toString();
                if (auto list = (*e)["achievements"].tableOr())
                    for (const auto& a : list->listPart())
                        line += " " + (*a.asTable())["achievementID"].toString();
                log_->push_back(line);
                return false;
            }));
    }
    // The analytics events and (after record()) the achievements events, in the order they came.
    std::vector<std::string> takeLog() { return std::exchange(*log_, {}); }
    platform::TableRef document(const std::string& name) const {
        auto text = platform::Files::read(dataDir() / name);
        if (!text) return nullptr;
        auto decoded = platform::json::decode(*text);
        return decoded.ok() ? decoded.value.tableOr() : nullptr;
    }

    platform::RuntimeOptions options_;
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::vector<platform::Subscription> subscriptions_;
};

}  // namespace test
