#pragma once
// The runner's main, shared by its builds: the command line, the session and the world, then the run,
// headless or (in a build that has one) in a window.

#include <filesystem>
#include <functional>

#include "app/HeadlessRun.h"
#include "app/RunOptions.h"

namespace ef {
class World;
}

namespace edgefall {

class Session;

struct WindowResult {
    int exitCode = 0;
    RunSummary summary;
};

// What a build of the runner shows besides the headless run. A build that leaves these empty runs every
// session headless and refuses --screenshot.
struct Frontend {
    // Readies the process for the window's libraries before anything else starts.
    std::function<void(const RunOptions&)> prepareProcess;
    // True when a window system is reachable: frames are then paced to the wall clock.
    std::function<bool()> hasDisplay;
    // Runs the session in a window until it is over or the window is closed; the data folder holds the
    // window's icon.
    std::function<WindowResult(ef::World&, Session&, const RunOptions&,
                               const std::filesystem::path& dataFolder)>
        runWindow;
    // Writes the screenshots of a headless run.
    std::function<ScreenshotWriter(const RunOptions&)> screenshots;
};

int runnerMain(int argc, char** argv, const Frontend& frontend);

}  // namespace edgefall
