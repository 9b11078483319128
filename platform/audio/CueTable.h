#pragma once
// The cue table (data/audio/cues.json): what each named game moment sounds like. Game code raises a cue
// by name; the table picks the clips, volume, pitch range and rate limit, and which music loop each scene
// plays:
//
//   {
//     "effects": {
//       "hit": {"clips": ["hit_1.ogg", "hit_2.ogg"], "volume": 0.8, "pitch": [0.92, 1.08],
//               "limit": {"plays": 3, "seconds": 0.25}, "cooldown": 0.5, "priority": 1}
//     },
//     "music": {"music_level": {"clips": ["music_level.ogg"], "volume": 1.0}},
//     "scenes": {"1": "music_level"}
//   }
//
// "clips" is required (files of the audio folder, Ogg Vorbis or WAV: ClipFile.h); one of them is picked
// at random per play. "volume" defaults to 1, "pitch" to [1, 1] (playback-rate factors), "priority" to 0
// (a cue may take a voice only from cues of its priority or lower). "limit" (effects only): at most "plays"
// starts within any "seconds"; more are dropped. "cooldown" (effects only, seconds): a source that raised the
// cue (an enemy being hit) raises it again only after this long; 0, the default, for no wait.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBus.h"
#include "platform/core/Result.h"

namespace ef {

struct RateLimit {
    int plays = 0;         // starts allowed per window; 0 = no limit
    double seconds = 0.0;  // length of the sliding window
};

struct Cue {
    std::string name;
    AudioBus bus = AudioBus::Effects;  // Effects, or Music for a looping track
    std::vector<std::string> clips;    // file names in the audio folder
    float volume = 1.0f;               // linear gain, 0..1
    float pitchLow = 1.0f;             // playback-rate factor range, 0.25..4
    float pitchHigh = 1.0f;
    RateLimit limit;
    double cooldown = 0.0;  // seconds before the same source sounds the cue again
    int priority = 0;
};

struct CueTable {
    std::vector<Cue> cues;
    struct SceneMusic {
        std::string scene;
        std::string cue;
    };
    std::vector<SceneMusic> sceneMusic;

    // The index of the cue named `name`, or -1.
    int indexOf(std::string_view name) const;
    // The music cue the scene plays, or an empty string for silence.
    std::string musicFor(std::string_view scene) const;
};

// The cue table that `text` (the contents of `file`) holds, or the error: the file, the place (a JSON
// pointer, "/effects/hit/pitch", or the line and column of bad JSON) and what is wrong.
Result<CueTable> parseCueTable(std::string_view text, const std::string& file);

}  // namespace ef
