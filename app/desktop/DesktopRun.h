#pragma once
// The game in a window: SDL events in, frames of the world out. Without a display the window is an
// offscreen surface and frames are the headless fixed 1/60 s, so screenshots work anywhere.

#include <filesystem>

#include "app/HeadlessRun.h"
#include "app/RunOptions.h"

namespace ef {
class World;
}

namespace edgefall {

class Session;

// Sets up the process's environment for SDL: without a display, the offscreen video driver and the dummy
// audio driver (unless chosen already).
void prepareProcess(const RunOptions& options);
struct DesktopResult {
    int exitCode = 0;
    RunSummary summary;  // wall time per frame includes drawing and waiting for the display
};

// Runs the session in a window until it is over or the window is closed; the window's icon comes from
// `dataFolder`.
DesktopResult runDesktop(ef::World& world, Session& session, const RunOptions& options,
                         const std::filesystem::path& dataFolder);
// Writes screenshots of a headless run through an offscreen context opened on first use.
ScreenshotWriter offscreenScreenshotWriter(const RunOptions& options);

}  // namespace edgefall
