// What sound costs a frame (target: under 2% of a 60 Hz frame, 16.7 ms): the audio service's work on the
// main thread in a busy frame (a strike landing on a crowd: sixteen cue requests, then the frame's end),
// on the recording backend and on SDL_mixer's dummy driver (which resamples and queues every play), both
// frame after frame (the limits hold most requests back) and after a quiet second (every request
// sounds); and the share of one core that SDL's mixing thread takes with all sixteen voices and the music.

#include <benchmark/benchmark.h>

#include <ctime>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioService.h"
#include "platform/backends/mixer/MixerBackend.h"
#include "platform/core/World.h"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(EDGEFALL_BUILD_DATA_DIR) / "audio";
constexpr double kFrameMilliseconds = 1000.0 / 60.0;

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

std::unique_ptr<ef::MixerBackend> openDummyMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ef::Result<std::unique_ptr<ef::MixerBackend>> mixer = ef::MixerBackend::open();
    if (!mixer) {
        state.SkipWithError(("no dummy sound device: " + mixer.error().line()).c_str());
        return nullptr;
    }
    return std::move(mixer).value();
}

// A world whose audio plays the shipped cue table, with the level's music, on the given backend.
struct SoundingWorld {
    ef::World world;
    ef::AudioService& audio = world.module<ef::AudioService>();
    ef::Entity* enemies[8] = {};

    explicit SoundingWorld(std::unique_ptr<ef::AudioBackend> backend) {
        if (!audio.load(kAudio)) std::abort();
        world.scenes().add("1", [](ef::World& w) {
            w.createEntity("Level");
            return true;
        });
        world.loadSceneNow("1");
        for (ef::Entity*& enemy : enemies) enemy = &world.createEntity("Enemy");
        if (backend) audio.setBackend(std::move(backend));
        world.step();
    }

    // A strike landing on a crowd: the swing, a hit per enemy, knock-outs, a coin, a missile.
    void busyFrame() {
        audio.play("strike");
        for (ef::Entity* enemy : enemies) audio.play("hit", enemy);
        for (int i = 0; i < 4; ++i) audio.play("knockout");
        audio.play("coin");
        audio.play("missile");
        audio.play("enemy_shot");
        world.step();
    }
};

// Arg 0: busy frames back to back. Arg 1: each busy frame after a quiet second (untimed), so that no
// limit holds anything back.
void measure(benchmark::State& state, SoundingWorld& sound) {
    const bool afterQuiet = state.range(0) == 1;
    double busySeconds = 0.0;
    for (auto _ : state) {
        if (afterQuiet) {
            state.PauseTiming();
            sound.world.stepSeconds(1.0f);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        sound.busyFrame();
        busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["plays"] = static_cast<double>(sound.audio.counts().played) / frames;
    state.counters["frame_pct"] = 100.0 * (1000.0 * busySeconds / frames) / kFrameMilliseconds;
}

void BusyFrameOnTheRecordingBackend(benchmark::State& state) {
    SoundingWorld sound(nullptr);
    measure(state, sound);
}

void BusyFrameOnTheMixer(benchmark::State& state) {
    std::unique_ptr<ef::MixerBackend> mixer = openDummyMixer(state);
    if (!mixer) return;
    SoundingWorld sound(std::move(mixer));
    measure(state, sound);
}

// All sixteen voices on long clips and the music loop, mixed by SDL's thread while this one sleeps.
void MixingThreadWithEveryVoice(benchmark::State& state) {
    std::unique_ptr<ef::MixerBackend> mixer = openDummyMixer(state);
    if (!mixer) return;
    SoundingWorld sound(std::move(mixer));
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        for (int v = 0; v < ef::AudioService::kVoices; ++v) sound.audio.play("lose");  // the longest effect
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        cpu += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        sound.world.stepSeconds(2.0f);  // the service's voices free again
    }
    state.counters["mix_core_pct"] = wall > 0.0 ? 100.0 * cpu / wall : 0.0;
}

}  // namespace

BENCHMARK(BusyFrameOnTheRecordingBackend)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusyFrameOnTheMixer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(MixingThreadWithEveryVoice)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
