/*
 * Decides how long a run lasts and drives a session through fixed frames with no window. Each
 * frame gets the same idle input with the configured screen; the screenshot is tried before the
 * first frame and after each one. A failed screenshot is kept as an error while the run goes on.
 */
#include "app/HeadlessRun.h"

#include <algorithm>
#include <chrono>

#include "app/Session.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"

namespace edgefall {

namespace {

constexpr double kDefaultHeadlessSeconds = 5.0;

}  // namespace

SessionLimits limitsFor(const RunOptions& options, bool watched) {
    SessionLimits limits{options.seconds, options.frames};
    const bool somethingEnds = options.seconds || options.frames || !options.replayFile.empty() ||
                               options.player != AutoPlayer::None;
    if (!watched && !somethingEnds) {
        limits.seconds = kDefaultHeadlessSeconds;
        // A later screenshot stretches the default: with --at 8 the limit is 8 seconds, with --at
        // 2 it stays 5.
        if (!options.screenshotFile.empty()) limits.seconds = std::max(*limits.seconds, options.screenshotAt);
    }
    return limits;
}

HeadlessResult runHeadless(ef::World& world, Session& session, const RunOptions& options,
                           const ScreenshotWriter& screenshot) {
    const auto start = std::chrono::steady_clock::now();
    HeadlessResult result;
    ef::InputState live;
    live.screenSize = {static_cast<float>(options.size.width), static_cast<float>(options.size.height)};
    live.safeArea = options.safeArea;
    bool screenshotPending = !options.screenshotFile.empty();
    const auto takeScreenshotWhenDue = [&] {
        // The small tolerance is for rounding: many added 1/60 s frames can end a hair below the
        // time asked for.
        if (!screenshotPending || session.runSeconds() < options.screenshotAt - 1e-9) return;
        screenshotPending = false;
        if (!screenshot) {
            result.error = options.screenshotFile + ": screenshots need the desktop renderer";
        } else if (const ef::Result<> written = screenshot(world, options.screenshotFile); !written) {
            result.error = written.error().line();
        }
    };
    // Before any frame, so that a screenshot at 0 shows the starting state.
    takeScreenshotWhenDue();
    while (!session.finished()) {
        if (!session.advance(live, ef::Clock::kHeadlessFrame)) break;
        takeScreenshotWhenDue();
    }
    if (screenshotPending)
        result.error = options.screenshotFile + ": the run ended before the screenshot time";
    world.quit();
    result.summary = summarise(world, session, start);
    return result;
}

}  // namespace edgefall
