#pragma once
// The local wall-clock date and time, to the second, and its text form. The clock can be set by tests
// (and by a replay); otherwise it reads the system's local time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ef {

struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;

    // Seconds since 0001-01-01 00:00:00 (proleptic Gregorian), ignoring time zones and leap seconds.
    std::int64_t secondsSinceEpoch() const;
    static LocalDateTime fromSecondsSinceEpoch(std::int64_t seconds);
    LocalDateTime plusSeconds(std::int64_t seconds) const {
        return fromSecondsSinceEpoch(secondsSinceEpoch() + seconds);
    }

    // "YYYY-MM-DD HH:MM:SS": day and month cannot be confused whatever the culture.
    std::string text() const;
    // Parses exactly the form of text(); anything else (or an impossible date) gives nothing.
    static std::optional<LocalDateTime> parse(std::string_view text);
};

// Seconds from `from` to `to` (negative when `to` is earlier).
inline std::int64_t secondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return to.secondsSinceEpoch() - from.secondsSinceEpoch();
}

namespace local_clock {

// The current local date and time: the system's, unless a test has set it.
LocalDateTime now();
// Makes now() return `time` until cleared (nullopt).
void set(std::optional<LocalDateTime> time);
// Moves a set clock forward (or back, with a negative value).
void advance(std::int64_t seconds);

}  // namespace local_clock

}  // namespace ef
