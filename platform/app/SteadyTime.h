#pragma once
// Steady time: seconds, with their fraction, on a clock that only runs forward (a change of the wall clock
// does not move it), for measuring how long something took. It reads the system's steady clock unless a
// test or a run has set it: a run that is not watched in real time makes it follow its simulated time.

#include <functional>
#include <optional>

namespace ef::steady_time {

// Seconds since an arbitrary start; only differences mean anything.
double now();
// Makes now() read `seconds` until cleared (nullopt).
void set(std::optional<double> seconds);
// Moves a set clock forward (or back, with a negative value).
void advance(double seconds);
// Makes now() read `source` until cleared (an empty function); set() replaces it.
void follow(std::function<double()> source);

}  // namespace ef::steady_time
