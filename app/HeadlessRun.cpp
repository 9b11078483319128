#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>

#include "platform/core/World.h"

namespace edgefall {

std::string HeadlessRunSummary::json() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, R"({"scene":"%s","frames":%lld,"sim_seconds":%.3f,"wall_seconds":%.3f})",
                  scene.c_str(), static_cast<long long>(frames), simSeconds, wallSeconds);
    return buffer;
}

HeadlessRunSummary runHeadless(ef::World& world, const HeadlessRunLimits& limits) {
    const auto start = std::chrono::steady_clock::now();
    const double startTime = world.clock().time();
    const std::uint64_t startFrame = world.clock().frameCount();
    if (limits.frames > 0) {
        world.stepFrames(static_cast<int>(limits.frames), limits.frameSeconds);
    } else {
        world.stepSeconds(static_cast<float>(limits.seconds), limits.frameSeconds);
    }
    world.quit();
    const auto end = std::chrono::steady_clock::now();
    HeadlessRunSummary summary;
    summary.scene = world.activeSceneName();
    summary.frames = static_cast<std::int64_t>(world.clock().frameCount() - startFrame);
    summary.simSeconds = world.clock().time() - startTime;
    summary.wallSeconds = std::chrono::duration<double>(end - start).count();
    return summary;
}

}  // namespace edgefall
