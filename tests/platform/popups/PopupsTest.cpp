/*
 * Checks alerts, the web view box, text boxes and the activity indicator through the runtime, with
 * a short test of the UTF-8 helpers at the end. Touches, keys, text and answers go in through the
 * input object, and the results are read from listener tables, the display tree and the popups
 * object. Alerts stack, and the newest one gets the answers. Typed text goes to the one text box
 * that has the keyboard, and having it does not keep a box alive.
 */
#include "platform/popups/Popups.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/Utf8.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/TextInput.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform;
using namespace platform::popups;
using input::Phase;

namespace {

class PopupsTest : public test::RuntimeFixture {
  protected:
    Popups& popups() { return rt().popups(); }
    input::Input& in() { return rt().input(); }
    // Both phases are sent so that touch 1 does not stay down for the next tap; the result says
    // whether the Began was taken.
    bool tap(double x, double y) {
        bool began = in().touch(1, Phase::Began, x, y);
        in().touch(1, Phase::Ended, x, y);
        return began;
    }
    // Taps the middle of the named object.
    void tapOn(const display::GroupRef& group, const std::string& name) {
        auto o = group->findByName(name);
        ASSERT_TRUE(o) << name;
        auto b = o->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    AlertRef alert(std::vector<std::string> buttons) {
        return popups().showAlert("Oops! None left.", "Would you like to buy one?", std::move(buttons),
                                  [this](const TableRef& e) {
                                      std::string line = e->get("action").asString();
                                      // A click carries the button's number, giving "clicked 2"; a
                                      // cancel has none, so the line is just "cancelled".
                                      if (e->has("index")) line += " " + e->get("index").toString();
                                      answers_.push_back(line);
                                  });
    }
    std::vector<std::string> answers_;
};

}  // namespace

TEST_F(PopupsTest, AnAlertTellsItsListenerWhichButtonWasTapped) {
    auto under = display::Rect::create(0, 0, 320, 480);
    rt().stage().root()->insert(under);
    int touchedUnder = 0;
    auto sub = under->addEventListener("touch", [&](const TableRef& e) {
        touchedUnder += e->get("phase") == Value("began");
        return true;
    });
    auto a = alert({"Maybe later...", "Yes, please!"});
    // Drawn above whatever the game adds later.
    rt().stage().root()->insert(display::Rect::create(0, 0, 10, 10));
    rt().stepFrame();
    // The last child is drawn on top. The small rectangle went in after the alert, so the layer
    // must be back at the end once the frame has run.
    EXPECT_EQ(rt().stage().root()->children().back(), popups().layer());
    EXPECT_NE(a->view()->findByName("alertTitle"), nullptr);
    tap(5, 5);  // on the darkened screen: nothing under it reacts, the alert stays
    EXPECT_EQ(touchedUnder, 0);
    EXPECT_TRUE(a->isShowing());
    tapOn(a->view(), "alertButton2");
    EXPECT_EQ(answers_, std::vector<std::string>{"clicked 2"});
    EXPECT_FALSE(a->isShowing());
    EXPECT_EQ(a->view()->parent(), nullptr);
    EXPECT_EQ(popups().alertsShowing(), 0u);
    tap(5, 5);
    EXPECT_EQ(touchedUnder, 1);
    EXPECT_FALSE(a->press(1));  // told once only
    EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(PopupsTest, AnswersGoToTheNewestAlertByLabelOrNumber) {
    EXPECT_FALSE(in().answer("OK"));  // no alert showing
    auto older = alert({"OK"});
    auto newer = alert({"Rate it!", "Remind me later", "No, thanks"});
    log::Capture capture;
    // A label has to match in full: "Later" is only close to "Remind me later", so nothing is
    // pressed, the alert stays and the log lists the choices.
    EXPECT_FALSE(in().answer("Later"));
    EXPECT_TRUE(
        capture.contains("WARNING : Alert : answer - no button \"Later\" (the buttons: \"Rate it!\", "
                         "\"Remind me later\", \"No, thanks\")"));
    EXPECT_TRUE(in().answer("Remind me later"));
    EXPECT_EQ(popups().topAlert(), older);
    // The newer alert is gone, so the number 1 now means the older one's "OK".
    EXPECT_TRUE(in().answer("1"));
    EXPECT_EQ(answers_, (std::vector<std::string>{"clicked 2", "clicked 1"}));
    EXPECT_FALSE(in().answer("1"));
    // An alert without buttons gets "OK".
    auto plain = popups().showAlert("Error", "Product not available", {}, nullptr);
    EXPECT_EQ(plain->buttons(), std::vector<std::string>{"OK"});
    // This alert has a null listener; answering it still works, with nobody to tell.
    EXPECT_TRUE(in().answer("OK"));
}

TEST_F(PopupsTest, AWebViewNamesTheAddressWithoutItsQueryAndCloses) {
    bool closed = false;
    auto view = popups().showWebView("https://example.org/more?id=secret#top",
                                     [&](const TableRef& e) { closed = e->get("index") == Value(1); });
    // The question mark stays and an ellipsis (U+2026) stands for what follows, so the id and the
    // fragment are not shown.
    EXPECT_EQ(view->message(), "https://example.org/more?\u2026");
    EXPECT_EQ(view->buttons(), std::vector<std::string>{"Close"});
    EXPECT_TRUE(in().answer("Close"));
    EXPECT_TRUE(closed);
}

TEST_F(PopupsTest, AnAlertTakesTheKeysAndTheBackKeyCancelsIt) {
    std::vector<std::string> keys;
    auto sub = rt().events().addEventListener("key", [&](const TableRef& e) {
        keys.push_back(e->get("keyName").asString());
        return true;
    });
    auto a = alert({"OK"});
    EXPECT_TRUE(in().pressKey("back"));
    // One press makes two key events. The game must see neither, although the alert is gone by the
    // end of the press.
    EXPECT_TRUE(keys.empty());  // the game under the alert does not see it
    EXPECT_EQ(answers_, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(a->isShowing());
    in().pressKey("back");
    EXPECT_EQ(keys, (std::vector<std::string>{"back", "back"}));
}

TEST_F(PopupsTest, ATextBoxReportsEveryChangeAndTheSubmitKey) {
    auto box = TextInput::create(popups(), 40, 100, 200, 40);
    std::vector<std::string> events;
    box->setListener([&](const TableRef& e) {
        std::string line = e->get("phase").asString();
        // Only the editing phase carries text; began, submitted and ended come as a bare phase.
        if (e->has("text"))
            line += " \"" + e->get("text").asString() + "\" +\"" + e->get("newCharacters").asString() + "\"";
        EXPECT_EQ(e->get("target"), Value(box));
        events.push_back(line);
    });
    EXPECT_FALSE(in().text("lost"));  // without the keyboard it takes nothing
    // A touch on the box gives it the keyboard.
    tap(140, 120);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(popups().keyboardFocus(), box);
    EXPECT_TRUE(in().takingText());
    EXPECT_TRUE(in().text("Zu"));
    EXPECT_TRUE(in().text("\xC3\xA9"));                  // é
    EXPECT_TRUE(in().text("\xE6\x97\xA5\xE6\x9C\xAC"));  // two characters of three bytes
    in().pressKey("backspace");                          // a whole character goes
    in().text("\xE6\x97");                               // half a character is dropped
    // Enter reports submitted but leaves the keyboard with the box; ended comes when the focus is
    // cleared further down.
    in().pressKey("enter");
    EXPECT_EQ(box->text(), "Zu\xC3\xA9\xE6\x97\xA5");
    // Four characters in seven bytes: two of one byte, one of two and one of three.
    EXPECT_EQ(utf8::length(box->text()), 4u);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "began", "editing \"Zu\" +\"Zu\"", "editing \"Zu\xC3\xA9\" +\"\xC3\xA9\"",
                          "editing \"Zu\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC\" +\"\xE6\x97\xA5\xE6\x9C\xAC\"",
                          "editing \"Zu\xC3\xA9\xE6\x97\xA5\" +\"\"", "submitted"}));
    // Other keys go on to the game; setting the text reports nothing and keeps it whole.
    std::vector<std::string> keys;
    auto sub = rt().events().addEventListener("key", [&](const TableRef& e) {
        keys.push_back(e->get("keyName").asString());
        return false;
    });
    in().pressKey("back");
    EXPECT_EQ(keys.size(), 2u);
    // Emptied here so that the check for a lone "ended" also proves that setText told the listener
    // nothing.
    events.clear();
    // 0xFF can start no character and 0xC3 is a lead byte with nothing after it, so both are
    // dropped.
    box->setText("ab\xFF\xC3");
    EXPECT_EQ(box->text(), "ab");
    popups().setKeyboardFocus(nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"ended"});
    EXPECT_FALSE(in().takingText());
}

TEST_F(PopupsTest, TheKeyboardMovesBetweenBoxesAndLeavesOneThatGoes) {
    auto first = TextInput::create(popups(), 0, 0, 100, 30);
    auto second = TextInput::create(popups(), 0, 50, 100, 30);
    std::vector<std::string> events;
    // The listeners capture events and not the boxes; a captured box pointer would make the box
    // own itself, and first.reset() below would not destroy it.
    first->setListener([&](const TableRef& e) { events.push_back("first " + e->get("phase").asString()); });
    second->setListener([&](const TableRef& e) { events.push_back("second " + e->get("phase").asString()); });
    popups().setKeyboardFocus(first);
    popups().setKeyboardFocus(second);
    // The old box hears ended before the new one hears began, so the two do not overlap.
    EXPECT_EQ(events, (std::vector<std::string>{"first began", "first ended", "second began"}));
    second->setEditable(false);
    in().text("x");
    EXPECT_EQ(second->text(), "");
    second->removeSelf();
    EXPECT_EQ(events.back(), "second ended");
    EXPECT_EQ(popups().keyboardFocus(), nullptr);
    popups().setKeyboardFocus(second);  // a removed box takes no focus
    EXPECT_EQ(popups().keyboardFocus(), nullptr);

    popups().setKeyboardFocus(first);
    // Keeps the display object alive past its box, to check that it has left the stage.
    auto view = first->view();
    // The test's pointer is the only owner: the keyboard focus must not keep the box alive.
    first.reset();  // the focused box goes without a word, and off the screen
    EXPECT_FALSE(in().takingText());
    EXPECT_FALSE(in().text("y"));
    EXPECT_EQ(view->parent(), nullptr);
}

TEST_F(PopupsTest, TheActivityIndicatorSpinsAndTakesTouches) {
    auto under = display::Rect::create(0, 0, 320, 480);
    rt().stage().root()->insert(under);
    int touched = 0;
    auto sub = under->addEventListener("touch", [&](const TableRef& e) {
        touched += e->get("phase") == Value("began");
        return true;
    });
    popups().setActivityIndicator(true);
    // Showing is a switch and not a count: after two calls with true, one false hides it.
    popups().setActivityIndicator(true);  // once
    EXPECT_TRUE(popups().activityIndicatorShown());
    auto spinner = popups().layer()->findByName("spinner");
    ASSERT_TRUE(spinner);
    rt().advance(100);
    const double a = spinner->rotation();
    rt().advance(100);
    EXPECT_NE(spinner->rotation(), a);
    tap(160, 240);
    EXPECT_EQ(touched, 0);
    popups().setActivityIndicator(false);
    EXPECT_FALSE(popups().activityIndicatorShown());
    // Hiding must also drop the enterFrame listener, or work would go on every frame with nothing
    // to show.
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 0u);
    tap(160, 240);
    EXPECT_EQ(touched, 1);
}

TEST(Utf8, KeepsWholeValidCharacters) {
    struct Case {
        std::string in, valid;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\x80x", "x"},            // a stray continuation byte
        {"a\xC3", "a"},            // a cut sequence
        {"\xC0\xAF!", "!"},        // overlong
        {"\xED\xA0\x80z", "z"},    // a surrogate
        {"\xF4\x90\x80\x80", ""},  // past U+10FFFF
        {"\xF0\x9F\x90\xBE", "\xF0\x9F\x90\xBE"},
    };
    // Bad bytes are dropped and the rest is kept: 0xC0 0xAF is a slash spelled in two bytes
    // instead of one, so only the "!" after it is left.
    for (const auto& c : cases) EXPECT_EQ(utf8::valid(c.in), c.valid) << c.in;
    std::string s = "a\xF0\x9F\x90\xBE";
    // Takes all four bytes of the last character in one go; on an empty string the result is
    // false.
    EXPECT_TRUE(utf8::popBack(s));
    EXPECT_EQ(s, "a");
    EXPECT_TRUE(utf8::popBack(s));
    EXPECT_FALSE(utf8::popBack(s));
}
