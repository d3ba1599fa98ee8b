/*
 * Turns the rows of MinigameRegistry into metadata records, list entries with tap handlers, and
 * loadable modules. metadataRecords is the common source: build keeps its result in the catalogue,
 * and a folder's Metadata factory runs it afresh. A tap does not change the scene itself; it
 * queues a call for the end of the list overlay, and that call posts the navigation request.
 */
#include "Screens/MinigamesData.hpp"

#include <map>

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/MinigameRegistry.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// The first this many entries, in registry order, carry the new marker; reordering the rows moves
// it to other minigames.
constexpr std::size_t kNewMarkers = 2;

std::string folderGlobal(const char* name, const char* fallback) {
    return vxlibrary::global(name).stringOr(fallback);
}

}  // namespace

TableRef Metadata::icon() const {
    const std::string folder = folderGlobal("minigamesResourcesFolder", "assets/Minigames/");
    const std::string path = folderGlobal("minigamesResourcesPath", "assets.Minigames.");
    return Table::record({{"name", iconFrame},
                          {"imageSheet", folder + "Minigames-sheet.png"},
                          {"sheetInfo", path + "Minigames-sheet"}});
}

std::string Metadata::tutorialImageSheet() const {
    return folderGlobal("minigamesResourcesFolder", "assets/Minigames/") + tutorialSheet + ".png";
}

std::string Metadata::tutorialSheetInfo() const {
    return folderGlobal("minigamesResourcesPath", "assets.Minigames.") + tutorialSheet;
}

TableRef Metadata::toTable() const {
    auto t = Table::record({{"screenFile", screenFile},
                            {"name", name},
                            {"icon", icon()},
                            {"gameTitle", gameTitle},
                            {"tutorialImage", tutorialImage},
                            {"tutorialImageSheet", tutorialImageSheet()},
                            {"tutorialSheetInfo", tutorialSheetInfo()},
                            {"highScoreCategory", highScoreCategory}});
    // Stores the value of the global that bgm names, as it is at this moment, not the name.
    // Without a name the field is left out.
    if (!bgm.empty()) t->set("bgm", vxlibrary::global(bgm));
    return t;
}

std::vector<Metadata> metadataRecords() {
    std::vector<Metadata> out;
    for (const MinigameRegistry::Row& r : MinigameRegistry::kRows) {
        std::string file = Navigation::sceneFile(r.fileGlobal);
        // With no scene file for the global, the name is made from the folder: a folder Foo gives
        // "Screens.Foo.Foo".
        if (file.empty()) file = std::string("Screens.") + r.folder + "." + r.folder;
        // The values fill Metadata by position, so their order must follow its fields. Most are
        // strings, and a swapped pair would still compile.
        out.push_back({r.folder, file, r.name, r.gameTitle, r.icon, r.tutorialImage, r.tutorialSheet,
                       r.highScoreCategory, r.bgm});
    }
    return out;
}

platform::FunctionRef buttonCallback(const std::string& screenFile) {
    return platform::makeFunction([screenFile](const Values& args) {
        playSoundNamed("kSFXButton1");
        // An argument that is missing or of another type gives a null list. The overlay is then
        // still hidden, but no navigation is queued.
        auto list = !args.empty() && args[0].isObject()
                        ? std::dynamic_pointer_cast<MinigameListView>(args[0].asObject())
                        : nullptr;
        TableRef callbacks = list ? list->overlayEndedCallbacksReference() : nullptr;
        if (callbacks)
            callbacks->append(Value(platform::makeFunction([screenFile](const Values& roomArgs) {
                auto payload =
                    Table::record({{"phase", "goToMinigame"},
                                   {"screenFile", screenFile},
                                   {"options", Table::record({{"time", 400}, {"effect", "crossFade"}})}});
                if (!roomArgs.empty()) payload->set("scene", roomArgs[0]);
                post(Navigation::kNavigationNotification, {Value(payload)});
            })));
        // Hidden only after the call is queued, so that the call is already in the list when the
        // overlay ends.
        platform::Runtime::current().scenes().hideOverlay("slideDown", 400);
    });
}

std::shared_ptr<MinigamesData> MinigamesData::build() {
    auto data = std::make_shared<MinigamesData>();
    data->records_ = metadataRecords();
    for (std::size_t i = 0; i < data->records_.size(); ++i) {
        const Metadata& m = data->records_[i];
        data->entries_.push_back({m.name, m.icon(), buttonCallback(m.screenFile), i < kNewMarkers});
    }
    return data;
}

std::shared_ptr<MinigamesData> MinigamesData::load() {
    auto& modules = platform::Runtime::current().modules();
    // Registers on demand for a runtime that has no such factory yet; the check avoids registering
    // the modules a second time.
    if (!modules.hasFactory(kMinigamesDataModule)) registerMinigamesData(modules);
    return modules.require(kMinigamesDataModule).asObjectOf<MinigamesData>();
}

// Returns a pointer into records_, valid only while this catalogue lives. Callers that need the
// record for longer must copy it or hold the catalogue.
const Metadata* MinigamesData::minigamesMetadata(const std::string& screenFile) const {
    for (const Metadata& m : records_)
        if (m.screenFile == screenFile) return &m;
    return nullptr;
}

void registerMinigamesData(platform::ModuleRegistry& registry) {
    registry.registerFactory(kMinigamesDataModule, [] { return Value(MinigamesData::build()); });
    for (const MinigameRegistry::Row& r : MinigameRegistry::kRows) {
        const std::string folder = r.folder;
        // The lambda owns a copy of the folder name, since it runs after this loop has ended. It
        // rebuilds the records when called, so it sees the scene-file globals of that time.
        registry.registerFactory("Screens." + folder + ".Metadata", [folder]() -> Value {
            for (const Metadata& m : metadataRecords())
                if (m.folder == folder) return Value(m.toTable());
            return Value();
        });
    }
}

}  // namespace Screens
