/*
 * Builds bubbles from two tables of kinds and plays their collect animation through one state
 * machine definition that all bubbles share. create looks the kind up, dresses the figure, copies
 * the kind's values into the block and then attaches the machine. collect wraps its completion in
 * a function value and sends it along with the input; entering the collected state unwraps it and
 * calls makeCollectedAnimation, which lets the figure fall or waits on a timer. No input leads out
 * of the collected state.
 */
#include "Screens/ScreenMinigameBubble/Block.hpp"

#include <map>

#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Utils/Utils.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// The points stay at the default 10 and time stays unset; the game takes a set time as the sign to
// play the clock sound and add seconds.
BlockKind colourKind(const char* type, double r, double g, double b) {
    BlockKind k;
    k.type = type;
    k.color = std::vector<double>{r, g, b, 255};
    k.defaultSequence = std::string(type) + "Default";
    k.collectedSequence = std::string(type) + "Collected";
    return k;
}

const std::map<std::string, BlockKind, std::less<>>& colourKinds() {
    static const auto kinds = [] {
        std::map<std::string, BlockKind, std::less<>> m;
        for (auto k : {colourKind(kBlockType1, 255, 60, 40), colourKind(kBlockType2, 255, 243, 26),
                       colourKind(kBlockType3, 120, 210, 62), colourKind(kBlockType4, 80, 170, 240),
                       colourKind(kBlockType5, 255, 150, 20), colourKind(kBlockType6, 255, 141, 220),
                       colourKind(kBlockType7, 225, 225, 225), colourKind(kBlockType8, 162, 100, 255)})
            m.emplace(k.type, k);
        // The clock begins as a white colour kind, but its picture keeps create from tinting the
        // figure. Collecting it scores nothing and adds 4 seconds.
        BlockKind clock = colourKind(kSpecialBlockType1, 255, 255, 255);
        clock.points = 0;
        clock.time = 4;
        clock.picture = "time";
        m.emplace(clock.type, clock);
        return m;
    }();
    return kinds;
}

const std::map<std::string, BlockKind, std::less<>>& specialKinds() {
    static const auto kinds = [] {
        std::map<std::string, BlockKind, std::less<>> m;
        // These kinds get neither a colour nor a picture, so create leaves their figure untinted
        // and visible.
        auto add = [&m](const char* type, double points) {
            BlockKind k;
            k.type = type;
            k.points = points;
            k.time = 0;
            k.defaultSequence = std::string(type) + "Default";
            k.collectedSequence = std::string(type) + "Collected";
            m.emplace(type, k);
        };
        add(kSpecialBlockType2, 10);
        add(kSpecialBlockType3, 10);
        add(kSpecialBlockType4, 0);
        return m;
    }();
    return kinds;
}

struct SheetHolder {
    std::shared_ptr<const platform::display::ImageSheet> sheet;
};

// The sheet is kept in the current runtime's cache, not in a static, so it is shared by that
// runtime's bubbles. A null result is not remembered: the next call tries to load again.
std::shared_ptr<const platform::display::ImageSheet> minigamesSheet() {
    auto holder = platform::Runtime::current().cache<SheetHolder>();
    if (!holder->sheet)
        holder->sheet = platform::display::loadSheetModule(
            vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.") + "Minigames-sheet");
    return holder->sheet;
}

vxlibrary::MachineDefinitionRef blockMachine() {
    static const auto definition = [] {
        auto d = std::make_shared<vxlibrary::MachineDefinition>();
        d->initialState = Value(kBlockStateDefault);
        vxlibrary::StateDefinition standing;
        standing.transitionTable.emplace(Value(kBlockInputCollect),
                                         vxlibrary::Transition(Value(kBlockStateCollected)));
        d->states.emplace(Value(kBlockStateDefault), std::move(standing));
        vxlibrary::StateDefinition collected;
        collected.onEnter = [](vxlibrary::StateMachine& m, const Value& params) {
            // The definition is shared and knows no particular bubble, so the block is recovered
            // from the machine that entered the state.
            auto* block = dynamic_cast<Block*>(&m);
            if (!block) return;
            platform::FunctionRef callback;
            // Without a table, or with a callback that is no function, the animation still runs
            // and simply reports to nobody.
            if (TableRef p = params.tableOr())
                callback = (*p)["callback"].isFunction() ? (*p)["callback"].asFunction() : nullptr;
            block->makeCollectedAnimation([callback] {
                if (callback) (void)(*callback)({});
            });
        };
        d->states.emplace(Value(kBlockStateCollected), std::move(collected));
        return vxlibrary::MachineDefinitionRef(d);
    }();
    return definition;
}

}  // namespace

// The clock kind is found in the second table, beside the colours. An unknown type, for example
// "", falls through both and gets the entry of kBlockType1.
const BlockKind& blockKind(const std::string& type) {
    if (auto it = specialKinds().find(type); it != specialKinds().end()) return it->second;
    if (auto it = colourKinds().find(type); it != colourKinds().end()) return it->second;
    return colourKinds().find(kBlockType1)->second;
}

std::vector<std::string> blockMatchForType(const std::string& type) {
    return {type};
}

std::shared_ptr<Block> Block::create(const std::string& type, double width, double height) {
    const BlockKind& kind = blockKind(type);
    auto block = std::make_shared<Block>(Private{});
    block->setName("bubble");
    block->width_ = width;
    block->height_ = height;
    block->sprite_ = MiniCharacter::MiniCharacter::create();
    // If the sheet or its frame cannot be had, the body and eyes are not hidden, so the bubble
    // still shows a figure, though an untinted one.
    if (!kind.picture.empty()) {
        if (auto sheet = minigamesSheet())
            block->frontImage_ = platform::display::Image::fromSheet(sheet, kind.picture);
        if (block->frontImage_) {
            block->sprite_->insert(block->frontImage_);
            if (block->sprite_->body()) block->sprite_->body()->setVisible(false);
            if (block->sprite_->eyes()) block->sprite_->eyes()->setVisible(false);
        }
    }
    if (kind.color && kind.picture.empty()) {
        const auto& c = *kind.color;
        Utils::setGroupFillColor(block->sprite_->body(), c[0], c[1], c[2], c[3]);
    }
    block->sprite_->setScale(kFigureScale, kFigureScale);
    block->sprite_->setPosition(0, 0);
    block->insert(block->sprite_);
    // The type comes from the entry found, not from the argument, so a bubble made with an unknown
    // type reports kBlockType1 and matches as such.
    block->type_ = kind.type;
    block->matches_ = {kind.type};
    block->color_ = kind.color;
    block->points_ = kind.points;
    block->time_ = kind.time;
    block->defaultSequence = kind.defaultSequence;
    block->collectedSequence = kind.collectedSequence;
    // The machine has to be attached before resetState, which relies on its initial state.
    vxlibrary::VXStateMachine::addStateMachine(*block, blockMachine());
    block->resetState();
    return block;
}

bool Block::isSpecial() const {
    return isSpecialBlock(type_);
}

void Block::collect(std::function<void()> onDone) {
    auto callback = platform::makeFunction([onDone = std::move(onDone)](const Values&) {
        if (onDone) onDone();
    });
    transitionWithInput(Value(kBlockInputCollect), Value(Table::record({{"callback", Value(callback)}})));
}

void Block::makeCollectedAnimation(std::function<void()> onDone) {
    if (sprite_) sprite_->finish();
    // The clock kind is named separately because isColourBlock knows only the eight types of
    // kBlockTypes.
    if (isColourBlock(type_) || type_ == kSpecialBlockType1) {
        toFront();
        if (sprite_) {
            // onDone is moved into the fall, so the method must return here; going on would start
            // the timer with a completion that has been given away. Without a sprite the timer
            // below runs it instead.
            sprite_->fallExploding(std::move(onDone), kCollectFall);
            return;
        }
    }
    startTimer(Value(kCollectedAnimationTimer), kCollectTime,
               [onDone = std::move(onDone)](const vxlibrary::TimerEvent&) {
                   if (onDone) onDone();
               });
}

void Block::collectedAnimationListener(const TableRef& event) {
    if (event && (*event)["phase"] == Value("ended")) setAlpha(0);
}

void Block::finishFigure() {
    if (sprite_) sprite_->finish();
    // This also drops a collect wait that is still running, so its onDone is not called by the
    // timer.
    stopAllTimers();
}

}  // namespace Screens::ScreenMinigameBubble
