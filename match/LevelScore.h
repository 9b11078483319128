#pragma once
// The numbers a finished level is scored and shown with.

#include <string>

// The share of the level's spawned enemies that were knocked out, in whole percent rounded down. A level
// that spawned none left nothing undone and scores 100.
float completionPercentage(int knockedOut, int spawned);

// A number as the result window's "##" pattern prints it: rounded to a whole number (halves away from
// zero), no decimals, no digit grouping, no leading zeros, and no digits at all when it rounds to zero
// (or is not a finite number). Negative values keep their sign.
std::string formatWholeNumber(float value);
