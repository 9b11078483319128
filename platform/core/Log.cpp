/*
 * Sends each log line that passes the minimum level to the registered captures and, while echo is
 * on, to standard error. The level, the echo flag and the capture list sit in one process-wide
 * state, which a LogCapture joins when constructed and leaves when destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Entity.h"

namespace ef {

namespace {

struct LogState {
    LogLevel minimum = LogLevel::Debug;
    bool echo = true;
    std::vector<std::vector<LogEntry>*> targets;
};

// Built on the first call, so a line logged during static initialisation of another source file
// finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view message, const Entity* context) {
    LogState& s = state();
    if (level < s.minimum) return;
    // The name is copied, so an entry stays readable after its entity is gone.
    LogEntry entry{level, std::string(message), context ? context->name() : std::string()};
    for (auto* target : s.targets) target->push_back(entry);
    if (s.echo) {
        if (entry.context.empty()) {
            std::fprintf(stderr, "[%s] %s\n", levelName(level), entry.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", levelName(level), entry.message.c_str(),
                         entry.context.c_str());
        }
    }
}

void setMinimumLevel(LogLevel level) {
    state().minimum = level;
}
void setEchoToStderr(bool echo) {
    state().echo = echo;
}

}  // namespace log

LogCapture::LogCapture() : previousEcho_(state().echo) {
    state().targets.push_back(&entries_);
}

LogCapture::~LogCapture() {
    auto& targets = state().targets;
    targets.erase(std::remove(targets.begin(), targets.end(), &entries_), targets.end());
    // Undoes any echo change made while capturing.
    state().echo = previousEcho_;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts matching lines, not occurrences: a message holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

}  // namespace ef
