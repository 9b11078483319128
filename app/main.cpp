// The edgefall executable: the game in a window, or headless (see --help).

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/RunSetup.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "app/desktop/DesktopRun.h"
#include "app/desktop/DesktopWindow.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/World.h"

namespace {

constexpr int kRunFailed = 1;
constexpr int kBotMissing = 2;  // like a flag this build cannot honour

int fail(const std::string& message, int code = kRunFailed) {
    std::fprintf(stderr, "edgefall: %s\n", ef::printableText(message).c_str());
    return code;
}

int fail(const ef::Error& error, int code = kRunFailed) {
    std::fprintf(stderr, "edgefall: %s\n", error.line().c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> analyticsUrl;
    if (const char* value = std::getenv(edgefall::kAnalyticsUrlVariable)) analyticsUrl = value;
    const edgefall::CommandLine command =
        edgefall::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), analyticsUrl);
    if (command.shouldExit) {
        std::fprintf(command.exitCode == 0 ? stdout : stderr, "%s\n", command.message.c_str());
        return command.exitCode;
    }
    const edgefall::RunOptions& options = command.options;
    // What a player or a script reads is the result: the log's chatter (each event queued, each SDK call)
    // only with --verbose.
    ef::log::setMinimumLevel(options.verbose ? ef::LogLevel::Debug : ef::LogLevel::Warning);
    edgefall::prepareProcess(options);

    edgefall::SceneSources scenes;  // outlives the world: its scenes read files through it
    ef::World world;
    const bool watched = !options.headless && edgefall::hasDisplay();  // frames paced to the wall clock
    edgefall::Session session(world, edgefall::limitsFor(options, watched));
    if (!watched) session.followSimulatedTime();
    if (const ef::Result<> ready = edgefall::prepareAutopilot(session, options); !ready)
        return fail(ready.error(), kBotMissing);
    if (const ef::Result<> ready = edgefall::prepareSession(session, options); !ready)
        return fail(ready.error());
    if (const ef::Result<> ready = edgefall::prepareWorld(world, session, scenes, options); !ready)
        return fail(ready.error());

    int code = 0;
    if (options.headless) {
        const edgefall::HeadlessResult result =
            edgefall::runHeadless(world, session, options, edgefall::offscreenScreenshotWriter(options));
        std::printf("%s\n", result.summary.json().c_str());
        if (!result.error.empty()) code = fail(result.error);
    } else {
        const edgefall::DesktopResult result =
            edgefall::runDesktop(world, session, options, scenes.dataFolder());
        std::printf("%s\n", result.summary.json().c_str());
        code = result.exitCode;
    }
    if (const ef::Result<> finished = edgefall::finishRun(world, session, options); !finished)
        code = fail(finished.error());
    if (!options.screenshotFile.empty() && code == 0)
        std::fprintf(stderr, "edgefall: screenshot written to %s\n", options.screenshotFile.c_str());
    return code;
}
