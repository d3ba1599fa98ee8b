#pragma once

// The catalogue of the twelve minigames (the module "Screens.MinigamesData", built once per runtime
// when it is first loaded): the list entries in the order the minigame list shows them, and each
// minigame's metadata record by its scene file. Every minigame folder also has its record as the
// data module "Screens.FOLDER.Metadata" (a plain table: screenFile, name, icon, gameTitle,
// tutorialImage, tutorialImageSheet, tutorialSheetInfo, highScoreCategory, bgm when it has one).

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens {

inline constexpr const char* kMinigamesDataModule = "Screens.MinigamesData";

struct Metadata {
    std::string folder;      // the minigame's folder under Screens/ (its registry row's)
    std::string screenFile;  // the scene file, the value of the row's scene-file global
    std::string name;        // upper case, the list label and the analytics value
    std::string gameTitle;   // the pre-game header
    std::string iconFrame;   // a frame of "Minigames-sheet"
    std::string tutorialImage;
    std::string tutorialSheet;      // "TutorialBubble-sheet"
    std::string highScoreCategory;  // read by nothing: each game names its own category
    std::string bgm;                // the global naming the pre-game music; empty: kBGMMinigame

    // {name, imageSheet, sheetInfo} of the icon frame.
    platform::TableRef icon() const;
    std::string tutorialImageSheet() const;  // minigamesResourcesFolder .. sheet .. ".png"
    std::string tutorialSheetInfo() const;   // minigamesResourcesPath .. sheet
    platform::TableRef toTable() const;
};

struct MinigameSelectionEntry {
    std::string name;
    platform::TableRef icon;
    // Called with the list overlay (an object that is a MinigameListView).
    platform::FunctionRef buttonCallback;
    bool hasNewMarker = false;
};

// What a list entry's tap needs of the list overlay: the game room's list of calls to run when an
// overlay over it ends.
class MinigameListView {
  public:
    virtual ~MinigameListView() = default;
    virtual platform::TableRef overlayEndedCallbacksReference() const = 0;
};

// The twelve records in list order, their scene files read from the scene-file globals.
std::vector<Metadata> metadataRecords();

// The tap handler of the entry of that scene file: plays kSFXButton1, queues on the list's
// overlayEndedCallbacksReference a call that, given the game room's view, posts
// kNavigationNotification "goToMinigame" {scene = the view, screenFile, options {time 400, effect
// "crossFade"}}, and hides the list overlay ("slideDown", 400 ms).
platform::FunctionRef buttonCallback(const std::string& screenFile);

class MinigamesData : public platform::Object {
  public:
    // The catalogue module of the current runtime (made on its first load).
    static std::shared_ptr<MinigamesData> load();
    std::string typeName() const override { return "MinigamesData"; }

    const std::vector<MinigameSelectionEntry>& minigamesSelectionData() const { return entries_; }
    // The record of a scene file, or null.
    const Metadata* minigamesMetadata(const std::string& screenFile) const;
    const std::vector<Metadata>& records() const { return records_; }

    static std::shared_ptr<MinigamesData> build();

  private:
    std::vector<Metadata> records_;
    std::vector<MinigameSelectionEntry> entries_;
};

// Registers the catalogue module and the twelve Metadata modules.
void registerMinigamesData(platform::ModuleRegistry& registry);

}  // namespace Screens
