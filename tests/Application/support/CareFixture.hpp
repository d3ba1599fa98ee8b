#pragma once

// The care simulation on a fresh headless runtime with the library loaded, a controller built by
// the test, and a pet double that records its inputs and adds droppings as the live pet does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Application/Application.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace test {

class FakePet : public Care::CarePet {
  public:
    platform::TableRef identity = platform::Table::make();
    std::vector<std::string> inputs;
    int squeezing = 0;  // animated droppings asked for and not yet out
    int added = 0;
    bool sleeping = false;
    std::optional<double> sizeLevel;

    bool isTarget(const platform::Value& target) const override {
        return target == platform::Value(identity);
    }
    void transitionWithInput(const std::string& input) override { inputs.push_back(input); }
    void poop(bool animated) override {
        if (animated)
            ++squeezing;
        else
            addPoop();
    }
    // The squeeze animation ends: the dropping comes out.
    void finishSqueeze() {
        --squeezing;
        addPoop();
    }
    void addPoop() {
        ++added;
        post(platform::Table::record({{"phase", "addPoop"}}));
    }
    void post(const platform::TableRef& payload) {
        payload->set("target", platform::Value(identity));
        (void)vxlibrary::VXNotification::shared()->notify("kCharacterNotification", {payload});
    }
    bool isSleeping() override { return sleeping; }
    std::optional<double> level;
    void setLevel(double l) override { level = l; }
    ScreenCircle circle{160, 240, 50};
    ScreenCircle screenCircle() override { return circle; }
    std::string dropType(const platform::Value& poop) const override {
        auto t = poop.tableOr();
        return t ? (*t)["type"].stringOr("normal") : "normal";
    }
    std::optional<double> getCharacterSizeLevel() override { return sizeLevel; }
    // Size steps at 1, 10, 30 and 60 (0 below the first).
    static constexpr double kSteps[] = {0, 1, 10, 30, 60};
    std::optional<double> getGrowLevel(double level) override {
        std::optional<double> found;
        for (double s : kSteps)
            if (s <= level) found = s;
        return found;
    }
    std::optional<double> getNextGrowLevel(double level) override {
        for (double s : kSteps)
            if (s > level) return s;
        return std::nullopt;
    }
    std::optional<double> getPreviousGrowLevel(double level) override {
        std::optional<double> found;
        for (double s : kSteps)
            if (s < level) found = s;
        return found;
    }
    void setCharacterSizeLevel(double level) override { sizeLevel = level; }

    long count(const std::string& input) const { return std::count(inputs.begin(), inputs.end(), input); }
};

class CareFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        statusListener_ = platform::makeFunction([this](const platform::Values& args) {
            if (args.size() > 1 && args[1].isTable()) statusPosts.push_back(args[1].asTable());
        });
        vxlibrary::VXNotification::shared()->registerHandler("kStatusNotification", {}, statusListener_);
    }
    void TearDown() override {
        app.reset();
        RuntimeFixture::TearDown();
    }

    // The controller as the game makes it (module load, then init), with the pet double. Unless
    // firstRun, the player has been through the first-run overlays before, so the clock starts
    // 3000 ms after init.
    void boot() {
        if (!firstRun) markFirstRunSeen();
        app = Application::load(::Game::Context::of(rt())).asObjectOf<Application::Application>();
        app->setPetFactory([pet = pet] { return pet; });
        app->init(nullptr);
        app->loadCharacter(pet);
        pet->inputs.clear();
        statusPosts.clear();
    }

    double now() { return std::floor(rt().clock().wallSeconds()); }
    void jump(double seconds) { rt().clock().jumpWall(seconds); }
    double credit(const char* name) { return vxlibrary::VXCredits::current()->getCredits(name); }
    void setCredit(const char* name, double v) { vxlibrary::VXCredits::current()->setCredits(name, v, true); }
    platform::TableRef record(const std::string& status) { return app->statusRecord(status); }
    bool on(const std::string& status) { return (*record(status))["isActive"].truthy(); }
    vxlibrary::VXTrialsManager& manager(const std::string& status) {
        return *app->statusManagers().at(status)->trials();
    }
    // Restarts a need's period now, as if its last period had just been applied.
    void restartPeriod(const std::string& status) {
        auto stored =
            vxlibrary::VXSettingsFile::current()->read((*manager(status).params())["key"].toString());
        stored.asTable()->set("lastUpdateTime", now());
    }
    // The posts of one status and phase since the last clear.
    long posts(const std::string& status, const std::string& phase) const {
        return std::count_if(statusPosts.begin(), statusPosts.end(), [&](const platform::TableRef& p) {
            return (*p)["status"] == platform::Value(status) && (*p)["phase"] == platform::Value(phase);
        });
    }
    // The analytics events sent so far, by name.
    std::vector<platform::TableRef> analytics(const std::string& name) const {
        std::vector<platform::TableRef> out;
        auto text = platform::Files::read(dataDir() / "analytics.jsonl");
        if (!text) return out;
        std::size_t start = 0;
        while (start < text->size()) {
            std::size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            auto decoded = platform::json::decode(text->substr(start, end - start));
            if (decoded.ok() && decoded.value.isTable()) {
                auto event = decoded.value.asTable();
                if ((*event)["event"] == platform::Value(name)) out.push_back(event);
            }
            start = end + 1;
        }
        return out;
    }

    // The player has been through the first-run overlays before.
    static void markFirstRunSeen() {
        auto settings = vxlibrary::VXSettingsFile::current();
        settings->write("firstPlay", false, true);
        settings->write("didShowIdentification", true, true);
        settings->write("didShowUnlockCharacter", true, true);
    }

    bool firstRun = false;
    std::shared_ptr<Application::Application> app;
    std::shared_ptr<FakePet> pet = std::make_shared<FakePet>();
    std::vector<platform::TableRef> statusPosts;
    platform::FunctionRef statusListener_;
};

}  // namespace test
