// Loading the level scene "1" (45 environments), with every component type the shipped scenes name
// registered: from its file with a fresh library (read, check, build); only reading and checking it (what
// the runner does once as it starts); and loading it with the checked file kept (what starting a level
// costs, every level). Target: the median of a load with the checked file kept at most 10 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/ComponentTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"

namespace {

const std::filesystem::path kData = EDGEFALL_BUILD_DATA_DIR;

const ef::ComponentRegistry& gameRegistry() {
    static const ef::ComponentRegistry registry = [] {
        ef::ComponentRegistry r;
        edgefall::registerAllComponentTypes(r);
        return r;
    }();
    return registry;
}

// A world that can load the shipped scenes: every component type and animation state hook known.
void prepare(ef::World& world) {
    edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(gameRegistry(), kData));
}

void LevelSceneFromFile(benchmark::State& state) {
    for (auto _ : state) {
        ef::World world;
        prepare(world);
        if (!world.loadSceneNow("1")) state.SkipWithError("scene 1 did not load");
        state.PauseTiming();  // tearing the world down is not part of the load
        world.loadSceneNow("0");
        state.ResumeTiming();
    }
}

void LevelSceneCheck(benchmark::State& state) {
    for (auto _ : state) {
        ef::SceneLibrary library(gameRegistry(), kData);
        if (!library.prepareScene("scenes/1.scene.json")) state.SkipWithError("scene 1 was refused");
        state.PauseTiming();  // dropping the checked file is not part of the check
        library.clear();
        state.ResumeTiming();
    }
}

void LevelSceneReload(benchmark::State& state) {
    ef::World world;
    prepare(world);
    if (!world.loadSceneNow("1")) state.SkipWithError("scene 1 did not load");
    for (auto _ : state) {
        // A reload unloads the previous copy first, as the level flow's reload does.
        if (!world.loadSceneNow("1")) state.SkipWithError("scene 1 did not load");
    }
    state.counters["entities"] = static_cast<double>(world.liveObjectCount());
}

}  // namespace

BENCHMARK(LevelSceneFromFile)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(LevelSceneCheck)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(LevelSceneReload)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
