#pragma once

// Screenshots kept in tests/reference/ (scale 2), compared byte for byte with a run's own. A change
// that moves a pixel on one of those screens writes them anew: run the tests that take them with
// ZUU_UPDATE_REFERENCES=1 (`make references`), look at the pictures, and commit them with the change.
// On a mismatch the run's picture is written beside the reference as NAME.actual.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Files.hpp"

namespace test {

inline std::filesystem::path referenceFolder() {
    return std::filesystem::path(ZUU_SOURCE_DIR) / "tests" / "reference";
}

inline bool updatingReferences() {
    const char* v = std::getenv("ZUU_UPDATE_REFERENCES");
    return v && *v && std::string(v) != "0";
}

// The screenshot shot must equal tests/reference/NAME.png.
inline void expectReference(const std::filesystem::path& shot, const std::string& name) {
    const auto reference = referenceFolder() / (name + ".png");
    const auto actual = referenceFolder() / (name + ".actual.png");
    const std::optional<std::string> got = platform::Files::read(shot);
    ASSERT_TRUE(got) << "no screenshot " << shot;
    std::error_code ec;
    if (updatingReferences()) {
        ASSERT_TRUE(platform::Files::writeAtomic(reference, *got)) << reference;
        std::filesystem::remove(actual, ec);
        return;
    }
    const std::optional<std::string> want = platform::Files::read(reference);
    if (want && *want == *got) {
        std::filesystem::remove(actual, ec);
        return;
    }
    (void)platform::Files::writeAtomic(actual, *got);
    ADD_FAILURE() << "the screen differs from its reference " << reference << " ("
                  << (want ? "changed" : "missing") << "): the run's picture is " << actual
                  << ". If the change is meant, look at it and write the references anew with "
                     "ZUU_UPDATE_REFERENCES=1 (make references).";
}

}  // namespace test
