// What reading the shipped clips costs at start-up, every clip of data/audio from bytes in memory (the
// file reads left out): decoded whole, as the game does once when a sound device is installed; read for
// the headers only, as a headless run does; and, for comparison, the same sounds as 16-bit WAV, which is
// what the game read before its clips were compressed. Counters: the seconds of audio and the megabytes
// read per pass.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavCodec.h"
#include "platform/os/Files.h"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(EDGEFALL_BUILD_DATA_DIR) / "audio";

// The bytes of every shipped Ogg Vorbis clip.
std::vector<std::string> shippedClips() {
    std::vector<std::string> clips;
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
        if (entry.path().extension() != ".ogg") continue;
        ef::Result<std::string> bytes = ef::os::readFile(entry.path());
        if (!bytes) std::abort();
        clips.push_back(std::move(bytes).value());
    }
    return clips;
}

void count(benchmark::State& state, const std::vector<std::string>& files, double audioSeconds) {
    double bytes = 0.0;
    for (const std::string& file : files) bytes += static_cast<double>(file.size());
    state.counters["audio_s"] = audioSeconds;
    state.counters["MB"] = bytes / 1e6;
}

double secondsOf(const std::vector<std::string>& clips) {
    double seconds = 0.0;
    for (const std::string& clip : clips) seconds += ef::decodeVorbisHeader(clip).value().seconds();
    return seconds;
}

void DecodeShippedClips(benchmark::State& state) {
    const std::vector<std::string> clips = shippedClips();
    for (auto _ : state) {
        for (const std::string& clip : clips) {
            ef::Result<ef::AudioClip> decoded = ef::decodeVorbis(clip);
            if (!decoded) state.SkipWithError(decoded.error().line().c_str());
            benchmark::DoNotOptimize(decoded);
        }
    }
    count(state, clips, secondsOf(clips));
}

void ReadShippedClipHeaders(benchmark::State& state) {
    const std::vector<std::string> clips = shippedClips();
    for (auto _ : state) {
        for (const std::string& clip : clips) benchmark::DoNotOptimize(ef::decodeVorbisHeader(clip));
    }
    count(state, clips, secondsOf(clips));
}

void ReadShippedClipsAsWav(benchmark::State& state) {
    const std::vector<std::string> clips = shippedClips();
    std::vector<std::string> wavs;
    wavs.reserve(clips.size());
    for (const std::string& clip : clips) wavs.push_back(ef::encodeWav(ef::decodeVorbis(clip).value()));
    for (auto _ : state) {
        for (const std::string& wav : wavs) benchmark::DoNotOptimize(ef::decodeWav(wav));
    }
    count(state, wavs, secondsOf(clips));
}

}  // namespace

BENCHMARK(DecodeShippedClips)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadShippedClipHeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadShippedClipsAsWav)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
