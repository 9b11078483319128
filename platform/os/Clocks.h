#pragma once
// The system's clocks, read as they are: the engine's own clocks (platform/app's steady time and local
// clock, which tests and replays can set) read them through here.

namespace ef::os {

// Seconds, with their fraction, on a clock that only runs forward (setting the wall clock does not move
// it), from an arbitrary start: only differences mean anything.
double steadySeconds();

// A local wall-clock date and time, to the second, as the system's time zone gives it.
struct CalendarTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;  // 0..60 (60: a leap second, where the system reports one)
};

// The local date and time now.
CalendarTime localCalendarTime();

}  // namespace ef::os
