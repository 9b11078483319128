#pragma once
// The part of a run that does not depend on how it is shown: the world's scenes and start scene, the
// session's recording, replay and autopilot, and what is written at exit.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/RunOptions.h"
#include "platform/core/Result.h"

namespace ef {
class World;
}

namespace edgefall {

class Session;
class SceneSources;

// Gives the session the autoplay bot when --bot asks for it (an error: this build has no bot).
ef::Result<> prepareAutopilot(Session& session, const RunOptions& options);
// Sets the session up for recording or replay and tries the output files.
ef::Result<> prepareSession(Session& session, const RunOptions& options);
// Registers the scenes and loads the start scene through the session (the replay's when replaying).
ef::Result<> prepareWorld(ef::World& world, Session& session, SceneSources& scenes,
                          const RunOptions& options);
// The scratch data folder of a replay (in the temporary folder, one per process).
std::filesystem::path replayDataFolder();
// Writes the recording and the report asked for; an error holds every failure, one per line.
ef::Result<> finishRun(ef::World& world, const Session& session, const RunOptions& options);

// The one-line summary of a run.
struct RunSummary {
    std::string scene;
    std::int64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    double meanFrameMilliseconds = 0.0;  // wall time per frame

    // {"scene":…, "frames":…, "sim_seconds":…, "wall_seconds":…, "frame_ms":…}
    std::string json() const;
};

RunSummary summarise(ef::World& world, const Session& session, std::chrono::steady_clock::time_point start);

}  // namespace edgefall
