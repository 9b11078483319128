#pragma once
// Reports the start and the end of every level to the analytics service, each report sent at once.
// Process-wide: the start time survives scene loads. The log lines appear only in the development
// environment; the events are sent everywhere.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/LocalTime.h"
#include "platform/core/Component.h"

class GameEvents : public ef::ComponentOf<GameEvents> {
public:
    static void describe(ef::TypeBuilder<GameEvents>& type);

    // Local time of the last StartLevelEvent in this process; the zero date before the first.
    static ef::LocalDateTime startTime;
    // Steady time of the last StartLevelEvent (seconds, with the fraction); none before the first. The
    // reported time is measured from it, so that it is cut to whole seconds once, not read in them twice.
    static std::optional<double> startInstant;

    // Records the start time and reports "level_start" with the zero-based `level`.
    static void StartLevelEvent(std::int32_t level);
    // Reports "level_finish" with "result" "win"; `score` is the completion percentage.
    static void WinEvent(std::int32_t level, std::int32_t score);
    // Reports "level_finish" with "result" "lose"; `score` is the completion percentage.
    static void LoseEvent(std::int32_t level, std::int32_t score);

    // The zero start time again, as at process start (tests only).
    static void ResetForTests() {
        startTime = ef::LocalDateTime{};
        startInstant.reset();
    }

private:
    // Writes `msg` to the log in the development environment only.
    static void PrintLog(const std::string& msg);
    // Reports "level_finish" with `result`; `logPrefix` starts the log line.
    static void FinishEvent(std::int32_t level, std::int32_t score, const char* result, const char* logPrefix);
};
