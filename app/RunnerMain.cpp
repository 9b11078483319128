#include "app/RunnerMain.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunSetup.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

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

bool showsWindow(const RunOptions& options, const Frontend& frontend) {
    return !options.headless && (frontend.runWindow || frontend.handOver);
}

// The run the command line asks for, set up and its start scene loaded; or the exit code when there is
// none to make (--help, a bad flag, a scene that does not load).
std::variant<std::unique_ptr<Run>, int> startRun(int argc, char** argv, const Frontend& frontend) {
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

    const bool watched = showsWindow(options, frontend) && frontend.hasDisplay && frontend.hasDisplay();
    auto run = std::make_unique<Run>(options, limitsFor(options, watched));
    if (frontend.installServices) frontend.installServices(run->world);
    if (!watched) run->session.followSimulatedTime();  // paced to the wall clock
    if (const ef::Result<> ready = prepareAutopilot(run->session, options); !ready)
        return fail(ready.error(), kCannotHonour);
    if (const ef::Result<> ready = prepareSession(run->session, options); !ready) return fail(ready.error());
    if (const ef::Result<> ready = prepareWorld(run->world, run->session, run->scenes, options); !ready)
        return fail(ready.error());
    return run;
}

}  // namespace

Run::Run(RunOptions runOptions, SessionLimits limits)
    : options(std::move(runOptions)), session(world, limits) {}

int runnerMain(int argc, char** argv, const Frontend& frontend) {
    auto started = startRun(argc, argv, frontend);
    if (const int* code = std::get_if<int>(&started)) return *code;
    std::unique_ptr<Run> run = std::move(std::get<std::unique_ptr<Run>>(started));
    const RunOptions& options = run->options;
    if (showsWindow(options, frontend) && frontend.handOver) {
        frontend.handOver(std::move(run));
        return 0;
    }
    if (showsWindow(options, frontend)) {
        const WindowResult result =
            frontend.runWindow(run->world, run->session, options, run->scenes.dataFolder());
        return endRun(*run, result.exitCode, result.summary);
    }
    const ScreenshotWriter screenshot =
        frontend.screenshots ? frontend.screenshots(options) : ScreenshotWriter();
    const HeadlessResult result = runHeadless(run->world, run->session, options, screenshot);
    const int code = result.error.empty() ? 0 : fail(result.error);
    return endRun(*run, code, result.summary);
}

int endRun(Run& run, int exitCode, const RunSummary& summary) {
    std::printf("%s\n", summary.json().c_str());
    int code = exitCode;
    if (const ef::Result<> finished = finishRun(run.world, run.session, run.options); !finished)
        code = fail(finished.error());
    if (!run.options.screenshotFile.empty() && code == 0)
        std::fprintf(stderr, "edgefall: screenshot written to %s\n", run.options.screenshotFile.c_str());
    return code;
}

}  // namespace edgefall
