// The audio service on the recording backend: rate limits and cooldowns, the voice cap and stealing,
// reproducible pitch, bus volumes, scene music, the pause and the duck.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/CaptureAudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

using Request = ef::RecordingAudioBackend::Request;
using Kind = Request::Kind;

// Drives the audio service through a World and reads the outcome from its answers, its counters
// and the requests its backend received. Stepping the world moves the time on which limits,
// cooldowns, voice lengths and the duck depend, so plays without a step between them share one
// moment. Most clips are built in memory by clipOf, which fills the wanted length with the
// constant 100; the AudioServiceClips tests write the same clips to files and load them from
// there. Tests that swap the backend must do so before looking at what the new one received.
std::shared_ptr<const ef::AudioClip> clipOf(const std::string& name, double seconds) {
    auto clip = std::make_shared<ef::AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 100);
    return clip;
}

// The values are picked so that tests can tell causes apart: "burst" has a limit but no cooldown,
// "thud" a cooldown but no limit, and "drone" and "fanfare" share a ten-second clip but differ in
// priority. "varied" has both clips and a pitch range, so both choices can be observed.
constexpr const char* kTable = R"({
  "effects": {
    "burst": {"clips": ["short.wav"], "limit": {"plays": 4, "seconds": 0.2}},
    "thud": {"clips": ["short.wav"], "cooldown": 0.5},
    "drone": {"clips": ["long.wav"], "volume": 0.5},
    "fanfare": {"clips": ["long.wav"], "priority": 5},
    "varied": {"clips": ["short.wav", "long.wav"], "pitch": [0.92, 1.08]}
  },
  "music": {"menu_loop": {"clips": ["menu.wav"], "volume": 0.8}, "level_loop": {"clips": ["level.wav"]}},
  "scenes": {"menu": "menu_loop", "level": "level_loop"}
})";

// Starts each test with the table above loaded and two scenes registered, but no scene loaded, so
// no music has been asked for yet. A failed load shows up as an expectation failure in the
// constructor, with its reason.
class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() {
        ef::Result<ef::CueTable> table = ef::parseCueTable(kTable, "cues.json");
        EXPECT_EQ(eftest::failureOf(table), "");
        // The clips are handed over by name, so the names here must match those in the table.
        EXPECT_EQ(eftest::failureOf(audio.use(std::move(table).value(),
                                              {clipOf("short.wav", 0.1), clipOf("long.wav", 10.0),
                                               clipOf("menu.wav", 2.0), clipOf("level.wav", 2.0)})),
                  "");
        // The scene names repeat the keys of "scenes" in the table; that match is what gives each
        // scene its loop.
        for (const char* scene : {"menu", "level"}) {
            world.scenes().add(scene, [scene](ef::World& w) {
                w.createEntity(scene);
                return true;
            });
        }
    }

    // The cast is unchecked, so this holds only while the recording backend is installed. A test
    // that calls setBackend with another kind must not use it, nor requestsOf, which goes through
    // it.
    ef::RecordingAudioBackend& recorder() { return static_cast<ef::RecordingAudioBackend&>(audio.backend()); }
    // Copies the matching requests in the order they were made, so back() is the latest of its
    // kind. Calling back() on the result needs at least one match.
    std::vector<Request> requestsOf(Kind kind) {
        std::vector<Request> found;
        for (const Request& r : recorder().requests()) {
            if (r.kind == kind) found.push_back(r);
        }
        return found;
    }
    // Plays without stepping the world, so all attempts fall in the same frame, and returns how
    // many were accepted.
    int plays(const char* cue, int times, const ef::Object* source = nullptr) {
        int sounded = 0;
        for (int i = 0; i < times; ++i) sounded += audio.play(cue, source) ? 1 : 0;
        return sounded;
    }

    ef::World world;
    // Bound from `world`, so it must stay declared after it: members are initialised in
    // declaration order, and the constructor body already uses this reference.
    ef::AudioService& audio = world.module<ef::AudioService>();
};

TEST_F(AudioServiceTest, ABurstPlaysNoMoreThanItsLimitUntilTheWindowHasPassed) {
    EXPECT_EQ(plays("burst", 30), 4) << "thirty in one frame";
    // Thirty attempts less the four allowed leaves 26 turned away.
    EXPECT_EQ(audio.counts().limited, 26);
    EXPECT_EQ(requestsOf(Kind::Voice).size(), 4u);
    world.stepSeconds(0.1f);
    EXPECT_EQ(plays("burst", 5), 0) << "still inside the window of the first four";
    // 0.1 + 0.11 = 0.21 s, just past the 0.2 s window of the first four. The five refused attempts
    // at 0.1 s must not count as plays: they would be 0.11 s old here and still fill the limit.
    world.stepSeconds(0.11f);
    EXPECT_EQ(plays("burst", 30), 4);
}

TEST_F(AudioServiceTest, ACooldownHoldsBackTheSameSourceOnly) {
    ef::Entity& first = world.createEntity("First");
    ef::Entity& second = world.createEntity("Second");
    // "thud" has no play limit, so the 24 refusals come from the cooldown alone.
    EXPECT_EQ(plays("thud", 25, &first), 1) << "one physics step after another";
    EXPECT_EQ(plays("thud", 3, &second), 1);
    EXPECT_EQ(plays("thud", 2), 2) << "no source, no cooldown";
    // Waiting just the cooldown's own length is enough; no extra margin is needed.
    world.stepSeconds(0.5f);
    EXPECT_EQ(plays("thud", 2, &first), 1);
}

TEST_F(AudioServiceTest, SixteenVoicesAtMostThenTheOldestOfNoHigherPriorityIsTaken) {
    EXPECT_EQ(plays("drone", 16), 16);
    EXPECT_EQ(audio.busyVoices(), ef::AudioService::kVoices);
    // Puts the next play in a later frame, so that all sixteen drones are older than the newcomer.
    world.step();
    EXPECT_TRUE(audio.play("drone"));
    // The sixteen drones began in the same frame, so their age is a tie, and the tie goes to voice
    // 0.
    EXPECT_EQ(requestsOf(Kind::Voice).back().voice, 0) << "the oldest voice is cut";
    EXPECT_EQ(audio.counts().stolen, 1);
    EXPECT_EQ(audio.busyVoices(), ef::AudioService::kVoices);

    // Sixteen fanfares: a plain cue finds no voice it may take.
    EXPECT_EQ(plays("fanfare", 16), 16);
    // The fanfares have taken over every voice, and "drone" names no priority of its own, so it
    // ranks below their 5. A play refused this way is counted as voiceless, not as limited.
    EXPECT_FALSE(audio.play("drone"));
    EXPECT_EQ(audio.counts().voiceless, 1);

    // The last fanfares started in this frame and last 10 s, so 10.1 s outlasts them all.
    world.stepSeconds(10.1f);
    EXPECT_EQ(audio.busyVoices(), 0) << "every clip has ended";
}

TEST_F(AudioServiceTest, PitchAndClipVaryWithinTheCueAndRepeatForTheSameSeed) {
    const auto record = [](ef::AudioService& service) {
        std::vector<std::pair<std::string, float>> played;
        // Forty plays in one frame are more than the sixteen voices, so later ones take over
        // earlier ones. Each still reaches the backend as the latest request, which is where the
        // chosen clip and pitch are read.
        for (int i = 0; i < 40; ++i) {
            service.play("varied");
            const Request& r = static_cast<ef::RecordingAudioBackend&>(service.backend()).requests().back();
            played.emplace_back(r.clip, r.pitch);
        }
        return played;
    };
    const auto first = record(audio);
    float lowest = 2.0f, highest = 0.0f;
    for (const auto& [clip, pitch] : first) {
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_GE(lowest, 0.92f);
    EXPECT_LE(highest, 1.08f);
    // The range is 0.16 wide, so forty draws must cover more than half of it.
    EXPECT_GT(highest - lowest, 0.08f) << "spread over the range, not one value";
    EXPECT_TRUE(
        std::any_of(first.begin(), first.end(), [](const auto& p) { return p.first == "short.wav"; }));
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const auto& p) { return p.first == "long.wav"; }));

    // Setting the seed restarts the sequence, even though this service has already made forty
    // draws. The voices left busy by the first run make no difference to the clip and pitch
    // chosen.
    audio.setSeed(ef::AudioService::kDefaultSeed);
    EXPECT_EQ(record(audio), first) << "a fresh service, or a replay, sounds the same";
    audio.setSeed(12345);
    EXPECT_NE(record(audio), first);
}

TEST_F(AudioServiceTest, BusVolumesScaleWhatStartsAndWhatIsPlaying) {
    audio.setVolume(ef::AudioBus::Master, 0.5f);
    audio.play("drone");
    EXPECT_FLOAT_EQ(requestsOf(Kind::Voice).back().gain, 0.5f * 0.5f) << "cue volume × master";
    // The drone is still sounding, so the change must reach it as a new gain: 0.5 × 0.4 × 0.5 =
    // 0.1, where it started at 0.25.
    audio.setVolume(ef::AudioBus::Effects, 0.4f);
    EXPECT_FLOAT_EQ(requestsOf(Kind::VoiceGain).back().gain, 0.5f * 0.4f * 0.5f)
        << "the playing voice follows";
    audio.setVolume(ef::AudioBus::Music, 7.0f);
    EXPECT_EQ(audio.volume(ef::AudioBus::Music), 1.0f) << "held to 0..1";

    ASSERT_TRUE(world.loadSceneNow("menu"));
    world.step();
    // 0.8 × 1 × 0.5 = 0.4. The 7 set above must count as 1 here, or the loop would start at 2.8.
    EXPECT_FLOAT_EQ(requestsOf(Kind::Music).back().gain, 0.8f * 1.0f * 0.5f)
        << "music volume × music × master";
    audio.setVolume(ef::AudioBus::Music, 0.25f);
    EXPECT_FLOAT_EQ(requestsOf(Kind::MusicGain).back().gain, 0.8f * 0.25f * 0.5f);
}

TEST_F(AudioServiceTest, EachSceneHasItsLoopWhichPlaysOnAcrossReloads) {
    ASSERT_TRUE(world.loadSceneNow("menu"));
    world.step();
    EXPECT_EQ(audio.music(), "menu_loop");
    world.reloadActiveScene();
    // The reload is requested rather than done at once as with loadSceneNow, so frames must pass
    // before its effect can be judged.
    world.stepFrames(2);
    EXPECT_EQ(requestsOf(Kind::Music).size(), 1u) << "the same track is not restarted";
    world.loadScene("level");
    world.stepFrames(2);
    EXPECT_EQ(audio.music(), "level_loop");
    const std::vector<Request> music = requestsOf(Kind::Music);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music.back().clip, "level.wav");
    // One stop in all: the reload made none, and the change from menu to level made one.
    EXPECT_EQ(requestsOf(Kind::StopMusic).size(), 1u);
}

TEST_F(AudioServiceTest, MusicPausesWithTheApplicationAndDucksSixDecibelsUnderAShownHolder) {
    ASSERT_TRUE(world.loadSceneNow("level"));
    world.step();
    world.setApplicationPaused(true);
    EXPECT_TRUE(audio.paused());
    // The pause must be the last thing sent, with no music or gain request after it.
    EXPECT_EQ(recorder().requests().back().kind, Kind::Pause);
    world.setApplicationPaused(false);
    EXPECT_EQ(recorder().requests().back().kind, Kind::Resume);

    ef::Entity& window = world.createEntity("ResultWindow");
    audio.duckMusicWhileActive(window);
    // Half a second gives the duck time to settle, so the last gain request holds the final value
    // and not one on the way.
    world.stepSeconds(0.5f);
    EXPECT_TRUE(audio.musicDucked());
    // Six decibels down is a factor of 10^(−6/20) = 0.5012. The level loop has no volume in the
    // table and the buses are untouched, so the gain shows the duck alone.
    EXPECT_NEAR(requestsOf(Kind::MusicGain).back().gain, 0.5012f, 1e-3f) << "−6 dB";
    window.setActive(false);
    world.stepSeconds(0.5f);
    EXPECT_FALSE(audio.musicDucked());
    EXPECT_FLOAT_EQ(requestsOf(Kind::MusicGain).back().gain, 1.0f);
    // Shown again before it is destroyed, so that the music is released because the holder is gone
    // and not because it was hidden.
    window.setActive(true);
    world.destroy(window);
    world.stepSeconds(0.5f);
    EXPECT_FALSE(audio.musicDucked()) << "a destroyed holder ducks nothing";
}

// The same duck in the mix itself: the captured music is 6 dB quieter under the holder, through the
// limiter, and back afterwards.
TEST_F(AudioServiceTest, TheDuckLowersTheMixedMusicBySixDecibels) {
    // Replaces the recording backend with one that keeps the mixed samples; recorder() is not
    // valid in this test from here on.
    audio.setBackend(std::make_unique<ef::CaptureAudioBackend>());
    const auto& capture = static_cast<const ef::CaptureAudioBackend&>(audio.backend());
    ASSERT_TRUE(world.loadSceneNow("level"));
    // The clip holds the constant 100, so any one sample tells the gain, wherever the loop stands
    // and however late the limiter lets it out.
    const auto lastSample = [&] { return static_cast<float>(capture.samples().back()); };
    world.stepSeconds(0.5f);
    const float full = lastSample();
    EXPECT_NEAR(full, 100.0f * 32767.0f / 32768.0f, 1.0f) << "the loop's samples, at full gain";
    ef::Entity& window = world.createEntity("ResultWindow");
    audio.duckMusicWhileActive(window);
    world.stepSeconds(0.5f);
    // 100 × 0.5012 is about 50. The tolerance of 1 leaves room for rounding to whole samples.
    EXPECT_NEAR(lastSample(), full * 0.5012f, 1.0f);
    window.setActive(false);
    world.stepSeconds(0.5f);
    EXPECT_NEAR(lastSample(), full, 1.0f);
}

TEST_F(AudioServiceTest, AnUnknownCueIsWarnedAboutOnceAndMusicIsNotAnEffect) {
    ef::LogCapture log;
    EXPECT_FALSE(audio.play("no_such_cue"));
    EXPECT_FALSE(audio.play("no_such_cue"));
    // "menu_loop" is in the table, but under "music", so play refuses it and logs a message naming
    // it.
    EXPECT_FALSE(audio.play("menu_loop"));
    EXPECT_EQ(log.count("no effect cue named 'no_such_cue'"), 1);
    EXPECT_EQ(log.count("'menu_loop'"), 1);

    ef::World bare;
    // A second capture, opened after the warnings above, so that its empty list speaks for the
    // bare service alone.
    ef::LogCapture quiet;
    EXPECT_FALSE(bare.module<ef::AudioService>().play("anything")) << "no table: nothing to play";
    EXPECT_TRUE(quiet.entries().empty());
}

TEST_F(AudioServiceTest, PlayedCuesAreListedWithTheirFrameOnlyWhileRecorded) {
    EXPECT_TRUE(audio.play("drone"));
    EXPECT_TRUE(audio.played().empty()) << "nothing kept until a report asks for it";
    EXPECT_EQ(audio.counts().played, 1) << "counted all the same";
    audio.recordPlayedCues(true);
    // The fixture has not stepped the world, so three frames from the start give frame 3 for the
    // drone, and one more gives frame 4 for the burst.
    world.stepFrames(3);
    audio.play("drone");
    world.step();
    audio.play("burst");
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].name, "drone");
    EXPECT_EQ(audio.played()[0].frame, 3u);
    EXPECT_EQ(audio.played()[1].name, "burst");
    EXPECT_EQ(audio.played()[1].frame, 4u);
    // Turning recording off also empties the list, so a reader must take the entries before that.
    audio.recordPlayedCues(false);
    EXPECT_TRUE(audio.played().empty());
}

// A device stand-in: it plays samples, and notes how many each clip it was given held.
class SampleBackend final : public ef::AudioBackend {
public:
    // Notes the sample count even when it is 0, which is how a clip without its samples shows up
    // in the tests below.
    void playVoice(int, const std::shared_ptr<const ef::AudioClip>& clip, float, float) override {
        voiceSamples.push_back(clip->samples.size());
    }
    void setVoiceGain(int, float) override {}
    void playMusic(const std::shared_ptr<const ef::AudioClip>& clip, float) override {
        musicSamples.push_back(clip->samples.size());
    }
    void setMusicGain(float) override {}
    void stopMusic() override {}
    void setPaused(bool) override {}

    std::vector<std::size_t> voiceSamples, musicSamples;
};

// Clip files for the table: "short.wav" 0.1 s, "long.wav" 10 s, both loops 2 s.
void writeClips(const std::filesystem::path& folder) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(folder / "cues.json") << kTable;
    const std::pair<const char*, double> clips[] = {
        {"short.wav", 0.1}, {"long.wav", 10.0}, {"menu.wav", 2.0}, {"level.wav", 2.0}};
    for (const auto& [name, seconds] : clips) {
        // Binary mode keeps the WAV bytes exact on platforms that translate line ends.
        std::ofstream(folder / name, std::ios::binary) << ef::encodeWav(*clipOf(name, seconds));
    }
}

TEST(AudioServiceClips, WithoutADeviceOnlyHeadersAreReadAndADeviceGetsTheSamples) {
    const eftest::TempFolder scratch;
    writeClips(scratch.path());
    ef::World world;
    world.scenes().add("menu", [](ef::World& w) {
        w.createEntity("menu");
        return true;
    });
    ef::AudioService& audio = world.module<ef::AudioService>();
    ASSERT_EQ(eftest::failureOf(audio.load(scratch.path())), "");
    world.loadSceneNow("menu");
    world.step();
    EXPECT_EQ(audio.music(), "menu_loop");

    // Lengths come from the headers: sixteen ten-second drones fill every voice until they end.
    for (int i = 0; i < ef::AudioService::kVoices; ++i) EXPECT_TRUE(audio.play("drone"));
    // At 9.9 s the ten-second clips still sound; 0.2 s more makes 10.1 s and ends them. The menu
    // loop plays throughout without taking one of the voices.
    world.stepSeconds(9.9f);
    EXPECT_EQ(audio.busyVoices(), ef::AudioService::kVoices);
    world.stepSeconds(0.2f);
    EXPECT_EQ(audio.busyVoices(), 0);

    auto device = std::make_unique<SampleBackend>();
    // Ownership moves to the service on the next line, so this reference lasts only as long as the
    // service keeps this backend.
    SampleBackend& heard = *device;
    audio.setBackend(std::move(device));
    // 2 s at 44100 samples a second is 88200. The loop was already current, so it reaches the new
    // backend without a scene change.
    EXPECT_EQ(heard.musicSamples, std::vector<std::size_t>{88200}) << "the loop moves over with its samples";
    EXPECT_TRUE(audio.play("drone"));
    EXPECT_TRUE(audio.play("burst"));
    // In the order played: 10 s is 441000 samples and 0.1 s is 4410.
    EXPECT_EQ(heard.voiceSamples, (std::vector<std::size_t>{441000, 4410}));

    // Loading again with the device installed reads the samples straight away.
    ASSERT_EQ(eftest::failureOf(audio.load(scratch.path())), "");
    EXPECT_TRUE(audio.play("thud"));
    // `heard` is still installed: loading replaces the cues but keeps the backend.
    EXPECT_EQ(heard.voiceSamples.back(), 4410u);
}

TEST(AudioServiceClips, AClipNameWithControlCharactersIsQuotedOnOneLine) {
    const eftest::TempFolder scratch;
    std::ofstream(scratch.path() / "cues.json")
        << R"({"effects": {"hit": {"clips": ["a\nb\u001b[2J.wav"]}}})";
    ef::World world;
    // The JSON escapes in the name become a real line break and a real escape character when
    // parsed, so the message has to write them out again as visible text to stay on one line.
    const std::string error = eftest::failureOf(world.module<ef::AudioService>().load(scratch.path()));
    EXPECT_NE(error.find("/effects/hit/clips/0: "), std::string::npos) << error;
    EXPECT_NE(error.find("a\\nb\\x1b[2J.wav: cannot be read"), std::string::npos) << error;
    EXPECT_TRUE(eftest::isOnePrintableLine(error)) << error;
}

TEST(AudioServiceClips, AClipThatCannotBeReadForTheDeviceIsLoggedAndStaysSilent) {
    const eftest::TempFolder scratch;
    writeClips(scratch.path());
    ef::World world;
    ef::AudioService& audio = world.module<ef::AudioService>();
    ASSERT_EQ(eftest::failureOf(audio.load(scratch.path())), "");
    // Removed after the load, which has already read the clip's length from its header; the
    // samples are first needed when the device arrives.
    std::filesystem::remove(scratch.path() / "long.wav");

    ef::LogCapture log;
    auto device = std::make_unique<SampleBackend>();
    SampleBackend& heard = *device;
    audio.setBackend(std::move(device));
    EXPECT_EQ(log.count("long.wav: cannot be read (the clip stays silent)"), 1);
    EXPECT_TRUE(audio.play("burst"));
    EXPECT_TRUE(audio.play("drone")) << "the cue still takes its voice for the clip's length";
    // The 0 is the drone: it is passed to the device with no samples, while "burst" is unaffected
    // by the missing file.
    EXPECT_EQ(heard.voiceSamples, (std::vector<std::size_t>{4410, 0}));
}

}  // namespace
