// The autoplay bot playing one level of the level scene headless, from a fresh store: simulated seconds
// per wall-clock second (target at least 100, on one core) and the process's peak resident memory
// (target at most 64 MB).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/ComponentTypes.h"
#include "app/bot/LevelBot.h"
#include "match/GamePlay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"

namespace {

const std::filesystem::path kData = EDGEFALL_SOURCE_DATA_DIR;
constexpr double kLevelLimitSeconds = 600.0;  // simulated; a level the bot cannot finish stops here

const ef::ComponentRegistry& gameRegistry() {
    static const ef::ComponentRegistry registry = [] {
        ef::ComponentRegistry r;
        edgefall::registerAllComponentTypes(r);  // every type the shipped scenes name
        return r;
    }();
    return registry;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BotPlaysOneLevel(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        ef::World world;
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(gameRegistry(), kData));
        if (!world.loadSceneNow("1")) {
            state.SkipWithError("scene 1 did not load");
            return;
        }
        if (!GamePlay::Instance(world)) {
            state.SkipWithError("scene 1 holds no level flow (GamePlay) yet");
            return;
        }
        edgefall::bot::LevelBot bot(1, nullptr);
        const auto start = std::chrono::steady_clock::now();
        const double begin = world.clock().time();
        while (!bot.finished(world) && world.clock().time() - begin < kLevelLimitSeconds) {
            bot.drive(world, world.input().next());
            world.step();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += world.clock().time() - begin;
        if (!bot.finished(world)) state.SkipWithError("the bot did not finish the level");
    }
    state.counters["sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["peak_MB"] = peakResidentMegabytes();
}

}  // namespace

BENCHMARK(BotPlaysOneLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
