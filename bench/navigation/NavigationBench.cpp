// Building the navigation mesh of a 30 m × 30 m arena with a few obstacles (target: 8 ms or less), and one
// navigation update of 60 agents chasing a moving point, as a wave of enemies chases the player (target:
// 5 µs or less per agent).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

struct Soup {
    std::vector<ef::Vec3> vertices;
    std::vector<int> indices;

    // An axis-aligned box, outward facing.
    void box(ef::Vec3 centre, ef::Vec3 size) {
        static constexpr std::array<int, 36> kFaces{
            0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
            1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3,
        };
        const int base = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            const ef::Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
            vertices.push_back(centre + sign * size);
        }
        for (int corner : kFaces) indices.push_back(base + corner);
    }
};

// The arena's floor (top at y = 0), four crates, a long wall and a low step.
Soup arena() {
    Soup soup;
    soup.box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
    for (const ef::Vec3 at : {ef::Vec3(-8, 0.75f, -8), ef::Vec3(8, 0.75f, -8), ef::Vec3(-8, 0.75f, 8), ef::Vec3(8, 0.75f, 8)}) {
        soup.box(at, {2.0f, 1.5f, 2.0f});
    }
    soup.box({0.0f, 1.0f, 4.0f}, {10.0f, 2.0f, 0.5f});
    soup.box({0.0f, 0.15f, -4.0f}, {4.0f, 0.3f, 3.0f});
    return soup;
}

void NavMeshBuildOfArena(benchmark::State& state) {
    const Soup soup = arena();
    ef::World world;
    auto& navigation = world.module<ef::NavigationSystem>();
    for (auto _ : state) {
        if (!navigation.buildFromTriangles(soup.vertices, soup.indices, {})) state.SkipWithError("build failed");
    }
    state.counters["polygons"] = navigation.polygonCount();
}
BENCHMARK(NavMeshBuildOfArena)->Unit(benchmark::kMillisecond);

void NavigationUpdateOfChasingAgents(benchmark::State& state) {
    const Soup soup = arena();
    ef::World world;
    auto& navigation = world.module<ef::NavigationSystem>();
    navigation.buildFromTriangles(soup.vertices, soup.indices, {});
    const auto count = static_cast<int>(state.range(0));
    std::vector<ef::NavAgent*> agents;
    for (int i = 0; i < count; ++i) {  // a ring of enemies around the middle
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        ef::Entity& e = world.createEntity("enemy");
        e.transform().setPosition({13.5f * std::cos(angle), 0.0f, 13.5f * std::sin(angle)});
        agents.push_back(&e.addComponent<ef::NavAgent>());
    }
    float time = 0.0f;
    const float frame = 1.0f / 60.0f;
    for (auto _ : state) {
        // The chased point runs round a circle of 6 m at about 4 m/s; every agent is told where it is.
        time += frame;
        const ef::Vec3 target(6.0f * std::cos(time * 0.7f), 0.0f, 6.0f * std::sin(time * 0.7f));
        for (ef::NavAgent* agent : agents) agent->setDestination(target);
        navigation.onNavigation(frame);
    }
    int onMesh = 0;
    for (const ef::NavAgent* agent : agents) onMesh += agent->isOnNavMesh() ? 1 : 0;
    if (onMesh != count) state.SkipWithError("agents fell off the mesh");
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(NavigationUpdateOfChasingAgents)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
