#pragma once
// Parsing of the edgefall command line. Bad input gives one line naming the flag and what was wrong,
// and exit code 2; --help gives the usage text and exit code 0.

#include <string>
#include <vector>

#include "app/RunOptions.h"

namespace edgefall {

struct CommandLine {
    RunOptions options;
    bool shouldExit = false;  // true: print `message` and exit with `exitCode` instead of running
    int exitCode = 0;
    std::string message;      // the error line or the help text
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
// Parses "WxH" (each 1..16384); false when malformed.
bool parseWindowSize(const std::string& text, WindowSize& size);

}  // namespace edgefall
