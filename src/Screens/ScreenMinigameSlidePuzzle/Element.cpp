/*
 * Sorts tile ids into kinds and turns a buildable id into a board element. Element::create picks
 * the wall, snowman or star builder. The builder starts from Element::make and fills in the
 * fields, then create attaches the state machine. From there the machine drives the picture:
 * entering a state calls showSequence with the sequence name stored for that state.
 */
#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"

#include "Screens/ScreenMinigameSlidePuzzle/ElementsType/ElementAvatar.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/ElementsType/ElementSprite.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/ElementsType/ElementWall.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::Table;
using platform::Value;

bool isWallElement(int kind) {
    return kind == kElementTypeCornerTopLeft || kind == kElementTypeCornerTopRight ||
           kind == kElementTypeCornerBottomLeft || kind == kElementTypeCornerBottomRight;
}
bool isSolidElement(int kind) {
    // The range test counts on the order of the ids in GameConstants.hpp: an id placed between the
    // two ends joins the set. The button, teleport and treadmill tests work the same way.
    return kind == kElementTypeSnowMan ||
           (kind >= kElementTypeCouchSideTop && kind <= kElementTypeCouchSideLeftBottom);
}
bool isRetractableBlockElement(int kind) {
    return kind == kElementTypeRetractableBlockGreen || kind == kElementTypeRetractableBlockRed ||
           kind == kElementTypeRetractableBlockBlue;
}
bool isButtonElement(int kind) {
    return (kind >= kElementTypeButtonUpRed && kind <= kElementTypeButtonUpBlue) ||
           kind == kElementTypeButtonDownRed;
}
bool isTeleportElement(int kind) {
    return kind >= kElementTypeTeleportA && kind <= kElementTypeTeleportE;
}
bool isThreadmillElement(int kind) {
    return kind >= kElementTypeThreadmillUp && kind <= kElementTypeThreadmillLeft;
}

std::set<Side> blockedSidesOf(int kind) {
    switch (kind) {
        case kElementTypeCornerTopLeft:
            return {Side::Left, Side::Top};
        case kElementTypeCornerTopRight:
            return {Side::Top, Side::Right};
        case kElementTypeCornerBottomRight:
            return {Side::Right, Side::Bottom};
        case kElementTypeCornerBottomLeft:
            return {Side::Left, Side::Bottom};
        default:
            return {};
    }
}

// Has to name the same kinds as the branches of Element::create; a kind added to one must be added
// to the other.
bool isBuildableElement(int kind) {
    return isWallElement(kind) || kind == kElementTypeSnowMan || kind == kElementTypeSpawn;
}

vxlibrary::ImageParams gameFrame(const char* name) {
    // The file name is appended directly, so a value set for the folder must end in a slash and
    // one for the path in a dot.
    const std::string folder = vxlibrary::global("minigameSlidePuzzleResourcesFolder")
                                   .stringOr("assets/Minigames/MinigameSlidePuzzle/");
    const std::string path = vxlibrary::global("minigameSlidePuzzleResourcesPath")
                                 .stringOr("assets.Minigames.MinigameSlidePuzzle.");
    return {.name = name, .imageSheet = folder + "Game-sheet.png", .sheetInfo = path + "Game-sheet"};
}

struct ElementStates {
    static Element* of(vxlibrary::StateMachine& m) { return dynamic_cast<Element*>(&m); }
    static vxlibrary::MachineDefinitionRef machine() {
        // Built on the first call and then shared by the elements that create returns, so the
        // handlers keep no element of their own and find it through the machine they are given.
        static const auto def = [] {
            auto d = std::make_shared<vxlibrary::MachineDefinition>();
            d->initialState = Value(kElementStateInitial);
            auto& initial = d->states[Value(kElementStateInitial)];
            initial.onEnter = [](vxlibrary::StateMachine& m, const Value&) {
                if (Element* e = of(m)) e->showSequence(e->initialSequence_);
            };
            initial.transitionTable[Value(kElementInputTouch)] = Value(kElementStateTouched);
            auto& touched = d->states[Value(kElementStateTouched)];
            touched.onEnter = [](vxlibrary::StateMachine& m, const Value&) {
                if (Element* e = of(m)) e->showSequence(e->touchedSequence_);
            };
            // A further touch is accepted while touched; only the restore input leads back to the
            // initial state.
            touched.transitionTable[Value(kElementInputTouch)] = Value(kElementStateTouched);
            touched.transitionTable[Value(kElementInputRestore)] = Value(kElementStateInitial);
            return d;
        }();
        return def;
    }
};

std::shared_ptr<Element> Element::make(int kind) {
    auto e = std::make_shared<Element>(Private{});
    e->type_ = kind;
    return e;
}

// Only stores the sprite and names. Nothing is shown until a state is entered, so call it before
// the initial state is.
void Element::setSprite(std::shared_ptr<platform::display::Sprite> sprite, std::string initial,
                        std::string touched) {
    sprite_ = std::move(sprite);
    initialSequence_ = std::move(initial);
    touchedSequence_ = std::move(touched);
}

void Element::showSequence(const std::string& sequence) {
    // Walls and stars go through the same states without a sprite, and for them a state change
    // shows nothing.
    if (!sprite_ || sequence.empty()) return;
    sprite_->setSequence(sequence);
    sprite_->play();
}

std::shared_ptr<Element> Element::create(int kind, const ColorRef& color) {
    // These two ids are ordinary board contents, so they give null without the warning below.
    if (kind == kElementTypeNothing || kind == kElementTypeStart) return nullptr;
    std::shared_ptr<Element> e;
    if (isWallElement(kind)) {
        e = ElementWall::create(kind);
    } else if (kind == kElementTypeSnowMan) {
        e = ElementSprite::create(kind);
    } else if (kind == kElementTypeSpawn) {
        e = ElementAvatar::create(kind, color);
    } else {
        platform::warn("Element", "new",
                       "no element can be built for tile " + std::to_string(kind) + ": bare ice");
        return nullptr;
    }
    // The snowman and star builders return null when their picture can't be made; that null goes
    // to the caller without a machine.
    if (e) vxlibrary::VXStateMachine::addStateMachine(*e, ElementStates::machine());
    return e;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
