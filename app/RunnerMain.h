#pragma once
// The runner's main, shared by its builds: the command line, the session and the world, then the run,
// headless or (in a build that has one) in a window or a page.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/HeadlessRun.h"
#include "app/RunOptions.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "platform/core/World.h"

namespace edgefall {

struct WindowResult {
    int exitCode = 0;
    RunSummary summary;
};

// A run as its command line set it up: its options, scenes, world and session, together on the heap, so
// that a build whose frames someone else drives (the browser's) can keep it after main has returned.
class Run {
public:
    Run(RunOptions options, SessionLimits limits);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    const RunOptions options;
    SceneSources scenes;  // outlives the world: its scenes read files through it
    ef::World world;
    Session session;
};

// What a build of the runner shows besides the headless run. A build that leaves these empty runs every
// session headless and refuses --screenshot.
struct Frontend {
    // Readies the process for the window's libraries before anything else starts.
    std::function<void(const RunOptions&)> prepareProcess;
    // Gives the world this build's own services before the run sets it up (the page's upload transfer).
    std::function<void(ef::World&)> installServices;
    // True when a window system is reachable: frames are then paced to the wall clock.
    std::function<bool()> hasDisplay;
    // Runs the session in a window until it is over or the window is closed; the data folder holds the
    // window's icon.
    std::function<WindowResult(ef::World&, Session&, const RunOptions&,
                               const std::filesystem::path& dataFolder)>
        runWindow;
    // Takes the run over, in a build whose frames the system drives (the browser's animation frames):
    // runnerMain then returns at once, and the frontend ends the run itself, with endRun.
    std::function<void(std::unique_ptr<Run>)> handOver;
    // Writes the screenshots of a headless run.
    std::function<ScreenshotWriter(const RunOptions&)> screenshots;
};

int runnerMain(int argc, char** argv, const Frontend& frontend);

// Prints the run's summary, writes what the run was asked to leave behind (recording, report, capture)
// and returns the process's exit code: `exitCode`, or a failure when something could not be written.
int endRun(Run& run, int exitCode, const RunSummary& summary);

}  // namespace edgefall
