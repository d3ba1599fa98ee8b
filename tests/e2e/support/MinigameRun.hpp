#pragma once

// A minigame played end to end in-process on the headless surface at scale 2: the whole game started
// with a stand-in room (MinigameFixture), a seeded round played by a script of tests/e2e/ from the
// minigame list, screenshots in the data folder's "shots" (set ZUU_KEEP_SHOTS to a folder to keep
// them and the log), and what the script's print-doc lines printed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"

namespace test {

class MinigameRun : public MinigameFixture {
  protected:
    void beforeStartup() override { attachHeadlessSurface(rt(), 2); }

    // Seeds the generator and plays tests/e2e/SCRIPT, the log captured from here on; the problem
    // found, empty when the script ran to its end.
    std::string playRound(const std::string& script, std::uint64_t seed) {
        rt().random().seed(seed);
        makeShots();
        log_.emplace();
        const std::string error = runE2eScript(rt(), script, shots_);
        if (const char* keep = std::getenv("ZUU_KEEP_SHOTS")) {
            std::filesystem::copy(
                shots_, keep,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
            (void)platform::Files::writeAtomic(std::filesystem::path(keep) / "log.txt", log_->text());
        }
        return error;
    }

    // The screenshots' folder, the data folder's "shots", made.
    void makeShots() {
        shots_ = dataDir() / "shots";
        std::filesystem::create_directories(shots_);
    }
    const std::filesystem::path& shots() const { return shots_; }

    // Each screenshot was written at scale 2 and shows more than a blank screen.
    void expectScreenshots(std::initializer_list<const char*> names) const {
        for (const char* name : names) {
            auto b = platform::display::Bitmap::readFile(shots_ / (std::string(name) + ".png"));
            ASSERT_TRUE(b) << name;
            EXPECT_EQ(b->width(), 640);
            EXPECT_GT(colours(*b), 20u) << name;
        }
    }

    // The "Navigation" analytics events whose key holds that value.
    int navigations(const char* key, const char* value) const {
        int n = 0;
        for (const auto& e : events("Navigation"))
            if ((*e)[key] == platform::Value(value)) ++n;
        return n;
    }

    // From the two documents printed in the log (the settings, then the credits): the one high score
    // stored in the category and the wallet's coins.
    static void readStoredRound(const std::string& log, const std::string& category, double& best,
                                double& walletCoins) {
        auto docs = printedDocuments(log);
        ASSERT_EQ(docs.size(), 2u) << log;
        platform::TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
        ASSERT_TRUE(scores);
        platform::TableRef stored = (*scores)[category].tableOr();
        ASSERT_TRUE(stored) << "the category is stored";
        platform::TableRef list = (*stored)["highScores"].tableOr();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->length(), 1u) << "one round stored";
        best = list->at(1).numberOr(0);
        walletCoins = (*docs[1])["kCreditCoins"].numberOr(0);
    }
    // The same from the log playRound captured.
    void readStoredRound(const std::string& category, double& best, double& walletCoins) const {
        readStoredRound(log_ ? log_->text() : "", category, best, walletCoins);
    }

  private:
    std::filesystem::path shots_;
    std::optional<platform::log::Capture> log_;
};

}  // namespace test
