// Saving a store of the game's size (16 integers and one string): median and 99th percentile of one save.
// A save flushes the file and its folder to disk, so the figure is mostly the disk's flush latency; the
// run on /dev/shm (memory, where a flush costs nothing) shows the cost of the rest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

fs::path makeFolder(const fs::path& parent) {
    std::string pattern = (parent / "edgefall-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

void saveSeventeenKeys(benchmark::State& state, const fs::path& parent) {
    const fs::path folder = makeFolder(parent);
    if (folder.empty()) {
        state.SkipWithError("cannot create a folder there");
        return;
    }
    {
        ef::World world;
        ef::PrefStore& store = world.module<ef::PrefStore>();
        store.open(folder);
        std::vector<double> micros;
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int j = 0; j < 16; ++j) store.setInt("Key " + std::to_string(j), round * 100 + j);
            store.setString("OffLineStartTime", "2026-12-23 05:32:03");
            const auto start = std::chrono::steady_clock::now();
            const bool saved = store.save();
            const auto end = std::chrono::steady_clock::now();
            if (!saved) state.SkipWithError("save failed");
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        std::sort(micros.begin(), micros.end());
        if (!micros.empty()) {
            state.counters["median_us"] = micros[micros.size() / 2];
            state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void SaveSeventeenKeysOnDisk(benchmark::State& state) {
    saveSeventeenKeys(state, fs::current_path());
}
void SaveSeventeenKeysInMemoryFileSystem(benchmark::State& state) {
    saveSeventeenKeys(state, "/dev/shm");
}

BENCHMARK(SaveSeventeenKeysOnDisk)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(SaveSeventeenKeysInMemoryFileSystem)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
