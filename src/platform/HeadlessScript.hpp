#pragma once

// The headless driver's script: one command a line, run on virtual time. Blank lines and lines
// starting with "#" are skipped. Coordinates are content units, times milliseconds.
//
//   wait MS                 frames until MS have passed (none for 0)
//   frames N                N frames
//   tap X Y                 touch 1 begins and ends at (X, Y)
//   touch ID PHASE X Y      one touch event; PHASE is began, moved, ended or cancelled
//   drag X1 Y1 X2 Y2 MS     touch 1 begins at the first point, moves once a frame for MS, ends at
//                           the second
//   key NAME                the key goes down and up ("back" is the back key)
//   tilt X Y Z              the accelerometer reads (X, Y, Z) g from now on
//   text STRING             typed text for the text field taking it (the rest of the line; quotes
//                           around it are dropped)
//   answer BUTTON           the answer to the pop-up showing (the rest of the line): a button's
//                           label, else its number from 1
//   suspend, resume         the application is suspended or resumed; while suspended no frame
//                           runs and wait or frames only move the wall clock
//   exit                    the script ends here (the exit event follows)
//   clock +SECONDS          the wall clock jumps (or -SECONDS back)
//   screenshot NAME         NAME.png of the content area in the screenshots folder
//   dump-tree               prints the display tree
//   print-doc NAME          prints the document NAME of the documents folder
//
// The whole script is checked before anything runs: a bad line is an error naming its number.
// Headless, the stage is drawn only for screenshots: nothing else needs its pixels.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Runtime;
class SystemSignals;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<double> numbers;
    std::string text;  // the phase, key, name or rest of the line
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is bad
    bool ok() const { return error.empty(); }
};

ParsedScript parseScript(std::string_view source);

class HeadlessDriver {
  public:
    enum class Outcome { Finished, Exited, Signalled, Failed };

    // The runtime must have a renderer attached for screenshots.
    HeadlessDriver(Runtime& runtime, std::filesystem::path screenshots);

    Outcome run(const ParsedScript& script, SystemSignals* signals = nullptr);
    // "line N: ..." after Failed.
    const std::string& error() const { return error_; }
    // The signal after Signalled.
    int signal() const { return signal_; }
    bool suspended() const { return suspended_; }

  private:
    bool execute(const ScriptCommand& c);
    bool frame();
    bool advance(double ms);
    bool fail(const ScriptCommand& c, const std::string& message);
    bool checkSignals();
    bool running(const ScriptCommand& c);

    Runtime& runtime_;
    std::filesystem::path screenshots_;
    SystemSignals* signals_ = nullptr;
    bool suspended_ = false;
    bool exited_ = false;
    int signal_ = 0;
    std::string error_;
};

}  // namespace platform
