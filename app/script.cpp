/*
 * Turns the text of a play script into checked commands and plays them against the running game.
 * The whole text is read and parsed before anything runs, and the first bad line refuses the
 * script, so playing never starts on a half-valid one. The runner then keeps its place in the
 * command list and is stepped once per frame, running commands until one needs more frames. What
 * such a command carries from frame to frame (its start time, press or gesture) lives in the
 * runner and is cleared before the next command starts.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <istream>
#include <sstream>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "game/flow/game_engine.h"
#include "game/player/player_info.h"
#include "game/ui/gui_controller.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// Whole words of the line, and the rest after `count` of them.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Works on the raw line, so runs of spaces inside the rest survive, which joining the split words
// would lose. With `count` 3, "expect-text Result Title Well done" gives "Well done"; with 0 it
// gives the whole line trimmed at both ends.
std::string RestAfterWords(const std::string& line, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        // The line ended with a counted word, so nothing follows it.
        if (at == std::string::npos) return std::string();
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return std::string();
    std::string rest = line.substr(at);
    const std::size_t end = rest.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : rest.substr(0, end + 1);
}

// A finite, non-negative number of seconds.
std::optional<float> Seconds(const std::string& word) {
    float value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must fill the whole word, so "1.5s" is refused. from_chars also reads "inf" and
    // "nan", which the finite test turns away.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// A finite number of screen pixels.
std::optional<float> Coordinate(const std::string& word) {
    float value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Unlike seconds, a coordinate may be negative: "-20" passes.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

std::optional<Script> ParseScript(std::istream& in, const std::string& name, std::string& error) {
    Script script;
    std::string line;
    int number = 0;
    // Holds `number` by reference, so the message names the line being read at the time, as in
    // "play.txt:7: quit takes nothing". The returned nullopt lets a caller write the refusal and
    // leave in one statement.
    auto refuse = [&](const std::string& problem) {
        error = name + ":" + std::to_string(number) + ": " + problem;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = Words(line);
        // Stream extraction never yields an empty word, so the first character exists. A "#"
        // counts only at the start: "wait 2 # pause" has four words and is refused.
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCommand command;
        command.line = number;
        command.source = RestAfterWords(line, 0);
        const std::string& verb = words[0];
        // The name is stored only once it is known to be a window type. Run relies on this when it
        // converts the name again without testing the result.
        auto window = [&](const std::string& word) -> bool {
            if (!WindowTypeFromName(word)) return false;
            command.window = word;
            return true;
        };
        if (verb == "press" || verb == "expect-text") {
            const bool press = verb == "press";
            // A press takes exactly three words, while expect-text may have more, since its text
            // can hold spaces. With just three words the expected text is empty, and the label
            // must be empty too.
            if (words.size() < 3u || (press && words.size() > 3))
                return refuse(press ? "press takes a window and a child path"
                                    : "expect-text takes a window, a child path and a text");
            if (!window(words[1])) return refuse(Quoted(words[1]) + " is not a window type");
            command.kind = press ? Kind::Press : Kind::ExpectText;
            command.path = words[2];
            if (!press) {
                // A lone quote character stays as it is, because two are needed before any are
                // stripped.
                command.text = RestAfterWords(line, 3);
                // Quotes keep spaces at either end: " / 100".
                if (command.text.size() >= 2 && command.text.front() == '"' &&
                    command.text.back() == '"')
                    command.text = command.text.substr(1, command.text.size() - 2);
            }
        } else if (verb == "wait") {
            if (words.size() != 2) return refuse("wait takes a number of seconds");
            const auto seconds = Seconds(words[1]);
            if (!seconds) return refuse(Quoted(words[1]) + " is not a number of seconds");
            command.kind = Kind::Wait;
            command.seconds = *seconds;
        } else if (verb == "wait-until-open") {
            if (words.size() != 3)
                return refuse("wait-until-open takes a window and a cap in seconds");
            if (!window(words[1])) return refuse(Quoted(words[1]) + " is not a window type");
            const auto seconds = Seconds(words[2]);
            if (!seconds) return refuse(Quoted(words[2]) + " is not a number of seconds");
            command.kind = Kind::WaitUntilOpen;
            command.seconds = *seconds;
        } else if (verb == "expect-open" || verb == "expect-closed") {
            if (words.size() != 2) return refuse(verb + " takes a window");
            if (!window(words[1])) return refuse(Quoted(words[1]) + " is not a window type");
            command.kind = verb == "expect-open" ? Kind::ExpectOpen : Kind::ExpectClosed;
        } else if (verb == "expect-shown" || verb == "expect-hidden") {
            if (words.size() != 3) return refuse(verb + " takes a window and a child path");
            if (!window(words[1])) return refuse(Quoted(words[1]) + " is not a window type");
            command.kind = verb == "expect-shown" ? Kind::ExpectShown : Kind::ExpectHidden;
            command.path = words[2];
        } else if (verb == "swipe") {
            if (words.size() != 4 || (words[3] != "left" && words[3] != "right"))
                return refuse("swipe takes a window, a child path and left or right");
            if (!window(words[1])) return refuse(Quoted(words[1]) + " is not a window type");
            command.kind = Kind::Swipe;
            command.path = words[2];
            command.left = words[3] == "left";
        } else if (verb == "quit") {
            if (words.size() != 1) return refuse("quit takes nothing");
            command.kind = Kind::Quit;
        } else if (verb == "tap" || verb == "drag") {
            const bool tap = verb == "tap";
            if (words.size() != (tap ? 3u : 5u))
                return refuse(tap ? "tap takes a screen point: X Y"
                                  : "drag takes two screen points: X1 Y1 X2 Y2");
            // The targets stand in the order of the words. The count checked above keeps the index
            // within 0 to 1 for a tap and 0 to 3 for a drag, so "drag 10 20 30 40" fills x1, y1,
            // x2 and y2 in turn.
            float* into[] = {&command.x1, &command.y1, &command.x2, &command.y2};
            for (std::size_t i = 1; i < words.size(); ++i) {
                const auto value = Coordinate(words[i]);
                if (!value) return refuse(Quoted(words[i]) + " is not a screen coordinate");
                *into[i - 1] = *value;
            }
            command.kind = tap ? Kind::Tap : Kind::Drag;
        } else {
            return refuse(Quoted(verb) + " is not a command");
        }
        // Reached only when every check on the line has passed; `into` points inside `command`, so
        // its writes must come before this move.
        script.commands.push_back(std::move(command));
    }
    // A script with no commands is valid: it ends with exit code 0 once the lobby is open.
    return script;
}

std::optional<Script> LoadScript(const std::string& file, std::string& error) {
    // Far above any script written by hand; a larger one is refused before it is held.
    constexpr std::size_t kMaxScriptBytes = 4u << 20;
    std::string text;
    if (file == "-") {
        char buffer[64 * 1024];
        // The last, short read fails but still delivers bytes, which is why the count is tested as
        // well. For 70000 bytes the reads give 65536, then 4464, then 0, which ends the loop.
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
            // Tested after each chunk, so an endless input is held only up to the limit plus one
            // buffer. A text of exactly the limit is accepted.
            if (text.size() > kMaxScriptBytes) {
                error = engine::Format(
                    "--script: standard input is more than the {0} bytes allowed", kMaxScriptBytes);
                return std::nullopt;
            }
        }
        // The loop ends the same way at the end of input and on a read error; only bad() tells
        // them apart.
        if (std::cin.bad()) {
            error = "--script: standard input cannot be read";
            return std::nullopt;
        }
    } else {
        // Only a regular file: a folder or a device would read as an empty or endless script.
        auto read = engine::ReadFileBytes(file, kMaxScriptBytes);
        if (!read) {
            error = "--script: " + read.Error();
            return std::nullopt;
        }
        text = std::move(read).Value();
    }
    std::istringstream in(text);
    return ParseScript(in, file == "-" ? "standard input" : file, error);
}

// The pointer leads into the runner's own script, so it must not outlive the runner.
const ScriptCommand* ScriptRunner::Current() const {
    return done_ || next_ >= script_.commands.size() ? nullptr : &script_.commands[next_];
}

void ScriptRunner::Step() {
    if (done_) return;
    if (!started_) {
        // The script plays from the lobby: wait for the start-up to have opened it.
        if (!game::PlayerInfo::Instance()->IsInit || game::GameEngine::Instance()->IsEntering())
            return;
        // Set once and not cleared, so the lobby test does not hold the script up again when a
        // later command leaves the lobby.
        started_ = true;
    }
    // Commands that finish at once run in the same frame; a wait takes frames of its own.
    while (!done_ && next_ < script_.commands.size()) {
        const ScriptCommand& command = script_.commands[next_];
        // The place and the start time stay as they are, so the next frame resumes this same
        // command.
        if (!Run(command)) return;
        // Without this the next command would measure its wait from this one's start, and would
        // not be logged.
        waitStart_.reset();
        ++next_;
    }
    done_ = true;
}

// Only records the failure and ends the script. Run must still return true afterwards, so that
// Step leaves its loop through `done_`.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& problem) {
    const std::string message =
        "script line " + std::to_string(command.line) + " (" + command.source + "): " + problem;
    std::cerr << "starsquad: " << message << "\n";
    failed_ = true;
    done_ = true;
}

bool ScriptRunner::Run(const ScriptCommand& command) {
    game::GUIController* gui = game::GUIController::Instance();
    // Wait, tap, drag and quit name no window and get None; other names were checked by
    // ParseScript.
    const game::WindowType type =
        command.window.empty() ? game::WindowType::None : *WindowTypeFromName(command.window);
    // True on the first call for a command only, so a command lasting many frames is logged once.
    if (!waitStart_) {
        waitStart_ = engine::Time::time();
        engine::Log::Info("Script line " + std::to_string(command.line) + ": " + command.source);
    }
    const float waited = engine::Time::time() - *waitStart_;
    switch (command.kind) {
        case Kind::Press: {
            std::string problem;
            // Started once and then kept across frames; starting it again on each call would never
            // let it finish.
            if (!press_) {
                press_ = ButtonPress::Start(type, command.path, problem);
                if (!press_) {
                    Fail(command, problem);
                    return true;
                }
            }
            // True means the press is over, not that it worked: `problem` is filled when it did
            // not.
            if (!press_->Step(problem)) return false;
            press_.reset();
            if (!problem.empty()) Fail(command, problem);
            return true;
        }
        case Kind::Wait:
            // A "wait 1.5" begun at game time 10 ends on the first step at 11.5 or later; "wait 0"
            // ends at once.
            return waited >= command.seconds;
        case Kind::WaitUntilOpen:
            // Looked at before the cap, so a window that opens on the very frame the cap runs out
            // still counts.
            if (gui->GetOpenWindow(type)) return true;
            if (waited > command.seconds) {
                Fail(command, "expected " + command.window + " open within " +
                                  engine::ToText(command.seconds) +
                                  " s, found open: " + OpenWindowNames());
                return true;
            }
            return false;
        case Kind::ExpectOpen:
            if (!gui->GetOpenWindow(type))
                Fail(command,
                     "expected " + command.window + " open, found open: " + OpenWindowNames());
            return true;
        case Kind::ExpectClosed:
            if (gui->GetOpenWindow(type))
                Fail(command,
                     "expected " + command.window + " closed, found open: " + OpenWindowNames());
            return true;
        case Kind::ExpectShown:
        case Kind::ExpectHidden: {
            std::string problem;
            const engine::Transform* node = FindOnOpenWindow(type, command.path, problem);
            const bool want = command.kind == Kind::ExpectShown;
            // A missing node fails expect-hidden as well: hidden means found but not active, so a
            // mistyped path cannot pass.
            if (!node) {
                Fail(command, problem);
            } else if (node->gameObject()->activeInHierarchy() != want) {
                Fail(command, Quoted(command.path) + " is " + (want ? "hidden" : "shown"));
            }
            return true;
        }
        case Kind::ExpectText: {
            std::string problem;
            const engine::Text* label = FindLabel(type, command.path, problem);
            if (!label) {
                Fail(command, problem);
            } else if (label->text != command.text) {
                Fail(command,
                     "expected " + Quoted(command.text) + ", found " + Quoted(label->text));
            }
            return true;
        }
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Swipe:
            if (!gesture_) {
                const engine::Vector2 from{command.x1, command.y1};
                if (command.kind == Kind::Swipe) {
                    std::string problem;
                    // A swipe has to find its node first and can fail here; tap and drag go by the
                    // script's own points and have nothing to look up.
                    gesture_ = Swipe(type, command.path, command.left, problem);
                    if (!gesture_) {
                        Fail(command, problem);
                        return true;
                    }
                } else {
                    gesture_ = command.kind == Kind::Tap
                                   ? Gesture::Tap(from)
                                   : Gesture::Drag(from, {command.x2, command.y2});
                }
            }
            // A gesture that has played out counts as done whatever it touched; its effect is for
            // a following expect command to check.
            if (!gesture_->Step()) return false;
            gesture_.reset();
            return true;
        case Kind::Quit:
            engine::Application::Quit();
            // Commands after quit do not run, and as `failed_` is untouched, the exit code stays
            // 0.
            done_ = true;
            return true;
    }
    return true;
}

}  // namespace app
