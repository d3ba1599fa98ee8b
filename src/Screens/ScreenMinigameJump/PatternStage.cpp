/*
 * Turns level-editor patterns into an endless upward stream of platforms. Setup loads the
 * document, copies its layers into patterns_ by difficulty, unloads it and hands the scrolling
 * stage a callback that queues one more pattern. Each queued record carries its position and the
 * function that later builds the platform, so drawing a pattern and creating its objects are
 * separate steps. lastInsertedY_ links one pattern to the next and is cleared on finish. The
 * virtual hooks let a derived stage change the platform kind, the item made and the picture pool.
 */
#include "Screens/ScreenMinigameJump/PatternStage.hpp"

#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump/Platform.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXUnrequire.hpp"

namespace Screens::ScreenMinigameJump {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "PatternStage";
constexpr const char* kDifficulties[] = {kEasyPatterns, kMediumPatterns, kHardPatterns, kRewardPatterns};

// Rows of three platforms 400 editor units (100 content units) apart: a climb any pet makes.
PatternLayer ladder() {
    // kinds stays empty here, whereas readPatterns() adds one entry per platform, so an override
    // of platformKind() must check the size before it indexes.
    PatternLayer layer{"Ladder", {}, {}};
    // Even rows stand at x 100, 520 and 940, odd rows at 340, 760 and 1180, so neighbouring rows
    // are staggered. The last row is at y -118 - 2800 = -2918.
    for (int row = 0; row < 8; ++row)
        for (double x : {220.0, 640.0, 1060.0})
            layer.platforms.push_back({x + (row % 2 ? 120 : -120), -118.0 - 400 * row});
    return layer;
}

}  // namespace

PatternLayers readPatterns(const TableRef& document) {
    PatternLayers out;
    TableRef layers = document ? document->get("layers").tableOr() : nullptr;
    if (!layers) return out;
    for (const Value& l : layers->listPart()) {
        TableRef layer = l.tableOr();
        TableRef properties = layer ? layer->get("properties").tableOr() : nullptr;
        const std::string difficulty = properties ? properties->get("difficulty").stringOr("") : "";
        // Also catches an entry that is not a table, which is why layer can be used without a
        // check from here on.
        if (difficulty.empty()) continue;
        PatternLayer pattern{layer->get("name").stringOr(""), {}, {}};
        if (TableRef items = layer->get("items").tableOr())
            for (const Value& i : items->listPart()) {
                TableRef item = i.tableOr();
                TableRef p = item ? item->get("properties").tableOr() : nullptr;
                if (!p || p->get("type") != Value("platform")) continue;
                if (!item->get("x").isNumber() || !item->get("y").isNumber()) continue;
                // Point and kind are pushed together, after all the skips, so the same index
                // serves both lists.
                pattern.platforms.push_back({item->get("x").asNumber(), item->get("y").asNumber()});
                pattern.kinds.push_back(p->get("subType").stringOr(""));
            }
        out[difficulty].push_back(std::move(pattern));
    }
    return out;
}

std::shared_ptr<PatternStage> PatternStage::create(const TableRef& params) {
    auto stage = std::make_shared<PatternStage>(Private{});
    stage->setUpPatternStage(params, kLevelPatternModule);
    return stage;
}

// params must not be null. The object must already be owned by a shared_ptr, because
// shared_from_this() is used below; a derived class therefore calls this after construction, not
// from its constructor.
void PatternStage::setUpPatternStage(const TableRef& params, const std::string& patternModule) {
    patternModule_ = patternModule;
    setUp(Table::record({{"group", params->get("group")}, {"configuration", params->get("configuration")}}));
    initialOffsetY_ = params->get("initialOffsetY").numberOr(0);
    characterType_ = params->get("characterType").stringOr(kCharacterTypeHigherJump);
    patternDistributions_ = Table::make();
    // The stage keeps newItem_ as a member, so a strong pointer in the function would form a cycle
    // and the stage would never be freed.
    std::weak_ptr<PatternStage> weak = std::static_pointer_cast<PatternStage>(shared_from_this());
    newItem_ = platform::makeFunction([weak](const platform::Values& args) -> Value {
        auto s = weak.lock();
        if (!s || args.empty()) return Value();
        return Value(s->newPatternStageItem(args[0].tableOr()));
    });
    setAddNewItemParamsToBuffer(
        [](vxlibrary::ScrollingStage& s) { static_cast<PatternStage&>(s).addPatternToBuffer(); });

    auto& modules = platform::Runtime::current().modules();
    platform::ModuleLoad load = modules.load(patternModule_);
    patterns_ = readPatterns(load.ok() ? load.module.tableOr() : nullptr);
    // patterns_ holds its own strings and numbers by now, so nothing in it depends on the unloaded
    // document.
    vxlibrary::unrequire(patternModule_);
    bool any = false;
    for (const auto& [key, layers] : patterns_)
        for (const auto& l : layers) any = any || !l.platforms.empty();
    // Layers without a single platform count as nothing. After this block at least one difficulty
    // has a layer, which drawDifficulty() relies on.
    if (!any) {
        platform::warn(kModule, "new",
                       std::string("the pattern document ") + patternModule_ +
                           " holds no platform; a plain ladder is used");
        patterns_.clear();
        for (const char* d : kDifficulties) patterns_[d].push_back(ladder());
    }
    initCaches();
}

std::string PatternStage::platformKind(const PatternLayer&, std::size_t) {
    return kPlatformTypeNormal;
}

void PatternStage::initCaches() {
    Platform::initCaches();
}

void PatternStage::cleanCaches() {
    Platform::cleanCaches();
}

void PatternStage::loadConfiguration(const TableRef& platforms) {
    TableRef list = platforms ? platforms->get("patternDistributions").tableOr() : nullptr;
    // Never left null, since drawDifficulty() walks the table without a check.
    patternDistributions_ = list ? list : Table::make();
}

// Returns a key that is sure to have layers in patterns_, so the caller can use at(). An unusable
// draw falls back to the first entry of the wave with a positive freq and layers of its own,
// whatever the size of its weight.
std::string PatternStage::drawDifficulty() {
    const Value drawn = vxlibrary::VXMath::drawNumberFromDistribution(patternDistributions_);
    std::string key = drawn.stringOr("");
    auto usable = [this](const std::string& k) {
        auto it = patterns_.find(k);
        return it != patterns_.end() && !it->second.empty();
    };
    if (usable(key)) return key;
    // Another difficulty of the wave first, then any that has layers.
    std::vector<std::string> candidates;
    for (const Value& e : patternDistributions_->listPart())
        if (TableRef entry = e.tableOr(); entry && entry->get("freq").numberOr(0) > 0)
            if (const std::string k = entry->get("number").stringOr(""); usable(k)) candidates.push_back(k);
    // The map is ordered by key text, so kEasyPatterns comes before kHardPatterns, and that before
    // kMediumPatterns.
    if (candidates.empty())
        for (const auto& [k, layers] : patterns_)
            if (!layers.empty()) candidates.push_back(k);
    const std::string fallback = candidates.front();
    platform::warn(kModule, "addPatternToBuffer",
                   "no pattern of difficulty " + (key.empty() ? std::string("(none drawn)") : key) + "; " +
                       fallback + " is used");
    return fallback;
}

void PatternStage::addPatternToBuffer() {
    const auto offset = getStageOffset();
    // The first pattern after setup or finish() starts from the initial offset plus the stage's
    // current offset; later ones start from where the last ended.
    const double base = lastInsertedY_ ? *lastInsertedY_ : initialOffsetY_ + offset.y;
    const double gap = static_cast<double>(platform::Runtime::current().random().range(40, 40));
    const double y0 = base - gap;
    lastDifficulty_ = drawDifficulty();
    const auto& layers = patterns_.at(lastDifficulty_);
    const auto pick =
        platform::Runtime::current().random().range(1, static_cast<std::int64_t>(layers.size()));
    // The draw runs from 1 to the number of layers, hence the step down to a zero-based index.
    const PatternLayer& layer = layers[static_cast<std::size_t>(pick - 1)];
    const double cx = vxlibrary::global("centerX").numberOr(160);
    auto holes = Table::make();
    double top = base;
    for (std::size_t i = 0; i < layer.platforms.size(); ++i) {
        const auto& p = layer.platforms[i];
        // With base 300, y0 is 260, and an editor y of -118 becomes 260 - 29.5 = 230.5.
        const double x = p.x * kPatternScale, y = y0 + p.y * kPatternScale;
        addParamsToBuffer(Table::record({{"type", platformKind(layer, i)},
                                         {"tiles", 55},
                                         {"holes", holes},
                                         {"tileOffset", Table::record({{"left", 18}, {"right", 16}})},
                                         {"newItem", newItem_},
                                         {"triggerX", cx},
                                         {"triggerY", y},
                                         {"x", x},
                                         {"y", y}}));
        // Up is negative, so the smallest y is the highest platform. Starting at base keeps the
        // next pattern from beginning lower than this one did.
        top = std::min(top, y);
    }
    // This gap adds to the one taken off at the next call: a highest platform at -469.5 stores
    // -509.5, and the next y0 is -549.5.
    lastInsertedY_ = top - kPatternGap;
}

// Runs when the stage asks for the item, not when the pattern is queued; the record is the one
// built in addPatternToBuffer().
DisplayObjectRef PatternStage::newPatternStageItem(const TableRef& record) {
    auto p = Platform::create(record);
    p->setPosition(record->get("x").numberOr(0), record->get("y").numberOr(0));
    p->resetState();
    p->alreadyCounted = false;
    return p;
}

void PatternStage::finish() {
    ScrollingStage::finish();
    lastInsertedY_.reset();
    // Comes last, because platforms leaving through removeItem() put their pictures into the pool.
    cleanCaches();
}

void PatternStage::removeItem(const DisplayObjectRef& item) {
    // A platform also owns a body, timers and a pooled picture, which its own removal takes care
    // of; other items take the base class's way.
    if (auto p = std::dynamic_pointer_cast<Platform>(item))
        p->removeFromStage();
    else
        ScrollingStage::removeItem(item);
}

}  // namespace Screens::ScreenMinigameJump
