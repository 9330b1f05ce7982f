#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/player_hands.h"

namespace app {

// One command of a play script, as written on its line.
struct ScriptCommand {
    enum class Kind {
        Press,
        Wait,
        WaitUntilOpen,
        ExpectText,
        ExpectOpen,
        ExpectClosed,
        ExpectShown,
        ExpectHidden,
        Tap,
        Drag,
        Swipe,
        Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string source;  // the line as written, for messages
    std::string window;  // a WindowType name
    std::string path;    // a child path, steps joined by "/"
    std::string text;    // the expected text: the rest of the line, without enclosing quotes
    bool left = false;   // the way of a swipe
    float seconds = 0;   // of game time: the wait, or the cap of wait-until-open
    // Screen points of a tap (the first) or a drag (from the first to the second).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A play script: one command a line; blank lines and lines starting with "#" are skipped.
struct Script {
    std::vector<ScriptCommand> commands;
};

// Reads a script. On a line it cannot run, returns none and writes one line naming the script,
// the line number and the problem to `error`.
std::optional<Script> ParseScript(std::istream& in, const std::string& name, std::string& error);

// Reads the script file, or standard input for "-".
std::optional<Script> LoadScript(const std::string& file, std::string& error);

// Plays a script against the running game, a command at a time, once per frame after the
// frame. Commands start once the start-up has opened the lobby. A command that fails (an
// expectation not met, a button that cannot be pressed, a wait-until-open past its cap) ends
// the script with one line naming the line, the expected and the found value.
class ScriptRunner {
public:
    explicit ScriptRunner(Script script) : script_(std::move(script)) {}

    void Step();
    bool Done() const { return done_; }
    // 0 when every command ran, 1 when one failed.
    int ExitCode() const { return failed_ ? 1 : 0; }
    // The command the script is at, for the message of a run cut short; none once done.
    const ScriptCommand* Current() const;

private:
    // Runs the current command; whether it has finished (it may need more frames).
    bool Run(const ScriptCommand& command);
    void Fail(const ScriptCommand& command, const std::string& problem);

    Script script_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool failed_ = false;
    // When the current waiting command began, in game seconds; none when not waiting.
    std::optional<float> waitStart_;
    // The touch of the current tap, drag or swipe, and the current press, which take frames.
    std::optional<Gesture> gesture_;
    std::optional<ButtonPress> press_;
};

}  // namespace app
