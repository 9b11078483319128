/*
 * Turns named cues into calls on a sound device and keeps the mix. A cue table and its clips are
 * resolved together; table_.cues and cues_ then share one index, which the voices hold as well.
 * play() passes a cue through cooldown, rate limit and voice choice before the backend hears of
 * it. Voices are tracked by world time alone: one is free once its computed end has passed,
 * without asking the device. Music is chosen at the end of the frame, where the scene, the duck
 * level and the backend are brought up to date in that order.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/audio/ClipFile.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/PrintableText.h"
#include "platform/core/World.h"

namespace ef {

namespace {

constexpr const char* kTableFile = "cues.json";

// Amplitude, not power, hence the 20: -6 dB gives 10^-0.3, about 0.5.
float decibelsToGain(float decibels) {
    return math::pow(10.0f, decibels / 20.0f);
}

}  // namespace

// A backend is there from the start and setBackend() puts one in for null, so the other methods
// use backend_ without a test.
AudioService::AudioService(World& world)
    : Module(world), voices_(kVoices), backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioService::~AudioService() = default;

// ---------------------------------------------------------------- cues

Result<> AudioService::load(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kTableFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        clear();
        return Error{file.string(), "", "cannot be read"};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Result<CueTable> table = parseCueTable(text, file.string());
    if (!table) {
        clear();
        return table.error();
    }
    tableFile_ = file.string();
    folder_ = folder;
    return adopt(std::move(table).value(), folder, {});
}

Result<> AudioService::use(CueTable table, const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    tableFile_ = "the cue table";
    folder_.clear();
    return adopt(std::move(table), {}, clips);
}

// Resolves every clip of `table` (from `given` by name, else read from `folder`) and makes it the table.
Result<> AudioService::adopt(CueTable table, const std::filesystem::path& folder,
                             const std::vector<std::shared_ptr<const AudioClip>>& given) {
    const auto read = backend_->playsSamples() ? readClipFile : readClipHeader;
    // Keyed by file name, so cues that name the same file share one clip and it is read once.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    for (const auto& clip : given) clips[clip->name] = clip;
    std::vector<LoadedCue> loaded(table.cues.size());
    for (std::size_t c = 0; c < table.cues.size(); ++c) {
        const Cue& cue = table.cues[c];
        for (std::size_t i = 0; i < cue.clips.size(); ++i) {
            const std::string place = (cue.bus == AudioBus::Music ? "/music/" : "/effects/") + cue.name +
                                      "/clips/" + std::to_string(i);
            auto found = clips.find(cue.clips[i]);
            if (found == clips.end() && !folder.empty()) {
                Result<AudioClip> clip = read(folder / cue.clips[i]);
                if (!clip) {
                    clear();
                    return Error{tableFile_, place, clip.error().line()};
                }
                found =
                    clips.emplace(cue.clips[i], std::make_shared<AudioClip>(std::move(clip).value())).first;
            }
            if (found == clips.end() || found->second->frameCount() == 0) {
                clear();
                return Error{tableFile_, place,
                             (found == clips.end() ? "no clip named " : "no sound in ") + cue.clips[i]};
            }
            loaded[c].clips.push_back(found->second);
        }
    }
    // Nothing is swapped in until every clip is resolved, so the two lists match in length and
    // order.
    table_ = std::move(table);
    cues_ = std::move(loaded);
    // Voices hold indices into the old table; kept, they would take the priority and volume of
    // unrelated cues.
    std::fill(voices_.begin(), voices_.end(), Voice{});
    warnedUnknown_.clear();
    sceneLoadsSeen_ = -1;  // the active scene's music is looked up again at the end of the frame
    return Done{};
}

void AudioService::clear() {
    table_ = CueTable{};
    cues_.clear();
    std::fill(voices_.begin(), voices_.end(), Voice{});
    sceneLoadsSeen_ = -1;
}

bool AudioService::play(std::string_view name, const Object* source) {
    if (cues_.empty()) return false;
    const int index = table_.indexOf(name);
    if (index < 0 || table_.cues[static_cast<std::size_t>(index)].bus != AudioBus::Effects) {
        // insert() reports true only for a name not seen since the last table was adopted, which
        // keeps a cue raised every frame from flooding the log. A music cue's name ends up here
        // too.
        if (warnedUnknown_.insert(std::string(name)).second)
            log::warning(
                printableText("audio: no effect cue named '" + std::string(name) + "' in " + tableFile_));
        return false;
    }
    const Cue& cue = table_.cues[static_cast<std::size_t>(index)];
    LoadedCue& loaded = cues_[static_cast<std::size_t>(index)];
    const double now = world().clock().time();
    // Both tests come before chooseVoice(), which counts a stolen voice. Neither notes a start:
    // that happens below once a voice is found, so a dropped cue uses up no limit or cooldown.
    if (!sourceReady(cue, loaded, source, now) || !withinLimit(cue, loaded, now)) {
        ++counts_.limited;
        return false;
    }
    const int voice = chooseVoice(cue, now);
    if (voice < 0) {
        ++counts_.voiceless;
        return false;
    }
    // A lone clip or a fixed pitch draws no random number, so it does not shift the sequence that
    // later draws get.
    const int clips = static_cast<int>(loaded.clips.size());
    const std::shared_ptr<const AudioClip>& clip =
        loaded.clips[static_cast<std::size_t>(clips == 1 ? 0 : random_.below(clips))];
    const float pitch =
        cue.pitchLow == cue.pitchHigh ? cue.pitchLow : random_.between(cue.pitchLow, cue.pitchHigh);
    if (cue.limit.plays > 0) loaded.recentStarts.push_back(now);
    if (cue.cooldown > 0.0 && source)
        loaded.cooling.push_back({source->id().index, source->id().generation, now});
    // Pitch is a playback rate, so it changes how long the voice is busy: a 0.54 s clip at 1.08 is
    // over after 0.5 s.
    voices_[static_cast<std::size_t>(voice)] = Voice{index, now + clip->seconds() / pitch, now};
    backend_->playVoice(voice, clip, pitch, effectGain(index));
    ++counts_.played;
    remember({cue.name, world().clock().frameCount(), voice, pitch});
    return true;
}

// Forgets the starts that have left the window; true when one more fits in it.
bool AudioService::withinLimit(const Cue& cue, LoadedCue& loaded, double now) {
    if (cue.limit.plays <= 0) return true;
    // Starts are added in time order, so the expired ones are at the front. With 2 plays per 0.1 s
    // and starts at 1.00 and 1.05, a cue at 1.08 is refused; at 1.12 the first has left and one
    // more fits.
    while (!loaded.recentStarts.empty() && now - loaded.recentStarts.front() >= cue.limit.seconds)
        loaded.recentStarts.pop_front();
    return static_cast<int>(loaded.recentStarts.size()) < cue.limit.plays;
}

// Forgets the sources whose cooldown is over; true when `source` is not still cooling.
bool AudioService::sourceReady(const Cue& cue, LoadedCue& loaded, const Object* source, double now) {
    if (cue.cooldown <= 0.0 || !source) return true;
    std::erase_if(loaded.cooling, [&](const SourceStart& s) { return now - s.at >= cue.cooldown; });
    const ObjectId& id = source->id();
    // The generation is compared as well, so that a new object reusing an old index is not held
    // back by its predecessor's cooldown.
    return std::none_of(loaded.cooling.begin(), loaded.cooling.end(), [&](const SourceStart& s) {
        return s.index == id.index && s.generation == id.generation;
    });
}

// A free voice, else the oldest one whose cue has no higher priority than `cue`, else -1.
int AudioService::chooseVoice(const Cue& cue, double now) {
    int oldest = -1;
    for (int v = 0; v < kVoices; ++v) {
        const Voice& voice = voices_[static_cast<std::size_t>(v)];
        if (voice.cue < 0 || voice.endsAt <= now) return v;
        if (table_.cues[static_cast<std::size_t>(voice.cue)].priority > cue.priority) continue;
        // Age decides among the voices that may be cut, not the lowest priority. For a cue of
        // priority 1, a priority 1 sound started at 2.0 s is cut before a priority 0 sound started
        // at 2.5 s.
        if (oldest < 0 || voice.startedAt < voices_[static_cast<std::size_t>(oldest)].startedAt) oldest = v;
    }
    if (oldest >= 0) ++counts_.stolen;
    return oldest;
}

int AudioService::busyVoices() const {
    const double now = world().clock().time();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [now](const Voice& v) { return v.cue >= 0 && v.endsAt > now; }));
}

void AudioService::recordPlayedCues(bool record) {
    recordingPlayed_ = record;
    if (!record) history_.clear();
}

void AudioService::remember(PlayedCue played) {
    if (!recordingPlayed_) return;
    if (history_.size() == kHistoryLimit) history_.pop_front();
    history_.push_back(std::move(played));
}

// ---------------------------------------------------------------- mix

void AudioService::setVolume(AudioBus bus, float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    switch (bus) {
        case AudioBus::Master:
            master_ = v;
            break;
        case AudioBus::Effects:
            effects_ = v;
            break;
        case AudioBus::Music:
            musicVolume_ = v;
            break;
    }
    // The backend is given finished gains, not bus levels, so each sounding voice is sent its new
    // product. An ended voice keeps its cue index, hence the time test.
    const double now = world().clock().time();
    for (int i = 0; i < kVoices; ++i) {
        const Voice& voice = voices_[static_cast<std::size_t>(i)];
        if (voice.cue >= 0 && voice.endsAt > now) backend_->setVoiceGain(i, effectGain(voice.cue));
    }
    if (musicClip_) backend_->setMusicGain(musicGain());
}

float AudioService::volume(AudioBus bus) const {
    switch (bus) {
        case AudioBus::Master:
            return master_;
        case AudioBus::Effects:
            return effects_;
        case AudioBus::Music:
            return musicVolume_;
    }
    return 0.0f;
}

float AudioService::effectGain(int cue) const {
    return table_.cues[static_cast<std::size_t>(cue)].volume * effects_ * master_;
}

float AudioService::musicGain() const {
    const int cue = table_.indexOf(music_);
    const float own = cue >= 0 ? table_.cues[static_cast<std::size_t>(cue)].volume : 1.0f;
    return own * musicVolume_ * master_ * decibelsToGain(duckLevel_);
}

void AudioService::duckMusicWhileActive(Entity& holder) {
    for (const Ref<Entity>& held : duckHolders_) {
        if (held.get() == &holder) return;
    }
    duckHolders_.emplace_back(holder);
}

// ---------------------------------------------------------------- device

void AudioService::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    if (musicClip_) backend_->stopMusic();
    backend_ = std::move(backend);
    // Before playMusic() below, so that the music starts from a clip that has its samples.
    if (backend_->playsSamples()) readMissingSamples();
    std::fill(voices_.begin(), voices_.end(), Voice{});
    if (musicClip_) backend_->playMusic(musicClip_, musicGain());
    // A new backend has not been told of a pause in force; without this, music would start while
    // the application is paused.
    if (paused_) backend_->setPaused(true);
}

// Reads the samples of the clips read header-only (each file once, shared by the cues naming it).
void AudioService::readMissingSamples() {
    if (folder_.empty()) return;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> whole;
    for (LoadedCue& cue : cues_) {
        for (std::shared_ptr<const AudioClip>& clip : cue.clips) {
            if (clip->hasSamples()) continue;
            auto found = whole.find(clip->name);
            if (found == whole.end()) {
                Result<AudioClip> read = readClipFile(folder_ / clip->name);
                if (!read) log::error("audio: " + read.error().line() + " (the clip stays silent)");
                // After a failed read the header-only clip is kept in `whole`, so a second cue
                // naming the file neither reads nor logs it again.
                auto kept = std::make_shared<AudioClip>(read ? std::move(read).value() : *clip);
                found = whole.emplace(clip->name, std::move(kept)).first;
            }
            clip = found->second;
        }
    }
    if (musicClip_) musicClip_ = cues_[static_cast<std::size_t>(table_.indexOf(music_))].clips.front();
}

// ---------------------------------------------------------------- frame

void AudioService::onFrameEnd() {
    // Scene, then duck, then update: a track started now gets its duck change in the same frame,
    // and the backend mixes with the final gains.
    followScene();
    const float frameSeconds = world().clock().frameSeconds();
    followDuck(frameSeconds);
    backend_->update(frameSeconds);
}

void AudioService::onApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    backend_->setPaused(paused);
}

// After a scene load: the music the table names for the active scene; the same track plays on.
void AudioService::followScene() {
    if (sceneLoadsSeen_ == world().sceneLoadCount()) return;
    sceneLoadsSeen_ = world().sceneLoadCount();
    startMusic(table_.musicFor(world().activeSceneName()));
}

void AudioService::startMusic(const std::string& name) {
    // Reloading a scene changes the load count but finds the same name here, which is what lets
    // the track play on.
    if (name == music_) return;
    const int index = table_.indexOf(name);
    if (musicClip_) backend_->stopMusic();
    music_.clear();
    musicClip_.reset();
    if (index < 0) return;
    // Set before musicGain(), which finds the cue's own volume by this name.
    music_ = name;
    musicClip_ = cues_[static_cast<std::size_t>(index)].clips.front();
    backend_->playMusic(musicClip_, musicGain());
}

// Moves the duck level towards its target (kDuckDecibels while a holder is shown, else 0) over kDuckSeconds.
void AudioService::followDuck(float frameSeconds) {
    // Must come first: the test below dereferences the references that are left.
    std::erase_if(duckHolders_, [](const Ref<Entity>& held) { return !held; });
    const bool shown = std::any_of(duckHolders_.begin(), duckHolders_.end(),
                                   [](const Ref<Entity>& held) { return held->activeInHierarchy(); });
    duckTarget_ = shown ? kDuckDecibels : 0.0f;
    if (duckLevel_ == duckTarget_) return;
    // The constant is negative, so the minus makes the step positive: 24 dB per second, or 0.4 dB
    // at 60 frames per second, which takes 15 frames for the full 6 dB.
    const float step = -kDuckDecibels * frameSeconds / kDuckSeconds;
    // Clamping lands exactly on the target, which the equality test above relies on to stop
    // sending gains.
    duckLevel_ = duckLevel_ > duckTarget_ ? std::max(duckTarget_, duckLevel_ - step)
                                          : std::min(duckTarget_, duckLevel_ + step);
    if (musicClip_) backend_->setMusicGain(musicGain());
}

}  // namespace ef
