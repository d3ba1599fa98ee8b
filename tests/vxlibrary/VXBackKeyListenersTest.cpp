/*
 * Sends key events through the runtime's input and records which handlers run. The module has one
 * slot for a back key handler: installing replaces what is there, with a warning if that handler
 * is still alive, and removing empties it. The slot does not own the handler, so whoever installs
 * one has to hold on to it. The blocker and the quit listener work apart from the slot and are
 * added and removed by their own calls.
 */
#include "vxlibrary/VXBackKeyListeners.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::FunctionRef;
using platform::makeFunction;
using platform::Values;
using vxlibrary::VXBackKeyListeners;

namespace {
constexpr const char* kWarning =
    "WARNING :: VXBackkeyListener :: Already has a back button listener, removing old one first";
}

class VXBackKeyListenersTest : public test::RuntimeFixture {
  protected:
    // The module is loaded once the base has created the runtime, and TearDown lets go of it
    // before the runtime is taken down.
    void SetUp() override {
        RuntimeFixture::SetUp();
        keys = VXBackKeyListeners::load();
    }
    void TearDown() override {
        keys.reset();
        RuntimeFixture::TearDown();
    }
    // The handler captures the fixture, so it must not outlive the test. It also checks that the
    // module calls it without arguments.
    FunctionRef handler(const std::string& label) {
        return makeFunction([this, label](const Values& args) {
            EXPECT_TRUE(args.empty());
            calls.push_back(label);
        });
    }
    bool key(const char* name, const char* phase) { return rt().input().key(name, phase); }

    std::shared_ptr<VXBackKeyListeners> keys;
    std::vector<std::string> calls;
};

TEST_F(VXBackKeyListenersTest, TheBackKeyGoesToTheLastHandlerInstalledOnItsRelease) {
    EXPECT_FALSE(rt().input().pressKey("back"));  // no handler: the key is not handled

    platform::log::Capture capture;
    // These two variables keep the handlers alive while they are in the slot.
    FunctionRef a = handler("A"), b = handler("B");
    keys->addBackKeyListener(a);
    EXPECT_EQ(capture.count(kWarning), 0u);
    keys->addBackKeyListener(b);
    // "A" was still held when "B" came in, so this install gives the one warning expected in the
    // test.
    EXPECT_EQ(capture.count(kWarning), 1u);

    // The press is left unclaimed and the release runs the handler, so one stroke of the key gives
    // one call.
    EXPECT_FALSE(key("back", "down"));
    EXPECT_TRUE(key("back", "up"));
    EXPECT_FALSE(rt().input().pressKey("a"));
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));

    keys->removeBackKeyListener(b);
    EXPECT_FALSE(rt().input().pressKey("back"));
    EXPECT_EQ(calls.size(), 1u);
    keys->removeBackKeyListener(b);  // nothing installed: nothing happens
    EXPECT_EQ(capture.count(kWarning), 1u);
}

TEST_F(VXBackKeyListenersTest, RemovingEmptiesTheSlotWhateverItIsGiven) {
    platform::log::Capture capture;
    FunctionRef game = handler("game"), overlay = handler("overlay");
    // The argument is ignored: another handler, none at all, or the one installed.
    for (const FunctionRef& given : {game, FunctionRef(), overlay}) {
        // The slot was emptied in the previous round, so this install must not warn.
        keys->addBackKeyListener(overlay);
        ASSERT_EQ(keys->backKeyListener(), overlay);
        keys->removeBackKeyListener(given);
        EXPECT_EQ(keys->backKeyListener(), nullptr);
        EXPECT_FALSE(rt().input().pressKey("back")) << "the key reaches no handler";
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(capture.count(kWarning), 0u) << "each install found the slot empty";
}

TEST_F(VXBackKeyListenersTest, AHandlerMayHandTheKeyOnWhileItRuns) {
    // A minigame's back key opens its pause overlay, which takes the key; closing it gives it back.
    FunctionRef game, overlay;
    // Captured by reference because overlay is still empty at this point, and because each handler
    // has to find the other one at the time of the key press.
    game = makeFunction([&](const Values&) {
        calls.push_back("game");
        // Leaving the slot before filling it is what avoids the warning. It also means the slot is
        // changed while its own handler is still running, which must not disturb the call.
        keys->removeBackKeyListener(game);
        keys->addBackKeyListener(overlay);
    });
    overlay = makeFunction([&](const Values&) {
        calls.push_back("overlay");
        keys->removeBackKeyListener(overlay);
        keys->addBackKeyListener(game);
    });
    platform::log::Capture capture;
    keys->addBackKeyListener(game);
    EXPECT_TRUE(rt().input().pressKey("back"));
    EXPECT_TRUE(rt().input().pressKey("back"));
    EXPECT_TRUE(rt().input().pressKey("back"));
    // Three presses give three calls. The handler installed during a press must wait for the next
    // one and does not receive the same press as well.
    EXPECT_EQ(calls, (std::vector<std::string>{"game", "overlay", "game"}));
    EXPECT_EQ(capture.count(kWarning), 0u);
}

TEST_F(VXBackKeyListenersTest, AHandlerLetGoByItsHolderIsNeverCalled) {
    platform::log::Capture capture;
    FunctionRef gone = handler("gone");
    keys->addBackKeyListener(gone);
    // This was the last reference, so the handler is destroyed although nobody removed it from the
    // slot.
    gone.reset();
    EXPECT_FALSE(rt().input().pressKey("back"));
    EXPECT_EQ(keys->backKeyListener(), nullptr);
    keys->addBackKeyListener(handler("next"));  // the slot counts as empty: no warning
    EXPECT_EQ(capture.count(kWarning), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(VXBackKeyListenersTest, BlockerAndQuitListenerAreIndependentOfTheSlot) {
    // The blocker claims both phases of the back key, lets other keys pass and does not ask the
    // program to quit.
    keys->addBackKeyBlocker();
    EXPECT_TRUE(key("back", "down"));
    EXPECT_TRUE(key("back", "up"));
    EXPECT_FALSE(rt().input().pressKey("a"));
    EXPECT_FALSE(rt().exitRequested());

    keys->addHomeBackKeyListener();  // the blocker goes, the quit listener comes
    // Like a handler in the slot, the quit listener acts on the release alone.
    EXPECT_FALSE(key("back", "down"));
    EXPECT_FALSE(rt().exitRequested());
    EXPECT_TRUE(key("back", "up"));
    EXPECT_TRUE(rt().exitRequested());

    keys->removeHomeBackKeyListener();
    // The blocker went when the quit listener was added, so this removal finds nothing and must do
    // no harm.
    keys->removeBackKeyBlocker();
    EXPECT_FALSE(rt().input().pressKey("back"));
    // Adding and removing the quit event straight away must leave no listener behind to claim the
    // key.
    keys->addQuitAppEvent();
    keys->removeQuitAppEvent();
    EXPECT_FALSE(rt().input().pressKey("back"));
}
