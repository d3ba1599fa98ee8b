#pragma once

// The platform stream of "ZUU HOP" (`PatternStage`): Jumping's pattern stage over this folder's
// pattern document and platforms. Each queued platform takes the kind its item names as subType;
// an item without one, or naming kPlatformTypeRandom, gets a kind drawn once as its pattern is
// queued (drawKind). No picture pool is kept.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/ScreenMinigameJump/PatternStage.hpp"

namespace Screens::ScreenMinigameJump2 {

inline constexpr const char* kLevelPatternModule = "assets.Data.MinigameJump2.Patterns.LevelPattern1";

// The kind of a uniform draw r in [0, 1): below 0.1 normal, below 0.3 break, below 0.7 moving,
// else bounce.
std::string drawKind(double r);

class PatternStage : public ScreenMinigameJump::PatternStage {
    struct Tag {
        explicit Tag() = default;
    };

  public:
    explicit PatternStage(Tag) {}

    // params {configuration, group, initialOffsetY, characterType}, as Jumping's.
    static std::shared_ptr<PatternStage> create(::Game::ContextRef context, const platform::TableRef& params);

    platform::display::DisplayObjectRef newPatternStageItem(const platform::TableRef& record) override;

  protected:
    std::string platformKind(const ScreenMinigameJump::PatternLayer& layer, std::size_t index) override;
    void initCaches() override;
    void cleanCaches() override;

  private:
    // Handed on to the platforms it makes.
    ::Game::ContextRef context_;
};

}  // namespace Screens::ScreenMinigameJump2
