/*
 * Carries one run from the command line to the process's exit code. Once the options are parsed,
 * the scenes, world and session are built and prepared, and the run goes to the frontend's window
 * or to the headless loop. Either branch prints its summary as JSON on stdout, while errors go to
 * stderr. A failed preparation returns at once, but a run that ends with an error still goes
 * through finishRun.
 */
#include "app/RunnerMain.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunSetup.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/World.h"

namespace edgefall {

namespace {

constexpr int kRunFailed = 1;
constexpr int kCannotHonour = 2;  // like a bad flag: --bot without the bot, --screenshot without drawing

int fail(const std::string& message, int code = kRunFailed) {
    std::fprintf(stderr, "edgefall: %s\n", ef::printableText(message).c_str());
    return code;
}

int fail(const ef::Error& error, int code = kRunFailed) {
    std::fprintf(stderr, "edgefall: %s\n", error.line().c_str());
    return code;
}

}  // namespace

int runnerMain(int argc, char** argv, const Frontend& frontend) {
    // An unset variable leaves the optional empty, which keeps it apart from one set to an empty
    // string.
    std::optional<std::string> analyticsUrl;
    if (const char* value = std::getenv(kAnalyticsUrlVariable)) analyticsUrl = value;
    const CommandLine command =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), analyticsUrl);
    if (command.shouldExit) {
        std::fprintf(command.exitCode == 0 ? stdout : stderr, "%s\n", command.message.c_str());
        return command.exitCode;
    }
    const RunOptions& options = command.options;
    // What a player or a script reads is the result: the log's chatter (each event queued, each SDK call)
    // only with --verbose.
    ef::log::setMinimumLevel(options.verbose ? ef::LogLevel::Debug : ef::LogLevel::Warning);
    if (!options.screenshotFile.empty() && !frontend.screenshots)
        return fail("--screenshot: this build of the runner draws nothing", kCannotHonour);
    if (frontend.prepareProcess) frontend.prepareProcess(options);

    SceneSources scenes;  // outlives the world: its scenes read files through it
    ef::World world;
    const bool windowed = !options.headless && frontend.runWindow;
    // A window with no display to reach is windowed but not watched, so its clocks follow
    // simulated time as a headless run's do.
    const bool watched = windowed && frontend.hasDisplay && frontend.hasDisplay();  // paced to the wall clock
    // Declared after the world it refers to, so it is destroyed first and releases the clocks it
    // took over.
    Session session(world, limitsFor(options, watched));
    // Has to come before prepareWorld, since the session acts on this flag while loading the start
    // scene.
    if (!watched) session.followSimulatedTime();
    if (const ef::Result<> ready = prepareAutopilot(session, options); !ready)
        return fail(ready.error(), kCannotHonour);
    if (const ef::Result<> ready = prepareSession(session, options); !ready) return fail(ready.error());
    if (const ef::Result<> ready = prepareWorld(world, session, scenes, options); !ready)
        return fail(ready.error());

    int code = 0;
    if (windowed) {
        const WindowResult result = frontend.runWindow(world, session, options, scenes.dataFolder());
        std::printf("%s\n", result.summary.json().c_str());
        code = result.exitCode;
    } else {
        const ScreenshotWriter screenshot =
            frontend.screenshots ? frontend.screenshots(options) : ScreenshotWriter();
        const HeadlessResult result = runHeadless(world, session, options, screenshot);
        std::printf("%s\n", result.summary.json().c_str());
        if (!result.error.empty()) code = fail(result.error);
    }
    // A failure here replaces the run's code, so a window that returned 0 ends as 1; on success an
    // earlier failure's code stays.
    if (const ef::Result<> finished = finishRun(world, session, options); !finished)
        code = fail(finished.error());
    if (!options.screenshotFile.empty() && code == 0)
        std::fprintf(stderr, "edgefall: screenshot written to %s\n", options.screenshotFile.c_str());
    return code;
}

}  // namespace edgefall
