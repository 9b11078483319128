#include "app/RunSetup.h"

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/GameReporters.h"
#include "app/InputTimeline.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "app/StateReport.h"
#include "platform/core/Development.h"
#include "platform/core/World.h"

namespace edgefall {

std::string prepareWorld(ef::World& world, Session& session, const RunOptions& options) {
    if (options.development) ef::setDevelopmentEnvironment(true);
    const std::string scene = session.startScene(options.scene);
    if (std::string error = registerScenes(world, options); !error.empty()) return error;
    if (!world.scenes().contains(scene)) return "no scene named '" + scene + "' (" + describeScenes(world, options) + ")";
    if (!session.loadStartScene(scene)) return "scene '" + scene + "' failed to load (see the log above)";
    return {};
}

std::string prepareSession(Session& session, const RunOptions& options) {
    if (!options.replayFile.empty()) {
        TimelineLoad load = loadInputTimeline(options.replayFile);
        if (!load.timeline) return load.error;
        session.startReplay(std::move(*load.timeline));
    }
    if (options.bot) {
        std::unique_ptr<Autopilot> bot = makeAutopilot();
        if (!bot) return "--bot: the autoplay bot is not available in this build";
        session.setAutopilot(std::move(bot));
    }
    if (!options.recordFile.empty()) session.startRecording();
    return {};
}

std::string finishRun(ef::World& world, const Session& session, const RunOptions& options) {
    std::string errors;
    if (session.recordingActive()) {
        if (std::string error = session.recording().save(options.recordFile); !error.empty()) errors += error + "\n";
    }
    if (!options.reportFile.empty()) {
        StateReport report;
        addGameReporters(report);
        if (std::string error = report.write(world, options.reportFile); !error.empty()) errors += error + "\n";
    }
    if (!errors.empty()) errors.pop_back();
    return errors;
}

std::string RunSummary::json() const {
    const nlohmann::ordered_json line = {{"scene", scene},
                                 {"frames", frames},
                                 {"sim_seconds", simSeconds},
                                 {"wall_seconds", wallSeconds},
                                 {"frame_ms", meanFrameMilliseconds}};
    return line.dump();
}

RunSummary summarise(ef::World& world, const Session& session, std::chrono::steady_clock::time_point start) {
    RunSummary summary;
    summary.scene = world.activeSceneName();
    summary.frames = session.frames();
    summary.simSeconds = session.simulatedSeconds();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (summary.frames > 0) summary.meanFrameMilliseconds = 1000.0 * summary.wallSeconds / static_cast<double>(summary.frames);
    return summary;
}

}  // namespace edgefall
