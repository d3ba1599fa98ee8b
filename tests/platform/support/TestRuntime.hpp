#pragma once

// A fresh headless runtime on virtual time with a fixed seed and a data folder of its own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestFolders.hpp"

namespace test {

inline std::filesystem::path freshFolder(const std::string& tag) {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag + "-" + (info ? std::string(info->test_suite_name()) + "." + info->name() : "x");
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps runs of the same test in several checkouts at once apart.
    auto dir =
        std::filesystem::temp_directory_path() / "zuu-tests" / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    removeWhenPassed(dir);
    return dir;
}

class RuntimeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::RuntimeOptions o;
        o.headless = true;
        o.virtualTime = true;
        o.seed = 12345;
        o.wallClockStart = 1767225600;  // 2026-01-01 00:00:00 UTC
        dataDir_ = freshFolder("data");
        o.documentsFolder = dataDir_;
        o.picturesFolder = dataDir_ / "Pictures";  // never the player's own pictures folder
#ifdef ZUU_TEST_RESOURCE_DIR
        o.resourceFolder = ZUU_TEST_RESOURCE_DIR;
#endif
        customise(o);
        runtime_ = std::make_unique<platform::Runtime>(o);
    }
    void TearDown() override {
        platform::Files::setWriteFault({});  // a test that stopped early must not fail later writes
        runtime_.reset();
        // A failed test keeps its documents for a look; a passed one leaves nothing behind.
        if (!HasFailure()) {
            std::error_code ec;
            std::filesystem::remove_all(dataDir_, ec);
        }
    }
    virtual void customise(platform::RuntimeOptions&) {}

    platform::Runtime& rt() {
        return *runtime_;
    }
    const std::filesystem::path& dataDir() const {
        return dataDir_;
    }

    std::unique_ptr<platform::Runtime> runtime_;
    std::filesystem::path dataDir_;
};

}  // namespace test
