#pragma once

#include <filesystem>

namespace test {

// The folder goes when the running test ends without a failure; a failed test keeps its folders
// (under $TMPDIR/zuu-tests) to be looked at.
void removeWhenPassed(const std::filesystem::path& folder);

}  // namespace test
