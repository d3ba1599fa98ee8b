#pragma once

// The platform stream of "JUMPING" (`PatternStage`), a scrolling stage (vxlibrary/VXStage.hpp).
// Whenever its buffer runs empty it draws a difficulty by the current wave's weights, picks one
// pattern (a layer of the level-editor document Patterns.LevelPattern1, authored as the data module
// "assets.Data.MinigameJump.Patterns.LevelPattern1") of that difficulty, scales it by a quarter and
// queues its platforms 40 above the previous pattern's highest one. The stage makes each platform
// when it comes within a screen height above the view and removes it 180 below the screen.
//
// Soft failures: a missing or empty pattern document gives a built-in ladder of platforms, and a
// drawn difficulty without layers gives another that has some, each with a warning.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Geometry.hpp"
#include "vxlibrary/VXStage.hpp"

namespace Screens::ScreenMinigameJump {

inline constexpr const char* kLevelPatternModule = "assets.Data.MinigameJump.Patterns.LevelPattern1";
inline constexpr double kPatternScale = 0.25;
inline constexpr double kPatternGap = 40;

// One pattern: its platforms in editor units (x across a 1280-wide canvas, y negative upward), and
// beside each the kind its item's properties name as subType ("" for none).
struct PatternLayer {
    std::string name;
    std::vector<platform::display::Point> platforms;
    std::vector<std::string> kinds;
};
// Layers by difficulty key, in document order.
using PatternLayers = std::map<std::string, std::vector<PatternLayer>>;

// The layers of a level-editor document; items whose properties do not name the type "platform"
// are skipped, and so are layers without a difficulty. Nothing for a missing document.
PatternLayers readPatterns(const platform::TableRef& document);

class PatternStage : public vxlibrary::ScrollingStage {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit PatternStage(Private) {}

    // params {configuration, group, initialOffsetY, characterType}; the patterns are read (and the
    // document unloaded) and the food picture pool filled.
    static std::shared_ptr<PatternStage> create(const platform::TableRef& params);

    // Keeps the wave's platforms.patternDistributions.
    void loadConfiguration(const platform::TableRef& platforms);
    void addPatternToBuffer();
    virtual platform::display::DisplayObjectRef newPatternStageItem(const platform::TableRef& record);

    // The stage's finish, then lastInsertedY cleared and the picture pool emptied.
    void finish() override;
    // A platform parks its picture before it leaves.
    void removeItem(const platform::display::DisplayObjectRef& item) override;

    const PatternLayers& patterns() const { return patterns_; }
    const platform::TableRef& patternDistributions() const { return patternDistributions_; }
    double initialOffsetY() const { return initialOffsetY_; }
    const std::optional<double>& lastInsertedY() const { return lastInsertedY_; }
    const std::string& characterType() const { return characterType_; }
    // The difficulty the last pattern was drawn from (after any fallback).
    const std::string& lastDifficulty() const { return lastDifficulty_; }
    const std::string& patternModule() const { return patternModule_; }

  protected:
    PatternStage() = default;
    // What create does once the object is made, with the data module of the patterns.
    void setUpPatternStage(const platform::TableRef& params, const std::string& patternModule);
    // The kind queued for the layer's platform at that position (always the normal one here); called
    // once per platform as its pattern is queued.
    virtual std::string platformKind(const PatternLayer& layer, std::size_t index);
    // The platforms' picture pool, filled when the stage is made and emptied when it finishes.
    virtual void initCaches();
    virtual void cleanCaches();

  private:
    std::string drawDifficulty();

    std::string patternModule_;
    PatternLayers patterns_;
    platform::TableRef patternDistributions_;
    double initialOffsetY_ = 0;
    std::optional<double> lastInsertedY_;
    std::string characterType_;
    std::string lastDifficulty_;
    platform::FunctionRef newItem_;
};

}  // namespace Screens::ScreenMinigameJump
