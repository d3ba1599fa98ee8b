/*
 * Checks the parsing of scripts by itself, then plays scripts on a runtime inside the test process
 * and looks at what they caused. A script's text goes through parseScript, and the result goes to
 * a HeadlessDriver, which returns an outcome and, after a failure, an error that names the line.
 * Effects are read back from listeners, the frame count, the clock, the log and written files.
 * Some tests play several scripts in a row on one runtime: its frame count and stage carry over,
 * while line numbers begin again at 1 with each script.
 */
#include "platform/HeadlessScript.hpp"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemSignals.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::HeadlessDriver;
using platform::parseScript;
using platform::TableRef;

namespace {

// The driver is a member, not a local of run(), so that a test can still ask for its error or
// signal after the script has ended.
class HeadlessDriverTest : public test::RuntimeFixture {
  protected:
    // Each call replaces the driver, so an error read afterwards belongs to the latest script. The
    // runtime stays the same, with its frames, listeners and stage objects.
    HeadlessDriver::Outcome run(const std::string& script) {
        driver_ = std::make_unique<HeadlessDriver>(rt(), dataDir() / "shots");
        return driver_->run(parseScript(script));
    }
    // Records the touches and taps that reach a full-screen rectangle.
    void recordTouches() {
        auto pad = platform::display::Rect::create(0, 0, 320, 480);
        rt().stage().root()->insert(pad);
        for (const char* name : {"touch", "tap"}) {
            // Both listeners write to one list, which therefore also shows the order of touches
            // and taps. Only an event with a phase gets one in its line: "touch began 10,20" but
            // "tap 10,20".
            subs_.push_back(pad->addEventListener(name, [this](const TableRef& e) {
                std::string line = e->get("name").asString();
                if (e->has("phase")) line += " " + e->get("phase").asString();
                line += " " + e->get("x").toString() + "," + e->get("y").toString();
                touches_.push_back(line);
                return true;
            }));
        }
    }
    std::unique_ptr<HeadlessDriver> driver_;
    std::vector<std::string> touches_;
    std::vector<platform::Subscription> subs_;
};

}  // namespace

// No fixture is needed, since parsing touches neither a runtime nor the stage.
TEST(HeadlessScript, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 10\n\n# note\njump 3", "line 4: unknown command \"jump\""},
        {"tap 10", "line 1: tap takes 2 arguments: tap X Y"},
        {"wait soon", "line 1: \"soon\" is not a number: wait MS"},
        {"wait -5", "line 1: wait takes a time of 0 or more"},
        {"frames 1.5", "line 1: \"1.5\" is not a whole number: frames N"},
        {"touch 1 pressed 3 4", "line 1: \"pressed\" is not a touch phase (began, moved, ended, cancelled)"},
        {"clock 3600", "line 1: clock takes a signed jump in seconds: clock +SECONDS"},
        {"screenshot ../up", "line 1: \"../up\" is not a plain file name"},
        {"print-doc a/b.json", "line 1: \"a/b.json\" is not a plain file name"},
        {"suspend now", "line 1: suspend takes 0 arguments: suspend"},
        {"answer", "line 1: answer needs a button: answer BUTTON"},
        {"tilt 0 0 nan", "line 1: \"nan\" is not a number: tilt X Y Z"},
        {"wait 1e300", "line 1: \"1e300\" is out of range (0 to 1000000000): wait MS"},
        {"drag 0 0 1 1 1e300", "line 1: \"1e300\" is out of range (0 to 1000000000): drag X1 Y1 X2 Y2 MS"},
        {"drag 0 0 1e300 1 10",
         "line 1: \"1e300\" is out of range (-1000000000 to 1000000000): drag X1 Y1 X2 Y2 MS"},
        {"tap -2e9 0", "line 1: \"-2e9\" is out of range (-1000000000 to 1000000000): tap X Y"},
        {"clock +1e300", "line 1: \"+1e300\" is out of range (-10000000000 to 10000000000): clock +SECONDS"},
        {"touch 1e300 began 1 1", "line 1: \"1e300\" is not a whole number: touch ID PHASE X Y"},
        {"key right\nkey leftt",
         "line 2: \"leftt\" is not a key: a letter, digit or sign, back, backspace, enter, space, tab, left, "
         "right, up, down, delete, home, end, insert or f1 to f12"},
        {"key F1",
         "line 1: \"F1\" is not a key: a letter, digit or sign, back, backspace, enter, space, tab, "
         "left, right, up, down, delete, home, end, insert or f1 to f12"},
    };
    for (const auto& c : cases) {
        auto parsed = parseScript(c.script);
        EXPECT_FALSE(parsed.ok()) << c.script;
        EXPECT_EQ(parsed.error, c.error);
        // One bad line empties the whole list. In "key right" followed by "key leftt" the first
        // line is correct, yet its command is not returned either.
        EXPECT_TRUE(parsed.commands.empty());
    }
    // The forms that are accepted: spaces around a command, a carriage return before the line end,
    // quotes around a text, a button name of two words and a signed clock jump. The quotes are
    // removed from the text, and "a.png" is stored as "a".
    auto good =
        parseScript("  wait 5  \r\ntext  \"two words\"\nanswer Not now\nclock -60\nscreenshot a.png\n");
    ASSERT_TRUE(good.ok()) << good.error;
    ASSERT_EQ(good.commands.size(), 5u);
    EXPECT_EQ(good.commands[1].text, "two words");
    EXPECT_EQ(good.commands[2].text, "Not now");
    EXPECT_EQ(good.commands[3].numbers[0], -60);
    EXPECT_EQ(good.commands[4].text, "a");
    EXPECT_EQ(good.commands[4].line, 5);
}

TEST_F(HeadlessDriverTest, WaitAndFramesStepVirtualTime) {
    EXPECT_EQ(run("frames 3\nwait 0\nwait 100"), HeadlessDriver::Outcome::Finished);
    EXPECT_EQ(rt().frameCount(), 9u);  // 3 frames, then 6 frames of 16.7 ms make 100 ms
    // Nine frames of 1000/60 ms make 150 ms. The "wait 0" in between adds neither a frame nor
    // time.
    EXPECT_NEAR(rt().clock().nowMs(), 150, 1e-6);
}

TEST_F(HeadlessDriverTest, TapsTouchesAndDragsReachTheStage) {
    recordTouches();
    rt().input().setMultitouch(true);
    ASSERT_EQ(run("tap 10 20\ntouch 2 began 5 5\ntouch 2 cancelled 6 6\ndrag 0 0 30 60 50"),
              HeadlessDriver::Outcome::Finished);
    // The tap gives a touch that begins and ends at the same point, then the tap itself. The
    // cancelled touch and the drag give no tap. The drag's 50 ms are three frames, so each one
    // moves a third of the way: 10 across and 20 down.
    EXPECT_EQ(touches_, (std::vector<std::string>{"touch began 10,20", "touch ended 10,20", "tap 10,20",
                                                  "touch began 5,5", "touch cancelled 6,6", "touch began 0,0",
                                                  "touch moved 10,20", "touch moved 20,40",
                                                  "touch moved 30,60", "touch ended 30,60"}));
    EXPECT_EQ(rt().frameCount(), 3u);  // the drag moved once a frame for 50 ms
}

TEST_F(HeadlessDriverTest, KeysTiltAndText) {
    std::vector<std::string> seen;
    auto keys = rt().events().addEventListener("key", [&](const TableRef& e) {
        seen.push_back(e->get("keyName").asString() + " " + e->get("phase").asString());
        return true;
    });
    auto tilt = rt().events().addEventListener("accelerometer", [&](const TableRef& e) {
        seen.push_back("tilt " + e->get("xGravity").toString());
        return false;
    });
    auto text = rt().input().setTextReceiver([&](const std::string& t) {
        seen.push_back("text " + t);
        return true;
    });
    // One key command yields both the down and the up event, and everything after the word text
    // arrives as one piece, space included.
    ASSERT_EQ(run("key back\ntilt 0.25 0 -1\nframes 1\ntext hello world"), HeadlessDriver::Outcome::Finished)
        << driver_->error();
    EXPECT_EQ(seen, (std::vector<std::string>{"back down", "back up", "tilt 0.25", "text hello world"}));
}

TEST_F(HeadlessDriverTest, AnswersAndTextNeedSomethingToTakeThem) {
    EXPECT_EQ(run("frames 1\nanswer OK"), HeadlessDriver::Outcome::Failed);
    EXPECT_EQ(driver_->error(), "line 2: answer OK: no pop-up is showing");
    EXPECT_EQ(run("text hi"), HeadlessDriver::Outcome::Failed);
    EXPECT_EQ(driver_->error(), "line 1: text: no text field is taking text");
}

TEST_F(HeadlessDriverTest, SuspendStopsFramesWhileTheWallClockGoesOn) {
    std::vector<std::string> events;
    auto s = rt().events().addEventListener("system", [&](const TableRef& e) {
        events.push_back(e->get("type").asString());
        return false;
    });
    const double wall = rt().clock().wallSeconds();
    // The long wait and the clock jump both fall between suspend and resume. Only the last 100 ms
    // are played as frames.
    ASSERT_EQ(run("suspend\nwait 60000\nclock +3600\nresume\nwait 100"), HeadlessDriver::Outcome::Finished);
    EXPECT_EQ(events, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
    EXPECT_EQ(rt().frameCount(), 6u);
    // 60 s of waiting, a jump of 3600 s and 0.1 s after the resume make 3660.1 s on the wall
    // clock, against six frames counted.
    EXPECT_NEAR(rt().clock().wallSeconds(), wall + 60 + 3600 + 0.1, 1e-6);

    // The script before this one ended resumed, so there is nothing to resume here. While
    // suspended, waits and clock jumps are accepted, but a tap is refused.
    EXPECT_EQ(run("resume"), HeadlessDriver::Outcome::Failed);
    EXPECT_EQ(driver_->error(), "line 1: resume: the application is not suspended");
    EXPECT_EQ(run("suspend\ntap 1 1"), HeadlessDriver::Outcome::Failed);
    EXPECT_EQ(driver_->error(), "line 2: tap while the application is suspended (resume first)");
}

TEST_F(HeadlessDriverTest, ExitEndsTheScriptAndSoDoesAnExitRequest) {
    EXPECT_EQ(run("frames 1\nexit\nframes 5"), HeadlessDriver::Outcome::Exited);
    EXPECT_EQ(rt().frameCount(), 1u);
    // The request comes from a timer in the middle of a wait, at 50 ms or about three frames.
    // Playing on to the end would take 60 frames for the wait and five more, far above the limit
    // of 10 checked below, which includes the one frame of the first script.
    rt().timers().schedule(50, [&](const platform::TimerEvent&) { rt().requestExit(); });
    EXPECT_EQ(run("wait 1000\nframes 5"), HeadlessDriver::Outcome::Exited);
    EXPECT_LT(rt().frameCount(), 10u);
}

TEST_F(HeadlessDriverTest, DumpTreeAndPrintDocPrintThroughTheLog) {
    auto box = platform::display::Rect::create(0, 0, 10, 10);
    box->setName("box");
    rt().stage().root()->insert(box);
    // Two documents, one on each line: print-doc has to log them as two separate lines.
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "Doc.json", "{\"a\":1}\n{\"b\":2}"));
    platform::log::Capture log;
    ASSERT_EQ(run("dump-tree\nprint-doc Doc.json"), HeadlessDriver::Outcome::Finished);
    // The rectangle was created with its corner at 0,0 and a size of 10, but is listed at 5,5,
    // which is its centre. The indent shows that it is a child of the stage.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"stage x=0 y=0 width=10 height=10 visible",
                                                     "  rect name=\"box\" x=5 y=5 width=10 height=10 visible",
                                                     "{\"a\":1}", "{\"b\":2}"}));
    EXPECT_EQ(run("print-doc Missing.json"), HeadlessDriver::Outcome::Failed);
    EXPECT_EQ(driver_->error(), "line 1: print-doc: no document \"Missing.json\" in the documents folder");
    // The first line would decode by itself; the second does not, and that is enough for the file
    // to be refused.
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "notes.txt", "{\"a\":1}\nnot a document\n"));
    EXPECT_EQ(run("print-doc notes.txt"), HeadlessDriver::Outcome::Failed);
    EXPECT_EQ(driver_->error(), "line 1: print-doc: \"notes.txt\" is not a JSON document");
    // Key names are matched exactly: "a" is one and "A" is not, and function keys run from f1 to
    // f12 without a leading zero.
    for (const char* key : {"a", "7", "+", "back", "enter", "f1", "f12", "left"})
        EXPECT_TRUE(platform::input::isKeyName(key)) << key;
    for (const char* key : {"", "A", "f0", "f13", "f01", "escape", "leftt", " "})
        EXPECT_FALSE(platform::input::isKeyName(key)) << key;
}

TEST_F(HeadlessDriverTest, ScreenshotsWriteTheContentArea) {
    // This has to come before setRenderer, as the error is about having no renderer.
    EXPECT_EQ(run("screenshot nothing"), HeadlessDriver::Outcome::Failed);
    EXPECT_EQ(driver_->error(), "line 1: screenshot: nothing to draw with");
    // 640 by 960 pixels show a stage of 320 by 480, so each unit is two pixels. The red box is 160
    // units wide and ends at pixel 320: x = 100 lies inside it, x = 500 on the black background.
    rt().setRenderer(platform::Renderer::createSoftware(640, 960));
    auto box = platform::display::Rect::create(0, 0, 160, 480);
    box->setFillColor(255, 0, 0);
    rt().stage().root()->insert(box);
    ASSERT_EQ(run("screenshot half"), HeadlessDriver::Outcome::Finished) << driver_->error();
    auto shot = platform::display::Bitmap::readFile(dataDir() / "shots" / "half.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->pixel(100, 500), (platform::display::Bitmap::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(shot->pixel(500, 500), (platform::display::Bitmap::Rgba{0, 0, 0, 255}));
}

TEST_F(HeadlessDriverTest, AnExitSignalEndsTheRunBetweenFrames) {
    // Must exist before the timer raises SIGTERM, whose default action would end the test process.
    platform::SystemSignals signals;
    rt().timers().schedule(100, [](const platform::TimerEvent&) { std::raise(SIGTERM); });
    // The driver is built here because the fixture's run() passes no signals on.
    driver_ = std::make_unique<HeadlessDriver>(rt(), dataDir());
    EXPECT_EQ(driver_->run(parseScript("wait 100000\nframes 3"), &signals),
              HeadlessDriver::Outcome::Signalled);
    EXPECT_EQ(driver_->signal(), SIGTERM);
    // The signal is raised at 100 ms, about the sixth frame, so the limit of 8 leaves a small
    // margin. The full wait would take 6000 frames.
    EXPECT_LE(rt().frameCount(), 8u);
}

TEST_F(HeadlessDriverTest, WorkDeferredByAnInputListenerIsDoneBeforeTheNextCommand) {
    auto pad = platform::display::Rect::create(0, 0, 320, 480);
    rt().stage().root()->insert(pad);
    auto s = pad->addEventListener("tap", [this](const TableRef&) {
        // The rectangle is not inserted while the tap is being delivered but by the deferred call,
        // so the dump can only list it if that call has run by then.
        rt().defer([this] {
            auto next = platform::display::Rect::create(0, 0, 1, 1);
            next->setName("next");
            rt().stage().root()->insert(next);
        });
        return true;
    });
    platform::log::Capture log;
    ASSERT_EQ(run("tap 5 5\ndump-tree"), HeadlessDriver::Outcome::Finished);
    EXPECT_TRUE(log.contains("rect name=\"next\""));
    // Neither tap nor dump-tree steps a frame, so the deferred work was done between the two
    // commands without waiting for one.
    EXPECT_EQ(rt().frameCount(), 0u);
}
