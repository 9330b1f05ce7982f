#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Receives every line written through Log while registered.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

void AddSink(LogSink* sink);
void RemoveSink(LogSink* sink);
// The console sink (standard error) is on by default; tests may silence it.
void SetConsoleEnabled(bool enabled);
// Lines below this level stay off the console (the other sinks still get every line).
void SetConsoleLevel(LogLevel minimum);
// Written before every console line (the frame and the time of a run); none by default.
void SetConsolePrefix(std::function<std::string()> prefix);
}  // namespace Log

// Records every line while it lives; what tests read.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogLine& line) override;
    const std::vector<LogLine>& Lines() const { return lines_; }
    // Number of lines equal to text (at any level, or at the given level).
    std::size_t Count(std::string_view text) const;
    std::size_t Count(LogLevel level, std::string_view text) const;
    // Whether any line contains the fragment.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
