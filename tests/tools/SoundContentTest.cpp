// The generated sounds: the committed clips are what sfxgen writes now, every clip is fit to play, and
// the cue table names every cue the game raises and every clip there is.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/audio/AudioService.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/World.h"
#include "services/SoundCues.h"
#include "tests/support/FailureText.h"
#include "tools/sfxgen/SoundBank.h"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data" / "audio";

constexpr double kFullScale = 32767.0;
const int kPeakLimit = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20.0));  // −1 dBFS
constexpr double kOffsetLimit = 0.001;  // of full scale (−60 dBFS): the mean of every clip
constexpr double kEdgeLimit = 0.001;    // of full scale: an effect's first and last samples
constexpr double kSeamLimit = 0.01;     // of full scale (−40 dBFS): a loop's last sample to its first
constexpr double kLongestEffect = 2.0;  // seconds
constexpr double kShortestLoop = 30.0;  // seconds

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> committedClips() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
        if (entry.path().extension() == ".wav") names.insert(entry.path().filename().string());
    }
    return names;
}

bool isMusic(const std::string& name) {
    return name.rfind("music_", 0) == 0;
}

TEST(SoundContent, CommittedClipsAreWhatTheGeneratorWrites) {
    std::set<std::string> generated;
    for (const ef::AudioClip& clip : sfxgen::allClips()) {
        generated.insert(clip.name);
        EXPECT_TRUE(readFile(kAudio / clip.name) == ef::encodeWav(clip))
            << "data/audio/" << clip.name << " is stale: run `sfxgen data` and commit it";
    }
    EXPECT_EQ(committedClips(), generated) << "data/audio holds exactly the generated clips";
}

TEST(SoundContent, EveryClipIsFitToPlay) {
    for (const std::string& name : committedClips()) {
        SCOPED_TRACE(name);
        const ef::Result<ef::AudioClip> read = ef::readWavFile(kAudio / name);
        ASSERT_EQ(eftest::failureOf(read), "");
        const ef::AudioClip& clip = read.value();
        EXPECT_TRUE(clip.sampleRate == 44100 || clip.sampleRate == 48000) << clip.sampleRate;
        ASSERT_FALSE(clip.samples.empty());
        int peak = 0;
        double sum = 0.0;
        for (const std::int16_t s : clip.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += s;
        }
        EXPECT_LE(peak, kPeakLimit) << "peak above −1 dBFS";
        EXPECT_LE(std::abs(sum / static_cast<double>(clip.samples.size())), kOffsetLimit * kFullScale)
            << "offset";
        const double first = std::abs(clip.samples.front()), last = std::abs(clip.samples.back());
        if (isMusic(name)) {
            EXPECT_GE(clip.seconds(), kShortestLoop);
            EXPECT_LE(std::abs(static_cast<double>(clip.samples.back()) - clip.samples.front()),
                      kSeamLimit * kFullScale)
                << "a step at the loop point";
        } else {
            EXPECT_LE(clip.seconds(), kLongestEffect);
            EXPECT_LE(first, kEdgeLimit * kFullScale) << "starts with a click";
            EXPECT_LE(last, kEdgeLimit * kFullScale) << "ends with a click";
        }
    }
}

TEST(SoundContent, TheCueTableNamesEveryGameCueAndEveryClip) {
    ef::World world;
    ef::AudioService& audio = world.module<ef::AudioService>();
    ASSERT_EQ(eftest::failureOf(audio.load(kAudio)), "");
    const ef::CueTable& table = audio.table();
    for (const char* cue : cues::kAll) {
        const int index = table.indexOf(cue);
        ASSERT_GE(index, 0) << cue << " is raised by the game but not in cues.json";
        EXPECT_EQ(table.cues[static_cast<std::size_t>(index)].bus, ef::AudioBus::Effects) << cue;
    }
    std::set<std::string> named;
    for (const ef::Cue& cue : table.cues) named.insert(cue.clips.begin(), cue.clips.end());
    EXPECT_EQ(named, committedClips()) << "every clip is played by some cue";
    EXPECT_EQ(table.musicFor("0"), "music_menu");
    EXPECT_EQ(table.musicFor("1"), "music_level");
}

}  // namespace
