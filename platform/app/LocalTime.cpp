/*
 * Converts between calendar fields, a count of seconds since 0001-01-01 and a 19-character text,
 * and tells the local time. Arithmetic goes through the count: plusSeconds() turns the fields into
 * seconds, adds, and turns the sum back, so carries across months and leap years come from
 * std::chrono's calendar. One process-wide override, shared by the local_clock functions, stands
 * in for the system's clock while it holds a value.
 */
#include "platform/app/LocalTime.h"

#include <chrono>
#include <cstdio>

#include "platform/os/Clocks.h"

namespace ef {

namespace chr = std::chrono;

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 0001-01-01 to the date.
std::int64_t daysFromCivil(int y, int m, int d) {
    // The month must be 1..12. A day past the month's end counts on into the next month, so 30
    // February 2023 gives the same number as 2 March.
    const chr::sys_days date = chr::year_month_day{chr::year{y}, chr::month{static_cast<unsigned>(m)},
                                                   chr::day{static_cast<unsigned>(d)}};
    const chr::sys_days origin = chr::year_month_day{chr::year{1}, chr::month{1}, chr::day{1}};
    return (date - origin).count();
}

std::optional<LocalDateTime>& overrideTime() {
    static std::optional<LocalDateTime> time;
    return time;
}

}  // namespace

std::int64_t LocalDateTime::secondsSinceEpoch() const {
    return daysFromCivil(year, month, day) * kSecondsPerDay + std::int64_t{hour} * 3600 +
           std::int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::fromSecondsSinceEpoch(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Division rounds towards zero, so a time before the origin leaves a negative rest. For -1
    // second, days 0 and rest -1 become days -1 and rest 86399, which is 23:59:59 of the day
    // before.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const chr::sys_days origin = chr::year_month_day{chr::year{1}, chr::month{1}, chr::day{1}};
    const chr::year_month_day date{origin + chr::days{days}};
    LocalDateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string LocalDateTime::text() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
    // Exactly 19 characters: digits with '-' at 4 and 7, ' ' at 10, ':' at 13 and 16.
    if (text.size() != 19) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // '0' stands for any digit here; the separators must match exactly.
        const char expected = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
        if (expected == '0' ? (c < '0' || c > '9') : c != expected) return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    const chr::year_month_day date{chr::year{t.year}, chr::month{static_cast<unsigned>(t.month)},
                                   chr::day{static_cast<unsigned>(t.day)}};
    // The digit test alone lets 2023-02-29 and 24:00:00 through; ok() refuses the first and the
    // hour test the second. Year 0000 and a leap second's :60 are refused too.
    if (t.year < 1 || !date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

namespace local_clock {

LocalDateTime now() {
    if (overrideTime()) return *overrideTime();
    const os::CalendarTime local = os::localCalendarTime();
    return LocalDateTime{local.year, local.month, local.day, local.hour, local.minute, local.second};
}

void set(std::optional<LocalDateTime> time) {
    overrideTime() = time;
}

void advance(std::int64_t seconds) {
    if (overrideTime()) overrideTime() = overrideTime()->plusSeconds(seconds);
}

}  // namespace local_clock

}  // namespace ef
