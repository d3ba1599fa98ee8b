#pragma once

// A fresh runtime with its own documents and resource folders, a restart that keeps both (a later run
// of the game), and helpers to look at documents on disk and at posted events.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

namespace test {

class StoredStateFixture : public RuntimeFixture {
  protected:
    void customise(platform::RuntimeOptions& o) override {
        resourceDir_ = freshFolder("resources");
        o.resourceFolder = resourceDir_;
        options_ = o;
    }
    void TearDown() override {
        listener_.reset();
        RuntimeFixture::TearDown();
    }

    // The process ends (without an exit event) and a new one starts on the same folders.
    void restart() {
        listener_.reset();
        events_.clear();
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options_);
    }

    std::filesystem::path documentPath(const std::string& name) const { return dataDir() / name; }

    static std::string fileText(const std::filesystem::path& path) {
        return platform::Files::read(path).value_or("<missing>");
    }
    platform::TableRef document(const std::string& name) const {
        auto text = platform::Files::read(documentPath(name));
        if (!text) return nullptr;
        auto decoded = platform::json::decode(*text);
        return decoded.ok() ? decoded.value.tableOr() : nullptr;
    }
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static void publishSettingsDefaults() {
        vxlibrary::publish("configVXSettingsFile",
                           platform::Table::record({{"firstPlay", true}, {"didShowIdentification", false}}));
    }

    // Records every event of that name from now on.
    void listen(const std::string& name) {
        listener_ = rt().events().addEventListener(name, [this](const platform::TableRef& e) {
            events_.push_back(e);
            return false;
        });
    }

    platform::RuntimeOptions options_;
    std::filesystem::path resourceDir_;
    std::vector<platform::TableRef> events_;
    platform::Subscription listener_;
};

}  // namespace test
