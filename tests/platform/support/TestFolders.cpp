#include "platform/support/TestFolders.hpp"

#include <gtest/gtest.h>

#include <system_error>
#include <vector>

namespace test {
namespace {

std::vector<std::filesystem::path>& foldersOfThisTest() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// Every test runs in a process of its own under ctest, and each makes its folders anew, so the
// folders of a passed test are only litter: they grew to gigabytes over a day of runs.
class RemoveFoldersOfPassedTests : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        auto folders = std::move(foldersOfThisTest());
        foldersOfThisTest().clear();
        if (info.result()->Failed()) return;
        for (const auto& folder : folders) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveFoldersOfPassedTests);
    return true;
}();

}  // namespace

void removeWhenPassed(const std::filesystem::path& folder) {
    // A folder made outside a test (a suite's set-up) serves the tests after it.
    if (::testing::UnitTest::GetInstance()->current_test_info()) foldersOfThisTest().push_back(folder);
}

}  // namespace test
