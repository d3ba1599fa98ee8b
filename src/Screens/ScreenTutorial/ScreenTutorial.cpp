/*
 * Shows a list of page images one at a time in a box, driven by a state machine whose definition
 * is built to fit the number of pages. onCreate reads the list, registers the machine and resets
 * it last, since entering the first state draws into the box. After that pressNext() feeds the
 * machine its input, and the enter and exit handlers call back into showPage() and end(). The end
 * leads to the caller's callback or to close(), while the back key goes to close() alone.
 */
#include "Screens/ScreenTutorial/ScreenTutorial.hpp"

#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenTutorial {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

double metric(const ::Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

// Supplies the input both for the transition tables and for pressNext(), so the two agree as long
// as the constant does not change in between.
Value next(const ::Game::Context& context) {
    return context.constant("kInputNext").isNil() ? Value("next") : context.constant("kInputNext");
}

// The cast holds only for machines that are Pages, as pages_ is. The result is null when the
// screen is gone or was never set, and the handlers then do nothing.
std::shared_ptr<ScreenTutorial> owner(vxlibrary::StateMachine& machine) {
    return static_cast<Pages&>(machine).screen.lock();
}

// States 1 to n show page n; n + 1 is the end. Made per page count.
vxlibrary::MachineDefinitionRef definitionFor(const ::Game::Context& context, std::int64_t n) {
    // With n = 3, states 1, 2 and 3 lead to 2, 3 and 4, and 4 is the end. With n = 0 the loop adds
    // nothing and the initial state 1 is itself the end.
    auto d = std::make_shared<vxlibrary::MachineDefinition>();
    d->initialState = Value(1.0);
    for (std::int64_t page = 1; page <= n; ++page) {
        vxlibrary::StateDefinition state;
        state.onEnter = [page](vxlibrary::StateMachine& m, const Value&) {
            if (auto s = owner(m)) s->showPage(page);
        };
        state.onExit = [](vxlibrary::StateMachine& m, const Value&) {
            if (auto s = owner(m)) s->showPage(0);
        };
        // The target is a double like the keys of states, so that both are the same kind of value
        // when the state is looked up.
        state.transitionTable.emplace(next(context),
                                      vxlibrary::Transition(Value(static_cast<double>(page + 1))));
        d->states.emplace(Value(static_cast<double>(page)), std::move(state));
    }
    // The end state is given no transition, so a further NEXT finds no entry to follow from here.
    vxlibrary::StateDefinition last;
    last.onEnter = [](vxlibrary::StateMachine& m, const Value&) {
        if (auto s = owner(m)) s->end();
    };
    d->states.emplace(Value(static_cast<double>(n + 1)), std::move(last));
    return d;
}

}  // namespace

void ScreenTutorial::onCreate(const TableRef& params) {
    // Anything but a function leaves callback_ null, which end() takes as the sign to close the
    // overlay itself.
    if (Value c = (*params)["callback"]; c.isFunction()) callback_ = c.asFunction();
    auto group = view();
    group->setName("TUTORIAL");
    group->insert(newMenusBackdrop());

    box_ = platform::display::Group::create();
    box_->setName("tutorialBox");
    // The page image and the NEXT button are placed relative to this group; with the fallbacks it
    // lies at 160, 240 + 55 = 295.
    box_->setPosition(metric(context(), "centerX", 160), metric(context(), "centerY", 240) + 55);
    box_->insert(context().style()->newBox(
        Table::record({{"style", 2}, {"width", 300}, {"height", 350}, {"x", 0}, {"y", 0}})));
    group->insert(box_);

    TableRef style = context().constant("configVXStyle").tableOr();
    // A missing style table and a missing "tutorial" entry both end in an empty list, so
    // pageCount_ becomes 0 and pageList_ is not null afterwards.
    pageList_ = style ? (*style)["tutorial"].tableOr() : nullptr;
    if (!pageList_) pageList_ = Table::make();
    pageCount_ = static_cast<std::int64_t>(pageList_->length());

    // Must be set before resetState() below, since the handlers reach the screen through it. It is
    // weak because pages_ is a member of the screen, which would otherwise own itself.
    pages_.screen = std::static_pointer_cast<ScreenTutorial>(shared_from_this());
    vxlibrary::VXStateMachine::addStateMachine(pages_, definitionFor(context(), pageCount_));

    std::weak_ptr<ScreenTutorial> weak = std::static_pointer_cast<ScreenTutorial>(shared_from_this());
    auto button = context().style()->newButton({.id = "next",
                                                .style = 1,
                                                .label = "NEXT",
                                                .onRelease = platform::makeFunction([weak](const Values&) {
                                                    if (auto s = weak.lock()) s->pressNext();
                                                })});
    button->setPosition(0, 130);
    box_->insert(button);
    pages_.resetState();
}

void ScreenTutorial::showPage(std::int64_t page) {
    // The old image goes first in every case, so page 0 or a page out of range leaves the box
    // without one.
    if (pageImage_) pageImage_->removeSelf();
    pageImage_ = nullptr;
    if (page < 1 || page > pageCount_) return;
    // The list counts from 1 like the states, so the page number is used unchanged.
    pageImage_ = context().style()->newImage(pageList_->at(page));
    if (!pageImage_) return;
    pageImage_->setPosition(0, -25);
    box_->insert(pageImage_);
}

void ScreenTutorial::end() {
    // Written before the handover, because the callback may replace the overlay.
    context().settings()->write(kDidShowTutorial, true);
    if (callback_)
        (void)(*callback_)({});
    else
        close();
}

void ScreenTutorial::pressNext() {
    playSound("kSFXButton1");
    pages_.transitionWithInput(next(context()));
}

void ScreenTutorial::close() {
    // Inserted before the fade is asked for, so that touches during it are caught; the check keeps
    // a second close() from adding another blocker.
    if (!blocker_) {
        blocker_ = newTouchSwallower();
        view()->insert(blocker_);
    }
    playSound("kSFXButton1");
    context().scenes().hideOverlay("crossFade", 500);
}

void ScreenTutorial::onEnter() {
    std::weak_ptr<ScreenTutorial> weak = std::static_pointer_cast<ScreenTutorial>(shared_from_this());
    backKey_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->close();
    });
    context().backKeys()->addBackKeyListener(backKey_);
    post("enterScene", nullptr);
    logEvent("Navigation", Table::record({{"screenName", "ScreenTutorial"}}));
}

void ScreenTutorial::onExit() {
    if (backKey_) context().backKeys()->removeBackKeyListener(backKey_);
    post("exitScene", nullptr);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The preparation sits inside the factory, so it runs whenever a screen is made and not at
    // registration. The nil check leaves an input name that is already published as it is.
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        // What loading the module does: the general sounds, and the page machine's input name.
        if (context->constant("kInputNext").isNil()) vxlibrary::publish("kInputNext", "next");
        if (auto audio = context->loaded<vxlibrary::VXAudio>())
            audio->loadSoundGroup(context->constant("kGeneralSoundGroup").stringOr("kGeneralSoundGroup"));
        return std::make_shared<ScreenTutorial>(context);
    });
}

}  // namespace Screens::ScreenTutorial
