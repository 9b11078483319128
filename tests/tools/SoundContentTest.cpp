// The generated sounds as the game plays them: each committed clip decodes to what sfxgen makes now, frame
// for frame within the codec's noise, every decoded clip is fit to play, and the cue table names every cue
// the game raises and every clip there is. (That the committed files are byte for byte what the encoder
// writes is SoundFiles', on the desktop, where the encoder is.)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/audio/AudioService.h"
#include "platform/audio/ClipFile.h"
#include "platform/core/World.h"
#include "services/SoundCues.h"
#include "tests/support/FailureText.h"
#include "tools/sfxgen/SoundBank.h"

namespace {

// Ties three sources together: the clips sfxgen builds in memory, the wav files in data/audio, and
// the cue table loaded from that folder. The first test compares bytes and the set of names, so
// the second can measure the files alone and still judge the generator's output. Limits are
// fractions of 16-bit full scale, and a clip's name decides whether it is held to the rules for
// loops or for effects. The last test compares the cue table with the same directory listing.
const std::filesystem::path kAudio = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data" / "audio";

constexpr double kFullScale = 32767.0;
const int kPeakLimit = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20.0));  // −1 dBFS
constexpr double kOffsetLimit = 0.001;  // of full scale (−60 dBFS): the mean of every clip
constexpr double kEdgeLimit = 0.001;    // of full scale: an effect's first and last samples
constexpr double kSeamLimit = 0.01;     // of full scale (−40 dBFS): a loop's last sample to its first
constexpr double kLongestEffect = 2.0;  // seconds
constexpr double kShortestLoop = 30.0;  // seconds
// The codec's noise, at most, against the clip: the noisy swooshes come closest (about −13 dB), the tones
// and the music lie near −30 dB. A clip shifted by a few frames or decoded wrongly is far above.
constexpr double kNoiseLimitDecibels = -8.0;
constexpr long kLagsLookedAt = 4;  // frames either way: the decoded clip lines up best at none of them

std::set<std::string> committedClips() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
        if (entry.path().filename() != "cues.json") names.insert(entry.path().filename().string());
    }
    return names;
}

bool isMusic(const std::string& name) {
    // Searching backwards from position 0 can match only at the start of the name.
    return name.rfind("music_", 0) == 0;
}

ef::AudioClip decoded(const std::string& name) {
    ef::Result<ef::AudioClip> clip = ef::readClipFile(kAudio / name);
    EXPECT_EQ(eftest::failureOf(clip), "");
    return clip ? std::move(clip).value() : ef::AudioClip{};
}

// The sum over the clip of made[i] × heard[i + lag], where both have a sample.
double correlation(const std::vector<std::int16_t>& made, const std::vector<std::int16_t>& heard, long lag) {
    double sum = 0.0;
    const long n = static_cast<long>(made.size());
    for (long i = std::max(0L, -lag); i < n && i + lag < n; ++i)
        sum +=
            static_cast<double>(made[static_cast<std::size_t>(i)]) * heard[static_cast<std::size_t>(i + lag)];
    return sum;
}

TEST(SoundContent, EachClipDecodesToTheGeneratedOneFrameForFrame) {
    std::set<std::string> generated;
    for (const ef::AudioClip& made : sfxgen::allClips()) {
        SCOPED_TRACE(made.name);
        generated.insert(made.name);
        const ef::AudioClip heard = decoded(made.name);
        EXPECT_EQ(heard.sampleRate, made.sampleRate);
        ASSERT_EQ(heard.channels, made.channels);
        ASSERT_EQ(heard.frameCount(), made.frameCount())
            << "data/audio/" << made.name << " is stale, or the codec added frames: run `sfxgen data`";
        double signal = 0.0, noise = 0.0;
        for (std::size_t i = 0; i < made.samples.size(); ++i) {
            const double difference = static_cast<double>(heard.samples[i]) - made.samples[i];
            signal += static_cast<double>(made.samples[i]) * made.samples[i];
            noise += difference * difference;
        }
        EXPECT_LE(10.0 * std::log10(noise / signal), kNoiseLimitDecibels)
            << "the decoded clip is not the generated one: run `sfxgen data` and commit data/audio";
        const double inStep = correlation(made.samples, heard.samples, 0);
        for (long lag = -kLagsLookedAt; lag <= kLagsLookedAt; ++lag) {
            if (lag != 0) {
                EXPECT_LT(correlation(made.samples, heard.samples, lag), inStep) << "shifted by " << lag;
            }
        }
    }
    EXPECT_EQ(committedClips(), generated) << "data/audio holds exactly the generated clips";
}

TEST(SoundContent, EveryDecodedClipIsFitToPlay) {
    for (const std::string& name : committedClips()) {
        SCOPED_TRACE(name);
        const ef::AudioClip clip = decoded(name);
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
