// Frame times of the first level with full waves (the fourth: the first three start gently, with waves of a
// few enemies; tools/levelgen/GentleStart.h) at 540x960 and at 1080x2400 (the size is in each benchmark's
// name), drawn offscreen by the OpenGL backend (llvmpipe on a machine without a GPU), in the level's
// busiest phase: from the moment the second wave is on the arena (28 or more enemies), while the bot
// knocks them out (debris, effects), for kMeasuredFrames frames.
//
// A frame is what the desktop runner does per frame: the bot's input, one simulation step and the draw,
// finished on the GPU side (glFinish). Counters: the median and the 99th percentile of the whole frame
// and of the draw alone, milliseconds of wall time; the same for the CPU time of this thread, which on a
// shared machine is the steadier figure when the software renderer draws on the calling thread
// (LP_NUM_THREADS=0); the most enemies on the arena during the measured frames.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/ComponentTypes.h"
#include "app/bot/LevelBot.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/FramePresenter.h"
#include "match/GamePlay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/backends/gl/GlApi.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/ImmediateGui.h"
#include "state/PrefKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kData = EDGEFALL_BUILD_DATA_DIR;
constexpr int kMeasuredFrames = 360;        // six simulated seconds of the second wave
constexpr int kFirstFullLevel = 3;          // zero-based, in environment 3
constexpr double kLevelLimitSeconds = 300;  // simulated; a bot that never reaches the second wave stops here

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time used by this thread so far, milliseconds.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The value below which `share` of the samples lie (nearest rank).
double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::lround(share * static_cast<double>(samples.size() - 1)));
    return samples[std::min(rank, samples.size() - 1)];
}

bool secondWaveOnArena(const ef::World& world) {
    const GamePlay* play = GamePlay::Instance(world);
    return play && play->RoundNumber == 1 && play->listEnemy.size() >= 28;
}

void FirstFullLevelSecondWaveFrames(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the same drawing with or without a display
    const ef::Result<std::unique_ptr<edgefall::DesktopWindow>> window =
        edgefall::DesktopWindow::open({width, height}, false, true);
    if (!window) {
        state.SkipWithError(("no offscreen window: " + window.error().line()).c_str());
        return;
    }
    edgefall::FramePresenter presenter(*window.value(), false);
    if (const ef::Result<> ready = presenter.initialise(); !ready) {
        state.SkipWithError(ready.error().line().c_str());
        return;
    }
    ef::ComponentRegistry registry;
    edgefall::registerAllComponentTypes(registry);
    std::vector<double> frames, draws, frameCpu, drawCpu;
    std::size_t mostEnemies = 0;
    for (auto _ : state) {
        // A fresh store each time, but at the first level with full waves.
        const std::filesystem::path store =
            std::filesystem::temp_directory_path() / ("edgefall-bench-render-" + std::to_string(::getpid()));
        std::filesystem::remove_all(store);
        ef::World world;
        world.input().next().screenSize = {static_cast<float>(width), static_cast<float>(height)};
        world.module<ef::PrefStore>().open(store);
        world.module<ef::PrefStore>().setInt(prefkeys::LevelNumber, kFirstFullLevel);
        world.module<ef::PrefStore>().setInt(prefkeys::EnvironmentNumber, kFirstFullLevel);
        world.module<ef::ImmediateGui>();
        if (const ef::Result<> fonts = world.module<ef::FontLibrary>().load(kData / "fonts"); !fonts) {
            state.SkipWithError(fonts.error().line().c_str());
            return;
        }
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, kData));
        if (!world.loadSceneNow("1")) {
            state.SkipWithError("scene 1 did not load");
            return;
        }
        edgefall::bot::LevelBot bot(1, nullptr);
        const double begin = world.clock().time();
        while (!secondWaveOnArena(world) && !bot.finished(world) &&
               world.clock().time() - begin < kLevelLimitSeconds) {
            bot.drive(world, world.input().next());
            world.step();
        }
        if (!secondWaveOnArena(world)) {
            state.SkipWithError("the bot never brought the second wave onto the arena");
            return;
        }
        for (int i = 0; i < kMeasuredFrames && !bot.finished(world); ++i) {
            mostEnemies = std::max(
                mostEnemies, GamePlay::Instance(world) ? GamePlay::Instance(world)->listEnemy.size() : 0);
            const auto frameStart = Clock::now();
            const double frameCpuStart = threadCpuMilliseconds();
            bot.drive(world, world.input().next());
            world.step();
            const auto drawStart = Clock::now();
            const double drawCpuStart = threadCpuMilliseconds();
            presenter.draw(world, 0.0);
            glFinish();
            draws.push_back(millisecondsSince(drawStart));
            frames.push_back(millisecondsSince(frameStart));
            drawCpu.push_back(threadCpuMilliseconds() - drawCpuStart);
            frameCpu.push_back(threadCpuMilliseconds() - frameCpuStart);
        }
        std::filesystem::remove_all(store);
    }
    state.counters["frame_median_ms"] = percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = percentile(frames, 0.99);
    state.counters["draw_median_ms"] = percentile(draws, 0.5);
    state.counters["draw_p99_ms"] = percentile(draws, 0.99);
    state.counters["frame_cpu_median_ms"] = percentile(frameCpu, 0.5);
    state.counters["frame_cpu_p99_ms"] = percentile(frameCpu, 0.99);
    state.counters["draw_cpu_median_ms"] = percentile(drawCpu, 0.5);
    state.counters["draw_cpu_p99_ms"] = percentile(drawCpu, 0.99);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["most_enemies"] = static_cast<double>(mostEnemies);
}

}  // namespace

// A phone of the small kind, and a tall one at full resolution.
BENCHMARK_CAPTURE(FirstFullLevelSecondWaveFrames, 540x960, 540, 960)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FirstFullLevelSecondWaveFrames, 1080x2400, 1080, 2400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
