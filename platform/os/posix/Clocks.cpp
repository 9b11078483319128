/*
 * Reads the monotonic clock as fractional seconds and the wall clock as local calendar fields.
 */
#include "platform/os/Clocks.h"

#include <chrono>
#include <ctime>

namespace ef::os {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

CalendarTime localCalendarTime() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return CalendarTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace ef::os
