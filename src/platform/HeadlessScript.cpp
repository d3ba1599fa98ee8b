/*
 * Checks a text script completely, then plays it against a Runtime. parseScript cuts the text into
 * lines and words, looks the first word up in grammar and lets checkCommand fill a ScriptCommand,
 * so execute can use the numbers and text without testing them again. HeadlessDriver::run then
 * takes the commands in order, looking for signals before each and running deferred work after it.
 * Time moves through frame and advance, which step the runtime, or move just the wall clock while
 * suspended_ is set. A false from these helpers means a failed command or an exit signal, and
 * signal_ tells which.
 */
#include "platform/HeadlessScript.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemSignals.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"

namespace platform {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The words are views into the script text, valid while it lives. Runs of blanks count as one
// separator, so no word is ever empty and callers may look at its first character.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool number(std::string_view word, double& out) {
    // from_chars refuses a leading plus, which "clock +60" needs, so it is dropped first.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used, so "12px" is no number. from_chars also reads "inf" and "nan",
    // which isfinite turns away.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

std::string unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// Numbers become coordinates, counts and durations: each has a range, so none can overflow an
// integer or the clock, or make a command that never ends.
constexpr double kMaxMagnitude = 1e9;   // coordinates, tilt, counts
constexpr double kMaxDurationMs = 1e9;  // about eleven and a half days
constexpr double kMaxClockJump = 1e10;  // seconds, about 317 years

// Arguments: 'n' a number, 'i' a whole number, 't' a duration in ms, 'c' a clock jump in seconds,
// 'p' a touch phase, 'w' a word, 'r' the rest of the line.
const std::map<std::string, std::string, std::less<>>& grammar() {
    // The length of a pattern is the number of arguments, and its letters are matched to the words
    // by position. A pattern has at most one of 'p', 'w' and 'r', because all three land in the
    // single text field.
    static const std::map<std::string, std::string, std::less<>> g = {
        {"wait", "t"},     {"frames", "i"},     {"tap", "nn"},     {"touch", "ipnn"},
        {"drag", "nnnnt"}, {"key", "w"},        {"tilt", "nnn"},   {"text", "r"},
        {"answer", "r"},   {"suspend", ""},     {"resume", ""},    {"exit", ""},
        {"clock", "c"},    {"screenshot", "w"}, {"dump-tree", ""}, {"print-doc", "w"},
    };
    return g;
}

std::string usage(const std::string& name) {
    static const std::map<std::string, std::string, std::less<>> u = {
        {"wait", "wait MS"},
        {"frames", "frames N"},
        {"tap", "tap X Y"},
        {"touch", "touch ID PHASE X Y"},
        {"drag", "drag X1 Y1 X2 Y2 MS"},
        {"key", "key NAME"},
        {"tilt", "tilt X Y Z"},
        {"text", "text STRING"},
        {"answer", "answer BUTTON"},
        {"clock", "clock +SECONDS"},
        {"screenshot", "screenshot NAME"},
        {"print-doc", "print-doc NAME"},
    };
    auto it = u.find(name);
    // Commands without arguments have no entry, and their bare name is their usage.
    return it == u.end() ? name : it->second;
}

std::string formatLimit(double limit) {
    // Through an integer, since to_string of a double would add ".000000" to the limit.
    return std::to_string(static_cast<long long>(limit));
}

// Fills c from its arguments and returns the problem, or an empty text when the command is good.
// The name must be in the grammar already, because the lookup is dereferenced unchecked;
// parseScript sees to that.
std::string checkCommand(ScriptCommand& c, std::string_view rest, const std::vector<std::string_view>& args) {
    const std::string& pattern = grammar().find(c.name)->second;
    if (pattern == "r") {
        // The rest of the line is taken uncut, so blanks inside the text survive, which rejoining
        // the words would lose.
        c.text = unquote(rest);
        if (c.name == "answer" && c.text.empty()) return "answer needs a button: " + usage(c.name);
        return "";
    }
    if (args.size() != pattern.size())
        return c.name + " takes " + std::to_string(pattern.size()) + " argument" +
               (pattern.size() == 1 ? "" : "s") + ": " + usage(c.name);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::string_view a = args[i];
        double v = 0;
        switch (pattern[i]) {
            case 'n':
            case 't':
            case 'c': {
                if (!number(a, v)) return "\"" + std::string(a) + "\" is not a number: " + usage(c.name);
                const double limit = pattern[i] == 't'   ? kMaxDurationMs
                                     : pattern[i] == 'c' ? kMaxClockJump
                                                         : kMaxMagnitude;
                if (pattern[i] == 't' && v < 0) return c.name + " takes a time of 0 or more";
                if (std::abs(v) > limit)
                    return "\"" + std::string(a) + "\" is out of range (" +
                           (pattern[i] == 't' ? "0" : "-" + formatLimit(limit)) + " to " +
                           formatLimit(limit) + "): " + usage(c.name);
                // Numbers are stored in the order of the pattern, skipping words: "touch 2 moved
                // 10 20" gives numbers {2, 10, 20} and text "moved".
                c.numbers.push_back(v);
                break;
            }
            case 'i':
                // The limit of 1e9 also fits a 32-bit int, so the casts in execute cannot
                // overflow.
                if (!number(a, v) || v != std::floor(v) || std::abs(v) > kMaxMagnitude)
                    return "\"" + std::string(a) + "\" is not a whole number: " + usage(c.name);
                c.numbers.push_back(v);
                break;
            case 'p':
                if (!input::parsePhase(a))
                    return "\"" + std::string(a) + "\" is not a touch phase (began, moved, ended, cancelled)";
                c.text = std::string(a);
                break;
            case 'w':
                c.text = std::string(a);
                break;
        }
    }
    if (c.name == "frames" && c.numbers[0] < 0) return "frames takes a count of 0 or more";
    if (c.name == "key" && !input::isKeyName(c.text))
        return "\"" + c.text +
               "\" is not a key: a letter, digit or sign, back, backspace, enter, space, tab, left, right, "
               "up, "
               "down, delete, home, end, insert or f1 to f12";
    // The sign is looked for in the word itself, as number drops a plus: "clock 60" is refused,
    // "clock +60" accepted.
    if (c.name == "clock" && args[0].front() != '+' && args[0].front() != '-')
        return "clock takes a signed jump in seconds: " + usage(c.name);
    if (c.name == "screenshot" || c.name == "print-doc") {
        std::string name = c.text;
        // execute adds ".png" again, so "title" and "title.png" name the same picture. The name
        // ".png" alone is left whole, since cutting it would leave nothing.
        if (c.name == "screenshot" && name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
        // A plain base name cannot lead out of the screenshots or documents folder.
        if (!Files::isBaseName(name)) return "\"" + c.text + "\" is not a plain file name";
        c.text = name;
    }
    return "";
}

// One JSON document, or JSON lines (the analytics file): every line that is not blank a document.
bool isJsonText(const std::string& text) {
    // The whole text is tried first, because a pretty-printed document spans lines that are not
    // JSON one by one.
    if (json::decode(text).ok()) return true;
    bool any = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (trim(line).empty()) continue;
        if (!json::decode(line).ok()) return false;
        any = true;
    }
    // A text of blank lines holds no document and is refused.
    return any;
}

}  // namespace

// Stops at the first bad line and clears the commands already gathered, so a script with an error
// carries nothing to run. The commands hold copies, so the source may go away afterwards.
ParsedScript parseScript(std::string_view source) {
    ParsedScript out;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The position may equal the size, which gives an empty source or one ending in a newline a
    // last empty line that is skipped.
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = trim(source.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        // Skipped lines have been counted already, so error numbers match an editor's.
        if (line.empty() || line.front() == '#') continue;
        auto args = words(line);
        ScriptCommand c;
        c.line = lineNumber;
        c.name = std::string(args.front());
        if (!grammar().contains(c.name)) {
            out.error = "line " + std::to_string(lineNumber) + ": unknown command \"" + c.name + "\"";
            out.commands.clear();
            return out;
        }
        std::string_view rest = trim(line.substr(args.front().size()));
        // With the name gone, args[0] is the first argument, lined up with pattern[0].
        args.erase(args.begin());
        if (std::string problem = checkCommand(c, rest, args); !problem.empty()) {
            out.error = "line " + std::to_string(lineNumber) + ": " + problem;
            out.commands.clear();
            return out;
        }
        out.commands.push_back(std::move(c));
        if (end == source.size()) break;
    }
    return out;
}

// The runtime is held by reference and must outlive the driver.
HeadlessDriver::HeadlessDriver(Runtime& runtime, std::filesystem::path screenshots)
    : runtime_(runtime), screenshots_(std::move(screenshots)) {}

// signals may be null, and then none are looked for. suspended_ is not reset here, so a suspension
// left by one script still holds for the next run on the same driver.
HeadlessDriver::Outcome HeadlessDriver::run(const ParsedScript& script, SystemSignals* signals) {
    signals_ = signals;
    error_.clear();
    if (!script.ok()) {
        error_ = script.error;
        return Outcome::Failed;
    }
    for (const auto& c : script.commands) {
        if (!checkSignals()) return Outcome::Signalled;
        // execute also returns false when frame saw an exit signal, which is no script error; a
        // signal_ other than 0 tells the two apart.
        if (!execute(c)) return signal_ ? Outcome::Signalled : Outcome::Failed;
        // Work that input listeners deferred (a scene change) is done before the next command.
        runtime_.runDeferred();
        if (exited_ || runtime_.exitRequested()) return Outcome::Exited;
    }
    // Catches a signal that came during the last command, which may have run no frame.
    if (!checkSignals()) return Outcome::Signalled;
    return Outcome::Finished;
}

// False means an exit signal was stored in signal_ and the caller must unwind. A request to
// suspend is dealt with here and returns true, so the script goes on.
bool HeadlessDriver::checkSignals() {
    if (!signals_) return true;
    if (int s = signals_->exitRequested()) {
        signal_ = s;
        return false;
    }
    if (signals_->takeSuspend()) {
        // When the script has suspended the application already, it has had its suspend event; a
        // second one, or a resume ahead of the script's own, would break the pairing.
        const bool wasSuspended = suspended_;
        if (!wasSuspended) {
            // Touches are cancelled before the event, so listeners see them end while the
            // application still runs.
            runtime_.input().cancelAllTouches();
            runtime_.dispatchSystemEvent(kApplicationSuspend);
        }
        signals_->stopProcess();
        if (!wasSuspended) runtime_.dispatchSystemEvent(kApplicationResume);
    }
    return true;
}

bool HeadlessDriver::fail(const ScriptCommand& c, const std::string& message) {
    error_ = "line " + std::to_string(c.line) + ": " + message;
    return false;
}

// Guards the commands that deliver touches, keys, text or answers. Those that step time, set the
// tilt or clock, or print and draw work while suspended too.
bool HeadlessDriver::running(const ScriptCommand& c) {
    if (suspended_) return fail(c, c.name + " while the application is suspended (resume first)");
    return true;
}

bool HeadlessDriver::frame() {
    if (!checkSignals()) return false;
    if (suspended_) {
        // A suspended application runs no frames; only the wall clock goes on.
        runtime_.clock().jumpWall(runtime_.frameMs() / 1000.0);
    } else {
        runtime_.stepFrame();
    }
    return true;
}

// Runs whole frames until at least ms have passed: 30 ms with frames of 20 ms takes two.
bool HeadlessDriver::advance(double ms) {
    if (ms <= 0) return true;
    if (suspended_) {
        // One jump covers the whole wait, so signals are looked for once, after it.
        runtime_.clock().jumpWall(ms / 1000.0);
        return checkSignals();
    }
    // The tiny slack absorbs rounding. Five frames of 20 ms that add up to a hair under 100 would
    // otherwise cost a sixth.
    const double end = runtime_.clock().nowMs() + ms - 1e-9;
    do {
        if (!frame()) return false;
    } while (runtime_.clock().nowMs() < end && !runtime_.exitRequested());
    return true;
}

bool HeadlessDriver::execute(const ScriptCommand& c) {
    auto& input = runtime_.input();
    const auto& n = c.numbers;
    if (c.name == "wait") return advance(n[0]);
    if (c.name == "frames") {
        // An exit asked for by the runtime ends the loop but still returns true, so run reports
        // Exited and not Failed.
        for (int i = 0; i < static_cast<int>(n[0]) && !runtime_.exitRequested(); ++i)
            if (!frame()) return false;
        return true;
    }
    if (c.name == "tap") {
        if (!running(c)) return false;
        // Both events come within one command, with no frame between them.
        input.touch(1, input::Phase::Began, n[0], n[1]);
        input.touch(1, input::Phase::Ended, n[0], n[1]);
        return true;
    }
    if (c.name == "touch") {
        if (!running(c)) return false;
        // parsePhase is dereferenced unchecked because checkCommand accepted the same text.
        input.touch(static_cast<int>(n[0]), *input::parsePhase(c.text), n[1], n[2]);
        return true;
    }
    if (c.name == "drag") {
        if (!running(c)) return false;
        input.touch(1, input::Phase::Began, n[0], n[1]);
        // One step a frame, rounded up: 100 ms at 20 ms a frame is 5 steps, 50 ms is 3. A drag of
        // 0 ms still takes one step, which also keeps the division below from dividing by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(n[4] / runtime_.frameMs() - 1e-9)));
        for (int i = 1; i <= steps; ++i) {
            // The frame comes before the move, so the start of the touch gets a frame of its own.
            if (!frame()) return false;
            // The fraction reaches 1 on the last step: from 0 to 100 in 5 steps the moves are at
            // 20, 40, 60, 80 and 100.
            const double t = static_cast<double>(i) / steps;
            input.touch(1, input::Phase::Moved, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
        }
        input.touch(1, input::Phase::Ended, n[2], n[3]);
        return true;
    }
    if (c.name == "key") {
        if (!running(c)) return false;
        input.pressKey(c.text);
        return true;
    }
    if (c.name == "tilt") {
        input.setTilt({n[0], n[1], n[2]});
        return true;
    }
    if (c.name == "text") {
        if (!running(c)) return false;
        if (!input.text(c.text)) return fail(c, "text: no text field is taking text");
        return true;
    }
    if (c.name == "answer") {
        if (!running(c)) return false;
        if (!input.answer(c.text)) return fail(c, "answer " + c.text + ": no pop-up is showing");
        return true;
    }
    if (c.name == "suspend") {
        if (suspended_) return fail(c, "suspend: the application is already suspended");
        input.cancelAllTouches();
        // Set before the event, so a listener that leads back to suspended() reads the new state;
        // resume clears it before its event likewise.
        suspended_ = true;
        runtime_.dispatchSystemEvent(kApplicationSuspend);
        return true;
    }
    if (c.name == "resume") {
        if (!suspended_) return fail(c, "resume: the application is not suspended");
        suspended_ = false;
        runtime_.dispatchSystemEvent(kApplicationResume);
        return true;
    }
    if (c.name == "exit") {
        // Just marks the end. run finishes the deferred work first and then returns Exited.
        exited_ = true;
        return true;
    }
    if (c.name == "clock") {
        runtime_.clock().jumpWall(n[0]);
        return true;
    }
    if (c.name == "screenshot") {
        if (screenshots_.empty()) return fail(c, "screenshot needs --screenshots DIR");
        Renderer* renderer = runtime_.renderer();
        if (!renderer) return fail(c, "screenshot: nothing to draw with");
        std::error_code ec;
        // The error is not looked at here: without the folder the save below fails and reports the
        // file.
        std::filesystem::create_directories(screenshots_, ec);
        auto file = screenshots_ / (c.text + ".png");
        // Draws the stage as it stands without stepping a frame, so a change made by the previous
        // command shows at once and time does not move.
        renderer->draw(runtime_.stage());
        if (!renderer->saveContentPng(runtime_.stage(), file))
            return fail(c, "cannot write " + file.string());
        return true;
    }
    if (c.name == "dump-tree") {
        std::string tree = runtime_.stage().dumpTree();
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);) log::print(line);
        return true;
    }
    if (c.name == "print-doc") {
        auto path = runtime_.files().pathFor(c.text, Folder::Documents);
        // An unsafe name and an absent file both end as no content and share one message.
        // Files::read also sees documents whose writes are still held in memory.
        auto content = path ? Files::read(*path) : std::nullopt;
        if (!content) return fail(c, "print-doc: no document \"" + c.text + "\" in the documents folder");
        if (!isJsonText(*content)) return fail(c, "print-doc: \"" + c.text + "\" is not a JSON document");
        std::istringstream lines(*content);
        for (std::string line; std::getline(lines, line);) log::print(line);
        return true;
    }
    // parseScript lets no unknown name through, so this answers a command built by other means.
    return fail(c, "unknown command \"" + c.name + "\"");
}

}  // namespace platform
