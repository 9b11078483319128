// One frame of many entities with one every-frame component each.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

class Spinner : public ef::ComponentOf<Spinner> {
public:
    static void describe(ef::TypeBuilder<Spinner>& t) { t.name("Spinner"); }
    void onUpdate(float dt) override { angle += dt * 90.0f; }
    float angle = 0.0f;
};

void FrameOfEntitiesWithOneUpdate(benchmark::State& state) {
    ef::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.createEntity("e").addComponent<Spinner>();
    // Runs one frame before the timing starts, so that first-frame work on the new components
    // stays out of the figure.
    world.step();
    for (auto _ : state) world.step();
    // The rate is component updates per second, and kInvert turns it over: 100 frames of 1000
    // components in 0.01 s give 0.01 / 100000, or 100 ns each.
    state.counters["seconds_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameOfEntitiesWithOneUpdate)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
