/*
 * Fits the inherited pattern stage with this folder's pattern document, platform kinds and
 * platforms. create stores the context before the set-up, because platformKind and
 * newPatternStageItem both read it. The kind is settled first, and a record is later turned into a
 * placed platform in its starting state.
 */
#include "Screens/ScreenMinigameJump2/PatternStage.hpp"

#include <stdexcept>

#include "Screens/ScreenMinigameJump2/Platform.hpp"
#include "Screens/ScreenMinigameJump2/PlatformKinds.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameJump2 {

using platform::TableRef;

// The limits are cumulative: 10% normal, 20% break, 40% moving and 30% bounce. A draw of exactly
// 0.3 already counts as moving.
std::string drawKind(double r) {
    if (r < 0.1) return kPlatformTypeNormal;
    if (r < 0.3) return kPlatformTypeBreak;
    if (r < 0.7) return kPlatformTypeMove;
    return kPlatformTypeBounce;
}

std::shared_ptr<PatternStage> PatternStage::create(::Game::ContextRef context, const TableRef& params) {
    if (!context) throw std::invalid_argument("PatternStage: no game context");
    auto stage = std::make_shared<PatternStage>(Tag{});
    stage->context_ = std::move(context);
    stage->setUpPatternStage(params, kLevelPatternModule);
    return stage;
}

std::string PatternStage::platformKind(const ScreenMinigameJump::PatternLayer& layer, std::size_t index) {
    // An index past the end of the layer's kinds counts as unnamed, so a short list is allowed.
    const std::string named = index < layer.kinds.size() ? layer.kinds[index] : std::string();
    if (!named.empty() && named != kPlatformTypeRandom) return named;
    return drawKind(context_->random().uniform());
}

platform::display::DisplayObjectRef PatternStage::newPatternStageItem(const TableRef& record) {
    auto p = Platform::create(context_, record);
    // A record without a coordinate puts the platform at 0 on that axis.
    p->setPosition(record->get("x").numberOr(0), record->get("y").numberOr(0));
    p->resetState();
    p->alreadyCounted = false;
    return p;
}

void PatternStage::initCaches() {
    Platform::initCaches();
}

void PatternStage::cleanCaches() {
    Platform::cleanCaches();
}

}  // namespace Screens::ScreenMinigameJump2
