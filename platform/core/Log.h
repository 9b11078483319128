#pragma once
// The debug log. One log serves the process, like the standard error stream it writes to by default;
// tests capture it with LogCapture. Each line may name the entity it is about.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ef {

class Entity;

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the entity the line is about, or empty
};

using LogSink = std::function<void(const LogEntry&)>;

namespace log {

void write(LogLevel level, std::string_view message, const Entity* context = nullptr);
inline void debug(std::string_view m, const Entity* c = nullptr) {
    write(LogLevel::Debug, m, c);
}
inline void info(std::string_view m, const Entity* c = nullptr) {
    write(LogLevel::Info, m, c);
}
inline void warning(std::string_view m, const Entity* c = nullptr) {
    write(LogLevel::Warning, m, c);
}
inline void error(std::string_view m, const Entity* c = nullptr) {
    write(LogLevel::Error, m, c);
}

// Lines below this level are dropped (default: Debug, everything).
void setMinimumLevel(LogLevel level);
// Whether lines also go to standard error (default: true).
void setEchoToStderr(bool echo);

}  // namespace log

// Collects every log line written while it lives (nesting allowed); for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    bool previousEcho_;
};

}  // namespace ef
