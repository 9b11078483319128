/*
 * Times each level and reports its start and finish as analytics events. A start stores two clock
 * readings in the world's StartTimes; a finish, won or lost, goes through FinishEvent, which turns
 * them into whole seconds for both the log line and the event. Finishing does not clear the
 * readings, so a second finish without a new start is measured from the same moment.
 */
#include "services/GameEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/SteadyTime.h"
#include "platform/core/Development.h"
#include "platform/core/Log.h"
#include "platform/sdk/OutsideSdks.h"

namespace {

std::int32_t heldTo32Bits(double seconds) {
    // NaN passes through std::clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(seconds)) return 0;
    // Clamping comes before the cast because an out-of-range cast is undefined too: 3e9 becomes
    // 2147483647.
    return static_cast<std::int32_t>(std::clamp<double>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

// Whole seconds since the last start, the fraction cut off (towards zero), held within 32 bits. A finish
// with no start in this process measures from the zero date, far beyond the range, and reads as the largest
// value instead of overflowing.
std::int32_t secondsSinceStart(const GameEvents::StartTimes& times) {
    if (!times.startInstant) {
        return heldTo32Bits(static_cast<double>(ef::secondsBetween(times.startTime, ef::local_clock::now())));
    }
    // Only the difference is truncated: from 10.7 to 13.2 is 2.5, reported as 2, where truncating
    // both readings first would give 3.
    return heldTo32Bits(std::trunc(ef::steady_time::now() - *times.startInstant));
}

void report(ef::World& world, const char* name, ef::AnalyticsParameters parameters) {
    ef::AnalyticsSdk& analytics = ef::OutsideSdks::of(world).analytics();
    analytics.logEvent(name, std::move(parameters));
    analytics.flush();
}

}  // namespace

void GameEvents::describe(ef::TypeBuilder<GameEvents>& type) {
    type.name("GameEvents");
}

void GameEvents::PrintLog(const std::string& msg) {
    if (ef::isDevelopmentEnvironment()) ef::log::info(msg);
}

void GameEvents::StartLevelEvent(ef::World& world, std::int32_t level) {
    StartTimes& started = times(world);
    started.startTime = ef::local_clock::now();
    started.startInstant = ef::steady_time::now();
    PrintLog("Start Level : " + std::to_string(level));
    report(world, "level_start", {{"level", level}});
}

void GameEvents::WinEvent(ef::World& world, std::int32_t level, std::int32_t score) {
    FinishEvent(world, level, score, "win", "Win Level : ");
}

void GameEvents::LoseEvent(ef::World& world, std::int32_t level, std::int32_t score) {
    FinishEvent(world, level, score, "lose", "Lose Level : ");
}

void GameEvents::FinishEvent(ef::World& world, std::int32_t level, std::int32_t score, const char* result,
                             const char* logPrefix) {
    // Taken once, before any logging or sending, so that the log and the event show the same
    // number.
    const std::int32_t seconds = secondsSinceStart(times(world));
    PrintLog(logPrefix + std::to_string(level) + ", Score : " + std::to_string(score) +
             ", Time : " + std::to_string(seconds));
    report(world, "level_finish",
           {{"level", level}, {"result", std::string(result)}, {"time", seconds}, {"progress", score}});
}
