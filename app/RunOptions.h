#pragma once
// What the edgefall executable was asked to do, as read from its command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "platform/core/Input.h"

namespace edgefall {

struct WindowSize {
    int width = 540;   // pixels
    int height = 960;  // pixels
    bool operator==(const WindowSize&) const = default;
};

struct RunOptions {
    bool headless = false;          // no window: fixed 1/60 s frames as fast as the machine goes
    std::string dataDir;            // where the player's durable files live (empty: the platform's folder)
    std::string assetsDir;          // where scenes, prefabs and textures are read (empty: located)
    std::string scene = "0";        // scene loaded at start
    std::optional<double> seconds;  // stop after this many seconds of frames (paused ones included)
    std::optional<std::int64_t> frames;  // stop after this many frames
    WindowSize size;                     // window (or offscreen surface) size
    ef::ScreenInsets safeArea;           // pixels of the screen the interface keeps clear (none on a desktop)
    bool fullscreen = false;
    bool development = false;              // development environment and the developer overlay
    std::string screenshotFile;            // PNG written at `screenshotAt` (empty: none)
    double screenshotAt = 0.0;             // seconds of frames run, paused ones included
    std::string recordFile;                // input timeline written at exit (empty: none)
    std::string replayFile;                // input timeline read at start (empty: none)
    AutoPlayer player = AutoPlayer::None;  // who drives the input instead of a person (--bot, --player)
    int levels = 1;                        // levels it plays before the run ends
    std::uint32_t seed = 1;                // the beginner's habits
    std::string reportFile;                // JSON snapshot of the state written at exit (empty: none)
    std::string audioCaptureFile;          // WAV of the mix written at exit, headless only (empty: none)
    std::string analyticsEndpoint;         // http(s) address the analytics queue is uploaded to (empty: none)
    // After the first frame, to bring up one screen: entities deactivated, then activated, then buttons
    // pressed (through their bindings), each named by its absolute path.
    std::vector<std::string> hidePaths;
    std::vector<std::string> showPaths;
    std::vector<std::string> pressPaths;
    bool verbose = false;  // the log's info and debug lines too, not only its warnings and errors
};

}  // namespace edgefall
