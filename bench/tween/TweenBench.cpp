// One frame of many live float tweens, each writing its value into a float of its own.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace {

void FrameOfLiveFloatTweens(benchmark::State& state) {
    ef::World world;
    ef::TweenSystem& tweens = world.module<ef::TweenSystem>();
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<ef::Entity*> owners;
    owners.reserve(100);
    for (int i = 0; i < 100; ++i) owners.push_back(&world.createEntity("owner"));
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Long enough to stay live for the whole run; every fourth eases.
        ef::Tween& t = tweens.value(*owners[i % owners.size()], 0.0f, 1.0f, 1.0e6f,
                                    [&values, i](float v) { values[i] = v; });
        if (i % 4 == 0) t.setEase(ef::Ease::OutQuad);
    }
    world.step();
    for (auto _ : state) {
        tweens.onTweens(ef::Clock::kHeadlessFrame);
        benchmark::DoNotOptimize(values.data());
    }
    if (tweens.runningCount() != count) state.SkipWithError("tweens ended during the run");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(count));
}
BENCHMARK(FrameOfLiveFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting and completing short tweens: the cost of churn through the slot storage.
void StartAndCompleteShortTweens(benchmark::State& state) {
    ef::World world;
    ef::TweenSystem& tweens = world.module<ef::TweenSystem>();
    ef::Entity& owner = world.createEntity("owner");
    float sink = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) tweens.value(owner, 0.0f, 1.0f, 0.0f, [&sink](float v) { sink += v; });
        tweens.onTweens(ef::Clock::kHeadlessFrame);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(StartAndCompleteShortTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
