/*
 * Sends each log line first to standard error, if the console settings let it through, and then to
 * the registered sinks in the order they were added. The settings and the sink list live in one
 * shared state that the Log functions read and change. LogCapture is a sink that registers itself
 * for its lifetime and answers questions about the lines it has stored.
 */
#include "engine/runtime/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    // Plain pointers that this list never deletes, so a sink must be removed before it goes away.
    std::vector<LogSink*> sinks;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::function<std::string()> prefix;
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are still being
    // constructed.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // A sink may add or remove sinks while it writes.
    const std::vector<LogSink*> sinks = state.sinks;
    if (state.console && level >= state.consoleLevel) {
        const std::string before = state.prefix ? state.prefix() : std::string();
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%s%.*s\n", before.c_str(), Prefix(level),
                     static_cast<int>(text.size()), text.data());
    }
    const LogLine line{level, std::string(text)};
    for (LogSink* sink : sinks)
        sink->Write(line);
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void AddSink(LogSink* sink) {
    State().sinks.push_back(sink);
}

void RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Removes every entry for this sink, so one added twice is gone after one call; an unknown
    // sink changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

void SetConsoleLevel(LogLevel minimum) {
    State().consoleLevel = minimum;
}

void SetConsolePrefix(std::function<std::string()> prefix) {
    State().prefix = std::move(prefix);
}

}  // namespace Log

LogCapture::LogCapture() {
    Log::AddSink(this);
}
LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

void LogCapture::Write(const LogLine& line) {
    lines_.push_back(line);
}

std::size_t LogCapture::Count(std::string_view text) const {
    // Matches the whole text, without the level word the console puts in front.
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine
