#pragma once
// Reports the start and the end of every level to the world's analytics service, each report sent at once.
// The start time is the world's: it survives scene loads, and two worlds in one process time their own
// levels. The log lines appear only in the development environment; the events are sent everywhere.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/LocalTime.h"
#include "platform/core/Component.h"
#include "platform/core/Module.h"
#include "platform/core/World.h"

class GameEvents : public ef::ComponentOf<GameEvents> {
public:
    static void describe(ef::TypeBuilder<GameEvents>& type);

    // When the last level of a world started (a module of the world, made on first use).
    class StartTimes final : public ef::Module {
    public:
        static constexpr ef::ModuleOrder kOrder = ef::ModuleOrder::Game;
        using Module::Module;
        // Local time of the world's last StartLevelEvent; the zero date before the first.
        ef::LocalDateTime startTime;
        // Steady time of the world's last StartLevelEvent (seconds, with the fraction); none before the
        // first. The reported time is measured from it, so that it is cut to whole seconds once, not read
        // in them twice.
        std::optional<double> startInstant;
    };
    static StartTimes& times(ef::World& world) { return world.module<StartTimes>(); }

    // Records the start time and reports "level_start" with the zero-based `level`.
    static void StartLevelEvent(ef::World& world, std::int32_t level);
    // Reports "level_finish" with "result" "win"; `score` is the completion percentage.
    static void WinEvent(ef::World& world, std::int32_t level, std::int32_t score);
    // Reports "level_finish" with "result" "lose"; `score` is the completion percentage.
    static void LoseEvent(ef::World& world, std::int32_t level, std::int32_t score);

private:
    // Writes `msg` to the log in the development environment only.
    static void PrintLog(const std::string& msg);
    // Reports "level_finish" with `result`; `logPrefix` starts the log line.
    static void FinishEvent(ef::World& world, std::int32_t level, std::int32_t score, const char* result,
                            const char* logPrefix);
};
