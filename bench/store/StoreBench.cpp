// Saving a store of the game's size (16 integers and one string), paired: on the disk of the current
// folder and on /dev/shm (memory, where a flush costs nothing), in one run on one machine.
//
// SaveSeventeenKeys*: a save as a frame makes it, one every 2 ms of wall time (faster than frames come, so
// that the writer is often still busy with the last one). The timed part, and the counters
// save_main_thread_us_median / save_main_thread_us_p99, are the main thread's: the store serialised and
// handed to the durable writer. writes_per_save is the share of saves the writer made rather than
// coalesced into a later one.
// ReplaceAtomically*: the writer's own work per save, made here on the main thread: the atomic replace with
// its flushes (median_us, p99_us), which is what a save used to cost the frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/World.h"
#include "platform/os/AtomicReplace.h"
#include "platform/os/Files.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kBetweenSaves = std::chrono::milliseconds(2);

fs::path makeFolder(const fs::path& parent) {
    std::string pattern = (parent / "edgefall-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

void fill(ef::PrefStore& store, int round) {
    for (int j = 0; j < 16; ++j) store.setInt("Key " + std::to_string(j), round * 100 + j);
    store.setString("OffLineStartTime", "2026-12-23 05:32:03");
}

// Median and 99th percentile of `micros` as counters named PREFIX_median / PREFIX_p99.
void reportPercentiles(benchmark::State& state, std::vector<double> micros, const std::string& prefix) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters[prefix + "_median"] = micros[micros.size() / 2];
    state.counters[prefix + "_p99"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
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
        ef::DurableWriter& writer = world.module<ef::DurableWriter>();
        store.open(folder);
        std::vector<double> micros;
        int round = 0;
        for (auto _ : state) {
            fill(store, ++round);
            const auto start = Clock::now();
            const bool handedOver = store.save();
            const auto end = Clock::now();
            if (!handedOver) state.SkipWithError("save refused");
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            std::this_thread::sleep_for(kBetweenSaves);
        }
        writer.finish();
        if (!store.waitUntilSaved()) state.SkipWithError("a write failed");
        reportPercentiles(state, std::move(micros), "save_main_thread_us");
        const ef::DurableWriter::Statistics counts = writer.statistics();
        if (counts.handedOver > 0)
            state.counters["writes_per_save"] = static_cast<double>(counts.written) / counts.handedOver;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void replaceAtomically(benchmark::State& state, const fs::path& parent) {
    const fs::path folder = makeFolder(parent);
    if (folder.empty()) {
        state.SkipWithError("cannot create a folder there");
        return;
    }
    {
        ef::World world;
        ef::PrefStore& store = world.module<ef::PrefStore>();
        fill(store, 1);
        store.open(folder);
    }  // saved as it goes
    const ef::Result<std::string> saved = ef::os::readFile(folder / "prefs.json");
    if (!saved) {
        state.SkipWithError(saved.error().line().c_str());
        return;
    }
    const std::string& contents = saved.value();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        const ef::Result<ef::Done> replaced = ef::os::replaceFileAtomically(folder / "prefs.json", contents);
        const auto end = Clock::now();
        if (!replaced) state.SkipWithError(replaced.error().line().c_str());
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    reportPercentiles(state, std::move(micros), "us");
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void SaveSeventeenKeysOnDisk(benchmark::State& state) {
    saveSeventeenKeys(state, fs::current_path());
}
void SaveSeventeenKeysInMemoryFileSystem(benchmark::State& state) {
    saveSeventeenKeys(state, "/dev/shm");
}
void ReplaceAtomicallyOnDisk(benchmark::State& state) {
    replaceAtomically(state, fs::current_path());
}
void ReplaceAtomicallyInMemoryFileSystem(benchmark::State& state) {
    replaceAtomically(state, "/dev/shm");
}

BENCHMARK(SaveSeventeenKeysOnDisk)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1000);
BENCHMARK(SaveSeventeenKeysInMemoryFileSystem)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1000);
BENCHMARK(ReplaceAtomicallyOnDisk)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(ReplaceAtomicallyInMemoryFileSystem)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
