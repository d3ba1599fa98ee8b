#pragma once

// One prize per local calendar day, read from a shipped configuration (a prize for a date, else the
// default, possibly drawn from a weighted list). Given prizes wait in a document of their own until
// they are retrieved, so a day never pays twice and unopened prizes survive restarts.

#include <memory>
#include <optional>
#include <string>

#include "platform/Files.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Care {

inline constexpr const char* kPrizeManagerNotification = "kPrizeManagerNotification";
inline constexpr const char* kPrizeManagerConfigurationFile = "assets/Data/PrizeManagerConfiguration.json";
inline constexpr const char* kPrizeManagerSaveFile = "PrizeManagerSave.json";

struct PrizeManagerParams {
    std::string configurationFileName = kPrizeManagerConfigurationFile;
    platform::Folder configurationFileDirectory = platform::Folder::Resource;
    std::string saveFileName = kPrizeManagerSaveFile;
    platform::Folder saveFileDirectory = platform::Folder::Documents;
    std::optional<vxlibrary::VXTableToFile::DefaultDocument> defaultSaveFile;
};

// The local calendar date of a wall-clock time, as eight digits (year, month, day).
std::string localDate(double unixSeconds);

class PrizeManager : public platform::Object {
  public:
    static std::shared_ptr<PrizeManager> create(const PrizeManagerParams& params = {});
    std::string typeName() const override { return "PrizeManager"; }

    // Gives today's prize when due.
    void update();
    // True when the prize was added (and posted); false when maxPrizes prizes already wait.
    bool givePrize(const platform::TableRef& prize);
    // Takes a waiting prize out (by identity), saves and posts; a prize not waiting does nothing.
    void retrievePrize(const platform::TableRef& prize);
    // The prize date becomes the date days from now, unless it already lies later: a penalty
    // never gives back a day that was already paid.
    void setPrizePenalty(double days);
    void save();

    // A fresh copy of the prize for a date, or nullptr.
    platform::TableRef drawPrize(const std::string& date) const;

    const platform::TableRef& configuration() const { return configuration_; }
    const platform::TableRef& data() const { return data_; }
    // The waiting prizes, oldest first (the very tables the gift boxes hold).
    platform::TableRef prizes() const;
    const std::string& fileName() const { return fileName_; }

  private:
    std::string fileName_;
    platform::Folder fileDirectory_ = platform::Folder::Documents;
    platform::TableRef configuration_;
    platform::TableRef data_;
};

}  // namespace Care
