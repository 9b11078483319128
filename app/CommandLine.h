#pragma once
// Parsing of the edgefall command line. Bad input gives one line naming the flag and what was wrong,
// and exit code 2; --help gives the usage text and exit code 0.

#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"

namespace edgefall {

struct CommandLine {
    RunOptions options;
    bool shouldExit = false;  // true: print `message` and exit with `exitCode` instead of running
    int exitCode = 0;
    std::string message;  // the error line or the help text
};

// The environment variable that gives the analytics endpoint when --analytics-endpoint does not.
inline constexpr const char* kAnalyticsUrlVariable = "EDGEFALL_ANALYTICS_URL";

// Reads the arguments after the program name; `analyticsUrlVariable` is the value of the environment
// variable kAnalyticsUrlVariable, if it is set.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::optional<std::string>& analyticsUrlVariable = std::nullopt);
// Parses "WxH" (each 1..16384); false when malformed.
bool parseWindowSize(const std::string& text, WindowSize& size);

}  // namespace edgefall
