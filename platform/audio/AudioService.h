#pragma once
// AudioService: the world's sound (world.module<ef::AudioService>()). Game code raises named cues; the
// cue table (data/audio/cues.json, see CueTable.h) says what each sounds like. The service
//   - plays effects on at most kVoices voices at once; when all are busy a cue takes the oldest voice
//     whose cue has no higher priority, or is dropped;
//   - drops the starts of a cue beyond its rate limit (thirty knock-outs in one frame play a handful), and
//     those of a source still in the cue's cooldown (an enemy hit on every physics step thuds once);
//   - varies each play's pitch within the cue's range, from its own seeded generator, so that the same
//     run sounds the same (headless runs, tests and replays are reproducible);
//   - mixes through the Master, Effects and Music buses;
//   - plays the music loop the table names for the active scene, keeps it across reloads of that scene,
//     ducks it by 6 dB while a registered holder (the result window) is shown, and pauses everything with
//     the application.
// Until a device backend is installed it plays through a RecordingAudioBackend (nothing heard). Without
// a cue table every cue is silently ignored; with one, an unknown cue is warned about once.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBus.h"
#include "platform/audio/CueRandom.h"
#include "platform/audio/CueTable.h"
#include "platform/core/Module.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

namespace ef {

class Entity;
class Object;

class AudioService final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Audio;
    static constexpr int kVoices = 16;                     // effects sounding at once, at most
    static constexpr float kDuckDecibels = -6.0f;          // music level under a duck holder
    static constexpr float kDuckSeconds = 0.25f;           // the duck's fade, each way
    static constexpr std::uint64_t kDefaultSeed = 0x5EED;  // the generator's seed in every new service
    static constexpr std::size_t kHistoryLimit = 65536;    // played cues kept, at most, while recording

    struct PlayedCue {
        std::string name;
        std::uint64_t frame = 0;  // the world's frame count when it started
        int voice = -1;
        float pitch = 1.0f;
    };
    struct Counts {
        int played = 0;     // cues that sounded
        int limited = 0;    // dropped by their rate limit or their source's cooldown
        int stolen = 0;     // plays that cut a busy voice
        int voiceless = 0;  // dropped: every voice was busy with a higher-priority cue
    };

    explicit AudioService(World& world);
    ~AudioService() override;

    // ---- cues ----
    // Reads FOLDER/cues.json and every clip it names; after an error (the file, the place and what is
    // wrong) the service has no cues. While the backend plays no samples only the clips'
    // headers are read (every file is checked all the same); their samples are read when a backend that
    // plays them is installed.
    Result<> load(const std::filesystem::path& folder);
    // Uses `table` with clips given in memory, by file name (tests).
    Result<> use(CueTable table, const std::vector<std::shared_ptr<const AudioClip>>& clips);
    bool hasCues() const { return !cues_.empty(); }
    const CueTable& table() const { return table_; }

    // Raises the cue named `name`, for `source` when the cue has a cooldown per source. Returns whether it
    // sounded.
    bool play(std::string_view name, const Object* source = nullptr);

    // ---- mix ----
    // Bus volume, linear 0..1 (clamped); the change reaches what plays now.
    void setVolume(AudioBus bus, float volume);
    float volume(AudioBus bus) const;
    // Ducks the music while `holder` is active in the hierarchy (until it is destroyed).
    void duckMusicWhileActive(Entity& holder);
    // Restarts the pitch and clip-choice generator.
    void setSeed(std::uint64_t seed) { random_ = CueRandom(seed); }

    // ---- device ----
    // Installs the backend that makes the sound heard; the music playing moves to it. A clip whose samples
    // cannot be read then is logged and stays silent.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // ---- state ----
    // Keeps the cues played from now on (played(), the latest kHistoryLimit), for a report that lists
    // them; off in a new service, so that a long run keeps nothing nobody will ask for. Off forgets them.
    void recordPlayedCues(bool record);
    bool isRecordingPlayedCues() const { return recordingPlayed_; }
    // The cues played while recording, oldest first (the latest kHistoryLimit).
    const std::deque<PlayedCue>& played() const { return history_; }
    const Counts& counts() const { return counts_; }
    // The music cue playing (empty for none), whether it is paused and whether it is ducked.
    const std::string& music() const { return music_; }
    bool paused() const { return paused_; }
    bool musicDucked() const { return duckTarget_ < 0.0f; }
    // Voices sounding now.
    int busyVoices() const;

    void onFrameEnd() override;
    void onApplicationPaused(bool paused) override;

private:
    struct SourceStart {
        std::uint32_t index, generation;  // the source's identity in its object table
        double at;                        // seconds
    };
    struct LoadedCue {
        std::vector<std::shared_ptr<const AudioClip>> clips;
        std::deque<double> recentStarts;   // seconds; the starts inside the rate-limit window
        std::vector<SourceStart> cooling;  // sources inside their cooldown
    };
    struct Voice {
        int cue = -1;
        double endsAt = 0.0;  // seconds of world time
        double startedAt = 0.0;
    };

    Result<> adopt(CueTable table, const std::filesystem::path& folder,
                   const std::vector<std::shared_ptr<const AudioClip>>& given);
    void clear();
    void readMissingSamples();
    bool withinLimit(const Cue& cue, LoadedCue& loaded, double now);
    bool sourceReady(const Cue& cue, LoadedCue& loaded, const Object* source, double now);
    int chooseVoice(const Cue& cue, double now);
    float effectGain(int cue) const;
    float musicGain() const;
    void startMusic(const std::string& name);
    void followScene();
    void followDuck(float frameSeconds);
    void remember(PlayedCue played);

    CueTable table_;
    std::string tableFile_;         // for messages
    std::filesystem::path folder_;  // where the clips were read from (empty for clips given in memory)
    std::vector<LoadedCue> cues_;
    std::vector<Voice> voices_;
    std::unique_ptr<AudioBackend> backend_;
    CueRandom random_{kDefaultSeed};
    float master_ = 1.0f, effects_ = 1.0f, musicVolume_ = 1.0f;

    std::string music_;
    std::shared_ptr<const AudioClip> musicClip_;
    int sceneLoadsSeen_ = -1;
    std::vector<Ref<Entity>> duckHolders_;
    float duckTarget_ = 0.0f;  // decibels
    float duckLevel_ = 0.0f;   // decibels, following the target

    bool paused_ = false;
    bool recordingPlayed_ = false;
    std::deque<PlayedCue> history_;
    Counts counts_;
    std::set<std::string, std::less<>> warnedUnknown_;
};

}  // namespace ef
